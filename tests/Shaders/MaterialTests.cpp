#include "Runtime/GfxDevice/ColorSpaceConversion.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/SubProgram.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/Program.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Shaders/TexEnvState.h"
#include "Runtime/Textures/Procedural/ProceduralMaterial.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Shaders/ShadelineTestSupport.h"
#include "tests/Support/LinearColorSpace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
const char* const kMaterialTestShader = R"(Shader "Lit Test" {
Properties {
    _Color ("Color", Color) = (1, 1, 1, 1)
    _Vec ("Vector", Vector) = (1, 2, 3, 4)
    _Gloss ("Gloss", Range (0, 1)) = 0.5
    _MainTex ("Texture", 2D) = "white" {}
}
SubShader { Pass { Material { Diffuse [_Color] } Lighting On SetTexture [_MainTex] { combine texture * primary } } }
})";

int PropertyID(const char* name)
{
    return FastPropertyName::GetID(name);
}

// Little-endian bytes of a material's fields as the binary serializer lays them out.
class MaterialBytes
{
  public:
    MaterialBytes& Int(int32_t value) { return Raw(&value, 4); }
    MaterialBytes& Float(float value) { return Raw(&value, 4); }
    MaterialBytes& String(const char* text)
    {
        Int((int32_t)std::strlen(text));
        Raw(text, std::strlen(text));
        while (m_Bytes.size() % 4)
            m_Bytes.push_back(0);
        return *this;
    }
    dynamic_array<uint8_t> Buffer() const
    {
        dynamic_array<uint8_t> buffer(MemoryLabel::TempAlloc);
        buffer.assign(m_Bytes.begin(), m_Bytes.end());
        return buffer;
    }
    const std::vector<uint8_t>& Get() const { return m_Bytes; }

  private:
    MaterialBytes& Raw(const void* data, size_t size)
    {
        const uint8_t* bytes = (const uint8_t*)data;
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + size);
        return *this;
    }
    std::vector<uint8_t> m_Bytes;
};
} // namespace

using MaterialTest = ShadelineRuntimeTest;

TEST(MaterialColorSpace, Conversions)
{
    struct Row
    {
        const char* name;
        float (*convert)(float);
        float value;
        float expected;
    };
    const Row rows[] = {
        {"mid grey to linear", &GammaToLinearSpace, 0.5f, 0.21404f},
        {"above one follows the power curve", &GammaToLinearSpace, 2.0f, 5.27803f},
        {"the linear segment", &GammaToLinearSpace, -0.1f, -0.1f / 12.92f},
        {"negative to sRGB is zero", &LinearToGammaSpace, -0.1f, 0.0f},
        {"the small linear segment", &LinearToGammaSpace, 0.002f, 0.002f * 12.92f},
        {"back to mid grey", &LinearToGammaSpace, 0.21404f, 0.5f},
        {"above one with the literal exponent", &LinearToGammaSpace, 2.0f, 1.33484f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(row.convert(row.value), row.expected, 2e-4f);
    }
    const ColorRGBAf converted = GammaToLinearSpace(ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(converted.a, 0.5f);
}

TEST_F(MaterialTest, ColoursConvertInALinearProject)
{
    ScopedLinearColorSpace linear;
    Material* material = MakeMaterial(MakeShader(kMaterialTestShader));
    const int color = PropertyID("_Color");
    material->SetColor(color, ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    const Vector4f& inSheet = *material->GetPropertySheet()->FindVector(color);
    EXPECT_NEAR(inSheet.x, 0.214f, 1e-3f);
    EXPECT_EQ(inSheet.w, 0.5f);
    EXPECT_EQ(*FindSavedProperty(material->GetSavedProperties().m_Colors, color),
              ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    const ColorRGBAf back = material->GetColor(color);
    EXPECT_NEAR(back.r, 0.5f, 1e-3f);
    EXPECT_EQ(back.a, 0.5f);

    // A vector property is not a colour.
    const int vector = PropertyID("_Vec");
    material->SetColor(vector, ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(material->GetPropertySheet()->FindVector(vector)->x, 0.5f);

    // Components: red converts, alpha never does.
    material->SetColorComponent(color, 0, 0.5f);
    material->SetColorComponent(color, 3, 0.25f);
    EXPECT_NEAR(material->GetPropertySheet()->FindVector(color)->x, 0.214f, 1e-3f);
    EXPECT_EQ(material->GetPropertySheet()->FindVector(color)->w, 0.25f);
    EXPECT_EQ(FindSavedProperty(material->GetSavedProperties().m_Colors, color)->a, 0.25f);
}

TEST_F(MaterialTest, SavedEntriesOnlyForDeclaredProperties)
{
    Material* material = MakeMaterial(MakeShader(kMaterialTestShader));
    VornaPropertySheet& saved = material->GetSavedProperties();
    EXPECT_TRUE(FindSavedProperty(saved.m_Colors, PropertyID("_Color")));
    EXPECT_TRUE(FindSavedProperty(saved.m_Colors, PropertyID("_Vec")));
    EXPECT_TRUE(FindSavedProperty(saved.m_Floats, PropertyID("_Gloss")));
    EXPECT_TRUE(FindSavedProperty(saved.m_TexEnvs, PropertyID("_MainTex")));
    // The texture's scale-and-offset companion is never saved.
    EXPECT_FALSE(FindSavedProperty(saved.m_Colors, PropertyID("_MainTex_ST")));

    const int undeclared = PropertyID("_NotDeclared");
    material->SetFloat(undeclared, 3.0f);
    EXPECT_EQ(material->GetFloat(undeclared), 3.0f);
    EXPECT_FALSE(FindSavedProperty(saved.m_Floats, undeclared));
    material->BuildProperties();
    EXPECT_EQ(material->GetFloat(undeclared), 0.0f);

    material->SetFloat(PropertyID("_Gloss"), 0.75f);
    material->BuildProperties();
    EXPECT_EQ(material->GetFloat(PropertyID("_Gloss")), 0.75f);

    // A texture: the saved entry of a declared property takes its instance ID.
    Shader* someObject = MakeShader("Shader \"NotATexture\" { SubShader { Pass { } } }");
    material->SetTexture(PropertyID("_MainTex"), someObject);
    EXPECT_EQ(FindSavedProperty(saved.m_TexEnvs, PropertyID("_MainTex"))->m_Texture.GetInstanceID(),
              someObject->GetInstanceID());
    // Not a texture, so nothing resolves.
    EXPECT_EQ(material->GetTexture(PropertyID("_MainTex")), nullptr);
    material->SetTexture(PropertyID("_OtherTex"), someObject);
    EXPECT_FALSE(FindSavedProperty(saved.m_TexEnvs, PropertyID("_OtherTex")));
    EXPECT_EQ(material->GetTexture(PropertyID("_OtherTex")), nullptr);

    material->SetTextureScale(PropertyID("_MainTex"), Vector2f(2.0f, 3.0f));
    material->SetTextureScaleOffsetComponent(PropertyID("_MainTex"), 3, 0.5f);
    const VornaTexEnv& texture = *FindSavedProperty(saved.m_TexEnvs, PropertyID("_MainTex"));
    EXPECT_EQ(texture.m_Scale.y, 3.0f);
    EXPECT_EQ(texture.m_Offset.y, 0.5f);
}

TEST_F(MaterialTest, SerializedFormRoundTrips)
{
    Material* material = MakeMaterial(MakeShader(kMaterialTestShader));
    material->SetName("Round");
    material->SetShaderKeywords({"LIGHTMAP_ON", "MY_KEYWORD"});
    material->SetCustomRenderQueue(3000);
    material->SetFloat(PropertyID("_Gloss"), 0.25f);
    material->SetColor(PropertyID("_Color"), ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    material->SetTextureOffset(PropertyID("_MainTex"), Vector2f(0.5f, 0.25f));
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*material, bytes, 0);

    Material* copy = Track(CreateObjectFromCode<Material>(MemoryLabel::BaseObject));
    ReadObjectFromMemory(*copy, bytes, 0);
    copy->FinishLoading(kFinishLoadingFromFile);
    EXPECT_STREQ(copy->GetName(), "Round");
    EXPECT_EQ(copy->GetShader(), material->GetShader());
    EXPECT_EQ(copy->GetShaderKeywords(), material->GetShaderKeywords());
    EXPECT_EQ(copy->GetKeywordSet(), material->GetKeywordSet());
    EXPECT_EQ(copy->GetCustomRenderQueue(), 3000);
    EXPECT_EQ(copy->GetActualRenderQueue(), 3000);
    EXPECT_EQ(copy->GetFloat(PropertyID("_Gloss")), 0.25f);
    EXPECT_EQ(copy->GetColor(PropertyID("_Color")), ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(FindSavedProperty(copy->GetSavedProperties().m_TexEnvs, PropertyID("_MainTex"))->m_Offset.x,
              0.5f);
    EXPECT_EQ(copy->GetSavedProperties().m_Floats.size(), material->GetSavedProperties().m_Floats.size());
    EXPECT_EQ(copy->GetSavedProperties().m_Colors.size(), material->GetSavedProperties().m_Colors.size());
    dynamic_array<uint8_t> again(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*copy, again, 0);
    EXPECT_EQ(std::vector<uint8_t>(again.begin(), again.end()),
              std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

TEST_F(MaterialTest, SavedPropertiesAreWrittenByNameAndReadFirstWins)
{
    // Registered in this order, so the maps list them this way.
    const int texture = PropertyID("_BytesTex");
    const int floatID = PropertyID("_BytesFloat");
    const int colorID = PropertyID("_BytesColor");
    ASSERT_LT(texture, floatID);
    Material* material = Track(Material::CreateFromCode());
    material->SetName("M");
    material->SetShaderKeywords({"K"});
    material->SetCustomRenderQueue(3000);
    VornaPropertySheet& saved = material->GetSavedProperties();
    saved.m_TexEnvs[FastPropertyName("_BytesTex")] = VornaTexEnv();
    saved.m_Floats[FastPropertyName("_BytesFloat")] = 1.0f;
    saved.m_Colors[FastPropertyName("_BytesColor")] = ColorRGBAf(1, 2, 3, 4);
    (void)colorID;
    auto materialBytes = [](float firstFloat, bool duplicate)
    {
        MaterialBytes bytes;
        bytes.String("M").Int(0).Int(0); // name, no shader
        bytes.Int(1).String("K").Int(3000);
        bytes.Int(1).String("_BytesTex").Int(0).Int(0).Float(1).Float(1).Float(0).Float(0);
        bytes.Int(duplicate ? 2 : 1).String("_BytesFloat").Float(firstFloat);
        if (duplicate)
            bytes.String("_BytesFloat").Float(9.0f);
        bytes.Int(1).String("_BytesColor").Float(1).Float(2).Float(3).Float(4);
        return bytes;
    };
    dynamic_array<uint8_t> written(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*material, written, 0);
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), materialBytes(1.0f, false).Get());

    Material* read = Track(CreateObjectFromCode<Material>(MemoryLabel::BaseObject));
    ReadObjectFromMemory(*read, materialBytes(5.0f, true).Buffer(), 0);
    ASSERT_EQ(read->GetSavedProperties().m_Floats.size(), 1u);
    EXPECT_EQ(*FindSavedProperty(read->GetSavedProperties().m_Floats, floatID), 5.0f);
    EXPECT_EQ(read->GetCustomRenderQueue(), 3000);
}

TEST_F(MaterialTest, InstantiatedCopiesPerRenderer)
{
    Material* material = MakeMaterial(MakeShader(kMaterialTestShader));
    material->SetName("Shared");
    material->SetShaderKeywords({"LIGHTMAP_ON"});
    material->SetCustomRenderQueue(2500);
    material->SetFloat(PropertyID("_Gloss"), 0.9f);
    Shader* renderer = MakeShader("Shader \"Renderer Stand-in\" { SubShader { Pass { } } }");

    Material* copy = Track(Material::GetInstantiatedMaterial(material, renderer));
    ASSERT_NE(copy, material);
    EXPECT_STREQ(copy->GetName(), "Shared (Instance)");
    EXPECT_EQ(copy->GetOwnerRenderer(), renderer->GetInstanceID());
    EXPECT_EQ(copy->GetShaderKeywords(), material->GetShaderKeywords());
    EXPECT_EQ(copy->GetCustomRenderQueue(), 2500);
    EXPECT_EQ(copy->GetFloat(PropertyID("_Gloss")), 0.9f);
    EXPECT_EQ(copy->GetRenderStateKey(), material->GetRenderStateKey());
    // The copy is the renderer's own: asked again, it is returned as it is.
    EXPECT_EQ(Material::GetInstantiatedMaterial(copy, renderer), copy);
    EXPECT_STREQ(copy->GetName(), "Shared (Instance)");
    // A shared material asked for no renderer is its own instance.
    EXPECT_EQ(Material::GetInstantiatedMaterial(material, nullptr), material);
}

// A procedural material's copy for a renderer is a clone of its kind.
TEST_F(MaterialTest, AProceduralMaterialIsInstantiatedAsAClone)
{
    ProceduralMaterial* material =
        Track(ProceduralMaterial::CreateObject(kFinishLoadingFromCode, MemoryLabel::ProceduralTexture));
    ASSERT_NE(material, nullptr);
    material->SetName("Substance");
    material->SetShader(MakeShader(kMaterialTestShader));
    Shader* renderer = MakeShader("Shader \"Renderer Stand-in\" { SubShader { Pass { } } }");
    Material* copy = Track(Material::GetInstantiatedMaterial(material, renderer));
    ASSERT_NE(copy, material);
    ASSERT_EQ(copy->GetClassID(), ProceduralMaterial::kClassID);
    EXPECT_TRUE(static_cast<ProceduralMaterial*>(copy)->HasFlag(ProceduralMaterial::kFlagClone));
    EXPECT_STREQ(copy->GetName(), "Substance (Instance)");
    EXPECT_EQ(copy->GetShader(), material->GetShader());
    EXPECT_EQ(copy->GetOwnerRenderer(), renderer->GetInstanceID());
}

TEST_F(MaterialTest, CopiesLeaveKeywordsAndQueueBehind)
{
    Material* material = MakeMaterial(MakeShader(kMaterialTestShader));
    material->SetShaderKeywords({"LIGHTMAP_ON"});
    material->SetCustomRenderQueue(3000);
    material->SetFloat(PropertyID("_Gloss"), 0.1f);
    Material* copy = Track(Material::CreateMaterialCopy(*material, 0));
    EXPECT_TRUE(copy->GetShaderKeywords().empty());
    EXPECT_EQ(copy->GetCustomRenderQueue(), -1);
    EXPECT_EQ(copy->GetFloat(PropertyID("_Gloss")), 0.1f);
    EXPECT_EQ(copy->GetShader(), material->GetShader());
}

TEST_F(MaterialTest, DefaultMaterials)
{
    Material* defaultMaterial = Track(Material::GetDefaultMaterial());
    EXPECT_EQ(Material::GetDefaultMaterial(), defaultMaterial);
    EXPECT_EQ(defaultMaterial->GetHideFlags(), kHideAndDontSave);
    EXPECT_EQ(defaultMaterial->GetShader(), m_ErrorShader);
    Shader* diffuse = MakeShader("Shader \"Diffuse\" { SubShader { Pass { } } }");
    Material* diffuseMaterial = Track(Material::GetDefaultDiffuseMaterial());
    EXPECT_EQ(diffuseMaterial->GetShader(), diffuse);
    EXPECT_EQ(Material::GetDefaultDiffuseMaterial(), diffuseMaterial);
    Material* textMaterial =
        Track(Material::CreateMaterialWithShaderText("Shader \"From Text\" { SubShader { Pass { } } }", 0));
    Track(textMaterial->GetShader());
    EXPECT_STREQ(textMaterial->GetName(), "From Text");
    EXPECT_TRUE(textMaterial->GetShader()->IsSupported());
}

TEST_F(MaterialTest, KeywordBitsStopAtTheRegistryLimit)
{
    std::vector<std::string> names;
    while (GetShaderKeywordCount() < kMaxShaderKeywords)
        names.push_back("FILL_" +
                        std::to_string(ShaderKeywordFromName("FILL_" + std::to_string(names.size()))));
    Material* material = MakeMaterial(MakeShader(kMaterialTestShader));
    material->SetShaderKeywords({"ONE_TOO_MANY"});
    EXPECT_EQ(material->GetKeywordSet().GetMask(), 0u);
    material->SetShaderKeywords({"LIGHTMAP_ON", "ONE_TOO_MANY"});
    EXPECT_EQ(material->GetKeywordSet().GetMask(), uint64_t(1) << ShaderKeywordFromName("LIGHTMAP_ON"));
    // The registry starts again with its built-in names for the other tests.
    CleanupShaderKeywords();
}

TEST_F(MaterialTest, StateKeysFollowTheStateDrivingProperties)
{
    Material* material = MakeMaterial(MakeShader(R"(Shader "Keyed" {
Properties { _Src ("s", Float) = 1 _Other ("o", Float) = 0 }
SubShader { Pass { Blend [_Src] Zero } }
})"));
    const uint32_t initial = material->GetRenderStateKey();
    material->SetFloat(PropertyID("_Other"), 4.0f);
    EXPECT_EQ(material->GetRenderStateKey(), initial);
    material->SetFloat(PropertyID("_Src"), 5.0f);
    const uint32_t changed = material->GetRenderStateKey();
    EXPECT_NE(changed, initial);
    Shadeline::Pass& pass = *material->GetShader()->GetParsedForm()->GetSubShader(0)->GetPass(0);
    const Shadeline::PassRenderState::DeviceStateSet* set = pass.GetState().FindStateSet((int)changed);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->blend->sourceState.srcBlend, 5);
}

TEST_F(MaterialTest, SetPassUnionsTheKeywordsOnlyWhileApplying)
{
    Material* material = MakeMaterial(MakeShader(kMaterialTestShader));
    material->SetShaderKeywords({"LIGHTMAP_ON"});
    const ShaderKeywordSet before = GetActiveShaderKeywords();
    const VertexChannelBindings* bindings = material->SetPass(0, 0);
    ASSERT_TRUE(bindings);
    // Lit, textured: position, normal and the first UV set.
    EXPECT_EQ(bindings->GetSourceMask(),
              (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelTexCoord0));
    EXPECT_EQ(GetActiveShaderKeywords(), before);
    EXPECT_FALSE(material->ArePropertiesChanged());
    EXPECT_EQ(material->GetPassCount(), 1);
}

TEST_F(MaterialTest, ShadowStateKeysHashThePassIdentity)
{
    const char* text = R"(Shader "Caster" { SubShader {
        Pass { Tags { "LightMode" = "ShadowCaster" } Color [_Tint] }
    } })";
    Material* first = MakeMaterial(MakeShader(text));
    Material* second = MakeMaterial(MakeShader(text));
    const Shadeline::Pass* firstPass = first->GetShader()->GetShadowCasterPass();
    const Shadeline::Pass* secondPass = second->GetShader()->GetShadowCasterPass();
    ASSERT_TRUE(firstPass && secondPass);
    EXPECT_NE(firstPass->GetIdentity(), secondPass->GetIdentity());
    // Same sheet values, other pass: other key; recomputing gives the same key.
    EXPECT_NE(first->GetShadowCasterStateKey(), second->GetShadowCasterStateKey());
    const uint32_t key = first->GetShadowCasterStateKey();
    first->UpdateStateKeys();
    EXPECT_EQ(first->GetShadowCasterStateKey(), key);
}

namespace
{
class StateKeyTestGpuProgram : public GpuProgram
{
  public:
    void ReservedProgramHook(int) override {}
};
} // namespace

// Draws grouped by a pass's state key share the first one's values, and the keywords of the
// draw are not those of the moment the key is made: the key covers every variant's values.
TEST_F(MaterialTest, PassStateKeysCoverTheValuesOfEveryVariant)
{
    const int first = ShaderKeywordFromName("STATEKEY_FIRST");
    const int second = ShaderKeywordFromName("STATEKEY_SECOND");
    Shadeline::Pass* pass = new Shadeline::Pass(Shadeline::kPassNormal);
    Shadeline::Program* program = new Shadeline::Program(2, kShaderVertex);
    const char* const read[2] = {"_KeyFirst", "_KeySecond"};
    for (int variant = 0; variant < 2; ++variant)
    {
        auto* subProgram = new Shadeline::SubProgram(new StateKeyTestGpuProgram());
        subProgram->GetParams(0).AddVectorParam(0, 0, 4, read[variant], -1, nullptr);
        ShaderKeywordSet keywords;
        keywords.Enable(variant == 0 ? first : second);
        program->AddSubProgram(subProgram, keywords);
    }
    ASSERT_TRUE(program->IsUsable());
    Shadeline::Pass::SetProgram(pass->GetState(), kShaderVertex, program, nullptr);
    program->Release();

    // The sheets differ only in what the second variant reads; the first is active.
    auto makeSheet = [](float value)
    {
        auto* sheet = new Shadeline::PropertySheet();
        sheet->SetVector(PropertyID("_KeyFirst"), Vector4f(1, 2, 3, 4));
        sheet->SetVector(PropertyID("_KeySecond"), Vector4f(value, 0, 0, 1));
        return sheet;
    };
    Shadeline::PropertySheet* a = makeSheet(0.25f);
    Shadeline::PropertySheet* b = makeSheet(0.75f);
    Shadeline::PropertySheet* c = makeSheet(0.25f);
    const ShaderKeywordSet saved = GetActiveShaderKeywords();
    GetActiveShaderKeywords().Enable(first);
    const ShaderKeywordSet none;
    EXPECT_NE(pass->ComputeStateKey(none, a, nullptr), pass->ComputeStateKey(none, b, nullptr));
    EXPECT_EQ(pass->ComputeStateKey(none, a, nullptr), pass->ComputeStateKey(none, c, nullptr));
    GetActiveShaderKeywords() = saved;
    for (Shadeline::PropertySheet* sheet : {a, b, c})
        sheet->Release();
    pass->Release();
}

TEST_F(MaterialTest, TexturesBindThroughTheirEnvironments)
{
    Material* material = MakeMaterial(MakeShader(kMaterialTestShader));
    Texture2D* texture = Track(CreateTexture2DFromCode(kFinishLoadingFromCode, MemoryLabel::Texture));
    ASSERT_TRUE(texture);
    ASSERT_TRUE(texture->InitTexture(8, 4, kTexFormatRGBA32, 0, 1));
    const int id = PropertyID("_MainTex");
    material->SetTexture(id, texture);
    EXPECT_EQ(material->GetTexture(id), texture);
    const Shadeline::TexEnvState* state = material->GetPropertySheet()->FindTexEnvState(id);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->GetTextureID(), texture->GetTextureID());
    // A rebuilt sheet finds the texture again through the saved entry.
    material->BuildProperties();
    EXPECT_EQ(material->GetPropertySheet()->FindTexEnvState(id)->GetTextureID(), texture->GetTextureID());
    material->SetTexture(id, nullptr);
    EXPECT_EQ(material->GetTexture(id), nullptr);
}
