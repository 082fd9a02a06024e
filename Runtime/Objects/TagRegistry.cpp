/*
 * Holds the process-wide tag and layer names in a single state object created on first use,
 * already filled with the built-in names. Registration goes into a forward and a reverse table,
 * and the first entry wins in each; lookups read one table and never add to it.
 * RegisterDefaultTagsAndLayers puts a fresh built-in state in place, after which loading adds the
 * project's names again.
 */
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

void RegisterTagIn(TagRegistryState& registry, unsigned tag, const std::string& name)
{
    // emplace leaves an existing entry alone and reports that in second. A repeated empty name
    // passes silently here, because the stored tag list ends with one.
    if (!registry.nameToTag.emplace(name, tag).second && !name.empty())
        LogWithTagManager("Default GameObject Tag: " + name + " already registered");
    // The two maps are filled independently. Registering "Enemy" as 20000 and then as 20001 leaves
    // StringToTag at 20000, while both numbers read back as "Enemy" from tagToName.
    if (!registry.tagToName.emplace(tag, name).second)
        LogWithTagManager("Default GameObject Tag for name: " + name + " already registered");
}

void RegisterLayerIn(TagRegistryState& registry, int index, const std::string& name)
{
    if (index < 0 || index >= kLayerCount)
    {
        ErrorString("Layer index out of bounds");
        return;
    }
    if (!registry.layerNameToIndex.emplace(name, index).second && !name.empty())
        LogWithTagManager("Default GameObject BitMask: " + name + " already registered");
    // An empty slot counts as free, so registering an unnamed user layer keeps it open for a later
    // name.
    if (registry.layerNames[index].empty())
        registry.layerNames[index] = name;
    else
        LogWithTagManager("Default GameObject BitMask for name: " + name + " already registered");
}

void RegisterBuiltInNames(TagRegistryState& registry)
{
    RegisterTagIn(registry, 0, "Untagged");
    RegisterTagIn(registry, 1, "Respawn");
    RegisterTagIn(registry, 2, "Finish");
    RegisterTagIn(registry, 3, "EditorOnly");
    RegisterTagIn(registry, 5, "MainCamera");
    RegisterTagIn(registry, 7, "GameController");
    RegisterTagIn(registry, 6, "Player");

    RegisterLayerIn(registry, 0, "Default");
    RegisterLayerIn(registry, 1, "TransparentFX");
    RegisterLayerIn(registry, 2, "Ignore Raycast");
    RegisterLayerIn(registry, 4, "Water");
    RegisterLayerIn(registry, 5, "UI");
}

TagRegistryState MakeBuiltInRegistry()
{
    TagRegistryState registry;
    RegisterBuiltInNames(registry);
    return registry;
}

TagRegistryState& Registry()
{
    // Lives until process exit, so tags may be asked for from any start-up or shutdown step. It
    // starts out with the built-in names, so a tag manager written before any was loaded reads
    // back as it was written.
    static TagRegistryState registry = MakeBuiltInRegistry();
    return registry;
}
} // namespace

void RegisterTag(unsigned tag, const std::string& name)
{
    RegisterTagIn(Registry(), tag, name);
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
    // Starts at the first registered number not below first; gaps in the numbering are skipped and
    // leave no placeholder in output.
    for (auto it = registry.tagToName.lower_bound(first); it != registry.tagToName.end() && it->first <= last;
         ++it)
        output.push_back(it->second);
}

void RegisterLayer(int index, const std::string& name)
{
    RegisterLayerIn(Registry(), index, name);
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
    if (TagManager* manager = GetTagManagerIfExists())
        manager->ResetSortingLayers();
    // Replacing the state destroys the old map entries, so a reference returned earlier by
    // TagToString must not be used past this point.
    registry = MakeBuiltInRegistry();
}
