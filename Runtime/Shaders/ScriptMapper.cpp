/*
 * Resolves shader names to Shader objects, with a table of former names as the second try. For the
 * shader builder, ShaderDependencyLookup passes each name to FindDependencyShader, which works in
 * two ways: a baked lookup searches a fixed list of references, any other asks the ScriptMapper
 * and adds what it finds to the list. A found shader is parsed before it is returned, so its
 * parsed form can be asked for at once.
 */
#include "Runtime/Shaders/ScriptMapper.h"

#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/ShadelineParser.h"

#include <algorithm>

VORNA_IMPLEMENT_OBJECT_CLASS(ScriptMapper, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(ScriptMapper)

namespace
{
struct AlternativeShaderName
{
    const char* asked;
    const char* replacement;
};
// Former names, compared exactly and in this order (several begin with a space).
constexpr AlternativeShaderName kAlternativeShaderNames[] = {
    {" VertexLit", "VertexLit"},
    {" Diffuse", "Diffuse"},
    {" Glossy", "Specular"},
    {" Bumped", "Bumped Diffuse"},
    {" BumpedSpecular", "Bumped Specular"},
    {"ParallaxBump/Diffuse", "Parallax Diffuse"},
    {"ParallaxBump/Specular", "Parallax Specular"},
    {"Alpha/VertexLit", "Transparent/VertexLit"},
    {"Alpha/Diffuse", "Transparent/Diffuse"},
    {"Alpha/Glossy", "Transparent/Specular"},
    {"Alpha/Bumped", "Transparent/Bumped Diffuse"},
    {"Alpha/BumpedSpecular", "Transparent/Bumped Specular"},
    {"ParallaxBump/AlphaDiffuse", "Transparent/Parallax Diffuse"},
    {"ParallaxBump/AlphaSpecular", "Transparent/Parallax Specular"},
    {"Reflective/Glossy", "Reflective/Specular"},
    {"Reflective/Bumped", "Reflective/Bumped Diffuse"},
    {"Reflective/BumpedSpecular", "Reflective/Bumped Specular"},
    {"ParallaxBump/ReflectDiffuse", "Reflective/Parallax Diffuse"},
    {"ParallaxBump/ReflectSpecular", "Reflective/Parallax Specular"},
    {"Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Lightmapped/VertexLit", "Legacy Shaders/Lightmapped/VertexLit"},
    {"Lightmapped/Diffuse", "Legacy Shaders/Lightmapped/Diffuse"},
    {"Lightmapped/Specular", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped Diffuse", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Diffuse Fast", "Legacy Shaders/Diffuse Fast"},
    {"Self-Illumin/Glossy", "Self-Illumin/Specular"},
    {"Self-Illumin/Bumped", "Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/BumpedSpecular", "Self-Illumin/Bumped Specular"},
    {"ParallaxBump/IlluminDiffuse", "Self-Illumin/Parallax Diffuse"},
    {"ParallaxBump/IlluminSpecular", "Self-Illumin/Parallax Specular"},
    {" DiffuseDetail", "Diffuse Detail"},
    {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
    {" Decal", "Decal"},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse"},
};
// Stops the build when an entry is added or lost without this number being changed.
static_assert(std::size(kAlternativeShaderNames) == 37);

// Restores the current shader name when a lookup returns.
class ScopedCurrentShaderName
{
  public:
    // Keeps a copy, because parsing a found shader may change the current name, and the builder's
    // messages after a lookup should still name the shader being built.
    ScopedCurrentShaderName() : m_Saved(Shadeline::GetCurrentShaderName()) {}
    ~ScopedCurrentShaderName() { Shadeline::SetCurrentShaderName(m_Saved); }

  private:
    std::string m_Saved;
};
} // namespace

// Among live shaders of the same name, one without the full kHideAndDontSave mask beats one with
// it, and a later such shader replaces an earlier. Hidden, A, B, hidden gives B; if all are
// hidden, the first live one is returned.
Shader* NameToObjectMap::Find(const std::string& name) const
{
    Shader* result = nullptr;
    auto range = m_NameToObject.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
    {
        Shader* shader = it->second.Dereference();
        if (!shader)
            continue;
        if (!result || (shader->GetHideFlags() & kHideAndDontSave) != kHideAndDontSave)
            result = shader;
    }
    return result;
}

// m_ObjectToName is the source and the name index is derived from it, so this must run after the
// source changes. Clearing first drops names that no object has any more.
void NameToObjectMap::RebuildNameIndex()
{
    m_NameToObject.clear();
    for (const auto& entry : m_ObjectToName)
        m_NameToObject.emplace(entry.second, entry.first);
}

ScriptMapper::ScriptMapper(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

ScriptMapper::~ScriptMapper() = default;

// The name as given goes first, so a live shader that really bears a former name is preferred to
// its replacement. Only one replacement is tried.
Shader* ScriptMapper::FindShader(const std::string& name) const
{
    if (Shader* shader = m_Shaders.Find(name))
        return shader;
    const char* alternative = GetAlternativeShaderName(name);
    return alternative ? m_Shaders.Find(alternative) : nullptr;
}

// The leading space matters: " Glossy" gives "Specular", while "Glossy" gives null. The result
// points to a string literal and is never freed.
const char* ScriptMapper::GetAlternativeShaderName(const std::string& name)
{
    for (const AlternativeShaderName& entry : kAlternativeShaderNames)
        if (name == entry.asked)
            return entry.replacement;
    return nullptr;
}

ScriptMapper* GetScriptMapperPtr()
{
    // Null when the slot is empty or holds another type; FindDependencyShader then finds nothing
    // unless baked.
    return dynamic_cast<ScriptMapper*>(GetManagerFromTable(kScriptMapperSlot));
}

Shader* FindDependencyShader(const std::string& name, std::vector<PPtr<Shader>>& dependencies, bool baked)
{
    ScopedCurrentShaderName keepName;
    Shader* found = nullptr;
    if (baked)
    {
        const char* alternative = ScriptMapper::GetAlternativeShaderName(name);
        // List order decides here, not the exact name before the replacement as in FindShader:
        // asked for " Diffuse", a list of "Diffuse" and then " Diffuse" gives "Diffuse". Each live
        // candidate is parsed before its name is compared, and the list is not changed.
        for (const PPtr<Shader>& reference : dependencies)
        {
            Shader* shader = reference.Dereference();
            if (!shader)
                continue;
            shader->ParseIfNeeded();
            if (name == shader->GetName() || (alternative && std::string(alternative) == shader->GetName()))
            {
                found = shader;
                break;
            }
        }
        return found;
    }
    if (ScriptMapper* mapper = GetScriptMapperPtr())
        found = mapper->FindShader(name);
    if (!found)
        return nullptr;
    found->ParseIfNeeded();
    // A shader named both as fallback and in a use-pass is listed once.
    if (std::find(dependencies.begin(), dependencies.end(), PPtr<Shader>(found)) == dependencies.end())
        dependencies.push_back(PPtr<Shader>(found));
    return found;
}

// A baked list is the only place its shaders are found, so clearing it would make every lookup
// fail. Otherwise the list starts empty and collects the shaders this build finds.
void ShaderDependencyLookup::BeginBuild()
{
    if (!m_Baked)
        m_Dependencies.clear();
}

// True with a null form means that the shader exists but has no parsed form; the builder treats
// that differently from a missing shader when it appends the fallback.
bool ShaderDependencyLookup::Find(const std::string& name, const Shadeline::ParsedShader*& form)
{
    Shader* shader = FindDependencyShader(name, m_Dependencies, m_Baked);
    form = shader ? shader->GetParsedForm() : nullptr;
    return shader != nullptr;
}
