#include "package/part_types.h"
#include "package/relationships.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PartTypes, TextsAreMatchedExactly)
{
    EXPECT_EQ(FindContentType(u"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"),
              ContentType::mainDocument);
    EXPECT_EQ(FindContentType(u"image/PNG"), ContentType::unknown);
    EXPECT_EQ(
        FindRelationshipType("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"),
        RelationshipType::coreProperties);
    EXPECT_EQ(FindRelationshipType("http://example.com/styles"), RelationshipType::unknown);
}

// UTF-8 text is read as it stands, and text with a byte beyond ASCII is no type.
TEST(PartTypes, RelationshipTypesAreReadFromUtf8)
{
    const std::string hyperlink = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
    const struct {
        std::string text;
        RelationshipType type;
    } cases[] = {
        {hyperlink, RelationshipType::hyperlink},
        {hyperlink + "s", RelationshipType::unknown},
        {hyperlink.substr(0, hyperlink.size() - 1) + "\xc3\xab", RelationshipType::unknown},
        {std::string(300, 'h'), RelationshipType::unknown},
        {"", RelationshipType::unknown},
    };
    RelationshipTypeReader reader;
    for (const auto& c : cases) {
        EXPECT_EQ(FindRelationshipType(c.text), c.type) << c.text;
        EXPECT_EQ(reader.Read(c.text), c.type) << c.text;
        EXPECT_EQ(reader.Read(c.text), c.type) << c.text;
    }
    EXPECT_EQ(FindWord<TargetMode>(std::string_view("External")), TargetMode::External);
    EXPECT_EQ(FindWord<TargetMode>(std::string_view("external")), TargetMode::unknown);
}

TEST(PartTypes, OnlyStrictRelationshipTypesHaveATwin)
{
    EXPECT_EQ(Transitional(
                  FindRelationshipType("http://purl.oclc.org/ooxml/officeDocument/relationships/extendedProperties")),
              RelationshipType::extendedProperties);
    EXPECT_EQ(Transitional(RelationshipType::strictXmlMaps), RelationshipType::xmlMaps);
    EXPECT_EQ(Transitional(RelationshipType::activeXControlBinary), RelationshipType::activeXControlBinary);
    EXPECT_EQ(Transitional(RelationshipType::unknown), RelationshipType::unknown);
}

}  // namespace
