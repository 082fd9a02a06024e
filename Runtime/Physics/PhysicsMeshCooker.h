#pragma once

// What meshes ask of physics for their shared collision shapes, over the kit: cooking, kit
// meshes from cooked streams, releasing them. Without a kit SDK it makes nothing.

#include "Runtime/Meshes/MeshPhysics.h"

class PhysicsMeshCooker final : public IMeshPhysics
{
  public:
    void* CookMeshToStream(const Mesh& mesh, int kind) override;
    void DeleteCookedStream(void* stream) override;
    void* CreateMeshFromCookedStream(int kind, void* stream) override;
    void* CookAndCreateMesh(const Mesh& mesh, int kind, const Matrix4x4f& transform, int flags) override;
    void ReleaseTriangleMesh(void* handle) override;
    void ReleaseConvexMesh(void* handle) override;
};
