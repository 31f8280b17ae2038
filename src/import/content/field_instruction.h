#pragma once

#include "hostdoc/field_types.h"
#include "import/content/format_words.h"

#include <string>
#include <string_view>

// The syntax of field instructions: a keyword, then arguments and switches, as in MERGEFIELD "Last name" \* Upper.

struct FieldInstruction {
    FieldType type = FieldType::none;
    std::u16string_view arguments;  // with the switches
};

// A bookmark's name alone is short for a REF field; `unknownIsRef` reads every unknown keyword that way.
FieldInstruction SplitFieldInstruction(std::u16string_view instruction, bool unknownIsRef);

// The form in which the host keeps the arguments: each of them, and each switch together with its own, ends in a NUL.
void AppendArgumentTokens(std::u16string& tokens, std::u16string_view arguments);

// The first number format that a \* switch names.
NumberFormat NumberFormatOfSwitch(std::u16string_view arguments, NumberFormat fallback);

struct SymbolArguments {
    char16_t character = u'\0';  // NUL when there is none
    std::u16string_view font;
    int32_t size = 0;  // half-points; 0 when there is none
};

SymbolArguments ParseSymbolArguments(std::u16string_view arguments);

struct LinkArguments {
    std::u16string target;
    std::u16string anchor;
};

LinkArguments ParseHyperlinkArguments(std::u16string_view arguments);

// Between double quotes, with a backslash before each backslash and double quote.
std::u16string QuotedArgument(std::u16string_view text);
