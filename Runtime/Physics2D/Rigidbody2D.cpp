/*
 * Keeps a Box2D body in step with a rigidbody component's serialized settings and its transform.
 * The settings live in the fields, and the setters refuse non-finite numbers, store the clamped
 * value and push it to the body if there is one, so they also work before CreateBody and after
 * DestroyBody. While a velocity override is pending, the velocity setters and getters work on the
 * saved values in m_State, which RestoreLinearVelocity and RestoreAngularVelocity later put back
 * on the body. TransformChanged carries outside moves into the body, and OnAnimatorMoveMessage
 * turns root motion into body motion.
 */
#include "Runtime/Physics2D/Rigidbody2D.h"

#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/RefusedValue.h"
#include "Runtime/Objects/RootMotionData.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Physics2DWorld.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Services/TimeManager.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_shape.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <vector>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(Rigidbody2D, kConcreteClass, &Rigidbody2D::InitializeClass,
                                            nullptr, nullptr)
VORNA_IMPLEMENT_SERIALIZE(Rigidbody2D)

namespace
{
// Box2D replaces a mass of zero or less with 1, so this floor keeps a very light body light.
constexpr float kMinimumMass2D = 0.0001f;

// The z angle in radians, the unit in which Box2D takes a body's angle; tilt about x and y has no
// place in the 2D world.
float WorldAngle2D(const Transform& transform)
{
    Vector3f euler;
    QuaternionToEuler(euler, transform.GetRotation());
    return euler.z;
}

// Tells the manager's own transform writes from outside moves: the manager has its collider
// transform messages switched off while it writes. Without a manager each change counts as an
// outside one.
bool ManagerWritingTransforms2D()
{
    const Physics2DManager* manager = GetPhysics2DManager();
    return manager != nullptr && !manager->GetColliderTransformMessagesEnabled();
}

// Copies the joints into a vector first, because destroying or re-creating a joint changes the
// body's joint list while it would be walked. A null body gives an empty list, and joints without
// a component pointer are left out.
std::vector<Joint2D*> AttachedJoints2D(b2Body* body)
{
    std::vector<Joint2D*> joints;
    for (b2JointEdge* edge = body != nullptr ? body->GetJointList() : nullptr; edge != nullptr;
         edge = edge->next)
        if (Joint2D* joint = reinterpret_cast<Joint2D*>(edge->joint->GetUserData().pointer))
            joints.push_back(joint);
    return joints;
}
} // namespace

Rigidbody2D::Rigidbody2D(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

Rigidbody2D::~Rigidbody2D()
{
    // DestroyBody returns early when there is no body, so the manager is told once more below to
    // cover that case too.
    DestroyBody();
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->RemoveRigidbody(*this);
}

// Handlers are registered by class ID as static functions that get the receiver as a plain Object,
// which is why they cast it back.
void Rigidbody2D::InitializeClass()
{
    RegisterEngineMessageHandler(kClassID, kOnTransformChanged, &Rigidbody2D::OnTransformChangedMessage,
                                 kIntParameter);
    RegisterEngineMessageHandler(kClassID, kOnAnimatorMoveBuiltin, &Rigidbody2D::OnAnimatorMoveMessage,
                                 kAnimatorMoveBuiltinParameter);
}

// Walks from the object itself up through its parents and returns the nearest rigidbody on an
// active object. An inactive owner, or the one given as skip, does not end the search; it goes on
// with the parent. Null when none is found.
Rigidbody2D* FindAttachedRigidbody2D(GameObject* gameObject, const Rigidbody2D* skip)
{
    Transform* transform = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    for (; transform != nullptr; transform = transform->GetParent())
    {
        GameObject* owner = transform->GetGameObject();
        if (owner == nullptr || !owner->IsActiveInHierarchy())
            continue;
        Component* body = owner->FindComponentDerivedFrom(Rigidbody2D::kClassID);
        if (body != nullptr && body != skip)
            return static_cast<Rigidbody2D*>(body);
    }
    return nullptr;
}

Transform* Rigidbody2D::GetTransform() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
}

// Sets the fields only; an existing body keeps its old values until FinishLoading or the setters
// push the new ones.
void Rigidbody2D::Reset()
{
    Super::Reset();
    m_Mass = 1.0f;
    m_LinearDrag = 0.0f;
    m_AngularDrag = 0.05f;
    m_GravityScale = 1.0f;
    m_FixedAngle = false;
    m_IsKinematic = false;
    m_Interpolate = kRigidbody2DInterpolateNone;
    m_SleepingMode = kRigidbody2DStartAwake;
    m_CollisionDetection = 0;
}

void Rigidbody2D::CheckConsistency()
{
    Super::CheckConsistency();
    // Works on the fields alone, without touching the body. Numbers are clamped to the nearest
    // limit, while an unknown mode falls back to its default, as no mode is nearest to it.
    m_Mass = ClampPhysics2D(m_Mass, kMinimumMass2D, kPhysics2DLargeValue);
    m_LinearDrag = ClampPhysics2D(m_LinearDrag, 0.0f, kPhysics2DLargeValue);
    m_AngularDrag = ClampPhysics2D(m_AngularDrag, 0.0f, kPhysics2DLargeValue);
    m_GravityScale = ClampPhysics2D(m_GravityScale, -kPhysics2DLargeValue, kPhysics2DLargeValue);
    if (m_Interpolate > kRigidbody2DExtrapolate)
        m_Interpolate = kRigidbody2DInterpolateNone;
    if (m_SleepingMode > kRigidbody2DStartAsleep)
        m_SleepingMode = kRigidbody2DStartAwake;
    if (m_CollisionDetection > 1)
        m_CollisionDetection = 0;
}

// Returns the existing body when there is one, so it can be called freely; null means there is no
// world yet.
b2Body* Rigidbody2D::CreateBody()
{
    if (m_Body != nullptr)
        return m_Body;
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr)
        return nullptr;
    b2BodyDef def;
    def.type = m_IsKinematic ? b2_kinematicBody : b2_dynamicBody;
    // Leads from the Box2D body back to this component, so the body must not outlive it; the
    // destructor sees to that through DestroyBody.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.bullet = m_CollisionDetection == 1;
    def.linearDamping = m_LinearDrag;
    def.angularDamping = m_AngularDrag;
    def.gravityScale = m_GravityScale;
    def.fixedRotation = m_FixedAngle;
    def.allowSleep = m_SleepingMode != kRigidbody2DNeverSleep;
    def.awake = m_SleepingMode != kRigidbody2DStartAsleep;
    Transform* transform = GetTransform();
    // The pose is read only for an active object; otherwise the body starts at the origin with
    // angle 0.
    if (transform != nullptr && IsActiveInHierarchy())
    {
        const Vector3f position = transform->GetPosition();
        const float angle = WorldAngle2D(*transform);
        // A placement past what a float holds (a huge parent scale) cannot enter the world.
        if (IsFiniteValue(Vector2f(position.x, position.y)) && std::isfinite(angle))
        {
            def.position.Set(position.x, position.y);
            def.angle = angle;
        }
        else
            LogRefusedValue(*this, "position", FormatRefusedValue(position), "is not finite",
                            "the body starts at the origin");
    }
    m_Body = world->CreateBody(&def);
    // The new body has no fixtures yet, so this gives it m_Mass with the centre at the origin and,
    // unless the angle is fixed, an inertia of 1.
    ApplyMassData();
    // A fresh body has no earlier pose to interpolate from.
    m_State.previousPoseValid = false;
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->AddRigidbody(*this);
    return m_Body;
}

// Takes everything off the body before the world frees it: colliders, then contacts, then joints.
// m_Body stays valid until the end because those steps still need it.
void Rigidbody2D::DestroyBody()
{
    if (m_Body == nullptr)
        return;
    // Collected before the first rebuild, since rebuilding changes the fixture list being walked.
    // One collider may own many fixtures, such as one for each convex piece of a polygon, and must
    // be handled once.
    std::vector<Collider2D*> colliders;
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
    {
        Collider2D* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
        if (collider != nullptr && std::find(colliders.begin(), colliders.end(), collider) == colliders.end())
            colliders.push_back(collider);
    }
    const bool active = GetGameObject() != nullptr && IsActiveInHierarchy();
    for (Collider2D* collider : colliders)
    {
        // This rigidbody is passed as the one to skip, so that the new fixtures do not land on the
        // body that is about to go.
        if (active)
            collider->Recreate(false, this);
        else
            collider->DestroyFixtures(false);
    }
    GetCollisionListener2D().RemoveRigidbodyContacts(this);
    // Box2D frees the joints still attached to a body it destroys, which would leave the Joint2D
    // components holding dead pointers, so they let go first.
    DestroyJoints();
    if (b2World* world = GetPhysics2DWorld())
        world->DestroyBody(m_Body);
    m_Body = nullptr;
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->RemoveRigidbody(*this);
}

void Rigidbody2D::Deactivate(DeactivateOperation operation)
{
    DestroyBody();
    Super::Deactivate(operation);
}

void Rigidbody2D::DestroyJoints()
{
    for (Joint2D* joint : AttachedJoints2D(m_Body))
        joint->DestroyJoint(0);
}

void Rigidbody2D::RecreateJoints()
{
    for (Joint2D* joint : AttachedJoints2D(m_Body))
        joint->ReCreate();
}

// Box2D would derive the mass from the fixtures' densities; here the shapes only give the centre
// and the spread, and m_Mass sets the scale. It must run again after each Box2D call that
// recomputes the mass, such as SetType and SetFixedRotation.
void Rigidbody2D::ApplyMassData()
{
    if (m_Body == nullptr || m_Body->GetType() != b2_dynamicBody)
        return;
    float shapesMass = 0.0f;
    b2Vec2 weightedCenter(0.0f, 0.0f);
    float inertiaAboutOrigin = 0.0f;
    for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
    {
        const Collider2D* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
        // Triggers add no weight and do not shift the centre of mass.
        if (fixture->IsSensor() || (collider != nullptr && collider->GetIsTrigger()))
            continue;
        b2MassData shape;
        // Density 1 makes a shape's mass equal to its area, so larger shapes weigh more in the
        // centre and the inertia.
        fixture->GetShape()->ComputeMass(&shape, 1.0f);
        shapesMass += shape.mass;
        weightedCenter += shape.mass * shape.center;
        inertiaAboutOrigin += shape.I;
    }
    b2MassData data;
    data.mass = m_Mass;
    data.center.SetZero();
    float inertiaAboutCenter = 1.0f;
    if (shapesMass > 0.0f)
    {
        data.center = (1.0f / shapesMass) * weightedCenter;
        // The parallel axis theorem moves the sum from the body origin to the centre of mass, then
        // it is scaled to the wanted mass. A 2 by 2 box centred at (1, 0) has mass 4 and inertia
        // 6.667 about the origin, so 2.667 about its centre; with m_Mass 2 that becomes 1.333, and
        // data.I below is 1.333 + 2 * 1 = 3.333.
        const float shapesInertia = inertiaAboutOrigin - shapesMass * b2Dot(data.center, data.center);
        inertiaAboutCenter = shapesInertia * m_Mass / shapesMass;
        // Written as a negation so that a NaN also ends up with the fallback of 1.
        if (!(inertiaAboutCenter > 0.0f))
            inertiaAboutCenter = 1.0f;
    }
    if (m_FixedAngle)
        inertiaAboutCenter = 0.0f;
    // Box2D takes the inertia about the body origin.
    data.I = inertiaAboutCenter + m_Mass * b2Dot(data.center, data.center);
    m_Body->SetMassData(&data);
}

void Rigidbody2D::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Before a body is made of them: the world refuses a body with a NaN damping.
    const struct
    {
        const char* field;
        float* value;
        float fallback;
    } loaded[] = {{"m_Mass", &m_Mass, 1.0f},
                  {"m_LinearDrag", &m_LinearDrag, 0.0f},
                  {"m_AngularDrag", &m_AngularDrag, 0.05f},
                  {"m_GravityScale", &m_GravityScale, 1.0f}};
    // The fallbacks are the values Reset gives. Clamping comes after this loop and so works on
    // finite numbers.
    for (const auto& field : loaded)
        if (!std::isfinite(*field.value))
        {
            LogRefusedValue(*this, field.field, FormatRefusedValue(*field.value), "is not finite",
                            FormatRefusedValue(field.fallback) + " is used");
            *field.value = field.fallback;
        }
    m_LinearDrag = ClampPhysics2D(m_LinearDrag, 0.0f, kPhysics2DLargeValue);
    m_AngularDrag = ClampPhysics2D(m_AngularDrag, 0.0f, kPhysics2DLargeValue);
    if (GetGameObject() != nullptr && IsActiveInHierarchy() && m_Body == nullptr)
        CreateBody();
    // Pushes the loaded fields to a body that may have existed before the load and still hold old
    // values. Skipped when either bit 1 or bit 4 is set in the mode; bit 4 rebuilds the colliders
    // below instead.
    if ((mode & 5) == 0)
    {
        SetMass(m_Mass);
        if (m_Body != nullptr && !m_State.linearOverridePending)
            m_Body->SetLinearDamping(m_LinearDrag);
        if (m_Body != nullptr && !m_State.angularOverridePending)
            m_Body->SetAngularDamping(m_AngularDrag);
        SetGravityScale(m_GravityScale);
        SetIsKinematic(m_IsKinematic);
        if (m_Body != nullptr)
        {
            m_Body->SetFixedRotation(m_FixedAngle);
            // Must follow SetFixedRotation, which makes Box2D recompute the mass from the fixtures
            // when the setting changes.
            ApplyMassData();
            m_Body->SetBullet(m_CollisionDetection == 1);
        }
        m_State.previousPoseValid = false;
        SetSleepingMode(m_SleepingMode);
    }
    if ((mode & 4) != 0)
        RecreateColliders();
}

void Rigidbody2D::SetMass(float mass)
{
    if (!AcceptFiniteValue(*this, "mass", mass))
        return;
    // An outright refusal is kept for non-finite input; zero or a negative mass is raised to the
    // minimum.
    m_Mass = ClampPhysics2D(mass, kMinimumMass2D, kPhysics2DLargeValue);
    ApplyMassData();
}

void Rigidbody2D::SetGravityScale(float scale)
{
    if (!AcceptFiniteValue(*this, "gravityScale", scale))
        return;
    m_GravityScale = ClampPhysics2D(scale, -kPhysics2DLargeValue, kPhysics2DLargeValue);
    // With an override pending the new scale stays in the field, and RestoreLinearVelocity hands
    // it to the body later.
    if (m_Body == nullptr || m_State.linearOverridePending)
        return;
    m_Body->SetGravityScale(m_GravityScale);
    // A sleeping body is not simulated, so it would hang in place under its new gravity unless
    // woken.
    if (m_GravityScale != 0.0f)
        m_Body->SetAwake(true);
}

void Rigidbody2D::SetFixedAngle(bool fixed)
{
    m_FixedAngle = fixed;
    if (m_Body == nullptr)
        return;
    m_Body->SetFixedRotation(fixed);
    // Box2D has just recomputed the mass from the fixtures' densities, so m_Mass and the inertia
    // are put back.
    ApplyMassData();
}

void Rigidbody2D::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    if (m_Body == nullptr)
        return;
    m_Body->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    // SetType also recomputes the mass. For a kinematic body this call returns at once, so the
    // mass matters again only on the way back to dynamic.
    ApplyMassData();
    m_Body->SetAwake(true);
    if (!kinematic)
        return;
    if (m_State.linearOverridePending || m_State.angularOverridePending)
    {
        m_State.savedLinearVelocity = Vector2f();
        m_State.savedAngularVelocity = 0.0f;
    }
    else
    {
        // Nothing slows a kinematic body down, since forces and damping do not act on it, so a
        // leftover velocity would carry it on for good.
        m_Body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        m_Body->SetAngularVelocity(0.0f);
    }
}

void Rigidbody2D::SetInterpolation(int mode)
{
    // A mode outside the range turns interpolation off. The manager is handed the rigidbody again,
    // as after a change of parent; without a body this can wait, because CreateBody adds it.
    m_Interpolate =
        uint8_t(mode >= 0 && mode <= kRigidbody2DExtrapolate ? mode : kRigidbody2DInterpolateNone);
    if (Physics2DManager* manager = GetPhysics2DManager(); manager != nullptr && m_Body != nullptr)
        manager->AddRigidbody(*this);
}

void Rigidbody2D::SetSleepingMode(int mode)
{
    m_SleepingMode = uint8_t(mode >= 0 && mode <= kRigidbody2DStartAsleep ? mode : kRigidbody2DStartAwake);
    if (m_Body == nullptr)
        return;
    // Starting asleep matters only when the body is created; set later, it allows sleep but does
    // not send the body to sleep.
    m_Body->SetSleepingAllowed(m_SleepingMode != kRigidbody2DNeverSleep);
    if (m_SleepingMode == kRigidbody2DNeverSleep)
        m_Body->SetAwake(true);
}

void Rigidbody2D::SetLinearDrag(float drag)
{
    if (!AcceptFiniteValue(*this, "drag", drag))
        return;
    m_LinearDrag = ClampPhysics2D(drag, 0.0f, kPhysics2DLargeValue);
    // A pending override keeps its own damping until its step ends.
    if (m_Body != nullptr && !m_State.linearOverridePending)
        m_Body->SetLinearDamping(m_LinearDrag);
}

void Rigidbody2D::SetAngularDrag(float drag)
{
    if (!AcceptFiniteValue(*this, "angularDrag", drag))
        return;
    m_AngularDrag = ClampPhysics2D(drag, 0.0f, kPhysics2DLargeValue);
    if (m_Body != nullptr && !m_State.angularOverridePending)
        m_Body->SetAngularDamping(m_AngularDrag);
}

void Rigidbody2D::SetVelocity(const Vector2f& velocity)
{
    if (!AcceptFiniteValue(*this, "velocity", velocity))
        return;
    // The body is moving at the override's velocity now, so the new value replaces the saved one
    // and takes effect at the restore. GetVelocity reads the same place, so a caller gets back
    // what it set.
    if (m_State.linearOverridePending)
    {
        m_State.savedLinearVelocity = velocity;
        return;
    }
    if (m_Body == nullptr || m_Body->GetType() == b2_staticBody)
        return;
    const b2Vec2 value(velocity.x, velocity.y);
    // Only a real velocity wakes the body; setting zero leaves a sleeping one at rest.
    if (value.LengthSquared() > 0.0f)
        m_Body->SetAwake(true);
    m_Body->SetLinearVelocity(value);
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    if (!AcceptFiniteValue(*this, "angularVelocity", degreesPerSecond))
        return;
    // Callers use degrees and Box2D radians, and the saved value is in radians as well: 180
    // degrees per second is stored as about 3.1416.
    const float radians = degreesPerSecond * kDegreesToRadians2D;
    if (m_State.angularOverridePending)
    {
        m_State.savedAngularVelocity = radians;
        return;
    }
    if (m_Body == nullptr || m_Body->GetType() == b2_staticBody)
        return;
    if (radians != 0.0f)
        m_Body->SetAwake(true);
    m_Body->SetAngularVelocity(radians);
}

Vector2f Rigidbody2D::GetVelocity() const
{
    if (m_State.linearOverridePending)
        return m_State.savedLinearVelocity;
    if (m_Body == nullptr)
        return Vector2f();
    return Vector2f(m_Body->GetLinearVelocity().x, m_Body->GetLinearVelocity().y);
}

float Rigidbody2D::GetAngularVelocity() const
{
    if (m_State.angularOverridePending)
        return m_State.savedAngularVelocity * kRadiansToDegrees2D;
    return m_Body != nullptr ? m_Body->GetAngularVelocity() * kRadiansToDegrees2D : 0.0f;
}

void Rigidbody2D::AddForce(const Vector2f& force, int mode)
{
    if (!AcceptFiniteValue(*this, "force", force))
        return;
    // Box2D applies forces to dynamic bodies only, so others are left alone and not woken.
    if (m_Body == nullptr || m_Body->GetType() != b2_dynamicBody)
        return;
    m_Body->SetAwake(true);
    // An impulse changes the velocity at once, (4, 0) on a mass of 2 adding 2 along x, while a
    // force gathers until the next step. A mode other than impulse is treated as a force.
    if (mode == kForceMode2DImpulse)
        m_Body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    else
        m_Body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::AddTorque(float torque, int mode)
{
    if (!AcceptFiniteValue(*this, "torque", torque))
        return;
    if (m_Body == nullptr || m_Body->GetType() != b2_dynamicBody)
        return;
    m_Body->SetAwake(true);
    // An angular impulse acts on the spin at once; a torque works through the next step.
    if (mode == kForceMode2DImpulse)
        m_Body->ApplyAngularImpulse(torque, true);
    else
        m_Body->ApplyTorque(torque, true);
}

// Box2D knows only x and y, so z is taken from the transform and the object keeps its depth.
Vector3f Rigidbody2D::GetBodyPosition() const
{
    Transform* transform = GetTransform();
    Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f();
    if (m_Body != nullptr)
    {
        position.x = m_Body->GetPosition().x;
        position.y = m_Body->GetPosition().y;
    }
    return position;
}

Quaternionf Rigidbody2D::GetBodyRotation() const
{
    // Built from the body's angle alone, so a tilt of the transform about x or y is not part of
    // the result. The transform's full rotation is used only when there is no body.
    if (m_Body != nullptr)
        return EulerToQuaternion(Vector3f(0.0f, 0.0f, m_Body->GetAngle()));
    Transform* transform = GetTransform();
    return transform != nullptr ? transform->GetRotation() : Quaternionf::identity;
}

// Stores the body's pose, not the transform's, which may hold an interpolated position. The flag
// marks the snapshot as usable until a new body, a load or an outside move clears it.
void Rigidbody2D::RecordPreviousPose()
{
    m_State.previousPosition = GetBodyPosition();
    m_State.previousRotation = GetBodyRotation();
    m_State.previousPoseValid = true;
}

void Rigidbody2D::RestoreLinearVelocity()
{
    if (!m_State.linearOverridePending)
        return;
    // Cleared before the body is looked at, so the override also ends when the body has gone
    // meanwhile.
    m_State.linearOverridePending = false;
    if (m_Body == nullptr)
        return;
    if (m_Body->GetType() != b2_staticBody)
    {
        const b2Vec2 saved(m_State.savedLinearVelocity.x, m_State.savedLinearVelocity.y);
        m_Body->SetLinearVelocity(saved);
        if (saved.LengthSquared() > 0.0f)
            m_Body->SetAwake(true);
    }
    // Taken from the fields, not from a saved copy, so changes made through the setters during the
    // override take effect here.
    m_Body->SetGravityScale(m_GravityScale);
    m_Body->SetLinearDamping(m_LinearDrag);
}

void Rigidbody2D::RestoreAngularVelocity()
{
    if (!m_State.angularOverridePending)
        return;
    m_State.angularOverridePending = false;
    if (m_Body == nullptr)
        return;
    if (m_Body->GetType() != b2_staticBody)
    {
        m_Body->SetAngularVelocity(m_State.savedAngularVelocity);
        if (m_State.savedAngularVelocity != 0.0f)
            m_Body->SetAwake(true);
    }
    // SetAngularVelocityToward set the damping to zero, and SetAngularDrag kept off the body
    // meanwhile; the current field value is written now.
    m_Body->SetAngularDamping(m_AngularDrag);
}

void Rigidbody2D::ResetInvalidPose()
{
    if (m_Body == nullptr)
        return;
    // Both the pose and the velocities are cleared, as a velocity left over would carry the body
    // off from the origin again in the next step.
    m_Body->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
    if (m_Body->GetType() != b2_staticBody)
    {
        m_Body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        m_Body->SetAngularVelocity(0.0f);
    }
    RecreateJoints();
}

void Rigidbody2D::RecreateColliders()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    std::vector<Component*> colliders;
    // Children are searched too, since a rigidbody can serve colliders further down the hierarchy,
    // as FindAttachedRigidbody2D shows by walking up. Disabled colliders are passed over.
    gameObject->GetComponentsInChildren(false, Collider2D::kClassID, colliders);
    for (Component* component : colliders)
    {
        Collider2D& collider = *static_cast<Collider2D*>(component);
        if (collider.GetEnabled())
            collider.Recreate(false);
    }
}

void Rigidbody2D::OnTransformChangedMessage(Object* receiver, int, MessageData& data)
{
    static_cast<Rigidbody2D*>(receiver)->TransformChanged(uint32_t(data.GetInt()));
}

void Rigidbody2D::TransformChanged(uint32_t flags)
{
    if (m_Body == nullptr)
        return;
    // Read once, because it decides both whether the change is ignored and whether it later counts
    // as an outside move.
    const bool managerWriting = ManagerWritingTransforms2D();
    // A sleeping or kinematic child body is carried along by its moving parent; an awake dynamic
    // one keeps its own pose.
    if (managerWriting && (m_State.writing || (m_Body->GetType() != b2_kinematicBody && m_Body->IsAwake())))
        return;
    // A new parent is reported to the manager even when the pose itself did not change.
    if ((flags & kTransform2DParentChanged) != 0)
        if (Physics2DManager* manager = GetPhysics2DManager())
            manager->AddRigidbody(*this);
    Transform* transform = GetTransform();
    if (transform == nullptr)
        return;
    const bool positionFlagged = (flags & kTransform2DPositionChanged) != 0;
    const bool rotationFlagged = (flags & kTransform2DRotationChanged) != 0;
    const Vector3f position = transform->GetPosition();
    bool moveCounts = positionFlagged;
    // Interpolation writes poses that lag behind the body. If the position is still the one last
    // written, nobody moved the object, and copying it would pull the body back. With 2.0 written
    // and 2.00005 read, the difference is below 0.0001 and the move does not count.
    if (positionFlagged && m_State.previousPoseValid && m_Interpolate == kRigidbody2DInterpolate &&
        std::fabs(position.x - m_State.lastWrittenPosition.x) < 0.0001f &&
        std::fabs(position.y - m_State.lastWrittenPosition.y) < 0.0001f)
        moveCounts = false;
    if (positionFlagged || rotationFlagged)
    {
        // Starts from the body's own pose so that a change of rotation alone keeps its position,
        // and a change of position alone its angle.
        b2Vec2 bodyPosition = m_Body->GetPosition();
        float angle = m_Body->GetAngle();
        if (positionFlagged)
            bodyPosition.Set(position.x, position.y);
        if (rotationFlagged)
            angle = WorldAngle2D(*transform);
        if (rotationFlagged || moveCounts)
        {
            m_Body->SetTransform(bodyPosition, angle);
            m_Body->SetAwake(true);
        }
    }
    // An outside move ends a pending override, so the body does not run on toward an old target
    // from its new place. Clearing the previous pose keeps interpolation from sweeping across the
    // jump.
    if (!managerWriting)
    {
        if (moveCounts)
            m_State.previousPoseValid = false;
        if (positionFlagged)
            RestoreLinearVelocity();
        if (rotationFlagged)
            RestoreAngularVelocity();
    }
    // Scale counts here although the body's pose has none; a change of parent alone leaves the
    // joints as they are.
    if ((flags & (kTransform2DPositionChanged | kTransform2DRotationChanged | kTransform2DScaleChanged)) != 0)
        RecreateJoints();
}

void Rigidbody2D::OnAnimatorMoveMessage(Object* receiver, int, MessageData& data)
{
    if (data.data == 0)
        return;
    Rigidbody2D& body = *static_cast<Rigidbody2D*>(receiver);
    RootMotionData& motion = *reinterpret_cast<RootMotionData*>(data.data);
    b2Body* b2 = body.m_Body;
    // The applied flag is shared through the message data, so the same motion is not used twice.
    if (b2 == nullptr || motion.applied)
        return;
    Vector3f targetEuler;
    QuaternionToEuler(targetEuler, motion.targetRotation);
    if (b2->GetType() == b2_kinematicBody)
    {
        // A kinematic body is moved directly by the step and turned to the target angle; no
        // velocity is involved.
        b2->SetTransform(b2->GetPosition() + b2Vec2(motion.deltaPosition.x, motion.deltaPosition.y),
                         targetEuler.z);
    }
    else
    {
        Transform* transform = body.GetTransform();
        TimeManager* time = GetTimeManagerPtr();
        const Quaternionf rotation = transform != nullptr ? transform->GetRotation() : Quaternionf::identity;
        // The time manager's, which stays finite for a frame that took no time.
        const float k = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
        // The step divided by the frame time is a velocity, turned into the object's own axes so
        // that its vertical part can be blended apart from the rest.
        Vector3f local = RotateVectorByQuat(Conjugate(rotation), motion.deltaPosition * k);
        const b2Vec2 velocity = b2->GetLinearVelocity();
        const float vertical =
            RotateVectorByQuat(Conjugate(rotation), Vector3f(velocity.x, velocity.y, 0.0f)).y;
        // A gravity weight of 1 keeps the body's own vertical speed, so it goes on falling; 0
        // takes the animation's.
        local.y = motion.gravityWeight * vertical + (1.0f - motion.gravityWeight) * local.y;
        const Physics2DSettings* settings = GetPhysics2DSettings();
        if (body.m_GravityScale > 0.0f && settings != nullptr)
        {
            const Vector2f gravity = settings->GetGravity();
            // Cancels the share of gravity that the animation replaces. With weight 0, scale 1,
            // mass 2 and gravity (0, -10) the factor is -2 and the force (0, 20) holds the body up
            // exactly; with weight 1 the force is zero.
            const float factor = -(1.0f - motion.gravityWeight) * body.m_GravityScale * body.m_Mass;
            body.AddForce(Vector2f(gravity.x * factor, gravity.y * factor), kForceMode2DForce);
        }
        const Vector3f world = RotateVectorByQuat(rotation, local);
        b2->SetLinearVelocity(b2Vec2(world.x, world.y));
        if (world.x != 0.0f || world.y != 0.0f)
            b2->SetAwake(true);
        body.SetAngularVelocityToward(targetEuler.z);
    }
    b2->SetAwake(true);
    motion.applied = true;
}

void Rigidbody2D::SetAngularVelocityToward(float targetAngle)
{
    if (m_Body == nullptr)
        return;
    const float d = targetAngle - m_Body->GetAngle();
    // Wraps the difference to the range from -pi to pi so that the body turns the short way: from
    // -3 to 3 the plain difference is 6, the wrapped one about -0.283.
    const float wrapped = std::atan2(std::sin(d), std::cos(d));
    // Saved only by the first call. A second one before the restore would otherwise store the
    // override's velocity as the original.
    if (!m_State.angularOverridePending)
        m_State.savedAngularVelocity = m_Body->GetAngularVelocity();
    TimeManager* time = GetTimeManagerPtr();
    const float fixedStep = time != nullptr ? time->GetFixedDeltaTime() : 0.0f;
    if (m_Body->GetType() != b2_staticBody && fixedStep > 0.0f)
    {
        // The speed that covers the whole angle in one fixed step: -0.283 over 0.02 seconds is
        // about -14.2 radians per second.
        m_Body->SetAngularVelocity(wrapped / fixedStep);
        if (wrapped != 0.0f)
            m_Body->SetAwake(true);
    }
    // Damping would slow the turn and leave it short of the target; RestoreAngularVelocity sets it
    // again.
    m_Body->SetAngularDamping(0.0f);
    m_State.angularOverridePending = true;
}
