/*
 * Sets the default layers, answers cost lookups and supplies the names under which the layer
 * entries are serialized. Layers 0 to 2 are built in and the rest belong to the user, a split that
 * Reset and the entry names must share.
 */
#include "Runtime/Navigation/NavMeshLayers.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <string>

VORNA_IMPLEMENT_OBJECT_CLASS(NavMeshLayers, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(NavMeshLayers)

NavMeshLayers::NavMeshLayers(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

NavMeshLayers::~NavMeshLayers() = default;

void NavMeshLayers::Reset()
{
    Super::Reset();
    // editType 2 leaves just the cost editable, 0 locks both fields and 3 opens both.
    m_Layers[0] = NavMeshLayerData{"Default", 1.0f, 2};
    m_Layers[1] = NavMeshLayerData{"Not Walkable", 1.0f, 0};
    m_Layers[2] = NavMeshLayerData{"Jump", 2.0f, 2};
    for (int i = 3; i < kLayerCount; ++i)
    {
        // The name is not touched, so a user layer keeps the one it has.
        m_Layers[i].cost = 1.0f;
        m_Layers[i].editType = 3;
    }
}

float NavMeshLayers::GetLayerCost(int index) const
{
    if (index < 0 || index >= kLayerCount)
    {
        ErrorStringObject("Index out of bounds", GetInstanceID());
        return 0.0f;
    }
    return m_Layers[index].cost;
}

const char* GetNavMeshLayerEntryName(int index)
{
    // Built once, on the first call, and kept until the program ends, so the returned pointers
    // stay valid. Index 2 gives "Built-in Layer 2", 3 gives "User Layer 0" and 31 gives "User
    // Layer 28".
    static const struct EntryNames
    {
        std::string names[NavMeshLayers::kLayerCount];
        EntryNames()
        {
            for (int i = 0; i < NavMeshLayers::kLayerCount; ++i)
                names[i] =
                    i < 3 ? FormatString("Built-in Layer %d", i) : FormatString("User Layer %d", i - 3);
        }
    } s_NavMeshLayerEntryNames;
    return index >= 0 && index < NavMeshLayers::kLayerCount ? s_NavMeshLayerEntryNames.names[index].c_str()
                                                            : "";
}

NavMeshLayers* GetNavMeshLayers()
{
    GameManager* manager = GetManagerFromTable(kNavMeshLayersSlot);
    // The class check is what makes the static_cast below valid.
    return manager != nullptr && manager->IsDerivedFrom(NavMeshLayers::kClassID)
               ? static_cast<NavMeshLayers*>(manager)
               : nullptr;
}
