/*
 * Builds a convex or triangle kit shape from a mesh and keeps track of who must release the kit
 * mesh behind it. Create either borrows the mesh's own collision mesh or has one cooked for this
 * collider; m_Shared records which, and Cleanup releases only the cooked kind. Setters, loading
 * and transform changes lead back to Create when the shape no longer fits. The collider also joins
 * the mesh's users, and the handler for the mesh message drops the shape.
 */
#include "Runtime/Physics/MeshCollider.h"

#include "Platform/PhysicsKit/PkMeshes.h"
#include "Platform/PhysicsKit/PkSdk.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Runtime/Camera/MeshFilter.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshPhysics.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/MeshCooking.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(MeshCollider, kConcreteClass, &MeshCollider::InitializeClass,
                                            nullptr, nullptr)
VORNA_IMPLEMENT_SERIALIZE(MeshCollider)

MeshCollider::MeshCollider(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

MeshCollider::~MeshCollider()
{
    // This cannot be left to the base destructor: m_Shared and m_MeshUser are gone by then.
    MeshCollider::Cleanup();
}

Mesh* MeshCollider::GetSharedMesh() const
{
    return m_Mesh.Dereference();
}

void MeshCollider::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnDidModifyMeshDelete, &MeshCollider::OnMeshDeleteMessage);
}

void MeshCollider::OnMeshDeleteMessage(Object* receiver, int, MessageData&)
{
    static_cast<MeshCollider*>(receiver)->Cleanup();
}

void MeshCollider::Reset()
{
    Super::Reset();
    m_SmoothSphereCollisions = false;
    m_Convex = false;
    // Added beside a mesh filter (from a script too): take its mesh as the shape.
    GameObject* gameObject = GetGameObject();
    // The ID is tested, not the pointer, so a reference whose mesh cannot be found still counts as
    // set and is kept.
    if (gameObject == nullptr || m_Mesh.GetInstanceID() != 0)
        return;
    Component* filter = gameObject->FindComponentDerivedFrom(MeshFilter::kClassID);
    if (filter == nullptr)
        return;
    Mesh* mesh = static_cast<MeshFilter*>(filter)->GetSharedMeshPPtr().Dereference();
    if (mesh == nullptr)
        return;
    m_Mesh = mesh;
    if (MayHaveShape())
        Create();
}

// The shape's own type decides, not m_Convex: SetConvex changes that flag while the old shape is
// still alive.
void* MeshCollider::ShapeKitMesh() const
{
    if (m_Shape == nullptr)
        return nullptr;
    return m_Shape->getType() == kPkShapeConvex ? static_cast<void*>(m_Shape->getConvexMesh())
                                                : static_cast<void*>(m_Shape->getTriangleMesh());
}

void MeshCollider::Create()
{
    // The old shape must go while m_Shared still describes its kit mesh; the flag is overwritten
    // below.
    if (m_Shape != nullptr)
        Cleanup();
    Mesh* mesh = m_Mesh.Dereference();
    if (mesh == nullptr)
    {
        m_BuiltFrom = 0;
        return;
    }
    // Noted before the exits below, so that setting the same empty mesh again does not retry the
    // build.
    m_BuiltFrom = mesh->GetInstanceID();
    if (mesh->GetVertexCount() == 0 || mesh->GetPrimitiveCount() == 0)
        return;
    Transform* transform = GetTransform();
    Matrix4x4f scale;
    scale.SetIdentity();
    const ScaleKind kind = transform != nullptr ? transform->GetWorldScaleOnlyMatrix(scale) : ScaleKindNone;
    const int meshKind = m_Convex ? kPhysicsConvexMesh : kPhysicsTriangleMesh;
    void* kitMesh;
    // The mesh's own collision mesh serves only an unscaled collider with collision data that is
    // not dirty. Otherwise the scale is handed to the cooking and the result belongs to this
    // collider.
    if (kind != ScaleKindNone || mesh->GetCollisionMeshData().IsDirty())
    {
        m_Shared = false;
        // An odd number of mirrored axes turns the faces inside out: flip them back.
        const int flags = 1 | ((kind & ScaleKindOddNegative) != 0 ? kMeshCookingFlipNormals : 0);
        // For example, scale (-1, 1, 1) mirrors one axis and flips the normals; (-1, -1, 1)
        // mirrors two and does not.
        kitMesh = CreateCookedMesh(*mesh, meshKind, scale, flags);
    }
    else
    {
        m_Shared = true;
        kitMesh = m_Convex ? mesh->GetConvexCollisionMesh() : mesh->GetTriangleCollisionMesh();
    }
    if (kitMesh == nullptr)
        return;
    // A shape refused before may have left the collider among another mesh's users.
    m_MeshUser.RemoveFromList();
    mesh->AddObjectUser(m_MeshUser);
    CreateShapeFromMesh(kitMesh);
    // Without a shape Cleanup returns early and would never find this kit mesh, so a cooked one is
    // released at once.
    if (m_Shape == nullptr && !m_Shared)
        ReleaseKitMesh(meshKind, kitMesh);
}

// The kit mesh must be of the kind m_Convex names, as the pointer is cast unchecked.
void MeshCollider::CreateShapeFromMesh(void* kitMesh)
{
    if (kitMesh == nullptr)
        return;
    PkShapeDesc desc;
    if (m_Convex)
    {
        desc.type = kPkShapeConvex;
        desc.convexMesh = static_cast<PkConvexMesh*>(kitMesh);
    }
    else
    {
        desc.type = kPkShapeTriangleMesh;
        desc.triangleMesh = static_cast<PkTriangleMesh*>(kitMesh);
    }
    desc.meshFlags = m_SmoothSphereCollisions ? kPkMeshSmoothSphereCollisions : 0u;
    FinalizeCreate(desc, true);
}

void MeshCollider::Cleanup()
{
    // Done even without a shape, because Create joins the list before it knows whether the shape
    // is accepted.
    m_MeshUser.RemoveFromList();
    if (m_Shape == nullptr)
        return;
    // Type and kit mesh are read while the shape exists, and the kit mesh is released only once
    // the shape using it is gone.
    const bool convex = m_Shape->getType() == kPkShapeConvex;
    void* kitMesh = ShapeKitMesh();
    Collider::Cleanup();
    if (!m_Shared)
        ReleaseKitMesh(convex ? kPhysicsConvexMesh : kPhysicsTriangleMesh, kitMesh);
}

void MeshCollider::Recreate()
{
    if (m_Shape == nullptr)
        return;
    void* kitMesh = ShapeKitMesh();
    // The base version is called on purpose: this class's Cleanup would release a cooked kit mesh
    // that the new shape is about to use, and leave the mesh's users.
    Collider::Cleanup();
    CreateShapeFromMesh(kitMesh);
}

void MeshCollider::TransformChanged(uint32_t flags)
{
    FollowParentChange(flags);
    if (m_Shape == nullptr)
    {
        if (MayHaveShape())
            Create();
        return;
    }
    SetPoseFromTransform();
    Rigidbody* body = GetAttachedRigidbody();
    // A collider on another object than the body's can shift relative to the body, which alters
    // the mass distribution. On the body's own object only a scale change does.
    if (body != nullptr && (body->GetGameObject() != GetGameObject() || (flags & kColliderScaleChanged) != 0))
        UpdateRigidbodyMass();
    if ((flags & kColliderScaleChanged) != 0)
        ScaleChanged();
}

void MeshCollider::FinishLoading(int mode)
{
    if (m_Shape != nullptr)
    {
        // Loading may have changed the fields under a living shape, so they are compared with what
        // the shape was built as.
        if ((m_Shape->getType() == kPkShapeConvex) != m_Convex)
            Create();
        // A rebuild just above already took the new flag, so this does not build twice; it may
        // also have left no shape, hence the second null test.
        if (m_Shape != nullptr &&
            ((m_Shape->getMeshFlags() & kPkMeshSmoothSphereCollisions) != 0) != m_SmoothSphereCollisions)
            Create();
        SetSharedMesh(m_Mesh.Dereference());
    }
    Super::FinishLoading(mode);
}

void MeshCollider::SetSharedMesh(Mesh* mesh)
{
    const int32_t id = mesh != nullptr ? mesh->GetInstanceID() : 0;
    // m_Mesh alone cannot tell: after loading it may already name the new mesh while the shape
    // still comes from m_BuiltFrom.
    if (id == m_BuiltFrom && m_Mesh.GetInstanceID() == id)
        return;
    m_Mesh = mesh;
    if (MayHaveShape())
        Create();
}

void MeshCollider::SetConvex(bool convex)
{
    m_Convex = convex;
    // The other kind needs a different kit mesh, so Recreate would not do. Without a shape the
    // flag just waits for the next Create.
    if (m_Shape != nullptr)
        Create();
}

void MeshCollider::SetSmoothSphereCollisions(bool smooth)
{
    m_SmoothSphereCollisions = smooth;
    if (m_Shape != nullptr)
        Create();
}
