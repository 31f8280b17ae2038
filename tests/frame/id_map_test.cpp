#include "frame/id_map.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

namespace {

// Ids that share home slots make removals move the entries after them, also across the end of the array; a table
// held to a few ids has many such.
TEST(IdMap, AgreesWithAStandardMapThroughAdditionsRemovalsAndClearing)
{
    const struct {
        uint32_t largestId;
        size_t mostIds;  // held at once; more are removed
    } cases[] = {{UINT32_MAX, 10}, {40, 40}, {5000, 3000}};
    for (const auto& c : cases) {
        std::mt19937 random(c.largestId);
        std::uniform_int_distribution<uint32_t> ids(0, c.largestId);
        IdMap<size_t> map;
        std::unordered_map<uint32_t, size_t> expected;
        std::vector<uint32_t> added;
        for (size_t step = 0; step < 20000; ++step) {
            if (step == 10000) {
                // Emptied, it keeps its room and fills again.
                map.Clear();
                expected.clear();
            } else if (expected.size() >= c.mostIds || random() % 3 == 0) {
                // Mostly an id that is there.
                const uint32_t id = added.empty() || random() % 4 == 0 ? ids(random) : added[random() % added.size()];
                EXPECT_EQ(map.Erase(id), expected.erase(id) == 1) << id;
            } else {
                const uint32_t id = ids(random);
                added.push_back(id);
                const auto [value, isNew] = map.TryEmplace(id, step);
                const auto [entry, wasNew] = expected.try_emplace(id, step);
                EXPECT_EQ(isNew, wasNew) << id;
                ++*value;
                ++entry->second;
            }
            ASSERT_EQ(map.Size(), expected.size());
            for (const auto& [id, value] : expected) {
                const size_t* found = map.Find(id);
                ASSERT_TRUE(found != nullptr) << id << " at step " << step;
                ASSERT_EQ(*found, value) << id;
            }
        }
        for (uint32_t id = 0; id <= std::min(c.largestId, 6000u); ++id)
            EXPECT_EQ(map.Contains(id), expected.contains(id)) << id;
    }
}

TEST(IdMap, ReservedRoomKeepsValuesInPlace)
{
    IdMap<size_t> map;
    map.Reserve(1000);
    const size_t* first = map.TryEmplace(1).first;
    for (uint32_t id = 2; id <= 1000; ++id)
        map[id] = id;
    EXPECT_EQ(map.Find(1), first);
    EXPECT_FALSE(map.Contains(1001));
}

}  // namespace
