#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderRenderServices.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Shaders/TexEnvState.h"
#include "tests/Shaders/ShadelineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// A camera of 64 x 32 pixels and a pool of numbered temporary textures.
class GrabPassServices : public IShaderRenderServices
{
  public:
    bool hasCamera = true;
    std::vector<int> given;
    std::vector<int> released;
    std::vector<int> grabbed;
    std::vector<int> bound;

    bool AreRenderTexturesEnabled() override { return true; }
    bool GetCurrentCamera(ShaderGrabCamera& camera) override
    {
        camera.pixelRect[2] = 63.6f;
        camera.pixelRect[3] = 32.2f;
        camera.screenViewportRect[2] = 64.0f;
        camera.screenViewportRect[3] = 32.0f;
        camera.projection.SetIdentity();
        return hasCamera;
    }
    RenderTexture* GetTemporaryTexture(int width, int height, int depthFormat, int colorFormat) override
    {
        EXPECT_EQ(width, 64);
        EXPECT_EQ(height, 32);
        EXPECT_EQ(depthFormat, 2);
        EXPECT_EQ(colorFormat, 7);
        given.push_back((int)given.size() + 1);
        return Handle(given.back());
    }
    void ReleaseTemporaryTexture(RenderTexture* texture) override { released.push_back(Number(texture)); }
    void GrabPixels(RenderTexture* texture, int, int, int, int) override
    {
        grabbed.push_back(Number(texture));
    }
    void SetGlobalGrabTexture(int nameID, RenderTexture* texture) override
    {
        bound.push_back(Number(texture));
        Shadeline::GetGlobalPropertySheet()->SetTextureByID(nameID, 100 + Number(texture), 64, 32, 1, 1, 1,
                                                            1);
    }

  private:
    // The handles are numbers in disguise; nothing dereferences them.
    static RenderTexture* Handle(int number)
    {
        return reinterpret_cast<RenderTexture*>(uintptr_t(number) * 16);
    }
    static int Number(RenderTexture* texture) { return (int)(reinterpret_cast<uintptr_t>(texture) / 16); }
};

class GrabPassTest : public ShadelineRuntimeTest
{
  protected:
    void SetUp() override
    {
        m_Previous = SetShaderRenderServices(&m_Services);
        GetDeviceCapabilities().npotRenderTextures = 1;
        ShadelineRuntimeTest::SetUp();
    }
    void TearDown() override
    {
        Shadeline::ReleaseGrabTextures();
        ShadelineRuntimeTest::TearDown();
        SetShaderRenderServices(m_Previous);
        GetDeviceCapabilities() = DeviceCapabilities();
    }

    GrabPassServices m_Services;
    IShaderRenderServices* m_Previous = nullptr;
};

const char* const kGrabShader = R"(Shader "Grab" { SubShader {
    GrabPass { }
    GrabPass { "_Named" }
    GrabPass { "_Named" }
    Pass { }
} })";
} // namespace

TEST_F(GrabPassTest, NamedGrabsCopyOncePerCameraTheDefaultEveryTime)
{
    Shader* shader = MakeShader(kGrabShader);
    ASSERT_TRUE(shader->IsSupported());
    for (int pass : {0, 1, 2, 0})
        EXPECT_EQ(shader->ApplyPass(0, pass, 0, nullptr), nullptr);
    // Default grabs: textures 1 and 3 (1 went back when 3 came); the named one: 2, copied once.
    EXPECT_EQ(m_Services.given, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m_Services.grabbed, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m_Services.released, (std::vector<int>{1}));
    EXPECT_EQ(m_Services.bound, (std::vector<int>{1, 2, 2, 3}));
    // The texture environment samples the screen through the projection.
    const Shadeline::TexEnvState* state =
        Shadeline::GetGlobalPropertySheet()->FindTexEnvState(FastPropertyName::GetID("_GrabTexture"));
    ASSERT_TRUE(state);
    EXPECT_EQ(state->GetTexGen(), kTexGenEyeLinear);
    EXPECT_EQ(state->GetMatrix().Get(0, 0), 0.5f);
    EXPECT_EQ(state->GetMatrix().Get(1, 1), 0.5f); // OpenGL row order
    EXPECT_EQ(state->GetMatrix().Get(1, 3), 0.5f);
    // After the camera every texture goes back to the pool, and the next grab copies again.
    Shadeline::ReleaseGrabTextures();
    std::vector<int> released = m_Services.released;
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<int>{1, 2, 3}));
    shader->ApplyPass(0, 1, 0, nullptr);
    EXPECT_EQ(m_Services.grabbed.back(), 4);
}

TEST_F(GrabPassTest, NoCameraNoGrab)
{
    Shader* shader = MakeShader(kGrabShader);
    m_Services.hasCamera = false;
    shader->ApplyPass(0, 0, 0, nullptr);
    EXPECT_TRUE(m_Services.given.empty());
    EXPECT_TRUE(m_Services.bound.empty());
}

TEST_F(ShadelineRuntimeTest, GrabPassesNeedRenderTextures)
{
    // The null services have no render textures: the sub-shader cannot be used.
    Shader* shader =
        MakeShader(R"(Shader "Grab" { SubShader { GrabPass { } Pass { } } SubShader { Pass { } } })");
    ASSERT_TRUE(shader->IsSupported());
    ASSERT_EQ(shader->GetParsedForm()->GetSubShaderCount(), 1);
    EXPECT_EQ(shader->GetParsedForm()->GetSubShader(0)->GetTotalPassCount(), 1);
}
