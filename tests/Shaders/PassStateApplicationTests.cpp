/*
 * Checks how the state block of a parsed pass turns into device state descriptions and reaches the
 * device. Conversion gives each pass a first state set under key 0; further sets are built from a
 * property sheet under other keys, and applying the pass binds one of them. Some tests read the
 * descriptions directly, others ask the device what was bound or which calls it recorded. Device
 * capabilities and render services are global, so the tests that change them restore them before
 * they end.
 */
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassStateConversion.h"
#include "Runtime/Shaders/PassStateRecord.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderRenderServices.h"
#include "Runtime/Shaders/SubShader.h"
#include "tests/Shaders/ShadelineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Goes straight to the first pass of the first sub-shader without checking, so the shader must
// have kept at least one of each.
Shadeline::Pass& FirstPass(Shader& shader)
{
    return *shader.GetParsedForm()->GetSubShader(0)->GetPass(0);
}

// The four descriptions a pass state builds for a sheet.
const Shadeline::PassRenderState::DeviceStateSet& StatesFor(Shader& shader, int key,
                                                            Shadeline::PropertySheet* sheet)
{
    // The key identifies the set, so a caller that changes the sheet passes a new key with it.
    return Shadeline::Pass::CreateDeviceStates(FirstPass(shader).GetState(), key, sheet);
}

// Stands in for the render services so that a test can switch the stencil pass on and off. It is
// installed by pointer, so the previous services must be put back before the object goes out of
// scope.
class StencilPassServices : public IShaderRenderServices
{
  public:
    bool stencil = false;
    int fogMode = 0;
    int GetGlobalFogMode() override { return fogMode; }
    bool IsPassStencilEnabled() override { return stencil; }
};

// The cast in Device() holds only because CreateTestDevice supplies a recording device; the two
// have to change together.
class RecordedPassTest : public ShadelineRuntimeTest
{
  protected:
    GfxDevice* CreateTestDevice() override { return new RecordingGfxDevice(); }
    RecordingGfxDevice& Device() { return static_cast<RecordingGfxDevice&>(GetGfxDevice()); }
};
} // namespace

using PassStateTest = ShadelineRuntimeTest;

// State properties are floats that are cut toward zero and then limited to the range of their
// field. 12.7 becomes 12 for the blend operation and the depth bias, but 10 for the blend factor,
// 8 for the depth function and 2 for culling. -1.9 becomes -1, which the depth bias keeps and most
// fields raise to 0. The stencil read mask ends up as a byte instead, so -1 gives 255.
// Not-a-number counts as 0.
TEST_F(PassStateTest, PropertyValuesAreTruncatedAndClamped)
{
    Shader* shader = MakeShader(R"(Shader "Clamp" { SubShader { Pass {
        Blend [_Src] [_Dst] BlendOp [_Op]
        Offset [_Factor], [_Units]
        ZTest [_ZTest]
        Cull [_Cull]
        ColorMask [_Mask]
        Stencil { ReadMask [_Read] }
    } } })");
    Shadeline::PropertySheet* sheet = new Shadeline::PropertySheet();
    struct Row
    {
        const char* name;
        float value;
        int factor;
        int op;
        int bias;
        int depthFunc;
        int cull;
        int mask;
        int readMask;
    };
    const Row rows[] = {
        {"above every range", 12.7f, 10, 12, 12, 8, 2, 12, 12},
        {"negative", -1.9f, 0, 0, -1, 0, 0, 0, 255},
        {"not a number", std::nanf(""), 0, 0, 0, 0, 0, 0, 0},
        {"huge", 1e30f, 10, 20, 2147483647, 8, 2, 15, 255},
    };
    // Key 0 belongs to the set made at conversion, so the rows count up from 1, one key for each
    // content of the sheet.
    int key = 1;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // All nine properties get the same value, so one row tries every range at once.
        for (const char* name :
             {"_Src", "_Dst", "_Op", "_Factor", "_Units", "_ZTest", "_Cull", "_Mask", "_Read"})
            sheet->SetFloat(FastPropertyName::GetID(name), row.value);
        const Shadeline::PassRenderState::DeviceStateSet& set = StatesFor(*shader, key++, sheet);
        EXPECT_EQ(set.blend->sourceState.srcBlend, row.factor);
        EXPECT_EQ(set.blend->sourceState.blendOp, row.op);
        EXPECT_EQ(set.raster->sourceState.depthBias, row.bias);
        // The slope bias stays a float and is not truncated, so 12.7 comes through whole.
        // Not-a-number never equals itself, so that row cannot be compared this way.
        if (!std::isnan(row.value))
        {
            EXPECT_EQ(set.raster->sourceState.slopeDepthBias, row.value);
        }
        EXPECT_EQ(set.depth->sourceState.depthFunc, row.depthFunc);
        EXPECT_EQ(set.raster->sourceState.cullMode, row.cull);
        EXPECT_EQ(set.blend->sourceState.writeMask, row.mask);
        EXPECT_EQ(set.stencil->sourceState.readMask, row.readMask);
    }
    sheet->Release();
}

// The general stencil settings go to the face that is not culled, and to both with Cull Off; back
// faces are culled by default. A face that gets nothing keeps 8, 0, 0, 0. In the last row the
// general Less lands on the front face and beats CompFront Never, giving 2, while PassBack Zero
// still reaches the back face as 1. Setting only a reference value leaves the test disabled.
TEST_F(PassStateTest, StencilSidesFollowTheCullMode)
{
    struct Row
    {
        const char* name;
        const char* state;
        bool enabled;
        int front[4]; // function, pass, fail, depth fail
        int back[4];
    };
    const Row rows[] = {
        {"cull front: the general side is the back face's",
         "Cull Front Stencil { Comp Equal Pass Replace }",
         true,
         {8, 0, 0, 0},
         {3, 2, 0, 0}},
        {"cull back: the front face's",
         "Stencil { Comp Always Pass Replace }",
         true,
         {8, 2, 0, 0},
         {8, 0, 0, 0}},
        {"cull off: both faces",
         "Cull Off Stencil { Comp Less Fail Invert }",
         true,
         {2, 0, 5, 0},
         {2, 0, 5, 0}},
        {"cull off with only a front side",
         "Cull Off Stencil { CompFront Greater }",
         true,
         {5, 0, 0, 0},
         {8, 0, 0, 0}},
        {"defaults leave stencil off", "Stencil { Ref 3 }", false, {8, 0, 0, 0}, {8, 0, 0, 0}},
        {"the general side hides the explicit side of its face",
         "Stencil { Comp Less CompFront Never PassBack Zero }",
         true,
         {2, 0, 0, 0},
         {8, 1, 0, 0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Shader* shader = MakeShader(std::string("Shader \"S\" { SubShader { Pass { ") + row.state + " } } }");
        // These states name no properties, so the set made at conversion already holds the final
        // values.
        const GfxStencilStateDesc& stencil = FirstPass(*shader).GetState().stateSets[0].stencil->sourceState;
        EXPECT_EQ(stencil.stencilEnable, row.enabled);
        const int front[4] = {stencil.funcFront, stencil.passFront, stencil.failFront, stencil.zFailFront};
        const int back[4] = {stencil.funcBack, stencil.passBack, stencil.failBack, stencil.zFailBack};
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(front[i], row.front[i]) << "front " << i;
            EXPECT_EQ(back[i], row.back[i]) << "back " << i;
        }
    }
}

TEST_F(PassStateTest, SupportDependsOnTheBlendCapabilities)
{
    struct Row
    {
        const char* blend;
        // A pointer to member, so that each row can name the one flag its blend mode depends on.
        bool DeviceCapabilities::*capability;
    };
    const Row rows[] = {
        {"Blend SrcColor Zero", &DeviceCapabilities::hasBlendColorFactors},
        {"Blend One DstColor", &DeviceCapabilities::hasBlendColorFactors},
        {"Blend One One, Zero One", &DeviceCapabilities::hasSeparateAlphaBlend},
        {"BlendOp RevSub", &DeviceCapabilities::hasBlendSubtract},
        {"BlendOp Add, Max", &DeviceCapabilities::hasBlendMinMax},
        {"BlendOp LogicalXor", &DeviceCapabilities::hasBlendLogicOps},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.blend);
        const std::string text = std::string("Shader \"B\" { SubShader { Pass { ") + row.blend + " } } }";
        // Starting from the defaults keeps a flag raised by one row from helping the next.
        GetDeviceCapabilities() = DeviceCapabilities();
        // Separate alpha blending is granted up front so that a row such as "BlendOp Add, Max"
        // fails for its own flag alone. The row that tests this very flag takes it away again.
        GetDeviceCapabilities().hasSeparateAlphaBlend = true;
        if (row.capability == &DeviceCapabilities::hasSeparateAlphaBlend)
            GetDeviceCapabilities().hasSeparateAlphaBlend = false;
        EXPECT_FALSE(MakeShader(text)->IsSupported());
        // The same text is made into a new shader after the flag is raised, so that support is
        // judged again under the new capabilities.
        GetDeviceCapabilities().*row.capability = true;
        EXPECT_TRUE(MakeShader(text)->IsSupported());
    }
    GetDeviceCapabilities() = DeviceCapabilities();
}

// The property list belongs to the sub-shader and is shared by both conversions, so a property is
// entered once however many fields or passes use it. The usage record belongs to one pass: each
// counts _Shine as one float of 4 bytes and _P as one vector of 16, although _P feeds two fields.
TEST_F(PassStateTest, StatePropertiesAreRegisteredOnce)
{
    Shadeline::PassStateRecord record;
    record.color = Shadeline::VectorParam::Property(FastPropertyName::GetID("_P"));
    record.diffuse = Shadeline::VectorParam::Property(FastPropertyName::GetID("_P"));
    record.shininess = Shadeline::FloatParam::Property(FastPropertyName::GetID("_Shine"));
    std::vector<int> subShaderProperties;
    GpuProgramPropertyUsage first;
    GpuProgramPropertyUsage second;
    Shadeline::PassRenderState firstState;
    Shadeline::PassRenderState secondState;
    Shadeline::ConvertPassState(record, subShaderProperties, first, firstState);
    Shadeline::ConvertPassState(record, subShaderProperties, second, secondState);
    EXPECT_EQ(subShaderProperties,
              (std::vector<int>{FastPropertyName::GetID("_Shine"), FastPropertyName::GetID("_P")}));
    EXPECT_EQ(first.propertyIDs.size(), 2u);
    EXPECT_EQ(first.valueBytes, 4 + 16);
    EXPECT_EQ(second.valueBytes, 4 + 16);
    // A whole-vector property keeps only its ID; the fog stays bound to the global fog values.
    EXPECT_EQ(firstState.color.vectorPropertyID, FastPropertyName::GetID("_P"));
    EXPECT_EQ(firstState.color.components[0].value, 0.0f);
    EXPECT_EQ(firstState.fogMode, -1);
    EXPECT_EQ(firstState.fogColor.vectorPropertyID, FastPropertyName::GetID("vorna_FogColor"));
    EXPECT_EQ(firstState.fogStart.propertyID, FastPropertyName::GetID("vorna_FogStart"));
    // Conversion itself leaves one set behind, under key 0, which is the set a draw with an
    // unknown key falls back to.
    ASSERT_EQ(firstState.stateSets.size(), 1u);
    EXPECT_EQ(firstState.stateSets[0].key, 0);
}

// The caller's key covers only properties the shader declares. For others the pass has to hash the
// sheet's values itself on each Apply, or a changed value would go unnoticed.
TEST_F(PassStateTest, UndeclaredStatePropertiesAreHashedAtEveryDraw)
{
    Shader* shader = MakeShader(R"(Shader "Keys" {
Properties { _Declared ("d", Float) = 1 }
SubShader {
    Pass { Blend [_Declared] Zero }
    Pass { Blend [_Undeclared] Zero }
}
})");
    Shadeline::SubShader& subShader = *shader->GetParsedForm()->GetSubShader(0);
    Shadeline::PropertySheet* sheet = shader->CreatePropertySheet();
    sheet->SetFloat(FastPropertyName::GetID("_Undeclared"), 5.0f);
    sheet->SetFloat(FastPropertyName::GetID("_Declared"), 5.0f);
    // A declared property: the caller's key picks the set; an unknown key the first set (key 0).
    Shadeline::Pass& declared = *subShader.GetPass(0);
    declared.Apply(12345, sheet, shader);
    EXPECT_EQ(declared.GetState().stateSets.size(), 1u);
    const GfxDeviceNull& device = static_cast<GfxDeviceNull&>(GetGfxDevice());
    // The pointers are compared, so the device must hold the very blend state of the first set and
    // not an equal one.
    EXPECT_EQ(device.GetCurrentBlendState(), declared.GetState().stateSets[0].blend);
    // An undeclared one: the key is the hash of the sheet's values, its set made on the spot.
    Shadeline::Pass& undeclared = *subShader.GetPass(1);
    undeclared.Apply(0, sheet, shader);
    ASSERT_EQ(undeclared.GetState().stateSets.size(), 2u);
    const int id = FastPropertyName::GetID("_Undeclared");
    // Set keys are signed while the hash is unsigned; the cast compares the same bits.
    EXPECT_EQ((uint32_t)undeclared.GetState().stateSets[1].key,
              Shadeline::ComputePropertyValuesKey(&id, 1, sheet));
    EXPECT_EQ(device.GetCurrentBlendState()->sourceState.srcBlend, 5);
    // A new value means a new hash, so a third set is added and the earlier ones stay: the source
    // factor goes from 5 to 2.
    sheet->SetFloat(id, 2.0f);
    undeclared.Apply(0, sheet, shader);
    EXPECT_EQ(undeclared.GetState().stateSets.size(), 3u);
    EXPECT_EQ(device.GetCurrentBlendState()->sourceState.srcBlend, 2);
    sheet->Release();
}

// Pins the order of device calls for one pass: fog, lighting, material and colour first, then the
// blend, depth and raster states, then stencil, and texture combiners last. The stencil state is
// sent only while the render services report the stencil pass as enabled, even though the pass has
// a stencil block.
TEST_F(RecordedPassTest, ApplicationOrder)
{
    StencilPassServices services;
    IShaderRenderServices* previous = SetShaderRenderServices(&services);
    Shader* shader = MakeShader(R"(Shader "Order" { SubShader { Pass {
        Fog { Mode Linear Range 1, 2 Density 0.5 Color (1, 0, 0, 1) }
        Lighting On
        Material { Diffuse (1, 1, 1, 1) Shininess 0.5 }
        Color (0, 1, 0, 1)
        Stencil { Ref 3 Comp Always Pass Replace }
        SetTexture [_MainTex] { combine texture }
    } } })");
    Shadeline::PropertySheet* sheet = shader->CreatePropertySheet();
    for (bool stencil : {false, true})
    {
        SCOPED_TRACE(stencil ? "stencil pass on" : "stencil pass off");
        services.stencil = stencil;
        // Without this the second round could skip calls whose state has not changed. The trace is
        // cleared afterwards, so nothing recorded during invalidation is counted.
        GetGfxDevice().InvalidateState();
        Device().ClearTrace();
        shader->ApplyPass(0, 0, 0, sheet);
        std::vector<std::string> calls;
        // A trace line is the call name followed by its arguments, and only the name is kept. A
        // line without a space is kept whole, since find then returns npos.
        for (const std::string& line : Device().GetTrace())
            calls.push_back(line.substr(0, line.find(' ')));
        std::vector<std::string> expected = {"EnableFog",
                                             "SetShadersThreadable",
                                             "SetFixedFunctionLighting",
                                             "SetMaterial",
                                             "SetColor",
                                             "SetBlendState",
                                             "SetDepthState",
                                             "SetRasterState"};
        if (stencil)
            expected.push_back("SetStencilState");
        expected.push_back("SetTextureCombiners");
        // The trace may hold the device's own follow-up calls (texture bindings) after these.
        calls.resize(std::min(calls.size(), expected.size()));
        // Trimming never lengthens the list, so a trace with missing calls still fails here.
        EXPECT_EQ(calls, expected) << Device().GetTraceText();
    }
    SetShaderRenderServices(previous);
    sheet->Release();
}

namespace
{
class GlslPassTest : public ShadelineRuntimeTest
{
  protected:
    GfxDevice* CreateTestDevice() override { return MakeProgramTestDevice(); }
};
} // namespace

// The shader loads as supported, and the missing vertex program is noticed only when the
// sub-programs are chosen. The error shader's programs are then used at once, while the shader
// itself is merely queued for demotion.
TEST_F(GlslPassTest, AFragmentProgramWithoutVertexProgramTakesTheErrorShaders)
{
    GetDeviceCapabilities().hasSeparateAlphaBlend = true;
    Shader* shader = MakeShader(R"(Shader "Lonely" { SubShader { Pass {
        Program "fp" { SubProgram "gles " { "!!GLES glsl fragment" } }
    } } })");
    ASSERT_TRUE(shader->IsSupported());
    // The array starts uninitialised, so the null checks below also require every slot to be
    // written.
    Shadeline::SubProgram* chosen[kShaderTypeCount];
    Shadeline::Pass::ChooseSubPrograms(FirstPass(*shader).GetState(), shader, chosen);
    // The error shader has no programs, so every slot is empty.
    for (Shadeline::SubProgram* subProgram : chosen)
        EXPECT_EQ(subProgram, nullptr);
    // The shader is demoted at the end of the frame.
    EXPECT_TRUE(shader->IsSupported());
    // Draining the queue by hand stands in for the end of the frame. After it the shader shares
    // the common error form, so passes fetched earlier no longer belong to its current form.
    Shader::ReleaseQueuedParsedShaders();
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_EQ(shader->GetParsedForm(), Shader::GetErrorForm());
    // The capabilities are global, so the flag raised at the top must not reach later tests.
    GetDeviceCapabilities() = DeviceCapabilities();
}
