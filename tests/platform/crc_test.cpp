#include "platform/crc.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>
#include <zlib.h>

namespace platform {
namespace {

TEST(Crc32, KnownValues)
{
    const auto bytesOf = [](std::string_view text) {
        return ByteSpan(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    };
    EXPECT_EQ(Crc32({}), 0u);
    EXPECT_EQ(Crc32(bytesOf("123456789")), 0xcbf43926u);
}

// The folded and the table's CRC agree at every length around the block sizes, at every alignment, and when a stream is
// checked piece by piece.
TEST(Crc32, AgreesWithTheTableAtAnyLengthAndAlignment)
{
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(5000);
    for (uint8_t& byte : bytes)
        byte = static_cast<uint8_t>(random());
    const auto table = [&](size_t offset, size_t size, uint32_t before) {
        return static_cast<uint32_t>(crc32_z(before, bytes.data() + offset, size));
    };
    for (size_t offset = 0; offset < 16; ++offset) {
        for (size_t size = 0; size <= 300; ++size)
            ASSERT_EQ(Crc32(ByteSpan(bytes).subspan(offset, size), 0x12345678), table(offset, size, 0x12345678))
                << offset << " " << size;
    }
    EXPECT_EQ(Crc32(ByteSpan(bytes)), table(0, bytes.size(), 0));

    uint32_t pieces = 0;
    for (size_t start = 0, size = 1; start < bytes.size(); start += size, size = size * 3 + 1)
        pieces = Crc32(ByteSpan(bytes).subspan(start, std::min(size, bytes.size() - start)), pieces);
    EXPECT_EQ(pieces, table(0, bytes.size(), 0));
}

}  // namespace
}  // namespace platform
