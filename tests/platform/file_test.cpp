#include "platform/file.h"

#include "support/system.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Files, AreCutAtTheirPositionAndReadWholeOrNotAtAll)
{
    TemporaryFile temporary;
    const ZQ_HFILE file = temporary.Handle();
    std::vector<uint8_t> bytes{1, 2, 3, 4};
    EXPECT_TRUE(WriteFile(file, bytes));
    temporary.Seek(3);
    EXPECT_TRUE(SetEndOfFile(file));
    EXPECT_EQ(FileSize(file), 3u);

    temporary.Seek(1);
    EXPECT_TRUE(ReadFile(file, std::span(bytes).first(1)));
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(FilePosition(file), 2u);
    EXPECT_FALSE(ReadFile(file, bytes));

    temporary.Close();
    EXPECT_FALSE(WriteFile(file, bytes));
    EXPECT_EQ(FileSize(file), std::nullopt);
}

}  // namespace
}  // namespace platform
