#pragma once

// The trees of one terrain cut into a tree of nodes for culling: a node with more than the leaf
// limit of trees is split in two by a vertical plane across its longer horizontal side. Culling
// skips whole nodes, and far leaves draw as one batched billboard mesh each.

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <memory>
#include <vector>

class Mesh;

struct TreePartitionNode
{
    explicit TreePartitionNode(TreeDatabase* owner) : database(owner) {}
    ~TreePartitionNode();
    TreePartitionNode(const TreePartitionNode&) = delete;
    TreePartitionNode& operator=(const TreePartitionNode&) = delete;

    bool IsLeaf() const { return front == nullptr; }

    TreeDatabase* database;
    std::vector<int> instances; // empty in a split node
    AABB bounds{Vector3f::zero, Vector3f::zero};
    Mesh* billboardMesh = nullptr; // owned
    int lastSortOrder = 0;
    int sortOrder = 0;
    // 0 not drawn, 1 drawn this frame, -1 drawn last frame and not yet this one.
    int visibleState = 0;
    Plane splitPlane;
    std::unique_ptr<TreePartitionNode> front; // the positive side of the plane
    std::unique_ptr<TreePartitionNode> back;
};

constexpr int kTreePartitionLeafLimit = 500;

// The world position of a tree: terrain position + normalized position x terrain size.
inline Vector3f TreeWorldPosition(const TreeInstance& tree, const Vector3f& position, const Vector3f& size)
{
    return Vector3f(position.x + tree.position.x * size.x, position.y + tree.position.y * size.y,
                    position.z + tree.position.z * size.z);
}

std::unique_ptr<TreePartitionNode> BuildTreePartition(TreeDatabase& database, const Vector3f& position,
                                                      const Vector3f& size, int leafLimit);
void SplitTreePartitionNode(TreePartitionNode& node, const Vector3f& position, const Vector3f& size,
                            int leafLimit);
// The union of the trees' world boxes (their prototype's bounds scaled by the tree).
AABB CalculateTreeBounds(const std::vector<TreeInstance>& instances, const std::vector<int>& indices,
                         const std::vector<TreeDatabase::Prototype>& prototypes, const Vector3f& position,
                         const Vector3f& size);
void EncapsulateTreeBounds(AABB& box, const TreeInstance& tree,
                           const std::vector<TreeDatabase::Prototype>& prototypes, const Vector3f& position,
                           const Vector3f& size);
AABB CalculateTreePositionBounds(const std::vector<TreeInstance>& instances, const std::vector<int>& indices,
                                 const Vector3f& position, const Vector3f& size);
