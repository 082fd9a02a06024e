/*
 * Gives each keyword name a small index on first use and keeps it in a registry created on demand.
 * The set of active keywords lives outside the registry and stores only bits by index.
 */
#include "Runtime/Shaders/ShaderKeywords.h"

#include <map>
#include <vector>

namespace
{
// The position is the index: "SPOT" is 0, "SHADOWS_SCREEN" 7 and "HDR_LIGHT_PREPASS_ON" 18.
// Reordering the list changes every mask built from it.
const char* const kBuiltinShaderKeywordNames[] = {
    "SPOT",           "DIRECTIONAL",      "DIRECTIONAL_COOKIE",    "POINT",
    "POINT_COOKIE",   "SHADOWS_OFF",      "SHADOWS_DEPTH",         "SHADOWS_SCREEN",
    "SHADOWS_CUBE",   "SHADOWS_SOFT",     "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE",
    "LIGHTMAP_OFF",   "LIGHTMAP_ON",      "DIRLIGHTMAP_OFF",       "DIRLIGHTMAP_ON",
    "VERTEXLIGHT_ON", "SOFTPARTICLES_ON", "HDR_LIGHT_PREPASS_ON",
};

struct ShaderKeywordRegistry
{
    std::map<std::string, int> indices;
    // Points at the keys inside indices; map nodes do not move on insertion, so the pointers hold
    // until the registry is deleted.
    std::vector<const std::string*> names;
};

ShaderKeywordRegistry* s_ShaderKeywordRegistry = nullptr;
ShaderKeywordSet s_ActiveShaderKeywords;

int RegisterShaderKeyword(ShaderKeywordRegistry& registry, const std::string& name)
{
    auto found = registry.indices.find(name);
    if (found != registry.indices.end())
        return found->second;
    // Names already known are still found when the registry is full; only new ones get 64. After
    // the 19 built-in names there is room for 45 more.
    if ((int)registry.indices.size() >= kMaxShaderKeywords)
        return kMaxShaderKeywords;
    const int index = (int)registry.indices.size();
    auto inserted = registry.indices.emplace(name, index).first;
    registry.names.push_back(&inserted->first);
    return index;
}
} // namespace

void InitializeBuiltinShaderKeywords()
{
    if (s_ShaderKeywordRegistry)
        return;
    s_ShaderKeywordRegistry = new ShaderKeywordRegistry();
    for (const char* name : kBuiltinShaderKeywordNames)
        RegisterShaderKeyword(*s_ShaderKeywordRegistry, name);
}

void CleanupShaderKeywords()
{
    delete s_ShaderKeywordRegistry;
    s_ShaderKeywordRegistry = nullptr;
}

int ShaderKeywordFromName(const std::string& name)
{
    if (!s_ShaderKeywordRegistry)
        InitializeBuiltinShaderKeywords();
    return RegisterShaderKeyword(*s_ShaderKeywordRegistry, name);
}

const char* GetShaderKeywordName(int index)
{
    if (!s_ShaderKeywordRegistry || index < 0 || index >= (int)s_ShaderKeywordRegistry->names.size())
        return nullptr;
    // The text belongs to the registry and is gone after CleanupShaderKeywords.
    return s_ShaderKeywordRegistry->names[(size_t)index]->c_str();
}

int GetShaderKeywordCount()
{
    return s_ShaderKeywordRegistry ? (int)s_ShaderKeywordRegistry->names.size() : 0;
}

ShaderKeywordSet& GetActiveShaderKeywords()
{
    return s_ActiveShaderKeywords;
}
