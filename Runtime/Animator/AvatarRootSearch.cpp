/*
 * Scores the start transform and its descendants against a skeleton and returns the best.
 * GetBindingRoot picks the scoring mode and falls back to the animator's own transform.
 * FindAvatarRoot lists the candidates, then scores them in order by MatchSkeletonBelow, which
 * descends skeleton and transforms together, or by CountChildNameMatches, which looks one level
 * down. Path registers are passed from parent to child, so a match is relative to the candidate,
 * not to the scene root.
 */
#include "Runtime/Animator/AvatarRootSearch.h"

#include "Runtime/Animator/Kinara/AvatarConstant.h"
#include "Runtime/Animator/Kinara/NameHash.h"
#include "Runtime/Animator/Kinara/Skeleton.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "Runtime/Objects/Transform.h"

#include <vector>

namespace avatar_root_search
{
typedef std::vector<Transform*, StlLabelledAllocator<Transform*, MemoryLabel::TempAlloc>> TransformList;

// Each transform before its children, children in child order; links that do not resolve are
// left out.
void CollectDepthFirst(Transform& root, TransformList& out)
{
    // The parent goes in first because the early stop in FindAvatarRoot counts on descendants
    // following their ancestor.
    out.push_back(&root);
    const int count = root.GetChildrenCount();
    for (int i = 0; i < count; ++i)
        if (Transform* child = root.GetChild(i))
            CollectDepthFirst(*child, out);
}
} // namespace avatar_root_search

Transform* FindAvatarRoot(const kinara::Skeleton& skeleton, const uint32_t* nameIDs, Transform& start,
                          int mode)
{
    avatar_root_search::TransformList candidates;
    candidates.reserve(size_t(skeleton.m_Count) * 2);
    avatar_root_search::CollectDepthFirst(start, candidates);

    int best = 0;
    Transform* result = nullptr;
    const size_t count = candidates.size();
    for (size_t i = 0; i < count; ++i)
    {
        Transform& candidate = *candidates[i];
        // In hierarchy mode the candidate stands for node 0 whatever its own name: only paths
        // below it are compared.
        const int score = mode == kAvatarRootSearchHierarchy
                              ? MatchSkeletonBelow(candidate, skeleton, 0, kinara::kEmptyPathRegister)
                              : CountChildNameMatches(candidate, skeleton, nameIDs);
        // Strictly greater, so a tie keeps the earlier candidate and a score of 0 never wins.
        if (score > best)
        {
            best = score;
            result = &candidate;
        }
        // A later candidate scores at most its own descendants, all of which come after it.
        if (size_t(best) >= count - i - 1)
            break;
    }
    return result;
}

Transform& GetBindingRoot(Transform& animatorTransform, const kinara::AvatarConstant* avatar,
                          bool hasTransformHierarchy)
{
    const kinara::Skeleton* skeleton = avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
    if (skeleton == nullptr)
        return animatorTransform;
    Transform* found = FindAvatarRoot(*skeleton, avatar->m_SkeletonNameIDArray.Get(), animatorTransform,
                                      hasTransformHierarchy ? kAvatarRootSearchHierarchy : 0);
    return found != nullptr ? *found : animatorTransform;
}

int MatchSkeletonBelow(Transform& transform, const kinara::Skeleton& skeleton, int nodeIndex,
                       uint32_t pathRegister)
{
    if (skeleton.m_Count == 0 || skeleton.m_Node.IsNull() || skeleton.m_ID.IsNull())
        return 0;
    const kinara::Node* nodes = skeleton.m_Node.Get();
    const uint32_t* ids = skeleton.m_ID.Get();
    int matched = 0;
    int nextStart = 0;
    // Nodes before nodeIndex are not looked at, so a child has to be stored after its parent. A
    // node without a matching transform adds nothing, and its subtree is not visited.
    for (uint32_t j = uint32_t(nodeIndex); j < skeleton.m_Count; ++j)
    {
        if (nodes[j].m_ParentId != nodeIndex)
            continue;
        uint32_t childRegister = kinara::kEmptyPathRegister;
        if (Transform* child = FindChildByPathHash(transform, pathRegister, ids[j], childRegister, nextStart))
        {
            matched += 1 + MatchSkeletonBelow(*child, skeleton, int(j), childRegister);
            // When transforms lie in skeleton order and the first two child nodes matched, the
            // third tries child 2 first and finds it at once.
            ++nextStart;
        }
    }
    return matched;
}

Transform* FindChildByPathHash(Transform& transform, uint32_t parentRegister, uint32_t nodeID,
                               uint32_t& outRegister, int startChild)
{
    const int count = transform.GetChildrenCount();
    for (int k = 0; k < count; ++k)
    {
        // From startChild 2 of 3 children the order is 2, 0, 1; with no children the loop never
        // reaches the modulo.
        Transform* child = transform.GetChild((startChild + k) % count);
        if (child == nullptr)
            continue;
        // The register is the form the next level can extend; PathHashOf turns it into the value
        // compared with the skeleton's IDs.
        const uint32_t extended = kinara::AppendPathHash(parentRegister, child->GetName());
        if (kinara::PathHashOf(extended) == nodeID)
        {
            outRegister = extended;
            return child;
        }
    }
    return nullptr;
}

int CountChildNameMatches(Transform& transform, const kinara::Skeleton& skeleton, const uint32_t* nameIDs)
{
    if (nameIDs == nullptr)
        return 0;
    int matches = 0;
    const int count = transform.GetChildrenCount();
    for (int i = 0; i < count; ++i)
    {
        Transform* child = transform.GetChild(i);
        if (child == nullptr)
            continue;
        const uint32_t hash = kinara::NameHash(child->GetName());
        // No break: a name carried by two skeleton nodes counts twice.
        for (uint32_t n = 0; n < skeleton.m_Count; ++n)
            if (nameIDs[n] == hash)
                ++matches;
    }
    return matches;
}
