#include "Runtime/Core/Containers/DynamicBitSet.h"

#include <gtest/gtest.h>

TEST(DynamicBitSet, ResizeSizesAndClears)
{
    DynamicBitSet bits;
    bits.Resize(0);
    EXPECT_EQ(bits.GetWords(), nullptr);
    EXPECT_EQ(bits.GetWordCount(), 0u);

    bits.Resize(33);
    ASSERT_NE(bits.GetWords(), nullptr);
    EXPECT_EQ(bits.GetWordCount(), 2u);
    EXPECT_EQ(bits.GetBitCount(), 33u);
    EXPECT_EQ(bits.GetWords()[0], 0u);
    EXPECT_EQ(bits.GetWords()[1], 0u);
    bits.Set(32, true);
    bits.Set(5, true);
    EXPECT_EQ(bits.GetWords()[1], 1u);
    EXPECT_TRUE(bits.Test(5));
    bits.Set(5, false);
    EXPECT_FALSE(bits.Test(5));

    // A second resize replaces (and frees) the words it had; the leak check of the sanitizer
    // run sees any that stay behind.
    bits.Resize(64);
    EXPECT_EQ(bits.GetWordCount(), 2u);
    EXPECT_FALSE(bits.Test(32));
    bits.ResizeWithValue(40, true);
    EXPECT_TRUE(bits.Test(39));
    EXPECT_EQ(bits.GetWords()[0], 0xFFFFFFFFu);
    bits.Resize(0);
    EXPECT_EQ(bits.GetWords(), nullptr);
}
