#include "import/content/bookmarks.h"

#include "frame/strings.h"
#include "import/cf_import.h"
#include "import/content/field_instruction.h"
#include "xml/value_parsers.h"

#include <algorithm>

bool IsHiddenBookmarkName(std::u16string_view name)
{
    // Each begins with an underscore, which has no other case, so most names are told at their first unit.
    if (!name.starts_with(u'_'))
        return false;
    constexpr std::u16string_view kPrefixes[] = {u"_Hlk", u"_Hlt", u"_Ref", u"_Toc"};
    const auto continuesPrefix = [name](std::u16string_view prefix) {
        return name.size() > prefix.size() && EqualsIgnoreAsciiCase(name, prefix, prefix.size());
    };
    return std::ranges::any_of(kPrefixes, continuesPrefix) || EqualsIgnoreAsciiCase(name, u"_GoBack");
}

std::u16string BookmarkNamedBy(std::u16string_view instruction)
{
    const FieldInstruction field = SplitFieldInstruction(instruction, false);
    std::u16string name;
    if (field.type == FieldType::hyperlink) {
        name = ParseHyperlinkArguments(field.arguments).anchor;
    } else if (field.type == FieldType::ref || field.type == FieldType::pageRef || field.type == FieldType::noteRef) {
        AppendArgumentTokens(name, field.arguments);
        name = std::u16string(WithoutQuotes(UpToNul(name)));
    }
    return name;
}

// The host's bookmarks are points, so w:bookmarkEnd is of no interest.
void CFImport::HandleBookmarkStart()
{
    std::optional<int32_t> id;
    std::u16string& name = bookmarks_.nameRead;
    name.clear();
    while (NextAttribute()) {
        if (WordAttribute() == at::id)
            id = ParseInt32(AttributeValue()).value_or(0);
        else if (WordAttribute() == at::name)
            name = AttributeValue();
    }
    const auto number = static_cast<uint32_t>(id.value_or(0));
    if (!id || name.empty() || bookmarks_.ids.Contains(number) || !bookmarks_.names.Insert(name).second)
        return;
    bookmarks_.ids.TryEmplace(number);
    if (marks_.current.id != 0)
        return;
    const bool hidden = IsHiddenBookmarkName(name);
    if (!hidden || bookmarks_.referenced.contains(name))
        InsertBookmark(name, hidden);
}

// A bookmark that shares its point with another mark gets an empty run of its own beside that mark's.
void CFImport::InsertBookmark(std::u16string_view name, bool hidden)
{
    FlushCharRun(false);
    builder_.AddMark(OpenMark(MarkKind::bookmark), MarkKind::bookmark, name);
    PutMarkOnEmptyRun();
    CloseMark();
    if (stories_.kind == StoryKind::mainText && hidden)
        bookmarks_.generated.emplace_back(name);
}

// What a field or link of the main text names counts only when the block keeps it as a mark: a reference in the
// result of a kept table of contents, or in a field that the host did not ask for, names nothing there.
void CFImport::NoteMarkedReference(MarkKind kind, std::u16string_view payload)
{
    if (stories_.kind != StoryKind::mainText)
        return;
    if (kind == MarkKind::localLink) {
        bookmarks_.named.emplace(payload);
    } else if (kind == MarkKind::field) {
        std::u16string instruction(payload);
        std::ranges::replace(instruction, u'\0', u' ');
        if (std::u16string name = BookmarkNamedBy(instruction); !name.empty())
            bookmarks_.named.insert(std::move(name));
    }
}

// A generated bookmark that nothing in the block names would be dropped by the next import of the export.
void CFImport::DropUnnamedGeneratedBookmarks()
{
    for (const std::u16string& name : bookmarks_.generated) {
        if (bookmarks_.named.contains(name))
            continue;
        if (const uint32_t id = builder_.RemoveMarkByName(name); id != 0)
            builder_.RemoveMarkRecords(id);
    }
    bookmarks_.generated.clear();
}
