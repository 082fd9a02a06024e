/*
 * Maps shader property names to integer IDs and back. GetID creates the registry on first use,
 * gives built-in names a tagged index and others the next counter value, and remembers the result;
 * GetName reads the tag to pick a built-in table or the registry. Both work on global state
 * without a lock, and Cleanup drops the registry but not the counter.
 */
#include "Runtime/Shaders/FastPropertyName.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <zlib.h>

namespace
{
struct PropertyNameRegistry
{
    // Ordered by the name's bytes, as strcmp orders them.
    std::map<std::string, int> ids;
    // Points at the keys in ids, whose addresses stay put because std::map does not move its
    // nodes. Holds untagged IDs only.
    std::unordered_map<int, const std::string*> names;
};

PropertyNameRegistry* s_PropertyNameRegistry = nullptr;
int s_PropertyNameCounter = 0;

PropertyNameRegistry& GetPropertyNameRegistry()
{
    if (!s_PropertyNameRegistry)
    {
        BuiltinShaderParams::Initialize();
        s_PropertyNameRegistry = new PropertyNameRegistry();
    }
    return *s_PropertyNameRegistry;
}
} // namespace

void FastPropertyName::Init(const char* name)
{
    index = GetID(name);
}

int FastPropertyName::GetID(const char* name)
{
    if (!name)
        return -1;
    PropertyNameRegistry& registry = GetPropertyNameRegistry();
    auto found = registry.ids.find(name);
    if (found != registry.ids.end())
        return found->second;
    int builtin = 0;
    int id;
    if (IsBuiltinVectorParamName(name, &builtin))
        id = (int)(kShaderPropBuiltinVectorTag | (uint32_t)builtin);
    else if (IsBuiltinMatrixParamName(name, &builtin))
        id = (int)(kShaderPropBuiltinMatrixTag | (uint32_t)builtin);
    else if (IsBuiltinTexEnvParamName(name, &builtin))
        id = (int)(kShaderPropBuiltinTexEnvTag | (uint32_t)builtin);
    else
        id = s_PropertyNameCounter++;
    auto inserted = registry.ids.emplace(name, id).first;
    // Tagged IDs are left out, since GetName finds their names in the built-in tables.
    if (((uint32_t)id & kShaderPropBuiltinTagMask) == 0)
        registry.names.emplace(id, &inserted->first);
    return id;
}

const char* FastPropertyName::GetName(int id)
{
    // Must come before the tag test: -1 has all bits set and would pass for a texture environment.
    if (id == -1)
        return "<noninit>";
    const uint32_t tag = (uint32_t)id & kShaderPropBuiltinTagMask;
    const int builtin = (int)((uint32_t)id & kShaderPropBuiltinIndexMask);
    const char* name = nullptr;
    if (tag == kShaderPropBuiltinTexEnvTag)
        name = GetBuiltinTexEnvParamName(builtin);
    else if (tag == kShaderPropBuiltinMatrixTag)
        name = GetBuiltinMatrixParamName(builtin);
    else if (tag == kShaderPropBuiltinVectorTag)
        name = GetBuiltinVectorParamName(builtin);
    else if (s_PropertyNameRegistry)
    {
        auto found = s_PropertyNameRegistry->names.find(id);
        if (found != s_PropertyNameRegistry->names.end())
            name = found->second->c_str();
    }
    return name ? name : "<noninit>";
}

int FastPropertyName::FindByNameHash(uint32_t hash)
{
    if (!s_PropertyNameRegistry)
        return -1;
    int id = -1;
    for (const auto& entry : s_PropertyNameRegistry->ids)
        if (ComputePropertyNameHash(entry.first.c_str()) == hash)
            id = entry.second;
    return id;
}

void FastPropertyName::Cleanup()
{
    // The next GetID builds a fresh registry. If 0 to 2 were given out before, the first plain
    // name then gets 3, so it does not clash with IDs still held from earlier.
    delete s_PropertyNameRegistry;
    s_PropertyNameRegistry = nullptr;
    BuiltinShaderParams::Cleanup();
}

uint32_t ComputePropertyNameHash(const char* name)
{
    const size_t length = name ? std::strlen(name) : 0;
    const uLong crc = crc32(0L, (const Bytef*)name, (uInt)length);
    // For "a" the CRC-32 is 0xE8B7BE43, so the hash is 0x08B7BE43. A null name gives 0.
    return (uint32_t)crc & 0x0FFFFFFFu;
}
