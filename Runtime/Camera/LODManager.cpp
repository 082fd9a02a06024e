/*
 * Turns each group's screen-height thresholds into switch distances when the group is added or
 * updated, so the per-camera pass mostly compares distances. ComputeLODMasks reads those entries
 * with the LOD bias and maximum level and writes a mask and a fade at the same index. Indices are
 * positions in a dense array, so a removal can renumber another group, which is told through
 * SetLODGroupIndex.
 */
#include "Runtime/Camera/LODManager.h"

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/LODGroup.h"

#include <algorithm>
#include <cmath>

LODManager& GetLODManager()
{
    static LODManager s_LODManager;
    return s_LODManager;
}

LODManager::LODManager() : m_Entries(MemoryLabel::Renderer)
{
    // Holds index 0 for good, so groups start at 1 and masks[0] can be written without an empty
    // check.
    m_Entries.push_back(LODGroupEntry());
}

int LODManager::AddGroup(LODGroup& group, const Vector3f& worldReference, float worldSize)
{
    m_Entries.push_back(LODGroupEntry());
    const int index = GetEntryCount() - 1;
    UpdateGroup(index, group, worldReference, worldSize);
    m_Entries[index].forcedMask = 0;
    return index;
}

void LODManager::UpdateGroup(int index, LODGroup& group, const Vector3f& worldReference, float worldSize)
{
    LODGroupEntry& entry = m_Entries[index];
    entry.worldReferencePoint = worldReference;
    entry.owner = &group;
    entry.lodCount = std::min(group.GetLODCount(), kMaximumLODLevels);
    float largest = 0.0f;
    for (int i = 0; i < entry.lodCount; ++i)
    {
        // Size 2 at height 0.5 switches at 4, measured in the scaled distance that ComputeLODMasks
        // builds.
        entry.distances[i] = worldSize / group.GetLOD(i).screenRelativeHeight;
        largest = std::max(largest, entry.distances[i]);
    }
    entry.cullDistanceSqr = largest * largest;
    const float transition = group.GetScreenRelativeTransitionHeight();
    entry.fadeDistance = 0.0f;
    if (transition > 0.00001f && entry.lodCount > 0)
    {
        const float h0 = group.GetLOD(0).screenRelativeHeight;
        // The extra distance over which the height falls from h0 to h0 - transition: size 2, h0
        // 0.5, transition 0.1 give 5 - 4 = 1.
        entry.fadeDistance = worldSize / (h0 - transition) - worldSize / h0;
    }
}

void LODManager::RemoveGroup(int index)
{
    if (index <= 0 || index >= GetEntryCount())
        return;
    const int last = GetEntryCount() - 1;
    // Read before the last entry overwrites this slot.
    LODGroup* removed = m_Entries[index].owner;
    if (index != last)
    {
        m_Entries[index] = m_Entries[last];
        if (m_Entries[index].owner != nullptr)
            m_Entries[index].owner->SetLODGroupIndex(index);
    }
    m_Entries.pop_back();
    if (removed != nullptr)
        removed->SetLODGroupIndex(-1);
}

void LODManager::ComputeLODMasks(const CullingParameters& parameters, dynamic_array<uint8_t>& masks,
                                 dynamic_array<float>& fades) const
{
    const int count = GetEntryCount();
    masks.resize_uninitialized(static_cast<size_t>(count));
    fades.resize_uninitialized(static_cast<size_t>(count));
    double factor =
        parameters.orthographic
            ? 2.0 * parameters.orthographicSize
            : 2.0 * std::tan(static_cast<double>(parameters.fieldOfView) * 3.14159265358979323846 / 360.0);
    // At 60 degrees and bias 1, f is about 1.155, so a switch distance of 4 is reached 3.46 units
    // away; bias 2 doubles that.
    const float f = static_cast<float>(factor / m_LODBias);
    masks[0] = 0;
    fades[0] = 0.0f;
    const int firstLevel = std::max(m_MaximumLODLevel, 0);
    for (int k = 1; k < count; ++k)
    {
        const LODGroupEntry& entry = m_Entries[k];
        masks[k] = 0;
        fades[k] = 0.0f;
        float d2 = 0.0f;
        if (!parameters.orthographic)
        {
            d2 = SqrMagnitude(parameters.lodPosition - entry.worldReferencePoint) * f * f;
            if (d2 > entry.cullDistanceSqr)
                continue;
        }
        // A first level of 8 or more would shift past the mask; the loop below then never runs.
        uint32_t bit = firstLevel < kMaximumLODLevels ? 1u << firstLevel : 0u;
        // The first level that reaches far enough wins, so heights must descend for later levels
        // to be chosen.
        for (int level = firstLevel; level < entry.lodCount; ++level, bit <<= 1)
        {
            const float distance = entry.distances[level];
            const bool inside = parameters.orthographic ? f < distance : d2 < distance * distance;
            if (!inside)
                continue;
            // The square root only for a group that fades.
            const float remaining =
                entry.fadeDistance == 0.0f ? 0.0f : distance - (parameters.orthographic ? f : std::sqrt(d2));
            if (entry.fadeDistance != 0.0f && remaining < entry.fadeDistance)
            {
                // With 0.25 left of a fade distance of 1, this level and the next are both drawn
                // and the fade is 0.25. At level 7 the cast drops the second bit.
                masks[k] = static_cast<uint8_t>(bit | (bit << 1));
                fades[k] = remaining / entry.fadeDistance;
            }
            else
            {
                masks[k] = static_cast<uint8_t>(bit);
                fades[k] = 1.0f;
            }
            break;
        }
    }
}
