#pragma once
// What a skinned mesh takes from an animator without a transform hierarchy, whose bones exist
// only as rig nodes: its bones mapped to rig nodes once, then per frame one matrix per bone
// from the animator's world pose, or before the first evaluation from the avatar's default
// pose placed at the animator's transform.
#include <cstdint>

struct Matrix4x4f;
class Transform;

namespace kinara
{
struct AvatarConstant;
struct SkeletonPose;
} // namespace kinara

constexpr uint16_t kUnmappedBone = 0xFFFF;

// Each bone's matrix from the pose at its rig node (a node past the pose gives the identity).
void WriteBoneMatrices(const kinara::SkeletonPose& worldPose, const uint16_t* nodeIndices, int boneCount,
                       Matrix4x4f* matrices);
// The avatar's default pose with its root at the animator's world placement; false without a
// rig skeleton and default pose (the matrices are left).
bool WriteDefaultPoseBoneMatrices(const kinara::AvatarConstant& avatar, const Transform& animatorTransform,
                                  const uint16_t* nodeIndices, int boneCount, Matrix4x4f* matrices);
// The first rig node whose identifier is each bone's name hash. False without a rig, for an
// animator with a transform hierarchy (its bones are real transforms), and at the first bone
// not found (its entry kUnmappedBone, an error attributed to the avatar).
bool MapBonesToAvatar(const kinara::AvatarConstant* avatar, bool hasTransformHierarchy,
                      const uint32_t* boneHashes, int boneCount, uint16_t* nodeIndices,
                      const char* avatarName, int32_t avatarInstanceID);
