/*
 * Makes a broken joint's component forget its kit joint, then records its ID; null user data still
 * yields a record with the impulse.
 */
#include "Runtime/Physics/BrokenJointMessage.h"

#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/PhysicsReports.h"

bool BrokenJointMessage::onJointBreak(float breakingImpulse, PkJointHandle, void* jointUserData)
{
    PhysicsJointBreakRecord record;
    record.impulse = breakingImpulse;
    if (Joint* joint = static_cast<Joint*>(jointUserData))
    {
        joint->ForgetKitJoint();
        record.jointInstanceID = joint->GetInstanceID();
    }
    m_List.push_back(record);
    return true;
}
