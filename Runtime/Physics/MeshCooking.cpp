/*
 * Turns a mesh's collision geometry into bytes in a kit stream, then has the kit SDK build a mesh
 * from them. CreateCookedMesh runs both steps over a temporary stream, while CookMeshToNewStream
 * stops at the bytes, which CreateKitMesh can build from later. Kit meshes travel as void*, so the
 * kind used for cooking must also be used for creating and releasing.
 */
#include "Runtime/Physics/MeshCooking.h"

#include "Platform/PhysicsKit/PkMeshes.h"
#include "Platform/PhysicsKit/PkSdk.h"
#include "Runtime/Core/Math/ArrayTransforms.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Meshes/MeshPhysics.h"
#include "Runtime/Physics/ExtractCollisionData.h"
#include "Runtime/Physics/MemoryStream.h"

bool CookMesh(const Mesh& mesh, int kind, const Matrix4x4f& matrix, int flags, PkStream& stream)
{
    dynamic_array<Vector3f> vertices(MemoryLabel::Physics);
    dynamic_array<uint16_t> indices(MemoryLabel::Physics);
    dynamic_array<uint16_t> remap(MemoryLabel::Physics);
    if (!ExtractCollisionData(mesh, vertices, indices, remap))
        return false;
    // With flags 0 the matrix is not read at all. The vertices are transformed in place, which is
    // fine because they are this function's own copy.
    if (flags != 0)
        TransformDirectionArrayStrided(matrix, vertices.data(), sizeof(Vector3f), vertices.data(),
                                       sizeof(Vector3f), (int)vertices.size());
    if (indices.size() == 3)
    {
        // The indices are copied out first because push_back may move the array while it grows.
        // Three indices become six, so numTriangles below is 2.
        const uint16_t triangle[3] = {indices[0], indices[1], indices[2]};
        for (uint16_t index : triangle)
            indices.push_back(index);
    }
    if (kind == kPhysicsConvexMesh)
    {
        // A hull is computed from the points alone, so neither the indices nor
        // kMeshCookingFlipNormals affect it.
        PkConvexMeshDesc desc;
        desc.numVertices = (uint32_t)vertices.size();
        desc.pointStrideBytes = sizeof(Vector3f);
        desc.points = vertices.data();
        desc.flags = kPkConvexComputeHull;
        return PkCookConvexMesh(desc, stream);
    }
    PkTriangleMeshDesc desc;
    desc.numVertices = (uint32_t)vertices.size();
    desc.numTriangles = (uint32_t)(indices.size() / 3);
    desc.pointStrideBytes = sizeof(Vector3f);
    desc.triangleStrideBytes = 3 * sizeof(uint16_t);
    desc.points = vertices.data();
    desc.triangles = indices.data();
    desc.flags = kPkMesh16BitIndices | ((flags & kMeshCookingFlipNormals) != 0 ? kPkMeshFlipNormals : 0u);
    desc.convexEdgeThreshold = 0.001f;
    return PkCookTriangleMesh(desc, stream);
}

void* CreateKitMesh(int kind, PkStream& stream)
{
    PkSdk* sdk = PkGetPhysicsSdk();
    if (sdk == nullptr)
        return nullptr;
    if (kind == kPhysicsConvexMesh)
        return sdk->createConvexMesh(stream);
    return sdk->createTriangleMesh(stream);
}

void* CreateCookedMesh(const Mesh& mesh, int kind, const Matrix4x4f& matrix, int flags)
{
    // Checked before cooking, so no work is spent on a stream that nothing could load.
    if (PkGetPhysicsSdk() == nullptr)
        return nullptr;
    MemoryStream stream(nullptr, 0);
    if (!CookMesh(mesh, kind, matrix, flags, stream))
        return nullptr;
    return CreateKitMesh(kind, stream);
}

MemoryStream* CookMeshToNewStream(const Mesh& mesh, int kind)
{
    MemoryStream* stream = NewWithLabel<MemoryStream>(MemoryLabel::File, nullptr, 0u);
    Matrix4x4f identity;
    identity.SetIdentity();
    CookMesh(mesh, kind, identity, 0, *stream);
    return stream;
}

void ReleaseCookedStream(MemoryStream* stream)
{
    // The label must match the one CookMeshToNewStream allocates with.
    if (stream != nullptr)
        DeleteWithLabel(stream, MemoryLabel::File);
}

void ReleaseKitMesh(int kind, void* kitMesh)
{
    PkSdk* sdk = PkGetPhysicsSdk();
    if (sdk == nullptr || kitMesh == nullptr)
        return;
    if (kind == kPhysicsConvexMesh)
        sdk->releaseConvexMesh(*static_cast<PkConvexMesh*>(kitMesh));
    else
        sdk->releaseTriangleMesh(*static_cast<PkTriangleMesh*>(kitMesh));
}
