#pragma once

// A material: a shader, shader keywords, an optional render queue of its own and the values of
// the shader's properties, kept twice: by name in the saved sheet (serialized, survives shader
// changes) and by ID in the run-time property sheet built from the shader's defaults and the
// saved values, which drawing reads. Colours are converted between sRGB and linear space in a
// linear project. Three state keys let the render loops group draws whose pass state is the
// same. Main thread.

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/VornaPropertySheet.h"

#include <string>
#include <vector>

class VertexChannelBindings;

class Material : public NamedObject, public Shadeline::IPropertySheetOwner
{
    VORNA_DECLARE_OBJECT_CLASS(Material, NamedObject, 21)
  public:
    static constexpr const char* kInstanceSuffix = " (Instance)";

    Material(MemoryLabel label, ObjectCreationMode mode);

    // Creation: each allocates, assigns a new instance ID, resets and finishes the material.
    static Material* CreateFromCode(MemoryLabel label = MemoryLabel::BaseObject,
                                    int finishMode = kFinishLoadingFromCode);
    // Named after the shader, its properties built.
    static Material* CreateMaterial(Shader* shader, int hideFlags);
    // The source's name, shader and saved values; keywords and render queue are not copied.
    static Material* CreateMaterialCopy(const Material& source, int hideFlags);
    // A new shader from the text, and a material for it.
    static Material* CreateMaterialWithShaderText(const std::string& text, int hideFlags);
    static Material* AfterScriptCreate(Material* material) { return material; }
    // Made once (hide flags 13, no shader: draws with the error shader).
    static Material* GetDefaultMaterial();
    // The "Diffuse" shader's material (the error shader when there is none), made once.
    static Material* GetDefaultDiffuseMaterial();
    // The renderer's own copy of the material (null: the default diffuse material), named with
    // " (Instance)" and made on the first call for that renderer (null renderer: ID 0).
    static Material* GetInstantiatedMaterial(Material* material, const Object* renderer);

    // The object GetInstantiatedMaterial fills as a renderer's copy: a new material; a kind of
    // material with state of its own makes a copy of its kind.
    virtual Material* MakeInstanceCopy() const;

    void FinishLoading(int mode) override;
    void Reset() override;
    size_t GetExtraMemoryUsage() const override;
    void OnPropertiesChanged() override { m_PropertiesChanged = true; }

    // m_Shader, else the error shader.
    Shader* GetShader() const;
    // A shader builds the properties; null only clears the reference.
    void SetShader(Shader* shader);
    const PPtr<Shader>& GetShaderReference() const { return m_Shader; }
    void BuildProperties();
    void ReleasePropertySheet();
    void CopyPropertiesFromMaterial(Material& other);
    int GetPassCount() const;
    int GetActualRenderQueue() const;
    int GetCustomRenderQueue() const { return m_CustomRenderQueue; }
    void SetCustomRenderQueue(int queue) { m_CustomRenderQueue = queue; }
    std::string GetTag(const std::string& tag, bool activeSubShaderOnly,
                       const std::string& defaultValue) const;

    // Properties. Saved entries are overwritten, never inserted: a property the shader does not
    // declare changes the run-time sheet only.
    void SetFloat(int id, float value);
    float GetFloat(int id);
    void SetColor(int id, const ColorRGBAf& color);
    // Alpha (component 3) is never converted.
    void SetColorComponent(int id, int component, float value);
    ColorRGBAf GetColor(int id);
    void SetMatrix(int id, const float values[16]);
    void SetTexture(int id, Object* texture);
    Object* GetTexture(int id) const;
    void SetTextureOffset(int id, const Vector2f& offset);
    void SetTextureScale(int id, const Vector2f& scale);
    // 0 scale x, 1 scale y, 2 offset x, 3 offset y.
    void SetTextureScaleOffsetComponent(int id, int component, float value);
    bool HasProperty(int id);

    // Keywords.
    void SetShaderKeywords(const std::vector<std::string>& keywords);
    const std::vector<std::string>& GetShaderKeywords() const { return m_ShaderKeywords; }
    void UpdateKeywordBits();
    ShaderKeywordSet GetKeywordSet() const { return m_KeywordSet; }

    // State keys.
    void UpdateStateKeys();
    void UpdateStateKeysForProperty(int id);
    uint32_t GetShadowCasterStateKey() const { return m_ShadowCasterStateKey; }
    uint32_t GetShadowCollectorStateKey() const { return m_ShadowCollectorStateKey; }
    uint32_t GetRenderStateKey() const { return m_RenderStateKey; }

    // Drawing: the vertex channel bindings to draw with, or null.
    const VertexChannelBindings* SetPass(int passIndex, int subShaderIndex);
    const VertexChannelBindings* SetPassWithShader(int passIndex, Shader* shader, int subShaderIndex);
    // The sub-shader must have such a pass.
    const VertexChannelBindings* SetShadowCasterPass(Shader* shader, int subShaderIndex);
    const VertexChannelBindings* SetShadowCollectorPass(Shader* shader, int subShaderIndex);

    bool ArePropertiesChanged() const { return m_PropertiesChanged; }
    void ClearPropertiesChanged() { m_PropertiesChanged = false; }
    Shadeline::PropertySheet* GetPropertySheet() const { return m_PropertySheet; }
    // Built when missing.
    Shadeline::PropertySheet& GetOrBuildPropertySheet();
    VornaPropertySheet& GetSavedProperties() { return m_SavedProperties; }
    const VornaPropertySheet& GetSavedProperties() const { return m_SavedProperties; }
    int32_t GetOwnerRenderer() const { return m_OwnerRenderer; }

    VORNA_DECLARE_SERIALIZE(Material)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~Material() override;

  private:
    void ReleaseSheetKeepFlag();
    const VertexChannelBindings* ApplyShadowPass(Shadeline::Pass* pass, Shader* shader);

    PPtr<Shader> m_Shader;
    Shadeline::PropertySheet* m_PropertySheet = nullptr;
    bool m_PropertiesChanged = false;
    int32_t m_CustomRenderQueue = -1;
    int32_t m_OwnerRenderer = 0;
    VornaPropertySheet m_SavedProperties;
    std::vector<std::string> m_ShaderKeywords;
    ShaderKeywordSet m_KeywordSet;
    uint32_t m_ShadowCollectorStateKey = 0;
    uint32_t m_ShadowCasterStateKey = 0;
    uint32_t m_RenderStateKey = 0;
};

VORNA_DECLARE_CLASS_REGISTRAR(Material)

template <class TransferFunction> void Material::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Shader, "m_Shader");
    transfer.Transfer(m_ShaderKeywords, "m_ShaderKeywords");
    transfer.Transfer(m_CustomRenderQueue, "m_CustomRenderQueue");
    transfer.Transfer(m_SavedProperties, "m_SavedProperties");
}
