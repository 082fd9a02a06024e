#include "Runtime/Physics2D/Joint2D.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Physics2D/Physics2DWorld.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

VORNA_IMPLEMENT_OBJECT_CLASS(Joint2D, kAbstractClass)
VORNA_IMPLEMENT_SERIALIZE(Joint2D)

Joint2D::Joint2D(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

Joint2D::~Joint2D()
{
    Joint2D::DestroyJoint(0);
}

void Joint2D::Reset()
{
    Super::Reset();
    DestroyJoint(0);
    m_ConnectedRigidBody = nullptr;
    m_CollideConnected = false;
}

void Joint2D::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // A component added from code was registered before its last reset dropped the joint.
    if (mode == 0 || mode == kFinishLoadingFromCode)
        ReCreate();
}

void Joint2D::Deactivate(DeactivateOperation operation)
{
    DestroyJoint(0);
    Super::Deactivate(operation);
}

void Joint2D::RegisterWithManager()
{
    ReCreate();
}

void Joint2D::UnregisterFromManager()
{
    DestroyJoint(0);
}

void Joint2D::SetConnectedBody(Rigidbody2D* body)
{
    m_ConnectedRigidBody = body;
    ReCreate();
}

void Joint2D::SetCollideConnected(bool collide)
{
    m_CollideConnected = collide;
    ReCreate();
}

void Joint2D::ReCreate()
{
    DestroyJoint(1);
    if (GetGameObject() != nullptr && IsActiveInHierarchy() && GetEnabled())
        CreateJoint();
}

void Joint2D::DestroyJoint(int)
{
    if (m_Joint == nullptr)
        return;
    if (b2World* world = GetPhysics2DWorld())
        world->DestroyJoint(m_Joint);
    m_Joint = nullptr;
}

Rigidbody2D* Joint2D::ResolveConnectedBody() const
{
    return m_ConnectedRigidBody.Dereference();
}

bool Joint2D::MayCreateJoint() const
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return false;
    const Rigidbody2D* connected = ResolveConnectedBody();
    if (connected != nullptr)
    {
        GameObject* other = connected->GetGameObject();
        if (other == nullptr || !other->IsActiveInHierarchy())
            return false;
    }
    return true;
}

bool Joint2D::ResolveBodies(b2Body*& bodyA, b2Body*& bodyB) const
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || GetPhysics2DWorld() == nullptr)
        return false;
    Component* own = gameObject->FindComponentDerivedFrom(Rigidbody2D::kClassID);
    if (own == nullptr)
        return false;
    bodyA = static_cast<Rigidbody2D*>(own)->CreateBody();
    Rigidbody2D* connected = ResolveConnectedBody();
    bodyB = connected != nullptr ? connected->CreateBody() : GetStaticGroundBody();
    return bodyA != nullptr && bodyB != nullptr;
}

void Joint2D::FinishCreateJoint(b2JointDef& def)
{
    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;
    if (!ResolveBodies(bodyA, bodyB))
        return;
    if (bodyA == bodyB)
    {
        ReportLogMessage(FormatString("Cannot create 2D joint on '%s' as it connects to itself.\n",
                                      GetGameObject()->GetName()),
                         0, __FILE__, __LINE__, kLogModeWarning, GetInstanceID());
        return;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.collideConnected = m_CollideConnected;
    m_Joint = GetPhysics2DWorld()->CreateJoint(&def);
}
