/*
 * Drops, slides and teleports bodies through small scenes and checks which collision, trigger and
 * velocity messages reach the game objects on each side. A test builds its objects, adds a
 * recorder to those it listens to, steps the world and counts exact "<message> <receiver> <other>"
 * entries with CountLogged. The log, the collision views and the handled mask are static, so the
 * recorders of a scene share them and SetUp resets them before each test. A test that wants
 * another mask sets it before it adds the recorder that mask is for.
 */
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "tests/Physics/PhysicsMessageRecorder.h"
#include "tests/Physics/RigidbodyFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class PhysicsMessageTest : public RigidbodyTest
{
  protected:
    void SetUp() override
    {
        RigidbodyTest::SetUp();
        // These lists are static and outlive the scene, so entries left by an earlier test would
        // upset the exact counts and the checks on the first entries.
        PhysicsMessageRecorder::s_Log.clear();
        PhysicsMessageRecorder::s_Collisions.clear();
        // Some tests narrow this mask, so it is put back to both collision groups each time. The
        // trigger tests run under this same value.
        PhysicsMessageRecorder::s_HandledMask = kCollisionStayMessageMask | kCollisionEnterExitMessageMask;
    }
    void TearDown() override
    {
        // The base goes first so that anything logged while it tears down is dropped by the clear
        // that follows.
        RigidbodyTest::TearDown();
        PhysicsMessageRecorder::s_Log.clear();
    }
    // Compares whole strings, so the receiver and the other object are not interchangeable:
    // "OnCollisionEnter Box Ground" does not count "OnCollisionEnter Ground Box".
    size_t CountLogged(const std::string& entry) const
    {
        return (size_t)std::count(PhysicsMessageRecorder::s_Log.begin(), PhysicsMessageRecorder::s_Log.end(),
                                  entry);
    }
};
} // namespace

TEST_F(PhysicsMessageTest, ABoxDroppedOnTheGroundIsToldEnterStaysAndExit)
{
    // A box of height 1 centred at y = -0.5 puts the ground's top face at y = 0.
    GameObject* ground = MakeObject("Ground", Vector3f(0, -0.5f, 0));
    AddTo<BoxCollider>(ground)->SetSize(Vector3f(40, 1, 40));
    AddTo<PhysicsMessageRecorder>(ground);
    GameObject* box = MakeObject("Box", Vector3f(0, 1, 0));
    AddTo<BoxCollider>(box);
    Rigidbody* body = AddTo<Rigidbody>(box);
    AddTo<PhysicsMessageRecorder>(box);
    // Stops at the first step that logs the enter, so the log holds nothing later than that step
    // when its first two entries are checked. The 60 is only a cap that ends the loop if the box
    // never lands.
    for (int i = 0; i < 60 && CountLogged("OnCollisionEnter Box Ground") == 0; ++i)
        Step(1);
    ASSERT_EQ(CountLogged("OnCollisionEnter Box Ground"), 1u);
    EXPECT_EQ(CountLogged("OnCollisionEnter Ground Box"), 1u);
    // Each side once per event, both enters before the stays of the same step.
    ASSERT_GE(PhysicsMessageRecorder::s_Log.size(), 2u);
    // rfind with position 0 can match only at the start of the string, so this is a prefix test.
    // It leaves open which of the two sides is told first.
    EXPECT_EQ(PhysicsMessageRecorder::s_Log[0].rfind("OnCollisionEnter", 0), 0u);
    EXPECT_EQ(PhysicsMessageRecorder::s_Log[1].rfind("OnCollisionEnter", 0), 0u);
    EXPECT_GT(PhysicsMessageRecorder::s_Collisions[0].contactCount, 0u);
    Step(5);
    EXPECT_GE(CountLogged("OnCollisionStay Box Ground"), 1u);
    EXPECT_GE(CountLogged("OnCollisionStay Ground Box"), 1u);
    EXPECT_EQ(CountLogged("OnCollisionExit Box Ground"), 0u);
    // The jump to y = 10 separates the pair at once, and two steps are far too few to fall back,
    // so one exit per side is the exact count.
    body->SetPosition(Vector3f(0, 10, 0));
    Step(2);
    EXPECT_EQ(CountLogged("OnCollisionExit Box Ground"), 1u);
    EXPECT_EQ(CountLogged("OnCollisionExit Ground Box"), 1u);
}

TEST_F(PhysicsMessageTest, EnterAndExitListenersGetNoStays)
{
    // Set before either recorder is added, so both are added without the stay bit.
    PhysicsMessageRecorder::s_HandledMask = kCollisionEnterExitMessageMask;
    GameObject* ground = MakeObject("Ground", Vector3f(0, -0.5f, 0));
    AddTo<BoxCollider>(ground)->SetSize(Vector3f(40, 1, 40));
    AddTo<PhysicsMessageRecorder>(ground);
    GameObject* box = MakeObject("Box", Vector3f(0, 1, 0));
    AddTo<BoxCollider>(box);
    AddTo<Rigidbody>(box);
    AddTo<PhysicsMessageRecorder>(box);
    // There is no early stop here: the box lands and then goes on resting, which is when stays
    // would come. The single enter also shows that the resting contact is not reported as new
    // again.
    Step(60);
    EXPECT_EQ(CountLogged("OnCollisionEnter Box Ground"), 1u);
    EXPECT_EQ(CountLogged("OnCollisionStay Box Ground"), 0u);
}

TEST_F(PhysicsMessageTest, EachSideSeesTheOtherAndTheNormalTowardsItself)
{
    GameObject* ground = MakeObject("Ground", Vector3f(0, -0.5f, 0));
    AddTo<BoxCollider>(ground)->SetSize(Vector3f(40, 1, 40));
    AddTo<PhysicsMessageRecorder>(ground);
    GameObject* ball = MakeObject("Ball", Vector3f(0, 2, 0));
    AddTo<SphereCollider>(ball);
    Rigidbody* body = AddTo<Rigidbody>(ball);
    // The x part gives the contact a sideways speed, so the sign of the relative velocity can be
    // checked; the y part drives the ball into the ground.
    body->SetVelocity(Vector3f(3, -5, 0));
    AddTo<PhysicsMessageRecorder>(ball);
    for (int i = 0; i < 60 && CountLogged("OnCollisionEnter Ball Ground") == 0; ++i)
        Step(1);
    ASSERT_EQ(CountLogged("OnCollisionEnter Ball Ground"), 1u);
    // These point into s_Collisions, and a further collision message could reallocate that vector.
    // No step may run between the search and the last use.
    const PhysicsMessageRecorder::CollisionView* ballView = nullptr;
    const PhysicsMessageRecorder::CollisionView* groundView = nullptr;
    for (const auto& view : PhysicsMessageRecorder::s_Collisions)
    {
        if (view.entry == "OnCollisionEnter Ball Ground")
            ballView = &view;
        if (view.entry == "OnCollisionEnter Ground Ball")
            groundView = &view;
    }
    ASSERT_NE(ballView, nullptr);
    ASSERT_NE(groundView, nullptr);
    EXPECT_GT(ballView->contactCount, 0u);
    // The contact is the same but each receiver gets the normal pointing at itself: up for the
    // ball, down for the ground under it.
    EXPECT_GT(ballView->firstNormal.y, 0.9f);
    EXPECT_LT(groundView->firstNormal.y, -0.9f);
    // The ball still slides along x: the ground moves backwards relative to it.
    EXPECT_LT(ballView->relativeVelocity.x, -1.0f);
    // The two views mirror each other: if the ball reads -2.5 along x, the ground must read 2.5.
    EXPECT_NEAR(groundView->relativeVelocity.x, -ballView->relativeVelocity.x, 1e-5f);
}

TEST_F(PhysicsMessageTest, ABodyThroughATriggerTellsBothSides)
{
    // Without gravity the missile keeps a straight line along x and meets the zone at its middle.
    manager->SetGravity(Vector3f());
    GameObject* zone = MakeObject("Zone", Vector3f(5, 0, 0));
    BoxCollider* trigger = AddTo<BoxCollider>(zone);
    // The zone spans x = 4 to 6. With a radius of 0.25 the warhead overlaps it while its centre is
    // between 3.75 and 6.25.
    trigger->SetSize(Vector3f(2, 2, 2));
    trigger->SetIsTrigger(true);
    AddTo<PhysicsMessageRecorder>(zone);
    GameObject* missile = MakeObject("Missile", Vector3f(0, 0, 0));
    Rigidbody* body = AddTo<Rigidbody>(missile);
    // The collider on a child: the child and the body's game object both hear it.
    GameObject* warhead = MakeObject("Warhead", Vector3f(0, 0, 0));
    warhead->QueryTransform()->SetParent(missile->QueryTransform());
    AddTo<SphereCollider>(warhead)->SetRadius(0.25f);
    AddTo<PhysicsMessageRecorder>(warhead);
    AddTo<PhysicsMessageRecorder>(missile);
    body->SetVelocity(Vector3f(10, 0, 0));
    Step(100);
    // The zone is told of the object that holds the collider, Warhead. On the moving side the
    // message goes to the object that holds the body, Missile, and the count of 0 below says the
    // child gets none of its own.
    EXPECT_EQ(CountLogged("OnTriggerEnter Zone Warhead"), 1u);
    EXPECT_EQ(CountLogged("OnTriggerEnter Missile Zone"), 1u);
    EXPECT_EQ(CountLogged("OnTriggerEnter Warhead Zone"), 0u);
    EXPECT_EQ(CountLogged("OnTriggerExit Zone Warhead"), 1u);
    EXPECT_EQ(CountLogged("OnTriggerExit Missile Zone"), 1u);
    EXPECT_GE(CountLogged("OnTriggerStay Zone Warhead"), 1u);
    // Nothing collides with a trigger: the missile flew on.
    EXPECT_GT(missile->QueryTransform()->GetPosition().x, 15.0f);
    manager->SetGravity(Vector3f(0, -9.81f, 0));
}

// A body the world moves tells the components that ask for it its velocity at each step; one that
// does not ask is not told, nor is a body at rest.
TEST_F(PhysicsMessageTest, AMovedBodyTellsItsVelocityToThoseThatAsk)
{
    // SetUp does not clear this list, so the test empties it before and after use.
    PhysicsMessageRecorder::s_Velocities.clear();
    PhysicsMessageRecorder::s_HandledMask = kVelocityChangeMessageMask;
    GameObject* asking = MakeObject("Asking", Vector3f(0, 5, 0));
    AddTo<BoxCollider>(asking);
    Rigidbody* body = AddTo<Rigidbody>(asking);
    AddTo<PhysicsMessageRecorder>(asking);
    // The mask is static, so this replaces the value for both recorders. The test expects Asking,
    // added under the earlier value, to be told still, and Silent, added under 0, not to be.
    PhysicsMessageRecorder::s_HandledMask = 0;
    GameObject* silent = MakeObject("Silent", Vector3f(3, 5, 0));
    AddTo<BoxCollider>(silent);
    AddTo<Rigidbody>(silent);
    AddTo<PhysicsMessageRecorder>(silent);
    Step(3);
    EXPECT_EQ(CountLogged("OnDidVelocityChange Asking"), 3u);
    EXPECT_EQ(CountLogged("OnDidVelocityChange Silent"), 0u);
    // One velocity for each of the three steps, and no extra one from the silent body, which falls
    // just the same.
    ASSERT_EQ(PhysicsMessageRecorder::s_Velocities.size(), 3u);
    EXPECT_LT(PhysicsMessageRecorder::s_Velocities.back().y, PhysicsMessageRecorder::s_Velocities.front().y);
    // Exact equality: the last message carried the velocity the body has once the step is over,
    // not the one it began with.
    EXPECT_EQ(PhysicsMessageRecorder::s_Velocities.back(), body->GetVelocity());
    PhysicsMessageRecorder::s_Velocities.clear();
}

// A collider that leaves the scene inside a trigger takes its pair with it: no record of the gone
// collider is made, so neither side hears of it again, and the trigger goes on hearing the
// bodies still in it.
TEST_F(PhysicsMessageTest, AColliderDestroyedInsideATriggerLeavesNoRecord)
{
    manager->SetGravity(Vector3f());
    GameObject* zone = MakeObject("Zone", Vector3f(0, 0, 0));
    BoxCollider* trigger = AddTo<BoxCollider>(zone);
    // The zone spans -2 to 2, so the bodies at x = 1 and x = -1 lie wholly inside it, too far
    // apart to touch each other.
    trigger->SetSize(Vector3f(4, 4, 4));
    trigger->SetIsTrigger(true);
    AddTo<PhysicsMessageRecorder>(zone);
    GameObject* kept = MakeObject("Kept", Vector3f(1, 0, 0));
    AddTo<Rigidbody>(kept);
    AddTo<SphereCollider>(kept)->SetRadius(0.25f);
    GameObject* gone = MakeObject("Gone", Vector3f(-1, 0, 0));
    AddTo<Rigidbody>(gone);
    AddTo<SphereCollider>(gone)->SetRadius(0.25f);
    AddTo<PhysicsMessageRecorder>(gone);
    Step(5);
    ASSERT_EQ(CountLogged("OnTriggerEnter Zone Gone"), 1u);
    ASSERT_EQ(CountLogged("OnTriggerEnter Zone Kept"), 1u);
    DestroyObjectImmediate(gone);
    // Cleared after the destruction, so the checks below see only what the later steps log.
    PhysicsMessageRecorder::s_Log.clear();
    Step(5);
    // Looks for the name anywhere in the entry, which covers Gone both as receiver and as the
    // other object.
    for (const std::string& entry : PhysicsMessageRecorder::s_Log)
        EXPECT_EQ(entry.find("Gone"), std::string::npos) << entry;
    // One stay per step for the body that remains: five steps, five entries.
    EXPECT_EQ(CountLogged("OnTriggerStay Zone Kept"), 5u);
    manager->SetGravity(Vector3f(0, -9.81f, 0));
}

// While the game is paused no fixed step runs, but the zero step of each frame still finds a
// body put into a trigger, once, and moves nothing.
TEST_F(PhysicsMessageTest, ATriggerEnteredWhilePausedIsReportedOnce)
{
    GameObject* zone = MakeObject("Zone", Vector3f(0, 0, 0));
    BoxCollider* trigger = AddTo<BoxCollider>(zone);
    trigger->SetSize(Vector3f(4, 4, 4));
    trigger->SetIsTrigger(true);
    AddTo<PhysicsMessageRecorder>(zone);
    GameObject* visitor = MakeObject("Visitor", Vector3f(20, 0, 0));
    Rigidbody* body = AddTo<Rigidbody>(visitor);
    AddTo<SphereCollider>(visitor)->SetRadius(0.25f);
    // The visitor is still at x = 20, outside the zone's -2 to 2, so this step must find nothing.
    manager->SimulateZeroStep();
    EXPECT_EQ(CountLogged("OnTriggerEnter Zone Visitor"), 0u);
    body->SetPosition(Vector3f(1, 0, 0));
    // The first of these zero steps finds the new overlap; the next two meet a pair already
    // reported and must not enter it again.
    for (int frame = 0; frame < 3; ++frame)
        manager->SimulateZeroStep();
    EXPECT_EQ(CountLogged("OnTriggerEnter Zone Visitor"), 1u);
    // Gravity is left on in this test, so an unchanged position shows that the zero step does not
    // move the body.
    EXPECT_EQ(body->GetPosition(), Vector3f(1, 0, 0));
}
