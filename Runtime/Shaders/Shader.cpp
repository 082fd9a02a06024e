/*
 * Parses a shader asset's text into its run-time form and uses the shared error form when the text
 * gives nothing usable. FinishLoading, SetScriptDefault, ParseIfNeeded and ReparseShaders all go
 * through Parse, which replaces the form, and then PostLoad, which selects sub-shaders and finds
 * the shadow passes again. An asset owns its form unless the pointer equals the global error form,
 * so the two are compared before an asset's form is deleted. Demotion and reload work on lists of
 * instance IDs and refresh the materials when they are done.
 */
#include "Runtime/Shaders/Shader.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/Persistence/BuiltinResourceManager.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/ParserShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShaderBuilder.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShadelineParser.h"
#include "Runtime/Shaders/ShadelineRuntime.h"
#include "Runtime/Shaders/SubShader.h"

#include <algorithm>

VORNA_IMPLEMENT_OBJECT_CLASS(Shader, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(Shader)

namespace
{
constexpr const char* kErrorShaderResourceName = "Internal-ErrorShader.shader";

class BuiltinResourceShaderProvider : public IBuiltinShaderProvider
{
  public:
    Shader* FindBuiltinShader(const char* name) override
    {
        Object* object = GetBuiltinResourceManager().GetResource(Shader::kClassID, name);
        return CastResolvedObject<Shader>(object);
    }
};

// State shared by all shaders. provider points at a member of the same object until another is
// installed, so this struct must not be copied. errorForm is shared by every unsupported shader
// and is deleted only in ShutdownShaders.
struct ShaderAssetGlobals
{
    BuiltinResourceShaderProvider builtinProvider;
    IBuiltinShaderProvider* provider = &builtinProvider;
    PPtr<Shader> errorShader;
    Shadeline::ParsedShader* errorForm = nullptr;
    std::vector<int32_t> pendingErrorShaders;
};

ShaderAssetGlobals& GetShaderAssetGlobals()
{
    static ShaderAssetGlobals s_ShaderAssetGlobals;
    return s_ShaderAssetGlobals;
}

// Text can be parsed before a device exists; it is then parsed for the null renderer.
int GetParseDeviceType()
{
    const GfxDevice* device = PeekGfxDevice();
    return device ? device->GetRenderer() : kGfxRendererNull;
}

// The parse's messages go to the log with the shader as context, so a broken text is seen.
void LogShaderErrors(const ShaderErrors& errors, const std::string& shaderName, int32_t instanceID)
{
    for (const ShaderError& entry : errors.GetEntrySet())
    {
        const std::string message =
            entry.line >= 0 ? FormatString("Shader '%s': %s (line %d)", shaderName.c_str(),
                                           entry.message.c_str(), entry.line)
                            : FormatString("Shader '%s': %s", shaderName.c_str(), entry.message.c_str());
        if (entry.warning)
            ReportLogMessage(message.c_str(), 0, __FILE__, __LINE__, kLogModeWarning, instanceID);
        else
            ErrorStringObject(message, instanceID);
    }
}
} // namespace

Shader::Shader(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode)
{
    Shadeline::InitializeShadeline();
    // A new shader starts on the shared error form, which is null until the error shader has
    // loaded. PostLoad is left out off the main thread because it works on that shared form.
    m_ParsedShader = GetShaderAssetGlobals().errorForm;
    if (mode != kCreateObjectFromNonMainThread)
        PostLoad();
}

Shader::~Shader()
{
    DestroyOwnedForm();
    ShaderAssetGlobals& globals = GetShaderAssetGlobals();
    // Only the reference is dropped; the form stays, since other shaders may still point at it.
    // The zero test keeps an object without an ID from matching an empty reference.
    if (globals.errorShader.GetInstanceID() == GetInstanceID() && GetInstanceID() != 0)
        globals.errorShader = PPtr<Shader>();
}

// Leaves the shader without a form. The shared error form is only let go, not deleted, and the
// shadow passes are cleared with it because they point into the form.
void Shader::DestroyOwnedForm()
{
    if (m_ParsedShader && m_ParsedShader != GetShaderAssetGlobals().errorForm)
        delete m_ParsedShader;
    m_ParsedShader = nullptr;
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
}

bool Shader::ReleaseGPUAndPhysicsResources()
{
    // The shared form is skipped: one shader giving up its resources must not take them from all
    // the others that draw with it.
    if (m_ParsedShader && m_ParsedShader != GetShaderAssetGlobals().errorForm)
        m_ParsedShader->ReleaseDeviceResources();
    return true;
}

void Shader::FinishLoading(int)
{
    Parse(GetScript());
    PostLoad();
}

void Shader::ThreadAwake()
{
    // Also true when no error form has loaded, as both pointers are then null. Either way the
    // shader ends with no form and is marked, so that ParseIfNeeded does the parse later.
    if (m_ParsedShader == GetShaderAssetGlobals().errorForm)
    {
        m_ParsedShader = nullptr;
        m_ShadowCasterPass = nullptr;
        m_ShadowCollectorPass = nullptr;
        m_NeedsParsing = true;
    }
}

bool Shader::SetScriptDefault(std::string_view text)
{
    SetText(text);
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
    Parse(GetScript());
    PostLoad();
    return m_ParsedShader != GetShaderAssetGlobals().errorForm;
}

// Replaces the form with one made from the text, or with the error form. The old form is destroyed
// first, so it is gone even when the new text fails. Callers follow with PostLoad, since the
// shadow passes are left null here.
void Shader::Parse(const std::string& text)
{
    ShaderAssetGlobals& globals = GetShaderAssetGlobals();
    m_NeedsParsing = false;
    DestroyOwnedForm();

    Shadeline::ParserShader* parsed = nullptr;
    ShaderErrors errors;
    // Holds this shader's own dependency list and baked flag, so shaders named in the text are
    // resolved against them during the parse.
    ShaderDependencyLookup dependencies(m_Dependencies, m_ShaderIsBaked);
    Shadeline::ParsedShader* form = Shadeline::ParseShaderText(text.data(), text.size(), dependencies,
                                                               &parsed, errors, GetParseDeviceType(), this);
    // Only the parse tree goes; the form built from it is kept.
    delete parsed;
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
    // Copied now, because the next parse of any shader empties the current name. It also has to
    // precede the messages below, which print it.
    m_ShaderName = Shadeline::GetCurrentShaderName();
    LogShaderErrors(errors, m_ShaderName, GetInstanceID());

    // The text parsed but left nothing to draw with. This form is still private to the call, so it
    // is deleted before the shared one takes its place.
    if (form && form->GetSubShaderCount() == 0)
    {
        PrintConsole("ERROR: Shader ");
        PrintConsole("%s - Has No SubShaders - Setting to default shader.\n", m_ShaderName.c_str());
        std::string name = GetName();
        // Limits the name in the message: one of 300 characters is cut to its first 255.
        if (name.size() > 255)
            name.resize(255);
        ErrorStringObject(FormatString("No valid subshaders in '%s'.shader", name.c_str()), GetInstanceID());
        delete form;
        form = globals.errorForm;
    }
    else if (!form)
    {
        PrintConsole("WARNING: Shader ");
        PrintConsole("Unsupported: '%s' - Setting to default shader.\n", m_ShaderName.c_str());
        form = globals.errorForm;
    }
    m_ParsedShader = form;
}

void Shader::PostLoad()
{
    if (!m_ParsedShader)
    {
        m_ShadowCasterPass = nullptr;
        m_ShadowCollectorPass = nullptr;
        return;
    }
    // Selection comes before the pass searches. The two passes found are borrowed from the form
    // and are valid only as long as it lives.
    m_ParsedShader->SelectSubShaders();
    m_ShadowCasterPass = m_ParsedShader->FindPassWithLightMode(Shadeline::kLightModeShadowCaster);
    m_ShadowCollectorPass = m_ParsedShader->FindPassWithLightMode(Shadeline::kLightModeShadowCollector);
}

void Shader::ParseIfNeeded()
{
    if (!m_NeedsParsing)
        return;
    // A copy, not a reference: Parse overwrites the current name, and this may run while another
    // shader's name is in use, so it is put back at the end.
    const std::string currentName = Shadeline::GetCurrentShaderName();
    Parse(GetScript());
    PostLoad();
    Shadeline::SetCurrentShaderName(currentName);
}

bool Shader::IsSupported() const
{
    // Support is a matter of pointer identity: any shader holding the shared error form counts as
    // unsupported.
    return m_ParsedShader != GetShaderAssetGlobals().errorForm;
}

const VertexChannelBindings* Shader::ApplyPass(int subShaderIndex, int passIndex, int stateKey,
                                               const Shadeline::PropertySheet* sheet)
{
    if (!m_ParsedShader || subShaderIndex < 0 || subShaderIndex >= m_ParsedShader->GetSubShaderCount())
        return nullptr;
    Shadeline::SubShader* subShader = m_ParsedShader->GetSubShader(subShaderIndex);
    if (passIndex < 0 || passIndex >= subShader->GetTotalPassCount())
        return nullptr;
    return subShader->GetPass(passIndex)->Apply(stateKey, sheet, this);
}

Shadeline::Pass* Shader::GetShadowCasterPass(int subShaderIndex) const
{
    if (m_ParsedShader && subShaderIndex >= 0 && subShaderIndex < m_ParsedShader->GetSubShaderCount())
    {
        const Shadeline::SubShader* subShader = m_ParsedShader->GetSubShader(subShaderIndex);
        const int index = subShader->GetShadowCasterPassIndex();
        // A negative index means the sub-shader has no such pass of its own; the shader-wide one
        // found by PostLoad is used then, as it is for an index out of range.
        if (index >= 0)
            return subShader->GetPass(index);
    }
    return m_ShadowCasterPass;
}

Shadeline::Pass* Shader::GetShadowCollectorPass(int subShaderIndex) const
{
    if (m_ParsedShader && subShaderIndex >= 0 && subShaderIndex < m_ParsedShader->GetSubShaderCount())
    {
        const Shadeline::SubShader* subShader = m_ParsedShader->GetSubShader(subShaderIndex);
        const int index = subShader->GetShadowCollectorPassIndex();
        if (index >= 0)
            return subShader->GetPass(index);
    }
    return m_ShadowCollectorPass;
}

int Shader::GetActiveSubShaderIndex() const
{
    return m_ParsedShader ? m_ParsedShader->GetActiveSubShaderIndex() : 0;
}

int Shader::FindSubShaderWithTag(int tag, int value) const
{
    if (!m_ParsedShader)
        return -1;
    for (int i = 0; i < m_ParsedShader->GetSubShaderCount(); ++i)
    {
        const ShaderTagMap& tags = m_ParsedShader->GetSubShader(i)->GetTags();
        const int found = FindShaderTag(tags, tag);
        // -1 is FindShaderTag's answer for a missing tag, so asking for the value -1 matches no
        // sub-shader.
        if (found != -1 && found == value)
            return i;
    }
    return -1;
}

Shadeline::PropertySheet* Shader::CreatePropertySheet() const
{
    // Without a form there are no defaults to copy, so the caller gets an empty sheet and not
    // null.
    return m_ParsedShader ? m_ParsedShader->CreatePropertySheet() : new Shadeline::PropertySheet();
}

Shader* Shader::GetDependency(const std::string& name)
{
    if (!m_ParsedShader)
        return nullptr;
    // Two steps: the form maps the dependency's name to a shader name, then that name is resolved
    // to a shader. A missing or empty shader name gives null.
    const char* shaderName = m_ParsedShader->FindDependencyName(name);
    if (!shaderName || !*shaderName)
        return nullptr;
    return FindDependencyShader(shaderName, m_Dependencies, m_ShaderIsBaked);
}

Shader* Shader::GetErrorShader()
{
    ShaderAssetGlobals& globals = GetShaderAssetGlobals();
    if (Shader* shader = globals.errorShader.Dereference())
        return shader;
    Shader* shader = globals.provider->FindBuiltinShader(kErrorShaderResourceName);
    if (!shader)
        return nullptr;
    globals.errorShader = shader;
    // From here on the form counts as shared, so the error shader itself no longer deletes it.
    globals.errorForm = shader->GetParsedForm();
    return shader;
}

Shadeline::ParsedShader* Shader::GetErrorForm()
{
    return GetShaderAssetGlobals().errorForm;
}

void Shader::QueueForErrorShader(Shader* shader)
{
    // The ID is kept, not the pointer, so a shader destroyed before the queue is handled is simply
    // not found.
    if (shader)
        GetShaderAssetGlobals().pendingErrorShaders.push_back(shader->GetInstanceID());
}

void Shader::ReleaseQueuedParsedShaders()
{
    ShaderAssetGlobals& globals = GetShaderAssetGlobals();
    // Runs after every camera: with nothing queued there is nothing to demote, and the walk over
    // every live object for the materials would cost a good part of a frame.
    if (globals.pendingErrorShaders.empty())
        return;
    for (int32_t id : globals.pendingErrorShaders)
    {
        Shader* shader = CastResolvedObject<Shader>(Object::IDToPointer(id));
        // Skips shaders that are gone and those already demoted, so an ID queued twice is handled
        // once.
        if (!shader || shader->m_ParsedShader == globals.errorForm)
            continue;
        shader->DestroyOwnedForm();
        shader->m_ParsedShader = globals.errorForm;
    }
    // Swapping with an empty vector also gives back the memory, which clear() would keep.
    std::vector<int32_t>().swap(globals.pendingErrorShaders);
    RefreshMaterials(false);
}

// Works in two passes over one list of IDs: every owned form is destroyed before the first text is
// parsed again.
void Shader::ReloadAllShaders()
{
    std::vector<int32_t> shaders;
    Object::FindAllDerivedObjects(kClassID, &shaders, false);
    UnloadAllParsedForms(shaders);
    ReparseShaders(shaders);
}

void Shader::UnloadAllParsedForms(const std::vector<int32_t>& shaders)
{
    ShaderAssetGlobals& globals = GetShaderAssetGlobals();
    for (int32_t id : shaders)
    {
        Shader* shader = CastResolvedObject<Shader>(Object::IDToPointer(id));
        // Shaders on the error form own nothing to unload, but ReparseShaders still parses them
        // again, so a shader that was unsupported may become supported.
        if (!shader || shader->m_ParsedShader == globals.errorForm)
            continue;
        shader->DestroyOwnedForm();
        shader->m_NeedsParsing = true;
    }
    RefreshMaterials(false);
}

void Shader::ReparseShaders(const std::vector<int32_t>& shaders)
{
    ShaderAssetGlobals& globals = GetShaderAssetGlobals();
    for (int32_t id : shaders)
    {
        Shader* shader = CastResolvedObject<Shader>(Object::IDToPointer(id));
        // The error shader is left alone because its form is the one other shaders point at; a new
        // parse would give it a separate one.
        if (!shader || shader->GetInstanceID() == globals.errorShader.GetInstanceID())
            continue;
        shader->Parse(shader->GetScript());
        shader->PostLoad();
    }
    RefreshMaterials(true);
}

void ShutdownShaders()
{
    ShaderAssetGlobals& globals = GetShaderAssetGlobals();
    Shader* errorShader = globals.errorShader.Dereference();
    if (errorShader && errorShader->GetParsedForm() == globals.errorForm)
    {
        // Must come before errorForm is nulled. Otherwise the error shader's destructor would take
        // the deleted form for its own and delete it a second time.
        errorShader->m_ParsedShader = nullptr;
        errorShader->m_ShadowCasterPass = nullptr;
        errorShader->m_ShadowCollectorPass = nullptr;
    }
    delete globals.errorForm;
    globals.errorForm = nullptr;
    globals.errorShader = PPtr<Shader>();
    Shadeline::ShutdownShadeline();
}

IBuiltinShaderProvider* InstallBuiltinShaderProvider(IBuiltinShaderProvider* provider)
{
    ShaderAssetGlobals& globals = GetShaderAssetGlobals();
    // The built-in provider is reported as null, so handing the result back to this function
    // restores whatever was there before.
    IBuiltinShaderProvider* previous =
        globals.provider == &globals.builtinProvider ? nullptr : globals.provider;
    globals.provider = provider ? provider : &globals.builtinProvider;
    return previous;
}

void ForgetErrorShader()
{
    ShaderAssetGlobals& globals = GetShaderAssetGlobals();
    globals.errorShader = PPtr<Shader>();
    // A shader still holding the form would now take it for its own and delete it, so none may be
    // left.
    globals.errorForm = nullptr;
}
