/*
 * Holds a sub-shader's passes by reference count and derives from them the summary the render
 * loops read. Passes arrive through AddPass or the copy constructor, RemoveUnsupportedPasses drops
 * or stops counting those that cannot be drawn, and AnalyzePasses then gathers light modes, shadow
 * passes and the queue. The shadow passes are kept as list indices, so removing a pass after the
 * analysis would leave them stale.
 */
#include "Runtime/Shaders/SubShader.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/StringCompare.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/ShaderRenderQueue.h"

namespace Shadeline
{
SubShader::SubShader() : m_Passes(MemoryLabel::DynamicArray) {}

SubShader::SubShader(const SubShader& other)
    : m_Passes(MemoryLabel::DynamicArray), m_Tags(other.m_Tags), m_UsedChannels(other.m_UsedChannels),
      m_LOD(other.m_LOD), m_CastsShadows(other.m_CastsShadows), m_ShadowCasterPass(other.m_ShadowCasterPass),
      m_ShadowCollectorPass(other.m_ShadowCollectorPass)
{
    m_Passes.reserve(other.m_Passes.size());
    for (Pass* pass : other.m_Passes)
    {
        pass->AddRef();
        m_Passes.push_back(pass);
    }
    // Counts the whole list again, including shadow passes the source had stopped counting, until
    // RemoveUnsupportedPasses runs on the copy.
    m_PassCount = (int)m_Passes.size();
}

SubShader::~SubShader()
{
    // Gives back the one reference per pass that AddPass took over or the copy constructor added.
    for (Pass* pass : m_Passes)
        pass->Release();
}

void SubShader::AddPass(Pass* pass)
{
    m_Passes.push_back(pass);
    m_PassCount = (int)m_Passes.size();
}

void SubShader::ReleaseDeviceResources()
{
    for (Pass* pass : m_Passes)
        pass->ReleaseDeviceResources();
}

void SubShader::FindPassesByName(const std::string& name, std::vector<Pass*>& out) const
{
    for (Pass* pass : m_Passes)
        if (pass->GetName() == name)
        {
            pass->AddRef();
            out.push_back(pass);
        }
}

void SubShader::ComputeUsedChannels(const PropertySheet* sheet)
{
    // Starts from zero so that a repeated call does not keep channels from the call before.
    m_UsedChannels = 0;
    for (Pass* pass : m_Passes)
        m_UsedChannels |= pass->PrepareChannelBindings(sheet);
}

// Gives up at the first unsupported pass that is neither a shadow pass nor "VertexLMRGBM"; passes
// handled before it stay removed or uncounted.
bool SubShader::RemoveUnsupportedPasses(const PropertySheet* sheet)
{
    const int lightModeTag = GetWellKnownShaderTag(kShaderTagLightMode);
    const int vertexLMRGBM = GetWellKnownShaderTag(kShaderTagVertexLMRGBM);
    for (size_t i = 0; i < m_Passes.size();)
    {
        Pass* pass = m_Passes[i];
        if (pass->IsSupported(sheet))
        {
            ++i;
            continue;
        }
        if (IsShadowPass(*pass))
        {
            // The pass keeps its place, so later indices hold: with four passes and one
            // unsupported shadow caster, the count is 3 while the list keeps 4.
            --m_PassCount;
            ++i;
            continue;
        }
        if (FindShaderTag(pass->GetTags(), lightModeTag) == vertexLMRGBM)
        {
            pass->Release();
            // The index does not advance, because erasing moves the next pass into this slot.
            m_Passes.erase(m_Passes.begin() + i);
            --m_PassCount;
            continue;
        }
        return false;
    }
    return true;
}

void SubShader::AnalyzePasses()
{
    m_RenderingPaths = 0;
    m_ForwardAddSupportsShadows = false;
    bool hasAlways = false;
    const int shadowSupport = GetWellKnownShaderTag(kShaderTagShadowSupport);
    for (Pass* pass : m_Passes)
    {
        switch (pass->ComputeLightMode())
        {
        case kLightModeVertex:
            m_RenderingPaths |= kRenderingPathVertexLit;
            break;
        case kLightModeVertexLM:
        case kLightModeVertexLMRGBM:
            m_RenderingPaths |= kRenderingPathVertexLitLightmaps;
            break;
        case kLightModeForwardBase:
            m_RenderingPaths |= kRenderingPathForward;
            break;
        case kLightModePrePassBase:
        case kLightModePrePassFinal:
            m_RenderingPaths |= kRenderingPathPrePass;
            break;
        case kLightModeForwardAdd:
            m_HasForwardAddPass = true;
            // Shadow variants or the mere presence of the tag are enough; the tag's value is not
            // read.
            if (Pass::HasShadowVariants(pass->GetState()) || pass->GetTags().count(shadowSupport) != 0)
                m_ForwardAddSupportsShadows = true;
            break;
        case kLightModeAlways:
            hasAlways = true;
            break;
        default:
            break;
        }
    }
    // "Always" passes count just when no other pass gave a path: alone they yield 1 | 4 = 5, but
    // beside a pre-pass the result stays 8.
    if (m_RenderingPaths == 0 && hasAlways)
        m_RenderingPaths = kRenderingPathVertexLit | kRenderingPathForward;
    m_ShadowCasterPass = FindPassByLightMode(kLightModeShadowCaster);
    m_ShadowCollectorPass = FindPassByLightMode(kLightModeShadowCollector);
    const int noShadows = FindShaderTag(m_Tags, GetWellKnownShaderTag(kShaderTagForceNoShadowCasting));
    // Names and values share one registry, so equal IDs mean equal texts whatever their case.
    if (noShadows != -1 && noShadows == GetWellKnownShaderTag(kShaderTagTrue))
        m_CastsShadows = false;
    m_RenderQueue = -1;
    const int queue = FindShaderTag(m_Tags, GetWellKnownShaderTag(kShaderTagQueue));
    if (queue != -1)
    {
        const char* text = ShaderTagToName(queue);
        if (!ParseRenderQueue(text, m_RenderQueue))
        {
            // An unknown queue text is reported, and the sub-shader then acts as if it had no
            // queue tag.
            ErrorString(std::string("Undefined Queue: '") + text + "'");
            m_RenderQueue = -1;
        }
    }
}

int SubShader::FindPassByLightMode(int lightMode) const
{
    const char* name = GetLightModeName(lightMode);
    if (!name)
        return -1;
    const int lightModeTag = GetWellKnownShaderTag(kShaderTagLightMode);
    for (int i = 0; i < m_PassCount && i < (int)m_Passes.size(); ++i)
    {
        const int value = FindShaderTag(m_Passes[(size_t)i]->GetTags(), lightModeTag);
        // The light mode's name comes as text, so the tag value is turned back into its spelling
        // and compared without regard to case.
        if (value != -1 && CompareStringNoCase(ShaderTagToName(value), name) == 0)
            return i;
    }
    return -1;
}

bool IsShadowPass(const Pass& pass)
{
    const int value = FindShaderTag(pass.GetTags(), GetWellKnownShaderTag(kShaderTagLightMode));
    return value != -1 && (value == GetWellKnownShaderTag(kShaderTagShadowCaster) ||
                           value == GetWellKnownShaderTag(kShaderTagShadowCollector));
}
} // namespace Shadeline
