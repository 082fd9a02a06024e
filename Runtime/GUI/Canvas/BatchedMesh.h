#pragma once

// A canvas's records turned into as few draws as possible: ordered so that overlapping records
// keep their order (a record lies above every earlier one it overlaps), grouped into batches of
// neighbours with equal material and texture, and written into meshes named "BatchedMesh" with one
// sub-mesh per batch. A nested canvas becomes a batch of its own without geometry, marking where
// it is drawn. 16-bit indices reach 65,536 vertices, so batches are cut there and a further mesh
// takes the rest; a record's trailing partial quad is left out so that later quads stay whole.
// Every build destroys the meshes of the one before. Main thread.

#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GUI/Canvas/CanvasRenderRecord.h"

#include <cstdint>

class MaterialPropertyBlock;
class Mesh;

class BatchedMesh
{
  public:
    static constexpr uint32_t kMaxMeshVertices = 65536;

    BatchedMesh() = default;
    ~BatchedMesh() { Clear(); }
    BatchedMesh(const BatchedMesh&) = delete;
    BatchedMesh& operator=(const BatchedMesh&) = delete;

    // alpha: the product of the canvas alphas up to the root (above 0); normals and position UVs
    // come from the root canvas.
    void Build(const CanvasRenderRecord* records, int count, float alpha, bool normals, bool positionUVs);
    // Destroys the meshes and the property blocks.
    void Clear();

    int GetBatchCount() const { return (int)m_Batches.size(); }
    int32_t GetBatchMaterial(int batch) const { return m_Batches[(size_t)batch].material; }
    // The main texture of the batch, or null (the material's own texture).
    const MaterialPropertyBlock* GetBatchProperties(int batch) const
    {
        return m_Batches[(size_t)batch].properties;
    }
    bool IsNestedBatch(int batch) const { return m_Batches[(size_t)batch].nested != 0; }
    // The mesh and sub-mesh of a geometry batch.
    Mesh* GetBatchMesh(int batch) const;
    int GetBatchSubMesh(int batch) const { return (int)m_Batches[(size_t)batch].subMesh; }
    int GetBatchVertexCount(int batch) const { return (int)m_Batches[(size_t)batch].vertexCount; }
    int GetMeshCount() const { return (int)m_Meshes.size(); }
    Mesh* GetMesh(int index = 0) const
    {
        return index < (int)m_Meshes.size() ? m_Meshes[(size_t)index] : nullptr;
    }
    float GetLastAlpha() const { return m_LastAlpha; }
    // Builds and meshes made since the process started (for tests and benchmarks).
    static int GetBuildCount();
    static int GetMeshesMade();

    // The drawing order: for each record the depth above every earlier record it overlaps, then
    // sorted by depth, material and texture (records order themselves by index among equals).
    static void SortRecords(const CanvasRenderRecord* records, int count,
                            dynamic_array<CanvasRenderRecord>& sorted);
    // Overlap unless one lies strictly beyond the other; a comparison with NaN counts as overlap.
    static bool RecordsOverlap(const Rectf& a, const Rectf& b);
    // (vertex x (channel + 1)) / 256 for red, green and blue; alpha with the canvas alpha too.
    static ColorRGBA32 TintVertexColor(ColorRGBA32 vertex, ColorRGBA32 record, float alpha);

  private:
    struct CanvasBatch
    {
        int32_t material = 0;
        MaterialPropertyBlock* properties = nullptr; // owned
        uint8_t nested = 0;
        uint16_t mesh = 0;
        uint32_t subMesh = 0;
        uint32_t vertexCount = 0;
        int firstRecord = 0;
        int recordCount = 0;
    };
    struct Piece
    {
        int record;
        uint32_t firstVertex;
        uint32_t vertexCount;
    };

    void CollectBatches(const dynamic_array<CanvasRenderRecord>& sorted, dynamic_array<Piece>& pieces);
    Mesh* CreateBatchedMeshObject(uint32_t vertexCount, bool normals, bool positionUVs);

    dynamic_array<CanvasBatch> m_Batches{MemoryLabel::Renderer};
    dynamic_array<Mesh*> m_Meshes{MemoryLabel::Renderer};
    float m_LastAlpha = 0.0f;
};
