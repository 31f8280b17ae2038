/*
 * Takes field instructions apart: SplitFieldInstruction separates the keyword from the arguments,
 * and other functions read those arguments for tokens, a number format, a symbol or a link. In the
 * tokenizer a backslash opens a switch when a letter or one of !#*@ follows, and is an escape
 * before a second backslash or a quote.
 */
#include "import/content/field_instruction.h"

#include "frame/checked.h"
#include "frame/text_scanner.h"

namespace {

constexpr char16_t kBackslash = u'\\';
constexpr char16_t kQuote = u'"';

bool IsAtEscape(const TextScanner& scanner)
{
    return scanner.Peek() == kBackslash && (scanner.Peek(1) == kBackslash || scanner.Peek(1) == kQuote);
}

bool IsAtSwitch(const TextScanner& scanner)
{
    constexpr std::u16string_view kFormatSwitches = u"!#*@";
    const char16_t name = scanner.Peek(1);
    return scanner.Peek() == kBackslash && (IsAsciiLetter(name) || kFormatSwitches.find(name) != kFormatSwitches.npos);
}

// The backslash with one character or two letters.
std::u16string_view TakeSwitch(TextScanner& scanner)
{
    return scanner.Take(IsAsciiLetter(scanner.Peek(1)) && IsAsciiLetter(scanner.Peek(2)) ? 3 : 2);
}

// The content of single or double quotes, or else a word.
std::u16string_view TakeName(TextScanner& scanner)
{
    scanner.SkipSpaces();
    return scanner.Peek() == kQuote || scanner.Peek() == u'\'' ? scanner.TakeQuoted() : scanner.TakeUntil(u' ');
}

// Writes the arguments as tokens that each end in NUL. A switch and the arguments after it share
// one token, joined by spaces: Name \o "1-3" \h becomes the three tokens Name, \o "1-3" and \h.
class ArgumentTokenizer {
public:
    ArgumentTokenizer(std::u16string& tokens, std::u16string_view arguments) : tokens_(tokens), scanner_(arguments) {}

    void Run()
    {
        for (scanner_.SkipBlanks(); !scanner_.AtEnd(); scanner_.SkipBlanks()) {
            if (IsAtSwitch(scanner_))
                OpenSwitch(TakeSwitch(scanner_));
            else
                AddArgument(scanner_.Peek() == kQuote ? TakeString() : TakeWord());
        }
        CloseSwitch();
    }

private:
    // An escape stays as it is written.
    void CopyCharacter(std::u16string& argument)
    {
        // Control characters other than a tab are dropped, which also keeps out a NUL that would
        // split the token.
        if (scanner_.Peek() < u' ' && scanner_.Peek() != u'\t')
            scanner_.Take(1);
        else
            argument += scanner_.Take(IsAtEscape(scanner_) ? 2 : 1);
    }

    std::u16string TakeString()
    {
        std::u16string argument(scanner_.Take(1));
        while (!scanner_.AtEnd() && !scanner_.Accept(kQuote))
            CopyCharacter(argument);
        // The closing quote is added even when the text ran out before one, so "ab becomes "ab" in
        // the tokens.
        return argument + kQuote;
    }

    bool IsAtStrayBackslash() const { return scanner_.Peek() == kBackslash && !IsAtEscape(scanner_); }

    std::u16string TakeWord()
    {
        std::u16string argument;
        // Consumed here because the loop below stops at such a backslash; left in place, Run would
        // never get past it. A plain argument keeps it, but after a switch \1 becomes 1.
        if (IsAtStrayBackslash()) {
            scanner_.Take(1);
            if (switch_.empty())
                argument += kBackslash;
        }
        while (!scanner_.AtEnd() && scanner_.Peek() != u' ' && !IsAtStrayBackslash())
            CopyCharacter(argument);
        return argument;
    }

    void AddArgument(std::u16string_view argument)
    {
        if (argument.empty())
            return;
        if (switch_.empty()) {
            tokens_.append(argument) += u'\0';
            return;
        }
        // Only \* takes format words. A known one is written as WordOf spells it, any other
        // argument as it came.
        const FormatWord word = switch_ == u"\\*" ? FormatIndexOfWord(argument) : FormatWord::unknown;
        tokens_.append(u" ").append(word == FormatWord::unknown ? argument : WordOf(word));
        switchHasArgument_ = true;
    }

    void OpenSwitch(std::u16string_view name)
    {
        // Must come first, because it finishes the token of the switch still held in switch_.
        CloseSwitch();
        tokens_ += name;
        switch_ = name;
        switchHasArgument_ = false;
    }

    void CloseSwitch()
    {
        const bool needsArgument = switch_ == u"\\#" || switch_ == u"\\*" || switch_ == u"\\@";
        // These three are taken out again when no argument followed. The name is then the very end
        // of tokens_, so cutting its length leaves the earlier tokens whole.
        if (needsArgument && !switchHasArgument_)
            tokens_.resize(tokens_.size() - switch_.size());
        else if (!switch_.empty())
            tokens_ += u'\0';
    }

    std::u16string& tokens_;
    TextScanner scanner_;
    std::u16string_view switch_;  // the latest, which takes every argument that follows
    bool switchHasArgument_ = false;
};

// Empty when a switch comes next.
std::u16string_view TakeSwitchArgument(TextScanner& scanner)
{
    scanner.SkipBlanks();
    if (scanner.Peek() == kBackslash)
        return {};
    if (scanner.Peek() == kQuote)
        return scanner.TakeQuoted();
    return scanner.TakeWhile([](char16_t unit) { return unit > u' '; });
}

// NUL for a code that is no UTF-16 code unit.
char16_t TakeCharacterCode(TextScanner& scanner)
{
    int radix = 10;
    // A leading zero must begin 0x, so 0x41 and 65 both give A while 065 gives NUL.
    if (scanner.Accept(u'0')) {
        if (!scanner.Accept(u'x') && !scanner.Accept(u'X'))
            return u'\0';
        radix = 16;
    }
    int32_t code = 0;
    for (int digit = 0; (digit = HexDigitValue(scanner.Peek())) >= 0 && digit < radix; scanner.Take(1)) {
        code = code * radix + digit;
        // Tested after each digit, so code cannot overflow however many digits follow.
        if (code > UINT16_MAX)
            return u'\0';
    }
    return static_cast<char16_t>(code);
}

// From points, to the nearest half-point.
int32_t TakeFontSize(TextScanner& scanner)
{
    scanner.SkipSpaces();
    int64_t hundredths = int64_t{ParseWideDecimal(scanner.TakeWhile(IsAsciiDigit), true)} * 100;
    if (scanner.Accept(u'.') || scanner.Accept(u',')) {
        std::u16string fraction(scanner.TakeWhile(IsAsciiDigit));
        // Exactly two digits make hundredths: 5 becomes 50 and 256 becomes 25.
        fraction.resize(2, u'0');
        hundredths += ParseWideDecimal(fraction, true);
    }
    // Adding 25 rounds to the nearest: 10.5 points are 1050 hundredths and give 21, 10.2 points
    // are 1020 and give 20.
    return Saturate<int32_t>((hundredths + 25) / 50);
}

// Each pair of backslashes becomes one and a lone one stays, so C:\\a and C:\a both give C:\a.
std::u16string WithSingleBackslashes(std::u16string_view text)
{
    std::u16string result;
    for (TextScanner scanner(text); !scanner.AtEnd();) {
        result += scanner.TakeUntil(kBackslash);
        result += scanner.Take(1);
        scanner.Accept(kBackslash);
    }
    return result;
}

}  // namespace

FieldInstruction SplitFieldInstruction(std::u16string_view instruction, bool unknownIsRef)
{
    TextScanner scanner(TrimSpaces(instruction));
    scanner.Accept(kBackslash);
    if (scanner.Accept(u'='))
        return {FieldType::formula, TrimSpaces(scanner.Rest())};

    const std::u16string_view whole = scanner.Rest();
    const std::u16string_view keyword = scanner.Take(whole.find_first_of(u" \\\""));
    const FieldType type = FieldTypeOfWord(keyword);
    // The whole text is passed on, since the unknown word is itself the reference's argument, as
    // in Name \h.
    if (type == FieldType::none && !keyword.empty() && unknownIsRef)
        return {FieldType::ref, whole};
    return {type, TrimSpaces(scanner.Rest())};
}

void AppendArgumentTokens(std::u16string& tokens, std::u16string_view arguments)
{
    ArgumentTokenizer(tokens, arguments).Run();
}

NumberFormat NumberFormatOfSwitch(std::u16string_view arguments, NumberFormat fallback)
{
    TextScanner scanner(arguments);
    // Steps over a leading argument, so that a backslash inside its quotes is not taken for a
    // switch.
    TakeSwitchArgument(scanner);
    for (scanner.TakeUntil(kBackslash); !scanner.AtEnd(); scanner.TakeUntil(kBackslash)) {
        const std::u16string_view name = TakeSwitch(scanner);
        const std::u16string_view argument = TakeSwitchArgument(scanner);
        if (name != u"\\*" || argument.empty())
            continue;
        const FormatWord word = FormatIndexOfWord(argument);
        // An unknown format word ends the search with the fallback; a known one that is no number
        // format lets it go on to the next switch.
        if (word == FormatWord::unknown)
            break;
        if (const auto format = NumberFormatOfWord(word))
            return *format;
    }
    return fallback;
}

// From 61 \f "Symbol" \s 12 come the character with code 61, the font Symbol and the size 24 in
// half-points. Other letter switches are stepped over, and the first text that is no switch ends
// the reading.
SymbolArguments ParseSymbolArguments(std::u16string_view arguments)
{
    TextScanner scanner(arguments);
    scanner.SkipSpaces();
    SymbolArguments symbol{.character = TakeCharacterCode(scanner)};
    for (scanner.SkipSpaces(); scanner.Accept(kBackslash) && IsAsciiLetter(scanner.Peek()); scanner.SkipSpaces()) {
        const char16_t name = ToLowerAscii(scanner.Take(1).front());
        scanner.SkipSpaces();
        // Without this, TakeName would take the next switch as the font's name.
        if (name == u'f' && scanner.Peek() == kBackslash)
            break;
        if (name == u'f')
            symbol.font = TakeName(scanner);
        else if (name == u's')
            symbol.size = TakeFontSize(scanner);
    }
    return symbol;
}

LinkArguments ParseHyperlinkArguments(std::u16string_view arguments)
{
    LinkArguments link;
    TextScanner scanner(arguments);
    scanner.SkipSpaces();
    if (scanner.Peek() != kBackslash)
        link.target = WithSingleBackslashes(TakeName(scanner));
    scanner.SkipSpaces();
    // A \l counts only directly after the target: "a.htm" \l "top" gives both parts, and \l "top"
    // alone leaves the target empty.
    if (EqualsIgnoreAsciiCase(scanner.Take(2), u"\\l"))
        link.anchor = WithSingleBackslashes(TakeName(scanner));
    return link;
}

std::u16string QuotedArgument(std::u16string_view text)
{
    // Backslashes are doubled first; done after the quotes, this would also double the backslashes
    // just put before them.
    return kQuote + ReplaceAll(ReplaceAll(text, kBackslash, u"\\\\"), kQuote, u"\\\"") + kQuote;
}
