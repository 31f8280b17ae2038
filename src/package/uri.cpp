/*
 * Takes a text apart into a URI_PARTS whose offsets point into one string, decodes escapes and
 * normalizes part paths. ParseUri cuts off the fragment, hands the text to the parser of the first
 * form that fits (drive, UNC, URL, relative), and then turns the remaining backslashes into
 * slashes and applies the reading. The parsers fill the one URI_PARTS they are given; one that
 * leaves `kind` alone has rejected the text. DecodeUriIfEscaped builds on ParseUri, while
 * NormalizePartPath works on bare text.
 */
#include "package/uri.h"

#include "frame/strings.h"

#include <algorithm>
#include <optional>

namespace {

constexpr size_t npos = std::u16string_view::npos;
constexpr size_t kEscapeLength = 3;

bool IsSlash(char16_t character)
{
    return character == u'/' || character == u'\\';
}

bool StartsWithDrive(std::u16string_view text)
{
    return text.size() >= 2 && IsAsciiLetter(text[0]) && text[1] == u':';
}

bool StartsWithServer(std::u16string_view text)
{
    return text.starts_with(u"\\\\");
}

size_t SchemeLengthOf(std::u16string_view text)
{
    if (text.empty() || !IsAsciiLetter(text[0]))
        return 0;
    const auto end = std::ranges::find_if_not(
        text, [](char16_t c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == u'+' || c == u'-' || c == u'.'; });
    return end != text.end() && *end == u':' ? end - text.begin() : 0;
}

// Moves the text from the first `delimiter` on into the suffix. A delimiter with nothing after it is dropped.
void SplitOffSuffix(URI_PARTS& uri, char16_t delimiter)
{
    const size_t start = FindUnit(uri.main, delimiter);
    if (start == npos)
        return;
    // Inserted in front, because '#' is cut before '?': "a?b#c" first gives the suffix "#c", then
    // "?b#c".
    if (start + 1 < uri.main.size())
        uri.suffix.insert(0, uri.main, start);
    uri.main.resize(start);
}

// "c:dir" and "c|/dir" become "c:/dir".
void CompleteDrive(std::u16string& text, size_t letter)
{
    const size_t root = letter + 2;
    text[letter + 1] = u':';
    // A bare "c:" gets its slash too, so the position after the slash is valid even when the path
    // is empty.
    if (root == text.size() || !IsSlash(text[root]))
        text.insert(root, 1, u'/');
}

size_t PositionAfter(std::u16string_view text, char16_t character, size_t from)
{
    // No match gives 0, which is how URI_PARTS marks an absent offset.
    const size_t position = FindUnit(text, character, from);
    return position == npos ? 0 : position + 1;
}

void ParseDrivePath(URI_PARTS& uri)
{
    CompleteDrive(uri.main, 0);
    uri.kind = UriKind::drivePath;
    uri.schemeLength = 1;
    uri.pathStart = 3;
}

void ParseUncPath(URI_PARTS& uri)
{
    constexpr size_t kServerStart = 2;
    // Returning here leaves the kind unusable, so ParseUri rejects two backslashes with no server
    // name or with a '?' after them.
    if (uri.main.size() == kServerStart || uri.main[kServerStart] == u'\\' || uri.main[kServerStart] == u'?')
        return;
    uri.kind = UriKind::uncPath;
    uri.authorityStart = kServerStart;
    uri.pathStart = PositionAfter(uri.main, u'\\', kServerStart);
}

void FindAuthorityAndPath(URI_PARTS& uri, size_t start)
{
    SplitOffSuffix(uri, u'?');
    const std::u16string_view rest = std::u16string_view(uri.main).substr(start);
    if (rest.starts_with(u"//")) {
        uri.authorityStart = start + 2;
        uri.pathStart = PositionAfter(uri.main, u'/', uri.authorityStart);
    } else if (rest.starts_with(u'/')) {
        uri.pathStart = start + 1;
    }
}

void FindLocalPathOfFileUrl(URI_PARTS& uri)
{
    const std::u16string_view path = uri.Path();
    if (path.size() < 2)
        return;
    if (IsSlash(path[0]) && path[1] == path[0]) {
        uri.fileKind = UriKind::uncPath;
    } else if (IsAsciiLetter(path[0]) && (path[1] == u':' || path[1] == u'|')) {
        uri.fileKind = UriKind::drivePath;
        CompleteDrive(uri.main, uri.pathStart);
    }
}

void ParseUrl(URI_PARTS& uri, size_t schemeLength)
{
    uri.kind = UriKind::url;
    uri.schemeLength = schemeLength;
    // When the text ends at the colon this reads the string's terminating null, which
    // std::u16string permits, so "mailto:" counts as opaque.
    uri.isOpaque = uri.main[schemeLength + 1] != u'/';
    FindAuthorityAndPath(uri, schemeLength + 1);
    if (uri.IsFileUrl())
        FindLocalPathOfFileUrl(uri);
}

void ParseRelativeReference(URI_PARTS& uri)
{
    uri.kind = UriKind::relative;
    // Has to come first, since FindAuthorityAndPath looks for forward slashes only.
    ReplaceWideChar(uri.main, u'\\', u'/');
    FindAuthorityAndPath(uri, 0);
}

void MakeFolder(URI_PARTS& uri, UriReading reading)
{
    if (uri.Path().empty() || uri.main.ends_with(u'/'))
        return;
    if (reading == UriReading::folder)
        uri.main += u'/';
    else
        uri.main.resize(uri.main.rfind(u'/') + 1);
}

// The byte of the text's `index`th escape, if the text begins with that many; else -1.
int EscapedByte(std::u16string_view text, size_t index)
{
    const size_t start = index * kEscapeLength;
    if (start + kEscapeLength > text.size() || text[start] != u'%')
        return -1;
    const int high = HexDigitValue(text[start + 1]);
    const int low = HexDigitValue(text[start + 2]);
    return high < 0 || low < 0 ? -1 : high << 4 | low;
}

struct EscapedCharacter {
    char32_t code;
    size_t bytes;
};

// Reads the character that starts at the escape of `lead`, or nothing when the escapes are not
// well-formed UTF-8. "%C3%A9" gives 0xc3 & 0x1f = 3, then 3 << 6 | 0x29 = 0xe9, in two bytes.
std::optional<EscapedCharacter> ReadEscapedUtf8(std::u16string_view text, int lead)
{
    constexpr char32_t kLowestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (lead < 0xc0 || lead >= 0xf8)
        return std::nullopt;
    const size_t bytes = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
    // The shift binds tighter than the mask, which leaves the lead byte's payload: 0x1f, 0x0f or
    // 0x07 for two, three or four bytes.
    char32_t code = lead & 0x7f >> bytes;
    for (size_t index = 1; index < bytes; ++index) {
        const int byte = EscapedByte(text, index);
        // A missing escape is -1, whose masked bits are 0xc0, so it fails here as well.
        if ((byte & 0xc0) != 0x80)
            return std::nullopt;
        code = code << 6 | (byte & 0x3f);
    }
    // Refuses overlong forms, codes past Unicode and surrogates. "%C0%AF" would otherwise yield
    // 0x2f, a slash.
    if (code < kLowestOfLength[bytes] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return std::nullopt;
    return EscapedCharacter{code, bytes};
}

void AppendCodePoint(std::u16string& text, char32_t code)
{
    if (code > 0xffff) {
        text += static_cast<char16_t>(0xd800 + ((code - 0x10000) >> 10));
        // 0x10000 has no bits among the low ten, so it need not be subtracted: 0x1f600 gives
        // 0xd83d and 0xde00.
        code = 0xdc00 + (code & 0x3ff);
    }
    text += static_cast<char16_t>(code);
}

bool IsNul(int byte)
{
    return byte == 0;
}

bool IsDelimiterOrControl(int byte)
{
    // '%' is among them because decoding "%2541" to "%41" would create a new escape.
    return byte < 0x20 || byte == 0x7f || std::u16string_view(u"%/\\?#&=+").find(static_cast<char16_t>(byte)) != npos;
}

// Makes one pass, so decoded text is not decoded again. The filter sees only the first byte, which
// is enough: a longer sequence gives a code of at least 0x80, never an ASCII delimiter.
std::u16string DecodeEscapes(std::u16string_view text, bool (*staysEscaped)(int byte))
{
    std::u16string decoded;
    decoded.reserve(text.size());
    while (!text.empty()) {
        const int byte = EscapedByte(text, 0);
        if (byte < 0 || staysEscaped(byte)) {
            // Only the '%' is copied here; the digits after it follow as ordinary characters in
            // the next rounds.
            decoded += text.front();
            text.remove_prefix(1);
            continue;
        }
        const auto character = ReadEscapedUtf8(text, byte).value_or(EscapedCharacter{static_cast<char32_t>(byte), 1});
        AppendCodePoint(decoded, character.code);
        text.remove_prefix(character.bytes * kEscapeLength);
    }
    return decoded;
}

}  // namespace

bool URI_PARTS::IsFileUrl() const
{
    return EqualsIgnoreAsciiCase(Scheme(), u"file");
}

std::u16string_view URI_PARTS::Authority() const
{
    if (authorityStart == 0)
        return {};
    // `pathStart` lies one past the slash, which belongs to neither the authority nor the path.
    return std::u16string_view(main).substr(authorityStart, pathStart == 0 ? npos : pathStart - 1 - authorityStart);
}

std::u16string_view URI_PARTS::Path() const
{
    return pathStart == 0 ? std::u16string_view() : std::u16string_view(main).substr(pathStart);
}

URI_PARTS ParseUri(std::u16string_view text, UriReading reading)
{
    const bool isLocation = reading == UriReading::folder || reading == UriReading::folderOfFile;
    URI_PARTS uri{.main = std::u16string(text)};
    // In the name of a local folder '#' is a letter like any other.
    if (!isLocation || !(StartsWithDrive(text) || StartsWithServer(text)))
        SplitOffSuffix(uri, u'#');

    if (StartsWithDrive(uri.main))
        ParseDrivePath(uri);
    else if (StartsWithServer(uri.main))
        ParseUncPath(uri);
    else if (const size_t schemeLength = SchemeLengthOf(uri.main))
        ParseUrl(uri, schemeLength);
    else if (!uri.main.empty() || !uri.suffix.empty())
        ParseRelativeReference(uri);
    // A relative or opaque text cannot name a folder, so it gives an unusable result there, as an
    // empty text or a lone "#" does for every reading.
    if (!uri.IsUsable() || (isLocation && (uri.kind == UriKind::relative || uri.isOpaque)))
        return {};

    // One character replaces one, so the offsets found above stay right. MakeFolder relies on
    // this, as it looks for '/' alone.
    ReplaceWideChar(uri.main, u'\\', u'/');
    if (reading != UriReading::reference)
        uri.suffix.clear();
    if (isLocation)
        MakeFolder(uri, reading);
    return uri;
}

// A scheme of one letter is a drive.
bool IsPlainUrl(std::u16string_view text)
{
    const size_t schemeLength = SchemeLengthOf(text);
    return schemeLength >= 2 && !EqualsIgnoreAsciiCase(text.substr(0, schemeLength), u"file") &&
           !HasAnyUnit(text, u"#?\\%");
}

std::u16string PercentDecode(std::u16string_view text)
{
    return DecodeEscapes(text, IsNul);
}

std::u16string DecodeUriIfEscaped(std::u16string_view text)
{
    const URI_PARTS uri = ParseUri(text);
    if (!uri.IsUsable())
        return PercentDecode(text);
    // The decoded text is the parsed form, so a usable "c:dir" comes back as "c:/dir".
    return DecodeEscapes(uri.Text(), uri.kind == UriKind::url && !uri.IsFileUrl() ? IsDelimiterOrControl : IsNul);
}

std::u16string NormalizePartPath(std::u16string_view path)
{
    // What stands before the first slash is kept and never climbed out of: "/a/./b/../c" becomes
    // "/a/c", but "a/../b" stays.
    std::u16string normal(path.substr(0, path.find(u'/')));
    const size_t root = normal.size();
    path.remove_prefix(root);
    while (!path.empty()) {
        // Each step carries its leading slash, so the search starts behind it.
        const std::u16string_view step = path.substr(0, path.find(u'/', 1));
        path.remove_prefix(step.size());
        // After a ".." that had to stay, a further one must stay too, or the two would cancel each
        // other.
        const bool climbs = step == u"/.." && normal.size() > root && !normal.ends_with(u"/..");
        if (climbs)
            normal.resize(normal.rfind(u'/'));
        // A dropped last step still leaves a slash, since it named a folder: "/a/b/.." becomes
        // "/a/".
        if (!climbs && step != u"/.")
            normal += step;
        else if (path.empty())
            normal += u'/';
    }
    return normal;
}
