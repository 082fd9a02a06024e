#pragma once

// A shader asset: the Shadeline text of one shader (the script of its TextAsset) and the
// run-time form parsed from it. Text that cannot be used gives the shared parsed form of the
// built-in error shader, which marks the shader unsupported and draws with the error shader's
// passes. The asset also keeps its shadow-caster and shadow-collector passes, the shaders its
// fallback and dependencies resolved to, and whether that list is final. Main thread (ThreadAwake
// on the loading thread touches only its own fields).

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/TextAsset.h"

#include <string>
#include <vector>

class VertexChannelBindings;
namespace Shadeline
{
class ParsedShader;
class Pass;
class PropertySheet;
} // namespace Shadeline

class Shader : public TextAsset
{
    VORNA_DECLARE_OBJECT_CLASS(Shader, TextAsset, 48)
  public:
    Shader(MemoryLabel label, ObjectCreationMode mode);

    bool ReleaseGPUAndPhysicsResources() override;
    void FinishLoading(int mode) override;
    void ThreadAwake() override;
    // The name declared in the text.
    const char* GetName() const override { return m_ShaderName.c_str(); }
    // Stores the text unchanged and parses it; false when the result is the error form.
    bool SetScriptDefault(std::string_view text) override;
    const std::string& GetPathName() const override { return m_ShaderName; }

    // The built-in "Internal-ErrorShader.shader", asked for until found, then remembered.
    static Shader* GetErrorShader();
    // The shared parsed form of the error shader (null before it loaded).
    static Shadeline::ParsedShader* GetErrorForm();
    // The shader is demoted to the error form at the next ReleaseQueuedParsedShaders.
    static void QueueForErrorShader(Shader* shader);
    // Once per frame and after each camera: demotes the queued shaders.
    static void ReleaseQueuedParsedShaders();
    // The device's resource reload: every shader re-parsed.
    static void ReloadAllShaders();
    static void UnloadAllParsedForms(const std::vector<int32_t>& shaders);
    static void ReparseShaders(const std::vector<int32_t>& shaders);

    void ParseIfNeeded();
    bool IsSupported() const;
    Shadeline::ParsedShader* GetParsedForm() const { return m_ParsedShader; }
    // Pass of the parsed form; null for indices outside it.
    const VertexChannelBindings* ApplyPass(int subShaderIndex, int passIndex, int stateKey,
                                           const Shadeline::PropertySheet* sheet);
    // The sub-shader's own pass, else the shader's first one of that light mode.
    Shadeline::Pass* GetShadowCasterPass(int subShaderIndex) const;
    Shadeline::Pass* GetShadowCollectorPass(int subShaderIndex) const;
    Shadeline::Pass* GetShadowCasterPass() const { return m_ShadowCasterPass; }
    Shadeline::Pass* GetShadowCollectorPass() const { return m_ShadowCollectorPass; }
    int GetActiveSubShaderIndex() const;
    int FindSubShaderWithTag(int tag, int value) const;
    // A new sheet copied from the parsed form's default sheet; the caller owns the reference.
    Shadeline::PropertySheet* CreatePropertySheet() const;
    Shader* GetDependency(const std::string& name);

    std::vector<PPtr<Shader>>& GetDependencies() { return m_Dependencies; }
    bool IsBaked() const { return m_ShaderIsBaked; }
    void SetBaked(bool baked) { m_ShaderIsBaked = baked; }
    bool NeedsParsing() const { return m_NeedsParsing; }

    VORNA_DECLARE_SERIALIZE(Shader)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~Shader() override;

  private:
    friend void ShutdownShaders();
    void Parse(const std::string& text);
    void PostLoad();
    // Every live material clears its properties-changed flag, or with updateStateKeys rebuilds
    // its state keys (ShaderMaterialRefresh.cpp: the materials sit above the shaders).
    static void RefreshMaterials(bool updateStateKeys);
    void DestroyOwnedForm();

    Shadeline::ParsedShader* m_ParsedShader = nullptr;
    Shadeline::Pass* m_ShadowCasterPass = nullptr;
    Shadeline::Pass* m_ShadowCollectorPass = nullptr;
    std::string m_ShaderName;
    std::vector<PPtr<Shader>> m_Dependencies;
    bool m_ShaderIsBaked = false;
    bool m_NeedsParsing = false;
};

VORNA_DECLARE_CLASS_REGISTRAR(Shader)

// The engine's shutdown of shaders: the error form destroyed and forgotten, then the Shadeline
// runtime shut down.
void ShutdownShaders();

// Where the error shader comes from: the built-in resources unless a provider is installed
// (tests). Installing returns the previous provider; null restores the built-in resources.
class IBuiltinShaderProvider
{
  public:
    virtual ~IBuiltinShaderProvider() = default;
    virtual Shader* FindBuiltinShader(const char* name) = 0;
};
IBuiltinShaderProvider* InstallBuiltinShaderProvider(IBuiltinShaderProvider* provider);
// Forgets the remembered error shader and its form without destroying anything (tests, after
// every shader that used the form is gone).
void ForgetErrorShader();

template <class TransferFunction> void Shader::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.SetVersion(1);
    transfer.Transfer(m_Dependencies, "m_Dependencies");
    if constexpr (TransferFunction::kIsRemapping)
        return;
    if constexpr (TransferFunction::kIsWriting)
    {
        bool baked = true;
        transfer.Transfer(baked, "m_ShaderIsBaked");
    }
    else
    {
        transfer.Transfer(m_ShaderIsBaked, "m_ShaderIsBaked");
    }
    transfer.Align();
}
