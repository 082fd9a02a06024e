#pragma once

// One alternative of a shader: its passes (each held with one reference), its tags, LOD and the
// summary the render loops read: the rendering paths it serves, its forward-add and shadow
// passes, its own render queue.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Shaders/ShaderTags.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Shadeline
{
class Pass;
class PropertySheet;

enum RenderingPathFlags : int
{
    kRenderingPathVertexLit = 1,
    kRenderingPathVertexLitLightmaps = 2,
    kRenderingPathForward = 4,
    kRenderingPathPrePass = 8,
};

class SubShader
{
  public:
    SubShader();
    // A fallback's copy: the same passes (one more reference each), tags, used channels, LOD,
    // shadow casting and shadow pass indices; the path summary is recomputed by AnalyzePasses.
    SubShader(const SubShader& other);
    SubShader& operator=(const SubShader&) = delete;
    ~SubShader();

    // Takes over the caller's reference.
    void AddPass(Pass* pass);
    void ReleaseDeviceResources();
    // Appends every pass of that exact name, with a reference taken on each.
    void FindPassesByName(const std::string& name, std::vector<Pass*>& out) const;
    void ComputeUsedChannels(const PropertySheet* sheet);
    // False when a pass that matters cannot be drawn; unsupported shadow passes stay but stop
    // counting, unsupported "VertexLMRGBM" passes are removed.
    bool RemoveUnsupportedPasses(const PropertySheet* sheet);
    // Rendering paths, forward-add flags, shadow passes, shadow casting and the own queue.
    void AnalyzePasses();
    // Among the counted passes with a "LIGHTMODE" tag, the first of that light mode, or -1.
    int FindPassByLightMode(int lightMode) const;

    int GetPassCount() const { return m_PassCount; }
    // Every pass in the list, counted or not.
    int GetTotalPassCount() const { return (int)m_Passes.size(); }
    Pass* GetPass(int index) const { return m_Passes[(size_t)index]; }
    ShaderTagMap& GetTags() { return m_Tags; }
    const ShaderTagMap& GetTags() const { return m_Tags; }
    uint32_t GetUsedChannels() const { return m_UsedChannels; }
    int GetLOD() const { return m_LOD; }
    void SetLOD(int lod) { m_LOD = lod; }
    int GetRenderingPaths() const { return m_RenderingPaths; }
    bool HasForwardAddPass() const { return m_HasForwardAddPass; }
    bool ForwardAddPassesSupportShadows() const { return m_ForwardAddSupportsShadows; }
    bool CastsShadows() const { return m_CastsShadows; }
    int GetShadowCasterPassIndex() const { return m_ShadowCasterPass; }
    int GetShadowCollectorPassIndex() const { return m_ShadowCollectorPass; }
    // -1 without a "QUEUE" tag.
    int GetRenderQueue() const { return m_RenderQueue; }

  private:
    dynamic_array<Pass*> m_Passes;
    int m_PassCount = 0;
    ShaderTagMap m_Tags;
    uint32_t m_UsedChannels = 0;
    int m_LOD = 0;
    int m_RenderingPaths = 0;
    bool m_HasForwardAddPass = false;
    bool m_ForwardAddSupportsShadows = false;
    bool m_CastsShadows = true;
    int m_ShadowCasterPass = -1;
    int m_ShadowCollectorPass = -1;
    int m_RenderQueue = -1;
};

// A pass whose "LIGHTMODE" is "SHADOWCASTER" or "SHADOWCOLLECTOR".
bool IsShadowPass(const Pass& pass);
} // namespace Shadeline
