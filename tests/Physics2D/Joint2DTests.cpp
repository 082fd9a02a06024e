/*
 * Drives the 2D joint components on real game objects and compares their settings with the Box2D
 * joint each one holds. A test gives an object a Rigidbody2D first and a joint after it, changes
 * the joint through its setters, then casts GetJoint() to the Box2D type. The joint is fetched
 * again after a change, since a pointer taken earlier may no longer be the current one. A null
 * GetJoint() is a valid state too, which several tests expect.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Physics2D/DistanceJoint2D.h"
#include "Runtime/Physics2D/HingeJoint2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/SliderJoint2D.h"
#include "Runtime/Physics2D/WheelJoint2D.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Physics2D/Physics2DFixture.h"

#include <box2d/b2_body.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_wheel_joint.h>

#include <algorithm>
#include <cmath>

using Joint2DTest = Physics2DTest;

TEST_F(Joint2DTest, HingeKeepsItsReferenceAngleAcrossAnAnchorChange)
{
    GameObject* arm = MakeObject("Arm", Vector3f());
    Rigidbody2D* armBody = AddTo<Rigidbody2D>(arm);
    HingeJoint2D* hinge = AddTo<HingeJoint2D>(arm);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    // With no connected body set, the hinge ties its object to the static ground body, which
    // becomes body B.
    EXPECT_EQ(hinge->GetJoint()->GetBodyB(), GetStaticGroundBody());
    EXPECT_FLOAT_EQ(static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetReferenceAngle(), 0.0f);
    // Turns the body to 1 radian through Box2D itself, behind the component. A hinge that measured
    // its reference angle anew on the anchor change would no longer report 0.
    armBody->GetBody()->SetTransform(armBody->GetBody()->GetPosition(), 1.0f);
    hinge->SetAnchor(Vector2f(0.5f, 0));
    EXPECT_FLOAT_EQ(static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetReferenceAngle(), 0.0f);
    // Disabling forgets it.
    hinge->SetEnabled(false);
    EXPECT_EQ(hinge->GetJoint(), nullptr);
    hinge->SetEnabled(true);
    // Enabling measures the angle afresh. Box2D's reference angle is body B minus body A: the
    // ground is at 0 and the arm at 1 radian, so 0 - 1 = -1.
    EXPECT_FLOAT_EQ(static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetReferenceAngle(), -1.0f);
}

TEST_F(Joint2DTest, HingeLimitsAreSwappedAndSliderLimitsRaised)
{
    GameObject* object = MakeObject("Body", Vector3f());
    AddTo<Rigidbody2D>(object);
    HingeJoint2D* hinge = AddTo<HingeJoint2D>(object);
    JointAngleLimit2D limits;
    // The limits are given in the wrong order on purpose: lower 30, upper -30.
    limits.m_LowerAngle = 30;
    limits.m_UpperAngle = -30;
    hinge->SetLimits(limits);
    const b2RevoluteJoint& revolute = *static_cast<b2RevoluteJoint*>(hinge->GetJoint());
    // Degrees become radians on the way to Box2D, so the swapped pair reads about -0.5236 and
    // 0.5236.
    EXPECT_NEAR(revolute.GetLowerLimit(), -30 * 0.017453292f, 1e-6f);
    EXPECT_NEAR(revolute.GetUpperLimit(), 30 * 0.017453292f, 1e-6f);

    SliderJoint2D* slider = AddTo<SliderJoint2D>(object);
    JointTranslationLimits2D translation;
    // Here the lower limit of 2 lies above the upper limit of 1; the upper one must read back as
    // 2.
    translation.m_LowerTranslation = 2;
    translation.m_UpperTranslation = 1;
    slider->SetLimits(translation);
    EXPECT_EQ(slider->GetLimits().m_UpperTranslation, 2.0f);
}

TEST_F(Joint2DTest, DistanceRopeWheelAndSelfConnection)
{
    GameObject* a = MakeObject("A", Vector3f());
    Rigidbody2D* bodyA = AddTo<Rigidbody2D>(a);
    DistanceJoint2D* distance = AddTo<DistanceJoint2D>(a);
    // A length of zero is not kept: it is raised to 0.005.
    distance->SetDistance(0.0f);
    EXPECT_FLOAT_EQ(distance->GetDistance(), 0.005f);
    distance->SetDistance(2.0f);
    const b2DistanceJoint* rigid = static_cast<b2DistanceJoint*>(distance->GetJoint());
    // In the default mode the minimum length equals the distance, so the joint holds its bodies
    // apart as a rod does.
    EXPECT_FLOAT_EQ(rigid->GetMinLength(), 2.0f);
    // With only the maximum kept, the bodies may come closer than 2 but not move further apart, as
    // on a rope.
    distance->SetMaxDistanceOnly(true);
    const b2DistanceJoint* rope = static_cast<b2DistanceJoint*>(distance->GetJoint());
    // This Box2D keeps a minimum length of one linear slop.
    EXPECT_LE(rope->GetMinLength(), 0.005f);
    EXPECT_FLOAT_EQ(rope->GetMaxLength(), 2.0f);

    LogCapture capture;
    // Unlike the hinge, a wheel with no connected body makes no joint, and it does so without
    // logging anything.
    WheelJoint2D* wheel = AddTo<WheelJoint2D>(a);
    EXPECT_EQ(wheel->GetJoint(), nullptr);
    EXPECT_TRUE(capture.Entries().empty());

    // The joint sits on the same object as bodyA, so this connects the body to itself. The joint
    // that existed is given up, and the log, empty until here, gains the message.
    distance->SetConnectedBody(bodyA);
    EXPECT_EQ(distance->GetJoint(), nullptr);
    EXPECT_TRUE(capture.Contains("Cannot create 2D joint on 'A' as it connects to itself."));
}

TEST_F(Joint2DTest, DestroyingABodyDestroysItsJoints)
{
    GameObject* a = MakeObject("A", Vector3f());
    Rigidbody2D* body = AddTo<Rigidbody2D>(a);
    HingeJoint2D* hinge = AddTo<HingeJoint2D>(a);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    // Only the Box2D body goes; the hinge component stays. Box2D frees the joints attached to a
    // body it destroys, so the hinge must drop its pointer or it would dangle.
    body->DestroyBody();
    EXPECT_EQ(hinge->GetJoint(), nullptr);
}

TEST_F(Joint2DTest, SliderAndWheelSuspensionCarryTypeTreeVersion2)
{
    GameObject* object = MakeObject("Cart", Vector3f());
    AddTo<Rigidbody2D>(object);
    SliderJoint2D* slider = AddTo<SliderJoint2D>(object);
    WheelJoint2D* wheel = AddTo<WheelJoint2D>(object);
    TypeTree sliderTree, wheelTree;
    BuildObjectTypeTree(*slider, sliderTree, 0);
    BuildObjectTypeTree(*wheel, wheelTree, 0);
    EXPECT_EQ(sliderTree.m_Version, 2);
    // Found by name, so the test does not depend on the order of the wheel's fields.
    const auto suspension =
        std::find_if(wheelTree.m_Children.begin(), wheelTree.m_Children.end(),
                     [](const TypeTree& child) { return child.m_Name == "m_Suspension"; });
    // Must stop the test when the child is absent, because the next line dereferences the
    // iterator.
    ASSERT_NE(suspension, wheelTree.m_Children.end());
    EXPECT_EQ(suspension->m_Version, 2);
    // The version belongs to the nested suspension type alone; the wheel around it stays at 1.
    EXPECT_EQ(wheelTree.m_Version, 1);
}

TEST_F(Joint2DTest, WheelDefaultsPointItsAxisUpAndTakeTheMotorInDegrees)
{
    GameObject* car = MakeObject("Car", Vector3f());
    AddTo<Rigidbody2D>(car);
    GameObject* tyre = MakeObject("Tyre", Vector3f(1, 0, 0));
    Rigidbody2D* tyreBody = AddTo<Rigidbody2D>(tyre);
    WheelJoint2D* wheel = AddTo<WheelJoint2D>(car);
    EXPECT_FLOAT_EQ(wheel->GetSuspension().m_DampingRatio, 0.7f);
    EXPECT_FLOAT_EQ(wheel->GetSuspension().m_Frequency, 2.0f);
    EXPECT_FLOAT_EQ(wheel->GetMotor().m_MaximumMotorForce, 10000.0f);
    // The wheel has a Box2D joint to inspect only once another body is connected.
    wheel->SetConnectedBody(tyreBody);
    JointMotor2D motor;
    // 180 degrees per second is pi radians per second, the speed expected of the Box2D joint
    // below. The maximum force is left at its default.
    motor.m_MotorSpeed = 180.0f;
    wheel->SetMotor(motor);
    wheel->SetUseMotor(true);
    const b2WheelJoint* joint = static_cast<b2WheelJoint*>(wheel->GetJoint());
    ASSERT_NE(joint, nullptr);
    // The axis is (0, 1) in the space of body A, so the suspension moves along the car's own up
    // direction.
    EXPECT_NEAR(joint->GetLocalAxisA().x, 0.0f, 1e-6f);
    EXPECT_NEAR(joint->GetLocalAxisA().y, 1.0f, 1e-6f);
    EXPECT_TRUE(joint->IsMotorEnabled());
    EXPECT_NEAR(joint->GetMotorSpeed(), 3.14159265f, 1e-5f);
    // The motor's default maximum force of 10000 arrives as the torque limit without any degree
    // conversion.
    EXPECT_FLOAT_EQ(joint->GetMaxMotorTorque(), 10000.0f);
}
