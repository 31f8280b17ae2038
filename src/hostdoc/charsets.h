#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The values of HD_FONT::charset.
namespace charset {
constexpr uint8_t kAnsi = 0;
constexpr uint8_t kDefault = 1;
constexpr uint8_t kSymbol = 2;
constexpr uint8_t kMac = 77;
constexpr uint8_t kMacShiftJis = 78;
constexpr uint8_t kMacHangul = 79;
constexpr uint8_t kMacGb2312 = 80;
constexpr uint8_t kMacBig5 = 81;
constexpr uint8_t kMacHebrew = 83;
constexpr uint8_t kMacArabic = 84;
constexpr uint8_t kMacGreek = 85;
constexpr uint8_t kMacTurkish = 86;
constexpr uint8_t kMacThai = 87;
constexpr uint8_t kMacEastEurope = 88;
constexpr uint8_t kMacCyrillic = 89;
constexpr uint8_t kShiftJis = 128;
constexpr uint8_t kHangul = 129;
constexpr uint8_t kJohab = 130;
constexpr uint8_t kGb2312 = 134;
constexpr uint8_t kBig5 = 136;
constexpr uint8_t kGreek = 161;
constexpr uint8_t kTurkish = 162;
constexpr uint8_t kVietnamese = 163;
constexpr uint8_t kHebrew = 177;
constexpr uint8_t kArabic = 178;
constexpr uint8_t kBaltic = 186;
constexpr uint8_t kCyrillic = 204;
constexpr uint8_t kThai = 222;
constexpr uint8_t kEastEurope = 238;
constexpr uint8_t kPc437 = 254;
constexpr uint8_t kOem = 255;
}  // namespace charset

// From a name of the IANA registry, such as "big5".
std::optional<uint8_t> CharsetFromCharsetName(std::u16string_view name);

// Hebrew or Arabic for a character of those scripts, else 0.
uint8_t RightToLeftCharsetOf(char16_t unit);

// 0 for a tag that cannot be resolved.
uint32_t LcidFromLanguageTag(std::u16string_view tag);
// Empty for a language without a tag.
std::u16string LanguageTagFromLcid(uint32_t lcid);
