#pragma once
// Bone matrices of a skinned mesh straight from an avatar's skeleton pose, for an animator
// without a transform hierarchy.

#include "Runtime/Core/Math/Matrix4x4f.h"

#include <cstdint>

namespace kinara
{
struct SkeletonPose;

struct SkinMatrixJob
{
    const SkeletonPose* pose = nullptr;
    // Per bone its skeleton node.
    const uint16_t* boneNodeIndices = nullptr;
    Matrix4x4f rootMatrix;
    int32_t boneCount = 0;
    const Matrix4x4f* bindPoses = nullptr;
    Matrix4x4f* output = nullptr;
};

// output[i] = root * (TRS(pose[node of bone i]) * bindPose[i]). A bone naming a node past the
// pose takes the identity transform instead. Returns 0.
int ComputeSkinMatricesJob(SkinMatrixJob* job);
// Whether every bone names a node of a pose of nodeCount nodes (checked when the mesh is bound).
bool CheckBoneNodeIndices(const uint16_t* indices, int32_t boneCount, uint32_t nodeCount);
} // namespace kinara
