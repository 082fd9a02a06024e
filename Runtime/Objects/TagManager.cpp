/*
 * Keeps the project's sorting layers in order and converts between their user IDs, unique IDs,
 * names and signed sorting values. A sorting value is a layer's position minus
 * m_DefaultSortingLayerIndex, so that index must match the list whenever a query runs; code that
 * changes the list sets it in the same step or calls FindDefaultSortingLayerIndex afterwards. The
 * free functions look up the table's manager on each call and answer 0 when there is none.
 */
#include "Runtime/Objects/TagManager.h"

#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(TagManager, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(TagManager)

namespace
{
SortingLayerEntry DefaultSortingLayer()
{
    SortingLayerEntry entry;
    entry.name = "Default";
    return entry;
}
} // namespace

TagManager::TagManager(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_SortingLayers{DefaultSortingLayer()}, m_DefaultSortingLayerIndex(0)
{
}

TagManager::~TagManager() = default;

void TagManager::ResetSortingLayers()
{
    m_SortingLayers.assign(1, DefaultSortingLayer());
    m_DefaultSortingLayerIndex = 0;
}

void TagManager::EnsureDefaultSortingLayer()
{
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (entry.userID == 0)
            return;
    }
    // Going in front moves the existing layers up by one index, so all of them get positive
    // sorting values.
    m_SortingLayers.insert(m_SortingLayers.begin(), DefaultSortingLayer());
    m_DefaultSortingLayerIndex = 0;
}

void TagManager::FindDefaultSortingLayerIndex()
{
    // Stays 0 when no layer has user ID 0; loading runs EnsureDefaultSortingLayer first, so the
    // search then succeeds.
    m_DefaultSortingLayerIndex = 0;
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
    {
        if (m_SortingLayers[i].userID == 0)
        {
            m_DefaultSortingLayerIndex = static_cast<int32_t>(i);
            return;
        }
    }
}

uint32_t TagManager::GetSortingLayerUserIDFromValue(int value) const
{
    // With three layers and the default at index 1, value -1 gives index 0 and value 1 gives index
    // 2, while value 2 gives 3 and is out of range. The 64-bit sum keeps extreme values from
    // overflowing before the range check.
    const int64_t index = static_cast<int64_t>(value) + m_DefaultSortingLayerIndex;
    if (index < 0 || index >= static_cast<int64_t>(m_SortingLayers.size()))
        return 0;
    return m_SortingLayers[static_cast<size_t>(index)].userID;
}

int TagManager::GetSortingLayerValueFromUniqueID(uint32_t uniqueID) const
{
    if (uniqueID == 0)
        return 0;
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
    {
        if (m_SortingLayers[i].uniqueID == uniqueID)
            return static_cast<int>(i) - m_DefaultSortingLayerIndex;
    }
    // An unknown ID gives the same 0 as the default layer, so callers cannot tell the two apart.
    return 0;
}

uint32_t TagManager::GetSortingLayerUniqueIDFromUserID(uint32_t userID) const
{
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (entry.userID == userID)
            return entry.uniqueID;
    }
    return 0;
}

int TagManager::GetSortingLayerValueFromName(const std::string& name) const
{
    if (name.empty())
        return 0;
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
    {
        if (m_SortingLayers[i].name == name)
            return static_cast<int>(i) - m_DefaultSortingLayerIndex;
    }
    return 0;
}

TagManager* GetTagManagerIfExists()
{
    // The slot may hold the stand-in of the same class ID when this class is not linked in.
    return dynamic_cast<TagManager*>(GetManagerFromTable(kTagManagerSlot));
}

uint32_t GetSortingLayerUserIDFromValue(int value)
{
    const TagManager* manager = GetTagManagerIfExists();
    return manager != nullptr ? manager->GetSortingLayerUserIDFromValue(value) : 0;
}

int GetSortingLayerValueFromUniqueID(uint32_t uniqueID)
{
    const TagManager* manager = GetTagManagerIfExists();
    return manager != nullptr ? manager->GetSortingLayerValueFromUniqueID(uniqueID) : 0;
}

uint32_t GetSortingLayerUniqueIDFromUserID(uint32_t userID)
{
    const TagManager* manager = GetTagManagerIfExists();
    return manager != nullptr ? manager->GetSortingLayerUniqueIDFromUserID(userID) : 0;
}

int GetSortingLayerValueFromName(const std::string& name)
{
    const TagManager* manager = GetTagManagerIfExists();
    return manager != nullptr ? manager->GetSortingLayerValueFromName(name) : 0;
}
