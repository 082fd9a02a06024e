/*
 * Turns the joint components' records, kept in degrees, into the kit's six-way settings and
 * measures the rotation between a description's two joint frames. Nothing here touches a living
 * kit joint: the results are plain values for the caller to put in a description or use.
 */
#include "Runtime/Physics/JointD6Settings.h"

#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/OrthoNormalize.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Physics/Joint.h"

#include <utility>

namespace
{
// The rotation whose columns are the frame's axis, normal and their cross product.
Quaternionf JointD6FrameOf(const Vector3f& axisIn, const Vector3f& normalIn)
{
    Vector3f axis = axisIn;
    Vector3f normal = normalIn;
    OrthoNormalize(&axis, &normal);
    // The basis goes in as rows, which gives the rotation into the frame; its conjugate is the
    // rotation out of it.
    Matrix3x3f rows;
    rows.SetBasisTransposed(axis, normal, Cross(axis, normal));
    Quaternionf toFrame;
    MatrixToQuaternion(rows, toFrame);
    return Conjugate(toFrame);
}
} // namespace

PkJointSoftLimitDesc JointKitSoftLimit(const SoftJointLimit& limit, bool angular)
{
    return PkJointSoftLimitDesc{angular ? JointDegreesToRadians(limit.limit) : limit.limit, limit.bounciness,
                                limit.spring, limit.damper};
}

PkJointSoftLimitPairDesc JointKitTwistLimits(const SoftJointLimit& low, const SoftJointLimit& high)
{
    PkJointSoftLimitPairDesc pair{JointKitSoftLimit(low, true), JointKitSoftLimit(high, true)};
    // Whole ends change places, so bounciness, spring and damper stay with their angle: low 30 and
    // high -20 degrees become about -0.349 and 0.524.
    if (pair.low.value > pair.high.value)
        std::swap(pair.low, pair.high);
    return pair;
}

PkJointDriveDesc JointKitDrive(const JointDrive& drive)
{
    return PkJointDriveDesc{(uint32_t)drive.mode, drive.positionSpring, drive.positionDamper,
                            drive.maximumForce};
}

Quaternionf JointKitFrameRotation(const PkD6JointDesc& desc, const Quaternionf& body0,
                                  const Quaternionf& body1)
{
    const Quaternionf frame0 = body0 * JointD6FrameOf(desc.localAxis[0], desc.localNormal[0]);
    const Quaternionf frame1 = body1 * JointD6FrameOf(desc.localAxis[1], desc.localNormal[1]);
    // Both frames are in world space here, so frames that coincide give the identity.
    return Normalize(Conjugate(frame1) * frame0);
}
