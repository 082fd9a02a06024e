#pragma once

// The enabled, active LOD groups with their world reference points and precomputed switch
// distances; per camera it picks the level each group draws. Entry 0 is never a group. Main
// thread only.

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

class LODGroup;
struct CullingParameters;

constexpr int kMaximumLODLevels = 8;

struct LODGroupEntry
{
    Vector3f worldReferencePoint;
    float cullDistanceSqr = 0.0f;
    float distances[kMaximumLODLevels] = {};
    int lodCount = 0;
    float fadeDistance = 0.0f;
    LODGroup* owner = nullptr;
    int forcedMask = 0;
};

class LODManager
{
  public:
    LODManager();

    // The new entry's index.
    int AddGroup(LODGroup& group, const Vector3f& worldReference, float worldSize);
    void UpdateGroup(int index, LODGroup& group, const Vector3f& worldReference, float worldSize);
    void MoveGroup(int index, const Vector3f& worldReference)
    {
        m_Entries[index].worldReferencePoint = worldReference;
    }
    // The last entry takes the removed one's place; its owner learns its new index.
    void RemoveGroup(int index);

    // One mask byte and one fade per entry for a camera at parameters' LOD position.
    void ComputeLODMasks(const CullingParameters& parameters, dynamic_array<uint8_t>& masks,
                         dynamic_array<float>& fades) const;

    int GetEntryCount() const { return static_cast<int>(m_Entries.size()); }
    const LODGroupEntry& GetEntry(int index) const { return m_Entries[index]; }
    void SetLODBias(float bias) { m_LODBias = bias; }
    void SetMaximumLODLevel(int level) { m_MaximumLODLevel = level; }

  private:
    dynamic_array<LODGroupEntry> m_Entries;
    float m_LODBias = 1.0f;
    int m_MaximumLODLevel = 0;
};

LODManager& GetLODManager();
