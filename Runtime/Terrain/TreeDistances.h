#pragma once

// Which way a tree is drawn at a horizontal distance from the camera: as a mesh up to the mesh
// distance plus the cross-fade band, as a billboard up to the tree distance, else not at all.

struct TreeDistances
{
    float meshDistance = 0.0f;    // m
    float crossFadeLength = 0.0f; // f
    float treeDistance = 0.0f;    // D'
    float squaredTreeDistance = 0.0f;
    float squaredMeshFadeDistance = 0.0f; // (m + f)^2
};

enum TreeDrawClass : int
{
    kTreeNotDrawn = 0,
    kTreeMesh = 1,
    kTreeBillboard = 2,
};

// billboard B, tree distance D, cross-fade F; without imposters trees are meshes up to B only.
TreeDistances ComputeTreeDistances(bool imposterUsable, float billboardDistance, float treeDistance,
                                   float crossFadeLength);
// By the squared horizontal distance.
TreeDrawClass ClassifyTree(const TreeDistances& distances, float squaredDistance);
