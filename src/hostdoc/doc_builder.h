#pragma once

#include "hostdoc/mark_list.h"
#include "hostdoc/story.h"
#include "hostdoc/story_runs.h"
#include "hostdoc/text_record_writer.h"
#include "hostdoc/value_pool.h"
#include "platform/large_memory.h"

#include <deque>
#include <map>

struct InlineObjects {
    RecordList records;                     // HD_OBJECTs with their payloads
    std::vector<HD_OBJECT_EXT> extensions;  // one for each record, or none when no object has a name
};

// What the builder needs of the import.
class StoryOwner {
public:
    // The objects of one text record. Their names go into `recordNames`, to which the extensions refer.
    virtual InlineObjects WriteInlineObjects(std::span<const StoryPicture> pictures, CStringPool& recordNames) = 0;
    // The open table must follow a deletion.
    virtual void AdjustTablesForDeletedText(int32_t first, int32_t last) = 0;

protected:
    ~StoryOwner() = default;
};

// Collects one story at a time and writes it as text records.
//
// Character runs and paragraph runs each lie in text order from position 1, without gaps. The ids of pooled fonts and
// formats stay valid until the story is truncated, written or cleared.
class CDocBuilder {
public:
    // `names` is the pool to which list labels refer.
    CDocBuilder(StoryOwner& owner, const CStringPool& names) : owner_(owner), names_(names) {}

    // The import appends to these itself, in text order.
    LargeString<char16_t> text;
    std::vector<StoryPicture> pictures;
    std::vector<fltimp::FI_ANCHOR> anchors;
    LargeVector<fltimp::FI_BUILDER_CELL> cells;
    int32_t lastFlushEnd = 0;  // the text length when the import last closed a character run

    // These outlast Clear.
    uint16_t recordFlags =
        HD_TEXT_COUNTS::kFontExtensions | HD_TEXT_COUNTS::kCharRunExtensions | HD_TEXT_COUNTS::kParaRunExtensions;
    std::vector<SectionStart> sectionStarts;  // writing a record takes its entries out
    int32_t pendingCellEnd = 0;               // the text length at the end of the latest table

    // Collecting: doc_builder.cpp

    void Reserve();
    // Room for the text and the runs of a story whose markup has that many bytes, and for its tables when the first one
    // comes.
    void ReserveStory(size_t markupBytes);
    // Before that many units are appended to the text.
    void PrepareText(size_t units) { textAhead_.Before(text, units); }
    void Clear();

    int32_t TextLength() const { return Narrow<int32_t>(text.size()); }
    int32_t LastParagraphEnd() const { return paraRuns_.empty() ? 0 : paraRuns_.back().end; }
    const LargeVector<fltimp::FI_CHAR_RUN>& CharRuns()
    {
        SettleMarkRemovals();
        return charRuns_;
    }
    const LargeVector<fltimp::FI_PARA_RUN>& ParaRuns() const { return paraRuns_; }
    // Null without a run; good until the builder changes.
    const fltimp::FI_CHAR_RUN* LastCharRun() const { return charRuns_.empty() ? nullptr : &charRuns_.back(); }
    const HD_FONT_ENTRY* LastRunFont() const;

    uint32_t PoolFont(const HD_FONT_ENTRY& font) { return fonts_.Add(font); }
    uint32_t PoolParaFormat(const HD_PARA_FORMAT_ENTRY& format) { return paraFormats_.Add(format); }
    uint32_t PoolCellFormat(const HD_CELL_FORMAT_ENTRY& format) { return cellFormats_.Add(format); }

    // Covers the text since the last run, by lengthening that run when its format is the same.
    void AddCharRun(const CharFormat& format);
    // Ends a paragraph at the end of the text, where its mark already stands.
    void AddParagraphRun(uint16_t style, const HD_PARA_FORMAT_ENTRY& format);
    // Closes the story with a paragraph that holds only the NUL. False when it has no paragraph to model that on.
    bool AppendFinalParagraph();

    // The block's 1-based index, or 0 for a block without cells, which is not added. Its cells are appended next.
    size_t AddTableBlock(fltimp::FI_TABLE_BLOCK block);
    // After its own cells and its nested tables; nothing for 0.
    void EndTableBlock(size_t index);

    // Marks: doc_builder_marks.cpp

    // Room for that many marks other than those of kind 0, so that neither they nor their run counts grow step by step.
    void ReserveMarks(size_t count);
    void AddMark(const fltimp::FI_MARK& mark);
    // With the text and its NUL as the payload.
    void AddMark(uint32_t id, MarkKind kind, std::u16string_view payloadText);
    // Puts a mark on the last character run, which must exist and have none.
    void MarkLastRun(uint32_t id, MarkKind kind);
    // The 1-based index of the first run that carries the mark; 0 when none does.
    size_t FindRunWithMark(uint32_t id);
    // The taken lists replace the builder's.
    void TakeMarkLists(MarkLists lists) { marks_ = std::move(lists); }
    void ClearMarks() { marks_ = {}; }
    // A mark that no run carries stays.
    void RemoveMark(uint32_t id);
    // For a mark that no run carries any more.
    void RemoveMarkRecords(uint32_t id);
    // Removes the bookmark of this name and gives its id; 0 when there is none.
    uint32_t RemoveMarkByName(std::u16string_view name);
    // When the last two runs carry the same mark, they become one with the format of the last.
    void MergeLastMarkedRuns();
    // Numbers the marks in text order, those without runs last, and gives the next free id.
    uint32_t RenumberMarks(uint32_t first);

    // Editing: doc_builder_editing.cpp. The forms for many ranges take them ascending and disjoint, all in the
    // positions before the call, and need one pass where single calls would each move the rest of the story.

    // Of adjacent empty runs one stays, a marked one if there is any; runs that carry different marks all stay.
    void DropEmptyCharRuns();
    // Moves what follows the last character to stand before it: the empty runs of points there, and the end of the
    // mark `ended` when its runs reach that character. Nothing moves when one of those runs carries `open`, the current
    // mark, or when the last character carries a mark other than `ended`.
    void MoveEndBeforeLastCharacter(uint32_t ended, uint32_t open);
    // Automatic text without a background of its own becomes white.
    void WhitenAutoText(std::span<const TextRange> ranges);
    // Which empty runs of marks outlive deleted text, moving to the deletion's edge: every one where the text only
    // leaves the host's view, bookmarks alone where the source does not show the text either.
    enum class KeptPoints : uint8_t { bookmarks, all };
    // Deletes whole paragraphs with all that lies in them but the points kept, and has the owner adjust the open table.
    void DeleteTextRange(int32_t first, int32_t last, KeptPoints kept);
    // Leaves the open table to the caller.
    void DeleteTextRanges(std::span<const TextRange> ranges, KeptPoints kept);
    // Cuts a closed story to what fits both the limit and one record, and renumbers its marks. A paragraph is cut
    // inside; of a table, the rows that fit stay.
    void TruncateAt(int32_t limit);

    // Writing a closed story, which leaves the builder cleared: doc_builder_writing.cpp, story_cutter.cpp

    // As one record. `last` is false when the story goes on in another.
    void WriteTextRecord(StoryList& stories, bool last = true);
    // As many records as its length needs.
    void WriteMainStory(StoryList& stories, bool isMainText);

private:
    class StoryCutter;

    void ReserveTables();

    // Every run that enters or leaves the story is counted as a user of its font or format and of its mark.
    void AppendCharRun(const fltimp::FI_CHAR_RUN& run);
    void AppendParaRun(const fltimp::FI_PARA_RUN& run);
    void RetainCharFormat(const CharFormat& format);
    void ReleaseCharFormat(const CharFormat& format);
    void ReleaseFont(uint32_t id) { fonts_.Release(id); }
    void ReleaseParaFormat(uint32_t id) { paraFormats_.Release(id); }
    void CompactFonts();
    void CompactParaFormats();

    // Marks of kind 0 are listed apart from the others.
    CMarkList& MarkListFor(MarkKind kind);
    // A mark removed far from the end, where the import reads and changes runs, leaves the runs as they are until
    // something else needs them, and then all such removals are made in one pass. Each replaces the runs from its
    // first to `last`.
    struct PendingRemoval {
        size_t last = 0;
        std::deque<fltimp::FI_CHAR_RUN> runs;  // what takes their place
    };
    // Takes the mark off `runs`, whose run `carrier` is its first, and joins or drops them as the format allows.
    void ClearMarkOfRuns(std::deque<fltimp::FI_CHAR_RUN>& runs, size_t carrier, uint32_t id);
    // Applies the waiting removals when one of them reaches `run` or beyond it.
    void SettleMarkRemovalsFrom(size_t run);
    void SettleMarkRemovals() { SettleMarkRemovalsFrom(0); }
    // Whether the runs carry the ids of their marks in the order of their first runs, from `first` on; counts the runs
    // of each id meanwhile, by its position from `first`.
    bool CountRunsOfIdsInOrder(uint32_t first, std::vector<size_t>& runsOfId) const;
    // The runs from `run` on have moved or changed their marks.
    void ForgetMarkedRunsFrom(size_t run) { indexedRuns_ = std::min(indexedRuns_, run); }
    void IndexMarkedRuns();

    bool JoinToPrevious(std::deque<fltimp::FI_CHAR_RUN>& runs, size_t run);
    void EraseCharRun(std::deque<fltimp::FI_CHAR_RUN>& runs, size_t run);
    // The piece gets the marks that its runs carry, and those that only `leavingRuns` carry here are removed.
    void MoveLeadingMarksTo(CDocBuilder& piece, std::span<const fltimp::FI_CHAR_RUN> leavingRuns);

    // The last position of one of a block's rows, counted from 0, and of all its rows.
    int32_t RowEnd(const fltimp::FI_TABLE_BLOCK& block, int32_t row) const;
    int32_t BlockEnd(const fltimp::FI_TABLE_BLOCK& block) const;
    int32_t BlockStart(const fltimp::FI_TABLE_BLOCK& block) const;
    // The index of the first block after those nested in this one.
    size_t NextOuterBlock(size_t block) const;

    class Deletion;
    void DeleteParagraphs(const Deletion& deletion);
    void DeleteCharRuns(const Deletion& deletion, KeptPoints kept);

    int32_t TruncateTables(int32_t length);
    bool CutsParagraphAt(int32_t length) const;
    int32_t TruncateParagraphs(int32_t length, bool cutsParagraph);
    void TruncateCharRuns(int32_t length);

    void DescribeCharRuns(TextRecordParts& parts) const;
    void DescribeParagraphs(TextRecordParts& parts) const;
    void DescribeTables(TextRecordParts& parts) const;

    StoryOwner& owner_;
    const CStringPool& names_;

    size_t markupBytes_ = 0;  // of the story, until its tables have room
    platform::GrowthAhead textAhead_;
    LargeVector<fltimp::FI_CHAR_RUN> charRuns_;
    LargeVector<fltimp::FI_PARA_RUN> paraRuns_;
    std::vector<fltimp::FI_TABLE_BLOCK> tableBlocks_;
    ValuePool<HD_FONT_ENTRY> fonts_;
    ValuePool<HD_PARA_FORMAT_ENTRY> paraFormats_;
    ValuePool<HD_CELL_FORMAT_ENTRY> cellFormats_;
    MarkLists marks_;
    IdMap<size_t> runsOfMark_;      // how many runs carry each id
    IdMap<size_t> firstRunOfMark_;  // right for those that lie before `indexedRuns_`
    size_t indexedRuns_ = 0;
    std::map<size_t, PendingRemoval> pendingRemovals_;  // by their first run, which none of them shares
};
