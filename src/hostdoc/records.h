#pragma once

#include "frame/color.h"
#include "zq_dox.h"

#include <cstddef>
#include <cstdint>

// The records of HD_BLOCK, the host's document format. A block is, in order:
//   HD_HEADER; the text records; a 32-bit 0; a 32-bit size and HD_DOC_INFO; a 16-bit count and the sections.
// Records are packed and little-endian, and reserved bytes are 0. Lengths are twips. Text positions and indexes are
// 1-based, an index of 0 means none, and a range includes both ends.
//
// A packed field may be unaligned: read and assign it, but never bind a reference to it (std::max does).

// The control characters of a story's text.
constexpr char16_t kStoryEnd = 0;
constexpr char16_t kObjectAnchor = 1;
constexpr char16_t kTab = 9;
constexpr char16_t kParagraphEnd = 10;
constexpr char16_t kLineBreak = 11;
constexpr char16_t kPageBreak = 12;
constexpr char16_t kColumnBreak = 14;
constexpr char16_t kHostSoftHyphen = 30;  // only the host writes it
constexpr char16_t kSoftHyphen = 31;

enum class Side : uint8_t { left, top, right, bottom };
inline constexpr Side kSides[] = {Side::left, Side::top, Side::right, Side::bottom};

enum class MarkKind : uint8_t {
    none = 0,
    link = 1,         // payload: the target
    localLink = 2,    // payload: the bookmark's name
    pageNumber = 3,   // no payload
    bookmark = 4,     // payload: the name
    field = 7,        // payload: the keyword and its arguments, an empty string last; also carries content controls
    storedField = 8,  // payload: the instruction; only the host writes it
    pageCount = 9,    // no payload
};

// How a list label or a page number is shown.
enum class NumberKind : uint16_t {
    none = 1,
    bullet = 2,
    decimal = 3,
    lowerLetter = 4,
    upperLetter = 5,
    upperRoman = 6,
    lowerRoman = 7,
};

enum class TabKind : uint8_t { left = 1, right = 2, center = 3, decimal = 4, rightMargin = 5 };

enum class ObjectKind : uint16_t {
    unset = 0,  // reads as a picture
    picture = 0x8000,
    oleObject = 0x8001,
    textFrame = 0x8007,  // payload: a nested block
    pageFrame = 0x8008,  // a text frame on the page; only among the extra records
    chart = 0x8009,
    barcode = 0x8010,
};

enum class WrapCode : uint16_t { unset = 0, none = 1, topAndBottom = 2, square = 3 };

// The flags of HD_OBJECT, HD_FRAME_OBJECT and HD_EXTRA_RECORD.
struct ObjectFlags {
    static constexpr uint16_t kAlignLeft = 0x2;
    static constexpr uint16_t kAlignRight = 0x4;
    static constexpr uint16_t kAlignCenter = 0x8;
    static constexpr uint16_t kBehindText = 0x20;
    static constexpr uint16_t kNoMove = 0x100;
    static constexpr uint16_t kNoResize = 0x200;
    static constexpr uint16_t kAbsoluteY = 0x1000;
    static constexpr uint16_t kWrappedOle = 0x4000;
    static constexpr uint16_t kHidden = 0x4000;  // the same bit, on an anchored picture
};

#pragma pack(push, 1)

template <class T>
struct HD_SIDES {
    T left{};
    T top{};
    T right{};
    T bottom{};

    static constexpr HD_SIDES All(T value) { return {value, value, value, value}; }

    constexpr T Get(Side side) const
    {
        const T values[] = {left, top, right, bottom};
        return values[static_cast<size_t>(side)];
    }

    constexpr void Set(Side side, T value)
    {
        T values[] = {left, top, right, bottom};
        values[static_cast<size_t>(side)] = value;
        *this = {values[0], values[1], values[2], values[3]};
    }
};

struct HD_HEADER {
    uint16_t version = ZQ_BLOCK_VERSION;
    uint16_t textRecords = 0;  // at least 1
    uint32_t headerSize = 14;  // where the first text record starts
    uint16_t extraRecords = 0;
    uint32_t extraOffset = 0;  // from the block's start; with extra records, the 32-bit 0 follows the last of them
};
static_assert(sizeof(HD_HEADER) == 14 && offsetof(HD_HEADER, extraOffset) == 10);

// An object of the document or of a section, followed by its payload. Only the host writes these.
struct HD_EXTRA_RECORD {
    uint32_t trailerSize = 0;  // the payload ends in this many bytes that are not the object's data
    ObjectKind kind = ObjectKind::unset;
    WrapCode wrap = WrapCode::unset;
    int16_t x = 0;
    uint32_t y = 0;  // only the low half with ObjectFlags::kAbsoluteY
    int16_t width = 0;
    int16_t height = 0;
    uint16_t scaleX = 0;  // percent
    uint16_t flags = 0;
    uint32_t payloadLength = 0;
    uint16_t scaleY = 0;
    uint8_t reserved[8] = {};
};
static_assert(sizeof(HD_EXTRA_RECORD) == 36 && offsetof(HD_EXTRA_RECORD, payloadLength) == 22);

struct HD_EXTRA_TRAILER {
    uint8_t reserved1[12] = {};
    int32_t zOrder = 0;
    uint16_t transparency = 0;
    uint8_t reserved2[26] = {};
};
static_assert(sizeof(HD_EXTRA_TRAILER) == 44 && offsetof(HD_EXTRA_TRAILER, transparency) == 16);

// A text record holds a story or a piece of one. It is, in order: this head; `length` + 1 characters, the last a NUL;
// HD_TEXT_COUNTS; the eight tables that it counts; and the optional sections that it flags, lowest bit first.
struct HD_TEXT_RECORD {
    static constexpr uint16_t kWideText = 2;

    uint16_t length = 0;
    uint16_t characterWidth = kWideText;  // any other value: 8-bit text in a code page
};
static_assert(sizeof(HD_TEXT_RECORD) == 4);

struct HD_TEXT_COUNTS {
    static constexpr uint16_t kFontExtensions = 0x1;
    static constexpr uint16_t kCodePage = 0x2;
    static constexpr uint16_t kParaFormatExtensions = 0x4;
    static constexpr uint16_t kCharRunExtensions = 0x8;
    static constexpr uint16_t kParaRunExtensions = 0x10;
    static constexpr uint16_t kSecondTables = 0x20;   // a 16-bit count and HD_TABLEs
    static constexpr uint16_t kFrameObjects = 0x40;   // a 16-bit count and HD_FRAME_OBJECTs
    static constexpr uint16_t kSectionStarts = 0x80;  // a 16-bit count and HD_SECTION_STARTs
    static constexpr uint16_t kNames = 0x100;         // a 16-bit count and UTF-16 strings
    static constexpr uint16_t kObjectExtensions = 0x200;
    static constexpr uint16_t kCellFormatExtensions = 0x400;
    static constexpr uint16_t kThirdTables = 0x800;  // a 16-bit count and HD_TABLEs; the import puts all tables here

    uint32_t size = 0;      // the record's bytes after this field
    uint16_t charRuns = 0;  // this and the next three are at least 1
    uint16_t fonts = 0;
    uint16_t paragraphs = 0;
    uint16_t paraFormats = 0;
    uint16_t objects = 0;
    uint16_t tables = 0;
    uint16_t cellFormats = 0;
    uint16_t marks = 0;
    uint16_t flags = 0;
};
static_assert(sizeof(HD_TEXT_COUNTS) == 22 && offsetof(HD_TEXT_COUNTS, flags) == 20);

struct HD_CHAR_RUN {
    static constexpr int16_t kMaxOffset = 960;

    uint16_t font = 0;
    uint16_t start = 0;
    uint16_t length = 0;  // an empty run marks a point
    int16_t offset = 0;   // positive raises the text
    Color color = kHostAutoColor;
    uint16_t markId = 0;
    uint8_t markLock = 0;  // of a content control: 1 it cannot be deleted, 2 its content cannot be edited
    MarkKind markKind = MarkKind::none;
    Color background = kNoBackground;
};
static_assert(sizeof(HD_CHAR_RUN) == 20 && offsetof(HD_CHAR_RUN, markId) == 12);

struct HD_CHAR_RUN_EXT {
    static constexpr uint8_t kNoProofing = 0x1;

    uint16_t style = 0;
    uint8_t flags = 0;
    uint8_t reserved1 = 0;
    uint16_t language = 0;
    uint8_t reserved2[12] = {};
};
static_assert(sizeof(HD_CHAR_RUN_EXT) == 18 && offsetof(HD_CHAR_RUN_EXT, language) == 4);

struct HD_FONT {
    static constexpr size_t kFaceSize = 32;
    static constexpr uint16_t kNormalWeight = 400;
    static constexpr uint16_t kBoldWeight = 700;
    static constexpr uint8_t kProofQuality = 2;

    static constexpr uint8_t kUnderlineSingle = 0x1;
    static constexpr uint8_t kUnderlineDouble = 0x2;
    static constexpr uint8_t kUnderlineWordsOnly = 0x4;
    static constexpr uint8_t kUnderlineWave = 0x8;

    static constexpr uint8_t kPitchMask = 0x3;
    static constexpr uint8_t kFixedPitch = 0x1;
    static constexpr uint8_t kVariablePitch = 0x2;
    static constexpr uint8_t kFamilyMask = 0xf0;
    static constexpr uint8_t kRomanFamily = 0x10;
    static constexpr uint8_t kSwissFamily = 0x20;
    static constexpr uint8_t kModernFamily = 0x30;
    static constexpr uint8_t kScriptFamily = 0x40;
    static constexpr uint8_t kDecorativeFamily = 0x50;

    int16_t height = 0;  // negative
    int16_t width = 0;
    int16_t escapement = 0;
    int16_t orientation = 0;
    uint16_t weight = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strike = 0;
    uint8_t charset = 0;
    uint8_t outputPrecision = 0;
    uint8_t clipPrecision = 0;
    uint8_t quality = 0;
    uint8_t pitchAndFamily = 0;
    char face[kFaceSize] = {};  // in the ANSI code page
};
static_assert(sizeof(HD_FONT) == 50 && offsetof(HD_FONT, charset) == 13 && offsetof(HD_FONT, face) == 18);

struct HD_FONT_EXT {
    uint8_t reserved[16] = {};
    char16_t face[HD_FONT::kFaceSize] = {};
};
static_assert(sizeof(HD_FONT_EXT) == 80);

// A font with its extension, as pools and styles hold it.
struct HD_FONT_ENTRY {
    HD_FONT head;
    HD_FONT_EXT ext;
};
static_assert(sizeof(HD_FONT_ENTRY) == 130);

struct HD_PARA_RUN {
    uint16_t format = 0;
    uint16_t start = 0;
    uint16_t end = 0;  // position of the paragraph mark; the last paragraph ends at the NUL
};
static_assert(sizeof(HD_PARA_RUN) == 6);

struct HD_PARA_RUN_EXT {
    uint16_t style = 0;
    uint8_t reserved[16] = {};
};
static_assert(sizeof(HD_PARA_RUN_EXT) == 18);

struct HD_TAB_STOP {
    static constexpr uint16_t kUnused = 0x7fff;  // the position of a slot without a stop

    TabKind kind{};
    uint16_t position = 0;  // 0 with TabKind::rightMargin
};
static_assert(sizeof(HD_TAB_STOP) == 3);

struct HD_PARA_FORMAT {
    static constexpr uint16_t kKeepLines = 0x1;
    static constexpr uint16_t kExactLineSpacing = 0x2;
    static constexpr uint16_t kKeepNext = 0x8;
    static constexpr uint16_t kPageBreakBefore = 0x10;
    static constexpr uint16_t kWidowControl = 0x20;
    static constexpr uint16_t kAnyWidowControl = 0xe0;  // the host sets any of these
    static constexpr uint16_t kRightToLeft = 0x100;
    static constexpr uint16_t kKashida = 0x200;
    static constexpr uint16_t kAlignmentMask = 0xc000;
    static constexpr uint16_t kAlignLeft = 0;
    static constexpr uint16_t kAlignRight = 0x4000;
    static constexpr uint16_t kAlignCenter = 0x8000;
    static constexpr uint16_t kAlignJustified = 0xc000;

    static constexpr uint16_t kSingleSpacing = 100;
    static constexpr uint16_t kSpacingInTwips = 0x8000;

    static constexpr uint16_t kBorderLeft = 0x1;
    static constexpr uint16_t kBorderRight = 0x2;
    static constexpr uint16_t kBorderTop = 0x4;
    static constexpr uint16_t kBorderBottom = 0x8;
    static constexpr uint16_t kBorderSingle = 0x20;
    static constexpr uint16_t kBorderDouble = 0x40;
    static constexpr uint16_t kNoBorderBetween = 0x80;

    static constexpr size_t kTabStops = 14;

    uint16_t flags = 0;
    int16_t leftIndent = 0;
    int16_t rightIndent = 0;
    int16_t firstLineIndent = 0;  // negative for a hanging indent
    uint16_t spaceBefore = 0;
    uint16_t spaceAfter = 0;
    uint16_t lineSpacing = kSingleSpacing;  // a percentage, or kSpacingInTwips plus a distance
    uint16_t borders = kBorderSingle;
    uint16_t borderWidth = 0;
    uint16_t borderDistance = 0;
    HD_TAB_STOP tabs[kTabStops] = {};
};
static_assert(sizeof(HD_PARA_FORMAT) == 62 && offsetof(HD_PARA_FORMAT, borders) == 14);

// The paragraph's list label.
struct HD_PARA_FORMAT_EXT {
    static constexpr uint16_t kRestarts = 0x1;
    static constexpr uint16_t kContinues = 0x2;
    static constexpr uint16_t kOwnNumberOnly = 0x4;
    static constexpr uint16_t kShowsHigherLevels = 0x8;

    NumberKind kind = NumberKind::none;
    uint16_t level = 0;    // 1 to 9
    uint8_t follower = 0;  // after the label: a tab, a space, or 1 for nothing
    uint16_t flags = 0;
    uint16_t number = 0;
    char16_t prefixCharacter = 0;
    char16_t suffixCharacter = 0;
    uint8_t bullet = 0;       // a code of the Symbol font
    int16_t bulletSize = 0;   // not positive: the paragraph's size
    uint16_t prefixText = 0;  // index into the record's names, or for a style into the document's string list
    uint16_t suffixText = 0;
    uint8_t reserved[12] = {};
};
static_assert(sizeof(HD_PARA_FORMAT_EXT) == 32 && offsetof(HD_PARA_FORMAT_EXT, number) == 7 &&
              offsetof(HD_PARA_FORMAT_EXT, prefixText) == 16);

struct HD_PARA_FORMAT_ENTRY {
    HD_PARA_FORMAT head;
    HD_PARA_FORMAT_EXT ext;
};
static_assert(sizeof(HD_PARA_FORMAT_ENTRY) == 94);

// An inline object, followed by its payload. The k-th belongs to the k-th kObjectAnchor of the text.
struct HD_OBJECT {
    ObjectKind kind = ObjectKind::unset;
    uint16_t reserved = 0;
    uint16_t flags = 0;
    uint16_t scaleX = 0;  // percent
    uint16_t scaleY = 0;
    int16_t width = 0;
    int16_t height = 0;
    uint16_t uniformScale = 0;  // when not 0 it replaces both scales
    uint32_t payloadLength = 0;
};
static_assert(sizeof(HD_OBJECT) == 20 && offsetof(HD_OBJECT, width) == 10);

struct HD_OBJECT_EXT {
    uint8_t reserved1[8] = {};
    uint16_t name = 0;          // index into the record's names
    uint16_t transparency = 0;  // 0 is opaque, 255 clear
    uint8_t reserved2[30] = {};
};
static_assert(sizeof(HD_OBJECT_EXT) == 42 && offsetof(HD_OBJECT_EXT, name) == 8);

// An object anchored to a paragraph, followed by its payload.
struct HD_FRAME_OBJECT {
    uint32_t reserved1 = 0;
    ObjectKind kind = ObjectKind::unset;
    WrapCode wrap = WrapCode::unset;
    uint16_t anchorPosition = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t scaleX = 0;  // percent
    uint16_t scaleY = 0;
    uint16_t flags = 0;
    HD_SIDES<int16_t> distances;  // from the wrapped text
    uint32_t reserved2 = 0;
    uint16_t name = 0;   // index into the record's names
    int32_t zOrder = 0;  // 0 is none, a negative one lies behind the text
    uint16_t transparency = 0;
    uint32_t reserved3 = 0;
    uint32_t payloadLength = 0;
};
static_assert(sizeof(HD_FRAME_OBJECT) == 60 && offsetof(HD_FRAME_OBJECT, flags) == 30 &&
              offsetof(HD_FRAME_OBJECT, name) == 44);

// Rows of equally many cells, followed by those cells row by row.
struct HD_TABLE {
    uint16_t rows = 0;
    uint16_t columns = 0;
    uint8_t reserved[8] = {};
};
static_assert(sizeof(HD_TABLE) == 12);

struct HD_TABLE_CELL {
    static constexpr uint16_t kMergedLeft = 0x1;
    static constexpr uint16_t kMergedAbove = 0x2;
    static constexpr uint16_t kMergedRight = 0x4;

    uint16_t start = 0;
    uint16_t end = 0;  // below `start` for a cell without text
    int32_t left = 0;
    int32_t width = 0;
    uint16_t format = 0;
    uint16_t mergeFlags = 0;
    uint16_t reserved = 0;
};
static_assert(sizeof(HD_TABLE_CELL) == 18 && offsetof(HD_TABLE_CELL, format) == 12);

struct HD_CELL_FORMAT {
    static constexpr uint8_t kAlignTop = 0;
    static constexpr uint8_t kAlignCenter = 1;
    static constexpr uint8_t kAlignBottom = 2;

    static constexpr uint8_t kCannotSplit = 0x2;
    static constexpr uint8_t kHeaderRow = 0x8;

    HD_SIDES<int16_t> borderWidths;
    HD_SIDES<int16_t> margins;  // left and right: without the border's width
    Color background = kNoBackground;
    uint8_t verticalAlignment = kAlignTop;
    uint8_t rowFlags = 0;
    int16_t rowHeight = 0;  // a minimum
    uint8_t reserved[4] = {};
};
static_assert(sizeof(HD_CELL_FORMAT) == 28 && offsetof(HD_CELL_FORMAT, rowHeight) == 22);

struct HD_CELL_FORMAT_EXT {
    uint8_t reserved1[4] = {};
    HD_SIDES<Color> borderColors = HD_SIDES<Color>::All(kHostAutoColor);
    uint8_t reserved2[32] = {};
};
static_assert(sizeof(HD_CELL_FORMAT_EXT) == 52);

struct HD_CELL_FORMAT_ENTRY {
    HD_CELL_FORMAT head;
    HD_CELL_FORMAT_EXT ext;
};
static_assert(sizeof(HD_CELL_FORMAT_ENTRY) == 80);

// A link, field, bookmark or content control, followed by its payload. Its text is the runs that carry its id.
struct HD_MARK {
    uint16_t id = 0;
    MarkKind kind = MarkKind::none;
    uint8_t reserved[3] = {};
    uint32_t value = 0;  // of a page number or count: the NumberKind in the high half, the first page in the low half
    uint32_t payloadLength = 0;
};
static_assert(sizeof(HD_MARK) == 14 && offsetof(HD_MARK, value) == 6);

struct HD_CODEPAGE_INFO {
    uint8_t reserved[16] = {};
    uint32_t codePage = 0;  // of 8-bit text
};
static_assert(sizeof(HD_CODEPAGE_INFO) == 20);

// Where a section's text lies in this record.
struct HD_SECTION_START {
    uint16_t section = 0;
    uint16_t start = 0;
    uint16_t end = 0;
    uint8_t reserved[16] = {};
};
static_assert(sizeof(HD_SECTION_START) == 22);

// Followed, from `headSize` on, by the title, the location, the styles and the string list. In a text frame's nested
// block the margins are the frame's insets and the page colour is its fill.
struct HD_DOC_INFO {
    static constexpr uint16_t kFitsText = 0x1;  // a text frame's height follows its text

    static constexpr int32_t kDefaultPageWidth = 12240;
    static constexpr int32_t kDefaultPageHeight = 15840;
    static constexpr HD_SIDES<int16_t> kDefaultMargins = {1800, 1440, 1800, 1440};

    uint16_t headSize = 48;
    uint16_t compatibilityMode = 0;  // the layout rules that the source names; 0 when it names none
    int32_t pageWidth = 0;
    int32_t pageHeight = 0;
    HD_SIDES<int16_t> margins;
    Color pageColor = kNoPageColor;
    uint16_t frameFlags = 0;  // of a text frame
    uint8_t reserved2[2] = {};
    uint16_t titleBytes = 0;  // with the NUL
    uint16_t locationBytes = 0;
    uint16_t styles = 0;
    uint16_t lineWidth = 0;  // of a text frame
    uint16_t strings = 0;
    uint32_t stringBytes = 0;
    uint8_t reserved3[6] = {};
};
static_assert(sizeof(HD_DOC_INFO) == 48 && offsetof(HD_DOC_INFO, frameFlags) == 24 &&
              offsetof(HD_DOC_INFO, titleBytes) == 28 && offsetof(HD_DOC_INFO, stringBytes) == 38);

// Followed by the style's name. A style's number is its position in the list.
struct HD_STYLE {
    static constexpr uint16_t kParagraphStyle = 1;
    static constexpr uint16_t kCharacterStyle = 2;

    static constexpr uint32_t kSetsFont = 0x1;
    static constexpr uint32_t kSetsSize = 0x2;
    static constexpr uint32_t kSetsWeight = 0x4;
    static constexpr uint32_t kSetsItalic = 0x8;
    static constexpr uint32_t kSetsUnderline = 0x10;
    static constexpr uint32_t kSetsStrike = 0x20;
    static constexpr uint32_t kSetsOffset = 0x40;
    static constexpr uint32_t kSetsColor = 0x80;
    static constexpr uint32_t kSetsBackground = 0x100;
    static constexpr uint32_t kSetsAll = 0x1ff;

    uint32_t size = 0;  // with the name
    uint16_t type = kParagraphStyle;
    uint16_t isBuiltIn = 0;
    uint16_t base = 0;
    HD_FONT_ENTRY font;
    int16_t offset = 0;
    Color color = kHostAutoColor;
    Color background = kNoBackground;
    HD_PARA_FORMAT_ENTRY format;
    uint16_t next = 0;  // 0: the style itself
    uint16_t nameBytes = 0;
    uint32_t characterMask = 0;  // the properties that a character style sets
    uint8_t reserved1[4] = {};
    uint16_t builtInNumber = 0;
    uint8_t reserved2[16] = {};
};
static_assert(sizeof(HD_STYLE) == 274 && offsetof(HD_STYLE, format) == 150 && offsetof(HD_STYLE, next) == 244 &&
              offsetof(HD_STYLE, builtInNumber) == 256);

// Followed, from `headSize` on and as far as `parts` announces them, by: the default header, first-page header, default
// footer and first-page footer; their object lists; HD_COLUMNS (always); the column widths and the gaps between them,
// 32 bits each; HD_PAGE_BORDERS; the even-page header and footer, each a 16-bit source section and, when that is 0, the
// text record; their object lists. An object list is a 16-bit count and HD_EXTRA_RECORDs.
struct HD_SECTION {
    static constexpr uint16_t kColumnWidths = 0x1000;
    static constexpr uint16_t kColumnGaps = 0x2000;
    static constexpr uint16_t kPageBorders = 0x4000;

    static constexpr uint32_t kEqualColumns = 0x20;
    static constexpr uint32_t kContinuous = 0x100;
    static constexpr uint32_t kNewPage = 0x200;
    static constexpr uint32_t kRestartsNumbering = 0x400;
    static constexpr uint32_t kContinuesNumbering = 0x800;
    static constexpr uint32_t kLandscape = 0x40000000;
    static constexpr uint32_t kPortrait = 0x80000000;

    uint32_t size = 50;  // with everything that follows
    uint32_t headSize = 50;
    uint16_t parts = 0;  // also the story and object-list bits of kSlots
    uint8_t reserved[4] = {};
    int16_t headerDistance = -1;       // negative: not set
    int16_t firstHeaderDistance = -1;  // counts when the first-page header is the only one
    int16_t footerDistance = -1;
    int16_t firstFooterDistance = -1;
    int32_t pageWidth = 0;  // 0: the document's
    int32_t pageHeight = 0;
    HD_SIDES<int16_t> margins = HD_SIDES<int16_t>::All(-1);  // negative: the document's
    uint32_t flags = 0;                                      // also the link bits of kSlots
    uint16_t sources[4] = {};  // in the order of kLeadingSlots: the section whose story is used, 0 for its own
};
static_assert(sizeof(HD_SECTION) == 50 && offsetof(HD_SECTION, pageWidth) == 22 && offsetof(HD_SECTION, flags) == 38);

struct HD_COLUMNS {
    static constexpr uint16_t kSeparatorLine = 15;

    uint16_t count = 1;
    uint16_t separator = 0;
    uint8_t reserved1[4] = {};
    int32_t gap = 0;  // between equal columns
    uint8_t reserved2[16] = {};
};
static_assert(sizeof(HD_COLUMNS) == 28 && offsetof(HD_COLUMNS, gap) == 8);

struct HD_PAGE_BORDERS {
    static constexpr uint32_t kFromText = 0x1;  // else the distances count from the page's edge
    static constexpr uint32_t kSurroundsHeader = 0x2;
    static constexpr uint32_t kSurroundsFooter = 0x4;
    static constexpr uint32_t kFirstPageOnly = 0x8;
    static constexpr uint32_t kNotFirstPage = 0x10;

    uint16_t size = 44;
    HD_SIDES<uint16_t> widths;
    HD_SIDES<int16_t> distances;
    HD_SIDES<Color> colors = HD_SIDES<Color>::All(kHostAutoColor);
    uint32_t options = 0;
    uint8_t reserved[6] = {};
};
static_assert(sizeof(HD_PAGE_BORDERS) == 44 && offsetof(HD_PAGE_BORDERS, options) == 34);

#pragma pack(pop)

static_assert(sizeof(HD_PARAM_RECORD) == 342 && offsetof(HD_PARAM_RECORD, titleBlock) == 36 &&
              offsetof(HD_PARAM_RECORD, options) == 194 && offsetof(HD_PARAM_RECORD, furtherLocation) == 210 &&
              offsetof(HD_PARAM_RECORD, sourceLength) == 234 && offsetof(HD_PARAM_RECORD, window) == 260 &&
              offsetof(HD_PARAM_RECORD, fieldKeywords) == 314);
static_assert(sizeof(HD_LOAD_FRAME) == 72 && offsetof(HD_LOAD_FRAME, block) == 18 &&
              offsetof(HD_LOAD_FRAME, hostValue) == 34);
static_assert(sizeof(ZQ_MIN_MAX_INFO) == 40 && offsetof(ZQ_MIN_MAX_INFO, minTrackSize) == 24);

// A section's six headers and footers, in the order in which import and export hold them.
enum Slot : uint8_t { kEvenHeader, kDefaultHeader, kEvenFooter, kDefaultFooter, kFirstHeader, kFirstFooter };
constexpr size_t kSlotCount = 6;

// The order in which HD_SECTION stores them: four before the columns, two after the page borders.
inline constexpr Slot kLeadingSlots[] = {kDefaultHeader, kFirstHeader, kDefaultFooter, kFirstFooter};
inline constexpr Slot kEvenSlots[] = {kEvenHeader, kEvenFooter};

struct SlotInfo {
    Slot slot;
    bool isHeader;
    uint16_t storyBit;    // in HD_SECTION::parts
    uint16_t objectsBit;  // in HD_SECTION::parts
    uint32_t linkBit;     // in HD_SECTION::flags: the story is the previous section's
};

inline constexpr SlotInfo kSlots[kSlotCount] = {
    {kEvenHeader, true, 0x80, 0x10, 0x100000},    {kDefaultHeader, true, 0x1, 0x100, 0x10000},
    {kEvenFooter, false, 0x8000, 0x20, 0x200000}, {kDefaultFooter, false, 0x4, 0x400, 0x40000},
    {kFirstHeader, true, 0x2, 0x200, 0x20000},    {kFirstFooter, false, 0x8, 0x800, 0x80000},
};

// The story being imported or exported.
enum class StoryKind : uint8_t { mainText = 0, headerFooter = 2, mainTextBox = 6, headerFooterTextBox = 7 };
