// What the cameras answer the shader runtime, in frames: the scene's fog on passes that name none,
// the passes' own stencil state, and grab passes that copy the camera's frame; the light pre-pass
// keeps the stencil to itself while it draws its own buffers.
#include "tests/Camera/RenderLoopTestSupport.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraShaderRenderServices.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/PrePassRenderLoop.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Shaders/ShaderRenderServices.h"
#include "Runtime/Textures/TempBufferPool.h"

#include <gtest/gtest.h>

namespace
{
// Flat colours, no lighting: what the frame shows is the fog, the stencil or the grab alone.
const char* const kFlatShader = R"(Shader "Test/Flat" {
    Properties { _Color ("Color", Color) = (1, 1, 1, 1) }
    SubShader { Pass { Color [_Color] } }
})";
const char* const kUnfoggedShader = R"(Shader "Test/Unfogged" {
    Properties { _Color ("Color", Color) = (1, 1, 1, 1) }
    SubShader { Pass { Fog { Mode Off } Color [_Color] } }
})";
// Drawn before the geometry: marks the stencil with 1 and draws no colour.
const char* const kStencilMaskShader = R"(Shader "Test/StencilMask" {
    SubShader { Tags { "Queue" = "Geometry-10" }
        Pass { ColorMask 0 ZWrite Off Stencil { Ref 1 Comp Always Pass Replace } }
    }
})";
const char* const kStencilMaskedShader = R"(Shader "Test/StencilMasked" {
    Properties { _Color ("Color", Color) = (1, 1, 1, 1) }
    SubShader { Pass { Stencil { Ref 1 Comp Equal } Color [_Color] } }
})";
// The frame behind the object, inverted (and opaque); the named grab copies once per camera.
const char* const kGrabShader = R"(Shader "Test/Grab" {
    SubShader { Tags { "Queue" = "Transparent" }
        GrabPass { "_Behind" }
        Pass { SetTexture [_Behind] { constantColor (1, 1, 1, 1) combine one - texture, constant } }
    }
})";

class ShaderRenderServicesTest : public RenderLoopTest
{
  protected:
    void SetUp() override
    {
        RenderLoopTest::SetUp();
        if (HasFatalFailure())
            return;
        CreateTempBufferPool();
    }
    void TearDown() override
    {
        if (TempBufferPool* pool = GetTempBufferPool())
            pool->DestroyAll();
        DestroyTempBufferPool();
        RenderLoopTest::TearDown();
    }
};
} // namespace

TEST_F(ShaderRenderServicesTest, TheCamerasAnswerTheShaderRuntime)
{
    CameraShaderRenderServices services;
    m_RenderSettings->SetUseFog(true);
    m_RenderSettings->SetFogMode(kFogExp2);
    EXPECT_EQ(services.GetGlobalFogMode(), kFogExp2);
    m_RenderSettings->SetUseFog(false);
    EXPECT_EQ(services.GetGlobalFogMode(), kFogDisabled);
    EXPECT_TRUE(services.IsPassStencilEnabled());
    // No camera renders between frames: a grab pass draws nothing.
    ShaderGrabCamera camera;
    EXPECT_FALSE(services.GetCurrentCamera(camera));
    int width = 0, height = 0;
    EXPECT_FALSE(services.GetActiveRenderTextureSize(width, height));
}

TEST_F(ShaderRenderServicesTest, PassesWithoutFogOfTheirOwnTakeTheScenesFog)
{
    MakeCamera("Main", Vector3f(0, 0, -1), Vector3f(0, 0, 1));
    Shader* flat = MakeShader(kFlatShader);
    Material* red = MakeMaterial(flat, ColorRGBAf(0.9f, 0.2f, 0.2f, 1));
    // Nearer to farther, left to right; the last one keeps its colour.
    MakeCube("Near", Vector3f(-1.5f, 0, 2.0f), red, 0.8f);
    MakeCube("Middle", Vector3f(-0.2f, 0, 4.0f), red, 1.2f);
    MakeCube("Far", Vector3f(1.8f, 0, 7.0f), red, 1.8f);
    MakeCube("Unfogged", Vector3f(0.0f, -1.9f, 7.0f),
             MakeMaterial(MakeShader(kUnfoggedShader), ColorRGBAf(0.9f, 0.2f, 0.2f, 1)), 1.8f);
    m_RenderSettings->SetFogColor(ColorRGBAf(0.6f, 0.7f, 0.8f, 1));
    m_RenderSettings->SetFogMode(kFogLinear);
    m_RenderSettings->SetLinearFogStart(1.0f);
    m_RenderSettings->SetLinearFogEnd(10.0f);
    m_RenderSettings->SetUseFog(true);
    RenderFrame();
    ExpectFrameMatchesGolden("scene-fog");
}

TEST_F(ShaderRenderServicesTest, PassesSetTheirOwnStencil)
{
    MakeCamera("Main", Vector3f(0, 0, -3), Vector3f(0, 0, 0));
    // A wide blue slab shows only where the mask cube marked the stencil, a green one beside it
    // everywhere.
    MakeCube("Mask", Vector3f(-0.6f, 0.3f, -0.5f), MakeMaterial(MakeShader(kStencilMaskShader)), 1.0f);
    Material* masked = MakeMaterial(MakeShader(kStencilMaskedShader), ColorRGBAf(0.2f, 0.4f, 0.95f, 1));
    MakeCube("Masked", Vector3f(-0.6f, 0, 1.0f), masked, 2.2f);
    MakeCube("Plain", Vector3f(1.6f, 0, 1.0f),
             MakeMaterial(MakeShader(kFlatShader), ColorRGBAf(0.3f, 0.9f, 0.3f, 1)), 1.2f);
    RenderFrame();
    ExpectFrameMatchesGolden("pass-stencil");
}

TEST_F(ShaderRenderServicesTest, AGrabPassShowsTheCamerasFrameBehindTheObject)
{
    MakeCamera("Main", Vector3f(0, 0, -3), Vector3f(0, 0, 0));
    Shader* flat = MakeShader(kFlatShader);
    MakeCube("Left", Vector3f(-1.0f, 0, 1.5f), MakeMaterial(flat, ColorRGBAf(0.9f, 0.3f, 0.2f, 1)), 1.6f);
    MakeCube("Right", Vector3f(1.0f, 0, 1.5f), MakeMaterial(flat, ColorRGBAf(0.2f, 0.8f, 0.3f, 1)), 1.6f);
    MakeCube("Glass", Vector3f(0, 0, -0.5f), MakeMaterial(MakeShader(kGrabShader)), 1.0f);
    RenderFrame();
    ExpectFrameMatchesGolden("grab-pass");
    // After the camera the named grab goes back to the pool: the next frame copies its own.
    MakeCube("Top", Vector3f(0, 0.9f, 1.0f), MakeMaterial(flat, ColorRGBAf(0.9f, 0.9f, 0.2f, 1)), 1.0f);
    RenderFrame();
    ExpectFrameMatchesGolden("grab-pass-next-frame");
}

TEST_F(ShaderRenderServicesTest, OnlyTheCamerasFrameIsGrabbedNotAnEarlierOnes)
{
    // The left half draws first; the right camera's grab sees only its own frame.
    Camera& left = MakeCamera("Left", Vector3f(0, 0, -3), Vector3f(0, 0, 0), Rectf(0, 0, 0.5f, 1));
    Camera& right =
        MakeCamera("Right", Vector3f(0, 0, -3), Vector3f(0, 0, 0), Rectf(0.5f, 0, 0.5f, 1), -1, 1);
    left.SetCullingMask(1u << 0);
    right.SetCullingMask(1u << 1);
    Shader* flat = MakeShader(kFlatShader);
    MakeCube("Red", Vector3f(0, 0, 1.0f), MakeMaterial(flat, ColorRGBAf(0.9f, 0.3f, 0.2f, 1)), 1.8f);
    MeshRenderer& blue =
        MakeCube("Blue", Vector3f(0, 0.3f, 1.0f), MakeMaterial(flat, ColorRGBAf(0.2f, 0.3f, 0.9f, 1)), 1.2f);
    blue.GetGameObject()->SetLayer(1);
    MakeCube("Glass", Vector3f(0, 0, -0.5f), MakeMaterial(MakeShader(kGrabShader)), 1.4f)
        .GetGameObject()
        ->SetLayer(1);
    RenderFrame();
    ExpectFrameMatchesGolden("grab-pass-two-cameras");
}
