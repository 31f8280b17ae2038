#pragma once

#include "xml/words.h"

#include <array>
#include <bit>
#include <cstdint>

// The bits of w:tblLook: which parts of its style a table uses.
struct TableLook {
    static constexpr uint32_t kFirstRow = 0x20;
    static constexpr uint32_t kLastRow = 0x40;
    static constexpr uint32_t kFirstColumn = 0x80;
    static constexpr uint32_t kLastColumn = 0x100;
    static constexpr uint32_t kNoHBand = 0x200;
    static constexpr uint32_t kNoVBand = 0x400;
};

constexpr size_t kTableStyleParts = static_cast<size_t>(TableStylePart::endOfTable);

// The part's bit as w:cnfStyle numbers them.
constexpr uint32_t ConditionBit(TableStylePart part)
{
    constexpr uint32_t kBits[kTableStyleParts] = {0x20,  0x80, 0x10, 0x40, 0x200, 0x800, 0x100,
                                                  0x400, 0x8,  0x4,  0x2,  0x1,   0x1000};
    return kBits[static_cast<size_t>(part)];
}

// The parts that depend on a cell's position. Later ones override earlier ones, and all override wholeTable.
inline constexpr TableStylePart kConditionalOrder[] = {
    TableStylePart::band1Horz, TableStylePart::band2Horz, TableStylePart::band1Vert, TableStylePart::band2Vert,
    TableStylePart::firstCol,  TableStylePart::lastCol,   TableStylePart::firstRow,  TableStylePart::lastRow,
    TableStylePart::nwCell,    TableStylePart::neCell,    TableStylePart::swCell,    TableStylePart::seCell,
};

// Visits the parts of kConditionalOrder whose bits `conditions` has, in that order. A cell is in few of them, and its
// formats are looked up for every cell.
template <class Visit>
void ForEachConditionalPart(uint32_t conditions, Visit visit)
{
    static constexpr auto kOrderOfBit = [] {
        std::array<int8_t, 32> order{};
        order.fill(-1);
        for (size_t i = 0; i < std::size(kConditionalOrder); ++i)
            order[std::countr_zero(ConditionBit(kConditionalOrder[i]))] = static_cast<int8_t>(i);
        return order;
    }();
    uint32_t inOrder = 0;
    for (uint32_t bits = conditions; bits != 0; bits &= bits - 1) {
        if (const int8_t order = kOrderOfBit[std::countr_zero(bits)]; order >= 0)
            inOrder |= uint32_t{1} << order;
    }
    for (; inOrder != 0; inOrder &= inOrder - 1)
        visit(kConditionalOrder[std::countr_zero(inOrder)]);
}
