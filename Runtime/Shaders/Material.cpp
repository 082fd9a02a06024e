/*
 * Keeps a material's two copies of its property values in step and hands them to the shader at
 * draw time. Most setters fetch or build the run-time sheet, overwrite the saved entry if there is
 * one, write the sheet and then refresh the state keys that depend on the property.
 * BuildProperties remakes the sheet from the shader's defaults and the saved values, so a value
 * held only in the sheet is lost there. State keys are computed from the keyword bits and the
 * sheet, so both have to be current first. The SetPass family adds the material's keywords to the
 * global ones just for the duration of the apply.
 */
#include "Runtime/Shaders/Material.h"

#include "Runtime/GfxDevice/ColorSpaceConversion.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"

#include <algorithm>

VORNA_IMPLEMENT_OBJECT_CLASS(Material, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(Material)

namespace
{
constexpr int kDefaultMaterialHideFlags = kHideAndDontSave;

// Both defaults are looked up again through Dereference on each call, so a default that no longer
// resolves is made anew.
PPtr<Material> s_DefaultMaterial;
PPtr<Material> s_DefaultDiffuseMaterial;

// Replaces the global keywords by their union with the material's while it lives.
class ScopedMaterialKeywords
{
  public:
    // The global set is copied before the union. The destructor puts that whole copy back, so
    // keyword changes made by other code during the scope are undone too.
    explicit ScopedMaterialKeywords(ShaderKeywordSet keywords) : m_Saved(GetActiveShaderKeywords())
    {
        GetActiveShaderKeywords().Union(keywords);
    }
    ~ScopedMaterialKeywords() { GetActiveShaderKeywords() = m_Saved; }

  private:
    ShaderKeywordSet m_Saved;
};
} // namespace

Material::Material(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

// The sheet goes through ReleaseSheetKeepFlag, so it no longer names this material as its owner.
Material::~Material()
{
    ReleaseSheetKeepFlag();
}

Material* Material::CreateFromCode(MemoryLabel label, int finishMode)
{
    Material* material = CreateObjectFromCode<Material>(label);
    if (!material)
        return nullptr;
    material->Reset();
    material->FinishLoading(finishMode);
    return material;
}

// Sets m_Shader directly instead of through SetShader, which leaves m_PropertiesChanged raised as
// FinishLoading left it. With a null shader the properties are built from the error shader, and
// the name is not set.
Material* Material::CreateMaterial(Shader* shader, int hideFlags)
{
    Material* material = CreateFromCode();
    if (!material)
        return nullptr;
    material->SetHideFlags(hideFlags);
    if (shader)
        material->SetName(shader->GetName());
    material->m_Shader = shader;
    material->BuildProperties();
    return material;
}

// The shader reference and saved values have to be in place before BuildProperties, which reads
// both to fill the new sheet.
Material* Material::CreateMaterialCopy(const Material& source, int hideFlags)
{
    Material* material = CreateFromCode();
    if (!material)
        return nullptr;
    material->SetHideFlags(hideFlags);
    material->SetName(source.NamedObject::GetName());
    material->m_Shader = source.m_Shader;
    material->m_SavedProperties.MergeMissing(source.m_SavedProperties);
    material->BuildProperties();
    return material;
}

// The shader and the material are separate objects with the same hide flags. Destroying the
// material releases only its property sheet, not the shader made here.
Material* Material::CreateMaterialWithShaderText(const std::string& text, int hideFlags)
{
    Shader* shader = CreateObjectFromCode<Shader>(MemoryLabel::Shader);
    if (!shader)
        return nullptr;
    shader->Reset();
    shader->SetHideFlags(hideFlags);
    shader->SetScriptDefault(text);
    shader->FinishLoading(kFinishLoadingFromCode);
    return CreateMaterial(shader, hideFlags);
}

Material* Material::GetDefaultMaterial()
{
    if (Material* material = s_DefaultMaterial.Dereference())
        return material;
    Material* material = CreateFromCode();
    if (material)
        material->SetHideFlags(kDefaultMaterialHideFlags);
    // A failed creation stores null, so the next call tries again.
    s_DefaultMaterial = material;
    return material;
}

Material* Material::GetDefaultDiffuseMaterial()
{
    if (Material* material = s_DefaultDiffuseMaterial.Dereference())
        return material;
    Shader* shader = nullptr;
    if (ScriptMapper* mapper = GetScriptMapperPtr())
        shader = mapper->FindShader("Diffuse");
    // The choice is kept with the material: once made with the error shader, it is returned on
    // later calls even if "Diffuse" can be found by then.
    if (!shader)
        shader = Shader::GetErrorShader();
    Material* material = CreateMaterial(shader, kDefaultMaterialHideFlags);
    s_DefaultDiffuseMaterial = material;
    return material;
}

Material* Material::GetInstantiatedMaterial(Material* material, const Object* renderer)
{
    if (!material)
        material = GetDefaultDiffuseMaterial();
    if (!material)
        return nullptr;
    const int32_t rendererID = renderer ? renderer->GetInstanceID() : 0;
    // The owner ID tells whether this is already the renderer's copy. Example: a shared material
    // has owner 0; renderer 42 gets a copy with owner 42, and passing that copy back for 42
    // returns it unchanged. Passing it for renderer 50 makes a further copy, whose name ends in
    // the suffix twice. A null renderer gives 0, so a material with no owner is returned itself.
    if (material->m_OwnerRenderer == rendererID)
        return material;
    Material* copy = material->MakeInstanceCopy();
    if (!copy)
        return nullptr;
    copy->SetName((std::string(material->NamedObject::GetName()) + kInstanceSuffix).c_str());
    copy->m_Shader = material->m_Shader;
    copy->m_OwnerRenderer = rendererID;
    if (material->m_PropertySheet)
    {
        // The live sheet is duplicated rather than rebuilt, so values that exist only at run time,
        // such as matrices, reach the copy. The sheet made during creation is dropped first, and
        // the new one reports its changes to the copy.
        copy->ReleaseSheetKeepFlag();
        copy->m_PropertySheet = new Shadeline::PropertySheet(*material->m_PropertySheet);
        copy->m_PropertySheet->SetOwner(copy);
    }
    copy->m_CustomRenderQueue = material->m_CustomRenderQueue;
    copy->m_SavedProperties = material->m_SavedProperties;
    copy->m_ShaderKeywords = material->m_ShaderKeywords;
    copy->m_KeywordSet = material->m_KeywordSet;
    // The keys can be taken over without computing them, because the copy has the same shader,
    // keywords and sheet values they were derived from.
    copy->m_ShadowCasterStateKey = material->m_ShadowCasterStateKey;
    copy->m_ShadowCollectorStateKey = material->m_ShadowCollectorStateKey;
    copy->m_RenderStateKey = material->m_RenderStateKey;
    return copy;
}

Material* Material::MakeInstanceCopy() const
{
    return CreateFromCode();
}

// Only the keyword names are serialized, so the bits are derived here. That comes first because
// BuildProperties ends by computing the shadow keys from them. The mode is ignored.
void Material::FinishLoading(int)
{
    UpdateKeywordBits();
    ReleasePropertySheet();
    BuildProperties();
}

// Returns the queue and the saved values to their defaults but keeps the shader reference and the
// keyword names. When neither the material's shader nor the error shader exists, no sheet is
// built, and GetOrBuildPropertySheet makes one on first use.
void Material::Reset()
{
    Super::Reset();
    m_CustomRenderQueue = -1;
    ReleasePropertySheet();
    m_SavedProperties.Clear();
    if (m_Shader.Dereference() || Shader::GetErrorShader())
    {
        UpdateKeywordBits();
        BuildProperties();
    }
}

size_t Material::GetExtraMemoryUsage() const
{
    size_t usage = Super::GetExtraMemoryUsage();
    if (m_PropertySheet)
        usage += m_PropertySheet->GetMemoryUsage();
    return usage;
}

// Can still be null when there is no error shader, so callers check. GetTag, SetTexture and the
// state key updates read m_Shader itself instead, and so do not treat the error shader as the
// material's own.
Shader* Material::GetShader() const
{
    if (Shader* shader = m_Shader.Dereference())
        return shader;
    return Shader::GetErrorShader();
}

// Saved values of the previous shader stay, and the build adds only missing defaults, so switching
// from A to B and back to A finds A's values again. With null, the old sheet and state keys remain
// in use.
void Material::SetShader(Shader* shader)
{
    m_Shader = shader;
    if (!shader)
        return;
    BuildProperties();
    m_PropertiesChanged = false;
}

void Material::ReleaseSheetKeepFlag()
{
    if (m_PropertySheet)
    {
        // The owner is cleared before the release: a sheet that someone else still holds must not
        // call back into a material that has let go of it or been destroyed.
        m_PropertySheet->SetOwner(nullptr);
        m_PropertySheet->Release();
        m_PropertySheet = nullptr;
    }
}

// Raises the changed flag as well, unlike ReleaseSheetKeepFlag, which serves rebuilds and the
// destructor.
void Material::ReleasePropertySheet()
{
    ReleaseSheetKeepFlag();
    m_PropertiesChanged = true;
}

// Copies the shader's default sheet, since that one is shared by all its materials, and then lays
// the saved values over the copy. Without a parsed form it returns with no sheet and leaves the
// state keys as they were.
void Material::BuildProperties()
{
    ReleaseSheetKeepFlag();
    Shader* shader = GetShader();
    Shadeline::ParsedShader* form = shader ? shader->GetParsedForm() : nullptr;
    if (!form || !form->GetDefaultSheet())
        return;
    m_PropertySheet = new Shadeline::PropertySheet(*form->GetDefaultSheet());
    m_PropertySheet->SetOwner(this);
    // Declared properties gain a saved entry here, which the setters rely on, since they overwrite
    // entries but do not insert them. Entries from earlier shaders are not removed.
    m_SavedProperties.AddMissingDefaults(*form->GetDefaultSheet());
    m_SavedProperties.ApplyToPropertySheet(*m_PropertySheet);
    // Has to come last, because the keys hash the values now in the sheet.
    UpdateStateKeys();
}

// Always yields a sheet. The reference holds only until the next build or release, which replaces
// the object, so it should not be kept across calls such as SetShader.
Shadeline::PropertySheet& Material::GetOrBuildPropertySheet()
{
    if (!m_PropertySheet)
        BuildProperties();
    if (!m_PropertySheet)
    {
        // Neither the shader nor the error shader has a parsed form: an empty sheet.
        m_PropertySheet = new Shadeline::PropertySheet();
        m_PropertySheet->SetOwner(this);
    }
    return *m_PropertySheet;
}

// Takes over the values only; shader, keywords and render queue stay this material's own. The keys
// are therefore computed afresh rather than copied. The other material is not const because its
// sheet may have to be built first.
void Material::CopyPropertiesFromMaterial(Material& other)
{
    m_SavedProperties = other.m_SavedProperties;
    ReleaseSheetKeepFlag();
    m_PropertySheet = new Shadeline::PropertySheet(other.GetOrBuildPropertySheet());
    m_PropertySheet->SetOwner(this);
    m_PropertiesChanged = true;
    UpdateStateKeys();
}

int Material::GetPassCount() const
{
    const Shader* shader = GetShader();
    const Shadeline::ParsedShader* form = shader ? shader->GetParsedForm() : nullptr;
    const Shadeline::SubShader* subShader = form ? form->GetActiveSubShader() : nullptr;
    return subShader ? subShader->GetPassCount() : 0;
}

int Material::GetActualRenderQueue() const
{
    // Zero is a valid custom queue; only a negative value defers to the shader. With -1 and a
    // shader queue of 3000 the result is 3000, with 0 it is 0.
    if (m_CustomRenderQueue >= 0)
        return m_CustomRenderQueue;
    const Shader* shader = GetShader();
    const Shadeline::ParsedShader* form = shader ? shader->GetParsedForm() : nullptr;
    return form ? form->GetRenderQueue() : 2000;
}

// A material whose shader reference does not resolve gets defaultValue, not a tag of the error
// shader.
std::string Material::GetTag(const std::string& tag, bool activeSubShaderOnly,
                             const std::string& defaultValue) const
{
    const Shader* shader = m_Shader.Dereference();
    const Shadeline::ParsedShader* form = shader ? shader->GetParsedForm() : nullptr;
    if (!form)
        return defaultValue;
    const int value = form->GetTag(ShaderTagFromName(tag.c_str()), activeSubShaderOnly);
    return value >= 0 ? ShaderTagToName(value) : defaultValue;
}

void Material::SetFloat(int id, float value)
{
    // The sheet is fetched before the saved entry is looked up, because building it may add that
    // entry. In the other order, a first write could miss the saved copy and be lost at the next
    // rebuild. The other setters with a saved part follow the same order.
    Shadeline::PropertySheet& sheet = GetOrBuildPropertySheet();
    if (float* saved = FindSavedProperty(m_SavedProperties.m_Floats, id))
        *saved = value;
    m_PropertiesChanged = true;
    sheet.SetFloat(id, value);
    UpdateStateKeysForProperty(id);
}

// An unknown property reads as 0. The call may build the sheet, hence it is not const.
float Material::GetFloat(int id)
{
    const float* value = GetOrBuildPropertySheet().FindFloat(id);
    return value ? *value : 0.0f;
}

void Material::SetColor(int id, const ColorRGBAf& color)
{
    Shadeline::PropertySheet& sheet = GetOrBuildPropertySheet();
    // The saved copy keeps the colour as given, in sRGB; only the sheet's copy is converted. In a
    // linear project a channel of 0.5 is saved as 0.5 and drawn as about 0.21. Vectors that are
    // not colour properties pass through unchanged.
    if (ColorRGBAf* saved = FindSavedProperty(m_SavedProperties.m_Colors, id))
        *saved = color;
    m_PropertiesChanged = true;
    const ColorRGBAf value =
        sheet.IsColorProperty(id) && IsActiveColorSpaceLinear() ? GammaToLinearSpace(color) : color;
    sheet.SetVector(id, Vector4f(value.r, value.g, value.b, value.a));
    UpdateStateKeysForProperty(id);
}

void Material::SetColorComponent(int id, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    Shadeline::PropertySheet& sheet = GetOrBuildPropertySheet();
    if (ColorRGBAf* saved = FindSavedProperty(m_SavedProperties.m_Colors, id))
        (*saved)[component] = value;
    m_PropertiesChanged = true;
    // The conversion follows the saved write, so the saved component stays in sRGB.
    if (component != 3 && sheet.IsColorProperty(id) && IsActiveColorSpaceLinear())
        value = GammaToLinearSpace(value);
    sheet.SetVectorComponent(id, component, value);
    UpdateStateKeysForProperty(id);
}

// Reads the run-time sheet and undoes the conversion made by SetColor, so a round trip can differ
// by rounding. An unknown property gives all zeros, alpha included.
ColorRGBAf Material::GetColor(int id)
{
    Shadeline::PropertySheet& sheet = GetOrBuildPropertySheet();
    const Vector4f* vector = sheet.FindVector(id);
    if (!vector)
        return ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
    const ColorRGBAf color(vector->x, vector->y, vector->z, vector->w);
    return sheet.IsColorProperty(id) && IsActiveColorSpaceLinear() ? LinearToGammaSpace(color) : color;
}

// Matrices have no saved counterpart: a value set here is gone after the next BuildProperties and
// has to be set again.
void Material::SetMatrix(int id, const float values[16])
{
    Shadeline::PropertySheet& sheet = GetOrBuildPropertySheet();
    m_PropertiesChanged = true;
    sheet.SetMatrix(id, 16, values);
    UpdateStateKeysForProperty(id);
}

void Material::SetTexture(int id, Object* texture)
{
    Shadeline::PropertySheet& sheet = GetOrBuildPropertySheet();
    if (VornaTexEnv* saved = FindSavedProperty(m_SavedProperties.m_TexEnvs, id))
        saved->m_Texture.SetInstanceID(texture ? texture->GetInstanceID() : 0);
    const Shader* shader = m_Shader.Dereference();
    // While the material's own shader is missing or has no parsed form, only the saved reference
    // changes and the sheet is left alone.
    if (shader && shader->GetParsedForm())
    {
        m_PropertiesChanged = true;
        sheet.SetTexture(id, GetTexEnvTexture(texture));
    }
    UpdateStateKeysForProperty(id);
}

// Answers from the saved entry, not from the sheet, so a texture set on a property with no saved
// entry is not returned. The const_cast only serves the lookup's signature; nothing is written.
Object* Material::GetTexture(int id) const
{
    const VornaTexEnv* saved =
        FindSavedProperty(const_cast<VornaPropertySheet&>(m_SavedProperties).m_TexEnvs, id);
    return saved ? saved->m_Texture.Dereference() : nullptr;
}

void Material::SetTextureOffset(int id, const Vector2f& offset)
{
    Shadeline::PropertySheet& sheet = GetOrBuildPropertySheet();
    if (VornaTexEnv* saved = FindSavedProperty(m_SavedProperties.m_TexEnvs, id))
        saved->m_Offset = offset;
    m_PropertiesChanged = true;
    sheet.SetTextureOffset(id, offset.x, offset.y);
    UpdateStateKeysForProperty(id);
}

void Material::SetTextureScale(int id, const Vector2f& scale)
{
    Shadeline::PropertySheet& sheet = GetOrBuildPropertySheet();
    if (VornaTexEnv* saved = FindSavedProperty(m_SavedProperties.m_TexEnvs, id))
        saved->m_Scale = scale;
    m_PropertiesChanged = true;
    sheet.SetTextureScale(id, scale.x, scale.y);
    UpdateStateKeysForProperty(id);
}

void Material::SetTextureScaleOffsetComponent(int id, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    Shadeline::PropertySheet& sheet = GetOrBuildPropertySheet();
    if (VornaTexEnv* saved = FindSavedProperty(m_SavedProperties.m_TexEnvs, id))
    {
        // The first pair goes to scale and the second to offset, with even numbers for x.
        // Component 3 is not below 2, so it selects the offset, and 3 % 2 is 1, so it writes y.
        Vector2f& target = component < 2 ? saved->m_Scale : saved->m_Offset;
        (component % 2 == 0 ? target.x : target.y) = value;
    }
    m_PropertiesChanged = true;
    sheet.SetTextureScaleOffsetComponent(id, component, value);
    UpdateStateKeysForProperty(id);
}

bool Material::HasProperty(int id)
{
    return GetOrBuildPropertySheet().HasProperty(id);
}

void Material::SetShaderKeywords(const std::vector<std::string>& keywords)
{
    m_ShaderKeywords = keywords;
    // The bits must be renewed before the keys, since the shadow keys take the keyword set as
    // input.
    UpdateKeywordBits();
    UpdateStateKeys();
}

// Starts from an empty set so that names no longer listed are switched off. State keys are not
// touched; the caller refreshes them.
void Material::UpdateKeywordBits()
{
    m_KeywordSet.Reset();
    for (const std::string& name : m_ShaderKeywords)
        m_KeywordSet.Enable(ShaderKeywordFromName(name));
}

void Material::UpdateStateKeys()
{
    // A key whose pass or parsed form is absent stays 0 instead of keeping a value from an earlier
    // shader.
    m_ShadowCasterStateKey = m_ShadowCollectorStateKey = m_RenderStateKey = 0;
    Shader* shader = m_Shader.Dereference();
    if (!shader || !m_PropertySheet)
        return;
    if (Shadeline::Pass* caster = shader->GetShadowCasterPass())
        m_ShadowCasterStateKey = caster->ComputeStateKey(m_KeywordSet, m_PropertySheet, shader);
    if (Shadeline::Pass* collector = shader->GetShadowCollectorPass())
        m_ShadowCollectorStateKey = collector->ComputeStateKey(m_KeywordSet, m_PropertySheet, shader);
    if (Shadeline::ParsedShader* form = shader->GetParsedForm())
    {
        const dynamic_array<int>& properties = form->GetRenderStateProperties();
        m_RenderStateKey =
            Shadeline::ComputePropertyValuesKey(properties.data(), properties.size(), m_PropertySheet);
        // The device states for the new key are made now, ahead of the draw in which SetPass hands
        // the same key to the shader.
        form->CreateDeviceStatesForKey((int)m_RenderStateKey, m_PropertySheet);
    }
}

// The cheap path for a single change: a key is computed again only if its inputs include this
// property. It must run after the sheet has the new value.
void Material::UpdateStateKeysForProperty(int id)
{
    Shader* shader = m_Shader.Dereference();
    if (!shader || !m_PropertySheet)
        return;
    // The binary search needs the passes' property lists in ascending order; an unsorted list
    // could hide an ID and leave a stale key. The render state list below is searched linearly and
    // needs no order.
    auto contains = [id](const std::vector<int>& sorted)
    { return std::binary_search(sorted.begin(), sorted.end(), id); };
    if (Shadeline::Pass* caster = shader->GetShadowCasterPass())
        if (contains(caster->GetStateProperties()))
            m_ShadowCasterStateKey = caster->ComputeStateKey(m_KeywordSet, m_PropertySheet, shader);
    if (Shadeline::Pass* collector = shader->GetShadowCollectorPass())
        if (contains(collector->GetStateProperties()))
            m_ShadowCollectorStateKey = collector->ComputeStateKey(m_KeywordSet, m_PropertySheet, shader);
    Shadeline::ParsedShader* form = shader->GetParsedForm();
    if (!form)
        return;
    const dynamic_array<int>& properties = form->GetRenderStateProperties();
    if (std::find(properties.begin(), properties.end(), id) == properties.end())
        return;
    m_RenderStateKey =
        Shadeline::ComputePropertyValuesKey(properties.data(), properties.size(), m_PropertySheet);
    form->CreateDeviceStatesForKey((int)m_RenderStateKey, m_PropertySheet);
}

const VertexChannelBindings* Material::SetPass(int passIndex, int subShaderIndex)
{
    ScopedMaterialKeywords keywords(m_KeywordSet);
    Shader* shader = GetShader();
    if (!shader)
        return nullptr;
    // The sheet is fetched before m_RenderStateKey is read, because building it can change the
    // key.
    Shadeline::PropertySheet& sheet = GetOrBuildPropertySheet();
    m_PropertiesChanged = false;
    return shader->ApplyPass(subShaderIndex, passIndex, (int)m_RenderStateKey, &sheet);
}

// Another shader is applied with this material's keywords, sheet and render state key. Unlike
// SetPass, this leaves m_PropertiesChanged as it is.
const VertexChannelBindings* Material::SetPassWithShader(int passIndex, Shader* shader, int subShaderIndex)
{
    if (!shader || shader == m_Shader.Dereference())
        return SetPass(passIndex, subShaderIndex);
    ScopedMaterialKeywords keywords(m_KeywordSet);
    Shadeline::PropertySheet& sheet = GetOrBuildPropertySheet();
    return shader->ApplyPass(subShaderIndex, passIndex, (int)m_RenderStateKey, &sheet);
}

// The caller must hold a ScopedMaterialKeywords, as both shadow methods do; none is set up here. A
// null pass gives null.
const VertexChannelBindings* Material::ApplyShadowPass(Shadeline::Pass* pass, Shader* shader)
{
    if (!pass)
        return nullptr;
    Shadeline::PropertySheet& sheet = GetOrBuildPropertySheet();
    return pass->Apply((int)m_RenderStateKey, &sheet, shader);
}

const VertexChannelBindings* Material::SetShadowCasterPass(Shader* shader, int subShaderIndex)
{
    ScopedMaterialKeywords keywords(m_KeywordSet);
    // Null means the material's own shader, or the error shader when that does not resolve.
    if (!shader || shader == m_Shader.Dereference())
        shader = GetShader();
    return shader ? ApplyShadowPass(shader->GetShadowCasterPass(subShaderIndex), shader) : nullptr;
}

const VertexChannelBindings* Material::SetShadowCollectorPass(Shader* shader, int subShaderIndex)
{
    ScopedMaterialKeywords keywords(m_KeywordSet);
    if (!shader || shader == m_Shader.Dereference())
        shader = GetShader();
    return shader ? ApplyShadowPass(shader->GetShadowCollectorPass(subShaderIndex), shader) : nullptr;
}
