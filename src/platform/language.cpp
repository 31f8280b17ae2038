#include "platform/text.h"

#include <unicode/uloc.h>

#include <algorithm>

namespace platform {
namespace {

struct Language {
    uint16_t lcid;
    std::u16string_view tag;
    std::string_view id;  // what LocaleIdOf makes of the tag
};

// Documents have other tags for these than ICU has.
constexpr Language kIrregularLanguages[] = {
    {0x040a, u"es-ES_tradnl", "es_ES_TRADNL"},
    {0x048c, u"prs-AF", "prs_AF"},
    {0x0492, u"ku-Arab-IQ", "ku_Arab_IQ"},
};

constexpr uint16_t kInvariantLanguage = 0x007f;
constexpr uint16_t kPrimaryLanguageMask = 0x03ff;

// An identifier without a country has either no sublanguage or one of those that only name a script.
bool NamesCountry(uint32_t lcid)
{
    constexpr uint32_t kFirstScriptOnlyLanguage = 0x6400;
    return lcid > kPrimaryLanguageMask && lcid < kFirstScriptOnlyLanguage;
}

// The text that one of ICU's functions makes of a locale id; empty when it fails.
template <class Function>
std::string Ask(Function function, const std::string& id)
{
    char answer[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = function(id.c_str(), answer, sizeof answer, &status);
    return U_SUCCESS(status) ? std::string(answer, length) : std::string();
}

// ICU's spelling of a tag, as in "sr_Latn_RS"; empty for a text that is no tag.
std::string LocaleIdOf(std::u16string_view tag)
{
    const auto belongsInTag = [](char16_t unit) {
        return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9') ||
               unit == u'-' || unit == u'_';
    };
    if (tag.size() >= ULOC_FULLNAME_CAPACITY || !std::ranges::all_of(tag, belongsInTag))
        return {};
    return Ask(uloc_getName, std::string(tag.begin(), tag.end()));
}

std::string WithoutScript(const std::string& id)
{
    return Ask(uloc_getLanguage, id) + '_' + Ask(uloc_getCountry, id);
}

// 0 unless ICU knows the language in that country: by itself it would fall back on the bare language.
uint32_t CountryLcidOf(const std::string& id)
{
    const uint32_t lcid = uloc_getLCID(id.c_str());
    return NamesCountry(lcid) ? lcid : 0;
}

}  // namespace

uint32_t LocaleNameToLcid(std::u16string_view tag)
{
    const std::string id = LocaleIdOf(tag);
    const auto* irregular = std::ranges::find(kIrregularLanguages, id, &Language::id);
    if (irregular != std::end(kIrregularLanguages))
        return irregular->lcid;
    const uint32_t lcid = uloc_getLCID(id.c_str());
    if (lcid == 0 || NamesCountry(lcid))
        return lcid;

    const std::string usual = Ask(uloc_addLikelySubtags, id);
    const uint32_t withScript = CountryLcidOf(usual);
    return withScript != 0 ? withScript : CountryLcidOf(WithoutScript(usual));
}

std::u16string LcidToLocaleName(uint16_t language)
{
    const auto* irregular = std::ranges::find(kIrregularLanguages, language, &Language::lcid);
    if (irregular != std::end(kIrregularLanguages))
        return std::u16string(irregular->tag);
    const int primary = language & kPrimaryLanguageMask;
    if (primary == 0 || primary == kInvariantLanguage)
        return {};

    char name[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLocaleForLCID(language, name, sizeof name, &status);
    if (U_FAILURE(status))
        return {};

    // Documents name Chinese by its country alone: "zh-CN".
    std::string id = Ask(uloc_getBaseName, name);
    if (id.starts_with("zh_") && !Ask(uloc_getCountry, id).empty())
        id = WithoutScript(id);
    std::ranges::replace(id, '_', '-');
    return {id.begin(), id.end()};
}

}  // namespace platform
