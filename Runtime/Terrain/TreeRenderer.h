#pragma once

// Draws the trees of one terrain for one camera. Each frame every tree is classed by its
// horizontal distance: near trees draw their prototype's mesh through renderers made once per
// tree, far ones are camera-facing quads cut from the imposter's atlas (batched per far leaf of
// the partition, or in the frame's cross-fade mesh), the farthest are not drawn.

#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Terrain/TreeDistances.h"
#include "Runtime/Terrain/TreeMeshIntermediateRenderer.h"
#include "Runtime/Terrain/TreePartition.h"

#include <deque>
#include <memory>
#include <vector>

class Camera;
class Light;
class Material;
class Mesh;
class TreeImposter;

// What the last frame drew (for tools and tests), and how long its phases took in milliseconds.
struct TreeFrameCounts
{
    int meshTrees = 0;
    int batchLeaves = 0;
    int crossFade = 0;
    int imposterRerenders = 0;
    int draws = 0;
    double walkMs = 0; // partition walk and classing
    double sortMs = 0; // single billboards, farthest first
    double crossFadeMs = 0;
    double meshTreeMs = 0;
};

class TreeRenderer
{
  public:
    TreeRenderer(TreeDatabase& database, const Vector3f& position, int lightmapIndex);
    ~TreeRenderer();
    TreeRenderer(const TreeRenderer&) = delete;
    TreeRenderer& operator=(const TreeRenderer&) = delete;

    void ReloadTrees();
    // camera null (tools and benchmarks): nothing is drawn, the billboard meshes are still built.
    void Render(Camera* camera, const Vector3f& cameraPosition, const Vector3f& cameraForward,
                const Plane planes[6], Light* const* lights, int lightCount, float billboardDistance,
                float treeDistance, float crossFadeLength, int layer);
    // The camera's own position, axes and planes.
    void Render(Camera& camera, Light* const* lights, int lightCount, float billboardDistance,
                float treeDistance, float crossFadeLength, int layer);
    void CollectTreeRenderers(dynamic_array<SceneNode>& nodes, dynamic_array<AABB>& bounds) const;
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    // Tools and benchmarks without a device: class and build billboards as if the imposter could
    // be drawn.
    void SetAssumeImposters(bool assume) { m_AssumeImposters = assume; }

    bool IsInert() const { return m_Database == nullptr; }
    const TreeDistances& GetDistances() const { return m_Distances; }
    const std::vector<int>& GetMeshTrees() const { return m_MeshTrees; }
    const std::vector<int>& GetSingleBillboards() const { return m_SingleBillboards; }
    const std::vector<TreePartitionNode*>& GetVisibleNodes() const { return m_VisibleNodes; }
    const TreePartitionNode* GetRoot() const { return m_Root.get(); }
    const TreeFrameCounts& GetFrameCounts() const { return m_Counts; }
    TreeImposter* GetImposter() const { return m_Imposter.get(); }
    Mesh* GetCrossFadeMesh() const { return m_CrossFadeMesh; }
    Material* GetBillboardMaterial() const { return m_BillboardMaterial; }
    const MaterialPropertyBlock& GetBillboardProperties() const { return m_BillboardProperties; }
    // The renderers of a tree (none without a mesh).
    std::pair<const TreeMeshIntermediateRenderer* const*, int> GetTreeRenderers(int instance) const;

    // Billboard building, also used on its own by tests and tools.
    void BuildBillboardMesh(Mesh& mesh, const std::vector<int>& trees, bool withIndices) const;
    static void SetBillboardIndices(Mesh& mesh, const std::vector<int>& order);
    // The region code (0..8) of a camera position around a box, and its sort direction.
    static int BillboardRegionCode(const Vector3f& camera, const AABB& bounds);
    static Vector3f BillboardSortDirection(int code);

  private:
    struct InstanceRange
    {
        int first = -1;
        int count = 0;
    };

    void CollectTrees(TreePartitionNode* node, const Plane planes[6], const Vector3f& P);
    void AddMeshTreeRenderers(int instance);
    void DeleteMeshTreeRenderers();
    void ReleaseBillboardMeshes();
    void MarkBatchNodeVisible(TreePartitionNode& node);
    void SortBatchNode(TreePartitionNode& node, const Vector3f& P);
    void SetupBillboardProperties(const Vector3f& cameraPosition);
    void DrawBillboardMesh(Mesh* mesh, int layer, Camera* camera);
    void UpdateMeshTrees(const Vector3f& cameraForward, int layer);
    void MakeImposter();

    TreeDatabase* m_Database = nullptr;
    Material* m_BillboardMaterial = nullptr;
    MaterialPropertyBlock m_BillboardProperties;
    Vector3f m_TerrainSize;
    Vector3f m_TerrainPosition;
    std::unique_ptr<TreePartitionNode> m_Root;
    TreeDistances m_Distances;
    int m_LightmapIndex = -1;
    Mesh* m_CrossFadeMesh = nullptr;
    std::vector<int> m_MeshTrees;
    std::vector<int> m_SingleBillboards;
    std::vector<TreePartitionNode*> m_VisibleNodes;
    std::vector<TreePartitionNode*> m_PreviousNodes;
    std::unique_ptr<TreeImposter> m_Imposter;
    // Stable addresses, block by block; emptied only as a whole.
    std::deque<TreeMeshIntermediateRenderer> m_RendererStorage;
    dynamic_array<SceneNode> m_SceneNodes{MemoryLabel::Terrain};
    dynamic_array<AABB> m_TreeBounds{MemoryLabel::Terrain};
    std::vector<TreeMeshIntermediateRenderer*> m_Renderers;
    std::vector<InstanceRange> m_InstanceRanges;
    TreeFrameCounts m_Counts;
    bool m_AssumeImposters = false;
};
