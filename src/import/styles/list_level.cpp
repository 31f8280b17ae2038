/*
 * Works out what a list label shows around its own number, from a level text such as "%1.%2.".
 * AnalyzeLevelText takes one level, drops the placeholders of deeper levels and notes where the
 * level's own one stands, from which the prefix and suffix follow. A level that shows higher
 * numbers gets its prefix later, from PrefixUnder, since it depends on what the parent already
 * shows. So both levels must have been through AnalyzeLevelText by then.
 */
#include "import/styles/list_level.h"

#include "frame/strings.h"

#include <algorithm>

using fltimp::FI_LIST_LEVEL;

namespace {

LabelAffix AffixOf(std::u16string_view text, char16_t nextToNumber, CStringPool& names)
{
    return {nextToNumber, text.size() > 1 ? names.Add(text) : 0};
}

LabelAffix PrefixOf(std::u16string_view text, CStringPool& names)
{
    return text.empty() ? LabelAffix() : AffixOf(text, text.back(), names);
}

LabelAffix SuffixOf(std::u16string_view text, CStringPool& names)
{
    return text.empty() ? LabelAffix() : AffixOf(text, text.front(), names);
}

std::u16string_view BeforeOwnNumber(const FI_LIST_LEVEL& level)
{
    return std::u16string_view(level.text).substr(0, level.ownPlaceholder.value_or(0));
}

std::u16string_view AfterLastPlaceholder(std::u16string_view text)
{
    // The view tested runs on past the placeholder, since PlaceholderLevel looks only at the first
    // two characters. In "%1.%2." the match comes at end 5, and "." is returned.
    for (size_t end = text.size(); end >= kPlaceholderLength; --end) {
        if (PlaceholderLevel(text.substr(end - kPlaceholderLength)))
            return text.substr(end);
    }
    return text;
}

std::u16string WithoutPlaceholders(std::u16string_view text)
{
    std::u16string rest;
    while (!text.empty()) {
        if (PlaceholderLevel(text)) {
            text.remove_prefix(kPlaceholderLength);
        } else {
            rest += text.front();
            text.remove_prefix(1);
        }
    }
    return rest;
}

// Empty when the two have no character in common. A placeholder stands for a number, so neither its "%" nor its digit
// is text that the two share.
std::u16string_view AfterLastShared(std::u16string_view text, std::u16string_view other)
{
    std::u16string characters = WithoutPlaceholders(other);
    std::ranges::sort(characters);
    for (size_t end = text.size(); end > 0; --end) {
        // This step back and the loop's own pass over both characters of a placeholder. For "(%1-"
        // against "(" the search goes from end 3 to end 1, finds the shared "(" and returns "%1-".
        if (end >= kPlaceholderLength && PlaceholderLevel(text.substr(end - kPlaceholderLength)))
            --end;
        else if (std::ranges::binary_search(characters, text[end - 1]))
            return text.substr(end);
    }
    return {};
}

// The length of the longest end of `left` with which `right` begins, by Knuth, Morris and Pratt.
size_t Overlap(std::u16string_view left, std::u16string_view right)
{
    const size_t most = std::min(left.size(), right.size());
    if (most <= 1)
        return most == 1 && left.back() == right.front();
    std::vector<size_t> borders(most);
    // On a mismatch `matched` falls back to the next shorter beginning of `right` that still fits.
    // It can reach `most` only with the last character fed in, so right[matched] stays in range.
    const auto extend = [&](size_t matched, char16_t next) {
        while (matched > 0 && right[matched] != next)
            matched = borders[matched - 1];
        return matched + (right[matched] == next);
    };
    for (size_t i = 1; i < most; ++i)
        borders[i] = extend(borders[i - 1], right[i]);
    size_t matched = 0;
    for (const char16_t next : left.substr(left.size() - most))
        matched = extend(matched, next);
    return matched;
}

struct ScannedText {
    std::u16string text;  // without the placeholders of deeper levels
    bool hadPlaceholder = false;
    bool higherFirst = false;
    std::optional<size_t> own;
    std::optional<size_t> next;  // the first placeholder after the own one
};

// A number or a word typed into the level text ("179.", "Note:"), which a bullet would lose.
bool IsWrittenOut(std::u16string_view text)
{
    // A single letter, as in the bullet "o", does not count as a word.
    return text.size() > 1 && std::ranges::any_of(text, [](char16_t c) { return IsAsciiDigit(c) || IsAsciiLetter(c); });
}

ScannedText ScanLevelText(std::u16string_view text, int32_t ownLevel)
{
    ScannedText scan;
    while (!text.empty()) {
        const auto level = PlaceholderLevel(text);
        const std::u16string_view piece = text.substr(0, level ? kPlaceholderLength : 1);
        text.remove_prefix(piece.size());
        scan.hadPlaceholder |= level.has_value();
        // An empty optional compares less than any number, so plain characters get past this test.
        // At level 1, "%1.%2.%3)" becomes "%1.%2.)", with `own` at 3.
        if (level > ownLevel)
            continue;
        if (level && scan.own)
            scan.next = scan.next.value_or(scan.text.size());
        else if (level == ownLevel)
            scan.own = scan.text.size();
        else if (level)
            scan.higherFirst = true;
        scan.text += piece;
    }
    return scan;
}

}  // namespace

std::optional<int32_t> PlaceholderLevel(std::u16string_view text)
{
    if (text.size() < kPlaceholderLength || text[0] != u'%' || !IsListLevel(text[1] - u'1'))
        return std::nullopt;
    return text[1] - u'1';
}

void AnalyzeLevelText(FI_LIST_LEVEL& level, CStringPool& names)
{
    if (level.text.empty())
        return;
    ScannedText scan = ScanLevelText(level.text, level.level);
    // The offsets in `scan` count in the shortened text, so it has to replace the old one before
    // they are used.
    level.text = std::move(scan.text);
    if (!scan.hadPlaceholder) {
        // ShownFormat would show a legal level as decimal, whatever format is set below.
        level.isLegal = false;
        if (level.format != NumberFormat::none)
            level.format = IsWrittenOut(level.text) ? NumberFormat::none : NumberFormat::bullet;
    }
    if (!scan.own)
        return;
    level.ownPlaceholder = scan.own;
    level.showsHigherLevels = scan.higherFirst;
    if (!level.showsHigherLevels)
        level.prefix = PrefixOf(BeforeOwnNumber(level), names);
    const size_t after = *scan.own + kPlaceholderLength;
    // Before another placeholder the suffix is at most one character: at level 1, "%2--%1" gives
    // "-". With none following, it runs to the end of the text.
    const size_t suffixLength = scan.next ? std::min<size_t>(*scan.next - after, 1) : level.text.size() - after;
    level.suffix = SuffixOf(std::u16string_view(level.text).substr(after, suffixLength), names);
}

bool AnalyzeAbstractLevels(ListLevels& levels, CStringPool& names)
{
    bool showsParents = false;
    for (size_t i = 1; i < levels.size(); ++i) {
        const FI_LIST_LEVEL& parent = levels[i - 1];
        FI_LIST_LEVEL& level = levels[i];
        if (!parent.ownPlaceholder || !level.showsHigherLevels)
            continue;
        showsParents = true;
        level.prefix = PrefixUnder(parent, level, names);
    }
    return showsParents;
}

LabelAffix PrefixUnder(const FI_LIST_LEVEL& parent, const FI_LIST_LEVEL& level, CStringPool& names)
{
    // Under the parent "(%1)", the level "(%1-%2)" shares the "(" and gets the prefix "-".
    const auto unshared = AfterLastPlaceholder(AfterLastShared(BeforeOwnNumber(level), BeforeOwnNumber(parent)));
    if (!unshared.empty())
        return PrefixOf(unshared, names);
    // In "%1.%2.%3" the stop is shared with the parent, and still has to keep the two numbers apart.
    const std::u16string_view text = AfterLastPlaceholder(BeforeOwnNumber(level));
    // A parent without a suffix gives a single zero character here, which overlaps with no
    // ordinary text. So under "%1" the level "%1.%2" keeps the "." as its prefix, and under "%1."
    // it gets none.
    const std::u16string_view parentSuffix =
        parent.suffix.text != 0 ? names.Get(parent.suffix.text) : std::u16string_view(&parent.suffix.character, 1);
    return PrefixOf(text.substr(Overlap(parentSuffix, text)), names);
}
