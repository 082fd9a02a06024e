#include "Runtime/Player/ResourceManager.h"

#include "Runtime/Core/Strings/StringCompare.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(ResourceManager, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(ResourceManager)

ResourceManager::ResourceManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
}

ResourceManager::~ResourceManager() = default;

ResourceManager::Range ResourceManager::GetPathRange(const std::string& path) const
{
    return m_Container.equal_range(ToLower(path));
}

void ResourceManager::SortDependentAssets()
{
    std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end(),
                     [](const ResourceManager_Dependency& a, const ResourceManager_Dependency& b)
                     { return a.m_Object.GetInstanceID() < b.m_Object.GetInstanceID(); });
}

const ResourceManager_Dependency* ResourceManager::FindDependencies(int32_t instanceID) const
{
    auto found = std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), instanceID,
                                  [](const ResourceManager_Dependency& record, int32_t id)
                                  { return record.m_Object.GetInstanceID() < id; });
    if (found == m_DependentAssets.end() || found->m_Object.GetInstanceID() != instanceID)
        return nullptr;
    return &*found;
}

void ResourceManager::PreloadDependencies(int32_t instanceID) const
{
    // Depth first, each dependency loaded before its own dependencies are visited; an explicit
    // stack, because the chain comes from data and may be long.
    struct Frame
    {
        const ResourceManager_Dependency* record;
        size_t next;
    };
    std::set<int32_t> visited;
    std::vector<Frame> stack;
    auto enter = [&](int32_t id)
    {
        if (visited.count(id) != 0)
            return;
        const ResourceManager_Dependency* record = FindDependencies(id);
        if (!record)
            return;
        visited.insert(id);
        stack.push_back(Frame{record, 0});
    };
    enter(instanceID);
    while (!stack.empty())
    {
        Frame& frame = stack.back();
        if (frame.next >= frame.record->m_Dependencies.size())
        {
            stack.pop_back();
            continue;
        }
        const PPtr<Object> dependency = frame.record->m_Dependencies[frame.next++];
        dependency.Dereference();
        enter(dependency.GetInstanceID());
    }
}

ResourceManager& GetResourceManager()
{
    return *GetResourceManagerPtr();
}

ResourceManager* GetResourceManagerPtr()
{
    return static_cast<ResourceManager*>(GetManagerFromTable(kResourceManagerSlot));
}
