#pragma once

// A one-frame renderer drawing one sub-mesh of a mesh. Blocks come from a fixed-block pool; the
// mesh tells its one-frame users when it goes, after which they draw nothing.

#include "Runtime/Camera/IntermediateRenderer.h"

class Camera;
class Mesh;

class MeshIntermediateRenderer : public IntermediateRenderer
{
  public:
    MeshIntermediateRenderer();
    ~MeshIntermediateRenderer() override;

    // Null when the pool has no room. Appended to the camera's list, or the scene's without one.
    static MeshIntermediateRenderer* Create(const Matrix4x4f& matrix, Mesh* mesh, const AABB& bounds,
                                            PPtr<Material> material, int layer, bool castShadows,
                                            bool receiveShadows, int subMeshIndex, Camera* camera);
    // Returns the block to the pool.
    static void Delete(MeshIntermediateRenderer* renderer);
    static void InitializePool();
    void DeleteRenderer() override { Delete(this); }

    // A sub-mesh index outside the mesh's becomes 0.
    void Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& bounds, PPtr<Material> material,
                    int layer, bool castShadows, bool receiveShadows, int subMeshIndex);
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;
    void OnAssetDeleted() override { m_Mesh = nullptr; }

    Mesh* GetMesh() const { return m_Mesh; }
    int GetSubMeshIndex() const { return m_SubMeshIndex; }

  private:
    Mesh* m_Mesh = nullptr;
    int m_SubMeshIndex = 0;
};

// The mesh's local bounds (a zero box without a mesh), then MeshIntermediateRenderer::Create.
MeshIntermediateRenderer* AddMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh,
                                                      PPtr<Material> material, int layer, bool castShadows,
                                                      bool receiveShadows, int subMeshIndex, Camera* camera);
