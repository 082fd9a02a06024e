#include "Runtime/Terrain/DetailDatabase.h"

#include <cstdio>

void DetailDatabase::SetPatchGrid(int patchCount, int patchSamples)
{
    m_PatchCount = patchCount;
    m_PatchSamples = patchSamples;
    m_Patches.assign((size_t)patchCount * (size_t)patchCount, DetailPatch());
}

std::string DetailDatabase::FindPatchProblem() const
{
    char text[160];
    if (m_PatchSamples < 0 || m_PatchSamples > kMaxPatchSamples)
    {
        std::snprintf(text, sizeof text, "m_PatchSamples is %d (0 to %d)", m_PatchSamples, kMaxPatchSamples);
        return text;
    }
    if (m_PatchCount < 0 || (size_t)m_PatchCount * (size_t)m_PatchCount != m_Patches.size())
    {
        std::snprintf(text, sizeof text, "%zu detail patches for a patch grid of %d a side", m_Patches.size(),
                      m_PatchCount);
        return text;
    }
    for (size_t i = 0; i < m_Patches.size(); ++i)
    {
        const DetailPatch& patch = m_Patches[i];
        // Counts are layer-major, samples x samples per layer; an empty patch has none.
        const size_t counts = patch.layerIndices.size() * (size_t)m_PatchSamples * (size_t)m_PatchSamples;
        if (!patch.numberOfObjects.empty() && patch.numberOfObjects.size() != counts)
        {
            std::snprintf(text, sizeof text, "detail patch %zu holds %zu object counts, %zu layers need %zu",
                          i, patch.numberOfObjects.size(), patch.layerIndices.size(), counts);
            return text;
        }
        for (uint8_t layer : patch.layerIndices)
            if (layer >= m_DetailPrototypes.size())
            {
                std::snprintf(text, sizeof text, "detail patch %zu names layer %d of %zu detail prototypes",
                              i, (int)layer, m_DetailPrototypes.size());
                return text;
            }
    }
    return std::string();
}

void DetailDatabase::ClearPatches()
{
    m_Patches.clear();
    m_PatchCount = 0;
}
