#pragma once

// The trees of a terrain: their prototypes (a prefab and how much it bends) and the placed
// instances, positions normalized to the terrain size. Each prototype record gets a run-time
// prototype that the tree renderer draws with: the prefab's mesh, owned copies of its materials,
// copies switched to their shader's "BillboardShader" for the imposters, and the tree's measures.

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/PPtr.h"

#include <vector>

class GameObject;
class Material;
class Mesh;
class TerrainData;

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
    struct Prototype
    {
        Prototype() = default;
        ~Prototype();
        Prototype(const Prototype&) = delete;
        Prototype& operator=(const Prototype&) = delete;
        Prototype(Prototype&& other) noexcept { *this = std::move(other); }
        Prototype& operator=(Prototype&& other) noexcept;

        // Stops at the first check that fails (logged), keeping what was there.
        void Set(const TreePrototype& source, float bendFactor, TerrainData* owner);
        // False when the imposter copy's shader names no "BillboardShader".
        bool SetMaterial(int index, Material& material);
        void DestroyMaterials();

        PPtr<GameObject> prefab;
        PPtr<Mesh> mesh;
        std::vector<float> inverseAlphaCutoff;
        std::vector<Material*> materials;
        std::vector<ColorRGBAf> materialColors;
        std::vector<Material*> imposterMaterials;
        float treeHeight = 1.0f;
        float treeVisibleHeight = 1.0f;
        float treeWidth = 1.0f;
        float treeAspectRatio = 1.0f;
        AABB bounds{Vector3f::zero, Vector3f::zero};
        float bendFactor = 0.0f;
    };

    explicit TreeDatabase(TerrainData* owner = nullptr) : m_Owner(owner) {}

    TerrainData* GetOwner() const { return m_Owner; }
    std::vector<TreeInstance>& GetInstances() { return m_Instances; }
    const std::vector<TreeInstance>& GetInstances() const { return m_Instances; }
    std::vector<TreePrototype>& GetPrototypes() { return m_Prototypes; }
    const std::vector<TreePrototype>& GetPrototypes() const { return m_Prototypes; }

    std::vector<Prototype>& GetRuntimePrototypes() { return m_RuntimePrototypes; }
    const std::vector<Prototype>& GetRuntimePrototypes() const { return m_RuntimePrototypes; }

    // Clamps positions into the terrain and drops the trees whose prototype index is outside the
    // prototypes, one error per distinct bad index; returns how many went.
    size_t RemoveTreesWithInvalidPrototypes();
    // Makes the run-time prototypes again from the records, then tells the owner's users that
    // the tree prototypes changed.
    void RefreshPrototypes();
    // The records changed (a load finished): the run-time prototypes are made again by the next
    // EnsureRuntimePrototypes.
    void MarkRuntimePrototypesStale() { m_RuntimePrototypesMade = false; }
    // Makes them when something draws trees and they are missing or stale, without telling anyone
    // (the caller builds on them next).
    void EnsureRuntimePrototypes();

  private:
    void MakeRuntimePrototypes();

    TerrainData* m_Owner;
    bool m_RuntimePrototypesMade = false;
    std::vector<TreeInstance> m_Instances;
    std::vector<TreePrototype> m_Prototypes;
    std::vector<Prototype> m_RuntimePrototypes;
};
