#pragma once

// The base of the 2D joints: one Box2D joint between the Rigidbody2D of the own game object and
// the connected Rigidbody2D, or the world's static ground body when none is set. The joint
// exists while the component is enabled and both bodies' game objects are active; it is rebuilt
// when the component's settings or a body's pose change.

#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class b2Body;
class b2Joint;
struct b2JointDef;

class Joint2D : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(Joint2D, Behaviour, 230)
  public:
    Joint2D(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void FinishLoading(int mode) override;
    void Deactivate(DeactivateOperation operation) override;

    Rigidbody2D* GetConnectedBody() const { return m_ConnectedRigidBody.Dereference(); }
    void SetConnectedBody(Rigidbody2D* body);
    bool GetCollideConnected() const { return m_CollideConnected; }
    void SetCollideConnected(bool collide);
    b2Joint* GetJoint() const { return m_Joint; }

    virtual void CreateJoint() = 0;
    void ReCreate();
    // keepReferenceAngle (1): a rebuild follows, so hinges and sliders keep their rest angle.
    virtual void DestroyJoint(int keepReferenceAngle);

    VORNA_DECLARE_SERIALIZE(Joint2D)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~Joint2D() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

    // Whether the own and connected game objects allow a joint at all.
    bool MayCreateJoint() const;
    // The connected component's body, or null for the ground.
    Rigidbody2D* ResolveConnectedBody() const;
    // The own body (made on demand) and the connected one or the ground; false when the game
    // object has no Rigidbody2D or the world is gone.
    bool ResolveBodies(b2Body*& bodyA, b2Body*& bodyB) const;
    // Completes the definition (bodies, user data, collide flag) and makes the joint.
    void FinishCreateJoint(b2JointDef& def);

  private:
    PPtr<Rigidbody2D> m_ConnectedRigidBody;
    bool m_CollideConnected = false;
    b2Joint* m_Joint = nullptr;
};
VORNA_DECLARE_CLASS_REGISTRAR(Joint2D)

template <class TransferFunction> void Joint2D::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_CollideConnected, "m_CollideConnected");
    transfer.Align();
    transfer.Transfer(m_ConnectedRigidBody, "m_ConnectedRigidBody");
}
