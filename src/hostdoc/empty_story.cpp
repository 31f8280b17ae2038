/*
 * Holds the text record of an empty story as a constant, laid out at compile time by a packed
 * struct, and tells that constant from its copies by address.
 */
#include "hostdoc/empty_story.h"

#include "hostdoc/default_tabs.h"
#include "hostdoc/records.h"

#include <algorithm>

namespace {

constexpr HD_PARA_FORMAT PlainFormat()
{
    HD_PARA_FORMAT format{.borders = 0};
    std::ranges::copy(DefaultTabs(kHostTabInterval).Stops(false), format.tabs);
    return format;
}

#pragma pack(push, 1)
struct EmptyRecord {
    HD_TEXT_RECORD head;
    char16_t text = kStoryEnd;
    // The counts of 1 stand for the single run, font, paragraph and format below, and the flag for
    // the font extension at the end.
    HD_TEXT_COUNTS counts{.size = 236,
                          .charRuns = 1,
                          .fonts = 1,
                          .paragraphs = 1,
                          .paraFormats = 1,
                          .flags = HD_TEXT_COUNTS::kFontExtensions};
    HD_CHAR_RUN run{.font = 1, .start = 1, .length = 1};  // the paragraph mark
    HD_FONT font{.height = -200,
                 .weight = HD_FONT::kNormalWeight,
                 .quality = HD_FONT::kProofQuality,
                 .pitchAndFamily = HD_FONT::kVariablePitch | HD_FONT::kRomanFamily,
                 .face = "Arial"};
    HD_PARA_RUN paragraph{.format = 1, .start = 1, .end = 1};
    HD_PARA_FORMAT format = PlainFormat();
    HD_FONT_EXT fontExtension{.face = u"Arial"};
};
#pragma pack(pop)
static_assert(sizeof(EmptyRecord) == 246);

constexpr EmptyRecord kEmptyRecord;
// The counts' size is that of all that follows it.
static_assert(offsetof(EmptyRecord, counts) + sizeof kEmptyRecord.counts.size + kEmptyRecord.counts.size ==
              sizeof(EmptyRecord));

}  // namespace

ByteSpan EmptyParagraphRecord()
{
    return BytesOf(kEmptyRecord);
}

Bytes EmptyStoryWithTabs(const DefaultTabs& tabs)
{
    EmptyRecord record = kEmptyRecord;
    // The stops are overwritten in place, so the sizes in the record still hold.
    std::ranges::copy(tabs.Stops(false), record.format.tabs);
    const ByteSpan bytes = BytesOf(record);
    return Bytes(bytes.begin(), bytes.end());
}

bool IsEmptyStory(ByteSpan record)
{
    // Addresses are compared, not bytes, so callers must pass on the span from
    // EmptyParagraphRecord itself; what EmptyStoryWithTabs returns counts as a real story.
    return record.empty() || record.data() == EmptyParagraphRecord().data();
}
