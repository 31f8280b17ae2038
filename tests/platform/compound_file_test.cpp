#include "platform/compound_file.h"
#include "support/embedded_files.h"

#include <gtest/gtest.h>

namespace {

using platform::CompoundFile;

Bytes Counting(size_t size)
{
    Bytes bytes(size);
    for (size_t index = 0; index < size; ++index)
        bytes[index] = static_cast<uint8_t>(index % 251);
    return bytes;
}

auto ByPath(const CompoundFile& file)
{
    std::map<std::u16string, std::tuple<Bytes, uint32_t, uint64_t>> entries;
    for (const auto& entry : file.entries)
        entries[file.entries[entry.parent].name + u'/' + entry.name] = {entry.data, entry.classId.data1,
                                                                        entry.modified};
    return entries;
}

TEST(CompoundFile, KeepsStreamsOfEverySizeAndStoragesInBothVersions)
{
    for (const bool hasLargeSectors : {false, true}) {
        CompoundFile file{.hasLargeSectors = hasLargeSectors};
        file.entries.front().classId = {7};
        file.entries.push_back({.name = u"Pool", .isStorage = true, .classId = {8}, .modified = 9});
        file.entries.push_back({.name = u"Inner", .parent = 1, .data = Counting(100)});
        // The largest needs two DIFAT sectors in version 3.
        for (const size_t size : {0, 1, 64, 4095, 4096, 4097, 16000000})
            file.SetStream(std::u16string(file.entries.size(), u's'), Counting(size));
        EXPECT_FALSE(file.SetStream(u"POOL", {}));
        EXPECT_FALSE(file.FindStream(u"Inner"));

        const auto read = platform::ReadCompoundFile(WriteCompoundFile(file).value());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->hasLargeSectors, hasLargeSectors);
        EXPECT_TRUE(ByPath(*read) == ByPath(file));
    }
}

// Small numbers make cycles and shared sectors, large ones overruns.
TEST(CompoundFile, NoDamageYieldsMoreThanTheFileHolds)
{
    const Bytes sound = MakeCompoundFile({{u"a", std::string(100, 'a')}, {u"b", std::string(4100, 'b')}, {u"c", "c"}});
    const auto bytesRead = [](ByteSpan bytes) {
        size_t total = 0;
        for (const auto& entry : platform::ReadCompoundFile(bytes).value_or(CompoundFile()).entries)
            total += entry.data.size();
        return total;
    };
    for (size_t offset = 0; offset < sound.size(); offset += sizeof(uint32_t)) {
        for (const uint32_t word : {0u, 1u, 2u, 11u, 0x7fffffffu, 0xfffffffeu}) {
            Bytes damaged = sound;
            std::memcpy(&damaged[offset], &word, sizeof word);
            ASSERT_LE(bytesRead(damaged), sound.size()) << offset;
        }
        ASSERT_LE(bytesRead(ByteSpan(sound).first(offset)), offset);
    }
}

}  // namespace
