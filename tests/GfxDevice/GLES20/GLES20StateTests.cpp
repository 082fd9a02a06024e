// The OpenGL ES 2.0 device's state: setters that filter repeats, state objects sending what
// their change needs, texture units, the alpha-test rule, and requests the device ignores.

#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES20/GlesDeviceCore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Points at the running test's local list while calls are recorded, and is null otherwise. A test
// sets it back to null before that list goes out of scope.
std::vector<std::string>* s_GLES20StateCalls = nullptr;
void RecordGLES20StateCall(const char* name)
{
    if (s_GLES20StateCalls)
        s_GLES20StateCalls->push_back(name);
}
} // namespace

TEST_F(GLES20DeviceTest, StateSettersFilterRepeatsAndImmediateModeReportsBadUnits)
{
    std::vector<std::string> calls;
    s_GLES20StateCalls = &calls;
    GlesCallObserver previous = SetGlesCallObserver(&RecordGLES20StateCall);
    // Forgetting the state makes the first setter below send its call whatever the fixture did
    // before. The clear then drops the calls of the reset itself.
    Device().InvalidateState();
    calls.clear();
    Device().DisableScissor();
    Device().DisableScissor();
    // Two requests give one call: the second finds the scissor known to be off.
    EXPECT_EQ(calls, std::vector<std::string>{"glDisable"});
    calls.clear();
    // Both settings take part in choosing the front face. Each one turned on changes the winding,
    // so neither call is filtered.
    Device().SetNormalizationBackface(0, true);
    Device().SetUserBackfaceMode(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"glFrontFace", "glFrontFace"}));
    SetGlesCallObserver(previous);
    s_GLES20StateCalls = nullptr;

    LogCapture log;
    Device().ImmediateTexCoord(8, 1, 2, 3);
    // An assertion rather than an expectation, since the next line reads the first entry.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find("Invalid unit for texcoord"), std::string::npos);
}

// A unit at or above the count in use binds again even when it holds the texture, and the count
// grows to it; below the count, holding it is enough. The state's reset forgets units, fog values
// and the scissor.
TEST_F(GLES20DeviceTest, TextureUnitsAboveTheCountInUseBindAgain)
{
    const TextureID texture = Device().CreateTextureID();
    const std::vector<uint8_t> pixels = MakeGLES20TexturePattern(4, 4);
    Device().UploadTexture2D(texture, kTexDim2D, pixels.data(), (int)pixels.size(), 4, 4, 4, 1, 0, 0, 0, 0);
    // A combiner object with one stage; applying it sets the number of units in use to 1.
    TextureCombinersHandle* one = Device().CreateTextureCombiners(1, nullptr, nullptr, false, false);
    TexEnvBinding binding = {};
    binding.texture = (int32_t)texture;
    binding.flags = kTexDim2D | 0x100;
    const Vector4f color(0, 0, 0, 0);
    Device().SetTextureCombinersThreadable(one, &binding, &color);
    EXPECT_EQ(GetTestGlesCore(Device()).GetActiveUnitCount(), 1);
    // Unit 3 is index 3, so the count becomes 3 + 1 = 4.
    Device().SetTexture(kShaderFragment, 3, 3, texture, kTexDim2D, 0.0f);
    EXPECT_EQ(GetTestGlesCore(Device()).GetActiveUnitCount(), 4);
    // Applying the single stage again takes the count back to 1 while unit 3 still holds the
    // texture. That is the state the next bind needs: held, but above the count.
    Device().SetTextureCombinersThreadable(one, &binding, &color);

    std::vector<std::string> calls;
    s_GLES20StateCalls = &calls;
    GlesCallObserver previous = SetGlesCallObserver(&RecordGLES20StateCall);
    Device().SetTexture(kShaderFragment, 3, 3, texture, kTexDim2D, 0.0f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "glBindTexture"), 1);
    EXPECT_EQ(GetTestGlesCore(Device()).GetActiveUnitCount(), 4);
    calls.clear();
    // The count is 4 again, so unit 3 now lies below it and holding the texture is enough to skip
    // the bind.
    Device().SetTexture(kShaderFragment, 3, 3, texture, kTexDim2D, 0.0f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "glBindTexture"), 0);
    SetGlesCallObserver(previous);
    s_GLES20StateCalls = nullptr;

    Device().SetScissorRect(0, 0, 8, 8);
    EXPECT_TRUE(Device().IsScissorEnabled());
    Device().InvalidateState();
    EXPECT_FALSE(Device().IsScissorEnabled());
    EXPECT_EQ(GetTestGlesCore(Device()).GetActiveUnitCount(), 0);
    EXPECT_EQ(Device().GetFogParams().mode, -1);
    EXPECT_EQ(Device().GetFogParams().density, -1.0f);
    // viewport[2] is the width. SetUp made it kGoldenFrameSize, and 0 shows that the reset forgets
    // the viewport too.
    int viewport[4];
    Device().GetViewport(viewport);
    EXPECT_EQ(viewport[2], 0);
    Device().DeleteTextureCombiners(one);
    Device().DeleteTexture(texture);
}

// A Greater alpha test against a reference of 0.01 or less is no test on this device (the
// GPU families it was tuned for skip it): a fragment of alpha 0 draws; at 0.02 it is discarded.
TEST_F(GLES20DeviceTest, AGreaterAlphaTestAgainstATinyReferenceIsOff)
{
    // The rule depends on this capability, so without it the first row could not hold.
    ASSERT_TRUE(GetDeviceCapabilities().isPowerVROrAdreno);
    GfxBlendStateDesc desc;
    desc.alphaTest = kFuncGreater;
    const DeviceBlendState* tested = Device().CreateBlendState(desc);
    // White is drawn over black, so red 255 means the fragment passed and 0 that it was discarded.
    const struct
    {
        float reference;
        uint8_t red;
    } rows[] = {{0.005f, 255}, {0.02f, 0}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.reference);
        const float black[4] = {0, 0, 0, 1};
        // This also sets an opaque blend state, so the tested state has to be set after it.
        BeginFlatFrame(black);
        // No stages means no texture, and the vertex colour comes out as it is. The handle is
        // deleted right after it is set, so the draw below must work without it.
        TextureCombinersHandle* noStages = Device().CreateTextureCombiners(0, nullptr, nullptr, false, false);
        Device().SetTextureCombiners(noStages, nullptr);
        Device().DeleteTextureCombiners(noStages);
        Device().SetBlendState(tested, row.reference);
        Device().ImmediateBegin(kPrimitiveQuads);
        // Alpha 0 is greater than neither reference. With the test in force both rows would stay
        // black; the first turns white only because a reference of 0.005 switches the test off.
        Device().ImmediateColor(1, 1, 1, 0);
        Device().ImmediateVertex(-1, -1, 0);
        Device().ImmediateVertex(1, -1, 0);
        Device().ImmediateVertex(1, 1, 0);
        Device().ImmediateVertex(-1, 1, 0);
        Device().ImmediateEnd();
        const std::vector<uint8_t> frame = ReadFrame();
        // The red byte of the pixel at column 32, row 32. The quad spans the whole -1 to 1 view,
        // so it covers this pixel.
        EXPECT_EQ(frame[(size_t)(32 * kGoldenFrameSize + 32) * 4], row.red);
    }
}

// Requests without a GL side on these devices: a flipped projection, sRGB writes, the global draw
// flag; before a plug-in draws nothing is forgotten, afterwards everything is.
TEST_F(GLES20DeviceTest, RequestsTheDevicesIgnoreChangeNothing)
{
    Matrix4x4f projection;
    projection.SetOrtho(-1, 1, -1, 1, -10, 10);
    Device().SetProjectionMatrix(projection);
    Device().SetFlipProjectionY(true);
    EXPECT_FALSE(Device().GetFlipProjectionY());
    // Element 5 is row 1, column 1 in either storage order. It is the vertical scale, whose sign
    // would change if the flip were applied.
    EXPECT_FLOAT_EQ(Device().GetProjectionMatrix()[5], projection.Get(1, 1));
    Device().SetSRGBWrite(true);
    EXPECT_FALSE(Device().GetSRGBWrite());
    Device().SetGlobalDrawFlag(true);
    EXPECT_FALSE(Device().GetGlobalDrawFlag());

    // Puts the scissor into a known off state, so the same request below is a repeat and sends a
    // call only if the device has forgotten it.
    Device().DisableScissor();
    std::vector<std::string> calls;
    s_GLES20StateCalls = &calls;
    GlesCallObserver previous = SetGlesCallObserver(&RecordGLES20StateCall);
    Device().BeginPluginRendering();
    Device().DisableScissor();
    EXPECT_TRUE(calls.empty());
    Device().EndPluginRendering();
    // Drops whatever the end of plug-in rendering sent, so the list shows the next request alone.
    calls.clear();
    Device().DisableScissor();
    EXPECT_EQ(calls, std::vector<std::string>{"glDisable"});
    SetGlesCallObserver(previous);
    s_GLES20StateCalls = nullptr;
}

// Each state change sends what the GL state needs and no more.
TEST_F(GLES20DeviceTest, StateObjectsSendWhatTheirChangeNeeds)
{
    GfxBlendStateDesc add;
    add.srcBlend = add.srcBlendAlpha = kBlendSrcAlpha;
    add.dstBlend = add.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    GfxBlendStateDesc max = add;
    max.blendOp = max.blendOpAlpha = kBlendOpMax;
    // Only the colour operation is changed. The factors stay at their defaults, which replace the
    // target, so this state counts as opaque in spite of its Max.
    GfxBlendStateDesc opaqueMax;
    opaqueMax.blendOp = kBlendOpMax;
    const DeviceBlendState* addState = Device().CreateBlendState(add);
    const DeviceBlendState* maxState = Device().CreateBlendState(max);
    const DeviceBlendState* opaqueMaxState = Device().CreateBlendState(opaqueMax);
    const DeviceDepthState* less = Device().CreateDepthState(GfxDepthStateDesc{true, {}, kFuncLess});
    const DeviceDepthState* off = Device().CreateDepthState(GfxDepthStateDesc{true, {}, kFuncDisabled});
    const DeviceRasterState* biased = Device().CreateRasterState(GfxRasterStateDesc{kCullBack, 1, 1.0f});
    const DeviceRasterState* unbiased = Device().CreateRasterState(GfxRasterStateDesc{kCullBack, 0, 0.0f});
    const DeviceRasterState* noCull = Device().CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f});
    GfxStencilStateDesc stencilDesc;
    stencilDesc.stencilEnable = true;
    const DeviceStencilState* stencil = Device().CreateStencilState(stencilDesc);
    // A reference to the shared capabilities, so a change made here is seen by the device. The
    // value is kept so that it can be put back.
    DeviceCapabilities& caps = GetDeviceCapabilities();
    const bool hadMinMax = caps.hasBlendMinMax;
    using Calls = std::vector<std::string>;
    // The before step sets up the starting state unrecorded; change is the step whose GL calls are
    // compared.
    struct Row
    {
        const char* name;
        std::function<void()> before;
        std::function<void()> change;
        Calls calls;
    };
    // The lists compare by content and order, so a row fails on an extra call, a lost one or a
    // swap, such as glEnable ahead of glDepthFunc. An empty list means the change must send
    // nothing at all. A stencil change sends function and operation twice, once for each face.
    const Row rows[] = {
        {"a disabled depth test keeps its function", [&] { Device().SetDepthState(less); },
         [&] { Device().SetDepthState(off); }, Calls{"glDisable"}},
        {"the test back on sends its function", [&] { Device().SetDepthState(off); },
         [&] { Device().SetDepthState(less); }, Calls{"glDepthFunc", "glEnable"}},
        {"an offset of (0, 0) is sent as it turns the offset off", [&] { Device().SetRasterState(biased); },
         [&] { Device().SetRasterState(unbiased); }, Calls{"glPolygonOffset", "glDisable"}},
        {"Max with the extension", [&] { Device().SetBlendState(addState, 0.0f); },
         [&] { Device().SetBlendState(maxState, 0.0f); }, Calls{"glBlendEquationSeparate"}},
        {"Max without the extension keeps the equations sent before",
         [&]
         {
             // The starting equations are sent while the extension still counts as present; it is
             // taken away only for the recorded step.
             Device().SetBlendState(addState, 0.0f);
             caps.hasBlendMinMax = false;
         },
         [&] { Device().SetBlendState(maxState, 0.0f); }, Calls{}},
        {"an opaque Max turns blending off and sends no equation",
         [&] { Device().SetBlendState(addState, 0.0f); },
         [&] { Device().SetBlendState(opaqueMaxState, 0.0f); }, Calls{"glDisable"}},
        {"culling on from off", [&] { Device().SetRasterState(noCull); },
         [&] { Device().SetRasterState(unbiased); }, Calls{"glCullFace", "glEnable"}},
        {"the same stencil and reference again", [&] { Device().SetStencilState(stencil, 3); },
         [&] { Device().SetStencilState(stencil, 3); }, Calls{}},
        {"another reference sends everything", [&] { Device().SetStencilState(stencil, 3); },
         [&] { Device().SetStencilState(stencil, 4); },
         Calls{"glEnable", "glStencilFuncSeparate", "glStencilOpSeparate", "glStencilFuncSeparate",
               "glStencilOpSeparate", "glStencilMask"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each row begins from forgotten state, so its result does not depend on the rows before
        // it.
        Device().InvalidateState();
        row.before();
        Calls calls;
        s_GLES20StateCalls = &calls;
        GlesCallObserver previous = SetGlesCallObserver(&RecordGLES20StateCall);
        row.change();
        SetGlesCallObserver(previous);
        s_GLES20StateCalls = nullptr;
        // Put back after every row, as one row turns it off and later rows and tests read the same
        // object.
        caps.hasBlendMinMax = hadMinMax;
        EXPECT_EQ(calls, row.calls);
    }

    // A depth-only render texture takes no colour, whatever the blend state's mask; the back
    // buffer takes it again.
    const bool hadDepthFormat = caps.renderTextureFormats[1];
    // Claims support for the format just long enough to create the surfaces. It is put back before
    // the assertion below, so a failure there cannot leave the capability changed.
    caps.renderTextureFormats[1] = true;
    RenderSurfaceHandle depthOnly = Device().CreateRenderColorSurface(0, 16, 16, 1, 0, kTexDim2D, 1, 0x40);
    RenderSurfaceHandle depth = Device().CreateRenderDepthSurface(0, 16, 16, 1, kTexDim2D, 1, 0);
    caps.renderTextureFormats[1] = hadDepthFormat;
    ASSERT_NE(depthOnly, nullptr);
    // Asks GL itself instead of the device's own record, and packs red, green, blue and alpha as
    // 8, 4, 2 and 1. All four on gives 15.
    auto colorMask = []
    {
        GLint mask[4] = {};
        GLES_CALL(glGetIntegerv)(GL_COLOR_WRITEMASK, mask);
        return (mask[0] ? 8 : 0) | (mask[1] ? 4 : 0) | (mask[2] ? 2 : 0) | (mask[3] ? 1 : 0);
    };
    // The same blend state is set after both target changes, so only the target differs. The mask
    // must still be sent the second time, or it would stay 0 for the back buffer.
    Device().SetRenderTargets(1, &depthOnly, depth, 0, -1);
    Device().SetBlendState(addState, 0.0f);
    EXPECT_EQ(colorMask(), 0);
    RenderSurfaceHandle backColor = Device().GetBackBufferColorSurface();
    Device().SetRenderTargets(1, &backColor, Device().GetBackBufferDepthSurface(), 0, -1);
    Device().SetBlendState(addState, 0.0f);
    EXPECT_EQ(colorMask(), 15);
    // The back buffer is the target again by now, so neither surface is in use when it is
    // destroyed.
    Device().DestroyRenderSurface(depthOnly);
    Device().DestroyRenderSurface(depth);
}
