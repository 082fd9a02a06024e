/*
 * Holds four vectors that the setters only store and FixedUpdate reads, so a change reaches the
 * body at the next fixed step without a further call. The same four are what SerializeFields adds
 * to the base's fields. The list node is run-time state and is not serialized.
 */
#pragma once

// Pushes the rigid body of its game object with the same world and local forces and torques in
// every fixed step while it is enabled.

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/BehaviourListNode.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class ConstantForce : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(ConstantForce, Behaviour, 75)
  public:
    ConstantForce(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void FixedUpdate() override;

    const Vector3f& GetForce() const { return m_Force; }
    // Nothing is sent to the body here, so setting the value several times between two steps
    // applies just the last one.
    void SetForce(const Vector3f& force) { m_Force = force; }
    const Vector3f& GetRelativeForce() const { return m_RelativeForce; }
    void SetRelativeForce(const Vector3f& force) { m_RelativeForce = force; }
    const Vector3f& GetTorque() const { return m_Torque; }
    void SetTorque(const Vector3f& torque) { m_Torque = torque; }
    const Vector3f& GetRelativeTorque() const { return m_RelativeTorque; }
    void SetRelativeTorque(const Vector3f& torque) { m_RelativeTorque = torque; }

    VORNA_DECLARE_SERIALIZE(ConstantForce)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    // Protected, so outside code cannot delete the component directly.
    ~ConstantForce() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

  private:
    Vector3f m_Force;
    Vector3f m_RelativeForce;
    Vector3f m_Torque;
    Vector3f m_RelativeTorque;
    // Built with this component as its owner; RegisterWithManager puts it on the list.
    BehaviourListNode m_FixedUpdateNode;
};
VORNA_DECLARE_CLASS_REGISTRAR(ConstantForce)

template <class TransferFunction> void ConstantForce::SerializeFields(TransferFunction& transfer)
{
    // The base's fields go first; the name strings identify the fields to the transfer, so they
    // must stay as they are.
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Force, "m_Force");
    transfer.Transfer(m_RelativeForce, "m_RelativeForce");
    transfer.Transfer(m_Torque, "m_Torque");
    transfer.Transfer(m_RelativeTorque, "m_RelativeTorque");
}
