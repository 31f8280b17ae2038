/*
 * Takes a text record apart, leaving its fixed-size tables in place as spans. Parse first finds
 * the record's end from its sizes, then reads the same bytes again with a cursor that cannot leave
 * the record: text, counts, counted tables, and the sections whose flag bits are set. Nothing in
 * the bytes marks where a section starts, so each read depends on the ones before it, and the
 * order of the reads must not change. The lookup methods then join an entry to its extension by
 * their shared number.
 */
#include "hostdoc/text_record_view.h"

#include "frame/checked.h"
#include "hostdoc/font_face.h"
#include "platform/text.h"

#include <algorithm>

namespace {

bool IsWide(const HD_TEXT_RECORD& head)
{
    return head.characterWidth == HD_TEXT_RECORD::kWideText;
}

// The characters before the NUL, which is read too.
ByteSpan ReadText(ByteCursor& cursor, const HD_TEXT_RECORD& head)
{
    // The length counts characters, so a wide record of length 5 has 10 bytes of text and 2 more
    // for the NUL.
    const size_t width = IsWide(head) ? sizeof(char16_t) : sizeof(char);
    const ByteSpan text = cursor.ReadBytes(head.length * width);
    cursor.Skip(width);
    return text;
}

// A payload's length stands in its own head, so the entries differ in size and have to be walked
// one by one; they cannot be a span like the other tables.
template <class Head>
void ReadPayloadList(ByteCursor& cursor, uint16_t count, std::vector<PayloadView<Head>>& list)
{
    for (uint32_t i = 0; i < count; ++i)
        list.push_back(ReadWithPayload<Head>(cursor));
}

void ReadTableList(ByteCursor& cursor, uint16_t count, std::vector<TableView>& list)
{
    for (uint32_t i = 0; i < count; ++i) {
        const auto head = cursor.Read<HD_TABLE>();
        // The conversion makes this an unsigned 32-bit product, where narrower factors would
        // multiply as signed ints. A table of 3 rows and 4 columns takes the next 12 cells.
        list.push_back({head, cursor.ReadArray<HD_TABLE_CELL>(uint32_t{head.rows} * head.columns)});
    }
}

// The section has no count of its own. It holds one entry for each entry of the table it extends,
// so that table must have been read already.
template <class Extension>
void ReadExtensions(ByteCursor& cursor, size_t count, std::span<const Extension>& extensions)
{
    extensions = cursor.ReadArray<Extension>(static_cast<uint32_t>(count));
}

// Without the section every number gets the defaults, even one outside the table that it would
// extend. The range is checked here only when there are extensions.
template <class Extension>
Extension ExtensionOrDefault(std::span<const Extension> extensions, size_t number)
{
    return extensions.empty() ? Extension() : Numbered(extensions, number);
}

std::u16string WidenAnsi(std::string_view text)
{
    return platform::MultiByteToWide(text, platform::kAnsiCodePage);
}

}  // namespace

ByteSpan FirstTextRecord(ByteSpan bytes, ZQ_RESULT overrun)
{
    ByteCursor cursor(bytes, overrun);
    ReadText(cursor, cursor.Read<HD_TEXT_RECORD>());
    // The size does not count its own four bytes: a size of 40 takes up 44 bytes in all.
    cursor.Skip(cursor.Read<uint32_t>());
    return bytes.first(bytes.size() - cursor.Remaining());
}

CTextRecordView CTextRecordView::Parse(ByteSpan bytes)
{
    CTextRecordView view;
    view.record = FirstTextRecord(bytes);
    view.rest = bytes.subspan(view.record.size());

    // This cursor ends with the record, so a count that is too large cannot draw entries from
    // `rest`.
    ByteCursor cursor(view.record, ZQ_ERROR_UNUSABLE_INPUT);
    const auto head = cursor.Read<HD_TEXT_RECORD>();
    const ByteSpan characters = ReadText(cursor, head);
    const auto counts = cursor.Read<HD_TEXT_COUNTS>();
    // WidenText relies on this when it takes the last paragraph, which an empty span does not
    // have.
    Require(counts.charRuns != 0 && counts.fonts != 0 && counts.paragraphs != 0 && counts.paraFormats != 0,
            ZQ_ERROR_UNUSABLE_INPUT);
    // ReadOptionalSections tests this member, so it must be set before that call.
    view.flags = counts.flags;
    view.ReadCountedTables(cursor, counts);
    const uint32_t codePage = view.ReadOptionalSections(cursor);

    // The code page comes after the tables, so 8-bit characters can be widened only now.
    if (IsWide(head))
        view.text = WideTextOfBytes(characters);
    else
        view.WidenText(characters, codePage);
    return view;
}

void CTextRecordView::ReadCountedTables(ByteCursor& cursor, const HD_TEXT_COUNTS& counts)
{
    charRuns = cursor.ReadArray<HD_CHAR_RUN>(counts.charRuns);
    fonts = cursor.ReadArray<HD_FONT>(counts.fonts);
    paragraphs = cursor.ReadArray<HD_PARA_RUN>(counts.paragraphs);
    paraFormats = cursor.ReadArray<HD_PARA_FORMAT>(counts.paraFormats);
    ReadPayloadList(cursor, counts.objects, objects);
    ReadTableList(cursor, counts.tables, tables);
    cellFormats = cursor.ReadArray<HD_CELL_FORMAT>(counts.cellFormats);
    ReadPayloadList(cursor, counts.marks, marks);
}

uint32_t CTextRecordView::ReadOptionalSections(ByteCursor& cursor)
{
    uint32_t codePage = 0;
    if (flags & HD_TEXT_COUNTS::kFontExtensions)
        ReadExtensions(cursor, fonts.size(), fontExtensions);
    if (flags & HD_TEXT_COUNTS::kCodePage)
        codePage = cursor.Read<HD_CODEPAGE_INFO>().codePage;
    if (flags & HD_TEXT_COUNTS::kParaFormatExtensions)
        ReadExtensions(cursor, paraFormats.size(), paraFormatExtensions);
    if (flags & HD_TEXT_COUNTS::kCharRunExtensions)
        ReadExtensions(cursor, charRuns.size(), charRunExtensions);
    if (flags & HD_TEXT_COUNTS::kParaRunExtensions)
        ReadExtensions(cursor, paragraphs.size(), paraRunExtensions);
    // These tables and the third list are appended to the counted ones, so the numbering runs on:
    // after 2 counted tables, the first one here is the third.
    if (flags & HD_TEXT_COUNTS::kSecondTables)
        ReadTableList(cursor, cursor.Read<uint16_t>(), tables);
    if (flags & HD_TEXT_COUNTS::kFrameObjects)
        ReadPayloadList(cursor, cursor.Read<uint16_t>(), frameObjects);
    if (flags & HD_TEXT_COUNTS::kSectionStarts)
        sectionStarts = cursor.ReadArray<HD_SECTION_START>(cursor.Read<uint16_t>());
    if (flags & HD_TEXT_COUNTS::kNames) {
        for (auto count = cursor.Read<uint16_t>(); count > 0; --count)
            names.push_back(cursor.ReadWideString());
    }
    // These extend the inline objects only; the frame objects just read have no part in the count.
    if (flags & HD_TEXT_COUNTS::kObjectExtensions)
        ReadExtensions(cursor, objects.size(), objectExtensions);
    if (flags & HD_TEXT_COUNTS::kCellFormatExtensions)
        ReadExtensions(cursor, cellFormats.size(), cellFormatExtensions);
    if (flags & HD_TEXT_COUNTS::kThirdTables)
        ReadTableList(cursor, cursor.Read<uint16_t>(), tables);
    return codePage;
}

void CTextRecordView::WidenText(ByteSpan bytes, uint32_t codePage)
{
    // A record that names no code page arrives here with 0 and is read as ANSI, as is one whose
    // code page the platform does not know.
    if (codePage == 0 || codePage == platform::kAnsiCodePage || !platform::IsValidCodePage(codePage)) {
        text = WidenAnsi(TextOfBytes(bytes));
        return;
    }
    // The record's length counts bytes, but its positions count characters.
    text = platform::MultiByteToWide(TextOfBytes(bytes), codePage);
    // Six bytes that hold two double-byte and two single-byte characters widen to 4 characters.
    // The NUL is then at position 5, and the last paragraph must end there.
    Require(text.size() <= bytes.size() && NulPosition() == paragraphs.back().end);
}

HD_FONT_ENTRY CTextRecordView::MakeFontEntry(size_t number) const
{
    // The leading colons are needed, since the member hides the free function of the same name.
    return ::MakeFontEntry(Numbered(fonts, number), ExtensionOrDefault(fontExtensions, number));
}

HD_PARA_FORMAT_ENTRY CTextRecordView::ParaFormat(size_t number) const
{
    return {Numbered(paraFormats, number), ExtensionOrDefault(paraFormatExtensions, number)};
}

HD_CELL_FORMAT_ENTRY CTextRecordView::CellFormat(size_t number) const
{
    return {Numbered(cellFormats, number), ExtensionOrDefault(cellFormatExtensions, number)};
}

HD_CHAR_RUN_EXT CTextRecordView::CharRunExtension(size_t number) const
{
    return ExtensionOrDefault(charRunExtensions, number);
}

HD_PARA_RUN_EXT CTextRecordView::ParaRunExtension(size_t number) const
{
    return ExtensionOrDefault(paraRunExtensions, number);
}

FrameObjectView CTextRecordView::InlineObject(size_t number) const
{
    const auto& [object, payload] = Numbered(objects, number);
    const HD_OBJECT_EXT extension = ExtensionOrDefault(objectExtensions, number);
    // A uniform scale other than 0 replaces both scales: 50 over 80 and 90 gives 50 and 50, while
    // 0 leaves 80 and 90.
    const bool uniform = object.uniformScale != 0;
    return {{.kind = object.kind,
             .width = object.width,
             .height = object.height,
             .scaleX = uniform ? object.uniformScale : object.scaleX,
             .scaleY = uniform ? object.uniformScale : object.scaleY,
             .flags = object.flags,
             .name = extension.name,
             .transparency = extension.transparency,
             .payloadLength = object.payloadLength},
            payload};
}

std::u16string_view CTextRecordView::Name(size_t number) const
{
    return number == 0 ? std::u16string_view() : Numbered(names, number);
}

HD_FONT_ENTRY MakeFontEntry(const HD_FONT& font, const HD_FONT_EXT& extension)
{
    HD_FONT_ENTRY entry{font, extension};
    const std::string_view ansiFace = AnsiFace(font);
    // A face of 5 characters keeps bytes 0 to 4, and the rest of the field is cleared.
    std::ranges::fill(std::span(entry.head.face).subspan(ansiFace.size()), '\0');
    // This is a string of its own because SetWideFace writes to the entry that it was read from.
    const std::u16string face = WideFace(entry);
    SetWideFace(entry, face.empty() ? WidenAnsi(ansiFace) : face);
    return entry;
}
