/*
 * Runs property sheets against a recording device and checks what comes out at the other end. The
 * first test packs parameters from a sheet, the global sheet and the built-in values into a byte
 * buffer; the second binds texture stages and reads the device's trace and built-in colours. Both
 * install their own device first and, at the end, release the sheet before destroying that device.
 */
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/TextureStage.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "ShadersTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// Parameter sets and fixed-function stages of the device layer read real sheets through the
// installed property access.
TEST(ShaderPropertyAccess, ParameterSetsReadSheetsGlobalsAndBuiltIns)
{
    SetGfxDevice(new RecordingGfxDevice());
    // This is the value the "_Time" parameter reads below: its first component, 10, comes back as
    // values[8].
    GetGfxDevice().GetBuiltinParamValues().SetVectorParam(63, Vector4f(10, 20, 30, 40));
    Shadeline::PropertySheet* sheet = new Shadeline::PropertySheet();
    const int color = FastPropertyName::GetID("_AccessColor");
    const int global = FastPropertyName::GetID("_AccessGlobal");
    const int tex = FastPropertyName::GetID("_AccessTex");
    sheet->SetVector(color, Vector4f(1, 0.5f, 0.25f, 1));
    // The global sheet outlives this test, which is why the value is set back to 0 at the end.
    Shadeline::GetGlobalPropertySheet()->SetFloat(global, 7.0f);
    FakeTexEnvTexture texture(81, kTexDim2D);
    // A scale of 2 with no offset makes the texture matrix differ from identity, so the packed
    // binding can show that the scale was carried along.
    sheet->SetTextureWithScaleOffset(tex, &texture, 2, 2, 0, 0);

    GpuProgramParamSet params;
    params.AddVectorParam(0, 0, 4, "_AccessColor", -1, nullptr);
    params.AddVectorParam(1, 0, 1, "_AccessGlobal", -1, nullptr);
    params.AddVectorParam(2, 0, 4, "_Time", -1, nullptr);
    params.AddTextureParam(0, 0, "_AccessTex", kTexDim2D, nullptr);
    // The size is known only once all parameters have been added.
    std::vector<uint8_t> buffer((size_t)params.GetValuesSize());
    GpuProgramParamRecording recording;
    params.PrepareValues(sheet, buffer.data(), buffer.data(), &recording, nullptr);

    // Sorted by ID: _Time's tagged ID comes last.
    float values[12];
    // Each of the three vector parameters takes 16 bytes, even the one that holds a single float,
    // so they start at values[0], values[4] and values[8]. Together they fill 48 bytes, and the
    // texture binding follows at that offset.
    std::memcpy(values, buffer.data(), sizeof(values));
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(values[4], 7.0f);
    EXPECT_EQ(values[8], 10.0f);
    TexEnvBinding binding;
    std::memcpy(&binding, buffer.data() + 48, sizeof(binding));
    EXPECT_EQ(binding.texture, 81);
    EXPECT_EQ(binding.matrix[0], 2.0f);
    EXPECT_FALSE(binding.IsIdentityMatrix());
    // The recording lists values that did not come from the sheet passed in. Offset 16 is the byte
    // position of values[4], the global float.
    ASSERT_EQ(recording.floats.size(), 1u); // the global value
    EXPECT_EQ(recording.floats[0].offset, 16);
    ASSERT_EQ(recording.vectors.size(), 1u); // the built-in value
    EXPECT_EQ(recording.vectors[0].nameID, FastPropertyName::GetID("_Time"));
    // The texture was found in the sheet itself, so it is not recorded.
    EXPECT_TRUE(recording.textures.empty());

    Shadeline::GetGlobalPropertySheet()->SetFloat(global, 0.0f);
    sheet->Release();
    DestroyGfxDevice();
}

TEST(ShaderPropertyAccess, TextureStagesBindResolvedTexturesAndColours)
{
    RecordingGfxDevice* device = new RecordingGfxDevice();
    SetGfxDevice(device);
    Shadeline::PropertySheet* sheet = new Shadeline::PropertySheet();
    const int tex = FastPropertyName::GetID("_StageTex");
    const int tint = FastPropertyName::GetID("_StageTint");
    FakeTexEnvTexture texture(91, kTexDim2D);
    sheet->SetTexture(tex, &texture);
    sheet->SetVector(tint, Vector4f(0.5f, 0.5f, 1, 1));

    Shadeline::TextureStage stages[2];
    stages[0].textureProperty = tex;
    // This colour is looked up by name in the sheet when the stage is bound, whereas the second
    // stage carries its colour as a constant.
    stages[0].constantColor = Shadeline::VectorParam::Property(tint);
    // No sheet sets this name, which brings out how an unresolved texture is bound.
    stages[1].textureProperty = FastPropertyName::GetID("_StageMissing");
    stages[1].constantColor = Shadeline::VectorParam(1, 0, 0, 1);
    TextureCombinersHandle* handle = device->CreateTextureCombiners(2, stages, sheet, false, false);
    ASSERT_NE(handle, nullptr);
    // Drops what creating the combiners traced, so the list below holds only the calls made by
    // SetTextureCombiners.
    device->ClearTrace();
    device->SetTextureCombiners(handle, sheet);
    // The order of calls is part of the expectation. The unresolved texture of unit 1 is still
    // bound, as texture 0 with dimension 2, so the unit does not keep an earlier texture. Both
    // matrices are identity because SetTexture was given no scale or offset.
    const std::vector<std::string> expected = {
        "SetTextureCombiners combiners#1",
        "SetTextureCombinersThreadable combiners#1",
        "SetTexture stage=2 unit=0 sampler=0 texture=91 dim=2 bias=0",
        "SetTextureTransform unit=0 dim=2 texGen=0 identity=1 matrix=(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)",
        "SetTexture stage=2 unit=1 sampler=1 texture=0 dim=2 bias=0",
        "SetTextureTransform unit=1 dim=2 texGen=0 identity=1 matrix=(1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)",
    };
    EXPECT_EQ(device->GetTrace(), expected);
    const BuiltinShaderParamValues& values = device->GetBuiltinParamValues();
    // The stage colours lie in consecutive slots, so stage 1 is found at the first slot plus 1.
    EXPECT_EQ(values.GetVectorParam(kShaderVecFFTextureEnvColor0), Vector4f(0.5f, 0.5f, 1, 1));
    EXPECT_EQ(values.GetVectorParam(kShaderVecFFTextureEnvColor0 + 1), Vector4f(1, 0, 0, 1));

    // Too many stages for the vertex attributes: no handle.
    EXPECT_EQ(device->CreateTextureCombiners(13, stages, sheet, false, false), nullptr);
    // The handle is taken by reference and set to null, as the next line checks.
    device->DeleteTextureCombiners(handle);
    EXPECT_EQ(handle, nullptr);
    sheet->Release();
    DestroyGfxDevice();
}
