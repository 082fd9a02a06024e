#include "Runtime/Meshes/MeshPhysics.h"

namespace
{
class NullMeshPhysics final : public IMeshPhysics
{
  public:
    void* CookMeshToStream(const Mesh&, int) override { return nullptr; }
    void DeleteCookedStream(void*) override {}
    void* CreateMeshFromCookedStream(int, void*) override { return nullptr; }
    void* CookAndCreateMesh(const Mesh&, int, const Matrix4x4f&, int) override { return nullptr; }
    void ReleaseTriangleMesh(void*) override {}
    void ReleaseConvexMesh(void*) override {}
};

NullMeshPhysics s_NullMeshPhysics;
IMeshPhysics* s_InstalledMeshPhysics = &s_NullMeshPhysics;
} // namespace

IMeshPhysics& GetMeshPhysics()
{
    return *s_InstalledMeshPhysics;
}

IMeshPhysics* InstallMeshPhysics(IMeshPhysics* physics)
{
    IMeshPhysics* previous = s_InstalledMeshPhysics;
    s_InstalledMeshPhysics = physics != nullptr ? physics : &s_NullMeshPhysics;
    return previous;
}
