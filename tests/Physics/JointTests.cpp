/*
 * Tests the hinge, fixed and spring joints in two ways: by stepping the world and measuring how
 * the bodies move, and by reading back the description held by the physics kit. The second way
 * shows the conversions between component and kit, such as degrees to radians, reversed limits put
 * in order, and a missing or inactive connected body turned into the world. Further tests follow a
 * joint's lifetime when it breaks or when its connected body is destroyed. Where a test goes on to
 * use a joint, it often asserts first that the kit handle is not zero.
 */
#include "Platform/PhysicsKit/PkScene.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/FixedJoint.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Physics/SpringJoint.h"
#include "tests/Physics/JointFixture.h"
#include "tests/Physics/PhysicsFieldNames.h"
#include "tests/Physics/PhysicsMessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
constexpr float kJointTestPi = 3.1415927f;
} // namespace

TEST_F(JointTest, SerializedFieldsInOrder)
{
    Rigidbody* body = MakeBox("Box", Vector3f(), 1.0f);
    // The comparison covers order as well as names, so adding, renaming or moving a serialized
    // field has to be matched here. The fixed joint's shorter list below has no anchor or axis
    // fields.
    const std::vector<std::string> hinge = {"m_GameObject",
                                            "m_ConnectedBody",
                                            "m_Anchor",
                                            "m_Axis",
                                            "m_AutoConfigureConnectedAnchor",
                                            "m_ConnectedAnchor",
                                            "m_UseSpring",
                                            "m_Spring",
                                            "m_UseMotor",
                                            "m_Motor",
                                            "m_UseLimits",
                                            "m_Limits",
                                            "m_BreakForce",
                                            "m_BreakTorque",
                                            "m_EnableCollision"};
    EXPECT_EQ(PhysicsSerializedFieldNames(*AddTo<HingeJoint>(body->GetGameObject())), hinge);
    const std::vector<std::string> fixed = {"m_GameObject", "m_ConnectedBody", "m_BreakForce",
                                            "m_BreakTorque", "m_EnableCollision"};
    EXPECT_EQ(PhysicsSerializedFieldNames(*AddTo<FixedJoint>(body->GetGameObject())), fixed);
}

TEST_F(JointTest, AHingePendulumSwingsWithThePeriodOfItsLength)
{
    time->SetFixedDeltaTime(0.005f);
    const float length = 2.0f, radius = 0.05f, start = 0.2f;
    // The bob starts 0.2 rad from the vertical on a circle around the world origin. It is turned
    // by the same angle, so its local anchor (0, length, 0) lands exactly on the origin, which
    // becomes the pivot.
    GameObject* bob = MakeObject("Bob", Vector3f(length * std::sin(start), -length * std::cos(start), 0));
    bob->QueryTransform()->SetRotation(Quaternionf(0, 0, std::sin(0.5f * start), std::cos(0.5f * start)));
    AddTo<SphereCollider>(bob)->SetRadius(radius);
    Rigidbody* body = AddTo<Rigidbody>(bob);
    // Drag on the rotation would damp the swing and disturb the measured period.
    body->SetAngularDrag(0.0f);
    HingeJoint* hinge = AddTo<HingeJoint>(bob);
    hinge->SetAxis(Vector3f(0, 0, 1));
    hinge->SetAnchor(Vector3f(0, length, 0));
    hinge->Create();
    ASSERT_NE(hinge->GetKitJoint(), 0u);
    // The world anchor stays at the pivot.
    EXPECT_NEAR(Magnitude(hinge->GetConnectedAnchor()), 0.0f, 1e-4f);

    // Times at which the bob crosses the vertical moving in -x.
    std::vector<float> crossings;
    float previous = bob->QueryTransform()->GetPosition().x;
    // Starting from the +x side, the fourth crossing comes after 3.25 periods, about 9.2 s. The
    // cap of 2400 steps is 12 s, so it leaves room and still ends the loop if the bob never
    // swings.
    for (int step = 1; step <= 2400 && crossings.size() < 4; ++step)
    {
        Step(1);
        const float x = bob->QueryTransform()->GetPosition().x;
        // The crossing is interpolated inside the step: going from 0.003 to -0.001 puts it 0.75 of
        // the way through. The strict test on the previous position keeps a bob that lands exactly
        // on 0 from being counted twice, and also makes the divisor positive.
        if (previous > 0.0f && x <= 0.0f)
            crossings.push_back(0.005f * (step - 1 + previous / (previous - x)));
        previous = x;
    }
    ASSERT_EQ(crossings.size(), 4u);
    // Four crossings in the same direction span three full periods; averaging over them evens out
    // the error of a single crossing.
    const float measured = (crossings[3] - crossings[0]) / 3.0f;
    const float g = 9.81f;
    // Period of a solid sphere swinging about a distant pivot, with 0.4 * r * r for its own
    // inertia: sqrt(4.001 / 19.62) * 2 pi is about 2.84 s. The formula is for small swings; a
    // start of 0.2 rad lengthens the period by about 0.25 percent, well within the 2 percent
    // allowed.
    const float expected =
        2.0f * kJointTestPi * std::sqrt((length * length + 0.4f * radius * radius) / (g * length));
    EXPECT_NEAR(measured, expected, 0.02f * expected);
    // The bob stays on its circle (the solver lets the joint give a little).
    EXPECT_NEAR(Magnitude(bob->QueryTransform()->GetPosition()), length, 0.04f);
}

TEST_F(JointTest, AFixedJointHoldsTheRelativePoseUnderGravity)
{
    Rigidbody* anchor = MakeBox("Anchor", Vector3f(0, 5, 0), 2.0f);
    // With no connected body set, this joint ties the anchor box to the world. It holds up both
    // boxes until it is destroyed further down.
    AddTo<FixedJoint>(anchor->GetGameObject());
    Rigidbody* hanging = MakeBox("Hanging", Vector3f(1.5f, 4, 0), 1.0f);
    FixedJoint* weld = AddTo<FixedJoint>(hanging->GetGameObject());
    weld->SetConnectedBody(anchor);
    ASSERT_NE(weld->GetKitJoint(), 0u);
    // A six-way joint with every motion locked; letting the bodies collide keeps the weld.
    weld->SetEnableCollision(true);
    const PkD6JointDesc desc = D6KitDesc(*weld);
    for (uint32_t motion :
         {desc.xMotion, desc.yMotion, desc.zMotion, desc.swing1Motion, desc.swing2Motion, desc.twistMotion})
        EXPECT_EQ(motion, (uint32_t)kPkD6MotionLocked);
    EXPECT_NE(desc.jointFlags & kPkJointCollisionEnabled, 0u);
    weld->SetEnableCollision(false);
    Step(150);
    EXPECT_NEAR(anchor->GetPosition().y, 5.0f, 0.02f);
    EXPECT_NEAR(hanging->GetPosition().x, 1.5f, 0.02f);
    EXPECT_NEAR(hanging->GetPosition().y, 4.0f, 0.02f);
    // A quaternion and its negative are the same rotation, so the sign of w is dropped; a
    // magnitude of 1 means the box has not turned.
    EXPECT_NEAR(std::fabs(hanging->GetRotation().w), 1.0f, 1e-3f);

    // Letting the anchor go: the pair falls together, keeping its shape (within what the weld
    // gave under the load it carried).
    DestroyObjectImmediate(anchor->GetGameObject()->FindComponentDerivedFrom(FixedJoint::kClassID));
    // Half a second of free fall is about 1.2 m, enough to take the anchor from 5 to below 4.
    Step(25);
    EXPECT_LT(anchor->GetPosition().y, 4.0f);
    // The offset at the start was (1.5, 4 - 5) = (1.5, -1), and it has to survive the fall.
    const Vector3f offset = hanging->GetPosition() - anchor->GetPosition();
    EXPECT_NEAR(offset.x, 1.5f, 0.06f);
    EXPECT_NEAR(offset.y, -1.0f, 0.06f);
}

TEST_F(JointTest, ABrokenJointTellsItsGameObjectAndIsGone)
{
    Rigidbody* weight = MakeBox("Weight", Vector3f(0, 5, 0), 5.0f);
    AddTo<PhysicsMessageRecorder>(weight->GetGameObject());
    FixedJoint* rope = AddTo<FixedJoint>(weight->GetGameObject());
    // Taken while the joint exists, because the break destroys the component and the pointer must
    // not be used after that. Looking up the ID is how the test sees that it is gone.
    const int32_t ropeID = rope->GetInstanceID();
    // Holding 5 kg against gravity takes about 49 N, far above this limit, so the joint gives way
    // within the first steps.
    rope->SetBreakForce(10.0f);
    ASSERT_NE(rope->GetKitJoint(), 0u);
    Step(3);
    // Exactly one message in three steps: the break is reported once. The assert also guards the
    // indexing below.
    ASSERT_EQ(PhysicsMessageRecorder::s_Log.size(), 1u);
    EXPECT_EQ(PhysicsMessageRecorder::s_Log[0], "OnJointBreak Weight");
    // At least the step's share of the limit, 10 N over 0.02 s (the solver stops at it).
    EXPECT_GE(PhysicsMessageRecorder::s_JointBreakImpulses[0], 0.999f * 10.0f * 0.02f);
    EXPECT_EQ(Object::IDToPointer(ropeID), nullptr);
    EXPECT_EQ(GetPhysicsScene()->getNbJoints(), 0u);
    Step(20);
    // Nothing holds the weight any more, so 0.4 s of falling takes it well past this mark.
    EXPECT_LT(weight->GetPosition().y, 4.9f);
}

TEST_F(JointTest, HingeLimitsMotorAndSpringReachTheKitInRadians)
{
    // Limits go in as degrees and are expected as radians. A side beyond 360 degrees is clamped to
    // a full turn and logs one error, so -400 with 30 gives one and -400 with 500 gives two.
    // Reversed limits are swapped together with their bounce: 60 with 0.3 and -60 with 0.4 arrive
    // as low -60 with 0.4 and high 60 with 0.3, without an error.
    struct Row
    {
        const char* name;
        JointLimits limits;
        float low, lowBounce, high, highBounce; // at the kit
        size_t errors;
    } rows[] = {
        {"in range",
         {-30, 0.1f, 0, 45, 0.2f, 0},
         -30 * kJointTestPi / 180,
         0.1f,
         45 * kJointTestPi / 180,
         0.2f,
         0},
        {"below a turn", {-400, 0, 0, 30, 0, 0}, -2 * kJointTestPi, 0, 30 * kJointTestPi / 180, 0, 1},
        {"both beyond", {-400, 0, 0, 500, 0, 0}, -2 * kJointTestPi, 0, 2 * kJointTestPi, 0, 2},
        {"reversed",
         {60, 0.3f, 0, -60, 0.4f, 0},
         -60 * kJointTestPi / 180,
         0.4f,
         60 * kJointTestPi / 180,
         0.3f,
         0},
    };
    Rigidbody* door = MakeBox("Door", Vector3f(0, 1, 0), 1.0f);
    HingeJoint* hinge = AddTo<HingeJoint>(door->GetGameObject());
    hinge->SetUseLimits(true);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each creation checks the limits again.
        LogCapture capture;
        hinge->SetLimits(row.limits);
        const auto entries = capture.Entries();
        const size_t errors = (size_t)std::count_if(
            entries.begin(), entries.end(),
            [](const LogCapture::Entry& e)
            {
                // An error with no source position.
                return e.message ==
                           "Joint limits for hinge joint out of bounds. Limits need to be between -360 "
                           "and 360 degrees." &&
                       e.file.empty() && (e.mode & kLogModeError) != 0;
            });
        EXPECT_EQ(errors, row.errors);
        const PkRevoluteJointDesc desc = KitDesc(*hinge);
        EXPECT_NEAR(desc.limit.low.value, row.low, 1e-5f);
        EXPECT_NEAR(desc.limit.high.value, row.high, 1e-5f);
        EXPECT_NEAR(desc.limit.low.restitution, row.lowBounce, 1e-6f);
        EXPECT_NEAR(desc.limit.high.restitution, row.highBounce, 1e-6f);
        EXPECT_EQ(desc.flags, (uint32_t)kPkRevoluteLimitEnabled);
        // The component keeps its degrees.
        EXPECT_EQ(hinge->GetLimits().min, row.limits.min);
    }
    // Limits go off first, because the flags are compared as a whole below and must hold the motor
    // and spring bits alone.
    hinge->SetUseLimits(false);
    hinge->SetMotor(JointMotor{180.0f, 50.0f, 1});
    hinge->SetUseMotor(true);
    hinge->SetSpring(JointSpring{10.0f, 1.0f, 90.0f});
    hinge->SetUseSpring(true);
    const PkRevoluteJointDesc desc = KitDesc(*hinge);
    // 180 degrees per second becomes pi radians per second and the spring target of 90 degrees
    // becomes half pi, while the motor's force passes through unchanged.
    EXPECT_NEAR(desc.motor.velTarget, kJointTestPi, 1e-5f);
    EXPECT_EQ(desc.motor.maxForce, 50.0f);
    EXPECT_TRUE(desc.motor.freeSpin);
    EXPECT_NEAR(desc.spring.targetValue, 0.5f * kJointTestPi, 1e-5f);
    EXPECT_EQ(desc.flags, (uint32_t)(kPkRevoluteMotorEnabled | kPkRevoluteSpringEnabled));
    // Infinite break limits reach the kit as the largest float.
    EXPECT_EQ(desc.maxForce, FLT_MAX);
    EXPECT_EQ(desc.maxTorque, FLT_MAX);
}

TEST_F(JointTest, AHingeMotorTurnsTheBodyAtItsTargetSpeed)
{
    manager->SetGravity(Vector3f());
    Rigidbody* wheel = MakeBox("Wheel", Vector3f(0, 3, 0), 1.0f);
    wheel->SetAngularDrag(0.0f);
    HingeJoint* hinge = AddTo<HingeJoint>(wheel->GetGameObject());
    hinge->SetAxis(Vector3f(0, 1, 0));
    hinge->SetMotor(JointMotor{90.0f, 100.0f, 0});
    hinge->SetUseMotor(true);
    Step(50);
    // It turns about the axis the way the target speed says.
    const Vector3f w = wheel->GetAngularVelocity();
    // 90 degrees per second is about 1.571 rad/s.
    EXPECT_NEAR(w.y, 0.5f * kJointTestPi, 0.05f);
    EXPECT_NEAR(w.x, 0.0f, 1e-3f);
    EXPECT_NEAR(w.z, 0.0f, 1e-3f);
    // It turns in place.
    EXPECT_NEAR(wheel->GetPosition().y, 3.0f, 1e-3f);
}

TEST_F(JointTest, AHingeLimitStopsTheTurnAtItsAngleAndTheSpringTurnsTheSameWay)
{
    manager->SetGravity(Vector3f());
    Rigidbody* door = MakeBox("Door", Vector3f(0, 3, 0), 1.0f);
    door->SetAngularDrag(0.0f);
    HingeJoint* hinge = AddTo<HingeJoint>(door->GetGameObject());
    hinge->SetAxis(Vector3f(0, 0, 1));
    hinge->SetLimits(JointLimits{-10.0f, 0, 0, 30.0f, 0, 0});
    hinge->SetUseLimits(true);
    // Signed angle about Z in degrees, taken from the quaternion's z and w. That is enough because
    // the hinge leaves the door no other axis to turn about: z = 0.2588 and w = 0.9659 give 30.
    const auto turn = [&]
    {
        const Quaternionf q = door->GetRotation();
        return 2.0f * std::atan2(q.z, q.w) * 180.0f / kJointTestPi;
    };
    // At 2 rad/s the 50 steps would carry a free door about 115 degrees, so a reading near 30
    // shows that the limit stopped it. The same speed backwards is more than enough for the 40
    // degrees to the other limit.
    door->SetAngularVelocity(Vector3f(0, 0, 2));
    Step(50);
    EXPECT_NEAR(turn(), 30.0f, 3.0f);
    door->SetAngularVelocity(Vector3f(0, 0, -2));
    Step(50);
    EXPECT_NEAR(turn(), -10.0f, 3.0f);
    // A spring turns it the same way round, to its target.
    hinge->SetUseLimits(false);
    hinge->SetSpring(JointSpring{20.0f, 4.0f, 20.0f});
    hinge->SetUseSpring(true);
    // The door starts near the lower limit at -10, so reaching 20 takes a turn in the positive
    // direction, and the longer run gives it time to settle.
    Step(150);
    EXPECT_NEAR(turn(), 20.0f, 1.0f);
}

TEST_F(JointTest, AJointOutlivesItsConnectedBodysActor)
{
    Rigidbody* first = MakeBox("First", Vector3f(0, 5, 0), 1.0f);
    Rigidbody* second = MakeBox("Second", Vector3f(2, 5, 0), 1.0f);
    FixedJoint* weld = AddTo<FixedJoint>(first->GetGameObject());
    weld->SetConnectedBody(second);
    ASSERT_NE(weld->GetKitJoint(), 0u);
    // Counted while both bodies exist, as the base for the later checks.
    const uint32_t joints = GetPhysicsScene()->getNbJoints();
    // The connected body goes: the kit drops the joint with its actor, the handle is stale.
    DestroyObjectImmediate(second);
    EXPECT_EQ(GetPhysicsScene()->getNbJoints(), joints - 1);
    EXPECT_EQ(GetPhysicsScene()->getJointState(weld->GetKitJoint()), kPkJointReleased);
    // Rebuilding ties it to the world; destroying it releases nothing twice.
    weld->Create();
    EXPECT_EQ(GetPhysicsScene()->getJointState(weld->GetKitJoint()), kPkJointSimulating);
    EXPECT_EQ(D6KitDesc(*weld).actors[1], nullptr);
    DestroyObjectImmediate(weld);
    // Rebuilding brought the count back up to the start value and destroying the component took
    // one off again. A second release of the old handle must not show up here.
    EXPECT_EQ(GetPhysicsScene()->getNbJoints(), joints - 1);
}

TEST_F(JointTest, ASpringJointKeepsItsAnchorsWithinTheMaximumAndPullsThemTogether)
{
    Rigidbody* weight = MakeBox("Weight", Vector3f(0, 5, 0), 1.0f);
    SpringJoint* spring = AddTo<SpringJoint>(weight->GetGameObject());
    const std::vector<std::string> fields = {
        "m_GameObject",      "m_ConnectedBody", "m_Anchor",      "m_AutoConfigureConnectedAnchor",
        "m_ConnectedAnchor", "m_Spring",        "m_Damper",      "m_MinDistance",
        "m_MaxDistance",     "m_BreakForce",    "m_BreakTorque", "m_EnableCollision"};
    EXPECT_EQ(PhysicsSerializedFieldNames(*spring), fields);
    ASSERT_NE(spring->GetKitJoint(), 0u);
    // Gravity beats the weak spring (2 against 9.81 N): the weight hangs at the maximum, 0.5.
    Step(200);
    EXPECT_NEAR(weight->GetPosition().y, 4.5f, 0.03f);
    EXPECT_NEAR(weight->GetPosition().x, 0.0f, 1e-3f);

    // Without gravity a strong spring pulls the anchors from 1.5 apart back together.
    manager->SetGravity(Vector3f());
    // Placed 10 units along x to stay clear of the first weight, which is still in the scene.
    Rigidbody* pulled = MakeBox("Pulled", Vector3f(10, 5, 0), 1.0f);
    SpringJoint* strong = AddTo<SpringJoint>(pulled->GetGameObject());
    // The connected anchor is chosen by hand, 1.5 above the box. Automatic configuration has to be
    // off, or it could replace that point with one worked out from the box's own position.
    strong->SetAutoConfigureConnectedAnchor(false);
    strong->SetConnectedAnchor(Vector3f(10, 6.5f, 0));
    // The starting distance of 1.5 lies inside this maximum, so the limit does not act and the
    // pull has to come from the spring.
    strong->SetMaxDistance(2.0f);
    strong->SetSpring(50.0f);
    strong->SetDamper(10.0f);
    strong->Create();
    Step(150);
    EXPECT_NEAR(pulled->GetPosition().y, 6.5f, 0.1f);
    EXPECT_NEAR(Magnitude(pulled->GetVelocity()), 0.0f, 0.1f);

    // Limits in the wrong order reach the kit in order.
    strong->SetMinDistance(3.0f);
    PkDistanceJointDesc desc;
    ASSERT_TRUE(GetPhysicsScene()->saveDistanceJointToDesc(strong->GetKitJoint(), desc));
    // The minimum of 3 was set above the maximum of 2, so the kit gets the two swapped.
    EXPECT_EQ(desc.minDistance, 2.0f);
    EXPECT_EQ(desc.maxDistance, 3.0f);
    EXPECT_EQ(desc.spring.spring, 50.0f);
    EXPECT_EQ(desc.flags,
              (uint32_t)(kPkDistanceMaxEnabled | kPkDistanceMinEnabled | kPkDistanceSpringEnabled));
}

TEST_F(JointTest, TheFrameTakesAFallbackAxisAndAPerpendicularNormal)
{
    Rigidbody* body = MakeBox("Door", Vector3f(1, 2, 3), 1.0f);
    HingeJoint* hinge = AddTo<HingeJoint>(body->GetGameObject());
    // Each row takes away something the frame could be built from: the axis itself, or an anchor
    // offset that is not parallel to the axis. The result must still be a unit axis with a unit
    // normal at right angles to it. The axes (0, 0, 2) and (0, 3, 0) also show that the length is
    // normalized away.
    struct Row
    {
        const char* name;
        Vector3f axis, anchor, expectedAxis;
    };
    const Row rows[] = {
        {"zero axis", Vector3f(), Vector3f(0, 1, 0), Vector3f(1, 0, 0)},
        {"anchor along the axis", Vector3f(0, 0, 2), Vector3f(0, 0, 1), Vector3f(0, 0, 1)},
        {"zero anchor", Vector3f(0, 3, 0), Vector3f(), Vector3f(0, 1, 0)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        hinge->SetAxis(row.axis);
        hinge->SetAnchor(row.anchor);
        Vector3f anchor, axis, normal;
        hinge->CalculateGlobalFrame(anchor, axis, normal);
        EXPECT_NEAR(Magnitude(axis - row.expectedAxis), 0.0f, 1e-5f);
        EXPECT_NEAR(Magnitude(normal), 1.0f, 1e-5f);
        EXPECT_NEAR(Dot(axis, normal), 0.0f, 1e-5f);
        // The body is not rotated, so the world anchor is simply its position plus the local
        // anchor.
        EXPECT_NEAR(Magnitude(anchor - (Vector3f(1, 2, 3) + row.anchor)), 0.0f, 1e-5f);
    }
    // Tied to the world, an auto-configured connected anchor is where the anchor is now.
    hinge->SetAnchor(Vector3f(0, 0.5f, 0));
    EXPECT_NEAR(Magnitude(hinge->CalculateConnectedAnchor() - Vector3f(1, 2.5f, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(Magnitude(hinge->GetConnectedAnchor() - Vector3f(1, 2.5f, 3)), 0.0f, 1e-5f);
}

TEST_F(JointTest, AConnectedBodyThatIsTheOwnOrInactiveTiesTheJointToTheWorld)
{
    Rigidbody* body = MakeBox("Arm", Vector3f(0, 5, 0), 1.0f);
    HingeJoint* hinge = AddTo<HingeJoint>(body->GetGameObject());
    // Its own body as the other end: dropped by the consistency check.
    hinge->SetConnectedBody(body);
    // The check runs on the component itself and clears the reference, so the getter returns null
    // afterwards.
    hinge->CheckConsistency();
    EXPECT_EQ(hinge->GetConnectedBody(), nullptr);

    // A body whose game object is inactive counts as the world, frames included.
    Rigidbody* parked = MakeBox("Parked", Vector3f(4, 5, 0), 1.0f);
    parked->GetGameObject()->SetActive(false);
    hinge->SetAnchor(Vector3f(1, 0, 0));
    hinge->SetConnectedBody(parked);
    ASSERT_NE(hinge->GetKitJoint(), 0u);
    const PkRevoluteJointDesc desc = KitDesc(*hinge);
    EXPECT_EQ(desc.actors[1], nullptr);
    // The arm's anchor (1, 0, 0) on a body at (0, 5, 0) is the world point (1, 5, 0). Had the
    // frame been taken relative to the parked body at (4, 5, 0), this would read (-3, 0, 0).
    EXPECT_NEAR(Magnitude(desc.localAnchor[1] - Vector3f(1, 5, 0)), 0.0f, 1e-4f) << "a world point";
}
