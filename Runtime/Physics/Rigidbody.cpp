/*
 * Ties a game object to one kit actor and keeps the two in step. Create builds the actor from the
 * fields and the transform's pose, or carries an existing one over to the other scene, and
 * ReleaseActor takes it down again along with its interpolation node and its place in the depth
 * list. Setters refuse bad values, store the field if there is one, then pass it to the actor if
 * it exists, so a body without an actor still remembers its settings. Transform changes and root
 * motion come in as engine messages and end up as poses, move goals or velocities on the actor.
 */
#include "Runtime/Physics/Rigidbody.h"

#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkScene.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/RefusedValue.h"
#include "Runtime/Objects/RootMotionData.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Services/TimeManager.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(Rigidbody, kConcreteClass, &Rigidbody::InitializeClass, nullptr,
                                            nullptr)
VORNA_IMPLEMENT_SERIALIZE(Rigidbody)

namespace
{
// Handed to every wakeUp call in this file, so all explicit wakes hold the body awake alike.
constexpr float kRigidbodyWakeCounter = 0.4f;
// The starting flags of a body; for a fresh one Create adds the gravity, kinematic and freeze bits
// on top.
constexpr uint32_t kRigidbodyDefaultBodyFlags = 0x900;

// Every collider whose shape sits on the actor: on the stack for ordinary numbers of shapes,
// else in temporary memory.
class RigidbodyActorColliders
{
  public:
    // Takes a snapshot, not a view: ReleaseActor walks the list again after the actor itself has
    // been released, so nothing here may point back into the actor.
    explicit RigidbodyActorColliders(const PkActor& actor) : m_Overflow(MemoryLabel::TempAlloc)
    {
        const uint32_t count = actor.getNbShapes();
        m_Colliders = m_Inline;
        // 496 shapes still fit the inline array; 497 go to the overflow array. That one may stay
        // uninitialized because only the first m_Count entries are ever read.
        if (count > kInlineCount)
        {
            m_Overflow.resize_uninitialized(count);
            m_Colliders = m_Overflow.data();
        }
        PkShape* const* shapes = actor.getShapes();
        // Shapes without user data are left out, so m_Count can end up below the number of shapes
        // but never above it, and the array sized by that number is large enough.
        for (uint32_t i = 0; i < count; ++i)
            if (Collider* collider = static_cast<Collider*>(shapes[i]->getUserData()))
                m_Colliders[m_Count++] = collider;
    }
    // Not copyable, since m_Colliders may point at this object's own m_Inline and a copy would go
    // on pointing at the array of the first.
    RigidbodyActorColliders(const RigidbodyActorColliders&) = delete;
    RigidbodyActorColliders& operator=(const RigidbodyActorColliders&) = delete;
    Collider** begin() const { return m_Colliders; }
    Collider** end() const { return m_Colliders + m_Count; }

  private:
    // With 8-byte pointers this takes 496 x 8 = 3968 bytes of stack for each list.
    static constexpr uint32_t kInlineCount = 496;
    Collider* m_Inline[kInlineCount];
    dynamic_array<Collider*> m_Overflow;
    Collider** m_Colliders = nullptr;
    uint32_t m_Count = 0;
};
} // namespace

Rigidbody::Rigidbody(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

Rigidbody::~Rigidbody()
{
    // The colliders are taken off the actor but not made anew, as there is no body left for them
    // to return to.
    ReleaseActor(false);
    // ReleaseActor drops the node only when there was an actor; this covers the other case and
    // does nothing if the node has already gone.
    ReleaseInterpolationNode();
}

// Ties the two messages to static handlers, which cast the receiver back to a Rigidbody; the class
// registration at the top of the file names this as its initializer.
void Rigidbody::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnTransformChanged, &Rigidbody::OnTransformChangedMessage,
                                 kIntParameter);
    RegisterEngineMessageHandler(kClassID, kOnAnimatorMoveBuiltin, &Rigidbody::OnAnimatorMoveMessage,
                                 kAnimatorMoveBuiltinParameter);
}

void Rigidbody::OnAnimatorMoveMessage(Object* receiver, int, MessageData& data)
{
    // The message carries the address of the RootMotionData as an integer; zero means there is
    // none and the message is ignored.
    if (data.data != 0)
        static_cast<Rigidbody*>(receiver)->ApplyRootMotion(*reinterpret_cast<RootMotionData*>(data.data));
}

// Uses up the motion once: applied is set on both paths and checked on entry, so a second call
// with the same data changes nothing. Without an actor it stays unset, leaving the motion for
// someone else to apply.
void Rigidbody::ApplyRootMotion(RootMotionData& motion)
{
    if (m_Actor == nullptr || motion.applied)
        return;
    if (m_Actor->readBodyFlag(kPkBodyKinematic))
    {
        // Goes through the setters, so non-finite values are refused and the body no longer counts
        // as driven by its transform.
        SetPosition(m_Actor->getGlobalPosition() + motion.deltaPosition);
        SetRotation(motion.targetRotation);
        motion.applied = true;
        return;
    }
    // The animation's motion becomes the velocity; its vertical part is blended with the body's own
    // by the gravity weight, and gravity is weakened by as much.
    TimeManager* time = GetTimeManagerPtr();
    // Turns a step's displacement into a velocity: with a delta of 0.02 s the factor is 50, so a
    // move of 0.1 becomes 5 units per second. With no time manager, or a delta of 1e-5 or less,
    // the factor is 1, which avoids dividing by almost nothing.
    const float inverseDelta =
        time != nullptr && time->GetDeltaTime() > 1e-5f ? time->GetInvDeltaTime() : 1.0f;
    const float w = motion.gravityWeight;
    // Read before the target rotation is set below: the velocity is taken into body space and back
    // with this same rotation.
    const Quaternionf rotation = m_Actor->getGlobalOrientationQuat();
    const Quaternionf inverse = Conjugate(rotation);
    const Vector3f animated = RotateVectorByQuat(inverse, motion.deltaPosition * inverseDelta);
    const Vector3f current = RotateVectorByQuat(inverse, m_Actor->getLinearVelocity());
    // Vertical means the body's own y axis here. With w = 0.25, a current y of -4 and an animated
    // y of 2 the result is -1 + 1.5 = 0.5; w = 1 keeps the body's own fall and w = 0 takes the
    // animation's alone. Sideways motion comes from the animation whatever the weight.
    const Vector3f local(animated.x, w * current.y + (1.0f - w) * animated.y, animated.z);
    PhysicsManager* manager = GetPhysicsManager();
    if (!m_Actor->readBodyFlag(kPkBodyDisableGravity) && manager != nullptr)
        m_Actor->addForce(manager->GetGravity() * -(1.0f - w), kPkForce, true);
    m_Actor->setLinearVelocity(RotateVectorByQuat(rotation, local));
    m_Actor->setGlobalOrientationQuat(motion.targetRotation);
    motion.applied = true;
}

void Rigidbody::OnTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    // The message's integer holds the change flags that TransformChanged sorts out.
    static_cast<Rigidbody*>(receiver)->TransformChanged((uint32_t)data.GetInt());
}

Transform* Rigidbody::GetTransform() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
}

// Does nothing when the actor is already in the wanted scene, so callers may repeat it freely.
// After any failure past the release of the old actor the body is left with no actor, which the
// other methods allow for by testing m_Actor.
void Rigidbody::Create(bool inMainScene)
{
    if (m_Actor != nullptr && m_InMainScene == inMainScene)
        return;
    PkScene* scene = inMainScene ? GetPhysicsScene() : GetInactivePhysicsScene();
    // Tested before anything is released, so a missing scene leaves an existing actor where it
    // was.
    if (scene == nullptr)
        return;
    PhysicsManager* manager = GetPhysicsManager();
    PkBodyDesc body;
    body.massSpaceInertia = Vector3f(0.0f, 0.0f, 0.0f);
    body.flags = kRigidbodyDefaultBodyFlags;
    body.solverIterationCount = (uint32_t)(manager != nullptr ? manager->GetSolverIterationCount() : 6);
    PkActorDesc actorDesc;
    actorDesc.body = &body;
    actorDesc.userData = this;
    // The state and pose have to be read first, because ReleaseActor destroys the actor they come
    // from. The colliders it held are made anew without this body.
    if (m_Actor != nullptr)
    {
        // Moving between scenes: the body's state goes with it.
        m_Actor->saveBodyToDesc(body);
        actorDesc.globalPose = m_Actor->getGlobalPose();
        ReleaseActor(true);
    }
    else
    {
        // A fresh body starts with unit inertia; UpdateMassFromShapes can later replace it with
        // one worked out from the shapes.
        body.massSpaceInertia = Vector3f(1.0f, 1.0f, 1.0f);
        body.mass = m_Mass;
        body.linearDamping = m_Drag;
        body.angularDamping = m_AngularDrag;
        if (!m_UseGravity)
            body.flags |= kPkBodyDisableGravity;
        if (m_IsKinematic)
            body.flags |= kPkBodyKinematic;
        // Masked so that stray bits in the field cannot switch on other body flags.
        body.flags |= (uint32_t)m_Constraints & kPkBodyFrozen;
        if (Transform* transform = GetTransform())
        {
            Vector3f position;
            Quaternionf rotation;
            transform->GetPositionAndRotation(position, rotation);
            actorDesc.globalPose = PkPose(rotation, position);
        }
    }
    // Checked before the kit sees the description, so that the error can name the object and the
    // field at fault.
    if (const char* field = body.FindInvalidField())
    {
        ErrorStringObject(NameObjectForLog(*this) + ": this rigidbody has some illegal parameters (its " +
                              field + " is not valid); it gets no body",
                          GetInstanceID());
        return;
    }
    if (!actorDesc.IsValid())
    {
        LogRefusedValue(*this, "position", FormatRefusedValue(actorDesc.globalPose.position),
                        "is not finite or lies too far out", "it gets no body");
        return;
    }
    m_Actor = scene->createActor(actorDesc);
    if (m_Actor == nullptr)
    {
        ErrorStringObject(
            "Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?",
            GetInstanceID());
        return;
    }
    m_InMainScene = inMainScene;
    // The new actor knows nothing of the messages its game object handles, so its collision group
    // is set again here. A parked actor goes without.
    if (inMainScene)
        if (GameObject* gameObject = GetGameObject())
            HandledMessageMaskChanged(gameObject->GetSupportedMessages());
    // Both depend on the scene the actor is in, so they run after m_Actor and m_InMainScene are
    // set; in the inactive scene they leave the body out of both lists.
    UpdateInterpolationNode();
    UpdateDepthListEntry();
}

// The order matters: colliders let go while the actor still exists, the actor is released, and
// only then are the colliders made again, with this body passed as the one to skip.
void Rigidbody::ReleaseActor(bool recreateColliders)
{
    if (m_Actor != nullptr)
    {
        const RigidbodyActorColliders colliders(*m_Actor);
        for (Collider* collider : colliders)
            collider->Cleanup();
        PkActor* actor = m_Actor;
        // Cleared before the release, so that anything asking this body from here on finds no
        // actor instead of a dying one.
        m_Actor = nullptr;
        actor->getScene().releaseActor(*actor);
        if (recreateColliders)
            for (Collider* collider : colliders)
                collider->CreateSkippingRigidbody(this);
        ReleaseInterpolationNode();
        // Levels the applied mode with the wanted one, so setting that same mode later does not
        // recreate the colliders for nothing.
        m_AppliedCollisionDetection = m_CollisionDetection;
    }
    // Stands outside the actor test, so a list entry is given up even when there is no actor. If
    // the manager has already gone, the index is merely forgotten.
    if (PhysicsManager* manager = GetPhysicsManager(); manager != nullptr && m_DepthListIndex >= 0)
        manager->RemoveFromDepthList(m_DepthListIndex, this);
    m_DepthListIndex = -1;
}

void Rigidbody::ReleaseInterpolationNode()
{
    if (m_InterpolationNode == nullptr)
        return;
    // The manager drops the body while its node still exists, so the list never holds a body whose
    // node has been freed.
    if (PhysicsManager* manager = GetPhysicsManager())
        manager->RemoveInterpolated(this);
    m_InterpolationNode.reset();
}

// Brings the node in line with the current state: it exists only with an interpolation mode set,
// an actor in the main scene and a manager. It has to be called after any of these changes.
void Rigidbody::UpdateInterpolationNode()
{
    PhysicsManager* manager = GetPhysicsManager();
    if (m_Interpolate == kRigidbodyInterpolateNone || !IsInMainScene() || manager == nullptr)
    {
        ReleaseInterpolationNode();
        return;
    }
    // An existing node is kept, which also keeps the body from being added to the manager's list
    // twice. A new node starts with teleport set.
    if (m_InterpolationNode == nullptr)
    {
        m_InterpolationNode.reset(NewWithLabel<RigidbodyInterpolationNode>(MemoryLabel::Physics));
        manager->AddInterpolated(this);
    }
}

// Always leaves the list before joining it again, since the transform's depth may have changed;
// otherwise the body would be listed twice. An index of -1 means not listed.
void Rigidbody::UpdateDepthListEntry()
{
    PhysicsManager* manager = GetPhysicsManager();
    if (manager == nullptr)
        return;
    if (m_DepthListIndex >= 0)
        manager->RemoveFromDepthList(m_DepthListIndex, this);
    m_DepthListIndex = -1;
    Transform* transform = GetTransform();
    if (IsInMainScene() && transform != nullptr)
        m_DepthListIndex = manager->AddToDepthList(transform->GetDepth(), this);
}

void Rigidbody::SetPoseFromTransform()
{
    Transform* transform = GetTransform();
    if (m_Actor == nullptr || transform == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    const PkPose pose(rotation, position);
    m_Actor->setGlobalPose(pose);
    // A kinematic body gets the same pose as its move goal too, so that an earlier goal does not
    // stay behind and disagree with the new pose.
    if (m_Actor->readBodyFlag(kPkBodyKinematic))
    {
        m_Actor->moveGlobalPose(pose);
        m_DrivenByTransform = true;
    }
}

void Rigidbody::UpdateMassFromShapes()
{
    // A centre of mass or inertia tensor set by hand turns automatic mass off, and this then
    // leaves both alone.
    if (!m_AutomaticMass || m_Actor == nullptr)
        return;
    // Triggers and wheels carry no mass; the kit skips them itself.
    if (m_Actor->updateMassFromShapes(0.0f, m_Mass))
        return;
    // The kit could not work the mass out from the shapes, so the body gets its plain mass,
    // centred on its origin, with unit inertia.
    m_Actor->setMass(m_Mass);
    m_Actor->setCMassOffsetLocalPosition(Vector3f(0.0f, 0.0f, 0.0f));
    m_Actor->setMassSpaceInertiaTensor(Vector3f(1.0f, 1.0f, 1.0f));
}

bool Rigidbody::IsSleeping() const
{
    // A body without an actor counts as asleep.
    return m_Actor == nullptr || m_Actor->isSleeping();
}

void Rigidbody::WakeUp()
{
    if (m_Actor != nullptr)
        m_Actor->wakeUp(kRigidbodyWakeCounter);
}

void Rigidbody::Sleep()
{
    if (m_Actor != nullptr)
        m_Actor->putToSleep();
}

// Settles the body after loading, activation or being added from code. The pose is taken from the
// transform only when active; a parked actor keeps the one it has.
void Rigidbody::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    const bool active = IsActiveInHierarchy();
    Create(active);
    if (m_Actor == nullptr)
        return;
    // Create returns early when the actor is already in the right scene, and that actor may still
    // hold older values than the fields just loaded, so they are all pushed again.
    if ((mode & 1) == 0)
    {
        SetIsKinematic(m_IsKinematic);
        SetMass(m_Mass);
        m_Actor->setLinearDamping(m_Drag);
        m_Actor->setAngularDamping(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        SetCollisionDetection(m_CollisionDetection);
        SetConstraints(m_Constraints);
    }
    UpdateInterpolationNode();
    if (active)
        SetPoseFromTransform();
    // A dynamic body is not driven by its transform, so a mark left from a kinematic spell is
    // cleared.
    if (!m_Actor->readBodyFlag(kPkBodyKinematic))
        m_DrivenByTransform = false;
    // Colliders already on the hierarchy move onto the new body (also when added from code).
    if ((mode & (kFinishLoadingActivated | kFinishLoadingFromCode)) != 0)
        if (Transform* transform = GetTransform())
        {
            MessageData none;
            transform->BroadcastEngineMessage(kForceRecreateCollider, none);
        }
    // Create may have returned early without touching the list, and the depth may have changed
    // since.
    UpdateDepthListEntry();
}

void Rigidbody::CheckConsistency()
{
    Super::CheckConsistency();
    // Zero and negative masses are raised to 1e-7, the same floor SetMass keeps.
    if (m_Mass <= kMinimumMass)
        m_Mass = kMinimumMass;
}

void Rigidbody::Reset()
{
    Super::Reset();
    // Written straight to the field; where there is an actor, the SetIsKinematic call below runs
    // UpdateInterpolationNode, which then drops the node.
    m_Interpolate = kRigidbodyInterpolateNone;
    if (m_Actor == nullptr)
    {
        m_Mass = 1.0f;
        m_AngularDrag = 0.05f;
        m_Drag = 0.0f;
        m_Constraints = 0;
        m_IsKinematic = false;
        m_UseGravity = true;
        m_CollisionDetection = m_AppliedCollisionDetection = kRigidbodyCollisionDiscrete;
        return;
    }
    // With an actor the setters do the work, so that it and the fields change together.
    SetMass(1.0f);
    SetAngularDrag(0.05f);
    SetDrag(0.0f);
    SetConstraints(0);
    SetIsKinematic(false);
    SetUseGravity(true);
    SetCollisionDetection(kRigidbodyCollisionDiscrete);
}

void Rigidbody::HandledMessageMaskChanged(uint32_t mask)
{
    if (m_Actor == nullptr)
        return;
    // Stay messages win over enter and exit: a mask with both gives group 2, enter or exit alone
    // gives 1, and neither gives 0.
    m_Actor->setGroup((mask & kCollisionStayMessageMask) != 0        ? 2
                      : (mask & kCollisionEnterExitMessageMask) != 0 ? 1
                                                                     : 0);
}

void Rigidbody::Deactivate(DeactivateOperation operation)
{
    // The actor is parked with its state instead of destroyed, so activation can bring it back. An
    // object being destroyed skips the move, as its destructor releases the actor anyway.
    if (operation != kDeactivateGameObjectDestroy)
        Create(false);
    // Still needed after Create(false), which is skipped on destruction and changes nothing when
    // there is no inactive scene.
    if (PhysicsManager* manager = GetPhysicsManager(); manager != nullptr && m_DepthListIndex >= 0)
        manager->RemoveFromDepthList(m_DepthListIndex, this);
    m_DepthListIndex = -1;
    Super::Deactivate(operation);
}

float Rigidbody::GetMass() const
{
    return m_Actor != nullptr ? m_Actor->getMass() : m_Mass;
}

void Rigidbody::SetMass(float mass)
{
    if (!AcceptFiniteValue(*this, "mass", mass))
        return;
    m_Mass = mass <= kMinimumMass ? kMinimumMass : mass;
    if (m_Actor == nullptr)
        return;
    // With automatic mass the inertia follows the new mass; otherwise only the mass is set, and a
    // hand-set centre or inertia survives.
    if (m_AutomaticMass)
        UpdateMassFromShapes();
    else
        m_Actor->setMass(m_Mass);
}

void Rigidbody::SetDrag(float drag)
{
    if (!AcceptFiniteValue(*this, "drag", drag))
        return;
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->setLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag)
{
    if (!AcceptFiniteValue(*this, "angularDrag", drag))
        return;
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->setAngularDamping(drag);
}

bool Rigidbody::GetUseGravity() const
{
    return m_Actor != nullptr ? !m_Actor->readBodyFlag(kPkBodyDisableGravity) : m_UseGravity;
}

void Rigidbody::SetUseGravity(bool value)
{
    m_UseGravity = value;
    if (m_Actor == nullptr)
        return;
    // Turning gravity on wakes the body, since one asleep in mid-air would otherwise hang there.
    // Turning it off wakes nothing.
    if (value)
    {
        m_Actor->clearBodyFlag(kPkBodyDisableGravity);
        m_Actor->wakeUp(kRigidbodyWakeCounter);
    }
    else
        m_Actor->raiseBodyFlag(kPkBodyDisableGravity);
}

bool Rigidbody::GetIsKinematic() const
{
    return m_Actor != nullptr ? m_Actor->readBodyFlag(kPkBodyKinematic) : m_IsKinematic;
}

void Rigidbody::SetIsKinematic(bool value)
{
    m_IsKinematic = value;
    if (m_Actor != nullptr)
    {
        if (value)
            m_Actor->raiseBodyFlag(kPkBodyKinematic);
        else
            m_Actor->clearBodyFlag(kPkBodyKinematic);
    }
    UpdateInterpolationNode();
    // Cleared on every call, even one that changes nothing; the next transform change sets it
    // again if the body is kinematic.
    m_DrivenByTransform = false;
}

void Rigidbody::SetConstraints(int bits)
{
    bits &= (int)kPkBodyFrozen;
    if (m_Actor != nullptr)
    {
        // Wakes the body only when a freeze is lifted, as it may now be free to move. Going from
        // 0x70 to 0x30 leaves 0x40 and wakes it; going from 0x30 to 0x70 leaves 0 and does not.
        if ((m_Constraints & ~bits) != 0)
            m_Actor->wakeUp(kRigidbodyWakeCounter);
        // All freezes are cleared first, because raising flags alone would never take away one
        // that was dropped.
        m_Actor->clearBodyFlag(kPkBodyFrozen);
        m_Actor->raiseBodyFlag((uint32_t)bits);
    }
    m_Constraints = bits;
}

void Rigidbody::SetFreezeRotation(bool value)
{
    // The freezes the actor has now.
    int bits = m_Constraints;
    if (m_Actor != nullptr)
    {
        bits = 0;
        // Walks the six bits 0x2, 0x4, 0x8, 0x10, 0x20 and 0x40. If the actor has 0x2 and 0x10,
        // bits becomes 0x12; freezing then gives 0x72 and unfreezing 0x02, so the bits outside
        // 0x70 are kept.
        for (uint32_t flag = 0x2; flag <= 0x40; flag <<= 1)
            if (m_Actor->readBodyFlag(flag))
                bits |= (int)flag;
    }
    SetConstraints(value ? (bits | 0x70) : (bits & ~0x70));
}

void Rigidbody::SetCollisionDetection(int mode)
{
    if (mode < kRigidbodyCollisionDiscrete || mode > kRigidbodyCollisionContinuousDynamic)
    {
        ErrorStringObject("Rigidbody collision detection mode out of range; kept as it was.",
                          GetInstanceID());
        return;
    }
    // Compared with the applied mode, not the wanted one: loading writes the wanted field
    // directly, and FinishLoading then passes that field in here, where it must not pass for
    // already applied.
    if (mode == m_AppliedCollisionDetection)
    {
        m_CollisionDetection = mode;
        return;
    }
    m_CollisionDetection = m_AppliedCollisionDetection = mode;
    if (m_Actor == nullptr)
        return;
    // Recreating a collider can change the actor's list of shapes, so the loop runs over a
    // snapshot.
    const RigidbodyActorColliders colliders(*m_Actor);
    for (Collider* collider : colliders)
        collider->Recreate();
}

void Rigidbody::SetInterpolation(int mode)
{
    if (mode < kRigidbodyInterpolateNone || mode > kRigidbodyExtrapolate)
    {
        ErrorStringObject("Rigidbody interpolation mode out of range; kept as it was.", GetInstanceID());
        return;
    }
    m_Interpolate = (uint8_t)mode;
    UpdateInterpolationNode();
}

Vector3f Rigidbody::GetCenterOfMass() const
{
    return m_Actor != nullptr ? m_Actor->getCMassLocalPose().position : Vector3f();
}

void Rigidbody::SetCenterOfMass(const Vector3f& localPoint)
{
    if (!AcceptFiniteValue(*this, "centerOfMass", localPoint))
        return;
    // No field keeps the centre, so without an actor the value is dropped and automatic mass stays
    // as it was. SetInertiaTensor does the same.
    if (m_Actor == nullptr)
        return;
    m_Actor->setCMassOffsetLocalPosition(localPoint);
    m_AutomaticMass = false;
}

Vector3f Rigidbody::GetWorldCenterOfMass() const
{
    // The kit gives the centre in the body's own space; the body's pose carries it into the world.
    return m_Actor != nullptr ? m_Actor->getGlobalPose().TransformPoint(m_Actor->getCMassLocalPose().position)
                              : Vector3f();
}

Vector3f Rigidbody::GetInertiaTensor() const
{
    return m_Actor != nullptr ? m_Actor->getMassSpaceInertiaTensor() : Vector3f(1.0f, 1.0f, 1.0f);
}

void Rigidbody::SetInertiaTensor(const Vector3f& inertia)
{
    if (!AcceptFiniteValue(*this, "inertiaTensor", inertia))
        return;
    if (m_Actor == nullptr)
        return;
    m_Actor->setMassSpaceInertiaTensor(inertia);
    m_AutomaticMass = false;
}

void Rigidbody::SetMaxAngularVelocity(float velocity)
{
    if (!AcceptFiniteValue(*this, "maxAngularVelocity", velocity))
        return;
    if (m_Actor != nullptr)
        m_Actor->setMaxAngularVelocity(velocity);
}

Vector3f Rigidbody::GetVelocity() const
{
    return m_Actor != nullptr ? m_Actor->getLinearVelocity() : Vector3f();
}

void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (!AcceptFiniteValue(*this, "velocity", velocity))
        return;
    if (m_Actor != nullptr)
        m_Actor->setLinearVelocity(velocity);
}

Vector3f Rigidbody::GetAngularVelocity() const
{
    return m_Actor != nullptr ? m_Actor->getAngularVelocity() : Vector3f();
}

void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (!AcceptFiniteValue(*this, "angularVelocity", velocity))
        return;
    if (m_Actor != nullptr)
        m_Actor->setAngularVelocity(velocity);
}

Vector3f Rigidbody::GetPointVelocity(const Vector3f& worldPoint) const
{
    if (m_Actor == nullptr)
        return Vector3f();
    // The linear velocity belongs to the centre of mass, so the spin adds its cross product with
    // the offset from there. With velocity (1, 0, 0), spin (0, 2, 0) and offset (0, 0, 3) the spin
    // adds (6, 0, 0), giving (7, 0, 0).
    return GetVelocity() + Cross(GetAngularVelocity(), worldPoint - GetWorldCenterOfMass());
}

Vector3f Rigidbody::GetPosition() const
{
    return m_Actor != nullptr ? m_Actor->getGlobalPosition() : Vector3f();
}

Quaternionf Rigidbody::GetRotation() const
{
    return m_Actor != nullptr ? m_Actor->getGlobalOrientationQuat() : Quaternionf::identity;
}

void Rigidbody::SetPosition(const Vector3f& position)
{
    if (!AcceptFiniteValue(*this, "position", position))
        return;
    if (m_Actor == nullptr)
        return;
    // A kinematic body is placed and given the same spot as its goal, and an explicit position
    // takes over from the transform as its driver.
    if (m_Actor->readBodyFlag(kPkBodyKinematic))
    {
        m_Actor->setGlobalPosition(position);
        m_Actor->moveGlobalPosition(position);
        m_DrivenByTransform = false;
        return;
    }
    // Tells the interpolation that this is a jump, so the body is not shown gliding from the old
    // place to the new.
    if (m_InterpolationNode != nullptr)
        m_InterpolationNode->teleport = true;
    m_Actor->setGlobalPosition(position);
}

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    if (!AcceptFiniteValue(*this, "rotation", rotation))
        return;
    if (m_Actor == nullptr)
        return;
    if (m_Actor->readBodyFlag(kPkBodyKinematic))
    {
        m_Actor->setGlobalOrientationQuat(rotation);
        m_Actor->moveGlobalOrientationQuat(rotation);
        m_DrivenByTransform = false;
        return;
    }
    if (m_InterpolationNode != nullptr)
        m_InterpolationNode->teleport = true;
    m_Actor->setGlobalOrientationQuat(rotation);
}

void Rigidbody::MovePosition(const Vector3f& position)
{
    if (!AcceptFiniteValue(*this, "position", position))
        return;
    if (m_Actor == nullptr)
        return;
    // Unlike SetPosition, a kinematic body only gets the goal and is not placed there at once. A
    // dynamic one is placed directly, but without the teleport mark. MoveRotation follows the same
    // pattern.
    if (m_Actor->readBodyFlag(kPkBodyKinematic))
    {
        m_Actor->moveGlobalPosition(position);
        m_DrivenByTransform = false;
    }
    else
        m_Actor->setGlobalPosition(position);
}

void Rigidbody::MoveRotation(const Quaternionf& rotation)
{
    if (!AcceptFiniteValue(*this, "rotation", rotation))
        return;
    if (m_Actor == nullptr)
        return;
    if (m_Actor->readBodyFlag(kPkBodyKinematic))
    {
        m_Actor->moveGlobalOrientationQuat(rotation);
        m_DrivenByTransform = false;
    }
    else
        m_Actor->setGlobalOrientationQuat(rotation);
}

void Rigidbody::AddForce(const Vector3f& force, int mode)
{
    if (!AcceptFiniteValue(*this, "force", force))
        return;
    // Forces on a kinematic body are dropped silently, here and in the other force and torque
    // methods.
    if (m_Actor != nullptr && !m_Actor->readBodyFlag(kPkBodyKinematic))
        m_Actor->addForce(force, mode, true);
}

void Rigidbody::AddRelativeForce(const Vector3f& force, int mode)
{
    if (!AcceptFiniteValue(*this, "force", force))
        return;
    if (m_Actor != nullptr && !m_Actor->readBodyFlag(kPkBodyKinematic))
        m_Actor->addLocalForce(force, mode, true);
}

void Rigidbody::AddTorque(const Vector3f& torque, int mode)
{
    if (!AcceptFiniteValue(*this, "torque", torque))
        return;
    if (m_Actor != nullptr && !m_Actor->readBodyFlag(kPkBodyKinematic))
        m_Actor->addTorque(torque, mode, true);
}

void Rigidbody::AddRelativeTorque(const Vector3f& torque, int mode)
{
    if (!AcceptFiniteValue(*this, "torque", torque))
        return;
    if (m_Actor != nullptr && !m_Actor->readBodyFlag(kPkBodyKinematic))
        m_Actor->addLocalTorque(torque, mode, true);
}

void Rigidbody::AddForceAtPosition(const Vector3f& force, const Vector3f& position, int mode)
{
    // Both values must pass before either is used; a bad force is refused first and the position
    // is then not looked at.
    if (!AcceptFiniteValue(*this, "force", force) || !AcceptFiniteValue(*this, "position", position))
        return;
    if (m_Actor != nullptr && !m_Actor->readBodyFlag(kPkBodyKinematic))
        m_Actor->addForceAtPosition(force, position, mode, true);
}

void Rigidbody::TransformChanged(uint32_t flags)
{
    Transform* transform = GetTransform();
    if (m_Actor == nullptr || transform == nullptr)
        return;
    const bool kinematic = m_Actor->readBodyFlag(kPkBodyKinematic);
    PhysicsManager* manager = GetPhysicsManager();
    // The manager writing poses back: an awake dynamic body is already where it says.
    if (manager != nullptr && !manager->GetTransformMessagesEnabled() && !kinematic && !m_Actor->isSleeping())
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    // Matters to kinematic bodies only: with bit 0x10 set they get just the move goal, without it
    // they are also placed at once. Dynamic bodies are placed either way.
    const bool placeNow = (flags & 0x10) == 0;
    // Needs both bits, so a change of one alone falls through to the narrower branches below. A
    // change of scale takes the whole pose as well.
    if ((flags & kPositionAndRotationChanged) == kPositionAndRotationChanged || (flags & kScaleChanged) != 0)
    {
        const PkPose pose(rotation, position);
        if (!kinematic)
        {
            m_Actor->setGlobalPose(pose);
            if (m_InterpolationNode != nullptr)
                m_InterpolationNode->teleport = true;
            return;
        }
        if (placeNow)
            m_Actor->setGlobalPose(pose);
        m_Actor->moveGlobalPose(pose);
        m_DrivenByTransform = true;
    }
    else if ((flags & kRotationChanged) != 0)
    {
        // Only the rotation is written, so the actor keeps the position it has. The position
        // branch below likewise leaves its rotation alone.
        if (!kinematic)
        {
            m_Actor->setGlobalOrientationQuat(rotation);
            if (m_InterpolationNode != nullptr)
                m_InterpolationNode->teleport = true;
            return;
        }
        if (placeNow)
            m_Actor->setGlobalOrientationQuat(rotation);
        m_Actor->moveGlobalOrientationQuat(rotation);
        m_DrivenByTransform = true;
    }
    else if ((flags & kPositionChanged) != 0)
    {
        if (!kinematic)
        {
            m_Actor->setGlobalPosition(position);
            if (m_InterpolationNode != nullptr)
                m_InterpolationNode->teleport = true;
            return;
        }
        if (placeNow)
            m_Actor->setGlobalPosition(position);
        m_Actor->moveGlobalPosition(position);
        // As in the other branches, marks the kinematic body as driven by its transform until a
        // setter or move call takes over.
        m_DrivenByTransform = true;
    }
}
