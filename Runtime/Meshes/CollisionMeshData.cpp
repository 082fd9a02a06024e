/*
 * Caches a triangle and a convex physics shape, where a slot is empty, holds a finished shape or
 * holds a cooked stream. Precooking fills empty slots with streams, and FinishLoading or the next
 * GetShape turns them into shapes. isStream must match the pointer because it picks the release
 * call.
 */
#include "Runtime/Meshes/CollisionMeshData.h"

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Meshes/MeshPhysics.h"

namespace
{
constexpr int kCollisionUsageConvex = 2;
constexpr int kCollisionUsageTriangles = 4;
} // namespace

void CollisionMeshData::ReleaseSlot(Slot& slot, int kind)
{
    if (slot.pointer == nullptr)
        return;
    IMeshPhysics& physics = GetMeshPhysics();
    if (slot.isStream)
        physics.DeleteCookedStream(slot.pointer);
    else if (kind == kPhysicsTriangleMesh)
        physics.ReleaseTriangleMesh(slot.pointer);
    else
        physics.ReleaseConvexMesh(slot.pointer);
    // Emptying the slot makes a second release do nothing.
    slot = Slot();
}

void CollisionMeshData::ConvertStream(Slot& slot, int kind)
{
    if (slot.pointer == nullptr || !slot.isStream)
        return;
    IMeshPhysics& physics = GetMeshPhysics();
    void* stream = slot.pointer;
    slot.pointer = physics.CreateMeshFromCookedStream(kind, stream);
    slot.isStream = false;
    // The stream is deleted after the shape is built from it. If creation gave null, the slot is
    // now empty and GetShape cooks from the mesh.
    physics.DeleteCookedStream(stream);
}

void CollisionMeshData::Cleanup()
{
    ReleaseSlot(m_Triangle, kPhysicsTriangleMesh);
    ReleaseSlot(m_Convex, kPhysicsConvexMesh);
}

void CollisionMeshData::MarkDirty()
{
    // Empty slots need no flag, since the next request cooks from the current mesh anyway.
    if (m_Triangle.pointer != nullptr || m_Convex.pointer != nullptr)
        m_Dirty = true;
}

void* CollisionMeshData::GetShape(const Mesh& mesh, Slot& slot, int kind)
{
    // One flag covers both slots, so both are released whichever was asked for. This precedes the
    // conversion so that a stale stream is not turned into a shape.
    if (m_Dirty)
    {
        Cleanup();
        m_Dirty = false;
    }
    ConvertStream(slot, kind);
    if (slot.pointer == nullptr)
    {
        Matrix4x4f identity;
        identity.SetIdentity();
        slot.pointer = GetMeshPhysics().CookAndCreateMesh(mesh, kind, identity, 0);
    }
    return slot.pointer;
}

void CollisionMeshData::PrecookThreaded(const Mesh& mesh, int usageFlags)
{
    IMeshPhysics& physics = GetMeshPhysics();
    if ((usageFlags & kCollisionUsageTriangles) != 0 && m_Triangle.pointer == nullptr)
        m_Triangle = Slot{physics.CookMeshToStream(mesh, kPhysicsTriangleMesh), true};
    if ((usageFlags & kCollisionUsageConvex) != 0 && m_Convex.pointer == nullptr)
        m_Convex = Slot{physics.CookMeshToStream(mesh, kPhysicsConvexMesh), true};
}

void CollisionMeshData::FinishLoading(int mode)
{
    // Without mode bit 1, whatever the slots hold counts as stale and the next GetShape replaces
    // it.
    if ((m_Triangle.pointer != nullptr || m_Convex.pointer != nullptr) && (mode & 1) == 0)
        m_Dirty = true;
    if ((mode & 2) != 0)
    {
        ConvertStream(m_Triangle, kPhysicsTriangleMesh);
        ConvertStream(m_Convex, kPhysicsConvexMesh);
    }
}
