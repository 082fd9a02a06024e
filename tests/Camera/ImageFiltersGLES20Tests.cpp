// The image-filter chain and Graphics.Blit on the OpenGL ES 2.0 device over Mesa: a frame rendered
// into the chain's texture, run through two filters into the back buffer, against a golden.

#include "Runtime/Camera/Graphics.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Modules/ICameras.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShadelineRuntime.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/Image/TextureFormat.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempBufferPool.h"
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A filter shader: the source through a GLSL expression of c (the sampled colour).
std::string MakeImageFilterShaderText(const char* name, const char* expression)
{
    // The expression is pasted into the fragment stage's main, so it has to be a GLSL vec4 that
    // reads at most c, uv and _MainTex. Both stages live in the "vp" text, split by the VERTEX and
    // FRAGMENT defines, and "fp" carries nothing but its header. With "vec4(1.0 - c.rgb, 1.0)" a
    // sampled (0.1, 0.2, 0.3) comes out as (0.9, 0.8, 0.7).
    return std::string("Shader \"") + name +
           "\" {\n"
           "    Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
           "    SubShader { Pass {\n"
           "        ZTest Always Cull Off ZWrite Off\n"
           "        Program \"vp\" { SubProgram \"gles \" { Keywords { } Bind \"vertex\" Vertex Bind "
           "\"texcoord\" TexCoord0 \"!!GLES\n"
           "#ifdef VERTEX\n"
           "attribute vec4 _glesVertex;\nattribute vec4 _glesMultiTexCoord0;\n"
           "uniform highp mat4 glstate_matrix_mvp;\nvarying highp vec2 uv;\n"
           "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }\n"
           "#endif\n"
           "#ifdef FRAGMENT\n"
           "uniform sampler2D _MainTex;\nvarying highp vec2 uv;\n"
           "void main() { lowp vec4 c = texture2D(_MainTex, uv); gl_FragData[0] = " +
           expression +
           "; }\n"
           "#endif\n"
           "\" } }\n"
           "        Program \"fp\" { SubProgram \"gles \" { Keywords { } \"!!GLES\" } }\n"
           "    } }\n"
           "}\n";
}

// The current camera covers the golden frame.
class ImageFilterTestCameras : public ICameras
{
  public:
    // The origin is zero and the other two values are the golden frame's size, so a chain texture
    // sized from the camera matches the back buffer pixel for pixel.
    bool GetWindowRect(int rect[4]) override
    {
        rect[0] = rect[1] = 0;
        rect[2] = rect[3] = kGoldenFrameSize;
        return true;
    }
    bool GetCurrentCameraPixelRect(int rect[4]) override { return GetWindowRect(rect); }
};

// The filters' materials, reached from their callbacks.
Material* s_InvertFilterMaterial = nullptr;
Material* s_HalveFilterMaterial = nullptr;
// Written by the callbacks in the order they run and cleared in SetUp, so a test sees its own
// calls and no earlier ones.
std::vector<std::string> s_ImageFilterCalls;

// The component goes unused because these tests register the filters with a null script.
void InvertImageFilter(Component*, RenderTexture* source, RenderTexture* destination)
{
    s_ImageFilterCalls.push_back("invert");
    Graphics::Blit(source, destination, s_InvertFilterMaterial, -1, true);
}

void HalveImageFilter(Component*, RenderTexture* source, RenderTexture* destination)
{
    // A null destination stands for the back buffer, so the recorded text also shows where the
    // chain sent this filter's result.
    s_ImageFilterCalls.push_back(destination ? "halve into a texture" : "halve into the back buffer");
    Graphics::Blit(source, destination, s_HalveFilterMaterial, -1, true);
}

class ImageFiltersGLES20Test : public GLES20DeviceTest
{
  protected:
    void SetUp() override
    {
        GLES20DeviceTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only. Without this check
        // the pool and the materials would be made on a device that failed to come up.
        if (HasFatalFailure())
            return;
        CreateTempBufferPool();
        // The fixture lends the address of its own member here, so the previous pointer is kept
        // and put back before the fixture is destroyed.
        m_PreviousCameras = SetCameras(&m_Cameras);
        s_InvertFilterMaterial =
            MakeMaterial(MakeImageFilterShaderText("Test/Invert", "vec4(1.0 - c.rgb, 1.0)"));
        s_HalveFilterMaterial =
            MakeMaterial(MakeImageFilterShaderText("Test/Halve", "vec4(c.rgb * 0.5, 1.0)"));
        s_ImageFilterCalls.clear();
    }
    void TearDown() override
    {
        // Pooled textures go while the pool and the device still exist. The pool can be null here,
        // since gtest runs TearDown even after SetUp has stopped early.
        if (TempBufferPool* pool = GetTempBufferPool())
            pool->DestroyAll();
        DestroyTempBufferPool();
        // Materials are deleted in a first pass so that none of them outlives the shader it uses.
        // The second pass looks the IDs up again: for {material, shader, material, shader} it
        // finds the materials gone and deletes the two shaders.
        for (int32_t id : m_Objects)
            if (Object* object = Object::IDToPointer(id))
                if (object->IsDerivedFrom(Material::kClassID))
                    DeleteObjectAndUnpersist(object);
        for (int32_t id : m_Objects)
            if (Object* object = Object::IDToPointer(id))
                DeleteObjectAndUnpersist(object);
        m_Objects.clear();
        s_InvertFilterMaterial = s_HalveFilterMaterial = nullptr;
        SetCameras(m_PreviousCameras);
        GLES20DeviceTest::TearDown();
    }

    // Gives null when the text yields no material, which the tests assert on before use. Instance
    // IDs are stored instead of pointers, so TearDown can tell an object that is already gone from
    // a live one.
    Material* MakeMaterial(const std::string& text)
    {
        Material* material = Material::CreateMaterialWithShaderText(text, 0);
        if (!material)
            return nullptr;
        m_Objects.push_back(material->GetInstanceID());
        // The shader is an object of its own beside the material, so it is listed too and deleted
        // in the second pass of TearDown.
        if (Shader* shader = material->GetShader())
            m_Objects.push_back(shader->GetInstanceID());
        return material;
    }

    // The scene the camera would draw: a dark ground with the pattern in the middle.
    void DrawImageFilterScene(GLES20TextureQuads& quads, TextureID pattern)
    {
        SetOrthoCamera();
        Device().SetBlendState(OpaqueBlend(), 0.0f);
        // With the depth test and culling off, the quad shows whatever the depth buffer holds and
        // whichever way it winds.
        Device().SetDepthState(Device().CreateDepthState(GfxDepthStateDesc{false, {}, kFuncDisabled}));
        Device().SetRasterState(Device().CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
        const float ground[4] = {0.1f, 0.2f, 0.3f, 1.0f};
        Device().Clear(kGfxClearAll, ground, 1.0f, 0);
        // The quad stops at 0.6 on each side, which leaves the plain ground visible in the
        // corners. The corner check of the blit copy test depends on that.
        quads.Draw(pattern, -0.6f, -0.6f, 0.6f, 0.6f);
    }

    ImageFilterTestCameras m_Cameras;
    ICameras* m_PreviousCameras = nullptr;
    std::vector<int32_t> m_Objects;
};
} // namespace

// Covers the whole path of a frame: draw into the chain's first texture, invert into a second one,
// halve into the back buffer. The call record proves the order and the golden proves the pixels.
TEST_F(ImageFiltersGLES20Test, TwoFiltersRunInOrderIntoTheBackBuffer)
{
    ASSERT_NE(s_InvertFilterMaterial, nullptr);
    ASSERT_NE(s_HalveFilterMaterial, nullptr);
    GLES20TextureQuads quads(Device());
    ASSERT_TRUE(quads.IsReady());
    const std::vector<uint8_t> pattern = MakeGLES20TexturePattern(8, 8);
    const TextureID patternTexture = Device().CreateTextureID();
    Device().UploadTexture2D(patternTexture, kTexDim2D, pattern.data(), (int)pattern.size(), 8, 8,
                             kTexFormatRGBA32, 1, 0, 0, 0, 0);
    Device().SetTextureParams(patternTexture, kTexDim2D, 0, 1, 1, false, 0);

    ImageFilters filters;
    filters.AddImageFilter(ImageFilter{nullptr, &InvertImageFilter, false, false});
    filters.AddImageFilter(ImageFilter{nullptr, &HalveImageFilter, false, false});
    // Comes after the filters are added, because an unforced chain without filters prepares no
    // target.
    filters.Prepare(false, false, 1);
    RenderTexture* first = filters.GetFirstTarget();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), kGoldenFrameSize) << "the camera's size";
    EXPECT_EQ(first->GetDepthFormat(), 2);

    // The scene has to land in the chain's texture, since that is the source the first filter
    // reads.
    ASSERT_TRUE(RenderTexture::SetActive(first));
    DrawImageFilterScene(quads, patternTexture);
    // The ground (0.1, 0.2, 0.3) is inverted to (0.9, 0.8, 0.7) and halved to (0.45, 0.4, 0.35).
    // The opposite order would give (0.95, 0.9, 0.85), so the golden depends on the order as well.
    filters.DoRender(nullptr, false, false, false, false);
    EXPECT_EQ(s_ImageFilterCalls, (std::vector<std::string>{"invert", "halve into the back buffer"}));
    EXPECT_EQ(filters.GetFirstTarget(), nullptr) << "given back to the pool at the end of the final stage";
    // Zero means that the texture between the two filters went back to the pool along with the
    // first target.
    EXPECT_EQ(GetTempBufferPool()->GetTakenCount(), 0u);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    ExpectFrameMatchesGolden("image-filters-invert-halve");

    // An invalid pass draws nothing and says so.
    LogCapture log;
    // The shader has a single pass, so 0 is its only valid index and 3 is out of range.
    Graphics::Blit(nullptr, nullptr, s_HalveFilterMaterial, 3, true);
    EXPECT_TRUE(log.Contains("Invalid pass number for Graphics.Blit"));
    // A raw device texture has no instance ID and is not in m_Objects, so the test deletes it
    // itself.
    Device().DeleteTexture(patternTexture);
}

TEST_F(ImageFiltersGLES20Test, TheBlitCopyShaderCopiesAForcedTextureToTheTarget)
{
    std::string text;
    ASSERT_TRUE(ReadFileToString(VORNA_SAMPLE_SHADER_DIR "/Internal-BlitCopy.shader", text));
    Material* copy = MakeMaterial(text);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetPassCount(), 1);
    GLES20TextureQuads quads(Device());
    ASSERT_TRUE(quads.IsReady());
    const std::vector<uint8_t> pattern = MakeGLES20TexturePattern(8, 8);
    const TextureID patternTexture = Device().CreateTextureID();
    Device().UploadTexture2D(patternTexture, kTexDim2D, pattern.data(), (int)pattern.size(), 8, 8,
                             kTexFormatRGBA32, 1, 0, 0, 0, 0);
    Device().SetTextureParams(patternTexture, kTexDim2D, 0, 1, 1, false, 0);

    // Taken from the pool without an ImageFilters object to give it back, so the test releases it
    // by hand at the end.
    RenderTexture* source = GetImageFilterTexture(true, false, false, 1);
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(RenderTexture::SetActive(source));
    DrawImageFilterScene(quads, patternTexture);
    Graphics::Blit(source, nullptr, copy, -1, true);
    // The frame starts with a corner pixel, which the pattern does not reach. The expected bytes
    // are 25.5, 51 and 76.5, and the tolerance of 2 absorbs the rounding to 8 bits.
    const std::vector<uint8_t> frame = ReadFrame();
    // The ground's colour at a corner, copied unchanged.
    EXPECT_NEAR(frame[0], 0.1 * 255, 2);
    EXPECT_NEAR(frame[1], 0.2 * 255, 2);
    EXPECT_NEAR(frame[2], 0.3 * 255, 2);
    GetTempBufferPool()->ReleaseTempBuffer(source);
    Device().DeleteTexture(patternTexture);
}
