// The clip texture, the GUI materials, and the built-in font and skin lookups.
#include "tests/IMGUI/IMGUITestSupport.h"

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/IMGUI/GUIClipStack.h"
#include "Runtime/IMGUI/GUIResources.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/TexEnvState.h"
#include "Runtime/Textures/GLTextureSettings.h"
#include "Runtime/Textures/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using GUIResourcesTest = IMGUITest;

// The clip texture's alpha at a texture coordinate, point sampled and clamped.
float SampleClipTexture(const Texture2D& texture, float u, float v)
{
    const int size = texture.GetDataWidth();
    const int x = std::clamp((int)std::floor(u * (float)size), 0, size - 1);
    const int y = std::clamp((int)std::floor(v * (float)size), 0, size - 1);
    return (float)texture.GetRawImageData()[y * size + x] / 255.0f;
}
} // namespace

TEST_F(GUIResourcesTest, TheClipTextureMasksOutsideTheRect)
{
    InitializeGUIClipTexture();
    Texture2D* texture = GetGUIClipTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetDataWidth(), 16);
    EXPECT_EQ(texture->GetDataHeight(), 16);
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(texture->GetSettings().m_FilterMode, (int)kTexFilterNearest);
    EXPECT_EQ(texture->GetSettings().m_WrapMode, (int)kTexWrapClamp);
    EXPECT_EQ(texture->GetHideFlags(), kHideAndDontSave);
    // Published for every shader, with eye-linear coordinates from the built-in matrix.
    const Shadeline::TexEnvState* published =
        Shadeline::GetGlobalPropertySheet()->FindTexEnvState(FastPropertyName::GetID("_GUIClipTexture"));
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(published->GetTexture(), texture);
    EXPECT_EQ(published->GetTexGen(), (int)kTexGenEyeLinear);
    EXPECT_EQ(published->GetMatrixProperty(), FastPropertyName::GetID("_GUIClipTextureMatrix"));
    // A second call makes nothing new.
    InitializeGUIClipTexture();
    EXPECT_EQ(GetGUIClipTexture(), texture);

    // Sampled through the matrix of a rect: 1 inside, 0 outside, a hard edge at the rect's border.
    const Rectf rect(10, 20, 100, 50);
    const Matrix4x4f m = GetGUIClipTextureMatrix(rect);
    auto alphaAt = [&](float x, float y)
    { return SampleClipTexture(*texture, m[0] * x + m[12], m[5] * y + m[13]); };
    EXPECT_EQ(alphaAt(10.5f, 20.5f), 1.0f);
    EXPECT_EQ(alphaAt(60, 45), 1.0f);
    EXPECT_EQ(alphaAt(109.5f, 69.5f), 1.0f);
    EXPECT_EQ(alphaAt(9.5f, 45), 0.0f);
    EXPECT_EQ(alphaAt(110.5f, 45), 0.0f);
    EXPECT_EQ(alphaAt(60, 19.5f), 0.0f);
    EXPECT_EQ(alphaAt(-500, 900), 0.0f);
    // Without width nothing is inside.
    const Matrix4x4f flat = GetGUIClipTextureMatrix(Rectf(10, 20, 0, 50));
    EXPECT_EQ(SampleClipTexture(*texture, flat[0] * 10 + flat[12], flat[5] * 45 + flat[13]), 0.0f);
}

TEST_F(GUIResourcesTest, MaterialsComeFromTheBuiltinGUIShaders)
{
    Material* blend = GetGUIBlendMaterial();
    Material* blit = GetGUIBlitMaterial();
    Material* text = GetGUIClipTextMaterial();
    ASSERT_NE(blend, nullptr);
    ASSERT_NE(blit, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(blend->GetShader()->GetName(), "Hidden/Internal-GUITextureClip");
    EXPECT_STREQ(blit->GetShader()->GetName(), "Hidden/Internal-GUITextureBlit");
    EXPECT_STREQ(text->GetShader()->GetName(), "Hidden/Internal-GUITextureClipText");
    EXPECT_EQ(blend->GetHideFlags(), kHideAndDontSave);
    EXPECT_EQ(GetGUIBlendMaterial(), blend);
    EXPECT_NE(GetGUIClipTexture(), nullptr);
}

TEST_F(GUIResourcesTest, BuiltinFontAndSkins)
{
    LogCapture log;
    EXPECT_EQ(GetBuiltinFont(), nullptr);
    EXPECT_TRUE(log.Contains("Couldn't load default font or font material!"));
    // Without the skin resource: null each time, and it is looked for again.
    for (int call = 0; call < 2; ++call)
        EXPECT_EQ(GetDefaultSkin(), nullptr);
    for (int index : {-1, 1, 2, 3})
        EXPECT_EQ(GetBuiltinSkin(index), nullptr) << index;
}
