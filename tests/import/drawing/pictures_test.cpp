#include "import/drawing/pictures.h"

#include <gtest/gtest.h>

namespace {

// Taken in an order of their own, as text boxes and headers take theirs, across stretches that are freed on the way.
TEST(InlinePictureList, GivesEachPictureOnceWhateverTheOrder)
{
    constexpr size_t kCount = 1000;
    InlinePictureList list;
    for (size_t index = 0; index < kCount; ++index) {
        fltimp::FI_PICTURE picture;
        picture.partName = u"/word/media/image.png";
        picture.drawingId = static_cast<uint32_t>(index + 1);
        list.Add(std::move(picture));
    }
    ASSERT_EQ(list.Size(), kCount);
    for (size_t step = 0; step < kCount; ++step) {
        const size_t index = step * 7 % kCount;
        if (step + 1 < kCount) {
            const size_t later = (step + 1) * 7 % kCount;
            ASSERT_EQ(list[later].drawingId, later + 1);
        }
        const fltimp::FI_PICTURE picture = list.Take(index);
        ASSERT_EQ(picture.drawingId, index + 1);
        ASSERT_EQ(picture.partName, u"/word/media/image.png");
        EXPECT_EQ(list.Take(index).drawingId, 0u);
    }
    EXPECT_EQ(list.Take(0).drawingId, 0u);
    EXPECT_THROW(list.Take(kCount), CFError);
}

}  // namespace
