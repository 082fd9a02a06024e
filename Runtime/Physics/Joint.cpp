/*
 * Holds what the joint kinds share: the connected body, anchors, axis, break limits and the kit's
 * handle m_Joint, where 0 means no joint. PrepareDescription finds both actors, releases the joint
 * if either changed and has SetupAxes write the frame into each body's local space. Setters for
 * the frame go through ApplySettings with a mask of what changed, while break limits and the
 * connected body go through Create. Loading makes or releases the joint; deactivation and
 * destruction release it.
 */
#include "Runtime/Physics/Joint.h"

#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkScene.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/OrthoNormalize.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Physics/ComponentFitBounds.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <cfloat>
#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS(Joint, kAbstractClass)
VORNA_IMPLEMENT_SERIALIZE(Joint)

namespace
{
float JointKitLimit(float limit)
{
    // Positive infinity reaches the kit as the largest finite float; everything else, negative
    // infinity included, passes unchanged.
    return std::isinf(limit) && limit > 0.0f ? FLT_MAX : limit;
}

// Accepts null, so callers can pass a dereferenced body without a test of their own.
Transform* JointTransformOf(const Component* component)
{
    GameObject* gameObject = component != nullptr ? component->GetGameObject() : nullptr;
    return gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
}

// The body a joint's actor comes from: the first one on the joint's own game object.
Rigidbody* JointOwnBody(const Joint& joint)
{
    GameObject* gameObject = joint.GetGameObject();
    return gameObject != nullptr
               ? static_cast<Rigidbody*>(gameObject->FindComponentDerivedFrom(Rigidbody::kClassID))
               : nullptr;
}

// The actor of the body in the main scene, made when needed and brought to its transform.
PkActor* JointActorOf(Rigidbody& body)
{
    // The actor has to exist before it can take the pose. A body outside the main scene gives
    // null, which PrepareDescription treats as a failure for the own body and as no body for the
    // connected one.
    body.Create(true);
    body.SetPoseFromTransform();
    return body.IsInMainScene() ? body.GetActor() : nullptr;
}
} // namespace

Joint::Joint(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

Joint::~Joint()
{
    DestroyJoint();
}

Rigidbody* Joint::FindOwnBody() const
{
    return JointOwnBody(*this);
}

bool Joint::MayHaveJoint() const
{
    return GetGameObject() != nullptr && IsActiveInHierarchy();
}

void Joint::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Loading can also run over a living joint, so one that is no longer allowed is released
    // instead of left behind.
    if (MayHaveJoint())
        Create();
    else
        DestroyJoint();
}

void Joint::Deactivate(DeactivateOperation operation)
{
    DestroyJoint();
    Super::Deactivate(operation);
}

void Joint::CheckConsistency()
{
    Super::CheckConsistency();
    Rigidbody* connected = m_ConnectedBody.Dereference();
    // A body cannot be joined to itself; with the link cleared the joint ties it to the world.
    if (connected != nullptr && connected == JointOwnBody(*this))
        m_ConnectedBody = nullptr;
}

void Joint::Reset()
{
    Super::Reset();
    // At the top of what the game object draws.
    AABB bounds;
    // A centre at 1 with an extent of 0.5 puts the anchor at 1.5; without bounds it stays at the
    // origin.
    const float top = GetComponentFitBounds(*this, bounds) ? bounds.m_Center.y + bounds.m_Extent.y : 0.0f;
    m_Anchor = Vector3f(0.0f, top, 0.0f);
    m_ConnectedAnchor = Vector3f();
    m_AutoConfigureConnectedAnchor = true;
    m_Axis = Vector3f(1.0f, 0.0f, 0.0f);
}

void Joint::DestroyJoint()
{
    if (m_Joint == 0)
        return;
    // Without a scene there is nothing to release it from, but the handle is forgotten all the
    // same, so a second call does nothing.
    if (PkScene* scene = GetPhysicsScene())
        scene->releaseJoint(m_Joint);
    m_Joint = 0;
}

void Joint::SetAxis(const Vector3f& axis)
{
    m_Axis = axis;
    ApplySettings(kJointChangeAxes);
}

void Joint::SetAnchor(const Vector3f& anchor)
{
    m_Anchor = anchor;
    ApplySettings(kJointChangeAnchors);
}

void Joint::SetConnectedAnchor(const Vector3f& anchor)
{
    // While the automatic mode is on, the next SetupAxes replaces this value with the computed
    // one.
    m_ConnectedAnchor = anchor;
    ApplySettings(kJointChangeAnchors);
}

void Joint::SetAutoConfigureConnectedAnchor(bool value)
{
    m_AutoConfigureConnectedAnchor = value;
    ApplySettings(kJointChangeAll);
}

void Joint::SetEnableCollision(bool value)
{
    // A living joint takes this change directly; otherwise PrepareDescription carries it into the
    // next one.
    m_EnableCollision = value;
    if (m_Joint != 0)
        if (PkScene* scene = GetPhysicsScene())
            scene->setJointCollision(m_Joint, value);
}

void Joint::SetBreakForce(float force)
{
    // The limits reach the kit through the description, so a living joint is made again. Without
    // one the value waits for the next Create.
    m_BreakForce = force;
    if (m_Joint != 0)
        Create();
}

void Joint::SetBreakTorque(float torque)
{
    m_BreakTorque = torque;
    if (m_Joint != 0)
        Create();
}

void Joint::SetConnectedBody(Rigidbody* body)
{
    m_ConnectedBody = body;
    // Asks whether a joint is allowed, not whether one exists, so a joint that could not be made
    // before gets another try.
    if (MayHaveJoint())
        Create();
}

void Joint::CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const
{
    Transform* transform = JointTransformOf(this);
    Vector3f a = m_Axis;
    // An axis shorter than about 0.003 has no usable direction, so the x axis stands in for it.
    if (SqrMagnitude(a) < 1e-5f)
        a = Vector3f(1.0f, 0.0f, 0.0f);
    // Gives a direction square to both: axis (1, 0, 0) with anchor (0, 1, 0) yields (0, 0, 1). For
    // an anchor at zero or along the axis the product is zero, and the normal then rests on
    // OrthoNormalize alone.
    Vector3f n = Cross(a, m_Anchor);
    OrthoNormalize(&a, &n);
    if (transform == nullptr)
    {
        anchor = m_Anchor;
        axis = a;
        normal = n;
        return;
    }
    anchor = transform->TransformPoint(m_Anchor);
    axis = transform->TransformDirection(a);
    normal = transform->TransformDirection(n);
}

// Returns the world position and, in automatic mode, also rewrites m_ConnectedAnchor. With
// unturned, unscaled bodies, an own position of (0, 5, 0) and anchor of (0, 1, 0) give (0, 6, 0);
// a connected body at (0, 2, 0) then stores (0, 4, 0). Without a connected transform the stored
// anchor is in world space.
Vector3f Joint::CalculateConnectedAnchor()
{
    Rigidbody* connected = m_ConnectedBody.Dereference();
    Transform* connectedTransform = JointTransformOf(connected);
    if (m_AutoConfigureConnectedAnchor)
    {
        Transform* own = JointTransformOf(this);
        const Vector3f world = own != nullptr ? own->TransformPoint(m_Anchor) : m_Anchor;
        if (connectedTransform == nullptr)
        {
            m_ConnectedAnchor = world;
            return world;
        }
        m_ConnectedAnchor = connectedTransform->InverseTransformPoint(world);
        // Goes back through the stored value, so the result is the same as manual mode would give
        // for it.
        return connectedTransform->TransformPoint(m_ConnectedAnchor);
    }
    return connectedTransform != nullptr ? connectedTransform->TransformPoint(m_ConnectedAnchor)
                                         : m_ConnectedAnchor;
}

void Joint::SetupAxes(PkJointDesc& desc, int mask)
{
    Vector3f anchor, axis, normal;
    CalculateGlobalFrame(anchor, axis, normal);
    const Vector3f connectedAnchor = CalculateConnectedAnchor();
    Transform* own = JointTransformOf(this);
    Rigidbody* connected = m_ConnectedBody.Dereference();
    // An inactive connected body counts as none. PrepareDescription uses the same test for the
    // actor, and the two must agree, or a local frame would be paired with the world.
    Transform* other = connected != nullptr && connected->GetGameObject() != nullptr &&
                               connected->GetGameObject()->IsActiveInHierarchy()
                           ? JointTransformOf(connected)
                           : nullptr;
    if (own == nullptr)
        return;
    // The own body's frame goes to its side of the description.
    const int o = GetOwnIndex();
    // The two sides are 0 and 1, so this is the one the own body does not use.
    const int c = 1 - o;
    // The kit's frames carry no scale: directions only.
    if ((mask & kJointChangeAnchors) != 0)
        desc.localAnchor[o] = own->InverseTransformDirection(anchor - own->GetPosition());
    // Parts outside the mask are not written and keep what the description already holds.
    if ((mask & kJointChangeAxes) != 0)
    {
        desc.localNormal[o] = own->InverseTransformDirection(normal);
        desc.localAxis[o] = own->InverseTransformDirection(axis);
    }
    if (other != nullptr)
    {
        if ((mask & kJointChangeAnchors) != 0)
            desc.localAnchor[c] = other->InverseTransformDirection(connectedAnchor - other->GetPosition());
        if ((mask & kJointChangeAxes) != 0)
        {
            desc.localAxis[c] = other->InverseTransformDirection(axis);
            desc.localNormal[c] = other->InverseTransformDirection(normal);
        }
        return;
    }
    // With no active connected body the world is the other side, so its values go in without any
    // conversion.
    if ((mask & kJointChangeAnchors) != 0)
        desc.localAnchor[c] = connectedAnchor;
    if ((mask & kJointChangeAxes) != 0)
    {
        desc.localAxis[c] = axis;
        desc.localNormal[c] = normal;
    }
}

bool Joint::PrepareDescription(PkJointDesc& desc)
{
    desc.maxForce = JointKitLimit(m_BreakForce);
    desc.maxTorque = JointKitLimit(m_BreakTorque);
    desc.userData = this;
    // Changes this one bit only, so other flags already in the description survive.
    desc.jointFlags = m_EnableCollision ? (desc.jointFlags | kPkJointCollisionEnabled)
                                        : (desc.jointFlags & ~kPkJointCollisionEnabled);
    Rigidbody* ownBody = JointOwnBody(*this);
    PkActor* own = ownBody != nullptr ? JointActorOf(*ownBody) : nullptr;
    // A joint left from an earlier call is released too, so none outlives the loss of its own
    // body.
    if (own == nullptr)
    {
        ErrorStringObject("A joint needs a Rigidbody on its own game object; this one has no effect.",
                          GetInstanceID());
        DestroyJoint();
        return false;
    }
    const int o = GetOwnIndex();
    const int c = 1 - o;
    // Has to be noted before the next line overwrites the old actor.
    const bool ownChanged = desc.actors[o] != own;
    desc.actors[o] = own;
    Rigidbody* connected = m_ConnectedBody.Dereference();
    // Stays null for a connected body that is missing, inactive or the own one.
    PkActor* wanted = nullptr;
    if (connected != nullptr && connected != ownBody && connected->GetGameObject() != nullptr &&
        connected->GetGameObject()->IsActiveInHierarchy())
        wanted = JointActorOf(*connected);
    // A living joint is not moved to other actors but released; that sets m_Joint to 0, which
    // makes the block below compute a new frame.
    if (desc.actors[c] != wanted || ownChanged)
    {
        desc.actors[c] = wanted;
        DestroyJoint();
    }
    // A joint still living with the same actors keeps its frame, so changing a break limit does
    // not take the bodies' present pose as the new rest pose.
    if (!m_FrameInitialized || m_Joint == 0)
    {
        SetupAxes(desc, kJointChangeAll);
        m_FrameInitialized = true;
    }
    return true;
}
