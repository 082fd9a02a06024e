/*
 * Applies four stored vectors to the Rigidbody on the same game object in each fixed step.
 * Registration links m_FixedUpdateNode into the fixed behaviour manager's list, and unregistering
 * or destruction unlinks it. The body is looked up again in every step, so no pointer to it is
 * kept that could go stale.
 */
#include "Runtime/Physics/ConstantForce.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/BehaviourManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(ConstantForce, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(ConstantForce)

ConstantForce::ConstantForce(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_FixedUpdateNode(this)
{
}

ConstantForce::~ConstantForce()
{
    // The node is a member, so it has to leave the manager's list before its memory goes.
    m_FixedUpdateNode.Unlink();
}

void ConstantForce::Reset()
{
    Super::Reset();
    m_Force = m_RelativeForce = m_Torque = m_RelativeTorque = Vector3f();
}

void ConstantForce::RegisterWithManager()
{
    GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, -1);
}

void ConstantForce::UnregisterFromManager()
{
    m_FixedUpdateNode.Unlink();
}

void ConstantForce::FixedUpdate()
{
    GameObject* gameObject = GetGameObject();
    Component* found =
        gameObject != nullptr ? gameObject->FindComponentDerivedFrom(Rigidbody::kClassID) : nullptr;
    // A missing game object and a missing body end the same way: an error naming this instance,
    // and no force in this step.
    if (found == nullptr)
    {
        ErrorStringObject("ConstantForce requires a Rigidbody component, but non is present.",
                          GetInstanceID());
        return;
    }
    Rigidbody& body = *static_cast<Rigidbody*>(found);
    body.AddForce(m_Force, 0);
    body.AddRelativeForce(m_RelativeForce, 0);
    body.AddTorque(m_Torque, 0);
    body.AddRelativeTorque(m_RelativeTorque, 0);
}
