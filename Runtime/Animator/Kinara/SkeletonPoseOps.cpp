/*
 * Converts skeleton poses between local and global space, and copies or scatters them. The
 * downward conversions multiply a parent's global by a node's local, so the parent must be done
 * first; the upward ones take the parent's global out of the node's, so the child goes first. That
 * order is what lets both directions work in place. The chain versions write the nodes between the
 * given node and the stop node and leave the rest of the pose alone.
 */
#include "Runtime/Animator/Kinara/SkeletonPoseOps.h"

#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/Skeleton.h"

#include <algorithm>

namespace kinara
{
namespace
{
int32_t ParentOf(const Skeleton& skeleton, int32_t node)
{
    return skeleton.m_Node[uint32_t(node)].m_ParentId;
}

// Composes the chain from its top (the stop node, or the first node without a parent) down
// to the node, each after its parent. No buffer: each step walks up from the node again,
// which costs nothing on a limb's few nodes. A parent that does not come before its child
// ends the chain there.
template <class Compose>
void ChainToGlobal(const Skeleton& skeleton, int32_t node, int32_t stop, Compose compose)
{
    // A stop node that is not among the node's ancestors is not met, and the climb then ends at
    // the first node without an earlier parent.
    int32_t top = node;
    while (top != stop && ParentOf(skeleton, top) >= 0 && ParentOf(skeleton, top) < top)
        top = ParentOf(skeleton, top);
    // The top's parent is handed over without being recomputed, so its global must be current; -1
    // tells compose to take the local as it is.
    compose(top, ParentOf(skeleton, top) < top ? ParentOf(skeleton, top) : -1);
    int32_t current = top;
    while (current != node)
    {
        // Finds the child of current on the way to node: with the chain 1, 4, 7 and current 1, n
        // goes from 7 to 4 and stops.
        int32_t n = node;
        while (ParentOf(skeleton, n) != current)
            n = ParentOf(skeleton, n);
        compose(n, current);
        current = n;
    }
}
} // namespace

xform XformCompose(const xform& a, const xform& b)
{
    return math::XformMul(a, b);
}

xform XformRelative(const xform& p, const xform& g)
{
    xform result;
    // The parent is undone in reverse: offset, rotation, then scale. With no rotation, p at x 2
    // with scale 2 and g at x 6 give t.x = (6 - 2) / 2 = 2.
    const float4 inverse = math::QuatConjugate(p.q);
    const float4 scale = math::Rcp(p.s);
    result.t = math::Mul(math::QuatMulVec(inverse, math::Sub(g.t, p.t)), scale);
    result.q = math::Normalize(math::QuatMul(inverse, g.q));
    result.s = math::Mul(g.s, scale);
    return result;
}

void CopyPose(const SkeletonPose& source, SkeletonPose& destination)
{
    const uint32_t count = std::min(source.m_Count, destination.m_Count);
    if (&source == &destination || count == 0)
        return;
    std::copy(source.m_X.Get(), source.m_X.Get() + count, destination.m_X.Get());
}

void ScatterPose(const SkeletonPose& source, SkeletonPose& destination, uint32_t count, const int32_t* index)
{
    // index must hold as many entries as the smaller of count and the source's size. Of two equal
    // indices the later source node wins.
    count = std::min(count, source.m_Count);
    for (uint32_t i = 0; i < count; ++i)
        if (index[i] >= 0 && uint32_t(index[i]) < destination.m_Count)
            destination.m_X[uint32_t(index[i])] = source.m_X[i];
}

void PoseToGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global)
{
    const uint32_t count = std::min({skeleton.m_Count, local.m_Count, global.m_Count});
    if (count == 0)
        return;
    global.m_X[0] = local.m_X[0];
    for (uint32_t i = 1; i < count; ++i)
    {
        // A parent at or after its child has no global yet at this point, so such a node is
        // treated as a root.
        const int32_t parent = skeleton.m_Node[i].m_ParentId;
        global.m_X[i] = parent >= 0 && uint32_t(parent) < i
                            ? math::XformMul(global.m_X[uint32_t(parent)], local.m_X[i])
                            : local.m_X[i];
    }
}

void NodeToGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node,
                  int32_t stop)
{
    ChainToGlobal(skeleton, node, stop,
                  [&](int32_t n, int32_t parent)
                  {
                      global.m_X[uint32_t(n)] =
                          parent < 0 ? local.m_X[uint32_t(n)]
                                     : math::XformMul(global.m_X[uint32_t(parent)], local.m_X[uint32_t(n)]);
                  });
}

void NodeRotationToGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                          int32_t node, int32_t stop)
{
    // Writes q alone; the t and s of the global pose keep what they held.
    ChainToGlobal(skeleton, node, stop,
                  [&](int32_t n, int32_t parent)
                  {
                      const float4& q = local.m_X[uint32_t(n)].q;
                      global.m_X[uint32_t(n)].q =
                          parent < 0 ? q : math::Normalize(math::QuatMul(global.m_X[uint32_t(parent)].q, q));
                  });
}

void NodeToLocal(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t node,
                 int32_t stop)
{
    int32_t n = node;
    // Each step goes to a lower index, so the walk ends by itself; guard is a second bound on it.
    for (uint32_t guard = 0; guard <= skeleton.m_Count; ++guard)
    {
        const int32_t parent = ParentOf(skeleton, n);
        if (parent < 0 || parent >= n)
        {
            local.m_X[uint32_t(n)] = global.m_X[uint32_t(n)];
            return;
        }
        // When local and global are the same pose, the parent still holds its global here because
        // it is converted one step later.
        local.m_X[uint32_t(n)] = XformRelative(global.m_X[uint32_t(parent)], global.m_X[uint32_t(n)]);
        if (n == stop)
            return;
        n = parent;
    }
}

void NodeRotationToLocal(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                         int32_t node, int32_t stop)
{
    int32_t n = node;
    for (uint32_t guard = 0; guard <= skeleton.m_Count; ++guard)
    {
        const int32_t parent = ParentOf(skeleton, n);
        if (parent < 0 || parent >= n)
        {
            local.m_X[uint32_t(n)].q = global.m_X[uint32_t(n)].q;
            return;
        }
        local.m_X[uint32_t(n)].q = math::Normalize(
            math::QuatMul(math::QuatConjugate(global.m_X[uint32_t(parent)].q), global.m_X[uint32_t(n)].q));
        if (n == stop)
            return;
        n = parent;
    }
}
} // namespace kinara
