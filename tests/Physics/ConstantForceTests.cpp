/*
 * Tests the component that pushes a body with world and local forces and torques. Each behaviour
 * test builds a game object, sets the push, runs a number of fixed steps through the shared
 * fixture and then reads the body's motion and the captured log. Gravity is off throughout, so
 * speed gained can be worked out by hand from force, mass and time. Log messages count as results
 * too: a missing body is reported once per step, while a present one, kinematic or not, gives no
 * such report.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/BehaviourManager.h"
#include "Runtime/Physics/ConstantForce.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "tests/Physics/PhysicsFieldNames.h"
#include "tests/Physics/RigidbodyFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
class ConstantForceTest : public RigidbodyTest
{
  protected:
    // What the player loop runs per fixed step: the fixed behaviours, then the world.
    void FixedSteps(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The behaviours must run before the world, so that a push is applied in the step it
            // was made for. With the two swapped, the first world step would see no push, and ten
            // steps of 0.04 m/s would end at 0.36 instead of 0.4.
            GetFixedBehaviourManager().RunPass();
            manager->FixedUpdate();
        }
    }
    void SetUp() override
    {
        RigidbodyTest::SetUp();
        // Comes after the base setup so that it has the last word on gravity. With 9.81 left on,
        // 0.2 s of stepping would add about -1.96 m/s to y and spoil the velocity rows.
        manager->SetGravity(Vector3f());
    }
};

// Searched for as a substring, so it has to match the logged text letter for letter. A wrong
// letter here would make the checks for zero messages pass without testing anything.
constexpr const char* kConstantForceMissingBody =
    "ConstantForce requires a Rigidbody component, but non is present.";

size_t CountConstantForceMessages(const LogCapture& capture)
{
    const auto entries = capture.Entries();
    return (size_t)std::count_if(
        entries.begin(), entries.end(),
        [](const LogCapture::Entry& entry)
        { return entry.message.find(kConstantForceMissingBody) != std::string::npos; });
}
} // namespace

TEST_F(ConstantForceTest, SerializedFieldsInOrder)
{
    GameObject* gameObject = MakeObject("Pushed", Vector3f());
    ConstantForce* push = AddTo<ConstantForce>(gameObject);
    const std::vector<std::string> names = PhysicsSerializedFieldNames(*push);
    const std::vector<std::string> expected = {"m_GameObject",    "m_Enabled", "m_Force",
                                               "m_RelativeForce", "m_Torque",  "m_RelativeTorque"};
    EXPECT_EQ(names, expected);
}

TEST_F(ConstantForceTest, PushesItsBodyEveryFixedStep)
{
    // A body turned a quarter about Y: its local X is world -Z.
    const Quaternionf quarterTurn(0.0f, 0.70710678f, 0.0f, 0.70710678f);
    // Velocity is force / mass * time: 4 / 2 * (10 * 0.02) = 0.4. The local force row gives the
    // same 0.4 along world -Z because of the turn, and in the row with both forces the two 2 N
    // pushes along Y, which the turn leaves alone, sum to 4 N. For torque just the direction is
    // given, which keeps the rows free of the sphere's inertia.
    struct Row
    {
        const char* name;
        Vector3f force, relativeForce, torque, relativeTorque;
        Vector3f velocity, angularSign; // after 10 steps of 0.02 s on a body of mass 2
    } rows[] = {
        {"world force", Vector3f(4, 0, 0), Vector3f(), Vector3f(), Vector3f(), Vector3f(0.4f, 0, 0),
         Vector3f()},
        {"local force", Vector3f(), Vector3f(4, 0, 0), Vector3f(), Vector3f(), Vector3f(0, 0, -0.4f),
         Vector3f()},
        {"both forces add", Vector3f(0, 2, 0), Vector3f(0, 2, 0), Vector3f(), Vector3f(),
         Vector3f(0, 0.4f, 0), Vector3f()},
        {"world torque", Vector3f(), Vector3f(), Vector3f(0, 1, 0), Vector3f(), Vector3f(),
         Vector3f(0, 1, 0)},
        {"local torque", Vector3f(), Vector3f(), Vector3f(), Vector3f(1, 0, 0), Vector3f(),
         Vector3f(0, 0, -1)},
        {"all zero", Vector3f(), Vector3f(), Vector3f(), Vector3f(), Vector3f(), Vector3f()},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GameObject* ball = MakeObject("Ball", Vector3f());
        // The turn is in place before the body is added, so the test does not depend on a later
        // transform change reaching the body.
        ball->QueryTransform()->SetRotation(quarterTurn);
        AddTo<SphereCollider>(ball);
        Rigidbody* body = AddTo<Rigidbody>(ball);
        body->SetMass(2.0f);
        ConstantForce* push = AddTo<ConstantForce>(ball);
        push->SetForce(row.force);
        push->SetRelativeForce(row.relativeForce);
        push->SetTorque(row.torque);
        push->SetRelativeTorque(row.relativeTorque);
        LogCapture capture;
        FixedSteps(10);
        const Vector3f v = body->GetVelocity();
        EXPECT_NEAR(v.x, row.velocity.x, 1e-3f);
        EXPECT_NEAR(v.y, row.velocity.y, 1e-3f);
        EXPECT_NEAR(v.z, row.velocity.z, 1e-3f);
        const Vector3f w = body->GetAngularVelocity();
        for (int axis = 0; axis < 3; ++axis)
        {
            // An axis expected to be still has to stay near zero; on the others the product is
            // positive only when the signs agree, so -0.5 against -1 gives 0.5 and passes.
            if (row.angularSign[axis] == 0.0f)
                EXPECT_NEAR(w[axis], 0.0f, 1e-4f) << axis;
            else
                EXPECT_GT(w[axis] * row.angularSign[axis], 0.01f) << axis;
        }
        EXPECT_EQ(CountConstantForceMessages(capture), 0u);
        // Each row puts its ball at the origin, so one left behind would overlap the next and the
        // contact would disturb its motion.
        DestroyObjectImmediate(ball);
    }
}

TEST_F(ConstantForceTest, AKinematicBodyIsNotMoved)
{
    GameObject* ball = MakeObject("Ball", Vector3f(0, 1, 0));
    AddTo<SphereCollider>(ball);
    Rigidbody* body = AddTo<Rigidbody>(ball);
    body->SetIsKinematic(true);
    AddTo<ConstantForce>(ball)->SetForce(Vector3f(100, 0, 0));
    LogCapture capture;
    FixedSteps(5);
    // Compared exactly, since a kinematic body should not drift at all, even under 100 N.
    EXPECT_EQ(ball->QueryTransform()->GetPosition().x, 0.0f);
    EXPECT_EQ(CountConstantForceMessages(capture), 0u);
}

TEST_F(ConstantForceTest, WithoutABodyEveryStepSaysSoAndADisabledOneIsSilent)
{
    GameObject* lone = MakeObject("Lone", Vector3f());
    ConstantForce* push = AddTo<ConstantForce>(lone);
    push->SetForce(Vector3f(1, 0, 0));
    LogCapture capture;
    FixedSteps(3);
    EXPECT_EQ(CountConstantForceMessages(capture), 3u);
    const auto entries = capture.Entries();
    ASSERT_FALSE(entries.empty());
    // The report carries the component's own ID, which leads from the message to the object at
    // fault. The check for empty entries above has to stop the test first, as back() on an empty
    // list is undefined.
    EXPECT_EQ(entries.back().instanceID, push->GetInstanceID());
    push->SetEnabled(false);
    FixedSteps(2);
    // The capture keeps adding up, so a total still at 3 means the two disabled steps logged
    // nothing.
    EXPECT_EQ(CountConstantForceMessages(capture), 3u);
}
