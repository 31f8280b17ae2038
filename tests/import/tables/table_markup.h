/*
 * Builds the WordprocessingML for the table tests from small string functions, imports it, and
 * turns the imported tables back into short strings that a test can compare. The builders nest:
 * properties go into Cell or CellOf, cells into Row, rows into Table, and that into ImportOnPage.
 * They paste their arguments in as they stand, so a value must not hold quotes or other characters
 * that XML reserves. Texts, Edges and Borders all go through Blocks, which supplies the brackets
 * and separators while they show a single cell. These look at the first record only, so tests of
 * longer texts must walk the records themselves.
 */
#pragma once

#include "support/convert.h"

namespace table_markup {

inline std::string Val(const std::string& element, const std::string& value)
{
    return "<w:" + element + " w:val='" + value + "'/>";
}

// The type "dxa" means twips, and "pct" fiftieths of a percent, so 2500 is half.
inline std::string Width(const std::string& element, int width, const std::string& type = "dxa")
{
    return "<w:" + element + " w:w='" + std::to_string(width) + "' w:type='" + type + "'/>";
}

inline std::string Span(int columns)
{
    return Val("gridSpan", std::to_string(columns));
}

inline std::string Fill(const std::string& rgb)
{
    return "<w:shd w:val='clear' w:fill='" + rgb + "'/>";
}

// A single line of 20 twips for each point.
inline std::string Line(const std::string& side, int points)
{
    // The size is in eighths of a point: 6 points are written as 48.
    return "<w:" + side + " w:val='single' w:sz='" + std::to_string(8 * points) + "'/>";
}

inline std::string Within(const std::string& element, const std::string& content)
{
    return "<w:" + element + ">" + content + "</w:" + element + ">";
}

// The blocks must be whole paragraphs or tables, and the properties have to come before them.
inline std::string CellOf(const std::string& blocks, const std::string& tcPr = "")
{
    return Within("tc", Within("tcPr", tcPr) + blocks);
}

// For a cell of one paragraph; use CellOf for nested tables or several paragraphs.
inline std::string Cell(const std::string& text, const std::string& tcPr = "")
{
    return CellOf(Paragraph(text), tcPr);
}

inline std::string Row(const std::string& cells, const std::string& trPr = "")
{
    return Within("tr", Within("trPr", trPr) + cells);
}

// With the empty paragraph that must follow it.
inline std::string Table(const std::vector<int>& grid, const std::string& rows, const std::string& tblPr = "")
{
    std::string columns;
    for (const int width : grid)
        columns += "<w:gridCol w:w='" + std::to_string(width) + "'/>";
    // Some tests cut off or replace this last paragraph by searching for its exact spelling, so a
    // change here must be made there too.
    return Within("tbl", Within("tblPr", tblPr) + Within("tblGrid", columns) + rows) + "<w:p/>";
}

// Leaves 9000 twips for text.
inline Block ImportOnPage(const std::string& body, const std::string& styles = "")
{
    // The section's properties have to come last in the body, after the tables.
    const std::string page = "<w:pgSz w:w='11000' w:h='16000'/><w:pgMar w:left='1000' w:right='1000'/>";
    return Import(Docx(body + Within("sectPr", page)).Styles(styles));
}

// The first record's blocks, each in brackets, with its rows divided by '/' and its cells by ' '.
template <class Show>
std::string Blocks(const Block& block, Show show)
{
    std::string shown;
    for (const TableView& table : block.First().tables) {
        // Cells are stored row by row, so a new row starts wherever the index is a multiple of the
        // column count. With three columns, cells 3 and 6 get the '/'.
        for (size_t i = 0; i < table.cells.size(); ++i)
            shown += (i == 0 ? "[" : i % table.head.columns == 0 ? "/" : " ") + show(table.cells[i]);
        shown += "]";
    }
    return shown;
}

// Each cell's text with '.' for a paragraph mark, and '<', '^' and '>' for its merges.
inline std::string Texts(const Block& block)
{
    const std::u16string text = block.Text();
    return Blocks(block, [&](const HD_TABLE_CELL& cell) {
        std::string shown = cell.mergeFlags & HD_TABLE_CELL::kMergedLeft ? "<" : "";
        shown += cell.mergeFlags & HD_TABLE_CELL::kMergedAbove ? "^" : "";
        // Positions count from 1 and include the end, hence the - 1. A joined cell without text
        // has its end before its start, so the loop adds nothing. The cast suits plain ASCII text.
        for (size_t position = cell.start; position <= cell.end; ++position)
            shown += text.at(position - 1) == u'\n' ? '.' : static_cast<char>(text.at(position - 1));
        return shown + (cell.mergeFlags & HD_TABLE_CELL::kMergedRight ? ">" : "");
    });
}

// "left+width"
inline std::string Edges(const Block& block)
{
    return Blocks(
        block, [](const HD_TABLE_CELL& cell) { return std::to_string(cell.left) + "+" + std::to_string(cell.width); });
}

// The left, top, right and bottom border in points.
inline std::string Borders(const Block& block)
{
    return Blocks(block, [&](const HD_TABLE_CELL& cell) {
        std::string shown;
        // Widths are stored in twips and 20 make a point. Tests keep them below 10 points, so that
        // a cell reads as four digits.
        for (const Side side : kSides)
            shown += std::to_string(block.First().CellFormat(cell.format).head.borderWidths.Get(side) / 20);
        return shown;
    });
}

// Returns the first run that holds the character, so a test should use a letter that occurs once.
// A missing letter throws and fails the test instead of giving an empty run.
inline RunInfo RunOf(const Block& block, char16_t character)
{
    for (const RunInfo& run : RunsOf(block.First())) {
        if (run.text.find(character) != std::u16string::npos)
            return run;
    }
    throw std::runtime_error("no such character");
}

inline const std::string kTop = Val("vMerge", "restart");
// Without a value the element continues the merge, and the same holds for kBeside.
inline const std::string kBelow = "<w:vMerge/>";
inline const std::string kLeftmost = Val("hMerge", "restart");
inline const std::string kBeside = "<w:hMerge/>";
// Six different widths, so that a digit from Borders tells which line it came from: 5 lies between
// rows and 6 between columns.
inline const std::string kAllLines =
    Within("tblBorders", Line("left", 1) + Line("top", 2) + Line("right", 3) + Line("bottom", 4) + Line("insideH", 5) +
                             Line("insideV", 6));

}  // namespace table_markup
