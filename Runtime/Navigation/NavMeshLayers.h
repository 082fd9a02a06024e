#pragma once

// The global manager naming the 32 navigation layers (areas) and their traversal costs
// (manager-table slot 15). Layer 1 is not walkable: off-mesh links on it are never made.

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <string>

struct NavMeshLayerData
{
    std::string name;
    float cost = 1.0f;
    // Bit 0: the name may be edited; bit 1: the cost may be edited.
    int32_t editType = 0;

    static const char* GetTypeString() { return "NavMeshLayerData"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name", (editType & 1) ? 0 : 0x10);
        transfer.Transfer(cost, "cost", (editType & 2) ? 0 : 0x10);
        transfer.Transfer(editType, "editType", 0x11);
    }
};

class NavMeshLayers : public GlobalGameManager
{
    VORNA_DECLARE_OBJECT_CLASS(NavMeshLayers, GlobalGameManager, 126)
  public:
    static constexpr int kLayerCount = 32;
    static constexpr int kNotWalkableLayer = 1;

    NavMeshLayers(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;

    // The cost of layers 0-31; any other index logs "Index out of bounds" and gives 0.
    float GetLayerCost(int index) const;
    const NavMeshLayerData& GetLayer(int index) const { return m_Layers[index]; }

    VORNA_DECLARE_SERIALIZE(NavMeshLayers)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~NavMeshLayers() override;

  private:
    NavMeshLayerData m_Layers[kLayerCount];
};
VORNA_DECLARE_CLASS_REGISTRAR(NavMeshLayers)

// The serialized name of entry index: "Built-in Layer %d" for 0-2, "User Layer %d" (index - 3) after.
const char* GetNavMeshLayerEntryName(int index);

template <class TransferFunction> void NavMeshLayers::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    for (int i = 0; i < kLayerCount; ++i)
        transfer.Transfer(m_Layers[i], GetNavMeshLayerEntryName(i));
}

// The instance in manager-table slot 15, or null.
NavMeshLayers* GetNavMeshLayers();
