#pragma once

// The trees of a terrain: their prototypes (a prefab and how much it bends) and the placed
// instances, positions normalized to the terrain size. Drawing them comes with the tree renderer.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/PPtr.h"

#include <vector>

class GameObject;

struct TreeInstance
{
    Vector3f position;
    float widthScale = 0.0f;
    float heightScale = 0.0f;
    ColorRGBA32 color;
    ColorRGBA32 lightmapColor;
    int index = 0;
    float temporaryDistance = 0.0f; // not serialized

    static const char* GetTypeString() { return "TreeInstance"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(position, "position");
        transfer.Transfer(widthScale, "widthScale");
        transfer.Transfer(heightScale, "heightScale");
        transfer.Transfer(color, "color");
        transfer.Transfer(lightmapColor, "lightmapColor");
        transfer.Transfer(index, "index");
    }
};

struct TreePrototype
{
    PPtr<GameObject> prefab;
    float bendFactor = 1.0f;

    static const char* GetTypeString() { return "TreePrototype"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(prefab, "prefab");
        transfer.Transfer(bendFactor, "bendFactor");
    }
};

class TreeDatabase
{
  public:
    std::vector<TreeInstance>& GetInstances() { return m_Instances; }
    const std::vector<TreeInstance>& GetInstances() const { return m_Instances; }
    std::vector<TreePrototype>& GetPrototypes() { return m_Prototypes; }
    const std::vector<TreePrototype>& GetPrototypes() const { return m_Prototypes; }

    // Drops the trees whose prototype index is outside the prototypes; returns how many went.
    size_t RemoveTreesWithInvalidPrototypes();

  private:
    std::vector<TreeInstance> m_Instances;
    std::vector<TreePrototype> m_Prototypes;
};
