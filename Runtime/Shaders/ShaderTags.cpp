/*
 * Interns tag texts as small integers in one process-wide map ordered without regard to case, so
 * the spelling registered first is the one kept. Well-known tags go through the same map and cache
 * their IDs in an array beside it. Clearing the map must reset that cache too, since IDs are then
 * handed out again from 0.
 */
#include "Runtime/Shaders/ShaderTags.h"

#include "Runtime/Core/Strings/StringCompare.h"

#include <string>

namespace
{
struct ShaderTagNameLess
{
    bool operator()(const std::string& a, const std::string& b) const
    {
        return CompareStringNoCase(a, b) < 0;
    }
};

struct ShaderTagRegistry
{
    std::map<std::string, int, ShaderTagNameLess> ids;
    int wellKnown[kWellKnownShaderTagCount];
    ShaderTagRegistry() { ResetWellKnown(); }
    void ResetWellKnown()
    {
        for (int& id : wellKnown)
            id = -1;
    }
};

ShaderTagRegistry& GetShaderTagRegistry()
{
    static ShaderTagRegistry s_ShaderTagRegistry;
    return s_ShaderTagRegistry;
}

constexpr const char* kWellKnownShaderTagTexts[kWellKnownShaderTagCount] = {
    "LIGHTMODE", "SHADOWCASTER", "SHADOWCOLLECTOR", "VertexLMRGBM",  "SHADOWSUPPORT", "ForceNoShadowCasting",
    "true",      "QUEUE",        "IGNOREPROJECTOR", "REQUIREOPTIONS"};
} // namespace

int ShaderTagFromName(const char* text)
{
    ShaderTagRegistry& registry = GetShaderTagRegistry();
    const std::string key = text ? text : "";
    auto found = registry.ids.find(key);
    if (found != registry.ids.end())
        return found->second;
    // Entries are never removed singly, so the map's size is the next free ID: after three texts,
    // the next gets 3.
    const int id = (int)registry.ids.size();
    registry.ids.emplace(key, id);
    return id;
}

const char* ShaderTagToName(int id)
{
    // The map is keyed by text, so this is a linear search. The pointer returned belongs to the
    // key and ends with ClearShaderTags.
    for (const auto& entry : GetShaderTagRegistry().ids)
        if (entry.second == id)
            return entry.first.c_str();
    return "<unknown tag>";
}

void ClearShaderTags()
{
    ShaderTagRegistry& registry = GetShaderTagRegistry();
    registry.ids.clear();
    registry.ResetWellKnown();
}

int GetWellKnownShaderTag(WellKnownShaderTag tag)
{
    int& id = GetShaderTagRegistry().wellKnown[tag];
    if (id < 0)
        id = ShaderTagFromName(kWellKnownShaderTagTexts[tag]);
    return id;
}

int FindShaderTag(const ShaderTagMap& tags, int tag)
{
    auto found = tags.find(tag);
    return found != tags.end() ? found->second : -1;
}
