// The draw trace: what the OpenGL ES 2.0 device draws in the traced frames, with the objects'
// contents from before the trace began, and the trace file's round trip and its bad inputs.
#include "Runtime/GfxDevice/GLES20/GlesDrawTraceFile.h"
#include "Runtime/GfxDevice/GLES20/GlesDrawTracer.h"
#include "Runtime/Textures/Image/TextureFormat.h"
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Scans in order and returns the first entry with the id, or null when the trace has none. The
// pointer refers into `trace.programs`, so it lasts only while that vector is left unchanged.
const GlesTraceProgram* FindProgram(const GlesDrawTrace& trace, uint32_t id)
{
    for (const GlesTraceProgram& program : trace.programs)
        if (program.id == id)
            return &program;
    return nullptr;
}

const GlesTraceTexture* FindTexture(const GlesDrawTrace& trace, uint32_t id)
{
    for (const GlesTraceTexture& texture : trace.textures)
        if (texture.id == id)
            return &texture;
    return nullptr;
}

// Keeps the draws in the order they were issued and leaves out other events such as clears. The
// pointers refer into `frame.events`, so the frame has to outlive the result.
std::vector<const GlesTraceDraw*> Draws(const GlesTraceFrame& frame)
{
    std::vector<const GlesTraceDraw*> draws;
    for (const GlesTraceEvent& event : frame.events)
        if (event.kind == GlesTraceEventKind::kDraw)
            draws.push_back(&event.draw);
    return draws;
}
} // namespace

// The texture and program are made before the traced frame: the trace still holds the texture's
// bytes and the program's sources. Frame 1 is not traced; frame 2's two draws are, each with the
// blend state it was drawn under and the texture on unit 0.
TEST_F(GLES20DeviceTest, ADrawTraceHoldsTheTracedFramesAndTheObjectsTheyUse)
{
    if (GetTestGlesApi() != 2)
        GTEST_SKIP() << "the trace records the OpenGL ES 2.0 device";
    std::optional<GlesDrawTrace> traced;
    GlesDrawTraceSettings settings;
    settings.firstFrame = 2;
    settings.frameCount = 1;
    // The callback gets a mutable reference, so the trace is moved out rather than copied. It
    // writes to a local by reference, so `traced` must still be alive when the last traced frame
    // ends.
    settings.finished = [&traced](GlesDrawTrace& trace) { traced = std::move(trace); };
    StartGlesDrawTrace(settings);

    GLES20TextureQuads quads(Device());
    ASSERT_TRUE(quads.IsReady());
    // Kept for the whole test, because the traced level is later compared with these same bytes.
    const std::vector<uint8_t> pattern = MakeGLES20TexturePattern(8, 8);
    const TextureID texture = Device().CreateTextureID();
    Device().UploadTexture2D(texture, kTexDim2D, pattern.data(), (int)pattern.size(), 8, 8, kTexFormatRGBA32,
                             1, 0, 0, 0, 0);
    Device().SetTextureParams(texture, kTexDim2D, 0, 1, 1, false, 0);
    const float clear[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    SetOrthoCamera();
    Device().SetDepthState(Device().CreateDepthState(GfxDepthStateDesc{false, {}, kFuncDisabled}));
    Device().SetRasterState(Device().CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
    GfxBlendStateDesc alpha;
    // Colour and alpha share the same factors.
    alpha.srcBlend = alpha.srcBlendAlpha = kBlendSrcAlpha;
    alpha.dstBlend = alpha.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    const DeviceBlendState* blended = Device().CreateBlendState(alpha);
    // Both frames run the same steps, and the order matters to the checks below: the clear is the
    // frame's first event, draw 0 is opaque and draw 1 is blended. The present is what ends a
    // frame for the trace's count.
    auto frame = [&]
    {
        Device().Clear(kGfxClearAll, clear, 1.0f, 0);
        Device().SetBlendState(OpaqueBlend(), 0.0f);
        quads.Draw(texture, -0.9f, -0.9f, 0.0f, 0.0f);
        Device().SetBlendState(blended, 0.0f);
        quads.Draw(texture, 0.0f, 0.0f, 0.9f, 0.9f);
        Device().PresentToDisplay();
    };
    frame();
    // After the first present the trace is still waiting for frame 2, so it is active but has
    // handed nothing over. The second present ends the one traced frame, which delivers the trace
    // and turns tracing off.
    EXPECT_TRUE(IsGlesDrawTraceActive());
    EXPECT_FALSE(traced.has_value());
    frame();
    EXPECT_FALSE(IsGlesDrawTraceActive());
    ASSERT_TRUE(traced.has_value());
    const GlesDrawTrace& trace = *traced;

    EXPECT_EQ(trace.width, kGoldenFrameSize);
    EXPECT_EQ(trace.height, kGoldenFrameSize);
    ASSERT_EQ(trace.frames.size(), 1u);
    const std::vector<const GlesTraceDraw*> draws = Draws(trace.frames[0]);
    // Stops the test here on a mismatch, since `front()` and the indexing of `draws` below need
    // these events to exist.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(trace.frames[0].events.front().kind, GlesTraceEventKind::kClear);
    // Index 2 is the blue value given to the clear. 0.75 has an exact float form, so plain
    // equality works.
    EXPECT_EQ(trace.frames[0].events.front().clearColor[2], 0.75f);
    for (const GlesTraceDraw* draw : draws)
    {
        EXPECT_EQ(draw->state.framebuffer, trace.backBuffer);
        EXPECT_EQ(draw->state.viewport[2], kGoldenFrameSize);
        EXPECT_GE(draw->attributes.size(), 2u);
        const GlesTraceProgram* program = FindProgram(trace, draw->program);
        ASSERT_NE(program, nullptr);
        EXPECT_NE(program->vertexSource.find("gl_Position"), std::string::npos);
        EXPECT_NE(program->fragmentSource.find("gl_FragColor"), std::string::npos);
        EXPECT_FALSE(program->attributeLocations.empty());
        // The matrix the quad is drawn with is among the program's values.
        EXPECT_TRUE(std::any_of(draw->uniforms.begin(), draw->uniforms.end(),
                                [](const GlesTraceUniform& uniform) {
                                    // One 4x4 matrix is 16 floats of 4 bytes, or 64 bytes; an
                                    // array of two would be 128.
                                    return uniform.kind == GlesUniformKind::kMatrix4 &&
                                           uniform.data.size() == 64;
                                }));
        const GlesTraceTexture* sampled = FindTexture(trace, draw->textures[0]);
        ASSERT_NE(sampled, nullptr);
        ASSERT_EQ(sampled->levels.size(), 1u);
        EXPECT_EQ(sampled->levels[0].width, 8);
        // Compares length and content, so a flipped row order or a converted pixel format would
        // fail here.
        EXPECT_EQ(sampled->levels[0].bytes, pattern);
    }
    // `enabled` is a bit mask, so only the blend bit is tested and other enabled states don't
    // affect the result.
    EXPECT_FALSE(draws[0]->state.enabled & kGlesTraceBlend);
    EXPECT_TRUE(draws[1]->state.enabled & kGlesTraceBlend);
    EXPECT_EQ(draws[1]->state.blend[0], (uint32_t)GL_SRC_ALPHA);
    EXPECT_EQ(draws[1]->state.blend[1], (uint32_t)GL_ONE_MINUS_SRC_ALPHA);

    // The file form gives back the same trace.
    const std::vector<uint8_t> bytes = EncodeGlesDrawTrace(trace);
    GlesDrawTrace decoded;
    std::string error;
    ASSERT_TRUE(DecodeGlesDrawTrace(bytes.data(), bytes.size(), decoded, error)) << error;
    // Encoding the decoded trace again compares everything the file form holds in one step,
    // without a field-by-field comparison of the structs.
    EXPECT_EQ(EncodeGlesDrawTrace(decoded), bytes);
    // The count covers draws only: the frame's clear is an event too, yet the result is 2.
    EXPECT_EQ(CountGlesTraceDraws(decoded), 2u);
    Device().DeleteTexture(texture);
}

TEST_F(GLES20DeviceTest, AStoppedDrawTraceHandsNothingOver)
{
    bool finished = false;
    GlesDrawTraceSettings settings;
    // One present before the stop and two after it make three, enough to reach the end of frame 3.
    // Without the stop, the trace would have got as far as its first traced frame.
    settings.firstFrame = 3;
    settings.finished = [&finished](GlesDrawTrace&) { finished = true; };
    StartGlesDrawTrace(settings);
    Device().PresentToDisplay();
    StopGlesDrawTrace();
    Device().PresentToDisplay();
    Device().PresentToDisplay();
    EXPECT_FALSE(finished);
    EXPECT_FALSE(IsGlesDrawTraceActive());
}

// Needs no device: a small trace is built by hand, encoded, and then damaged in one way per row.
TEST(GlesDrawTraceFile, BadBytesAreRefusedWithWhereTheyStopped)
{
    GlesDrawTrace trace;
    trace.width = 4;
    trace.height = 2;
    trace.buffers.push_back({7, GL_STATIC_DRAW, {1, 2, 3, 4}});
    GlesTraceEvent draw;
    draw.draw.program = 3;
    draw.draw.count = 3;
    // A single `k4f` value is four floats, hence the 16 bytes.
    draw.draw.uniforms.push_back({"u_Color", GlesUniformKind::k4f, 1, std::vector<uint8_t>(16, 0)});
    trace.frames.push_back({{draw}});
    const std::vector<uint8_t> good = EncodeGlesDrawTrace(trace);
    GlesDrawTrace decoded;
    std::string error;
    // Shows that the undamaged bytes decode, so a refusal below comes from the row's own change.
    ASSERT_TRUE(DecodeGlesDrawTrace(good.data(), good.size(), decoded, error)) << error;
    EXPECT_EQ(decoded.buffers.at(0).bytes, (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(decoded.frames.at(0).events.at(0).draw.uniforms.at(0).name, "u_Color");

    // Works on a copy, so `good` stays intact for the other rows.
    auto with = [&good](size_t at, uint8_t value)
    {
        std::vector<uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    std::vector<uint8_t> unknownKind = good;
    {
        // The frame list's count (u32), the frame's event count (u32), then the event's kind.
        GlesDrawTrace framesless = trace;
        framesless.frames.clear();
        // The frame list comes last in the file, so with no frames the encoding ends in its 4-byte
        // count. Everything before it is the same in both encodings, which makes size minus 4 the
        // count's offset in `good` as well.
        const size_t frameListAt = EncodeGlesDrawTrace(framesless).size() - 4;
        // Skips the two counts to reach the kind. 0x7F is the 127 expected in the message.
        unknownKind[frameListAt + 4 + 4] = 0x7F;
    }
    std::vector<uint8_t> hugeCount = good;
    {
        // The buffer list's count follows the width, height and back buffer.
        const uint32_t huge = 0x40000000u;
        // The header takes 8 bytes and the three values 12, so the count is at byte 20, the
        // position the message must name. The count is large enough that multiplying it by 4 in 32
        // bits would wrap to 0.
        std::memcpy(hugeCount.data() + 8 + 12, &huge, 4);
    }
    std::vector<uint8_t> trailing = good;
    // All the frames still decode; only the check for leftover bytes can refuse this one.
    trailing.push_back(0);
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
        // Matched as a part of the full message, so a row can leave out the byte position, as the
        // cut draw does.
        const char* message;
    } rows[] = {
        {"empty", {}, "not a draw trace"},
        {"other magic", with(0, 'X'), "not a draw trace"},
        {"newer version", with(4, 9), "draw trace version 9"},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 8),
         "truncated or corrupt at byte 8"},
        {"cut in the last draw", std::vector<uint8_t>(good.begin(), good.end() - 3), "truncated or corrupt"},
        {"count beyond the bytes", hugeCount, "truncated or corrupt at byte 20"},
        {"unknown event kind", unknownKind, "unknown kind 127"},
        {"bytes after the last frame", trailing, "bytes after its last frame"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        GlesDrawTrace out;
        // A value no row's bytes contain. The check for 0 below shows that a failed decode clears
        // the output, even in the trailing-byte row, where the width of 4 is readable before the
        // failure.
        out.width = 99;
        std::string message;
        EXPECT_FALSE(DecodeGlesDrawTrace(row.bytes.data(), row.bytes.size(), out, message));
        EXPECT_NE(message.find(row.message), std::string::npos) << message;
        EXPECT_EQ(out.width, 0);
    }
    // A file that can't be opened is reported through the same error string, with its path in the
    // text.
    std::string missing;
    EXPECT_FALSE(ReadGlesDrawTrace("/nonexistent/trace.bin", decoded, missing));
    EXPECT_NE(missing.find("cannot open the draw trace '/nonexistent/trace.bin'"), std::string::npos);
}
