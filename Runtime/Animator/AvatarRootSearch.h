#pragma once
// Finds the transform under an animator that matches its avatar's skeleton best: the rig may
// sit deeper than the animator's own transform, and bindings are made relative to it.
#include <cstdint>

class Transform;
namespace kinara
{
struct AvatarConstant;
struct Skeleton;
} // namespace kinara

// Hierarchy mode: skeleton paths are matched below each candidate. Any other mode (an optimized
// animator) counts the candidate's direct children that carry one of the skeleton's names.
constexpr int kAvatarRootSearchHierarchy = 1;

// The start transform or one of its descendants (depth first, the first highest score wins);
// null when nothing scores, and the caller keeps its own transform. nameIDs holds one name hash
// per skeleton node.
Transform* FindAvatarRoot(const kinara::Skeleton& skeleton, const uint32_t* nameIDs, Transform& start,
                          int mode);

// What an animator binds against: its own transform, or with an avatar constant the transform
// of its hierarchy that matches the avatar's skeleton best.
Transform& GetBindingRoot(Transform& animatorTransform, const kinara::AvatarConstant* avatar,
                          bool hasTransformHierarchy);

// The number of skeleton nodes below node `nodeIndex` matched by transforms below `transform`,
// whose path register (from the candidate root) is `pathRegister`.
int MatchSkeletonBelow(Transform& transform, const kinara::Skeleton& skeleton, int nodeIndex,
                       uint32_t pathRegister);

// The child whose path (parent register extended by its name) hashes to nodeID, probing from
// child `startChild` around; its register goes to outRegister. Null when none matches.
Transform* FindChildByPathHash(Transform& transform, uint32_t parentRegister, uint32_t nodeID,
                               uint32_t& outRegister, int startChild);

// Direct children of `transform` times skeleton names their own name hashes to.
int CountChildNameMatches(Transform& transform, const kinara::Skeleton& skeleton, const uint32_t* nameIDs);
