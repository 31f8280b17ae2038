#include "package/link_targets.h"

#include "frame/strings.h"

#include <algorithm>

namespace {

std::u16string WithBackslashes(std::u16string text)
{
    ReplaceWideChar(text, u'/', u'\\');
    return text;
}

// `text` is a "file" URL that begins like `url`.
std::u16string LocalPathOf(const URI_PARTS& url, std::u16string_view text)
{
    return WithBackslashes(PercentDecode(text.substr(url.pathStart)));
}

// The main part, as a path with backslashes when it names something local.
std::u16string LocalFormOf(const URI_PARTS& uri)
{
    if (uri.HoldsLocalPath())
        return LocalPathOf(uri, uri.main);
    return uri.IsLocalPath() ? WithBackslashes(uri.main) : uri.main;
}

// `text` is a target that begins like `start`.
std::u16string FinishTarget(const URI_PARTS& start, std::u16string text, LinkOptions options)
{
    // Without an escape the text is what its reading made of it, and would only be parsed again.
    if (options.decodesEscapes && FindUnit(text, u'%') != text.npos)
        text = DecodeUriIfEscaped(text);
    return start.kind == UriKind::url ? std::move(text) : WithBackslashes(std::move(text));
}

std::u16string JoinRelative(const URI_PARTS& folder, const URI_PARTS& target)
{
    std::u16string text;
    if (!folder.Scheme().empty())
        text.append(folder.Scheme()).append(u":");
    if (target.authorityStart == 0 && folder.authorityStart != 0)
        text.append(u"//").append(folder.Authority());
    if (target.main.starts_with(u'/'))
        text += target.main;
    else
        text += NormalizePartPath(std::u16string(u"/").append(folder.Path()).append(target.main));
    return text + target.suffix;
}

std::u16string MoveIntoFolder(const URI_PARTS& folder, const URI_PARTS& target)
{
    if (target.Path().empty())
        return folder.main;
    const std::u16string name = target.main.substr(target.main.rfind(u'/') + 1) + target.suffix;
    // A bare server has no final slash, and the name must not run into it.
    return folder.main + (name.empty() || folder.main.ends_with(u'/') ? u"" : u"/") + name;
}

// A drive, server or site, and a path on it that begins with its slash.
struct Place {
    UriKind kind;
    std::u16string root;
    std::u16string path;
};

Place PlaceAsWritten(const URI_PARTS& uri)
{
    std::u16string root(uri.Scheme());
    if (uri.authorityStart != 0)
        root.append(u"//").append(uri.Authority());
    return {uri.kind, std::move(root), std::u16string(u"/").append(uri.Path())};
}

// The place of the drive or UNC path that a "file" URL holds.
Place PlaceInFileUrl(const URI_PARTS& url)
{
    const std::u16string_view local = url.Path();
    const size_t pathStart = std::min(local.find(u'/', 2), local.size());
    const std::u16string_view root = local.substr(0, url.fileKind == UriKind::drivePath ? 1 : pathStart);
    return {url.fileKind, PercentDecode(root), PercentDecode(local.substr(pathStart))};
}

Place PlaceOf(const URI_PARTS& uri, const URI_PARTS& other)
{
    return uri.HoldsLocalPath() && other.IsLocalPath() ? PlaceInFileUrl(uri) : PlaceAsWritten(uri);
}

// The way from a folder to a path; empty when they are the same.
std::u16string RelativePath(std::u16string_view folder, std::u16string_view path, bool ignoreCase)
{
    const auto same = [=](char16_t a, char16_t b) { return ignoreCase ? ToLowerAscii(a) == ToLowerAscii(b) : a == b; };
    const size_t common = std::ranges::mismatch(folder, path, same).in1 - folder.begin();
    if (common == 0)
        return {};
    std::u16string relative;
    for (const char16_t character : folder.substr(common)) {
        if (character == u'/')
            relative += u"../";
    }
    return relative.append(path.substr(path.rfind(u'/', common - 1) + 1));
}

// Empty when there is none.
std::u16string RelativeForm(const URI_PARTS& folder, const URI_PARTS& target)
{
    if (!folder.IsUsable() || target.Path().empty())
        return {};
    const Place from = PlaceOf(folder, target);
    const Place to = PlaceOf(target, folder);
    if (from.kind != to.kind || !EqualsIgnoreAsciiCase(from.root, to.root))
        return {};
    return RelativePath(from.path, to.path, folder.IsLocalPath() && target.IsLocalPath());
}

}  // namespace

DocumentLocation::DocumentLocation(std::u16string_view location, std::u16string_view documentLocation,
                                   std::u16string_view furtherLocation, std::u16string_view hyperlinkBase)
    : linkFolder_(ParseUri(location, UriReading::folder)), folder_(ParseUri(documentLocation, UriReading::folder))
{
    if (!folder_.IsUsable())
        folder_ = ParseUri(hyperlinkBase, UriReading::folder);
    if (!folder_.IsUsable())
        folder_ = ParseUri(furtherLocation, UriReading::folderOfFile);
}

std::u16string DocumentLocation::HostForm() const
{
    return LocalFormOf(folder_);
}

std::u16string DocumentLocation::Resolve(std::u16string_view target, LinkOptions options) const
{
    if (KeepsAsWritten(target, options))
        return std::u16string(target);
    URI_PARTS uri = ParseUri(target, options.reading);
    if (!uri.IsUsable())
        return {};
    if (uri.kind == UriKind::relative)
        return FinishTarget(folder_, folder_.IsUsable() ? JoinRelative(folder_, uri) : uri.Text(), options);

    const bool moves = linkFolder_.IsUsable() && !uri.isOpaque;
    const URI_PARTS& start = moves ? linkFolder_ : uri;
    // What the start is read for below is not its text, which may move out of it.
    std::u16string text = moves ? MoveIntoFolder(linkFolder_, uri) : std::move(uri.main.append(uri.suffix));
    return start.HoldsLocalPath() ? LocalPathOf(start, text) : FinishTarget(start, std::move(text), options);
}

// Most links are such URLs, which no folder moves.
bool DocumentLocation::KeepsAsWritten(std::u16string_view target, LinkOptions options) const
{
    return options.reading == UriReading::reference && !linkFolder_.IsUsable() && IsPlainUrl(target);
}

DocumentPath::DocumentPath(std::u16string_view path) : folder_(ParseUri(path, UriReading::folder)) {}

std::u16string DocumentPath::LocalForm() const
{
    return LocalFormOf(folder_);
}

std::u16string DocumentPath::MakeRelative(std::u16string_view target) const
{
    const URI_PARTS uri = ParseUri(target);
    const bool usesBackslashes = folder_.kind != UriKind::url;
    if (uri.kind == UriKind::relative)
        return (usesBackslashes ? WithBackslashes(uri.main) : uri.main) + uri.suffix;

    const std::u16string relative = RelativeForm(folder_, uri);
    if (relative.empty())
        return LocalFormOf(uri) + uri.suffix;
    return usesBackslashes ? WithBackslashes(relative + uri.suffix) : relative + uri.suffix;
}
