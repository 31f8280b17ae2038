#include "platform/text.h"

#include <windows.h>

#include <algorithm>

namespace platform {
namespace {

constexpr uint16_t kInvariantLanguage = 0x007f;
constexpr uint16_t kPrimaryLanguageMask = 0x03ff;

// An identifier without a country has either no sublanguage or one of those that only name a script.
bool NamesCountry(uint32_t lcid)
{
    constexpr uint32_t kFirstScriptOnlyLanguage = 0x6400;
    return lcid > kPrimaryLanguageMask && lcid < kFirstScriptOnlyLanguage;
}

// The system's spelling of a tag, as in "sr-Latn-RS": parts are joined by hyphens, except for the sort order of
// traditional Spanish. Empty for a text that is no tag.
std::wstring SystemTag(std::u16string_view tag)
{
    const auto belongsInTag = [](char16_t unit) {
        return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') ||
               unit == u'-' || unit == u'_';
    };
    if (tag.empty() || tag.size() >= LOCALE_NAME_MAX_LENGTH || !std::ranges::all_of(tag, belongsInTag))
        return {};
    std::wstring name(tag.begin(), tag.end());
    const size_t sortOrder = name.size() >= 7 ? name.size() - 7 : name.npos;
    for (size_t index = 0; index < name.size(); ++index) {
        if (name[index] == L'_' && index != sortOrder)
            name[index] = L'-';
    }
    return name;
}

uint32_t LcidOf(const std::wstring& name)
{
    return name.empty() ? 0 : LocaleNameToLCID(name.c_str(), LOCALE_ALLOW_NEUTRAL_NAMES);
}

}  // namespace

uint32_t LocaleNameToLcid(std::u16string_view tag)
{
    const std::wstring name = SystemTag(tag);
    const uint32_t lcid = LcidOf(name);
    if (lcid == 0 || NamesCountry(lcid))
        return lcid;

    // A bare language stands for the locale where it is most used.
    wchar_t usual[LOCALE_NAME_MAX_LENGTH] = {};
    if (ResolveLocaleName(name.c_str(), usual, LOCALE_NAME_MAX_LENGTH) == 0)
        return 0;
    const uint32_t resolved = LcidOf(usual);
    return NamesCountry(resolved) ? resolved : 0;
}

std::u16string LcidToLocaleName(uint16_t language)
{
    const int primary = language & kPrimaryLanguageMask;
    if (primary == 0 || primary == kInvariantLanguage)
        return {};
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    const int length = LCIDToLocaleName(language, name, LOCALE_NAME_MAX_LENGTH, 0);
    if (length <= 1)
        return {};
    return {name, name + length - 1};
}

}  // namespace platform
