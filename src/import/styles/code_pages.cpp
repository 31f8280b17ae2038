#include "import/styles/code_pages.h"

#include "hostdoc/charsets.h"
#include "platform/text.h"

#include <atomic>

namespace {

struct CodePage {
    uint32_t number;
    uint32_t signatureBit;
    uint8_t charset;
};

// In order of preference. Chinese and Korean code pages are never chosen for a single character.
constexpr CodePage kCodePages[] = {
    {1252, 0x1, charset::kAnsi},    {1250, 0x2, charset::kEastEurope},  {1251, 0x4, charset::kCyrillic},
    {1253, 0x8, charset::kGreek},   {1254, 0x10, charset::kTurkish},    {1255, 0x20, charset::kHebrew},
    {1256, 0x40, charset::kArabic}, {1257, 0x80, charset::kBaltic},     {1258, 0x100, charset::kVietnamese},
    {874, 0x10000, charset::kThai}, {932, 0x20000, charset::kShiftJis},
};

struct CharacterRange {
    char16_t first;
    char16_t last;

    constexpr size_t Size() const { return last - first + size_t{1}; }
};

// The characters whose code page matters: the alphabets up to Arabic, Thai, punctuation and currency signs, the numero
// sign and the trade mark sign.
constexpr CharacterRange kExaminedRanges[] = {
    {0x00a0, 0x06ff}, {0x0e00, 0x0e7f}, {0x2000, 0x20cf}, {0x2116, 0x2116}, {0x2122, 0x2122},
};

constexpr size_t kExaminedCharacters = [] {
    size_t count = 0;
    for (const CharacterRange& range : kExaminedRanges)
        count += range.Size();
    return count;
}();

// Which code pages hold one character. Loading a code page's table takes longer than converting a letter, so each is
// asked only when its answer is needed. Threads that race here store the same answers.
class Coverage {
public:
    bool Includes(size_t row, char16_t character)
    {
        const uint32_t asked = 1u << 2 * row;
        const uint32_t covered = asked << 1;
        uint32_t answers = answers_.load(std::memory_order_relaxed);
        if (!(answers & asked)) {
            answers = platform::CodePageCovers(kCodePages[row].number, character) ? asked | covered : asked;
            answers_.fetch_or(answers, std::memory_order_relaxed);
        }
        return answers & covered;
    }

private:
    std::atomic<uint32_t> answers_;  // two bits for each code page
    static_assert(2 * std::size(kCodePages) <= 32);
};

Coverage* CoverageOf(char16_t character)
{
    static constinit Coverage coverage[kExaminedCharacters];
    size_t before = 0;
    for (const CharacterRange& range : kExaminedRanges) {
        if (character >= range.first && character <= range.last)
            return &coverage[before + character - range.first];
        before += range.Size();
    }
    return nullptr;
}

}  // namespace

uint8_t FindCoveringCodePage(char16_t character, uint32_t fontCodePages, uint8_t preferred)
{
    Coverage* coverage = fontCodePages == 0 ? nullptr : CoverageOf(character);
    if (!coverage)
        return charset::kAnsi;
    const auto willDo = [&](size_t row) {
        return (fontCodePages & kCodePages[row].signatureBit) && coverage->Includes(row, character);
    };
    for (size_t row = 0; row < std::size(kCodePages); ++row) {
        if (kCodePages[row].charset == preferred && willDo(row))
            return preferred;
    }
    for (size_t row = 0; row < std::size(kCodePages); ++row) {
        if (willDo(row))
            return kCodePages[row].charset;
    }
    return charset::kAnsi;
}
