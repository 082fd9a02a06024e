#pragma once

// The base of the 3D joints: ties the rigid body of its game object to a second body (or to the
// world) through one kit joint. It holds what every kind shares (anchors, axis, break limits,
// collision between the bodies), works out the joint frame from the transforms and fills the
// common part of the kit's description; the kinds add their own settings.

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>
#include <limits>

class PkScene;
struct PkJointDesc;
typedef uint32_t PkJointHandle;

// The components keep degrees; the kit takes radians.
inline float JointDegreesToRadians(float degrees)
{
    return degrees / 360.0f * 2.0f * 3.1415927f;
}

// What building a joint does with a living kit joint that the new description broke.
enum JointRebuild : int
{
    kJointReload = 0,
    kJointRemakeBroken = 1,
};

// Parts of the frame a settings change touches.
enum JointChangeMask : int
{
    kJointChangeAxes = 1,
    kJointChangeAnchors = 2,
    kJointChangeAll = 3,
};

class Joint : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(Joint, Component, 57)
  public:
    Joint(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;

    const Vector3f& GetAxis() const { return m_Axis; }
    virtual void SetAxis(const Vector3f& axis);
    const Vector3f& GetAnchor() const { return m_Anchor; }
    virtual void SetAnchor(const Vector3f& anchor);
    const Vector3f& GetConnectedAnchor() const { return m_ConnectedAnchor; }
    virtual void SetConnectedAnchor(const Vector3f& anchor);
    bool GetAutoConfigureConnectedAnchor() const { return m_AutoConfigureConnectedAnchor; }
    virtual void SetAutoConfigureConnectedAnchor(bool value);
    bool GetEnableCollision() const { return m_EnableCollision; }
    virtual void SetEnableCollision(bool value);
    float GetBreakForce() const { return m_BreakForce; }
    void SetBreakForce(float force);
    float GetBreakTorque() const { return m_BreakTorque; }
    void SetBreakTorque(float torque);
    Rigidbody* GetConnectedBody() const { return m_ConnectedBody.Dereference(); }
    // The body whose actor is the joint's own: the first on its game object.
    Rigidbody* FindOwnBody() const;
    void SetConnectedBody(Rigidbody* body);

    // World anchor, axis and normal of the joint frame.
    virtual void CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const;
    // The connected anchor in the world (auto-configured: where the own anchor is now).
    Vector3f CalculateConnectedAnchor();
    // Builds or updates the kit joint.
    virtual void Create() = 0;
    // Re-applies the masked parts of the frame to the living kit joint.
    virtual void ApplySettings(int mask) = 0;
    void DestroyJoint();

    PkJointHandle GetKitJoint() const { return m_Joint; }
    // The kit broke and releases the joint: the handle is forgotten.
    void ForgetKitJoint() { m_Joint = 0; }

    VORNA_DECLARE_SERIALIZE(Joint)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~Joint() override;

    // The body frames of the description from the transforms (mask: JointChangeMask).
    void SetupAxes(PkJointDesc& desc, int mask);
    // Break limits, user data, collision flag and the two actors; a change of either actor
    // releases the kit joint so that a new one is made. False without an own body.
    bool PrepareDescription(PkJointDesc& desc);
    bool MayHaveJoint() const;
    // Builds or updates the kit joint (JointKitSteps.h): the living joint's description when it
    // simulates (else the kind's defaults), the kind's settings (fill), the common part, then the
    // joint loaded with it or made. The scene, or null when nothing was built (no scene, no own
    // body).
    template <class Desc, class Fill>
    PkScene* BuildKitJoint(Desc& desc, Fill&& fill, JointRebuild rebuild = kJointReload);
    // Re-applies the masked frame parts to the living kit joint's description (adjusted first).
    template <class Desc, class Adjust> void ReapplyKitFrame(int mask, Adjust&& adjust);
    template <class Desc> void ReapplyKitFrame(int mask);
    // A settings change the kit takes only in a new description: rebuilt when the joint lives.
    void RecreateIfLiving()
    {
        if (m_Joint != 0)
            Create();
    }
    // The side of the kit's description (0 or 1) that belongs to the own body.
    virtual int GetOwnIndex() const { return 0; }

    template <class TransferFunction> void TransferHead(TransferFunction& transfer, bool withAxis);
    template <class TransferFunction> void TransferTail(TransferFunction& transfer);

    PkJointHandle m_Joint = 0;
    bool m_AutoConfigureConnectedAnchor = true;
    Vector3f m_Anchor;
    Vector3f m_ConnectedAnchor;
    Vector3f m_Axis{1.0f, 0.0f, 0.0f};
    bool m_FrameInitialized = false;
    float m_BreakForce = std::numeric_limits<float>::infinity();
    float m_BreakTorque = std::numeric_limits<float>::infinity();
    bool m_EnableCollision = false;
    PPtr<Rigidbody> m_ConnectedBody;
};
VORNA_DECLARE_CLASS_REGISTRAR(Joint)

template <class TransferFunction> void Joint::TransferHead(TransferFunction& transfer, bool withAxis)
{
    constexpr uint32_t kJointVectorFlags = 0x800 | 0x200000;
    transfer.Transfer(m_ConnectedBody, "m_ConnectedBody", 0x800);
    transfer.Transfer(m_Anchor, "m_Anchor", kJointVectorFlags);
    if (withAxis)
        transfer.Transfer(m_Axis, "m_Axis", kJointVectorFlags);
    transfer.Transfer(m_AutoConfigureConnectedAnchor, "m_AutoConfigureConnectedAnchor", 0x800);
    transfer.Align();
    transfer.Transfer(m_ConnectedAnchor, "m_ConnectedAnchor", kJointVectorFlags);
}

template <class TransferFunction> void Joint::TransferTail(TransferFunction& transfer)
{
    transfer.Transfer(m_BreakForce, "m_BreakForce");
    transfer.Transfer(m_BreakTorque, "m_BreakTorque");
    transfer.Transfer(m_EnableCollision, "m_EnableCollision");
}

template <class TransferFunction> void Joint::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    TransferHead(transfer, true);
    TransferTail(transfer);
}
