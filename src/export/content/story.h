#pragma once

#include "export/styles/styles.h"
#include "hostdoc/records.h"
#include "xml/element_writer.h"

#include <array>
#include <string>

namespace fltexp {

// Which story is being written, or holds an object.
struct StoryPlace {
    uint32_t section = 0;  // of a header or footer: its 1-based position in the section table; else 0
    Slot slot = kEvenHeader;

    auto operator<=>(const StoryPlace&) const = default;
};

// A w:rPr with what it was written from, so that a run of the same format can copy it.
struct WrittenRunProperties {
    uint64_t epoch = 0;     // of its tree then; 0 for none
    CXmlElementWriter rPr;  // null when it came out empty
    HD_CHAR_RUN run;        // of which its offset and colours count
    HD_CHAR_RUN_EXT runExtension;
    HD_FONT_ENTRY font;
    const FE_STYLE* paragraphStyle = nullptr;
};

// What the story writer shows to the writers that it calls.
struct StoryState {
    StoryKind kind = StoryKind::mainText;
    StoryPlace place;
    uint32_t recordIndex = 0;     // of the current text record within its story, from 0
    int32_t textWidth = 0;        // where a tab stop at the right margin lies
    CXmlElementWriter container;  // takes the next paragraph or table

    uint32_t position = 0;  // of the next character in the record
    HD_PARA_RUN paragraph;
    FE_PARA_FORMAT format;
    const FE_STYLE* paragraphStyle = nullptr;  // null when the block has no styles
    CXmlElementWriter element;                 // the w:p
    CXmlElementWriter pPr;
    CXmlElementWriter runs;        // takes the next run
    bool isEmpty = true;           // no text, break or inline object has been written
    bool isLastParagraph = false;  // of those written with this record

    HD_CHAR_RUN run;
    HD_CHAR_RUN_EXT runExtension;
    HD_FONT_ENTRY font;
    uint32_t runsTaken = 0;  // of the record; also the current run's number
    uint32_t nextRunStart = 0;
    std::u16string text;  // of the current run, still to be written
    // The latest of several formats, replaced in turn.
    std::array<WrittenRunProperties, 8> writtenRunProperties;
    size_t nextWrittenRunProperties = 0;

    bool cutByTable = false;  // the paragraph ends early, where a table begins
};

}  // namespace fltexp
