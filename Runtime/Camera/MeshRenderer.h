#pragma once

// Draws the mesh its game object's mesh filter hands on to it, one sub-mesh per material.

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Core/Containers/ListNode.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Objects/PPtr.h"

class Mesh;

// The vertex-scaled copy a non-uniformly scaled renderer draws, and the scale it was built with.
struct ScaledMeshInfo
{
    Matrix4x4f scale;
    Mesh* mesh = nullptr;
    int32_t meshID = 0;
};

class MeshRenderer : public Renderer
{
    VORNA_DECLARE_OBJECT_CLASS(MeshRenderer, Renderer, 23)
  public:
    MeshRenderer(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void UpdateLocalBounds() override;
    void SetSubsetIndex(int materialIndex, int subsetIndex) override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;
    // A run handed over by the batch renderer: renderers drawing from one combined mesh go in one
    // static batch, small meshes in one dynamic batch (when the build allows it), the rest one by
    // one.
    void RenderBatch(const BatchInstance* items, size_t count,
                     const VertexChannelBindings& channels) override;
    int GetStaticBatchIndex() const override;
    int GetMeshID() const override;

    static void InitializeClass();
    // Small enough to transform on the processor: uncompressed, indices in memory, at most 300
    // vertices and 900 vertex-channel values.
    static bool CanDynamicBatch(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount);

    void SetSharedMesh(PPtr<Mesh> mesh);
    PPtr<Mesh> GetSharedMeshPPtr() const { return m_Mesh; }
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    // The mesh to draw: under a non-uniform scale a copy with the scale baked into its vertices,
    // since the world matrix then holds rotation and translation only.
    Mesh* GetScaledMesh();
    // Asks for the cache lines GetScaledMesh reads, a few renderers before the batch reaches this
    // one: a batch walks renderers scattered in memory.
    void PrefetchBatchFields() const
    {
        __builtin_prefetch(&m_CachedMesh);
        __builtin_prefetch(&m_SubsetIndices);
    }

  protected:
    ~MeshRenderer() override;

  private:
    static void OnTransformChangedMessage(Object* receiver, int messageID, MessageData& data);
    static void OnMeshBoundsChangedMessage(Object* receiver, int messageID, MessageData& data);
    static void OnMeshDeletedMessage(Object* receiver, int messageID, MessageData& data);
    static void OnMeshModifiedMessage(Object* receiver, int messageID, MessageData& data);
    void UpdateCachedMesh();
    void FreeScaledMesh();
    void DropDestroyedScaledMesh();

    ListNode<Object> m_MeshUserNode;
    Mesh* m_CachedMesh = nullptr;
    PPtr<Mesh> m_Mesh;
    ScaledMeshInfo* m_ScaledMesh = nullptr;
    bool m_ScaleCheckPending = true;
    bool m_MeshChanged = false;
};
VORNA_DECLARE_CLASS_REGISTRAR(MeshRenderer)
