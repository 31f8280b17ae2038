/*
 * Checks the text side of fields: splitting an instruction into keyword and arguments, cutting the
 * arguments into tokens, and reading number formats and symbols from them. The functions work on
 * plain strings, so no document is imported here.
 */
#include "import/content/field_instruction.h"

#include <gtest/gtest.h>

TEST(FieldInstruction, SplitsOffTheKeyword)
{
    // The keyword ignores case and a leading backslash, and ends at a quote or backslash even
    // without a space. With unknownIsRef an unknown first word is a bookmark name, so the whole
    // instruction becomes the arguments; a blank one stays no field.
    const struct {
        std::u16string instruction;
        bool unknownIsRef;
        FieldType type;
        std::u16string arguments;
    } cases[] = {
        {u" page\\* roman ", false, FieldType::page, u"\\* roman"},
        {u"\\HYPERLINK\"a\"", false, FieldType::hyperlink, u"\"a\""},
        {u"= 1+2", false, FieldType::formula, u"1+2"},
        {u"Total \\h", true, FieldType::ref, u"Total \\h"},
        {u"Total", false, FieldType::none, u""},
        {u"  ", true, FieldType::none, u""},
    };
    for (const auto& c : cases) {
        const FieldInstruction split = SplitFieldInstruction(c.instruction, c.unknownIsRef);
        EXPECT_EQ(split.type, c.type);
        EXPECT_EQ(std::u16string(split.arguments), c.arguments);
    }
}

TEST(FieldInstruction, TokenizesArgumentsAndSwitches)
{
    // A switch takes the arguments up to the next switch into its token. The switches \* and \@
    // are dropped when nothing follows them, line breaks vanish, and an unclosed quote is closed.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {uR"("a b" c \l "d" e \* mergeformat)", uR"("a b"|c|\l "d" e|\* MERGEFORMAT|)"},
        {uR"(a \* \h \@ \!)", uR"(a|\h|\!|)"},
        {uR"(\* KLEINBUCHSTABEN\xyz)", uR"(\* Lower|\xy z|)"},
        {uR"("say \"x\"" "c:\\" a\\b\"c)", uR"("say \"x\""|"c:\\"|a\\b\"c|)"},
        {u"a\nb\tc \"d\re", u"ab\tc|\"de\"|"},
        {uR"(\1 a\2 \h \3)", uR"(\1|a|\2|\h 3|)"},
        {uR"(a \)", uR"(a|\|)"},
        {uR"(\h \)", uR"(\h|)"},
    };
    for (const auto& [arguments, expected] : cases) {
        std::u16string tokens;
        AppendArgumentTokens(tokens, arguments);
        // Each token ends with a NUL, which the bar makes visible in the expected text.
        ReplaceWideChar(tokens, u'\0', u'|');
        EXPECT_EQ(tokens, expected);
    }
}

TEST(FieldInstruction, FindsThePageNumberStyle)
{
    // The case of the first letter picks upper or lower. MERGEFORMAT is passed over, but the first
    // other format decides: Hex has no page style and gives decimal, and an unknown name gives the
    // fallback even if roman follows.
    const std::pair<std::u16string, NumberKind> cases[] = {
        {uR"(\* ROMAN)", NumberKind::upperRoman},           {uR"(\* MERGEFORMAT \* roman)", NumberKind::lowerRoman},
        {uR"(x \h \*"rOMAN")", NumberKind::lowerRoman},     {u"\\* r\u00f6misch", NumberKind::lowerRoman},
        {uR"(\* aLPHABETIC)", NumberKind::lowerLetter},     {uR"(\* Hex \* roman)", NumberKind::decimal},
        {uR"(\* other \* roman)", NumberKind::upperLetter}, {uR"("\* roman" \)", NumberKind::upperLetter},
    };
    for (const auto& [arguments, style] : cases)
        EXPECT_EQ(PageNumberStyleOf(NumberFormatOfSwitch(arguments, NumberFormat::upperLetter)), style)
            << testing::PrintToString(arguments);
}

TEST(FieldInstruction, ReadsASymbol)
{
    // The size is in half points, rounded: 10,25 gives 20.5 and so 21, and 9.2 gives 18.4 and so
    // 18. A size too large stops at INT32_MAX. The code 65601 is refused rather than wrapped to
    // 65.
    const struct {
        std::u16string arguments;
        char16_t character;
        std::u16string font;
        int32_t size;
    } cases[] = {
        {uR"(183 \f "A B" \h \s 10,25)", 183, u"A B", 21},
        {uR"(0xF04a \S9.2 \F Symbol)", 0xf04a, u"Symbol", 18},
        {uR"(65 \f \s 12)", 65, u"", 0},
        {uR"(65 \s 99999999999999)", 65, u"", INT32_MAX},
        {u"065", 0, u"", 0},
        {u"65601", 0, u"", 0},
    };
    for (const auto& c : cases) {
        const SymbolArguments symbol = ParseSymbolArguments(c.arguments);
        EXPECT_EQ(symbol.character, c.character);
        EXPECT_EQ(std::u16string(symbol.font), c.font);
        EXPECT_EQ(symbol.size, c.size);
    }
}
