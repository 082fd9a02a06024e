// Uniform blocks of "!!GLES3" programs on the OpenGL ES 3.0 device: each block becomes a constant
// buffer of the program's set, bound to its own binding point, and its values and built-ins reach
// the draw through the device's constant-buffer cache.

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GLES20/GlslProgramGLES.h"
#include "Runtime/GfxDevice/GLES30/ConstantBufferCache.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "tests/GfxDevice/GLES30/GLES30TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Both stages share one source and are told apart by the defines. Under std140 _Offset sits at
// byte 0 and _Color at byte 16, which makes Tint 32 bytes. Multiplying _Offset by 0.0 gives it a
// use without changing the colour, and _Outside is the one uniform kept out of a block.
const char* const kBlockProgram = "!!GLES3\n"
                                  "#ifdef VERTEX\n"
                                  "#version 300 es\n"
                                  "in vec4 _glesVertex;\n"
                                  "uniform PerDraw { mat4 glstate_matrix_mvp; };\n"
                                  "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                                  "#endif\n"
                                  "#ifdef FRAGMENT\n"
                                  "#version 300 es\n"
                                  "layout(std140) uniform Tint { vec4 _Offset; vec4 _Color; };\n"
                                  "uniform vec4 _Outside;\n"
                                  "out vec4 fragColor;\n"
                                  "void main() { fragColor = _Color + _Offset * 0.0 + _Outside; }\n"
                                  "#endif\n";

// Buffers carry a name ID rather than text, so the name is converted the same way before
// comparing. Returns null when no block matches; otherwise the pointer refers into params and
// lasts no longer than its list.
const GpuProgramParamSet::ConstantBuffer* FindBuffer(const GpuProgramParamSet& params, const char* name)
{
    for (const GpuProgramParamSet::ConstantBuffer& buffer : params.GetConstantBuffers())
        if (buffer.nameID == GetUniformBlockNameID(name))
            return &buffer;
    return nullptr;
}

// The centre pixel of the frame, RGBA.
std::vector<uint8_t> CentrePixel(const std::vector<uint8_t>& frame)
{
    // Row times width plus column, at 4 bytes per pixel, in a square frame without row padding. A
    // size of 64 would give (32 * 64 + 32) * 4 = 8320.
    const size_t at = ((size_t)(kGoldenFrameSize / 2) * kGoldenFrameSize + kGoldenFrameSize / 2) * 4;
    return std::vector<uint8_t>(frame.begin() + (long)at, frame.begin() + (long)at + 4);
}
} // namespace

TEST_F(GLES30DeviceTest, UniformBlocksOfAGLES3ProgramBecomeItsConstantBuffers)
{
    CreateGpuProgramOutput output;
    GpuProgram* program = Device().CreateGpuProgram(kBlockProgram, output);
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->IsSupported());
    // Refers into output, which therefore has to outlive the draws below.
    const GpuProgramParamSet& params = *output.GetParams();
    ASSERT_EQ(params.GetConstantBuffers().size(), 2u);
    const GpuProgramParamSet::ConstantBuffer* perDraw = FindBuffer(params, "PerDraw");
    const GpuProgramParamSet::ConstantBuffer* tint = FindBuffer(params, "Tint");
    ASSERT_NE(perDraw, nullptr);
    ASSERT_NE(tint, nullptr);
    // On a shared binding point both blocks would read the same buffer.
    EXPECT_NE(perDraw->bindIndex, tint->bindIndex);
    EXPECT_EQ(tint->size, 32);
    // The block's vectors sit at their byte offsets; the matrix is the built-in's, in its block.
    ASSERT_EQ(tint->valueParams.size(), 2u);
    // Sorted because the order in which the set lists a block's vectors is not assumed here; the
    // draw below also looks at the index before it picks a value.
    std::vector<int> offsets = {tint->valueParams[0].index, tint->valueParams[1].index};
    std::sort(offsets.begin(), offsets.end());
    EXPECT_EQ(offsets, (std::vector<int>{0, 16}));
    EXPECT_EQ(params.GetValueParams().size(), 1u) << "the uniform outside any block";
    EXPECT_EQ(params.GetBuiltinParams()[0].index, 0);
    EXPECT_EQ(params.GetBuiltinParams()[0].constantBufferID, perDraw->nameID);
    ConstantBufferCache& cache = Device30().GetConstantBufferCache();
    // The cache belongs to the device and may hold buffers of other programs, so this count is a
    // lower bound here and a baseline after drawing.
    const size_t registered = cache.GetBufferCount();
    EXPECT_GE(registered, 2u);

    const float clear[4] = {0, 0, 0, 1};
    Device().Clear(kGfxClearAll, clear, 1.0f, 0);
    SetOrthoCamera();
    Device().SetBlendState(OpaqueBlend(), 0.0f);
    // Depth testing and culling are off, so neither the quad's depth nor its winding can hide it.
    Device().SetDepthState(Device().CreateDepthState(GfxDepthStateDesc{false, {}, kFuncDisabled}));
    Device().SetRasterState(Device().CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
    // The set's own value first, then the block's, in the order the set lists them.
    auto draw = [&](const float color[4])
    {
        // The offset's nines vanish in the shader's multiplication by zero. Were the two vectors
        // swapped, they would arrive as the colour and saturate it.
        const float outside[4] = {0, 0, 0.25f, 0}, offset[4] = {9, 9, 9, 9};
        std::vector<uint8_t> values((size_t)params.GetValuesSize());
        // 16 bytes for _Outside and 32 for Tint. The matrix is not among them: it is a built-in
        // that the device fills from the camera state.
        ASSERT_EQ(values.size(), 48u);
        std::memcpy(values.data(), outside, 16);
        // The block's vectors go to bytes 16 and 32 in listed order, whatever their offsets in the
        // block are.
        for (size_t i = 0; i < 2; ++i)
            std::memcpy(values.data() + 16 * (i + 1), tint->valueParams[i].index == 0 ? offset : color, 16);
        // Program, parameter set and values are matched by slot, so all three use slot 1 and leave
        // slot 0 null.
        GpuProgram* programs[kShaderTypeCount] = {nullptr, program};
        const GpuProgramParamSet* sets[kShaderTypeCount] = {nullptr, &params};
        const uint8_t* prepared[kShaderTypeCount] = {nullptr, values.data()};
        Device().SetShadersThreadable(programs, sets, prepared);
        const uint32_t mask = 1u << kShaderChannelVertex;
        DynamicVBO& dynamic = Device().GetDynamicVBO();
        void* vertexMemory = nullptr;
        ASSERT_TRUE(dynamic.GetChunk(mask, 4, 0, DynamicVBO::kDrawQuads, &vertexMemory, nullptr));
        const float quad[4][3] = {{-0.8f, -0.8f, 0}, {0.8f, -0.8f, 0}, {0.8f, 0.8f, 0}, {-0.8f, 0.8f, 0}};
        std::memcpy(vertexMemory, quad, sizeof(quad));
        dynamic.ReleaseChunk(4, 0);
        dynamic.DrawChunk(*output.GetChannelBindings());
    };
    const float orange[4] = {1, 0.5f, 0, 1};
    draw(orange);
    // Blue comes from _Outside alone: 0.25 * 255 = 63.75 rounds to 64. Green is 0.5 * 255 = 127.5,
    // read back as 128.
    EXPECT_EQ(CentrePixel(ReadFrame()), (std::vector<uint8_t>{255, 128, 64, 255}));
    EXPECT_EQ(cache.GetBufferCount(), registered) << "drawing makes no buffer of its own";
    // The same values again upload no block; a new colour uploads one.
    GLES30CallLog log;
    // This draw may still upload other data, such as the quad's vertices, so its count serves as
    // the baseline instead of zero.
    draw(orange);
    const int unchanged = log.Count("glBufferData");
    log.Clear();
    const float green[4] = {0, 1, 0, 1};
    draw(green);
    // The new colour alters Tint alone; PerDraw keeps its matrix and is not uploaded again, which
    // leaves exactly one more call.
    EXPECT_EQ(log.Count("glBufferData"), unchanged + 1);
    EXPECT_EQ(CentrePixel(ReadFrame()), (std::vector<uint8_t>{0, 255, 64, 255}));

    // The program is unbound before it is deleted, so the device is not left with a pointer to it
    // or to its set.
    GpuProgram* none[kShaderTypeCount] = {};
    const GpuProgramParamSet* noParams[kShaderTypeCount] = {};
    const uint8_t* noValues[kShaderTypeCount] = {};
    Device().SetShadersThreadable(none, noParams, noValues);
    delete program;
}
