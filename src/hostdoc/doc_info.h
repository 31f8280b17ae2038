#pragma once

#include "hostdoc/records.h"
#include "hostdoc/string_pool.h"

// Collects the document record of an import.
class CDocInfoRecord {
public:
    CDocInfoRecord() { SetDefaultHead(); }

    // The page size, margins and colour are set here directly; sizes and counts are filled in on writing.
    HD_DOC_INFO head;

    void SetDefaultHead();
    // Both have a 16-bit byte count: a title beyond it is cut, and a location, which is useless in part, is dropped.
    void SetTitle(std::u16string_view title);
    void SetLocation(std::u16string_view location);
    // `records` holds the HD_STYLEs, each with its name.
    void SetStyles(size_t count, Bytes records);
    void SetStringList(const CStringPool& strings);

    // Append the 32-bit size and the record. That of a text frame's nested block has no title or location, and takes
    // its insets, fill and line width from `frameHead`.
    void Write(Bytes& out) const;
    void WriteNested(Bytes& out, const HD_DOC_INFO& frameHead) const;

    // A new block with the title and its NUL, which the caller owns; null without a title or without memory.
    ZQ_HGLOBAL CopyTitleToGlobal() const;

private:
    void WriteRecord(Bytes& out, HD_DOC_INFO info, std::u16string_view title, std::u16string_view location) const;

    std::u16string title_;
    std::u16string location_;
    uint16_t styleCount_ = 0;
    Bytes styles_;
    uint16_t stringCount_ = 0;
    Bytes strings_;
};

// Whether the head, title, location, styles and string list fit into the record, which starts after its 32-bit size.
bool IsValidDocInfo(ByteSpan record);

// What follows a block's text records and extra records.
ByteSpan TailOfBlock(ByteSpan block);
// Reads the document record from the front of that. Empty when it is missing or does not hold together.
ByteSpan ReadDocInfoRecord(ByteCursor& tail);
