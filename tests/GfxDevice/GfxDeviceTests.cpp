/*
 * Exercises the behavior shared by devices through the null device: built-in shader values, light
 * setup, redundant state filtering, argument checks, plugin events and texture records. Most tests
 * call a setter and then read the built-in parameter values or counters it should have changed.
 * The plugin test shares a static log with its callback, and one test installs a global device and
 * must destroy it again.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ShaderPropertyParams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Static because the event callback receives nothing but the event number. It keeps its content
// between tests, so a user has to clear it first.
std::vector<std::string> s_GfxDevicePluginLog;

void RecordPluginEvent(int eventID)
{
    s_GfxDevicePluginLog.push_back("event " + std::to_string(eventID));
}

// Logs the two bracketing hooks into the same list as the callback, which makes their relative
// order visible.
class PluginLoggingDevice : public GfxDeviceNull
{
  public:
    void BeginPluginRendering() override { s_GfxDevicePluginLog.push_back("begin"); }
    void EndPluginRendering() override { s_GfxDevicePluginLog.push_back("end"); }
};

Matrix4x4f MakeGfxTestProjection()
{
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.5f, 0.1f, 100.0f);
    return projection;
}
} // namespace

TEST(GfxDevice, BuiltInValuesStartAsSpecified)
{
    GfxDeviceNull device;
    EXPECT_FALSE(device.GetFlipProjectionY());
    const BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    // Walks over every vector parameter so that an unexpected initial value anywhere fails. The
    // eight light positions start at (1, 0, 0, 0), the fixed-function color and material range at
    // ones, and the rest at the default vector.
    for (int i = 0; i < kShaderVecParamCount; ++i)
    {
        SCOPED_TRACE(i);
        const Vector4f& v = values.GetVectorParam(i);
        if (i >= kShaderVecLightPosition0 && i < kShaderVecLightPosition0 + 8)
            EXPECT_EQ(v, Vector4f(1, 0, 0, 0));
        else if (i == kShaderVecFFColor || (i >= kShaderVecFFMatEmission && i <= kShaderVecFFMatShininess))
            EXPECT_EQ(v, Vector4f(1, 1, 1, 1)); // the fixed-function reset of InvalidateState
        else
            EXPECT_EQ(v, Vector4f());
    }
    EXPECT_EQ(device.GetRenderer(), kGfxRendererNull);
    EXPECT_TRUE(device.IsThreadable());
    EXPECT_FALSE(device.IsRecording());
}

TEST(GfxDevice, FlipProjectionFlipsTheYTermsOnce)
{
    GfxDeviceNull device;
    const Matrix4x4f projection = MakeGfxTestProjection();
    device.SetProjectionMatrix(projection);
    // Kept as a reference: the checks below read the device's current matrix after each call, not
    // a copy.
    const Matrix4x4f& builtin = device.GetBuiltinParamValues().GetMatrixParam(kShaderMatProj);

    device.SetFlipProjectionY(true);
    EXPECT_TRUE(device.GetFlipProjectionY());
    EXPECT_EQ(device.GetBuiltinParamValues().GetVectorParam(kShaderVecProjectionParams).x, -1.0f);
    // Only the row that produces Y changes sign; the X scale must stay as it was.
    EXPECT_EQ(builtin.Get(1, 1), -projection.Get(1, 1));
    EXPECT_EQ(builtin.Get(1, 3), -projection.Get(1, 3));
    EXPECT_EQ(builtin.Get(0, 0), projection.Get(0, 0));

    // Flipping is a state and not a toggle. Negating again here would bring the sign back to
    // positive while the flag still says flipped.
    device.SetFlipProjectionY(true); // unchanged: nothing
    EXPECT_EQ(builtin.Get(1, 1), -projection.Get(1, 1));

    device.SetFlipProjectionY(false);
    EXPECT_EQ(device.GetBuiltinParamValues().GetVectorParam(kShaderVecProjectionParams).x, 1.0f);
    EXPECT_EQ(builtin.Get(1, 1), projection.Get(1, 1));
}

TEST(GfxDevice, ViewMatrixFeedsTheBuiltInsAndResetsTheWorld)
{
    GfxDeviceNull device;
    device.SetProjectionMatrix(MakeGfxTestProjection());
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -5));
    Matrix4x4f world;
    world.SetTranslate(Vector3f(1, 2, 3));
    // Set before the view on purpose, so that the reset to identity has something to erase.
    device.SetWorldMatrix(world);
    device.SetViewMatrix(view);
    EXPECT_EQ(device.GetWorldMatrix()[12], 0.0f);

    Matrix4x4f viewProjection;
    const Matrix4x4f projection = MakeGfxTestProjection();
    // The expected product applies the view first and the projection second. The comparison allows
    // small rounding differences.
    MultiplyMatrices4x4(&projection, &view, &viewProjection);
    const Matrix4x4f& builtin = device.GetBuiltinParamValues().GetMatrixParam(kShaderMatViewProj);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(builtin[i], viewProjection[i]);

    // Given again after the reset. The combined translation in Z is 3 - 5 = -2, while X keeps its
    // 1 because the view does not move it.
    device.SetWorldMatrixAndType(world, kUniformScaleTransform | kOddNegativeScaleTransform);
    float worldView[16];
    device.GetMatrix(worldView);
    EXPECT_EQ(worldView[12], 1.0f);
    EXPECT_EQ(worldView[14], -2.0f);
}

TEST(GfxDevice, VertexLightParamsInViewSpace)
{
    GfxDeviceNull device;
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -10));
    device.SetViewMatrix(view);
    const BuiltinShaderParamValues& values = device.GetBuiltinParamValues();

    VertexLightData directional;
    directional.type = 1;
    // A directional light has no place, so the view translation must not affect it. The stored
    // vector is the negated direction with w = 0: (0, 1, 0) becomes (0, -1, 0).
    directional.position = Vector4f(0, 1, 0, 0);
    directional.color = Vector4f(1, 0.5f, 0.25f, 1);
    device.SetLight(0, directional);
    EXPECT_EQ(values.GetVectorParam(kShaderVecLightColor0), directional.color);
    EXPECT_EQ(values.GetVectorParam(kShaderVecLightPosition0), Vector4f(0, -1, 0, 0));
    EXPECT_EQ(values.GetVectorParam(kShaderVecSpotDirection0), Vector4f(0, 0, 1, 0));

    VertexLightData point;
    // A point light is moved into view space, so z becomes 3 - 10 = -7, and w is set to 1 although
    // the input has 0. The attenuation holds -1 and 1 as the neutral spot terms, then the
    // quadratic factor 0.5 and the squared range, 4 * 4 = 16.
    point.position = Vector4f(1, 2, 3, 0);
    point.range = 4;
    point.quadAtten = 0.5f;
    device.SetLight(1, point);
    EXPECT_EQ(values.GetVectorParam(kShaderVecLightPosition0 + 1), Vector4f(1, 2, -7, 1));
    EXPECT_EQ(values.GetVectorParam(kShaderVecLightAtten0 + 1), Vector4f(-1, 1, 0.5f, 16));

    VertexLightData spot = point;
    spot.spotAngle = 90.0f;
    spot.spotDirection = Vector4f(0, 0, 1, 0);
    device.SetLight(2, spot);
    const Vector4f atten = values.GetVectorParam(kShaderVecLightAtten0 + 2);
    // The spot terms use the cosines of half and a quarter of the full angle. For 90 degrees these
    // are about 0.7071 and 0.9239, so the scale is 1 / 0.2168, about 4.61. The spot direction is
    // negated as well.
    const float h = std::cos(3.14159265f / 4.0f);
    const float q = std::cos(3.14159265f / 8.0f);
    EXPECT_NEAR(atten.x, h, 1e-6);
    EXPECT_NEAR(atten.y, 1.0f / (q - h), 1e-4);
    EXPECT_EQ(values.GetVectorParam(kShaderVecSpotDirection0 + 2), Vector4f(0, 0, -1, 0));

    device.SetLight(5, point); // above 3: ignored
    // Slot 5 exists among the built-in values, so it can be checked that it still has its starting
    // value.
    EXPECT_EQ(values.GetVectorParam(kShaderVecLightPosition0 + 5), Vector4f(1, 0, 0, 0));
    EXPECT_EQ(device.GetEnabledLightCount(), 3);
    // A count beyond the slots is cut to 8.
    device.DisableLights(99);
    EXPECT_EQ(device.GetEnabledLightCount(), 8);
}

TEST(GfxDevice, RepeatedStateSendsNothing)
{
    GfxDeviceNull device;
    GfxBlendStateDesc alpha;
    alpha.srcBlend = kBlendSrcAlpha;
    alpha.dstBlend = kBlendOneMinusSrcAlpha;
    const DeviceBlendState* blend = device.CreateBlendState(alpha);
    EXPECT_EQ(device.CreateBlendState(alpha), blend);
    GfxBlendStateDesc masked = alpha;
    masked.alphaToMask = true; // ignored by the devices, still another object
    EXPECT_NE(device.CreateBlendState(masked), blend);

    // Counted relative to this point because the device may already have sent state while being
    // built.
    const int before = device.GetStateChangeCount();
    device.SetBlendState(blend, 0.5f);
    device.SetBlendState(blend, 0.5f);
    EXPECT_EQ(device.GetStateChangeCount(), before + 1);
    device.SetBlendState(blend, 0.25f); // another reference re-applies the alpha test
    EXPECT_EQ(device.GetStateChangeCount(), before + 2);
    EXPECT_EQ(device.GetBuiltinParamValues().GetVectorParam(kShaderVecFFAlphaTestRef).x, 0.25f);

    // The null device counts what would reach the API. Each kind of state has its own shadow, so
    // setting each pair adds one change, whatever was set before it.
    const DeviceStencilState* stencil = device.CreateStencilState(GfxStencilStateDesc());
    device.SetStencilState(stencil, 1);
    device.SetStencilState(stencil, 1);
    EXPECT_EQ(device.GetStateChangeCount(), before + 3);
    const DeviceDepthState* depth = device.CreateDepthState(GfxDepthStateDesc());
    device.SetDepthState(depth);
    device.SetDepthState(depth);
    EXPECT_EQ(device.GetStateChangeCount(), before + 4);

    device.InvalidateState(); // forgets the shadows: the next setter reaches the API again
    device.SetDepthState(depth);
    EXPECT_EQ(device.GetStateChangeCount(), before + 5);
    // Two blend objects, one stencil and one depth. Invalidating clears what is remembered as
    // current, not the objects, so the depth pointer above is still usable.
    EXPECT_EQ(device.GetStateObjectCount(), 4u);
}

TEST(GfxDevice, BadArgumentsAreReportedOrIgnored)
{
    GfxDeviceNull device;
    LogCapture capture;
    // Units 0 to 7 exist, so 8 is the first one to be refused.
    device.ImmediateTexCoord(8, 1, 2, 3);
    EXPECT_TRUE(capture.Contains("Invalid unit for texcoord"));

    // The null and out-of-range calls down to SetTextureTransform pass if they return; none of
    // them has a result to check.
    device.DestroyGpuProgram(nullptr);
    RenderSurfaceHandle none = nullptr;
    device.DestroyRenderSurface(none);
    TextureCombinersHandle* noCombiners = nullptr;
    device.DeleteTextureCombiners(noCombiners);
    device.DestroySubProgram(nullptr);
    device.SetTexture(kShaderFragment, 99, 99, 12, 2, 0.0f);
    device.SetTextureTransform(-1, 2, 0, true, nullptr);

    const Shadeline::FloatParam reference(0.5f);
    Shadeline::VectorParam color(1, 1, 1, 1);
    const Shadeline::PropertySheet* noSheet = nullptr;
    // Cleared so that the count below covers only the two recording calls, each of which must log
    // one error.
    capture.Clear();
    device.RecordSetBlendState(nullptr, reference,
                               *reinterpret_cast<const Shadeline::PropertySheet*>(&noSheet));
    device.RecordSetColor(color, *reinterpret_cast<const Shadeline::PropertySheet*>(&noSheet));
    EXPECT_EQ(capture.Entries().size(), 2u);
    EXPECT_TRUE(capture.Contains("GfxDevice does not support recording"));

    // Cleared again so that the message found must come from the next call.
    capture.Clear();
    device.SetShadersMainThread(nullptr, nullptr);
    EXPECT_TRUE(
        capture.Contains("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead"));
}

TEST(GfxDevice, ImmediateColorIsClampedToBytes)
{
    GfxDeviceNull device;
    // Covers each case of the conversion to bytes: 2 is cut to 1, -1 to 0, and a NaN also ends as
    // 0. The 0.5 becomes 127.5 and is truncated to 127, so it reads back as 127 / 255 and not 0.5.
    device.ImmediateColor(2.0f, -1.0f, 0.5f, std::nanf(""));
    const float* color = device.GetImmediateColor();
    EXPECT_EQ(color[0], 1.0f);
    EXPECT_EQ(color[1], 0.0f);
    EXPECT_EQ(color[2], 127.0f / 255.0f);
    EXPECT_EQ(color[3], 0.0f);

    const float constant[4] = {0.25f, 0.5f, 1.0f, 1.0f};
    // The constant color is kept separately and unrounded; the immediate color must still have its
    // earlier 127 / 255.
    device.SetColor(constant);
    EXPECT_EQ(device.GetBuiltinParamValues().GetVectorParam(kShaderVecFFColor), Vector4f(0.25f, 0.5f, 1, 1));
    EXPECT_EQ(device.GetImmediateColor()[1], 127.0f / 255.0f);

    const float white[4] = {1, 1, 1, 1};
    // A shininess of 7 is above the range and comes out as 128, which fits a cut to 1 followed by
    // scaling by 128.
    device.SetMaterial(white, white, white, white, 7.0f);
    EXPECT_EQ(device.GetBuiltinParamValues().GetVectorParam(kShaderVecFFMatShininess).x, 128.0f);
}

TEST(GfxDevice, PluginEventsAreBracketedInRegistrationOrder)
{
    PluginLoggingDevice device;
    s_GfxDevicePluginLog.clear();
    RegisterPluginRenderEventCallback(&RecordPluginEvent);
    // Registering the same function twice gives two calls per event, each with its own begin and
    // end.
    RegisterPluginRenderEventCallback(&RecordPluginEvent);
    device.IssuePluginEvent(7);
    // One call removes both registrations. Event 8 then logs nothing, not even an empty bracket.
    UnregisterPluginRenderEventCallback(&RecordPluginEvent);
    device.IssuePluginEvent(8);
    const std::vector<std::string> expected = {"begin", "event 7", "end", "begin", "event 7", "end"};
    EXPECT_EQ(s_GfxDevicePluginLog, expected);
}

TEST(GfxDevice, ExecutingDeviceIsTheDevice)
{
    // The global slot takes the device over, so the test ends it with DestroyGfxDevice and never
    // deletes it.
    SetGfxDevice(new GfxDeviceNull());
    EXPECT_TRUE(HasGfxDevice());
    EXPECT_EQ(&GetExecutingGfxDevice(), &GetGfxDevice());
    EXPECT_EQ(PeekExecutingGfxDevice(), PeekGfxDevice());

    TexEnvBinding binding = {};
    binding.texture = 42;
    // The flags pack the dimension into the low four bits and the texture generation mode above
    // them, hence the shift by 4.
    binding.flags = kTexDim2D | (kTexGenSphereMap << 4);
    // Builds an identity matrix: indices 0, 5, 10 and 15 form the diagonal.
    for (int i = 0; i < 16; ++i)
        binding.matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    // A free function with no device argument; it has to reach the installed device, which is then
    // inspected.
    SetTextureAndTransform(3, 3, binding);
    GfxDeviceNull& device = static_cast<GfxDeviceNull&>(GetGfxDevice());
    EXPECT_EQ(device.GetTextureUnit(3).texture, 42u);
    EXPECT_EQ(device.GetTextureUnit(3).texGen, kTexGenSphereMap);
    // Sphere mapping needs normals but no positions, so the two queries must differ.
    EXPECT_TRUE(device.IsNormalNeededForTexGen(3));
    EXPECT_TRUE(device.IsNormalNeededForAnyTexGen());
    EXPECT_FALSE(device.IsPositionNeededForAnyTexGen());
    DestroyGfxDevice();
    EXPECT_FALSE(HasGfxDevice());
}

TEST(GfxDevice, TexturesAreKeptAsRecords)
{
    GfxDeviceNull device;
    const TextureID texture = device.CreateTextureID();
    const uint8_t pixels[64] = {};
    // Skipping two of four levels halves the size twice: 8 by 4 is kept as 2 by 1, with 2 levels
    // left.
    device.UploadTexture2D(texture, kTexDim2D, pixels, sizeof(pixels), 8, 4, 4, 4, 0, 2, 0, 0);
    const GfxDeviceNull::TextureRecord* record = device.FindTexture(texture);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->width, 2); // two skipped levels
    EXPECT_EQ(record->height, 1);
    EXPECT_EQ(record->mipCount, 2);
    EXPECT_NE(device.GetNativeTexturePointer(texture), 0);
    // Bound before the deletion so that the test can see the unit being cleared along with the
    // record.
    device.SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, 0.0f);
    device.DeleteTexture(texture);
    EXPECT_EQ(device.FindTexture(texture), nullptr);
    EXPECT_EQ(device.GetTextureUnit(0).texture, 0u);
    EXPECT_EQ(device.GetNativeTexturePointer(texture), 0);
    EXPECT_EQ(device.ReservedPairQuery(), std::make_pair(1, 1));
    // The limit itself is allowed and one more is not.
    EXPECT_TRUE(device.IsRenderTargetSizeSupported(16384, 1));
    EXPECT_FALSE(device.IsRenderTargetSizeSupported(16385, 1));
}
