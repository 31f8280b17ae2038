/*
 * Exercises the pools that give equal values one shared id, counted from 1, with 0 for "none", and
 * the object names built to be unique. The tests add values, look them up again by value or id,
 * and check that ids survive growth and change only as Compact rewrites them.
 */
#include "hostdoc/object_names.h"
#include "hostdoc/value_pool.h"

#include <gmock/gmock.h>

namespace {

TEST(ValuePool, KeepsFirstIdsWhileItGrows)
{
    ValuePool<uint64_t> pool;
    EXPECT_EQ(pool.Find(7), 0u);
    // The second pass adds the same values again and must get the ids of the first, not new ones.
    for (int pass = 0; pass < 2; ++pass) {
        for (uint32_t id = 1; id <= 1000; ++id)
            ASSERT_EQ(pool.Add(7 * id), id);
    }
    EXPECT_EQ(pool.Find(70), 10u);
    EXPECT_EQ(pool.Find(71), 0u);
}

TEST(ValuePool, AReleasedRecordReturnsAtTheEnd)
{
    ValuePool<char> pool;
    for (const char record : {'a', 'b', 'c'})
        pool.Retain(pool.Add(record));
    pool.Release(2);
    std::vector<uint32_t> users = {pool.Add('b'), 3, 1};
    // Compact closes the gap left by the released record and rewrites the ids in `users`: 'c'
    // moves from 3 to 2, 'a' stays 1, and the 'b' added again comes last as 3.
    pool.Compact(users, std::identity());
    EXPECT_THAT(users, testing::ElementsAre(3, 2, 1));
    EXPECT_EQ(pool.Get(3), 'b');
}

TEST(StringPool, NumbersDistinctStringsButNotTheEmptyOne)
{
    CStringPool pool;
    const uint32_t ids[] = {pool.Add(u"b"), pool.Add(u"a"), pool.Add(u"b"), pool.Add(u"")};
    EXPECT_THAT(ids, testing::ElementsAre(1, 2, 1, 0));
    Bytes written;
    pool.WriteStrings(written);
    EXPECT_EQ(written, (Bytes{'b', 0, 0, 0, 'a', 0, 0, 0}));
}

// So many texts that many share a place in the index: each keeps its own id.
TEST(StringPool, FindsEachOfManyTextsAgain)
{
    CStringPool pool;
    std::vector<std::u16string> texts;
    for (int number = 0; number < 200000; ++number) {
        const std::string digits = std::to_string(number);
        texts.push_back(u"name " + std::u16string(digits.begin(), digits.end()));
    }
    for (const std::u16string& text : texts)
        pool.Add(text);
    ASSERT_EQ(pool.Count(), texts.size());
    for (uint32_t id = 1; id <= texts.size(); ++id) {
        ASSERT_EQ(pool.Add(texts[id - 1]), id);
        ASSERT_EQ(pool.Get(id), texts[id - 1]);
    }
}

// A name may be cut from one already pooled, and is copied whole while the pool grows.
TEST(StringPool, TakesAPartOfAPooledString)
{
    CStringPool pool;
    const std::u16string first(1000, u'x');
    pool.Add(first + u"end");
    for (size_t skip = 1; skip <= 1000; ++skip)
        ASSERT_EQ(pool.Add(pool.Get(1).substr(skip)), skip + 1);
    // Id 1001 was given at skip 1000, which leaves just "end"; id 500 at skip 499, which leaves
    // 501 letters before it.
    EXPECT_EQ(pool.Get(1001), u"end");
    EXPECT_EQ(pool.Get(500), std::u16string(501, u'x') + u"end");
}

TEST(ObjectNames, AreMadeUniqueInAWayThatTheImportUndoes)
{
    const struct {
        std::u16string_view given, unique;
    } cases[] = {
        {u"a_b", u"a_b"},
        {u"a_b", u"_zq_id_1_a_b"},
        {u"", u"_zq_id_2_"},
        {u"_zq_id_4_", u"_zq_id_3__zq_id_4_"},
        {u"_zq_ignore", u"_zq_id_4__zq_ignore"},
        {u"_zq_id", u"_zq_id"},
    };
    // One object serves all rows, so their order matters: the number in the prefix goes up with
    // each name that is changed. A name that already looks generated gets a prefix too, or the
    // import would strip what belongs to it.
    UniqueObjectNames names;
    for (const auto& c : cases) {
        EXPECT_EQ(names.Get(names.MakeUniqueObjectName(c.given)), c.unique);
        EXPECT_EQ(StripGeneratedNamePrefix(c.unique), c.given);
    }
    EXPECT_EQ(StripGeneratedNamePrefix(u"_zq_id_abc"), u"abc");
}

}  // namespace
