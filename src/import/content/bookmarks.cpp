#include "import/content/bookmarks.h"

#include "import/cf_import.h"
#include "xml/value_parsers.h"

bool IsHiddenBookmarkName(std::u16string_view name)
{
    constexpr std::u16string_view kPrefixes[] = {u"_Hlk", u"_Hlt", u"_Ref", u"_Toc"};
    const auto continuesPrefix = [name](std::u16string_view prefix) {
        return name.size() > prefix.size() && EqualsIgnoreAsciiCase(name, prefix, prefix.size());
    };
    return std::ranges::any_of(kPrefixes, continuesPrefix) || EqualsIgnoreAsciiCase(name, u"_GoBack");
}

// The host's bookmarks are points, so w:bookmarkEnd is of no interest.
void CFImport::HandleBookmarkStart()
{
    std::optional<int32_t> id;
    std::u16string name;
    while (NextAttribute()) {
        if (WordAttribute() == at::id)
            id = ParseInt32(AttributeValue()).value_or(0);
        else if (WordAttribute() == at::name)
            name = AttributeValue();
    }
    if (!id || name.empty() || bookmarks_.ids.contains(*id) || !bookmarks_.names.insert(name).second)
        return;
    bookmarks_.ids.insert(*id);
    if (marks_.current.id == 0 && (!IsHiddenBookmarkName(name) || bookmarks_.referenced.contains(name)))
        InsertBookmark(name);
}

// A bookmark that shares its point with another mark gets an empty run of its own beside that mark's.
void CFImport::InsertBookmark(std::u16string_view name)
{
    FlushCharRun(false);
    builder_.AddMark(OpenMark(MarkKind::bookmark), MarkKind::bookmark, name);
    PutMarkOnEmptyRun();
    CloseMark();
}
