#pragma once

// A collider with the shape of a mesh: its triangles, or their convex hull. Unscaled it shares
// the mesh's own kit mesh; under scale it cooks a copy with the scale in the vertices, which it
// releases with its shape. It joins the mesh's users, so the mesh can tell it when it goes away.

#include "Runtime/Core/Containers/ListNode.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/RaycastTexCoordTable.h"

class Mesh;

class MeshCollider : public Collider
{
    VORNA_DECLARE_OBJECT_CLASS(MeshCollider, Collider, 64)
  public:
    MeshCollider(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void FinishLoading(int mode) override;
    void Create() override;
    void ScaleChanged() override { Create(); }
    void Cleanup() override;
    void Recreate() override;
    void TransformChanged(uint32_t flags) override;

    Mesh* GetSharedMesh() const;
    // Nothing for the mesh the shape was built from; else stored and built when enabled.
    void SetSharedMesh(Mesh* mesh);
    bool GetConvex() const { return m_Convex; }
    void SetConvex(bool convex);
    bool GetSmoothSphereCollisions() const { return m_SmoothSphereCollisions; }
    void SetSmoothSphereCollisions(bool smooth);
    // Whether the shape uses the mesh's own kit mesh (false: a private one).
    bool UsesSharedKitMesh() const { return m_Shared; }
    // The corners of the shared mesh's triangles for the texel under a hit; it follows the mesh's
    // content version itself, so a mesh changed or swapped needs no word from here.
    RaycastTexCoordTable& GetTexCoordTable() { return m_TexCoords; }

    static void InitializeClass();
    static void OnMeshDeleteMessage(Object* receiver, int messageID, MessageData& data);

    VORNA_DECLARE_SERIALIZE(MeshCollider)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~MeshCollider() override;

  private:
    void CreateShapeFromMesh(void* kitMesh);
    void* ShapeKitMesh() const;

    bool m_SmoothSphereCollisions = false;
    bool m_Convex = false;
    bool m_Shared = true;
    PPtr<Mesh> m_Mesh;
    int32_t m_BuiltFrom = 0;
    // Its entry in the mesh's user list (kept out of this header, which scripts' bindings read).
    ListNode<Object> m_MeshUser{this};
    RaycastTexCoordTable m_TexCoords;
};
VORNA_DECLARE_CLASS_REGISTRAR(MeshCollider)

template <class TransferFunction> void MeshCollider::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_SmoothSphereCollisions, "m_SmoothSphereCollisions");
    transfer.Transfer(m_Convex, "m_Convex");
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
}
