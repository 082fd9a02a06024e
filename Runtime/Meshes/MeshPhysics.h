#pragma once

// What meshes need of the physics module for their collision shapes: cooking (on the loading
// thread for pre-cooked meshes), creating a physics mesh from a cooked stream, and releasing.
// Handles and streams are the module's own; null means none. The null form cooks nothing. The
// physics module's record installs the working form.

struct Matrix4x4f;
class Mesh;

enum PhysicsMeshKind : int
{
    kPhysicsTriangleMesh = 0,
    kPhysicsConvexMesh = 1,
};

class IMeshPhysics
{
  public:
    virtual ~IMeshPhysics() = default;
    // Any thread; reads only that mesh.
    virtual void* CookMeshToStream(const Mesh& /*mesh*/, int /*kind*/) { return nullptr; }
    virtual void DeleteCookedStream(void* /*stream*/) {}
    virtual void* CreateMeshFromCookedStream(int /*kind*/, void* /*stream*/) { return nullptr; }
    virtual void* CookAndCreateMesh(const Mesh& /*mesh*/, int /*kind*/, const Matrix4x4f& /*transform*/,
                                    int /*flags*/)
    {
        return nullptr;
    }
    virtual void ReleaseTriangleMesh(void* /*handle*/) {}
    virtual void ReleaseConvexMesh(void* /*handle*/) {}
};

// The installed form; the null form when nothing was installed.
IMeshPhysics& GetMeshPhysics();
// Installs a form (null: the null form again); returns the previous one (null for the null form).
IMeshPhysics* SetMeshPhysics(IMeshPhysics* physics);
