/*
 * Gives the story tests a CDocBuilder with a stand-alone owner and short calls to fill it. Text
 * and formats go in through Run, Paragraph and their relatives, tables through BeginBlock and
 * Block; Write or WriteTruncated then adds the final paragraph, lets the builder fill `stories`,
 * and parses the records from there. MarksOf and ResultOf turn marks and thrown errors into plain
 * values to compare.
 */
#pragma once

#include "hostdoc/doc_builder.h"
#include "hostdoc/font_face.h"
#include "hostdoc/text_record_view.h"

#include <gmock/gmock.h>

// A builder with an owner whose objects are empty pictures named "picture", and short ways to fill it and to see
// what it writes.
struct TestStory final : StoryOwner {
    CStringPool names;
    // The builder is given `names`, which therefore has to be declared, and so constructed, before
    // it.
    CDocBuilder builder{*this, names};
    std::vector<std::pair<int, int>> deletions;
    StoryList stories;

    InlineObjects WriteInlineObjects(std::span<const StoryPicture> pictures, CStringPool& recordNames) override
    {
        InlineObjects objects;
        for (const StoryPicture& picture : pictures) {
            // The picture's index becomes the width, so that a test can tell from a record which
            // pictures it got. Records and extensions are filled in step, one of each for every
            // picture.
            objects.records.Append(HD_OBJECT{.width = Narrow<int16_t>(picture.index)}, {});
            objects.extensions.push_back({.name = Narrow<uint16_t>(recordNames.Add(u"picture"))});
        }
        return objects;
    }

    // Leaves the tables as they are and notes the range, so that a test can check what the builder
    // reported.
    void AdjustTablesForDeletedText(int32_t first, int32_t last) override { deletions.emplace_back(first, last); }

    // Fonts are told apart by their height.
    void Run(std::u16string_view text, CharFormat format = {}, int16_t fontHeight = -200)
    {
        // The text goes in first, because AddCharRun is told no length. The font in `format` is
        // overwritten by the pooled one.
        builder.text += text;
        format.font = builder.PoolFont({.head = {.height = fontHeight}});
        builder.AddCharRun(format);
    }

    void MarkedRun(std::u16string_view text, uint32_t id, std::u16string_view payload, MarkKind kind = MarkKind::link)
    {
        // The payload is registered before the run that refers to it by id. Calling this again
        // with the same id continues a mark over several runs.
        builder.AddMark(id, kind, payload);
        Run(text, {.markId = id, .markKind = kind});
    }

    void Paragraph(std::u16string_view text, int16_t indent = 0)
    {
        Run(std::u16string(text) + kParagraphEnd);
        builder.AddParagraphRun(0, {.head = {.leftIndent = indent}});
    }

    // Fills up to a paragraph mark at this position.
    void ParagraphTo(int32_t end, int16_t indent = 0)
    {
        // From a length of 25000 up to 29999 this adds 4998 letters and the mark. `end` must lie
        // beyond the current length, since a negative count would turn into a huge size.
        Paragraph(std::u16string(end - builder.TextLength() - 1, u'x'), indent);
    }

    // A block whose cells follow each other from `start`. Its nested blocks come before it is ended.
    size_t BeginBlock(int32_t rows, int32_t start, const std::vector<int32_t>& cellEnds, bool grouped = false)
    {
        // `cellEnds` lists the cells row by row, so its size has to be a multiple of `rows`: four
        // ends in two rows make two columns.
        const size_t block = builder.AddTableBlock({rows, static_cast<int32_t>(cellEnds.size()) / rows, grouped});
        for (const int32_t end : cellEnds) {
            // The height marks the cell for later checks: an end of 41000 gives 41.
            const uint32_t format = builder.PoolCellFormat({.head = {.rowHeight = static_cast<int16_t>(end / 1000)}});
            builder.cells.push_back({.firstPos = start, .lastPos = end, .cellFormat = format});
            start = end + 1;
        }
        return block;
    }

    void Block(int32_t rows, int32_t start, const std::vector<int32_t>& cellEnds, bool grouped = false)
    {
        builder.EndTableBlock(BeginBlock(rows, start, cellEnds, grouped));
    }

    std::vector<CTextRecordView> Write()
    {
        // Call this once for a story, after its content is complete, since every call appends
        // another final paragraph.
        builder.AppendFinalParagraph();
        builder.WriteMainStory(stories, true);
        return Records();
    }

    CTextRecordView WriteTruncated(int32_t limit)
    {
        builder.AppendFinalParagraph();
        // The cut comes after the final paragraph is appended, so that paragraph is subject to the
        // limit as well.
        builder.TruncateAt(limit);
        builder.WriteTextRecord(stories);
        return Records().back();
    }

    std::vector<CTextRecordView> Records() const
    {
        std::vector<CTextRecordView> records;
        for (const fltimp::FI_STORY& story : stories)
            records.push_back(CTextRecordView::Parse(story.record.View()));
        return records;
    }

    // Each run as "start+length", with "#id" for a mark and "w" for white text.
    std::string Runs()
    {
        std::string runs;
        for (const fltimp::FI_CHAR_RUN& run : builder.CharRuns()) {
            runs += (runs.empty() ? "" : " ") + std::to_string(run.start) + "+" + std::to_string(run.length);
            if (run.format.markId != 0)
                runs += "#" + std::to_string(run.format.markId);
            if (run.format.color == kWhite)
                runs += "w";
        }
        return runs;
    }
};

using IdsAndTexts = std::vector<std::pair<int, std::u16string>>;

inline IdsAndTexts MarksOf(const CTextRecordView& record)
{
    IdsAndTexts marks;
    for (const MarkView& mark : record.marks)
        marks.emplace_back(+mark.head.id, ByteCursor(mark.payload).ReadWideString());
    return marks;
}

template <class Action>
int ResultOf(Action action)
{
    // 0 stands for success. Exceptions other than CFError pass through and fail the test that
    // called.
    try {
        action();
        return 0;
    } catch (const CFError& error) {
        return error.code;
    }
}
