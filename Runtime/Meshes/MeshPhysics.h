#pragma once

// What meshes need of the physics module for their collision shapes: cooking (on the loading
// thread for pre-cooked meshes), creating a physics mesh from a cooked stream, and releasing.
// Handles and streams are the module's own; null means none. The null form cooks nothing.
// Install a working form once at start-up; installing returns the previous one (tests restore).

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
    virtual void* CookMeshToStream(const Mesh& mesh, int kind) = 0;
    virtual void DeleteCookedStream(void* stream) = 0;
    virtual void* CreateMeshFromCookedStream(int kind, void* stream) = 0;
    virtual void* CookAndCreateMesh(const Mesh& mesh, int kind, const Matrix4x4f& transform, int flags) = 0;
    virtual void ReleaseTriangleMesh(void* handle) = 0;
    virtual void ReleaseConvexMesh(void* handle) = 0;
};

// The installed form; the null form when nothing was installed.
IMeshPhysics& GetMeshPhysics();
IMeshPhysics* InstallMeshPhysics(IMeshPhysics* physics);
