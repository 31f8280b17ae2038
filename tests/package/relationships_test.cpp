#include "package/relationships.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string Number(int value)
{
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

TEST(RelationshipTable, FindsTheFirstOfAnIdAndOfAType)
{
    RelationshipTable table;
    EXPECT_FALSE(table.Find(u"rId1"));
    EXPECT_FALSE(table.FindType(RelationshipType::styles));

    table.Add(u"rId1", RelationshipType::hyperlink, u"http://a/", TargetMode::External);
    table.Add(u"rId2", RelationshipType::styles, u"styles.xml", TargetMode::Internal);
    table.Add(u"rId1", RelationshipType::styles, u"other.xml", TargetMode::Internal);
    table.Add(u"rId3", RelationshipType::image, u"", TargetMode::Internal);

    const auto first = table.Find(u"rId1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, u"rId1");
    EXPECT_EQ(first->target, u"http://a/");
    EXPECT_TRUE(first->Is(RelationshipType::hyperlink, TargetMode::External));
    EXPECT_FALSE(first->Is(RelationshipType::hyperlink, TargetMode::Internal));
    EXPECT_EQ(table.FindType(RelationshipType::styles)->target, u"styles.xml");
    EXPECT_FALSE(table.Find(u"rId3")->Is(RelationshipType::image, TargetMode::Internal));  // without a target
    EXPECT_FALSE(table.Find(u"rid1"));
    EXPECT_FALSE(table.Find(u""));
}

// Growing past what was reserved moves the index and the text, and every id is still found with its own target.
TEST(RelationshipTable, KeepsEveryIdAsItGrows)
{
    RelationshipTable table;
    table.Reserve(3);
    constexpr int kCount = 5000;
    for (int index = 0; index < kCount; ++index) {
        const std::u16string number = Number(index);
        table.Add(u"rId" + number, RelationshipType::hyperlink, u"https://example.org/" + number, TargetMode::External);
    }
    for (int index = 0; index < kCount; index += 7) {
        const std::u16string number = Number(index);
        const auto found = table.Find(u"rId" + number);
        ASSERT_TRUE(found) << index;
        EXPECT_EQ(found->target, u"https://example.org/" + number);
    }
}

}  // namespace
