#include "Runtime/Terrain/TreeDistances.h"

#include <algorithm>

TreeDistances ComputeTreeDistances(bool imposterUsable, float B, float D, float F)
{
    TreeDistances d;
    if (imposterUsable)
    {
        d.meshDistance = std::min(B, D);
        d.treeDistance = D;
        d.crossFadeLength = F < 0.0f ? 0.0f : std::min(F, D - d.meshDistance);
    }
    else
    {
        d.meshDistance = B;
        d.treeDistance = B;
        d.crossFadeLength = 0.0f;
    }
    d.squaredTreeDistance = d.treeDistance * d.treeDistance;
    const float fade = d.meshDistance + d.crossFadeLength;
    d.squaredMeshFadeDistance = fade * fade;
    return d;
}

TreeDrawClass ClassifyTree(const TreeDistances& d, float e2)
{
    if (e2 >= d.squaredTreeDistance)
        return kTreeNotDrawn;
    return e2 < d.squaredMeshFadeDistance ? kTreeMesh : kTreeBillboard;
}
