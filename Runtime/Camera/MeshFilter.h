#pragma once

// Names the mesh of a game object and hands it on to the game object's mesh renderer and mesh
// particle emitter (through the particles' seam).

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class Mesh;
struct MessageData;

class MeshFilter : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(MeshFilter, Component, 33)
  public:
    MeshFilter(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;

    static void InitializeClass();
    static void OnDidAddComponentMessage(Object* receiver, int messageID, MessageData& data);

    VORNA_DECLARE_SERIALIZE(MeshFilter)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    PPtr<Mesh> GetSharedMeshPPtr() const { return m_Mesh; }
    // Stores the mesh and always hands it to the game object's mesh renderer and mesh emitter.
    void SetSharedMesh(PPtr<Mesh> mesh);
    // The filter's own mesh: the referenced mesh when this filter owns it, else a copy (or a new
    // mesh when there is none) that the filter takes as its mesh.
    Mesh* GetInstantiatedMesh();
    // Hands the mesh on only where the renderer's or the mesh emitter's differs.
    void AssignMeshToRenderer();

  protected:
    ~MeshFilter() override;

  private:
    PPtr<Mesh> m_Mesh;
};
VORNA_DECLARE_CLASS_REGISTRAR(MeshFilter)

template <class TransferFunction> void MeshFilter::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh", 0x800);
}
