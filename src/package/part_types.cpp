/*
 * Builds the text tables from the same lists that make the enums, so that an enumerator's value is
 * also its position in its table. Finding a type is a search for a position, and giving its text
 * is plain indexing.
 */
#include "package/part_types.h"

namespace {

// The empty u"" makes the whole run of adjacent literals UTF-16.
#define ZQ_TEXT(name, text) u"" text,
#define ZQ_STRICT_TEXT(name, text, twin) u"" text,
#define ZQ_TWIN(name, text, twin) RelationshipType::twin,

constexpr std::u16string_view kContentTypes[] = {ZQ_CONTENT_TYPES(ZQ_TEXT)};
static_assert(IsSortedTable(kContentTypes));

constexpr std::u16string_view kRelationshipTypes[] = {ZQ_STRICT_RELATIONSHIP_TYPES(ZQ_STRICT_TEXT)
                                                          ZQ_OTHER_RELATIONSHIP_TYPES(ZQ_TEXT)};
static_assert(IsSortedTable(kRelationshipTypes));
static_assert(IsAsciiTable(kRelationshipTypes));

constexpr RelationshipType kTransitionalTwins[] = {ZQ_STRICT_RELATIONSHIP_TYPES(ZQ_TWIN)};

}  // namespace

ContentType FindContentType(std::u16string_view text)
{
    return static_cast<ContentType>(FindSortedString(text, kContentTypes));
}

RelationshipType FindRelationshipType(std::string_view utf8)
{
    return static_cast<RelationshipType>(FindSortedAscii<LongestWord(kRelationshipTypes)>(utf8, kRelationshipTypes));
}

std::u16string_view TextOf(ContentType type)
{
    return kContentTypes[static_cast<size_t>(type)];
}

std::u16string_view TextOf(RelationshipType type)
{
    return kRelationshipTypes[static_cast<size_t>(type)];
}

RelationshipType Transitional(RelationshipType type)
{
    const auto position = static_cast<size_t>(type);
    // `unknown` is -1 and becomes a huge position here, so it comes back unchanged, as do the
    // types past the Strict ones.
    return position < std::size(kTransitionalTwins) ? kTransitionalTwins[position] : type;
}
