// The depth textures of a light pre-pass camera: its depth-normals texture combined from the
// depth and normals buffers, and the objects drawn forward added to its depth texture.

#include "tests/Camera/RenderLoopTestSupport.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Graphics.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/MeshRenderer.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempBufferPool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// A full-screen pass that shows a global texture through a GLSL expression of c (its colour).
std::string MakeShowGlobalShaderText(const char* texture, const char* expression)
{
    return std::string(
               "Shader \"Test/ShowGlobal\" {\n"
               "    SubShader { Pass {\n"
               "        ZTest Always Cull Off ZWrite Off\n"
               "        Program \"vp\" { SubProgram \"gles \" { Keywords { } Bind \"vertex\" Vertex Bind "
               "\"texcoord\" TexCoord0 \"!!GLES\n"
               "#ifdef VERTEX\n"
               "attribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord0;\n"
               "uniform highp mat4 glstate_matrix_mvp;\nvarying highp vec2 uv;\n"
               "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = "
               "_glesMultiTexCoord0.xy; }\n"
               "#endif\n"
               "#ifdef FRAGMENT\n"
               "uniform sampler2D ") +
           texture + ";\nvarying highp vec2 uv;\nvoid main() { lowp vec4 c = texture2D(" + texture +
           ", uv); gl_FragData[0] = vec4(" + expression +
           ", 1.0); }\n"
           "#endif\n"
           "\" } }\n"
           "        Program \"fp\" { SubProgram \"gles \" { Keywords { } \"!!GLES\" } }\n"
           "    } }\n"
           "}\n";
}

// After the camera's scene: the shown texture drawn into a texture of the frame's size and read
// back from it.
struct Capture
{
    Material* show = nullptr;
    std::vector<uint8_t> pixels;
};

void CaptureShownTexture(void* data)
{
    Capture& capture = *static_cast<Capture*>(data);
    TempBufferPool* pool = GetTempBufferPool();
    RenderTexture* previous = RenderTexture::GetActive();
    RenderTexture* texture = pool->GetTempBuffer(kRenderGoldenWidth, kRenderGoldenHeight, 0, 0, 0,
                                                 TempBufferPool::kReadWriteLinear, 1);
    if (texture == nullptr)
        return;
    Graphics::Blit(nullptr, texture, capture.show, -1, true);
    capture.pixels.assign(size_t(kRenderGoldenWidth) * kRenderGoldenHeight * 4, 0);
    GetGfxDevice().CaptureScreenshot(0, 0, kRenderGoldenWidth, kRenderGoldenHeight, capture.pixels.data());
    RenderTexture::SetActive(previous);
    pool->ReleaseTempBuffer(texture);
}

class PrePassDepthTest : public RenderLoopTest
{
  protected:
    void SetUp() override
    {
        RenderLoopTest::SetUp();
        if (HasFatalFailure())
            return;
        CreateTempBufferPool();
        m_PreviousCameras = SetCameras(&m_Cameras);
        m_SavedCapabilities = GetDeviceCapabilities();
        if (!GetDeviceCapabilities().hasDepthTextures)
            GTEST_SKIP() << "the device has no depth textures";
        DeriveLightPrePassSupport(GetDeviceCapabilities(), 0);
        m_Forward = LoadSampleShader("Lit-Diffuse.shader");
        m_PrePass = LoadSampleShader("Lit-PrePassDiffuse.shader");
        LoadSampleShader("Internal-PrePassLighting.shader");
        LoadSampleShader("Internal-BlitCopy.shader");
        LoadSampleShader("Camera-DepthTexture.shader");
        LoadSampleShader("Camera-DepthNormalTexture.shader");
    }
    void TearDown() override
    {
        if (m_Capture.show != nullptr)
            GetRenderManager().RemoveOnRenderObject(&CaptureShownTexture, &m_Capture);
        RenderTexture::SetActive(nullptr);
        if (TempBufferPool* pool = GetTempBufferPool())
            pool->DestroyAll();
        DestroyTempBufferPool();
        SetCameras(m_PreviousCameras);
        RenderLoopTest::TearDown();
        GetDeviceCapabilities() = m_SavedCapabilities;
    }

    // Reads the global texture back after every frame the camera draws from now on.
    void CaptureGlobalTexture(const char* texture, const char* expression)
    {
        m_Capture.show = MakeMaterial(MakeShader(MakeShowGlobalShaderText(texture, expression)));
        GetRenderManager().AddOnRenderObject(&CaptureShownTexture, &m_Capture);
    }

    // Two cubes seen from above and in front, lit by a sun.
    Camera& MakeScene(Shader* left, Shader* right)
    {
        Camera& camera = MakeCamera("Main", Vector3f(0, 1.5f, -3.6f), Vector3f(0, 0, 0), Rectf(0, 0, 1, 1),
                                    kRenderPathPrePass);
        camera.SetFar(10.0f);
        MakeCube("Left", Vector3f(-0.9f, 0, 0), MakeMaterial(left));
        m_Right = &MakeCube("Right", Vector3f(0.9f, 0, 0.5f), MakeMaterial(right));
        m_Sun = &AddDirectionalLight(Vector3f(-0.4f, -1, 0.6f));
        return camera;
    }

    void SetSunShadows(int type)
    {
        ShadowSettings shadows = m_Sun->GetShadowSettings();
        shadows.m_Type = type;
        m_Sun->SetShadowSettings(shadows);
    }

    CurrentCameraRects m_Cameras;
    ICameras* m_PreviousCameras = nullptr;
    DeviceCapabilities m_SavedCapabilities;
    Shader* m_PrePass = nullptr;
    Shader* m_Forward = nullptr;
    Capture m_Capture;
    MeshRenderer* m_Right = nullptr;
    Light* m_Sun = nullptr;
};

// Pixels whose channels differ by more than the golden tolerance.
int CountDifferentPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int different = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a[i + c]) - int(b[i + c])) > kRenderGoldenTolerance)
            {
                ++different;
                break;
            }
    return different;
}
// Pixels whose channel is below 250: nearer than the far plane in a shown depth (red) or
// depth-normals (blue) texture.
int CountNearerThanFar(const std::vector<uint8_t>& frame, int channel)
{
    int count = 0;
    for (size_t i = 0; i + 3 < frame.size(); i += 4)
        count += frame[i + channel] < 250;
    return count;
}

// The lines of the trace from the first one that starts with from.
std::string TraceFrom(const std::string& trace, const char* from)
{
    const size_t at = trace.find(from);
    return at == std::string::npos ? std::string() : trace.substr(at);
}
} // namespace

TEST_F(PrePassDepthTest, CombinedDepthNormalsMatchTheForwardCamerasOwn)
{
    LoadSampleShader("Internal-CombineDepthNormals.shader");
    Camera& camera = MakeScene(m_PrePass, m_PrePass);
    camera.SetDepthTextureMode(kDepthTextureDepthNormals);
    CaptureGlobalTexture("_CameraDepthNormalsTexture", "c.rgb");
    const std::string trace = RenderTrace();
    EXPECT_NE(trace.find("prepass depth normals combined\n"), std::string::npos) << trace;
    // The camera draws no depth-normals texture of its own on this path.
    EXPECT_EQ(trace.find("depth texture _CameraDepthNormalsTexture"), std::string::npos) << trace;
    const std::vector<uint8_t> combined = m_Capture.pixels;
    ASSERT_FALSE(combined.empty());
    // The middle of the frame lies between the cubes: the cleared value; a cube's top is not.
    const size_t background =
        (size_t(kRenderGoldenHeight - 4) * kRenderGoldenWidth + kRenderGoldenWidth / 2) * 4;
    EXPECT_NEAR(combined[background], 128, 1);
    EXPECT_NEAR(combined[background + 1], 128, 1);
    EXPECT_EQ(combined[background + 2], 255);
    EXPECT_GT(CountNearerThanFar(combined, 2), 200) << "the two cubes";
    EXPECT_EQ(GetTempBufferPool()->GetTakenCount(), 0u);

    // The forward camera draws the same objects with its replacement shader.
    camera.SetRenderingPath(kRenderPathForward);
    const std::string forwardTrace = RenderTrace();
    ASSERT_NE(forwardTrace.find("depth texture _CameraDepthNormalsTexture"), std::string::npos)
        << forwardTrace;
    const std::vector<uint8_t>& drawn = m_Capture.pixels;
    ASSERT_EQ(combined.size(), drawn.size());
    // Triangle edges may fall on other pixels.
    EXPECT_LE(CountDifferentPixels(combined, drawn), kRenderGoldenWidth * kRenderGoldenHeight / 100);
}

TEST_F(PrePassDepthTest, WithoutTheCombiningShaderThereIsNoDepthNormalsTexture)
{
    Camera& camera = MakeScene(m_PrePass, m_PrePass);
    camera.SetDepthTextureMode(kDepthTextureDepthNormals);
    const std::string trace = RenderTrace();
    EXPECT_EQ(trace.find("depth normals"), std::string::npos) << trace;
    // The frame is drawn all the same and every texture went back.
    EXPECT_NE(trace.find("mode=PREPASSFINAL"), std::string::npos) << trace;
    EXPECT_EQ(GetTempBufferPool()->GetTakenCount(), 0u);
}

TEST_F(PrePassDepthTest, ForwardDrawnObjectsJoinTheDepthTextureWhenAskedOrShadowed)
{
    // The right cube has only forward passes: the pre-pass hands it back.
    Camera& camera = MakeScene(m_PrePass, m_Forward);
    GetRenderLoopSettings().shadowDistance = 20.0f;
    struct Row
    {
        const char* name;
        int depthMode;
        int sunShadows;
        bool receives;
        bool drawn;
    };
    const Row rows[] = {
        {"neither asked nor shadowed", 0, 0, true, false},
        {"a shadowed sun and a receiver", 0, 1, true, true},
        {"a shadowed sun and no receiver", 0, 1, false, false},
        {"depth asked: every hand-back object", kDepthTextureDepth, 0, false, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        camera.SetDepthTextureMode(row.depthMode);
        SetSunShadows(row.sunShadows);
        m_Right->SetReceiveShadows(row.receives);
        const std::string added = TraceFrom(RenderTrace(), "prepass hand-back depth count=");
        EXPECT_EQ(added.rfind("prepass hand-back depth count=1\n", 0) == 0, row.drawn) << added;
        EXPECT_EQ(
            added.find("replacement draw shader=Hidden/Camera-DepthTexture sub=0 pass=0 object=Right") !=
                std::string::npos,
            row.drawn)
            << added;
    }

    // Read back: the right cube's pixels are in the depth texture only when it was added.
    CaptureGlobalTexture("_CameraDepthTexture", "c.rrr");
    camera.SetDepthTextureMode(0);
    SetSunShadows(1);
    m_Right->SetReceiveShadows(false);
    RenderFrame();
    const int without = CountNearerThanFar(m_Capture.pixels, 0);
    m_Right->SetReceiveShadows(true);
    RenderFrame();
    const int with = CountNearerThanFar(m_Capture.pixels, 0);
    EXPECT_GT(without, 100) << "the left cube is drawn by the pre-pass";
    EXPECT_GT(with, without + 100) << "the right cube covers some hundred pixels";
    EXPECT_EQ(GetTempBufferPool()->GetTakenCount(), 0u);
}

// What the pre-pass did not draw itself joins the depth-normals texture: an object with only
// forward passes (handed back) and an object of the transparent queues; both show in the texture
// next to the pre-pass cube.
TEST_F(PrePassDepthTest, HandBackAndTransparentObjectsJoinTheDepthNormals)
{
    LoadSampleShader("Internal-CombineDepthNormals.shader");
    Camera& camera = MakeScene(m_PrePass, m_Forward);
    camera.SetDepthTextureMode(kDepthTextureDepthNormals);
    Material* glass = MakeMaterial(m_Forward, ColorRGBAf(1, 1, 1, 0.5f));
    glass->SetCustomRenderQueue(3000);
    MeshRenderer& front = MakeCube("Front", Vector3f(0, -0.6f, -1.2f), glass, 0.5f);
    CaptureGlobalTexture("_CameraDepthNormalsTexture", "c.rgb");
    const std::string trace = RenderTrace();
    ExpectPixelsMatchGolden(m_Capture.pixels, "prepass-depth-normals");
    EXPECT_NE(
        trace.find("depth-normals additions shader=Hidden/Camera-DepthNormalTexture entries=1\n"
                   "replacement draw shader=Hidden/Camera-DepthNormalTexture sub=0 pass=0 object=Right"),
        std::string::npos)
        << trace;
    EXPECT_NE(
        trace.find("depth-normals additions shader=Hidden/Camera-DepthNormalTexture entries=1\n"
                   "replacement draw shader=Hidden/Camera-DepthNormalTexture sub=0 pass=0 object=Front"),
        std::string::npos)
        << trace;
    // Only depth asked: the transparent cube joins the depth texture instead (the hand-back one
    // is drawn there by the pre-pass's own step).
    camera.SetDepthTextureMode(kDepthTextureDepth);
    const std::string depthTrace = RenderTrace();
    EXPECT_EQ(depthTrace.find("depth-normals additions"), std::string::npos) << depthTrace;
    EXPECT_NE(depthTrace.find("depth texture additions shader=Hidden/Camera-DepthTexture entries=1\n"
                              "replacement draw shader=Hidden/Camera-DepthTexture sub=0 pass=0 object=Front"),
              std::string::npos)
        << depthTrace;
    front.GetGameObject()->SetActive(0);
    EXPECT_EQ(GetTempBufferPool()->GetTakenCount(), 0u);
}
