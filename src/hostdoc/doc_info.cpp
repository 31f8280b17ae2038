/*
 * Builds the document record from a title, a location, styles and a string list, and finds and
 * checks such a record in input. WriteRecord fills in the sizes and appends the parts in the order
 * by which IsValidDocInfo measures them. For reading, TailOfBlock gives the bytes from which
 * ReadDocInfoRecord takes the record.
 */
#include "hostdoc/doc_info.h"

#include "frame/memory.h"
#include "frame/strings.h"
#include "hostdoc/text_record_view.h"

#include <algorithm>

namespace {

// With its NUL, the longest string whose bytes can be counted in 16 bits.
constexpr size_t kLongestString = 32766;

uint16_t StoredSize(std::u16string_view text)
{
    // The NUL is counted, but an empty text has none and takes 0 bytes. 32766 units give 65534
    // bytes; one more would need 65536, which 16 bits cannot hold.
    return text.empty() ? 0 : Narrow<uint16_t>((text.size() + 1) * sizeof(char16_t));
}

}  // namespace

void CDocInfoRecord::SetDefaultHead()
{
    head = {.pageWidth = HD_DOC_INFO::kDefaultPageWidth,
            .pageHeight = HD_DOC_INFO::kDefaultPageHeight,
            .margins = HD_DOC_INFO::kDefaultMargins};
}

void CDocInfoRecord::SetTitle(std::u16string_view title)
{
    title_ = title.substr(0, kLongestString);
    // A cut through a surrogate pair would leave its high half alone at the end.
    if (title_.size() < title.size() && IsHighSurrogate(title_.back()))
        title_.pop_back();
}

void CDocInfoRecord::SetLocation(std::u16string_view location)
{
    location_ = location.size() <= kLongestString ? location : std::u16string_view();
}

void CDocInfoRecord::SetStyles(size_t count, Bytes records)
{
    // Count and bytes are kept together or not at all, so the record cannot announce styles that
    // it lacks. The test for empty records must come before they are moved from.
    styleCount_ = records.empty() ? 0 : Narrow<uint16_t>(count);
    styles_ = count == 0 ? Bytes() : std::move(records);
}

void CDocInfoRecord::SetStringList(const CStringPool& strings)
{
    stringCount_ = Narrow<uint16_t>(strings.Count());
    strings_.clear();
    strings.WriteStrings(strings_);
}

void CDocInfoRecord::Write(Bytes& out) const
{
    WriteRecord(out, head, title_, location_);
}

void CDocInfoRecord::WriteNested(Bytes& out, const HD_DOC_INFO& frameHead) const
{
    WriteRecord(out, frameHead, {}, {});
}

void CDocInfoRecord::WriteRecord(Bytes& out, HD_DOC_INFO info, std::u16string_view title,
                                 std::u16string_view location) const
{
    info.titleBytes = StoredSize(title);
    info.locationBytes = StoredSize(location);
    info.styles = styleCount_;
    info.strings = stringCount_;
    info.stringBytes = Narrow<uint32_t>(strings_.size());

    const size_t size = sizeof info + info.titleBytes + info.locationBytes + styles_.size() + strings_.size();
    AppendRecord(out, Narrow<uint32_t>(size));
    AppendRecord(out, info);
    // StoredSize gave 0 for an empty text, so not even a NUL may be appended for it.
    if (!title.empty())
        AppendWideString(out, title);
    if (!location.empty())
        AppendWideString(out, location);
    AppendBytes(out, styles_);
    AppendBytes(out, strings_);
}

ZQ_HGLOBAL CDocInfoRecord::CopyTitleToGlobal() const
{
    if (title_.empty())
        return nullptr;
    try {
        CGlobalMemory block;
        block.Allocate(StoredSize(title_));
        std::ranges::copy(BytesOfText(title_), block.Lock().begin());
        return block.HandOver();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool IsValidDocInfo(ByteSpan record)
{
    if (record.size() < sizeof(HD_DOC_INFO))
        return false;
    const auto info = ByteCursor(record).Read<HD_DOC_INFO>();
    // Summed in 64 bits, so that large sizes in the input cannot wrap around and pass the test
    // below.
    const uint64_t stylesOffset = uint64_t{info.headSize} + info.titleBytes + info.locationBytes;
    if (info.headSize < sizeof info || stylesOffset + info.stringBytes > record.size())
        return false;

    // The string list is counted back from the end. In a record of 200 bytes with a styles offset
    // of 120 and 40 string bytes, the styles have bytes 120 to 159.
    ByteSpan styles = record.first(record.size() - info.stringBytes).subspan(stylesOffset);
    for (uint32_t i = 0; i < info.styles; ++i) {
        if (styles.size() < sizeof(HD_STYLE::size))
            return false;
        const auto size = ByteCursor(styles).Read<uint32_t>();
        if (size > styles.size())
            return false;
        styles = styles.subspan(size);
    }
    return true;
}

ByteSpan TailOfBlock(ByteSpan block)
{
    const auto header = ByteCursor(block, ZQ_ERROR_UNUSABLE_INPUT).Read<HD_HEADER>();
    ByteCursor cursor(block, ZQ_ERROR_UNUSABLE_INPUT);
    // The offset of the extra records counts from the block's start and saves the walk over the
    // text records, which are otherwise passed one by one.
    if (header.extraRecords != 0) {
        cursor.Skip(header.extraOffset);
        for (uint32_t i = 0; i < header.extraRecords; ++i)
            ReadWithPayload<HD_EXTRA_RECORD>(cursor);
    } else {
        cursor.Skip(header.headerSize);
        for (uint32_t i = 0; i < header.textRecords; ++i)
            cursor.Skip(FirstTextRecord(cursor.Rest()).size());
    }
    return cursor.Rest();
}

ByteSpan ReadDocInfoRecord(ByteCursor& tail)
{
    // The cursor stays put when there is no room for the two numbers, but has moved past the
    // record when that proves invalid.
    if (tail.Remaining() < 2 * sizeof(uint32_t))
        return {};
    tail.Skip(sizeof(uint32_t));
    const auto size = tail.Read<uint32_t>();
    if (size > tail.Remaining())
        return {};
    const ByteSpan record = tail.ReadBytes(size);
    return IsValidDocInfo(record) ? record : ByteSpan();
}
