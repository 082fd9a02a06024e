/*
 * Checks configurable joints from two sides: the description the physics kit holds, and the motion
 * of the bodies once the scene is stepped. The tests make boxes through the joint fixture, add a
 * joint, change its settings and then read D6KitDesc or call Step. Where motions, limits, drives
 * or targets are set, Create follows them before anything is read or stepped. Other setters, such
 * as those for the break force and the axis, are checked without a Create call after them.
 */
#include "Runtime/Physics/ConfigurableJoint.h"
#include "tests/Physics/JointFixture.h"
#include "tests/Physics/PhysicsFieldNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Joint settings are given in degrees while the kit's description holds radians; 30 degrees
// becomes about 0.5236.
constexpr float kConfigurableJointTestRadians = 3.1415927f / 180.0f;

// Compares by component with a tolerance, because axes and anchors carried through a rotation pick
// up rounding errors.
void ExpectConfigurableJointVector(const Vector3f& actual, const Vector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}
} // namespace

// The joint is left just as adding it made it, so this pins down the field order and the defaults
// together.
TEST_F(JointTest, AResetConfigurableJointConstrainsNothing)
{
    Rigidbody* joined = MakeBox("Joined", Vector3f(0, 5, 0), 1.0f);
    // Same mass and starting height as the joined body but without a joint, which makes it the
    // reference for an unhindered fall.
    Rigidbody* free = MakeBox("Free", Vector3f(3, 5, 0), 1.0f);
    ConfigurableJoint* joint = AddTo<ConfigurableJoint>(joined->GetGameObject());
    const std::vector<std::string> fields = {"m_GameObject",
                                             "m_ConnectedBody",
                                             "m_Anchor",
                                             "m_Axis",
                                             "m_AutoConfigureConnectedAnchor",
                                             "m_ConnectedAnchor",
                                             "m_SecondaryAxis",
                                             "m_XMotion",
                                             "m_YMotion",
                                             "m_ZMotion",
                                             "m_AngularXMotion",
                                             "m_AngularYMotion",
                                             "m_AngularZMotion",
                                             "m_LinearLimit",
                                             "m_LowAngularXLimit",
                                             "m_HighAngularXLimit",
                                             "m_AngularYLimit",
                                             "m_AngularZLimit",
                                             "m_TargetPosition",
                                             "m_TargetVelocity",
                                             "m_XDrive",
                                             "m_YDrive",
                                             "m_ZDrive",
                                             "m_TargetRotation",
                                             "m_TargetAngularVelocity",
                                             "m_RotationDriveMode",
                                             "m_AngularXDrive",
                                             "m_AngularYZDrive",
                                             "m_SlerpDrive",
                                             "m_ProjectionMode",
                                             "m_ProjectionDistance",
                                             "m_ProjectionAngle",
                                             "m_ConfiguredInWorldSpace",
                                             "m_SwapBodies",
                                             "m_BreakForce",
                                             "m_BreakTorque",
                                             "m_EnableCollision"};
    // The vectors are compared element by element, so a field that moves fails this as surely as
    // one that is missing.
    EXPECT_EQ(PhysicsSerializedFieldNames(*joint), fields);
    // Stops the test here if the kit has no joint, before its description is read.
    ASSERT_NE(joint->GetKitJoint(), 0u);
    const PkD6JointDesc desc = D6KitDesc(*joint);
    for (uint32_t motion :
         {desc.xMotion, desc.yMotion, desc.zMotion, desc.twistMotion, desc.swing1Motion, desc.swing2Motion})
        EXPECT_EQ(motion, (uint32_t)kPkD6MotionFree);
    // The largest finite float, which leaves the drive's force without a practical cap.
    EXPECT_EQ(desc.xDrive.forceLimit, 3.4028235e38f);
    EXPECT_NEAR(desc.projectionAngle, 5 * kConfigurableJointTestRadians, 1e-6f);
    // It falls with the free body.
    Step(40);
    // Shows that the body really fell; without this, two bodies both stuck at their start would
    // pass the next comparison.
    EXPECT_LT(joined->GetPosition().y, 4.0f);
    EXPECT_NEAR(joined->GetPosition().y, free->GetPosition().y, 1e-4f);
}

TEST_F(JointTest, ALockedConfigurableJointHoldsTheBodyAndBreaksByForce)
{
    Rigidbody* held = MakeBox("Held", Vector3f(0, 5, 0), 1.0f);
    // The log is checked empty while the joint holds and again after the break, so the single
    // entry can only come from the break.
    AddTo<PhysicsMessageRecorder>(held->GetGameObject());
    ConfigurableJoint* joint = AddTo<ConfigurableJoint>(held->GetGameObject());
    // 0 locks an axis, so all six degrees of freedom are held.
    joint->SetMotions(ConfigurableJoint::Motions{0, 0, 0, 0, 0, 0});
    joint->Create();
    Step(50);
    EXPECT_NEAR(held->GetPosition().y, 5.0f, 0.01f);
    EXPECT_TRUE(PhysicsMessageRecorder::s_Log.empty());
    // Its weight, 9.81 N, is above a break force of 5.
    joint->SetBreakForce(5.0f);
    // Create is not called again: the new break force has to reach the joint that already exists.
    Step(2);
    // An assertion rather than an expectation, because the next line indexes the log.
    ASSERT_EQ(PhysicsMessageRecorder::s_Log.size(), 1u);
    EXPECT_EQ(PhysicsMessageRecorder::s_Log[0], "OnJointBreak Held");
    Step(20);
    EXPECT_LT(held->GetPosition().y, 4.9f);
}

TEST_F(JointTest, ConfigurableJointLimitsAndDriveModeReachTheKit)
{
    Rigidbody* body = MakeBox("Body", Vector3f(0, 5, 0), 1.0f);
    ConfigurableJoint* joint = AddTo<ConfigurableJoint>(body->GetGameObject());
    // The order is X, Y, Z, then angular X, Y, Z, with 0 locked, 1 limited and 2 free. The linear
    // values 1, 0, 2 therefore have to arrive as limited, locked, free.
    joint->SetMotions(ConfigurableJoint::Motions{1, 0, 2, 1, 1, 0});
    joint->SetLinearLimit(SoftJointLimit{0.5f, 0.1f, 0, 0});
    // The upper limit is passed first. Each end has its own restitution, so the checks below show
    // whether value and restitution stay together: -30 with 0.2 at the low end.
    joint->SetAngularXLimits(SoftJointLimit{60.0f, 0.3f}, SoftJointLimit{-30.0f, 0.2f});
    joint->SetAngularYLimit(SoftJointLimit{45.0f, 0.4f, 1.0f, 2.0f});
    // The three drives go to twist, swing and slerp in that order. Their numbers all differ, so a
    // drive written to the wrong place shows up below.
    joint->SetAngularDrives(JointDrive{1, 10, 1, 100}, JointDrive{2, 20, 2, 200}, JointDrive{3, 30, 3, 300});
    joint->SetRotationDriveMode(1);
    joint->Create();
    const PkD6JointDesc desc = D6KitDesc(*joint);
    EXPECT_EQ(desc.xMotion, (uint32_t)kPkD6MotionLimited);
    EXPECT_EQ(desc.yMotion, (uint32_t)kPkD6MotionLocked);
    EXPECT_EQ(desc.zMotion, (uint32_t)kPkD6MotionFree);
    // A linear limit is a length and passes through without the conversion that the angular ones
    // get.
    EXPECT_EQ(desc.linearLimit.value, 0.5f);
    // The angular X limits arrive in order, in radians.
    EXPECT_NEAR(desc.twistLimit.low.value, -30 * kConfigurableJointTestRadians, 1e-5f);
    EXPECT_EQ(desc.twistLimit.low.restitution, 0.2f);
    EXPECT_NEAR(desc.twistLimit.high.value, 60 * kConfigurableJointTestRadians, 1e-5f);
    // The angular Y limit becomes the kit's first swing limit; 45 degrees is about 0.7854 radians.
    EXPECT_NEAR(desc.swing1Limit.value, 45 * kConfigurableJointTestRadians, 1e-5f);
    EXPECT_EQ(desc.swing1Limit.spring, 1.0f);
    // Mode 1 selects the slerp drive; the others are still written.
    EXPECT_EQ(desc.flags, (uint32_t)kPkD6SlerpDrive);
    EXPECT_EQ(desc.twistDrive.spring, 10.0f);
    EXPECT_EQ(desc.swingDrive.driveType, 2u);
    EXPECT_EQ(desc.slerpDrive.forceLimit, 300.0f);
}

TEST_F(JointTest, AConfigurableJointDrivesTheBodyToItsTargetPosition)
{
    // Without gravity, the drives alone account for the motion measured here.
    manager->SetGravity(Vector3f());
    Rigidbody* body = MakeBox("Body", Vector3f(0, 5, 0), 1.0f);
    ConfigurableJoint* joint = AddTo<ConfigurableJoint>(body->GetGameObject());
    // Only X is free, so the drive can move the body along it while Y has to stay at 5.
    joint->SetMotions(ConfigurableJoint::Motions{2, 0, 0, 0, 0, 0});
    joint->SetLinearDrives(JointDrive{1, 100, 20, 3.4028235e38f}, JointDrive(), JointDrive());
    joint->SetTargets(Vector3f(1, 0, 0), Quaternionf::identity, Vector3f(), Vector3f());
    joint->Create();
    Step(150);
    EXPECT_NEAR(body->GetPosition().x, 1.0f, 0.02f);
    EXPECT_NEAR(body->GetPosition().y, 5.0f, 0.01f);

    // An angular X drive turns it about the axis to the target rotation, 30 degrees.
    Rigidbody* turned = MakeBox("Turned", Vector3f(5, 5, 0), 1.0f);
    ConfigurableJoint* turning = AddTo<ConfigurableJoint>(turned->GetGameObject());
    turning->SetMotions(ConfigurableJoint::Motions{0, 0, 0, 2, 0, 0});
    turning->SetAngularDrives(JointDrive{1, 20, 4, 3.4028235e38f}, JointDrive(), JointDrive());
    // A rotation quaternion holds the sine and cosine of half its angle, so 30 degrees needs 15
    // here: x is about 0.2588 and w about 0.9659.
    const float half = 15 * kConfigurableJointTestRadians;
    turning->SetTargets(Vector3f(), Quaternionf(std::sin(half), 0, 0, std::cos(half)), Vector3f(),
                        Vector3f());
    turning->Create();
    Step(200);
    const Quaternionf q = turned->GetRotation();
    // Turns the quaternion back into an angle, 2 * atan2(0.2588, 0.9659) = 30 degrees. This is
    // valid because the other two angular axes are locked, leaving a turn about X alone.
    EXPECT_NEAR(2.0f * std::atan2(q.x, q.w) / kConfigurableJointTestRadians, 30.0f, 1.0f);

    // A velocity drive turns it at the target angular velocity.
    turning->SetAngularDrives(JointDrive{2, 0, 0, 100}, JointDrive(), JointDrive());
    turning->SetTargets(Vector3f(), Quaternionf::identity, Vector3f(), Vector3f(1, 0, 0));
    turning->Create();
    Step(20);
    EXPECT_NEAR(turned->GetAngularVelocity().x, 1.0f, 0.02f);
}

// In world space the axis (1, 0, 0) is world X, which the turned body sees as its local Z.
// Otherwise it is the body's own X, which the unturned other body sees as -Z. Swapping changes
// only which side of the description each body takes.
TEST_F(JointTest, ConfigurableJointFramesInWorldSpaceAndWithSwappedBodies)
{
    // The own body is turned a quarter about Y: its local X points along world -Z.
    const Quaternionf quarter(0, std::sqrt(0.5f), 0, std::sqrt(0.5f));
    struct Row
    {
        const char* name;
        bool worldSpace, swap;
        // An index into the description's two-element arrays; the other body is at 1 - own.
        int own;                     // the own body's side of the description
        Vector3f ownAxis, otherAxis; // the axis in each body's frame
    } rows[] = {
        {"local", false, false, 0, Vector3f(1, 0, 0), Vector3f(0, 0, -1)},
        {"world space", true, false, 0, Vector3f(0, 0, 1), Vector3f(1, 0, 0)},
        {"swapped", false, true, 1, Vector3f(1, 0, 0), Vector3f(0, 0, -1)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Rigidbody* own = MakeBox("Own", Vector3f(0, 5, 0), 1.0f);
        // Turned before the joint is added, so that its frames are worked out against the rotated
        // body.
        own->GetGameObject()->QueryTransform()->SetRotation(quarter);
        Rigidbody* other = MakeBox("Other", Vector3f(0, 3, 0), 1.0f);
        ConfigurableJoint* joint = AddTo<ConfigurableJoint>(own->GetGameObject());
        joint->SetConfiguredInWorldSpace(row.worldSpace);
        joint->SetSwapBodies(row.swap);
        joint->SetConnectedBody(other);
        joint->SetAnchor(Vector3f(0.5f, 0, 0));
        ASSERT_NE(joint->GetKitJoint(), 0u);
        // A later change of the axis keeps each frame with its body.
        joint->SetAxis(Vector3f(1, 0, 0));
        const PkD6JointDesc desc = D6KitDesc(*joint);
        EXPECT_EQ(desc.actors[row.own], own->GetActor());
        EXPECT_EQ(desc.actors[1 - row.own], other->GetActor());
        ExpectConfigurableJointVector(desc.localAxis[row.own], row.ownAxis);
        ExpectConfigurableJointVector(desc.localAxis[1 - row.own], row.otherAxis);
        // The anchor follows the own body in every case.
        ExpectConfigurableJointVector(desc.localAnchor[row.own], Vector3f(0.5f, 0, 0));
        // The anchor (0.5, 0, 0) turns to (0, 0, -0.5), which is (0, 5, -0.5) in the world; less
        // the other body's position (0, 3, 0) that leaves (0, 2, -0.5).
        ExpectConfigurableJointVector(desc.localAnchor[1 - row.own], Vector3f(0, 2, -0.5f));
        // Both boxes go before the next row puts new ones in the same places, where leftovers
        // would overlap them.
        DestroyObjectImmediate(own->GetGameObject());
        DestroyObjectImmediate(other->GetGameObject());
    }
}
