/*
 * Declares the six-way joint: its stored settings, the setters for them and the template that
 * transfers them. Setters defined inline just store a value, to be picked up when Create fills a
 * kit description through FillD6Settings. The same fields pass through SerializeFields, framed by
 * the head and tail steps inherited from Joint. A new setting therefore needs a field, a default
 * in Reset, a line in FillD6Settings if the kit uses it, and a transfer line.
 */
#pragma once

// A joint with every setting of the kit's six-way joint: for each of the three moves and three
// turns whether it is locked, limited or free, soft limits, drives towards target positions,
// rotations and velocities, a frame that may be given in world space, and which body comes first.

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/JointDrive.h"
#include "Runtime/Physics/SoftJointLimit.h"

// A forward declaration is enough, as the description is only taken by reference here.
struct PkD6JointDesc;

class ConfigurableJoint : public Joint
{
    VORNA_DECLARE_OBJECT_CLASS(ConfigurableJoint, Joint, 153)
  public:
    ConfigurableJoint(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) const override;
    void Create() override;
    void ApplySettings(int mask) override;

    const Vector3f& GetSecondaryAxis() const { return m_SecondaryAxis; }
    // Unlike the setters below, this one also asks for the axes of the joint to be reapplied.
    void SetSecondaryAxis(const Vector3f& axis);

    // The settings below take effect at the next Create.
    struct Motions
    {
        // The first three are moves along the axes, the last three turns about them. The numbers
        // are passed to the kit unchanged, so they must be values it knows.
        int x, y, z, angularX, angularY, angularZ;
    };
    Motions GetMotions() const;
    void SetMotions(const Motions& motions);
    void SetLinearLimit(const SoftJointLimit& limit) { m_LinearLimit = limit; }
    // Takes both ends together, since the turn about x has separate low and high limits, while y
    // and z have one limit each.
    void SetAngularXLimits(const SoftJointLimit& low, const SoftJointLimit& high);
    void SetAngularYLimit(const SoftJointLimit& limit) { m_AngularYLimit = limit; }
    void SetAngularZLimit(const SoftJointLimit& limit) { m_AngularZLimit = limit; }
    void SetLinearDrives(const JointDrive& x, const JointDrive& y, const JointDrive& z);
    void SetAngularDrives(const JointDrive& angularX, const JointDrive& angularYZ, const JointDrive& slerp);
    // 0 uses the separate x and yz drives; any other value uses the slerp drive.
    void SetRotationDriveMode(int mode) { m_RotationDriveMode = mode; }
    void SetTargets(const Vector3f& position, const Quaternionf& rotation, const Vector3f& velocity,
                    const Vector3f& angularVelocity);
    bool GetConfiguredInWorldSpace() const { return m_ConfiguredInWorldSpace; }
    void SetConfiguredInWorldSpace(bool value) { m_ConfiguredInWorldSpace = value; }
    bool GetSwapBodies() const { return m_SwapBodies; }
    void SetSwapBodies(bool value) { m_SwapBodies = value; }

    // The kit's six-way settings from these (angles in radians, the twist's limits in order).
    void FillD6Settings(PkD6JointDesc& desc) const;

    VORNA_DECLARE_SERIALIZE(ConfigurableJoint)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~ConfigurableJoint() override;
    // The side of the kit joint that this object's own body takes: 0 is the first, 1 the second.
    // Swapping the bodies changes this index and not the stored anchor or axes.
    int GetOwnIndex() const override { return m_SwapBodies ? 1 : 0; }

  private:
    int32_t m_XMotion = 2;
    int32_t m_YMotion = 2;
    int32_t m_ZMotion = 2;
    int32_t m_AngularXMotion = 2;
    int32_t m_AngularYMotion = 2;
    int32_t m_AngularZMotion = 2;
    // One limit serves the three moves together, as the kit's description has a single linear
    // limit.
    SoftJointLimit m_LinearLimit;
    SoftJointLimit m_LowAngularXLimit;
    SoftJointLimit m_HighAngularXLimit;
    SoftJointLimit m_AngularYLimit;
    SoftJointLimit m_AngularZLimit;
    JointDrive m_XDrive;
    JointDrive m_YDrive;
    JointDrive m_ZDrive;
    // Shared by the turns about y and z.
    JointDrive m_AngularYZDrive;
    JointDrive m_AngularXDrive;
    // Takes part only when m_RotationDriveMode is not 0.
    JointDrive m_SlerpDrive;
    int32_t m_ProjectionMode = 0;
    float m_ProjectionDistance = 0.1f;
    // In degrees, converted to radians when the kit description is filled.
    float m_ProjectionAngle = 5.0f;
    int32_t m_RotationDriveMode = 0;
    // Affects how the two axes are read, not the anchor, which stays local to the transform.
    bool m_ConfiguredInWorldSpace = false;
    bool m_SwapBodies = false;
    Vector3f m_TargetPosition;
    // Reset sets this to identity by name, so a joint that was reset has no target turn.
    Quaternionf m_TargetRotation;
    Vector3f m_TargetVelocity;
    Vector3f m_TargetAngularVelocity;
    // Need not be at right angles to the main axis, as CalculateGlobalFrame passes the two through
    // OrthoNormalize before use.
    Vector3f m_SecondaryAxis{0.0f, 1.0f, 0.0f};
};
VORNA_DECLARE_CLASS_REGISTRAR(ConfigurableJoint)

template <class TransferFunction> void ConfigurableJoint::SerializeFields(TransferFunction& transfer)
{
    // Calls Component's version and not the direct base's, because Joint's own fields are
    // transferred by the head and tail steps around the fields below.
    Component::SerializeFields(transfer);
    TransferHead(transfer, true);
    // Fields are handed over in the order written here, which differs from the order of
    // declaration: the target position and velocity come before the drives, the target rotation
    // after the linear ones. The names are part of the stored form, so renaming a member must not
    // change its string.
    transfer.Transfer(m_SecondaryAxis, "m_SecondaryAxis");
    transfer.Transfer(m_XMotion, "m_XMotion");
    transfer.Transfer(m_YMotion, "m_YMotion");
    transfer.Transfer(m_ZMotion, "m_ZMotion");
    transfer.Transfer(m_AngularXMotion, "m_AngularXMotion");
    transfer.Transfer(m_AngularYMotion, "m_AngularYMotion");
    transfer.Transfer(m_AngularZMotion, "m_AngularZMotion");
    transfer.Transfer(m_LinearLimit, "m_LinearLimit");
    transfer.Transfer(m_LowAngularXLimit, "m_LowAngularXLimit");
    transfer.Transfer(m_HighAngularXLimit, "m_HighAngularXLimit");
    transfer.Transfer(m_AngularYLimit, "m_AngularYLimit");
    transfer.Transfer(m_AngularZLimit, "m_AngularZLimit");
    transfer.Transfer(m_TargetPosition, "m_TargetPosition");
    transfer.Transfer(m_TargetVelocity, "m_TargetVelocity");
    transfer.Transfer(m_XDrive, "m_XDrive");
    transfer.Transfer(m_YDrive, "m_YDrive");
    transfer.Transfer(m_ZDrive, "m_ZDrive");
    transfer.Transfer(m_TargetRotation, "m_TargetRotation");
    transfer.Transfer(m_TargetAngularVelocity, "m_TargetAngularVelocity");
    transfer.Transfer(m_RotationDriveMode, "m_RotationDriveMode");
    transfer.Transfer(m_AngularXDrive, "m_AngularXDrive");
    transfer.Transfer(m_AngularYZDrive, "m_AngularYZDrive");
    transfer.Transfer(m_SlerpDrive, "m_SlerpDrive");
    transfer.Transfer(m_ProjectionMode, "m_ProjectionMode");
    transfer.Transfer(m_ProjectionDistance, "m_ProjectionDistance");
    transfer.Transfer(m_ProjectionAngle, "m_ProjectionAngle");
    transfer.Transfer(m_ConfiguredInWorldSpace, "m_ConfiguredInWorldSpace");
    transfer.Transfer(m_SwapBodies, "m_SwapBodies");
    // The two flags above are bools, smaller than the other fields, so alignment is restored
    // before the tail is transferred.
    transfer.Align();
    TransferTail(transfer);
}
