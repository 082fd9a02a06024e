#pragma once

// The joint records of the character and configurable joints as the kit's six-way settings.

#include "Platform/PhysicsKit/PkScene.h"
#include "Runtime/Physics/JointDrive.h"
#include "Runtime/Physics/SoftJointLimit.h"

// The limit in radians when angular, else as it stands; bounciness, spring and damper as they are.
PkJointSoftLimitDesc JointKitSoftLimit(const SoftJointLimit& limit, bool angular);
// The twist limits in radians, swapped into order when the low one is above the high one.
PkJointSoftLimitPairDesc JointKitTwistLimits(const SoftJointLimit& low, const SoftJointLimit& high);
PkJointDriveDesc JointKitDrive(const JointDrive& drive);
// Body 0's joint frame relative to body 1's as the description's frames and the bodies' world
// rotations give it (identity for the world).
Quaternionf JointKitFrameRotation(const PkD6JointDesc& desc, const Quaternionf& body0,
                                  const Quaternionf& body1);
