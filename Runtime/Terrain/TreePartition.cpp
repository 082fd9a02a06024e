/*
 * Divides a terrain's trees by recursion and computes the boxes that steer it. BuildTreePartition
 * gives every instance index to the root; SplitTreePartitionNode stores a node's bounds, then
 * hands its indices to two children until the node is small enough or cannot be divided. Nodes
 * hold indices into the database's instance list, not trees, so the partition must be rebuilt when
 * that list changes.
 */
#include "Runtime/Terrain/TreePartition.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/DestroyObject.h"

#include <cmath>

TreePartitionNode::~TreePartitionNode()
{
    if (billboardMesh != nullptr)
        DestroyObjectImmediate(billboardMesh);
    back.reset();
    front.reset();
}

std::unique_ptr<TreePartitionNode> BuildTreePartition(TreeDatabase& database, const Vector3f& position,
                                                      const Vector3f& size, int leafLimit)
{
    // An empty database still gives a root: a leaf with no trees and a zero box.
    auto root = std::make_unique<TreePartitionNode>(&database);
    const size_t count = database.GetInstances().size();
    if (count == 0)
        return root;
    root->instances.resize(count);
    for (size_t i = 0; i < count; ++i)
        root->instances[i] = (int)i;
    SplitTreePartitionNode(*root, position, size, leafLimit);
    return root;
}

void SplitTreePartitionNode(TreePartitionNode& node, const Vector3f& position, const Vector3f& size,
                            int leafLimit)
{
    const std::vector<TreeInstance>& trees = node.database->GetInstances();
    // Set before the leaf test, so split nodes have a box too and a whole subtree can be culled by
    // it.
    node.bounds =
        CalculateTreeBounds(trees, node.instances, node.database->GetRuntimePrototypes(), position, size);
    if ((int)node.instances.size() <= leafLimit)
        return;
    const AABB spread = CalculateTreePositionBounds(trees, node.instances, position, size);
    const Vector3f pc = spread.m_Center, pe = spread.m_Extent;
    // Trees on one vertical line cannot be split.
    if (std::fabs(pe.x) < 0.000001f && std::fabs(pe.z) < 0.000001f)
        return;
    // With extents x 50 and z 20 the plane faces x. For a centre at x = 100, a tree at x = 130 has
    // distance 30 and goes to the front; one at x = 100 has distance 0 and goes to the back.
    const Vector3f normal = pe.x > pe.z ? Vector3f(1, 0, 0) : Vector3f(0, 0, 1);
    const Plane plane(normal, -Dot(normal, pc));
    std::vector<int> frontList, backList;
    for (int index : node.instances)
        (plane.GetDistanceToPoint(TreeWorldPosition(trees[(size_t)index], position, size)) > 0.0f ? frontList
                                                                                                  : backList)
            .push_back(index);
    // Rounding can leave one side empty. Splitting then would pass the same list down without end,
    // so the node stays a leaf above the limit.
    if (frontList.empty() || backList.empty())
        return;
    node.splitPlane = plane;
    node.instances.clear();
    node.instances.shrink_to_fit();
    node.front = std::make_unique<TreePartitionNode>(node.database);
    node.back = std::make_unique<TreePartitionNode>(node.database);
    node.front->instances = std::move(frontList);
    node.back->instances = std::move(backList);
    SplitTreePartitionNode(*node.front, position, size, leafLimit);
    SplitTreePartitionNode(*node.back, position, size, leafLimit);
}

void EncapsulateTreeBounds(AABB& box, const TreeInstance& tree,
                           const std::vector<TreeDatabase::Prototype>& prototypes, const Vector3f& position,
                           const Vector3f& size)
{
    const Vector3f world = TreeWorldPosition(tree, position, size);
    AABB local(Vector3f::zero, Vector3f::zero);
    if (tree.index >= 0 && (size_t)tree.index < prototypes.size())
        local = prototypes[(size_t)tree.index].bounds;
    const Vector3f c = local.m_Center, e = local.m_Extent;
    const float w = tree.widthScale, h = tree.heightScale;
    // Width scales x and z, height scales y. Centre (0, 2, 0), extent (1, 2, 1), width 2 and
    // height 3 give corners (-2, 0, -2) and (2, 12, 2) around the tree.
    box.Encapsulate(world + Vector3f(w * (c.x - e.x), h * (c.y - e.y), w * (c.z - e.z)));
    box.Encapsulate(world + Vector3f(w * (c.x + e.x), h * (c.y + e.y), w * (c.z + e.z)));
}

AABB CalculateTreeBounds(const std::vector<TreeInstance>& instances, const std::vector<int>& indices,
                         const std::vector<TreeDatabase::Prototype>& prototypes, const Vector3f& position,
                         const Vector3f& size)
{
    if (indices.empty())
        return AABB(Vector3f::zero, Vector3f::zero);
    // Starts at a tree, not at zero, or the union would also take in the world origin.
    AABB box(TreeWorldPosition(instances[(size_t)indices[0]], position, size), Vector3f::zero);
    for (int index : indices)
        EncapsulateTreeBounds(box, instances[(size_t)index], prototypes, position, size);
    return box;
}

AABB CalculateTreePositionBounds(const std::vector<TreeInstance>& instances, const std::vector<int>& indices,
                                 const Vector3f& position, const Vector3f& size)
{
    if (indices.empty())
        return AABB(Vector3f::zero, Vector3f::zero);
    AABB box(TreeWorldPosition(instances[(size_t)indices[0]], position, size), Vector3f::zero);
    for (int index : indices)
        box.Encapsulate(TreeWorldPosition(instances[(size_t)index], position, size));
    return box;
}
