#include "package/part_types.h"

#include <gtest/gtest.h>

namespace {

TEST(PartTypes, TextsAreMatchedExactly)
{
    EXPECT_EQ(FindContentType(u"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"),
              ContentType::mainDocument);
    EXPECT_EQ(FindContentType(u"image/PNG"), ContentType::unknown);
    EXPECT_EQ(
        FindRelationshipType(u"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"),
        RelationshipType::coreProperties);
    EXPECT_EQ(FindRelationshipType(u"http://example.com/styles"), RelationshipType::unknown);
}

TEST(PartTypes, OnlyStrictRelationshipTypesHaveATwin)
{
    EXPECT_EQ(Transitional(
                  FindRelationshipType(u"http://purl.oclc.org/ooxml/officeDocument/relationships/extendedProperties")),
              RelationshipType::extendedProperties);
    EXPECT_EQ(Transitional(RelationshipType::strictXmlMaps), RelationshipType::xmlMaps);
    EXPECT_EQ(Transitional(RelationshipType::activeXControlBinary), RelationshipType::activeXControlBinary);
    EXPECT_EQ(Transitional(RelationshipType::unknown), RelationshipType::unknown);
}

}  // namespace
