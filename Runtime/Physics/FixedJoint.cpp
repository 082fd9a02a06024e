#include "Runtime/Physics/FixedJoint.h"

#include "Platform/PhysicsKit/PkScene.h"
#include "Runtime/Physics/PhysicsManager.h"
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
    PkScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return;
    PkRevoluteJointDesc desc;
    if (m_Joint != 0 && scene->getJointState(m_Joint) == kPkJointSimulating)
        scene->saveRevoluteJointToDesc(m_Joint, desc);
    FixedJointLockAll(desc);
    if (!PrepareDescription(desc))
        return;
    if (m_Joint != 0)
        scene->loadRevoluteJointFromDesc(m_Joint, desc);
    else
        m_Joint = scene->createRevoluteJoint(desc);
}

void FixedJoint::ApplySettings(int mask)
{
    PkScene* scene = GetPhysicsScene();
    if (!MayHaveJoint() || m_Joint == 0 || scene == nullptr)
        return;
    PkRevoluteJointDesc desc;
    if (!scene->saveRevoluteJointToDesc(m_Joint, desc))
        return;
    SetupAxes(desc, mask);
    scene->loadRevoluteJointFromDesc(m_Joint, desc);
}
