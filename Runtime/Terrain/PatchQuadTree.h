#pragma once

// One terrain seen by one camera: a quadtree over every patch of every level that decides each
// frame which patches are drawn and at which level, keeps neighbouring patches at most one level
// apart (also across linked terrains) and stitches the finer side, and keeps the geometry of
// the drawn patches: a patch's vertices are rewritten only when it starts being drawn (or its
// error is infinite), its indices only when its edge mask changes, and the buffers of patches
// that stop being drawn go to a free list instead of back to the device.

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Terrain/Heightmap.h"

#include <cstdint>
#include <memory>
#include <vector>

class Camera;
class Material;
class SplatPassMaterials;
class TerrainData;

// Where the geometry of drawn patches goes: the device's vertex buffers for the renderer, a
// counting sink for tools and tests.
class PatchGeometrySink
{
  public:
    virtual void* CreateBuffer() = 0;
    virtual void DeleteBuffer(void* buffer) = 0;
    // 289 vertices of 8 floats: position, normal, texture coordinate.
    virtual void WriteVertices(void* buffer, const float* vertices) = 0;
    virtual void WriteIndices(void* buffer, const uint16_t* indices, int count) = 0;

  protected:
    ~PatchGeometrySink() = default;
};

struct PatchCamera
{
    Vector3f position;
    float pixelHeight = 480.0f;
    float fieldOfView = 60.0f; // degrees, vertical
};

struct PatchNode
{
    enum Mode
    {
        kNotVisited = 0,
        kSplit = 1,
        kDrawn = 2
    };
    enum Flags : uint8_t
    {
        kNear = 1,
        kRewriteVertices = 2,
        kRewriteIndices = 4
    };
    void* buffer = nullptr;
    int indexCount = 0;
    int vertexCount = 0;
    AABB localBounds;
    int edgeMask = -1;
    float error = 1.0f;
    int mode = kNotVisited;
    int previousMode = kNotVisited;
    int x = 0, z = 0, level = 0;
    AABB worldBounds;
    uint8_t flags = 0;
};

class PatchQuadTree final : public HeightmapNeighbours
{
  public:
    PatchQuadTree(PPtr<TerrainData> data, const Vector3f& position, int lightmapIndex);
    ~PatchQuadTree();
    PatchQuadTree(const PatchQuadTree&) = delete;
    PatchQuadTree& operator=(const PatchQuadTree&) = delete;

    void SetGeometrySink(PatchGeometrySink* sink) { m_Sink = sink; }
    void SetNeighbors(PatchQuadTree* left, PatchQuadTree* top, PatchQuadTree* right, PatchQuadTree* bottom);
    void SelectLevels(const PatchCamera& camera, int finestLevel, float pixelError, float splatDistance);
    void RestrictNeighbourLevels();
    // Updates the nodes' buffers, masks and flags for this frame and lists the drawn nodes.
    void UpdateDrawnNodes(std::vector<PatchNode*>& drawn);
    // What drawing a node does first: a buffer, and the vertices and indices its flags ask for.
    void PrepareNodeGeometry(PatchNode& node);
    // Updates the drawn nodes and adds their one-frame renderers to the camera: near patches one
    // per splat pass, far ones one with the base-map material. Returns how many were added.
    int SubmitRenderers(Camera* camera, int layer, bool castShadows, Material* templateMaterial);
    SplatPassMaterials& GetMaterials() { return *m_Materials; }
    void Rebuild();
    void RecomputeErrors();
    void ReleaseGpuResources();
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    int GetLightmapIndex() const { return m_LightmapIndex; }

    const Heightmap* GetHeightmap() const override;
    const HeightmapNeighbours* GetNeighbour(int side) const override { return m_Neighbours[side]; }
    PPtr<TerrainData> GetTerrainData() const { return m_TerrainData; }
    const Vector3f& GetPosition() const { return m_Position; }
    int GetLevels() const { return m_Levels; }
    int GetClampLevel() const { return m_ClampLevel; }
    PatchNode* FindNode(int x, int z, int level);
    std::vector<PatchNode>& GetNodes() { return m_Nodes; }

    // Counts since the tree was made: vertex and index rewrites, buffers taken from the sink.
    int GetVertexRewrites() const { return m_VertexRewrites; }
    int GetIndexRewrites() const { return m_IndexRewrites; }
    int GetBufferCreations() const { return m_BufferCreations; }
    size_t GetFreeBufferCount() const { return m_FreeBuffers.size(); }

  private:
    int NodeIndex(int x, int z, int level) const;
    void BuildNodes();
    void SelectNode(PatchNode& node);
    void ClearDescendants(PatchNode& node);
    bool IsNear(const PatchNode& node) const;
    // The node beside (x, z) at a level, in this tree or across into a linked one.
    PatchNode* FindNodeAcross(int x, int z, int level, PatchQuadTree** owner);
    void RestrictNode(PatchNode& node);
    void ForceDrawn(PatchQuadTree& tree, PatchNode& node);
    int EdgeMask(PatchNode& node);
    void UpdateNode(PatchNode& node, std::vector<PatchNode*>& drawn);
    void ReleaseSubtree(PatchNode& node);
    void FreeBuffer(PatchNode& node);
    PatchNode* Child(const PatchNode& node, int c);

    PatchQuadTree* m_Neighbours[4] = {}; // top, right, bottom, left
    Vector3f m_Scale{1.0f, 1.0f, 1.0f};
    int m_Levels = 0;
    std::vector<PatchNode> m_Nodes;
    Vector3f m_Position;
    Vector3f m_CameraPosition;
    int m_ClampLevel = 0;
    float m_ErrorScale = 1.0f;
    float m_SplatDistanceSquared = 0.0f;
    PPtr<TerrainData> m_TerrainData;
    int m_LightmapIndex = -1;
    PatchGeometrySink* m_Sink = nullptr;
    std::unique_ptr<SplatPassMaterials> m_Materials;
    std::vector<PatchNode*> m_Drawn;
    std::vector<void*> m_FreeBuffers;
    int m_VertexRewrites = 0;
    int m_IndexRewrites = 0;
    int m_BufferCreations = 0;
};
