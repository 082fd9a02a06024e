/*
 * Keeps a collider's kit shape in step with its game object. Loading, enabling and engine messages
 * lead to the derived class's Create, which describes the shape and hands it to FinalizeCreate,
 * where it goes onto the nearest body's actor or onto a static actor of its own. MayHaveShape
 * decides whether a first shape may be built, and a null m_Shape means there is none. The actor's
 * user data tells the two homes apart, set for a body and null for a static actor, and pose, mass
 * and release depend on it. Transform changes move the shape, and a new parent may rebuild it.
 */
#include "Runtime/Physics/Collider.h"

#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkMeshes.h"
#include "Platform/PhysicsKit/PkScene.h"
#include "Platform/PhysicsKit/PkSdk.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/RefusedValue.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <cfloat>
#include <cmath>
#include <string>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(Collider, kAbstractClass, &Collider::InitializeClass, nullptr,
                                            nullptr)
VORNA_IMPLEMENT_SERIALIZE(Collider)

namespace
{
// Skeletons are half the shape's size.
constexpr float kColliderSkeletonScale = 0.5f;

bool IsFinitePose(const PkPose& pose)
{
    return IsFiniteValue(pose.position) && IsFiniteValue(pose.rotation);
}

// True as well when there is no manager, so triggers stay open to raycasts until a manager says
// otherwise.
bool ColliderRaycastsHitTriggers()
{
    PhysicsManager* manager = GetPhysicsManager();
    return manager == nullptr || manager->GetRaycastsHitTriggers();
}
} // namespace

Collider::Collider(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

Collider::~Collider()
{
    // Derived parts are already destroyed here, so the base version is named outright and no
    // override can run.
    Collider::Cleanup();
}

void Collider::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnLayersChanged, &Collider::OnLayersChangedMessage);
    RegisterEngineMessageHandler(kClassID, kForceRecreateCollider, &Collider::OnForceRecreateMessage);
    // The transform message is registered with an int parameter, because its handler reads the
    // change flags from the message data.
    RegisterEngineMessageHandler(kClassID, kOnTransformChanged, &Collider::OnTransformChangedMessage,
                                 kIntParameter);
}

void Collider::OnLayersChangedMessage(Object* receiver, int, MessageData&)
{
    static_cast<Collider*>(receiver)->LayersChanged();
}

void Collider::OnForceRecreateMessage(Object* receiver, int, MessageData&)
{
    static_cast<Collider*>(receiver)->ForceRecreate();
}

// Needs a living shape only. A shape built later takes the layer in FinalizeCreate, so nothing is
// lost by returning without one.
void Collider::LayersChanged()
{
    GameObject* gameObject = GetGameObject();
    if (m_Shape != nullptr && gameObject != nullptr)
        m_Shape->setGroup((uint16_t)gameObject->GetLayer());
}

// Unlike Recreate, this also builds a shape where there was none, provided the collider is enabled
// and active.
void Collider::ForceRecreate()
{
    if (MayHaveShape())
        Create();
}

void Collider::OnTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    // Poses the manager writes back come from the bodies these shapes are on.
    if (PhysicsManager* manager = GetPhysicsManager();
        manager != nullptr && !manager->GetTransformMessagesEnabled())
        return;
    // The flags travel as a signed int. The cast back to unsigned keeps the top bit, which is
    // kColliderCenterChanged.
    static_cast<Collider*>(receiver)->TransformChanged((uint32_t)data.GetInt());
}

Transform* Collider::GetTransform() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
}

// Reads m_Enabled and the hierarchy state afresh at each call, so callers must update those before
// asking.
bool Collider::MayHaveShape() const
{
    return m_Enabled && GetGameObject() != nullptr && IsActiveInHierarchy();
}

void Collider::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    if (!MayHaveShape())
    {
        Cleanup();
        return;
    }
    if (m_Shape != nullptr)
    {
        // Loading fills the fields without going through the setters, so a shape that already
        // exists is given the material and trigger flag again here.
        if (SupportsMaterial())
            SetMaterial(m_Material.Dereference());
        SetIsTrigger(m_IsTrigger);
    }
    CreateIfNeeded();
}

void Collider::Deactivate(DeactivateOperation operation)
{
    Cleanup();
    Super::Deactivate(operation);
}

// The actor's user data holds the body. A static actor carries none, so the result is null both
// for it and for a collider without a shape.
Rigidbody* Collider::GetAttachedRigidbody() const
{
    return m_Shape != nullptr ? static_cast<Rigidbody*>(m_Shape->getActor().getUserData()) : nullptr;
}

Rigidbody* Collider::FindAttachedRigidbody(const Rigidbody* skip) const
{
    for (Transform* transform = GetTransform(); transform != nullptr; transform = transform->GetParent())
    {
        GameObject* gameObject = transform->GetGameObject();
        // An inactive object is passed over but the climb goes on, so an active ancestor's body
        // can still be found.
        if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
            continue;
        Component* body = gameObject->FindComponentDerivedFrom(Rigidbody::kClassID);
        // When the body found here is the skipped one, the search moves up to the parent.
        if (body != nullptr && body != skip)
            return static_cast<Rigidbody*>(body);
    }
    return nullptr;
}

void Collider::CreateSkippingRigidbody(Rigidbody* skip)
{
    if (!MayHaveShape())
        return;
    // Create takes no arguments, so the body to avoid is passed through this field, which
    // FinalizeCreate reads. It is cleared straight afterwards, or later creations would avoid that
    // body too.
    m_SkippedRigidbody = skip;
    Create();
    m_SkippedRigidbody = nullptr;
}

// Sets the static actor's group from the collision messages the object handles. Stay wins over
// enter and exit: a mask with both gives 2, one with just enter or exit gives 1, and one with
// neither gives 0. Dynamic actors are left alone.
void Collider::HandledMessageMaskChanged(uint32_t mask)
{
    if (m_Shape == nullptr || m_Shape->getActor().isDynamic())
        return;
    const uint16_t group = (mask & kCollisionStayMessageMask) != 0        ? 2
                           : (mask & kCollisionEnterExitMessageMask) != 0 ? 1
                                                                          : 0;
    m_Shape->getActor().setGroup(group);
}

void Collider::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    // The flag must change before the next two calls, because CreateIfNeeded asks MayHaveShape,
    // which reads it. When disabling, the shape is released and none is built.
    m_Enabled = enabled;
    Cleanup();
    CreateIfNeeded();
}

PkShape* Collider::CreateIfNeeded()
{
    if (m_Shape == nullptr && MayHaveShape())
        Create();
    return m_Shape;
}

// The field is stored even without a shape, and FinalizeCreate turns it into the same two flags
// when one is built.
void Collider::SetIsTrigger(bool trigger)
{
    m_IsTrigger = trigger;
    if (m_Shape == nullptr)
        return;
    m_Shape->setFlag(kPkShapeTriggerEnable, trigger);
    // Raycasts are blocked just for a trigger while the manager excludes triggers. Turning the
    // trigger off clears this flag again.
    m_Shape->setFlag(kPkShapeDisableRaycasting, trigger && !ColliderRaycastsHitTriggers());
    // A trigger carries no mass: the body's mass properties follow.
    UpdateRigidbodyMass();
}

void Collider::SetMaterial(PhysicMaterial* material)
{
    if (!SupportsMaterial())
        ErrorStringObject(
            std::string("Setting the Material property is not supported for Colliders of type ") +
                GetClassName() + ".",
            GetInstanceID());
    m_Material = material;
    // A collider without material support keeps the kit material it was built with (a wheel's
    // friction-free one).
    if (m_Shape != nullptr && SupportsMaterial())
        m_Shape->setMaterial((uint16_t)GetMaterialIndex());
}

// Gives 0 without a material, but passes on whatever index an existing material reports, including
// a negative one.
int Collider::GetMaterialIndex() const
{
    PhysicMaterial* material = m_Material.Dereference();
    return material != nullptr ? material->GetMaterialIndex() : 0;
}

AABB Collider::GetBounds() const
{
    if (m_Shape == nullptr)
    {
        Transform* transform = GetTransform();
        // Without a shape the result is a box at the transform's position whose extent is a
        // default vector.
        return AABB(transform != nullptr ? transform->GetPosition() : Vector3f(), Vector3f());
    }
    const PkBounds bounds = m_Shape->getWorldBounds();
    // The box is stored as centre and half size: corners (0,0,0) and (2,4,6) give centre (1,2,3)
    // and extent (1,2,3).
    return AABB((bounds.min + bounds.max) * 0.5f, (bounds.max - bounds.min) * 0.5f);
}

bool Collider::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                       PkRaycastHit& hit) const
{
    if (m_Shape == nullptr)
        return false;
    // An infinite length is replaced by the largest finite float before it reaches the kit.
    const float distance = std::isinf(maxDistance) ? FLT_MAX : maxDistance;
    // The kit writes into a local, so a miss cannot disturb the caller's hit.
    PkRaycastHit found;
    if (!m_Shape->raycast(PkRay{origin, direction}, distance, found))
        return false;
    hit = found;
    return true;
}

void Collider::Cleanup()
{
    if (m_Shape == nullptr)
        return;
    // The skeleton and actor are fetched through the shape, so both must be read before the shape
    // is released.
    PkCcdSkeleton* skeleton = m_Shape->getCCDSkeleton();
    PkActor& actor = m_Shape->getActor();
    // On a body just this shape goes, as the actor belongs to the body and may hold other shapes.
    // A static actor was made for this one shape and is released with it.
    if (actor.getUserData() != nullptr)
        actor.releaseShape(*m_Shape);
    else
        actor.getScene().releaseActor(actor);
    // The skeleton is not freed along with the shape, so it is released separately, once no shape
    // refers to it.
    if (PkSdk* sdk = GetPhysicsSDK(); sdk != nullptr && skeleton != nullptr)
        sdk->releaseCCDSkeleton(*skeleton);
    m_Shape = nullptr;
}

void Collider::UpdateCCDSkeleton()
{
    Rigidbody* body = GetAttachedRigidbody();
    PkSdk* sdk = GetPhysicsSDK();
    // A body is found only through a shape, so passing this test also proves that m_Shape is not
    // null.
    if (body == nullptr || sdk == nullptr || body->GetCollisionDetection() == kRigidbodyCollisionDiscrete)
        return;
    PkCcdSkeleton* old = m_Shape->getCCDSkeleton();
    // The new skeleton, or null from a class that builds none, replaces the old one first; the
    // shape never points at a released skeleton.
    m_Shape->setCCDSkeleton(BuildTriangles(kColliderSkeletonScale));
    if (old != nullptr)
        sdk->releaseCCDSkeleton(*old);
}

// The mesh only points at the caller's arrays, which must stay alive during the call. The skeleton
// handed back has to be released through the SDK, as Cleanup does once it is on a shape.
PkCcdSkeleton* Collider::CreateSkeleton(const Vector3f* vertices, uint32_t vertexCount,
                                        const uint32_t* triangles, uint32_t triangleCount)
{
    PkSdk* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return nullptr;
    PkSimpleTriangleMesh mesh;
    mesh.numVertices = vertexCount;
    mesh.numTriangles = triangleCount;
    mesh.points = vertices;
    mesh.triangles = triangles;
    return sdk->createCCDSkeleton(mesh);
}

void Collider::Recreate()
{
    if (m_Shape == nullptr)
        return;
    // The old shape must go first: Create may put the new one on a different actor.
    Cleanup();
    Create();
}

void Collider::FollowParentChange(uint32_t flags)
{
    // Compares the body the shape is on with the one the hierarchy now gives. A static collider
    // moved under another object without a body compares null with null and keeps its shape.
    if (m_Shape != nullptr && (flags & kColliderParentChanged) != 0 &&
        GetAttachedRigidbody() != FindAttachedRigidbody(nullptr))
        Recreate();
}

void Collider::TransformChanged(uint32_t flags)
{
    // The parent is handled first, since it may rebuild the shape on another body or leave none.
    // The test below and the pose that follows then work on the current shape.
    FollowParentChange(flags);
    if (m_Shape == nullptr)
        return;
    SetPoseFromTransform();
    if ((flags & kColliderScaleChanged) != 0)
        ScaleChanged();
    // A child's shape moving, or any shape growing, shifts the body's centre and inertia; the
    // shape's new size is in place first, so the body weighs what it now holds.
    Rigidbody* body = GetAttachedRigidbody();
    // A collider on the body's own object moves along with it, so a plain move (0x1) changes
    // nothing in the body's frame and is skipped. A scale change (0x8) counts, and on a child
    // object so does the plain move.
    if (body != nullptr && (body->GetGameObject() != GetGameObject() ||
                            (flags & (kColliderScaleChanged | kColliderCenterChanged)) != 0))
        UpdateRigidbodyMass();
}

// Moves and resizes the shape as TransformChanged does, but neither looks for a new body nor
// updates the mass.
void Collider::FollowTransform(uint32_t flags)
{
    if (m_Shape == nullptr)
        return;
    SetPoseFromTransform();
    if ((flags & kColliderScaleChanged) != 0)
        ScaleChanged();
}

void Collider::UpdateRigidbodyMass()
{
    if (Rigidbody* body = GetAttachedRigidbody())
        body->UpdateMassFromShapes();
}

// Returns true when there is nothing to place. False is kept for a pose that was refused, which
// makes FinalizeCreate drop the new shape.
bool Collider::SetPoseFromTransform()
{
    Transform* transform = GetTransform();
    if (m_Shape == nullptr || transform == nullptr)
        return true;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    return ApplyWorldPose(PkPose(rotation, position));
}

// Uses m_Shape without a test, so callers check it first, as both pose methods here do.
bool Collider::ApplyWorldPose(const PkPose& pose)
{
    // On a body the shape sits relative to the body's transform, whatever the actor's pose is now.
    Rigidbody* body = GetAttachedRigidbody();
    Transform* bodyTransform = body != nullptr ? body->GetTransform() : nullptr;
    PkPose target = pose;
    if (bodyTransform != nullptr)
    {
        Vector3f position;
        Quaternionf rotation;
        bodyTransform->GetPositionAndRotation(position, rotation);
        // Turns the world pose into one relative to the body: with an unrotated body at (10,0,0)
        // and a collider at (12,0,0), the local position is (2,0,0).
        target = Inverse(PkPose(rotation, position)) * pose;
    }
    // Finite transforms can add up past a float; the kit must never hold such a pose.
    if (!IsFinitePose(target))
    {
        ErrorString("Invalid parameter because it was infinity or nan.");
        return false;
    }
    if (bodyTransform != nullptr)
        m_Shape->setLocalPose(target);
    else
        m_Shape->setGlobalPose(target);
    return true;
}

bool Collider::SetPoseFromTransformWithCenter(const Vector3f& center)
{
    Transform* transform = GetTransform();
    if (m_Shape == nullptr || transform == nullptr)
        return true;
    // The centre is given in the transform's space. With no rotation, unit scale and the transform
    // at (5,0,0), a centre of (1,0,0) puts the shape at (6,0,0).
    return ApplyWorldPose(PkPose(transform->GetRotation(), transform->TransformPoint(center)));
}

void Collider::FinalizeCreate(PkShapeDesc& desc, bool applyMaterial)
{
    GameObject* gameObject = GetGameObject();
    PkScene* scene = GetPhysicsScene();
    if (gameObject == nullptr || scene == nullptr)
        return;
    if (m_IsTrigger)
    {
        desc.shapeFlags |= kPkShapeTriggerEnable;
        if (!ColliderRaycastsHitTriggers())
            desc.shapeFlags |= kPkShapeDisableRaycasting;
    }
    desc.userData = this;
    if (applyMaterial)
    {
        // A material without its kit material yet has index -1, which the kit refuses.
        const int index = GetMaterialIndex();
        // No material gives 0, a material with index 3 gives 3, and a negative index becomes
        // 0xFFFF.
        desc.materialIndex = index < 0 ? 0xFFFF : (uint16_t)index;
    }
    desc.group = (uint16_t)gameObject->GetLayer();
    // Checked before the body or the scene is touched, so a bad description leaves both as they
    // were.
    if (!desc.IsValid())
    {
        ErrorStringObject("This collider has some illegal parameters. Choose 'Reset' in the component popup "
                          "menu to fix it.",
                          GetInstanceID());
        return;
    }
    if (Rigidbody* body = FindAttachedRigidbody(m_SkippedRigidbody))
    {
        // The body is told to create itself first, because its actor is needed on the next line.
        body->Create(true);
        PkActor* bodyActor = body->GetActor();
        if (bodyActor == nullptr)
        {
            ErrorStringObject("Could not create actor. Maybe you are using too many colliders or rigidbodies "
                              "in your scene?",
                              GetInstanceID());
            return;
        }
        if (body->GetCollisionDetection() != kRigidbodyCollisionDiscrete)
        {
            if (body->GetCollisionDetection() == kRigidbodyCollisionContinuousDynamic)
                desc.shapeFlags |= kPkShapeDynamicDynamicCcd;
            // The skeleton must be in the description before the shape is made. Bodies with
            // discrete detection get none.
            desc.ccdSkeleton = BuildTriangles(kColliderSkeletonScale);
        }
        m_Shape = bodyActor->createShape(desc);
        if (m_Shape == nullptr)
        {
            // With no shape to hold it, Cleanup could never reach this skeleton, so it is released
            // here.
            if (PkSdk* sdk = GetPhysicsSDK(); sdk != nullptr && desc.ccdSkeleton != nullptr)
                sdk->releaseCCDSkeleton(*desc.ccdSkeleton);
            ErrorStringObject("Could not create a collider shape on its rigidbody.", GetInstanceID());
            return;
        }
        // A pose past a float leaves the collider without a shape.
        if (!SetPoseFromTransform())
        {
            Collider::Cleanup();
            return;
        }
        // The body keeps its mass; its distribution follows the new shape.
        if (!m_IsTrigger && CountsForBodyMass())
            bodyActor->updateMassFromShapes(0.0f, bodyActor->getMass());
        return;
    }
    PkActorDesc actorDesc;
    actorDesc.shapes = &desc;
    actorDesc.shapeCount = 1;
    PkActor* actor = scene->createActor(actorDesc);
    if (actor == nullptr || actor->getNbShapes() == 0)
    {
        ErrorStringObject(
            "Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?",
            GetInstanceID());
        return;
    }
    // The actor was described with a single shape, so the first entry is this collider's.
    m_Shape = actor->getShapes()[0];
    if (!SetPoseFromTransform())
    {
        Collider::Cleanup();
        return;
    }
    // Mask changes that came before the shape existed were ignored, so the new static actor takes
    // its group from the current mask now.
    HandledMessageMaskChanged(gameObject->GetSupportedMessages());
}
