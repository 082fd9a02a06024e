#include "Runtime/Objects/TagRegistry.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/TagManager.h"

#include <map>

namespace
{
struct TagRegistryState
{
    std::map<std::string, unsigned> nameToTag;
    std::map<unsigned, std::string> tagToName;
    std::map<std::string, int> layerNameToIndex;
    std::string layerNames[kLayerCount];
};

TagRegistryState& Registry()
{
    // Lives until process exit, so tags may be asked for from any start-up or shutdown step.
    static TagRegistryState registry;
    return registry;
}

const std::string& EmptyString()
{
    static const std::string empty;
    return empty;
}

void LogWithTagManager(const std::string& message)
{
    TagManager* manager = GetTagManagerIfExists();
    ReportLogMessage(message, 0, __FILE__, __LINE__, kLogModeLog, manager ? manager->GetInstanceID() : 0);
}
} // namespace

void RegisterTag(unsigned tag, const std::string& name)
{
    TagRegistryState& registry = Registry();
    if (!registry.nameToTag.emplace(name, tag).second && !name.empty())
        LogWithTagManager("Default GameObject Tag: " + name + " already registered");
    if (!registry.tagToName.emplace(tag, name).second)
        LogWithTagManager("Default GameObject Tag for name: " + name + " already registered");
}

int StringToTag(const std::string& name)
{
    TagRegistryState& registry = Registry();
    auto found = registry.nameToTag.find(name);
    return found != registry.nameToTag.end() ? static_cast<int>(found->second) : -1;
}

const std::string& TagToString(unsigned tag)
{
    TagRegistryState& registry = Registry();
    auto found = registry.tagToName.find(tag);
    return found != registry.tagToName.end() ? found->second : EmptyString();
}

void CollectTagNames(unsigned first, unsigned last, std::vector<std::string>& output)
{
    TagRegistryState& registry = Registry();
    for (auto it = registry.tagToName.lower_bound(first); it != registry.tagToName.end() && it->first <= last;
         ++it)
        output.push_back(it->second);
}

void RegisterLayer(int index, const std::string& name)
{
    if (index < 0 || index >= kLayerCount)
    {
        ErrorString("Layer index out of bounds");
        return;
    }
    TagRegistryState& registry = Registry();
    if (!registry.layerNameToIndex.emplace(name, index).second && !name.empty())
        LogWithTagManager("Default GameObject BitMask: " + name + " already registered");
    if (registry.layerNames[index].empty())
        registry.layerNames[index] = name;
    else
        LogWithTagManager("Default GameObject BitMask for name: " + name + " already registered");
}

const std::string& LayerToString(int index)
{
    if (index < 0 || index >= kLayerCount)
    {
        ErrorString("Layer index out of bounds");
        return EmptyString();
    }
    return Registry().layerNames[index];
}

void RegisterDefaultTagsAndLayers()
{
    TagRegistryState& registry = Registry();
    registry.nameToTag.clear();
    registry.tagToName.clear();
    registry.layerNameToIndex.clear();
    for (std::string& layerName : registry.layerNames)
        layerName.clear();

    if (TagManager* manager = GetTagManagerIfExists())
        manager->ResetSortingLayers();

    RegisterTag(0, "Untagged");
    RegisterTag(1, "Respawn");
    RegisterTag(2, "Finish");
    RegisterTag(3, "EditorOnly");
    RegisterTag(5, "MainCamera");
    RegisterTag(7, "GameController");
    RegisterTag(6, "Player");

    RegisterLayer(0, "Default");
    RegisterLayer(1, "TransparentFX");
    RegisterLayer(2, "Ignore Raycast");
    RegisterLayer(4, "Water");
    RegisterLayer(5, "UI");
}
