/*
 * Drives a kit capsule controller that moves a game object by sweeps instead of forces. Create
 * builds the capsule from the stored fields; Move sweeps it, sends the collected hits to
 * listeners, and only then writes the resulting position, velocity and flags back.
 * ApplyRootMotion, reached through an animator message, adds gravity to the animated step and
 * hands it to Move. Changes to the transform from elsewhere come in through TransformChanged, and
 * m_MovingTransform keeps Move's own write from coming back that way.
 */
#include "Runtime/Physics/CharacterController.h"

#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkController.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/RootMotionData.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/ComponentFitBounds.h"
#include "Runtime/Physics/ManagedPhysicsRecords.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Services/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(CharacterController, kConcreteClass,
                                            &CharacterController::InitializeClass, nullptr, nullptr)
VORNA_IMPLEMENT_SERIALIZE(CharacterController)

namespace
{
constexpr float kCharacterControllerMinimumSize = 1e-5f;

// Collects the shapes a move touched, for the controllers whose game objects listen. Moves made
// from inside a hit message collect into the fresh array the outer move left behind.
class ControllerHitReport : public PkUserControllerHitReport
{
  public:
    int onShapeHit(const PkControllerShapeHit& hit) override
    {
        CharacterController* controller =
            hit.controller != nullptr ? static_cast<CharacterController*>(hit.controller->getUserData())
                                      : nullptr;
        GameObject* gameObject = controller != nullptr ? controller->GetGameObject() : nullptr;
        // Hits are dropped here when nobody listens, so such moves gather no records.
        if (gameObject == nullptr || !gameObject->WillHandleMessage(kOnControllerColliderHit))
            return 0;
        ControllerHitRecord record;
        record.collider = hit.shape != nullptr ? static_cast<Collider*>(hit.shape->getUserData()) : nullptr;
        record.point = Vector3f((float)hit.worldPos.x, (float)hit.worldPos.y, (float)hit.worldPos.z);
        record.normal = hit.worldNormal;
        record.moveDirection = hit.dir;
        record.moveLength = hit.length;
        m_Hits.push_back(record);
        return 0;
    }
    int onControllerHit(PkController&, PkController&) override { return 0; }

    dynamic_array<ControllerHitRecord> TakeHits()
    {
        // Swapping leaves m_Hits empty, so no hit is delivered twice, and a nested Move appends to
        // a different array from the one the outer Move is looping over.
        dynamic_array<ControllerHitRecord> hits(MemoryLabel::Physics);
        std::swap(hits, m_Hits);
        return hits;
    }

  private:
    dynamic_array<ControllerHitRecord> m_Hits{MemoryLabel::Physics};
};

// One report serves all controllers; the user data of the controller in each hit tells whose it
// is.
ControllerHitReport& GetControllerHitReport()
{
    static ControllerHitReport s_ControllerHitReport;
    return s_ControllerHitReport;
}

PkExtendedVec3 CharacterControllerExtended(const Vector3f& v)
{
    return PkExtendedVec3{v.x, v.y, v.z};
}

Vector3f CharacterControllerPosition(const PkController& controller)
{
    const PkExtendedVec3& p = controller.getPosition();
    return Vector3f((float)p.x, (float)p.y, (float)p.z);
}
} // namespace

CharacterController::CharacterController(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

CharacterController::~CharacterController()
{
    // The capsule has to be released here, because a base destructor can no longer reach this
    // class's Cleanup.
    CharacterController::Cleanup();
}

void CharacterController::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnAnimatorMoveBuiltin,
                                 &CharacterController::OnAnimatorMoveMessage, kAnimatorMoveBuiltinParameter);
}

void CharacterController::OnAnimatorMoveMessage(Object* receiver, int, MessageData& data)
{
    // The message carries the address of the sender's RootMotionData as an integer, so
    // ApplyRootMotion's applied mark gets back to the sender. Zero means there is no motion to
    // apply.
    if (data.data != 0)
        static_cast<CharacterController*>(receiver)->ApplyRootMotion(
            *reinterpret_cast<RootMotionData*>(data.data));
}

void CharacterController::Reset()
{
    Super::Reset();
    m_Center = Vector3f();
    m_MinMoveDistance = 0.0f;
    m_SkinWidth = 0.08f;
    m_SlopeLimit = 45.0f;
    m_StepOffset = 0.3f;
    m_Height = 2.0f;
    m_Radius = 0.3f;
}

void CharacterController::ResetAfterAdd()
{
    Super::ResetAfterAdd();
    AABB bounds;
    if (GetComponentFitBounds(*this, bounds))
    {
        // The centre stays: the capsule reaches from the pivot to the top of the bounds.
        SetRadius(std::max(bounds.m_Center.x + bounds.m_Extent.x, bounds.m_Center.z + bounds.m_Extent.z));
        // With the centre at the pivot, bounds from y = 0 to y = 2 give (1 + 1) * 2 = 4, so the
        // capsule spans -2 to 2 and its top meets the bounds.
        SetHeight((bounds.m_Center.y + bounds.m_Extent.y) * 2.0f);
        return;
    }
    SetRadius(0.5f);
    SetHeight(2.0f);
}

void CharacterController::FinishLoading(int mode)
{
    // Create releases an earlier capsule itself, so loading into a live controller rebuilds it
    // from the loaded fields.
    if (IsActiveInHierarchy())
        Create();
    Super::FinishLoading(mode);
}

void CharacterController::SetIsTrigger(bool trigger)
{
    if (trigger)
        ErrorStringObject("A Character Controller cannot be a trigger.", GetInstanceID());
    m_IsTrigger = false;
}

void CharacterController::GetWorldDimensions(float& radius, float& cylinderHeight) const
{
    Transform* transform = GetTransform();
    const Vector3f s = transform != nullptr ? transform->GetLossyScale() : Vector3f(1.0f, 1.0f, 1.0f);
    const float h = std::max(std::fabs(m_Height * s.y), kCharacterControllerMinimumSize);
    const float r = m_Radius * std::max(std::fabs(s.x), std::fabs(s.z));
    radius = std::max(r, kCharacterControllerMinimumSize);
    // Both caps come off the scaled height: height 2 and radius 0.3 leave 1.4 at scale 1. Under an
    // X scale of 2 the radius grows to 0.6 and only 0.8 is left.
    cylinderHeight = std::max(h - 2.0f * r, kCharacterControllerMinimumSize);
}

void CharacterController::ApplyWorldDimensions()
{
    if (m_Controller == nullptr)
        return;
    float radius, height;
    GetWorldDimensions(radius, height);
    m_Controller->setRadius(radius);
    m_Controller->setHeight(height);
}

AABB CharacterController::GetBounds() const
{
    Transform* transform = GetTransform();
    if (m_Shape == nullptr || transform == nullptr)
        return Collider::GetBounds();
    float radius, height;
    GetWorldDimensions(radius, height);
    // The capsule counts as upright however the transform is turned. Half its height is half the
    // cylinder plus one cap, so 1.4 and 0.3 give 1.0.
    return AABB(transform->TransformPoint(m_Center), Vector3f(radius, 0.5f * height + radius, radius));
}

void CharacterController::Create()
{
    Transform* transform = GetTransform();
    GameObject* gameObject = GetGameObject();
    PkScene* scene = GetPhysicsScene();
    PkControllerManager* manager = GetControllerManager();
    // Returning here leaves any present capsule untouched, since Cleanup comes later.
    if (transform == nullptr || gameObject == nullptr || scene == nullptr || manager == nullptr)
        return;
    PkCapsuleControllerDesc desc;
    desc.position = CharacterControllerExtended(transform->TransformPoint(m_Center));
    desc.upDirection = 1;
    // The limit is stored in degrees and passed as a cosine, so 45 becomes about 0.707. Angles
    // from 90 to 180 would give a negative cosine and are held at 0.
    desc.slopeLimit = std::max(0.0f, std::cos(m_SlopeLimit * 2.0f * 3.14159265358979f / 360.0f));
    desc.skinWidth = m_SkinWidth;
    desc.stepOffset = m_StepOffset;
    desc.callback = &GetControllerHitReport();
    desc.interactionFlag = 2;
    desc.userData = this;
    GetWorldDimensions(desc.radius, desc.height);
    desc.climbingMode = 1;
    // The old capsule goes before the check, so illegal parameters leave no capsule at all rather
    // than an outdated one.
    Cleanup();
    if (!desc.IsValid())
    {
        ErrorStringObject("This Character Controller has some illegal parameters (a negative skin width or "
                          "step offset?); it has no capsule.",
                          GetInstanceID());
        return;
    }
    m_Controller = manager->createCapsuleController(*scene, desc);
    if (m_Controller == nullptr)
    {
        ErrorStringObject(
            "Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?",
            GetInstanceID());
        return;
    }
    PkActor* actor = m_Controller->getActor();
    // The shape belongs to the controller's actor. It is only borrowed here and must not be used
    // once the controller is released.
    m_Shape = actor != nullptr && actor->getNbShapes() > 0 ? actor->getShapes()[0] : nullptr;
    if (m_Shape != nullptr)
    {
        // onShapeHit reads this pointer to name the collider when another controller runs into
        // this capsule.
        m_Shape->setUserData(this);
        m_Shape->setGroup((uint16_t)gameObject->GetLayer());
    }
    m_Controller->setCollision(m_DetectCollisions);
}

void CharacterController::ScaleChanged()
{
    ApplyWorldDimensions();
}

void CharacterController::Cleanup()
{
    if (m_Controller != nullptr)
        if (PkControllerManager* manager = GetControllerManager())
            manager->releaseController(*m_Controller);
    // Both pointers are cleared even when the manager is gone, so a second call does nothing and
    // the other methods see that there is no capsule.
    m_Controller = nullptr;
    m_Shape = nullptr;
}

void CharacterController::TransformChanged(uint32_t flags)
{
    Transform* transform = GetTransform();
    // Without the m_MovingTransform test, the position Move writes would come back as an outside
    // change and clear the vertical speed on every move.
    if (m_Controller == nullptr || m_MovingTransform || transform == nullptr)
        return;
    if ((flags & kColliderScaleChanged) != 0)
        ApplyWorldDimensions();
    if ((flags & kColliderPositionChanged) != 0)
    {
        m_Controller->setPosition(CharacterControllerExtended(transform->TransformPoint(m_Center)));
        // A move from outside is a jump to a new place, so the speed of an earlier fall is not
        // carried along.
        m_VerticalSpeed = 0.0f;
    }
}

void CharacterController::SetRadius(float radius)
{
    m_Radius = radius;
    ApplyWorldDimensions();
}

void CharacterController::SetHeight(float height)
{
    m_Height = height;
    ApplyWorldDimensions();
}

int CharacterController::Move(const Vector3f& motion)
{
    GameObject* gameObject = GetGameObject();
    PhysicsManager* manager = GetPhysicsManager();
    if (m_Controller == nullptr || gameObject == nullptr)
        return 0;
    const Vector3f before = CharacterControllerPosition(*m_Controller);
    m_Controller->reportSceneChanged();
    const uint32_t groups =
        manager != nullptr ? manager->GetLayerCollisionMask((int)gameObject->GetLayer()) : 0xFFFFFFFFu;
    uint32_t flags = 0;
    m_Controller->move(motion, groups, m_MinMoveDistance, flags, 1.0f);

    // Listeners must not destroy objects at once while the remaining hits still refer to them. The
    // earlier setting is restored rather than cleared, because this Move may itself run inside
    // another one's message.
    const bool wasForbidden = IsImmediateDestroyForbidden();
    SetImmediateDestroyForbidden(true);
    dynamic_array<ControllerHitRecord> hits = GetControllerHitReport().TakeHits();
    for (const ControllerHitRecord& hit : hits)
    {
        MessageData data;
        data.type = kControllerHitParameter;
        // This address points into the local array, so a listener must not keep it after Move
        // returns.
        data.data = reinterpret_cast<intptr_t>(&hit);
        data.scriptingObject = CreateManagedControllerColliderHit(*this, hit);
        gameObject->SendEngineMessage(kOnControllerColliderHit, data);
        if (m_Controller == nullptr)
        {
            // A listener switched the controller off: the rest of the move is not applied.
            SetImmediateDestroyForbidden(wasForbidden);
            return (int)flags;
        }
    }
    SetImmediateDestroyForbidden(wasForbidden);

    m_CollisionFlags = (int)flags;
    // Touching ground ends a fall, but an upward speed is kept. Otherwise ApplyRootMotion would go
    // on adding gravity to a character that stands still.
    if ((flags & kPkCollisionDown) != 0 && m_VerticalSpeed < 0.0f)
        m_VerticalSpeed = 0.0f;
    // Read after the messages, so a listener's own move or jump counts and the transform is not
    // put back to an older place.
    const Vector3f after = CharacterControllerPosition(*m_Controller);
    TimeManager* time = GetTimeManagerPtr();
    // The velocity comes from the distance really covered, not the one asked for: 0.1 units at 50
    // steps a second gives 5. It is zero without a time manager.
    m_Velocity = (after - before) * (time != nullptr ? time->GetInvDeltaTime() : 0.0f);
    if (Transform* transform = GetTransform())
    {
        m_MovingTransform = true;
        transform->MoveLocalPointTo(m_Center, after);
        m_MovingTransform = false;
    }
    return (int)flags;
}

bool CharacterController::ApplyRootMotion(RootMotionData& motion)
{
    // A disabled controller returns before touching the motion, so the applied mark stays as the
    // sender left it.
    if (!m_Enabled)
        return false;
    TimeManager* time = GetTimeManagerPtr();
    PhysicsManager* manager = GetPhysicsManager();
    const float dt = time != nullptr ? time->GetDeltaTime() : 0.0f;
    // The speed builds up from call to call, whatever the gravity weight: gravity of -10 and a
    // step of 0.02 add -0.2 each time, until Move finds ground.
    m_VerticalSpeed += (manager != nullptr ? manager->GetGravity().y : 0.0f) * dt;
    const float w = std::clamp(motion.gravityWeight, 0.0f, 1.0f);
    Vector3f step = motion.deltaPosition;
    // The weight blends falling with the animation's own rise. With dt 0.02, speed -5, weight 0.25
    // and an animated rise of 0.04, the step is -0.025 + 0.03 = 0.005.
    step.y = dt * m_VerticalSpeed * w + motion.deltaPosition.y * (1.0f - w);
    Move(step);
    if (Transform* transform = GetTransform())
        transform->SetRotation(motion.targetRotation);
    motion.applied = true;
    return true;
}
