/*
 * Tests the OpenGL ES 3.0 device as a whole: the capabilities it reports, texture binding and
 * deletion, immediate-mode drawing, matrices held in a uniform block, and the buffer pool's frame
 * count. Most tests first bring the device to a known state, then open a GL call log and repeat an
 * operation, so the log shows what the device skips or shares. Capabilities and the pool are
 * shared beyond a single test, so changes to the first are put back and the second is compared
 * relative to its earlier value.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlesCapabilities.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"
#include "tests/GfxDevice/GLES30/GLES30TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Repeats the same three corners, so any count covers the same area. A count that is no multiple
// of three leaves vertices over that form no triangle: 10 vertices draw three.
void DrawImmediateTriangles(GfxDevice& device, int vertices)
{
    const float corners[3][2] = {{-0.9f, -0.9f}, {0.9f, -0.9f}, {0.0f, 0.9f}};
    device.ImmediateBegin(kPrimitiveTriangles);
    for (int i = 0; i < vertices; ++i)
        device.ImmediateVertex(corners[i % 3][0], corners[i % 3][1], 0);
    device.ImmediateEnd();
}

void SetDrawState(GfxDevice& device, const DeviceBlendState* blend)
{
    device.SetBlendState(blend, 0.0f);
    // With the depth test and culling off, neither earlier depth values nor the winding of a shape
    // can hide it.
    device.SetDepthState(device.CreateDepthState(GfxDepthStateDesc{false, {}, kFuncDisabled}));
    device.SetRasterState(device.CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
}
} // namespace

TEST_F(GLES30DeviceTest, CapabilitiesAndIdentity)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    EXPECT_EQ(Device().GetRenderer(), kGfxRendererOpenGLES30);
    EXPECT_TRUE(caps.hasGLSL300);
    EXPECT_TRUE(caps.has3DTextures);
    EXPECT_TRUE(caps.hasMultisample);
    EXPECT_FALSE(caps.hasMultisampledRenderToTexture);
    EXPECT_GE(caps.maxSamples, 4);
    EXPECT_LE(caps.maxVertexAttribs, 11);
    EXPECT_EQ(caps.halfFloatType, (unsigned)GL_HALF_FLOAT);
    EXPECT_TRUE(caps.hasTransformFeedbackSkinning);
    EXPECT_GT(caps.maxUniformBlockSize, 0);
    EXPECT_GT(caps.maxVertexUniformComponents, 0);
    EXPECT_TRUE(caps.textureFormats[34]);
    EXPECT_FALSE(caps.renderTextureFormats[10]);
    EXPECT_FALSE(caps.noShadows);
    EXPECT_FALSE(caps.isMaliEmulator);
    // Queries must go through the core ES 3.0 functions, so the addresses themselves are compared.
    EXPECT_EQ(GetGlesQueryEntryPoints().genQueries, &::glGenQueries);
    EXPECT_EQ(GetGlesQueryEntryPoints().getQueryObjectuiv, &::glGetQueryObjectuiv);
}

TEST_F(GLES30DeviceTest, SetTextureBindsOnlyTexturesWithAGLName)
{
    // No GL name: neither the unit nor the active unit changes.
    GLES30CallLog log;
    // This ID was never registered with a GL name, so the call has to return before it touches GL.
    Device().SetTexture(kShaderFragment, 3, 3, (TextureID)987654, kTexDim2D,
                        std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.Count("glActiveTexture"), 0);
    EXPECT_EQ(log.Count("glBindTexture"), 0);

    const TextureID volume = Device().CreateTextureID();
    GLuint name = 0;
    glGenTextures(1, &name);
    // The ID reaches GL only through this registration, which links it to the generated name.
    Device().RegisterNativeTexture(volume, (intptr_t)name);
    log.Clear();
    Device().SetTexture(kShaderFragment, 2, 2, volume, kTexDim3D, std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.Count("glBindTexture"), 1);
    GLint bound = 0;
    // The query reads the active unit, so it also relies on SetTexture leaving unit 2 active.
    glGetIntegerv(GL_TEXTURE_BINDING_3D, &bound);
    EXPECT_EQ((GLuint)bound, name);
    // Bound already: nothing again.
    log.Clear();
    Device().SetTexture(kShaderFragment, 2, 2, volume, kTexDim3D, std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.Count("glBindTexture"), 0);
    Device().DeleteTexture(volume);

    // Texture coordinates take attributes 3 and up of the 11 this device allows.
    EXPECT_EQ(Device().CreateTextureCombiners(8, nullptr, nullptr, false, false), nullptr);
    TextureCombinersHandle* seven = Device().CreateTextureCombiners(7, nullptr, nullptr, false, false);
    EXPECT_NE(seven, nullptr);
    Device().DeleteTextureCombiners(seven);
    // The handle is passed by reference and cleared by the deletion.
    EXPECT_EQ(seven, nullptr);
}

TEST_F(GLES30DeviceTest, ImmediateListsFromClientMemoryOrAPooledBuffer)
{
    SetOrthoCamera();
    SetDrawState(Device(), OpaqueBlend());
    // A first draw before any log opens, so that making the program and uploading its matrices do
    // not count as vertex uploads below.
    DrawImmediateTriangles(Device(), 3);
    struct Row
    {
        int vertices;
        bool pooled;
    };
    // 9 vertices are 1980 bytes, 10 are 2200.
    for (const Row& row : {Row{9, false}, Row{10, true}})
    {
        SCOPED_TRACE(row.vertices);
        GLES30CallLog log;
        DrawImmediateTriangles(Device(), row.vertices);
        // Both calls are summed because a pooled buffer may be filled by either, depending on
        // whether it already has storage. At 220 bytes a vertex, the switch lies between 1980 and
        // 2200 bytes.
        EXPECT_EQ(log.Count("glBufferSubData") + log.Count("glBufferData") > 0, row.pooled);
        EXPECT_EQ(log.Count("glDrawArrays"), 1);
    }
}

TEST_F(GLES30DeviceTest, ImmediateQuadsShareOneIndexListUntilTheStateIsLost)
{
    SetOrthoCamera();
    SetDrawState(Device(), OpaqueBlend());
    auto quad = [this]
    {
        Device().ImmediateBegin(kPrimitiveQuads);
        Device().ImmediateVertex(-0.5f, -0.5f, 0);
        Device().ImmediateVertex(0.5f, -0.5f, 0);
        Device().ImmediateVertex(0.5f, 0.5f, 0);
        Device().ImmediateVertex(-0.5f, 0.5f, 0);
        Device().ImmediateEnd();
    };
    quad();
    const DataBufferGLES30* first = Device30().GetQuadIndexBuffer();
    ASSERT_NE(first, nullptr);
    // With six 16-bit indices a quad, 6144 bytes hold the indices of 512 quads, far more than the
    // one drawn, so later draws can share the list.
    EXPECT_EQ(first->GetSize(), 6144);
    EXPECT_EQ(first->GetUsage(), kDataBufferStaticIndices);
    GLES30CallLog log;
    quad();
    EXPECT_EQ(Device30().GetQuadIndexBuffer(), first);
    // The four vertices are 880 bytes, small enough for client memory, and the matrices are
    // unchanged, so nothing at all is uploaded.
    EXPECT_EQ(log.Count("glBufferData"), 0);
    EXPECT_EQ(log.Count("glDrawElements"), 1);
    Device().InvalidateState();
    EXPECT_EQ(Device30().GetQuadIndexBuffer(), nullptr);
    log.Clear();
    // Invalidating drops the device's knowledge of the current states too, so they are set again
    // before the draw.
    SetDrawState(Device(), OpaqueBlend());
    quad();
    EXPECT_NE(Device30().GetQuadIndexBuffer(), nullptr);
    EXPECT_EQ(log.Count("glBufferData"), 1);
}

TEST_F(GLES30DeviceTest, GeneratedProgramsKeepTheirMatricesInAUniformBlock)
{
    const float clear[4] = {0, 0, 0, 1};
    Device().Clear(kGfxClearAll, clear, 1.0f, 0);
    SetOrthoCamera();
    SetDrawState(Device(), OpaqueBlend());
    Device().ImmediateColor(1, 1, 1, 1);
    DrawImmediateTriangles(Device(), 3);
    ConstantBufferCache& cache = Device30().GetConstantBufferCache();
    // The generated program has a single block, created by the first draw and bound to point 0.
    ASSERT_EQ(cache.GetBufferCount(), 1u);
    EXPECT_EQ(cache.GetBindingPoint(0), 0);
    EXPECT_FALSE(cache.IsDirty(0));
    // The same matrices again upload nothing.
    GLES30CallLog log;
    DrawImmediateTriangles(Device(), 3);
    // No matrix may go through a plain uniform; the block is bound for each draw even when its
    // bytes are unchanged.
    EXPECT_EQ(log.Count("glUniformMatrix4fv"), 0);
    EXPECT_EQ(log.Count("glBufferData"), 0);
    EXPECT_EQ(log.Count("glBindBufferBase"), 1);
    // The triangle is drawn with the block's matrix.
    const std::vector<uint8_t> frame = ReadFrame();
    // Byte offset of a pixel on the middle column, a little below the centre and inside the
    // triangle. For a frame of 64 pixels that is row 24, column 32: (24 * 64 + 32) * 4 = 6272.
    const size_t centre = ((size_t)(kGoldenFrameSize * 3 / 8) * kGoldenFrameSize + kGoldenFrameSize / 2) * 4;
    // Alpha is left out of the sum, because the clear already set it to 1 and it would pass
    // without a triangle.
    EXPECT_GT(frame[centre] + frame[centre + 1] + frame[centre + 2], 0);
}

TEST_F(GLES30DeviceTest, EndFrameAdvancesThePool)
{
    // The pool is shared by the whole process, so only the difference is known, not the frame
    // number.
    const unsigned before = DataBufferPoolGLES30::Get().GetFrame();
    Device().BeginFrame();
    Device().EndFrame();
    EXPECT_EQ(DataBufferPoolGLES30::Get().GetFrame(), before + 1);
}

// On the Mali emulator one texture name is generated right after each deletion; elsewhere, and
// for an ID without a GL name, nothing is.
TEST_F(GLES30DeviceTest, DeletingATextureOnTheMaliEmulatorGeneratesOneName)
{
    const DeviceCapabilities saved = GetDeviceCapabilities();
    for (const bool emulator : {false, true})
    {
        SCOPED_TRACE(emulator ? "Mali emulator" : "other GPU");
        // The capabilities are one shared object that the device reads at the deletion, so setting
        // the flag is enough to switch the behaviour.
        GetDeviceCapabilities().isMaliEmulator = emulator;
        const TextureID texture = Device().CreateTextureID();
        GLuint name = 0;
        glGenTextures(1, &name);
        Device().RegisterNativeTexture(texture, (intptr_t)name);
        GLES30CallLog log;
        Device().DeleteTexture(texture);
        // The exact list is compared: the new name must come after the deletion, and no other GL
        // call may appear.
        ASSERT_EQ(log.Calls().size(), emulator ? 2u : 1u);
        EXPECT_EQ(log.Calls()[0], "glDeleteTextures");
        if (emulator)
        {
            EXPECT_EQ(log.Calls()[1], "glGenTextures");
        }
        log.Clear();
        Device().DeleteTexture(texture); // no GL name any more
        EXPECT_TRUE(log.Calls().empty());
    }
    // Later tests read the same capabilities, so the saved copy goes back.
    GetDeviceCapabilities() = saved;
}
