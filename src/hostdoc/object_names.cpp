/*
 * Makes object names unique by putting a reserved prefix and a counter before those that cannot
 * stand as given, and takes that prefix off again.
 */
#include "hostdoc/object_names.h"

#include "frame/strings.h"

namespace {

constexpr std::u16string_view kIgnorePrefix = u"_zq_ignore";
constexpr std::u16string_view kGeneratedPrefix = u"_zq_id_";

}  // namespace

bool IsIgnoredObjectName(std::u16string_view name)
{
    return name.starts_with(kIgnorePrefix);
}

std::u16string MarkObjectNameIgnored(std::u16string_view name)
{
    return std::u16string(kIgnorePrefix).append(name);
}

bool HasGeneratedNamePrefix(std::u16string_view name)
{
    return name.starts_with(kGeneratedPrefix);
}

std::u16string AddGeneratedNamePrefix(std::u16string_view name, uint32_t number)
{
    return std::u16string(kGeneratedPrefix).append(IntToWideString(number)).append(u"_").append(name);
}

std::u16string_view StripGeneratedNamePrefix(std::u16string_view name)
{
    if (!HasGeneratedNamePrefix(name))
        return name;
    name.remove_prefix(kGeneratedPrefix.size());
    // The first underscore ends the number, so those of the name itself survive:
    // "_zq_id_12_my_logo" gives "my_logo".
    const size_t numberEnd = name.find(u'_');
    return numberEnd == name.npos ? name : name.substr(numberEnd + 1);
}

uint32_t UniqueObjectNames::MakeUniqueObjectName(std::u16string_view name)
{
    if (!HasGeneratedNamePrefix(name) && !IsIgnoredObjectName(name)) {
        const uint32_t known = pool_.Count();
        // Ids up to the former count belong to earlier entries. With 3 names in the pool, a
        // repeated one gets at most 3 and goes on to a generated name.
        if (const uint32_t id = pool_.Add(name); id > known)
            return id;
    }
    // No given name enters the pool with the prefix and no number is used twice, so this one is new.
    return pool_.Add(AddGeneratedNamePrefix(name, ++counter_));
}
