#pragma once

#include "hostdoc/records.h"
#include "xml/words.h"

#include <optional>

// The arguments of a field's \* switch.
// clang-format off
ZQ_WORD_TABLE(FormatWord,
    AIUEO, ALPHABETIC, ARABICABJAD, ARABICALPHA, Arabic, ArabicDash, BAHTTEXT, CHARFORMAT, CHINESENUM1, CHINESENUM2,
    CHINESENUM3, CHOSUNG, CIRCLENUM, Caps, CardText, DBCHAR, DBNUM1, DBNUM2, DBNUM3, DBNUM4, DollarText, FirstCap,
    GANADA, GB1, GB2, GB3, GB4, HEBREW1, HEBREW2, HINDIARABIC, HINDICARDTEXT, HINDILETTER1, HINDILETTER2, Hex, IROHA,
    KANJINUM1, KANJINUM2, KANJINUM3, Lower, MERGEFORMAT, OrdText, Ordinal, Roman, SBCHAR, THAIARABIC, THAICARDTEXT,
    THAILETTER, Upper, VIETCARDTEXT, ZODIAC1, ZODIAC2, ZODIAC3, alphabetic, roman);
// clang-format on

// Also knows other capitalisations, and the words that localised word processors have written.
FormatWord FormatIndexOfWord(std::u16string_view word);

// Nothing for a word that formats text. The numbering systems that the host lacks all count as decimal.
std::optional<NumberFormat> NumberFormatOfWord(FormatWord word);

NumberKind PageNumberStyleOf(NumberFormat format);
