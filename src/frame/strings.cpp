/*
 * Helpers for UTF-16 text: ASCII case, searching, replacing, trimming, numbers and named
 * characters. With SSE2 the scans load eight units at a time and leave the rest to a plain search,
 * except that HasAnyUnit ends with a load that may overlap the one before. EntityNameToChar builds
 * on the table search and on ParseWideDecimal, whose leniency it has to guard against.
 */
#include "frame/strings.h"

#include "frame/checked.h"
#include "frame/sorted_table.h"
#include "platform/text.h"

#include <algorithm>
#include <bit>
#include <charconv>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

struct Entity {
    std::u16string_view word;
    char16_t character;
};

// Looked up by bisection, so a new entry must keep the order of the words. The search heeds case:
// "AMP" is not found.
constexpr Entity EntityTable[] = {
    {u"amp", u'&'}, {u"apos", u'\''}, {u"gt", u'>'}, {u"lt", u'<'}, {u"nbsp", u'\u00a0'}, {u"quot", u'"'},
};
static_assert(IsSortedTable(EntityTable));

bool MapUnits(std::u16string& text, char16_t (*map)(char16_t))
{
    bool changed = false;
    for (char16_t& unit : text) {
        const char16_t mapped = map(unit);
        changed |= mapped != unit;
        unit = mapped;
    }
    return changed;
}

}  // namespace

// Both are cut to `limit` units first, so "abcd" equals "ABX" with a limit of 2. If one is shorter
// than the limit, the lengths must agree as well.
bool EqualsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b, size_t limit)
{
    return std::ranges::equal(a.substr(0, limit), b.substr(0, limit), {}, ToUpperAscii, ToUpperAscii);
}

bool MakeUpperAscii(std::u16string& text)
{
    return MapUnits(text, ToUpperAscii);
}

bool MakeLowerAscii(std::u16string& text)
{
    return MapUnits(text, ToLowerAscii);
}

std::u16string FoldAsciiCase(std::u16string_view text)
{
    std::u16string folded(text);
    MakeLowerAscii(folded);
    return folded;
}

// Eight units at a time where the processor can.
size_t FindUnit(std::u16string_view text, char16_t unit, size_t from)
{
#ifdef __SSE2__
    const __m128i wanted = _mm_set1_epi16(static_cast<int16_t>(unit));
    for (; from + 8 <= text.size(); from += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        // The mask has two bits for each unit: a match in unit 3 sets bits 6 and 7, and 6 / 2
        // gives 3 again.
        const auto found = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(units, wanted)));
        if (found != 0)
            return from + static_cast<size_t>(std::countr_zero(found)) / 2;
    }
#endif
    return text.find(unit, from);
}

bool HasAnyUnit(std::u16string_view text, std::u16string_view units)
{
#ifdef __SSE2__
    constexpr size_t kMostWanted = 4;
    if (text.size() >= 8 && !units.empty() && units.size() <= kMostWanted) {
        // Each unit that is wanted in each lane; the first one stands in for any missing.
        const auto wanted = [units](size_t index) {
            return _mm_set1_epi16(static_cast<int16_t>(units[index < units.size() ? index : 0]));
        };
        const __m128i first = wanted(0);
        const __m128i second = wanted(1);
        const __m128i third = wanted(2);
        const __m128i fourth = wanted(3);
        const auto stretchHasOne = [&](size_t from) {
            const __m128i stretch = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
            const __m128i found =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(stretch, first), _mm_cmpeq_epi16(stretch, second)),
                             _mm_or_si128(_mm_cmpeq_epi16(stretch, third), _mm_cmpeq_epi16(stretch, fourth)));
            return _mm_movemask_epi8(found) != 0;
        };
        // The strict bound leaves the last eight units to the load after the loop. With 20 units
        // the loop loads at 0 and 8, and the last load is at 12; with 16 the loop loads only at 0.
        // The check for eight units above keeps `text.size() - 8` from wrapping.
        for (size_t from = 0; from + 8 < text.size(); from += 8) {
            if (stretchHasOne(from))
                return true;
        }
        // The last eight units, which may overlap those before.
        return stretchHasOne(text.size() - 8);
    }
#endif
    return std::ranges::any_of(text, [units](char16_t unit) { return units.find(unit) != units.npos; });
}

void ReplaceWideChar(std::u16string& text, char16_t from, char16_t to)
{
    // The search goes on behind the unit just written, so it ends even when `from` and `to` are
    // the same.
    for (size_t at = FindUnit(text, from); at != text.npos; at = FindUnit(text, from, at + 1))
        text[at] = to;
}

std::u16string ReplaceAll(std::u16string_view text, char16_t from, std::u16string_view to)
{
    // Only the source is searched, so `to` may contain `from`: "a-b" with "-" replaced by "--"
    // gives "a--b".
    std::u16string result;
    result.reserve(text.size());
    // The text between the units replaced goes over in one piece.
    for (size_t start = 0;;) {
        const size_t found = text.find(from, start);
        // When nothing more is found, `found - start` exceeds what is left, and substr gives the
        // whole rest.
        result.append(text.substr(start, found - start));
        if (found == text.npos)
            return result;
        result += to;
        start = found + 1;
    }
}

std::u16string_view TrimSpaces(std::u16string_view text)
{
    const size_t first = text.find_first_not_of(u' ');
    if (first == text.npos)
        return {};
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// Skips leading spaces and tabs, takes one sign and stops at the first unit that is no digit:
// "12px" gives 12, and text without digits gives 0.
int32_t ParseWideDecimal(std::u16string_view text, bool clamp)
{
    text.remove_prefix(std::min(text.find_first_not_of(u" \t"), text.size()));
    const bool negative = text.starts_with(u'-');
    if (negative || text.starts_with(u'+'))
        text.remove_prefix(1);

    int64_t magnitude = 0;
    for (const char16_t unit : text) {
        // Stopping once the value exceeds 32 bits keeps it far below the limit of int64_t, however
        // many digits follow.
        if (!IsAsciiDigit(unit) || magnitude > UINT32_MAX)
            break;
        magnitude = magnitude * 10 + (unit - u'0');
    }

    const int64_t value = negative ? -magnitude : magnitude;
    if (clamp)
        return Saturate<int32_t>(value);
    // Without clamping, a magnitude beyond 32 bits gives -1, and a smaller one keeps its low 32
    // bits: 2147483648 becomes -2147483648. With clamping it becomes 2147483647.
    return magnitude > UINT32_MAX ? -1 : static_cast<int32_t>(value);
}

std::u16string IntToWideString(int64_t value, int radix, size_t width)
{
    // Room for the longest result, a sign and 64 binary digits.
    char digits[sizeof "-" + std::numeric_limits<uint64_t>::digits];
    std::u16string text(digits, std::to_chars(digits, std::end(digits), value, radix).ptr);
    // The zeros go behind the sign, which counts towards the width: -5 with a width of 4 becomes
    // "-005".
    if (text.size() < width)
        text.insert(value < 0 ? 1 : 0, width - text.size(), u'0');
    return text;
}

char16_t ToUpperWideChar(char16_t unit)
{
    // Units up to 'z' are settled here without asking the platform.
    return unit <= u'z' ? ToUpperAscii(unit) : platform::ToUpper(unit);
}

char16_t EntityNameToChar(std::u16string_view name)
{
    if (!name.starts_with(u'#')) {
        const int32_t position = FindSortedStringStrided(name, EntityTable);
        return position < 0 ? u'\0' : EntityTable[position].character;
    }

    const std::u16string_view digits = name.substr(1);
    // ParseWideDecimal would accept blanks, a sign or trailing text, so anything but digits is
    // turned away first. The test for emptiness is needed because all_of holds for no units.
    if (digits.empty() || !std::ranges::all_of(digits, IsAsciiDigit))
        return u'\0';
    // Clamped, so that a huge number stays above UINT16_MAX instead of turning into some other
    // character.
    const int32_t value = ParseWideDecimal(digits, true);
    // "#65" gives 'A'; "#9", a control, and "#128512", which does not fit one unit, both give 'X'.
    return value < u' ' || value > UINT16_MAX ? u'X' : static_cast<char16_t>(value);
}

std::string WideStringToMultiByte(std::u16string_view text, uint32_t codePage)
{
    return platform::WideToMultiByte(UpToNul(text), codePage);
}

// Text is scanned eight units at a time where the processor can.
size_t LeadingAsciiLength(std::u16string_view text)
{
    size_t length = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i lastAscii = _mm_set1_epi16(0x7f);
    for (; length + 8 <= text.size(); length += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + length));
        // The saturating subtraction leaves 0 for units up to 0x7f and more for all others. A
        // signed comparison would take units from 0x8000 on as negative, and so as ASCII.
        const auto ascii =
            static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(units, lastAscii), zero)));
        // The lowest clear bit marks the first unit that is not ASCII: for unit 2 the mask is
        // 0xffcf, whose first clear bit is 4, and 4 / 2 gives 2.
        if (ascii != 0xffff)
            return length + static_cast<size_t>(std::countr_zero(~ascii)) / 2;
    }
#endif
    while (length < text.size() && text[length] <= 0x7f)
        ++length;
    return length;
}

bool HasControlOrSurrogate(std::u16string_view text)
{
    const auto isOne = [](char16_t unit) { return unit < 0x20 || IsSurrogate(unit); };
    size_t at = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i lastControl = _mm_set1_epi16(0x1f);
    // The top five bits are the same for all surrogates: 0xdc00 masked gives 0xd800, while 0xe000
    // stays 0xe000.
    const __m128i surrogateBits = _mm_set1_epi16(static_cast<int16_t>(0xf800));
    const __m128i surrogate = _mm_set1_epi16(static_cast<int16_t>(0xd800));
    for (; at + 8 <= text.size(); at += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        const __m128i control = _mm_cmpeq_epi16(_mm_subs_epu16(units, lastControl), zero);
        const __m128i surrogates = _mm_cmpeq_epi16(_mm_and_si128(units, surrogateBits), surrogate);
        if (_mm_movemask_epi8(_mm_or_si128(control, surrogates)) != 0)
            return true;
    }
#endif
    // Takes the units the loop above left over, or the whole text where there is no SSE2.
    return std::any_of(text.begin() + static_cast<ptrdiff_t>(at), text.end(), isOne);
}
