#pragma once

// The run-time form of one shader's text: its sub-shaders (built ones first, then those taken
// from the fallback), the sub-shader chosen overall and per rendering path, the render queue
// and LOD limit, the default property sheet, the fallback and dependency names, and the
// properties whose float values select a pass's device states. Built by the runtime shader's
// builder, owned by its Shader. Main thread.

#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Shadeline
{
class Pass;
class PropertySheet;
class SubShader;

// The highest sub-shader LOD that may be chosen when a shader sets no limit (2147483647 at start).
int GetGlobalMaximumShaderLOD();
void SetGlobalMaximumShaderLOD(int lod);

// MurmurHash2 (seed 0x9747B28C) of the float values of the IDs resolved in the sheet; 0 for none.
uint32_t ComputePropertyValuesKey(const int* ids, size_t count, const PropertySheet* sheet);

class ParsedShader
{
  public:
    static constexpr int kRenderingPathCount = 4;

    ParsedShader();
    ~ParsedShader();
    ParsedShader(const ParsedShader&) = delete;
    ParsedShader& operator=(const ParsedShader&) = delete;

    void ReleaseDeviceResources();
    // Analyses every sub-shader and chooses the active and per-path ones, the queue and the
    // ignore-projector flag.
    void SelectSubShaders();
    // Copies the fallback's sub-shaders (sharing passes) after the built ones; none of its own.
    void AppendFallbackSubShaders(const ParsedShader& fallback);
    // Removes the sub-shaders that cannot run (last first) and prepares the passes of the rest.
    void RemoveUnusableSubShaders();
    // With activeOnly the active sub-shader's tag, else the first sub-shader's that has it; -1.
    int GetTag(int tag, bool activeOnly) const;
    // The shader name of the first dependency of that name, or null.
    const char* FindDependencyName(const std::string& name) const;
    int GetSubShaderRenderQueue(int index) const;
    // A new sheet copied from the default sheet; the caller owns the reference.
    PropertySheet* CreatePropertySheet() const;
    // The first pass (sub-shaders in order, passes in order) of that light mode, or null.
    Pass* FindPassWithLightMode(int lightMode) const;
    void CreateDeviceStatesForKey(int key, const PropertySheet* sheet);

    // Takes ownership.
    void AddSubShader(SubShader* subShader) { m_SubShaders.push_back(subShader); }
    // Destroys the sub-shader at the index.
    void RemoveSubShader(int index);
    int GetSubShaderCount() const { return (int)m_SubShaders.size(); }
    SubShader* GetSubShader(int index) const { return m_SubShaders[(size_t)index]; }
    SubShader* GetActiveSubShader() const;
    int GetActiveSubShaderIndex() const { return m_ActiveSubShader; }
    int GetPathSubShaderIndex(int path) const { return m_PathSubShaders[path]; }
    int GetRenderQueue() const { return m_RenderQueue; }
    int GetLOD() const { return m_LOD; }
    void SetLOD(int lod) { m_LOD = lod; }
    bool GetIgnoreProjector() const { return m_IgnoreProjector; }
    const dynamic_array<int>& GetRenderStateProperties() const { return m_RenderStateProperties; }
    dynamic_array<int>& GetRenderStateProperties() { return m_RenderStateProperties; }
    // The sheet keeps one reference; replacing releases the previous one.
    void SetDefaultSheet(PropertySheet* sheet);
    PropertySheet* GetDefaultSheet() const { return m_DefaultSheet; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    const std::string& GetFallbackName() const { return m_FallbackName; }
    void SetFallbackName(const std::string& name) { m_FallbackName = name; }
    const std::string& GetCustomEditorName() const { return m_CustomEditorName; }
    void SetCustomEditorName(const std::string& name) { m_CustomEditorName = name; }
    std::vector<std::pair<std::string, std::string>>& GetDependencies() { return m_Dependencies; }
    const std::vector<std::pair<std::string, std::string>>& GetDependencies() const { return m_Dependencies; }

  private:
    std::vector<SubShader*> m_SubShaders;
    int m_PathSubShaders[kRenderingPathCount] = {-1, -1, -1, -1};
    int m_ActiveSubShader = 0;
    int m_RenderQueue = 2000;
    int m_LOD = -1;
    bool m_IgnoreProjector = false;
    dynamic_array<int> m_RenderStateProperties;
    PropertySheet* m_DefaultSheet = nullptr;
    std::string m_Name;
    std::string m_FallbackName;
    std::string m_CustomEditorName;
    std::vector<std::pair<std::string, std::string>> m_Dependencies;
};
} // namespace Shadeline
