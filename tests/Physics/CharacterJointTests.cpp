/*
 * Checks how a character joint turns its settings into the physics kit's six-axis joint, how it
 * treats limits read from serialized data, and how the joined body moves in simulation. The first
 * test compares the component with the description read back from the kit, the second goes through
 * memory without stepping, and the third steps the world and measures the body's pose. Limits are
 * in degrees on the component and in radians in the kit, so comparisons between the two go through
 * one conversion factor.
 */
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Physics/CharacterJoint.h"
#include "tests/Physics/JointFixture.h"
#include "tests/Physics/PhysicsFieldNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr float kCharacterJointTestRadians = 3.1415927f / 180.0f;

// The body's turn about the world X axis, in degrees.
float CharacterJointTwistDegrees(const Rigidbody& body)
{
    const Quaternionf q = body.GetRotation();
    // For a turn by an angle a about X, q.x is sin(a/2) and q.w is cos(a/2), so twice the
    // arctangent gives a back. At 70 degrees these are 0.574 and 0.819. The y and z parts are
    // ignored, so the result is the full turn only while the body rotates about X alone.
    return 2.0f * std::atan2(q.x, q.w) / kCharacterJointTestRadians;
}
} // namespace

TEST_F(JointTest, ACharacterJointReachesTheKitWithItsLimitsAndDrives)
{
    Rigidbody* arm = MakeBox("Arm", Vector3f(0, 5, 0), 1.0f);
    CharacterJoint* joint = AddTo<CharacterJoint>(arm->GetGameObject());
    const std::vector<std::string> fields = {"m_GameObject",
                                             "m_ConnectedBody",
                                             "m_Anchor",
                                             "m_Axis",
                                             "m_AutoConfigureConnectedAnchor",
                                             "m_ConnectedAnchor",
                                             "m_SwingAxis",
                                             "m_LowTwistLimit",
                                             "m_HighTwistLimit",
                                             "m_Swing1Limit",
                                             "m_Swing2Limit",
                                             "m_BreakForce",
                                             "m_BreakTorque",
                                             "m_EnableCollision"};
    EXPECT_EQ(PhysicsSerializedFieldNames(*joint), fields);
    ASSERT_NE(joint->GetKitJoint(), 0u);
    PkD6JointDesc desc = D6KitDesc(*joint);
    // The three linear axes are locked, which pins the anchor, and the three angular ones are
    // limited.
    EXPECT_EQ(desc.xMotion, (uint32_t)kPkD6MotionLocked);
    EXPECT_EQ(desc.yMotion, (uint32_t)kPkD6MotionLocked);
    EXPECT_EQ(desc.zMotion, (uint32_t)kPkD6MotionLocked);
    EXPECT_EQ(desc.twistMotion, (uint32_t)kPkD6MotionLimited);
    EXPECT_EQ(desc.swing1Motion, (uint32_t)kPkD6MotionLimited);
    EXPECT_EQ(desc.swing2Motion, (uint32_t)kPkD6MotionLimited);
    EXPECT_NEAR(desc.twistLimit.low.value, -20 * kCharacterJointTestRadians, 1e-5f);
    EXPECT_NEAR(desc.twistLimit.high.value, 70 * kCharacterJointTestRadians, 1e-5f);
    EXPECT_NEAR(desc.swing1Limit.value, 40 * kCharacterJointTestRadians, 1e-5f);
    // The second swing is limited to a range of zero and not locked, so the motion stays limited
    // whatever the value.
    EXPECT_EQ(desc.swing2Limit.value, 0.0f);
    // The drives carry their values with no drive type: they do nothing.
    for (const PkJointDriveDesc* drive : {&desc.swingDrive, &desc.twistDrive, &desc.slerpDrive})
    {
        EXPECT_EQ(drive->driveType, 0u);
        EXPECT_EQ(drive->spring, 50.0f);
        EXPECT_EQ(drive->damping, 5.0f);
        EXPECT_EQ(drive->forceLimit, 20.0f);
    }
    EXPECT_EQ(desc.flags, (uint32_t)kPkD6SlerpDrive);
    // Made in its frames' own pose, the drive holds the rotation of the moment.
    EXPECT_NEAR(std::fabs(desc.driveOrientation.w), 1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(joint->GetTargetRotation().w), 1.0f, 1e-5f);

    // Twist limits in the wrong order reach the kit in order, with their own settings.
    joint->SetLowTwistLimit(SoftJointLimit{100.0f, 0.5f, 2.0f, 3.0f});
    // The values are limit, restitution, spring and damping, in that order. Here the low limit of
    // 100 lies above the high one of 50, so the two change places as whole sets and the kit's low
    // end gets 50 together with 0.25, 4 and 5.
    joint->SetHighTwistLimit(SoftJointLimit{50.0f, 0.25f, 4.0f, 5.0f});
    // The description is a copy, so it has to be read again after the setters.
    desc = D6KitDesc(*joint);
    EXPECT_NEAR(desc.twistLimit.low.value, 50 * kCharacterJointTestRadians, 1e-5f);
    EXPECT_EQ(desc.twistLimit.low.restitution, 0.25f);
    EXPECT_EQ(desc.twistLimit.low.spring, 4.0f);
    EXPECT_EQ(desc.twistLimit.low.damping, 5.0f);
    EXPECT_NEAR(desc.twistLimit.high.value, 100 * kCharacterJointTestRadians, 1e-5f);
    EXPECT_EQ(desc.twistLimit.high.restitution, 0.5f);
    // Only the kit's values are put in order; the component still returns what was set.
    EXPECT_EQ(joint->GetLowTwistLimit().limit, 100.0f);
}

TEST_F(JointTest, LoadedCharacterJointLimitsAreClampedIntoRange)
{
    Rigidbody* arm = MakeBox("Arm", Vector3f(0, 5, 0), 1.0f);
    CharacterJoint* saved = AddTo<CharacterJoint>(arm->GetGameObject());
    // Each value lies outside its range: twist limits end at -180 and 180, swing limits at 0 and
    // 180. So -200 becomes -180, 190 becomes 180, -10 becomes 0 and 200 becomes 180.
    saved->SetLowTwistLimit(SoftJointLimit{-200.0f});
    saved->SetHighTwistLimit(SoftJointLimit{190.0f});
    saved->SetSwing1Limit(SoftJointLimit{-10.0f});
    saved->SetSwing2Limit(SoftJointLimit{200.0f});
    dynamic_array<uint8_t> bytes(MemoryLabel::Default);
    WriteObjectToMemory(*saved, bytes, 0);
    CharacterJoint* loaded = CreateObjectFromCode<CharacterJoint>();
    ReadObjectFromMemory(*loaded, bytes, 0);
    loaded->CheckConsistency();
    EXPECT_EQ(loaded->GetLowTwistLimit().limit, -180.0f);
    EXPECT_EQ(loaded->GetHighTwistLimit().limit, 180.0f);
    EXPECT_EQ(loaded->GetSwing1Limit().limit, 0.0f);
    EXPECT_EQ(loaded->GetSwing2Limit().limit, 180.0f);
    // The loaded joint was created without a game object, so the test has to destroy it itself.
    DestroyObjectImmediate(loaded);
}

TEST_F(JointTest, ACharacterJointHoldsTheAnchorAndStopsTheTwistAtItsLimit)
{
    // Gravity and angular drag are both removed so that nothing but the joint changes the spin.
    manager->SetGravity(Vector3f());
    Rigidbody* arm = MakeBox("Arm", Vector3f(0, 5, 0), 1.0f);
    arm->SetAngularDrag(0.0f);
    CharacterJoint* joint = AddTo<CharacterJoint>(arm->GetGameObject());
    joint->SetAnchor(Vector3f(0, 0.5f, 0));
    // Builds the joint again so that it is made with the new anchor, which lies at (0, 5.5, 0) in
    // the world.
    joint->Create();
    ASSERT_NE(joint->GetKitJoint(), 0u);
    // Turning about the twist axis: it stops at the high limit, 70 degrees.
    arm->SetAngularVelocity(Vector3f(2, 0, 0));
    // At 2 radians per second the 70 degrees, 1.22 radians, take about 0.61 s. The way back to -20
    // covers 90 degrees and takes about 0.79 s, so the steps must span more than that.
    Step(100);
    EXPECT_NEAR(CharacterJointTwistDegrees(*arm), 70.0f, 3.0f);
    // The other way it stops at -20.
    arm->SetAngularVelocity(Vector3f(-2, 0, 0));
    Step(100);
    EXPECT_NEAR(CharacterJointTwistDegrees(*arm), -20.0f, 3.0f);
    // The anchor stays where it was made.
    const Vector3f anchor = arm->GetPosition() + RotateVectorByQuat(arm->GetRotation(), Vector3f(0, 0.5f, 0));
    // The body's centre does move, as it swings around the anchor: at -20 degrees it is near (0,
    // 5.03, 0.17). The anchor is therefore rebuilt from position and rotation before it is
    // compared.
    EXPECT_NEAR(Magnitude(anchor - Vector3f(0, 5.5f, 0)), 0.0f, 0.02f);
}
