#include "Runtime/Physics/FixedJoint.h"

#include "Runtime/Physics/JointKitSteps.h"
#include "Runtime/Serialize/SerializeImplementation.h"

VORNA_IMPLEMENT_OBJECT_CLASS(FixedJoint, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(FixedJoint)

namespace
{
// A hinge whose turn is held at zero: every motion locked.
void FixedJointLockAll(PkRevoluteJointDesc& desc)
{
    desc.limit = PkJointLimitPairDesc();
    desc.flags = kPkRevoluteLimitEnabled;
}
} // namespace

FixedJoint::FixedJoint(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}
FixedJoint::~FixedJoint() = default;

void FixedJoint::Create()
{
    PkRevoluteJointDesc desc;
    BuildKitJoint(desc, &FixedJointLockAll);
}

void FixedJoint::ApplySettings(int mask)
{
    ReapplyKitFrame<PkRevoluteJointDesc>(mask);
}
