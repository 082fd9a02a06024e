/*
 * Puts the mesh side's collision-shape requests through to the cooking helpers and the kit.
 * Streams and kit meshes cross the interface as untyped pointers, so the caller must hand each one
 * back to the method for its own kind: the casts here check nothing.
 */
#include "Runtime/Physics/PhysicsMeshCooker.h"

#include "Platform/PhysicsKit/PkMeshes.h"
#include "Platform/PhysicsKit/PkSdk.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Physics/MeshCooking.h"

void* PhysicsMeshCooker::CookMeshToStream(const Mesh& mesh, int kind)
{
    return CookMeshToNewStream(mesh, kind);
}

void PhysicsMeshCooker::DeleteCookedStream(void* stream)
{
    ReleaseCookedStream(static_cast<MemoryStream*>(stream));
}

void* PhysicsMeshCooker::CreateMeshFromCookedStream(int kind, void* stream)
{
    if (stream == nullptr)
        return nullptr;
    return CreateKitMesh(kind, *static_cast<MemoryStream*>(stream));
}

void* PhysicsMeshCooker::CookAndCreateMesh(const Mesh& mesh, int kind, const Matrix4x4f& transform, int flags)
{
    return CreateCookedMesh(mesh, kind, transform, flags);
}

void PhysicsMeshCooker::ReleaseTriangleMesh(void* handle)
{
    // The SDK is looked up at each call, so a release without one does nothing.
    PkSdk* sdk = PkGetPhysicsSdk();
    if (sdk != nullptr && handle != nullptr)
        sdk->releaseTriangleMesh(*static_cast<PkTriangleMesh*>(handle));
}

void PhysicsMeshCooker::ReleaseConvexMesh(void* handle)
{
    PkSdk* sdk = PkGetPhysicsSdk();
    if (sdk != nullptr && handle != nullptr)
        sdk->releaseConvexMesh(*static_cast<PkConvexMesh*>(handle));
}
