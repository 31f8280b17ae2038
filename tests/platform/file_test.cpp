#include "platform/file.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {
namespace {

TEST(Files, AreCutAtTheirPositionAndReadWholeOrNotAtAll)
{
    const ZQ_HFILE file = memfd_create("file", 0);
    std::vector<uint8_t> bytes{1, 2, 3, 4};
    EXPECT_TRUE(WriteFile(file, bytes));
    lseek(file, 3, SEEK_SET);
    EXPECT_TRUE(SetEndOfFile(file));
    EXPECT_EQ(FileSize(file), 3u);

    lseek(file, 1, SEEK_SET);
    EXPECT_TRUE(ReadFile(file, std::span(bytes).first(1)));
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(FilePosition(file), 2u);
    EXPECT_FALSE(ReadFile(file, bytes));

    close(file);
    EXPECT_FALSE(WriteFile(file, bytes));
    EXPECT_EQ(FileSize(file), std::nullopt);
}

}  // namespace
}  // namespace platform
