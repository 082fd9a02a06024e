/*
 * Holds a shader's sub-shaders and picks which of them to use for the current detail limit and for
 * each rendering path. The choices are stored as indices into the sub-shader list, so
 * SelectSubShaders has to run after fallbacks are appended or unusable entries removed. List order
 * is priority: searches take the first match. The object owns its sub-shaders and one reference to
 * the default sheet, and it also turns property values into the keys under which device states are
 * made.
 */
#include "Runtime/Shaders/ParsedShader.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/MurmurHash.h"
#include "Runtime/Core/Strings/StringCompare.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderRenderQueue.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/SubShader.h"

#include <climits>

namespace Shadeline
{
namespace
{
int s_GlobalMaximumShaderLOD = INT_MAX;

constexpr uint32_t kPropertyValuesKeySeed = 0x9747B28C;
} // namespace

int GetGlobalMaximumShaderLOD()
{
    return s_GlobalMaximumShaderLOD;
}

// Only stores the limit. Shaders that follow it keep their present choice until SelectSubShaders
// runs again.
void SetGlobalMaximumShaderLOD(int lod)
{
    s_GlobalMaximumShaderLOD = lod;
}

// Hashes the raw bytes of the values in the order of the IDs, so equal keys are meaningful only
// for the same ID list. Two materials with 1 and 0.5 for the same two properties share a key. An
// empty list gives 0.
uint32_t ComputePropertyValuesKey(const int* ids, size_t count, const PropertySheet* sheet)
{
    if (count == 0)
        return 0;
    std::vector<float> values(count);
    for (size_t i = 0; i < count; ++i)
    {
        PropertySource source;
        values[i] = *PropertySheet::LookupFloat(sheet, ids[i], source);
    }
    return ComputeMurmurHash2(values.data(), count * sizeof(float), kPropertyValuesKeySeed);
}

ParsedShader::ParsedShader() : m_RenderStateProperties(MemoryLabel::DynamicArray) {}

ParsedShader::~ParsedShader()
{
    SetDefaultSheet(nullptr);
    for (SubShader* subShader : m_SubShaders)
        delete subShader;
}

// Releases the old sheet and takes over the caller's reference to the new one without adding its
// own.
void ParsedShader::SetDefaultSheet(PropertySheet* sheet)
{
    if (m_DefaultSheet)
        m_DefaultSheet->Release();
    m_DefaultSheet = sheet;
}

void ParsedShader::ReleaseDeviceResources()
{
    for (SubShader* subShader : m_SubShaders)
        subShader->ReleaseDeviceResources();
}

void ParsedShader::SelectSubShaders()
{
    for (SubShader* subShader : m_SubShaders)
        subShader->AnalyzePasses();
    // An m_LOD of -1 means the shader follows the global limit; any other value replaces it.
    const int limit = m_LOD == -1 ? GetGlobalMaximumShaderLOD() : m_LOD;
    const int count = (int)m_SubShaders.size();
    m_ActiveSubShader = -1;
    for (int path = 0; path < kRenderingPathCount; ++path)
    {
        m_PathSubShaders[path] = -1;
        for (int i = 0; i < count; ++i)
        {
            const SubShader& subShader = *m_SubShaders[(size_t)i];
            if (subShader.GetLOD() > limit)
                continue;
            // The active sub-shader is the first within the limit, whatever paths it serves. With
            // LODs 400, 200 and 100 and a limit of 250, index 1 is active.
            if (m_ActiveSubShader == -1)
                m_ActiveSubShader = i;
            if (subShader.GetRenderingPaths() & (1 << path))
            {
                m_PathSubShaders[path] = i;
                break;
            }
        }
        // A path served only by a sub-shader after one chosen for a cheaper path is not used;
        // lightmapped vertex lighting keeps its choice.
        if (path != 1 && m_PathSubShaders[path] != -1)
            for (int earlier = 0; earlier < path; ++earlier)
                if (m_PathSubShaders[earlier] != -1 && m_PathSubShaders[earlier] < m_PathSubShaders[path])
                {
                    // Example: path 0 chose sub-shader 0 and path 2 first matched at 1; 0 is less
                    // than 1, so path 2 is dropped. Had path 2 also matched at 0, it would stay.
                    // Paths run upward, so the earlier choices are already final.
                    m_PathSubShaders[path] = -1;
                    break;
                }
    }
    // When the limit excludes every sub-shader, the first is used anyway. For an empty list,
    // GetActiveSubShader's range check turns this 0 into null.
    if (m_ActiveSubShader == -1)
        m_ActiveSubShader = 0;

    m_RenderQueue = 2000;
    m_IgnoreProjector = false;
    const SubShader* active = GetActiveSubShader();
    if (!active)
        return;
    const int queue = FindShaderTag(active->GetTags(), GetWellKnownShaderTag(kShaderTagQueue));
    if (queue != -1)
    {
        const char* text = ShaderTagToName(queue);
        if (!ParseRenderQueue(text, m_RenderQueue))
        {
            ErrorString(std::string("Undefined Queue: '") + text + "'");
            // The parser was given m_RenderQueue itself, so the default is restored after a
            // failure.
            m_RenderQueue = 2000;
        }
    }
    const int ignore = FindShaderTag(active->GetTags(), GetWellKnownShaderTag(kShaderTagIgnoreProjector));
    // Any value other than the well-known true tag, like a missing tag, leaves projectors enabled.
    m_IgnoreProjector = ignore != -1 && ignore == GetWellKnownShaderTag(kShaderTagTrue);
}

// The fallback's sub-shaders are copied because each parsed shader deletes its own. They go at the
// end, so this shader's own are preferred. Appending to itself would grow the list while it is
// being walked, hence the early return.
void ParsedShader::AppendFallbackSubShaders(const ParsedShader& fallback)
{
    if (&fallback == this)
        return;
    m_SubShaders.reserve(m_SubShaders.size() + fallback.m_SubShaders.size());
    for (const SubShader* subShader : fallback.m_SubShaders)
        m_SubShaders.push_back(new SubShader(*subShader));
}

void ParsedShader::RemoveUnusableSubShaders()
{
    // Runs backwards so that erasing an entry shifts only those already visited.
    for (int i = (int)m_SubShaders.size() - 1; i >= 0; --i)
        if (!m_SubShaders[(size_t)i]->RemoveUnsupportedPasses(m_DefaultSheet))
            RemoveSubShader(i);
    for (SubShader* subShader : m_SubShaders)
    {
        subShader->ComputeUsedChannels(m_DefaultSheet);
        // State properties are gathered after the removal, so dropped sub-shaders add nothing to
        // the render state key.
        for (int p = 0; p < subShader->GetTotalPassCount(); ++p)
            Pass::CollectStateProperties(subShader->GetPass(p)->GetState(), m_DefaultSheet,
                                         m_RenderStateProperties);
    }
}

void ParsedShader::RemoveSubShader(int index)
{
    delete m_SubShaders[(size_t)index];
    m_SubShaders.erase(m_SubShaders.begin() + index);
}

SubShader* ParsedShader::GetActiveSubShader() const
{
    if (m_ActiveSubShader < 0 || m_ActiveSubShader >= (int)m_SubShaders.size())
        return nullptr;
    return m_SubShaders[(size_t)m_ActiveSubShader];
}

// Without activeOnly, the first sub-shader that has the tag decides. The result is -1 when none
// has it.
int ParsedShader::GetTag(int tag, bool activeOnly) const
{
    if (activeOnly)
    {
        const SubShader* active = GetActiveSubShader();
        return active ? FindShaderTag(active->GetTags(), tag) : -1;
    }
    for (const SubShader* subShader : m_SubShaders)
    {
        const int value = FindShaderTag(subShader->GetTags(), tag);
        if (value != -1)
            return value;
    }
    return -1;
}

const char* ParsedShader::FindDependencyName(const std::string& name) const
{
    for (const auto& dependency : m_Dependencies)
        if (dependency.first == name)
            return dependency.second.c_str();
    return nullptr;
}

// A sub-shader's queue of -1 means it has none of its own; that and an index out of range both
// give the shader's queue.
int ParsedShader::GetSubShaderRenderQueue(int index) const
{
    if (index < 0 || index >= (int)m_SubShaders.size())
        return m_RenderQueue;
    const int own = m_SubShaders[(size_t)index]->GetRenderQueue();
    return own != -1 ? own : m_RenderQueue;
}

PropertySheet* ParsedShader::CreatePropertySheet() const
{
    return m_DefaultSheet ? new PropertySheet(*m_DefaultSheet) : new PropertySheet();
}

// Looks through all sub-shaders, not just the active one, and compares tag names without regard to
// case. The first match wins.
Pass* ParsedShader::FindPassWithLightMode(int lightMode) const
{
    const char* name = GetLightModeName(lightMode);
    if (!name)
        return nullptr;
    const int lightModeTag = GetWellKnownShaderTag(kShaderTagLightMode);
    for (const SubShader* subShader : m_SubShaders)
        for (int p = 0; p < subShader->GetTotalPassCount(); ++p)
        {
            Pass* pass = subShader->GetPass(p);
            const int value = FindShaderTag(pass->GetTags(), lightModeTag);
            if (value != -1 && CompareStringNoCase(ShaderTagToName(value), name) == 0)
                return pass;
        }
    return nullptr;
}

// Covers the passes of all sub-shaders, so the key has its states whichever one is drawn.
void ParsedShader::CreateDeviceStatesForKey(int key, const PropertySheet* sheet)
{
    for (SubShader* subShader : m_SubShaders)
        for (int p = 0; p < subShader->GetTotalPassCount(); ++p)
            Pass::CreateDeviceStates(subShader->GetPass(p)->GetState(), key, sheet);
}
} // namespace Shadeline
