/*
 * Checks a property block as a small typed store keyed by name ID. Add calls append entries,
 * Replace calls update an entry in place or create it, and the finders return a pointer only when
 * the shape matches too. Colours are converted on the way in and back out when the colour space is
 * linear.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "tests/Support/LinearColorSpace.h"

#include <gtest/gtest.h>

TEST(MaterialPropertyBlock, TypedAddersAndFinders)
{
    MaterialPropertyBlock block;
    block.AddFloat(1, 0.5f);
    block.AddVector(2, Vector4f(1, 2, 3, 4));
    const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    block.AddMatrix(3, matrix);
    block.AddTexture(4, kTexDimCUBE, 42);
    EXPECT_EQ(*block.FindFloat(1), 0.5f);
    EXPECT_EQ(block.FindVector(2)[3], 4.0f);
    // ID 2 exists but holds a vector, so asking for a float gives null.
    EXPECT_EQ(block.FindFloat(2), nullptr);
    // Element 12 is the first of the last four floats, which shows that the matrix is stored in
    // the order given.
    EXPECT_EQ(((const float*)block.GetValues(*block.FindProperty(3, 4, 4)))[12], 5.0f);
    const MaterialPropertyBlock::Property* texture = block.FindProperty(4, 1, 1);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->texDim, kTexDimCUBE);
    EXPECT_EQ(*(const uint32_t*)block.GetValues(*texture), 42u);
}

TEST(MaterialPropertyBlock, ReplacementsKeepTheShape)
{
    MaterialPropertyBlock block;
    block.ReplaceFloat(1, 2.0f);
    block.ReplaceFloat(1, 3.0f);
    EXPECT_EQ(block.GetProperties().size(), 1u);
    EXPECT_EQ(*block.FindFloat(1), 3.0f);
    // ID 2 does not exist yet, so it is created with four components, and those not named are
    // zero.
    block.ReplaceVectorComponent(2, 7.0f, 4, 2);
    EXPECT_EQ(block.FindVector(2)[0], 0.0f);
    EXPECT_EQ(block.FindVector(2)[2], 7.0f);
    block.ReplaceVector(2, Vector4f(1, 1, 1, 1));
    EXPECT_EQ(block.FindVector(2)[2], 1.0f);
    block.ReplaceTexture(5, kTexDim2D, 9);
    block.ReplaceTexture(5, kTexDim3D, 10);
    EXPECT_EQ(block.FindProperty(5, 1, 1)->texDim, kTexDim3D);

    LogCapture log;
    // A float cannot replace a stored vector: the mismatch is logged and the old value stays. The
    // block still has three entries, IDs 1, 2 and 5.
    block.ReplaceFloat(2, 1.0f);
    EXPECT_TRUE(log.Contains("The material property is different from already stored property."));
    EXPECT_EQ(block.FindVector(2)[0], 1.0f);
    EXPECT_EQ(block.GetProperties().size(), 3u);
}

TEST(MaterialPropertyBlock, ColoursInALinearColorSpace)
{
    ScopedLinearColorSpace linear;
    MaterialPropertyBlock block;
    block.AddColor(1, ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    // 0.5 in sRGB is about 0.214 in linear light. GetColor converts back, hence the 0.5 below.
    EXPECT_NEAR(block.FindVector(1)[0], 0.214f, 1e-3f);
    EXPECT_EQ(block.FindVector(1)[3], 0.5f);
    ColorRGBAf color;
    ASSERT_TRUE(block.GetColor(1, color));
    EXPECT_NEAR(color.r, 0.5f, 1e-3f);
    // Alpha is coverage: never converted.
    block.ReplaceColorComponent(1, 0.5f, 4, 3);
    EXPECT_EQ(block.FindVector(1)[3], 0.5f);
    block.ReplaceColorComponent(1, 0.5f, 4, 1);
    EXPECT_NEAR(block.FindVector(1)[1], 0.214f, 1e-3f);
    EXPECT_FALSE(block.GetColor(9, color));
}
