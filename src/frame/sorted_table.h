#pragma once

#include "frame/strings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string_view>

// Every word that the filter recognises lives in a constant table sorted by UTF-16 code unit. The searches give the
// word's position, or -1.

template <class Table, class WordOfEntry, class Less = std::less<>>
constexpr int32_t BisectWords(std::u16string_view key, const Table& table, WordOfEntry wordOf, Less less = {})
{
    const auto found = std::ranges::lower_bound(table, key, less, wordOf);
    if (found == std::end(table) || less(key, wordOf(*found)))
        return -1;
    return static_cast<int32_t>(found - std::begin(table));
}

// How far `a` and `b` agree from `from` on, up to `limit`, which neither exceeds.
constexpr size_t AgreeUpTo(std::u16string_view a, std::u16string_view b, size_t from, size_t limit)
{
    static_assert(std::endian::native == std::endian::little);
    if (!std::is_constant_evaluated()) {
        // Four units at a time; in little-endian order the lowest differing bit lies in the first unit that differs.
        constexpr size_t kUnits = sizeof(uint64_t) / sizeof(char16_t);
        for (; from + kUnits <= limit; from += kUnits) {
            uint64_t left = 0;
            uint64_t right = 0;
            std::memcpy(&left, a.data() + from, sizeof left);
            std::memcpy(&right, b.data() + from, sizeof right);
            if (left != right)
                return from + static_cast<size_t>(std::countr_zero(left ^ right)) / (8 * sizeof(char16_t));
        }
    }
    while (from < limit && a[from] == b[from])
        ++from;
    return from;
}

// Many words share long beginnings, such as the namespaces of relationship types. Every word between two that agree
// with the key on their first units agrees with it there too, so each comparison begins after what both bounds share.
constexpr int32_t FindSortedString(std::u16string_view key, std::span<const std::u16string_view> words)
{
    size_t low = 0;
    size_t high = words.size();
    size_t sharedWithLow = 0;   // of the word before `low`
    size_t sharedWithHigh = 0;  // of the word at `high`
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        const std::u16string_view word = words[middle];
        const size_t common = std::min(key.size(), word.size());
        const size_t shared = AgreeUpTo(key, word, std::min(sharedWithLow, sharedWithHigh), common);
        if (shared == key.size() && shared == word.size())
            return static_cast<int32_t>(middle);
        if (shared == key.size() || (shared < word.size() && key[shared] < word[shared])) {
            high = middle;
            sharedWithHigh = shared;
        } else {
            low = middle + 1;
            sharedWithLow = shared;
        }
    }
    return -1;
}

// The length of the longest word, for room that holds any of them.
constexpr size_t LongestWord(std::span<const std::u16string_view> words)
{
    size_t longest = 0;
    for (const std::u16string_view word : words)
        longest = std::max(longest, word.size());
    return longest;
}

constexpr bool IsAsciiTable(std::span<const std::u16string_view> words)
{
    return std::ranges::all_of(words, [](std::u16string_view word) {
        return std::ranges::all_of(word, [](char16_t unit) { return unit < 0x80; });
    });
}

// The same for UTF-8 text, in a table of ASCII words no longer than `Longest`: text with another byte, or longer text,
// is none of them, and ASCII text is its bytes taken as units, so nothing needs to be widened first.
template <size_t Longest>
int32_t FindSortedAscii(std::string_view text, std::span<const std::u16string_view> words)
{
    if (text.size() > Longest)
        return -1;
    std::array<char16_t, Longest> units;
    for (size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<uint8_t>(text[index]);
        if (byte >= 0x80)
            return -1;
        units[index] = byte;
    }
    return FindSortedString({units.data(), text.size()}, words);
}

// In a table of records that are sorted by their member `word`.
template <class Table>
constexpr int32_t FindSortedStringStrided(std::u16string_view key, const Table& records)
{
    return BisectWords(key, records, [](const auto& record) { return record.word; });
}

// In a table that keeps an order of its own; `order` lists its positions in sorted order.
template <class Order>
constexpr int32_t FindSortedStringIndirect(std::u16string_view key, std::span<const std::u16string_view> words,
                                           const Order& order)
{
    const int32_t found = BisectWords(key, order, [words](auto position) { return words[position]; });
    return found < 0 ? -1 : static_cast<int32_t>(order[found]);
}

// In a table that is sorted with A to Z read as a to z.
constexpr int32_t FindSortedStringNoCase(std::u16string_view key, std::span<const std::u16string_view> words)
{
    return BisectWords(key, words, std::identity{}, [](std::u16string_view a, std::u16string_view b) {
        return std::ranges::lexicographical_compare(a, b, {}, ToLowerAscii, ToLowerAscii);
    });
}

// For a static_assert beside a table of words, or of records with a member `word`.
template <class Table>
constexpr bool IsSortedTable(const Table& table)
{
    const auto wordOf = [](const auto& entry) -> std::u16string_view {
        if constexpr (requires { entry.word; })
            return entry.word;
        else
            return entry;
    };
    return std::ranges::adjacent_find(table, std::greater_equal<>{}, wordOf) == std::end(table);
}

// The words of "one, two, three_", each without a trailing underscore.
template <size_t Count>
consteval std::array<std::u16string_view, Count> SplitWordList(const char16_t* list)
{
    std::array<std::u16string_view, Count> words;
    for (auto& word : words) {
        while (*list == u',' || *list == u' ')
            ++list;
        const char16_t* start = list;
        while (*list != u',' && *list != u'\0')
            ++list;
        word = {start, static_cast<size_t>(list - start - (list[-1] == u'_'))};
    }
    return words;
}

// Declares an enumeration and its word table from one sorted list, so that an enumerator is its word's position. A word
// that C++ reserves is written with a trailing underscore. `unknown` stands for any text that is not in the table.
#define ZQ_WORD_TABLE(Name, ...)                                                                                       \
    enum class Name : int16_t { unknown = -1, __VA_ARGS__, endOfTable };                                               \
    inline constexpr auto kWordsOf##Name = SplitWordList<static_cast<size_t>(Name::endOfTable)>(u"" #__VA_ARGS__);     \
    constexpr std::span<const std::u16string_view> WordsOf(Name)                                                       \
    {                                                                                                                  \
        return kWordsOf##Name;                                                                                         \
    }                                                                                                                  \
    static_assert(IsSortedTable(kWordsOf##Name))

template <class Word>
constexpr Word FindWord(std::u16string_view text, Word fallback = Word::unknown)
{
    const int32_t position = FindSortedString(text, WordsOf(fallback));
    return position < 0 ? fallback : static_cast<Word>(position);
}

template <class Word>
Word FindWord(std::string_view text, Word fallback = Word::unknown)
{
    static_assert(IsAsciiTable(WordsOf(Word::unknown)));
    const int32_t position = FindSortedAscii<LongestWord(WordsOf(Word::unknown))>(text, WordsOf(fallback));
    return position < 0 ? fallback : static_cast<Word>(position);
}

// Not for `unknown`.
template <class Word>
constexpr std::u16string_view WordOf(Word word)
{
    return WordsOf(word)[static_cast<size_t>(word)];
}
