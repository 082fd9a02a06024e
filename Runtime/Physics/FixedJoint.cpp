/*
 * Makes a joint without any free motion by giving BuildKitJoint a function that locks a six-way
 * description, and passes later frame changes to ReapplyKitFrame with the same description type.
 */
#include "Runtime/Physics/FixedJoint.h"

#include "Runtime/Physics/JointKitSteps.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(FixedJoint, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(FixedJoint)

namespace
{
// A six-way joint with every motion locked.
void FixedJointLockAll(PkD6JointDesc& desc)
{
    // One motion left unlocked would let the bodies slide or turn that way.
    desc.xMotion = desc.yMotion = desc.zMotion = kPkD6MotionLocked;
    desc.swing1Motion = desc.swing2Motion = desc.twistMotion = kPkD6MotionLocked;
}
} // namespace

FixedJoint::FixedJoint(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}
FixedJoint::~FixedJoint() = default;

void FixedJoint::Create()
{
    PkD6JointDesc desc;
    BuildKitJoint(desc, &FixedJointLockAll);
}

void FixedJoint::ApplySettings(int mask)
{
    ReapplyKitFrame<PkD6JointDesc>(mask);
}
