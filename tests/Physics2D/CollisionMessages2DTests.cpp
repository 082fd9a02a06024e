/*
 * Checks which collision and trigger messages reach game objects, how often, and when they are
 * held back. Contacts found during a Box2D step become one record per collider pair in the global
 * listener, and the fixture's Step() also dispatches messages from those records. A recorder
 * component writes each message it receives to a static log as message, receiver and other object,
 * which the tests count. Log and listener are shared between tests, so SetUp and TearDown reset
 * them.
 */
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "tests/Physics2D/Physics2DFixture.h"
#include "tests/Physics2D/Physics2DMessageRecorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace
{
class CollisionMessages2DTest : public Physics2DTest
{
  protected:
    void SetUp() override
    {
        Physics2DTest::SetUp();
        Physics2DMessageRecorder::s_Log.clear();
        Physics2DMessageRecorder::s_Collisions.clear();
        Physics2DMessageRecorder::s_DisableOnEnter = nullptr;
    }
    void TearDown() override
    {
        // Cleared before the base teardown, so the recorder holds no pointer to a collider while
        // the scene is being taken down.
        Physics2DMessageRecorder::s_DisableOnEnter = nullptr;
        Physics2DTest::TearDown();
        // Runs last, so that records still present after the base teardown do not leak into the
        // next test.
        GetCollisionListener2D().Clear();
    }
    // A unit box body with a recorder.
    GameObject* MakeBox(const char* name, const Vector3f& position)
    {
        GameObject* object = MakeObject(name, position);
        AddTo<Rigidbody2D>(object);
        AddTo<BoxCollider2D>(object);
        AddTo<Physics2DMessageRecorder>(object);
        return object;
    }
    // Compares whole entries, so the receiver's name must come before the other object's. Swapping
    // the names counts the message sent to the other side.
    static size_t Count(const std::string& entry)
    {
        const std::vector<std::string>& log = Physics2DMessageRecorder::s_Log;
        return size_t(std::count(log.begin(), log.end(), entry));
    }
};
} // namespace

TEST_F(CollisionMessages2DTest, RestingBoxGetsOneEnterStaysAndOneExitWhenLifted)
{
    MakeGround();
    // The unit box is centred half its height above the ground, so it touches from the first step:
    // one enter and nine stays make up the ten entries.
    GameObject* box = MakeBox("Box", Vector3f(0, 0.5f, 0));
    Step(10);
    EXPECT_EQ(Count("OnCollisionEnter2D Box Ground"), 1u);
    EXPECT_EQ(Count("OnCollisionStay2D Box Ground"), 9u);
    EXPECT_EQ(Physics2DMessageRecorder::s_Log.size(), 10u);
    ASSERT_FALSE(Physics2DMessageRecorder::s_Collisions.empty());
    EXPECT_GE(Physics2DMessageRecorder::s_Collisions.back().pointCount, 1);

    // Moved far enough up that it cannot fall back within the steps that follow. The exit is entry
    // 11, and the last two steps must add nothing.
    box->QueryTransform()->SetPosition(Vector3f(0, 5, 0));
    Step(1);
    EXPECT_EQ(Count("OnCollisionExit2D Box Ground"), 1u);
    Step(2);
    EXPECT_EQ(Physics2DMessageRecorder::s_Log.size(), 11u);
}

TEST_F(CollisionMessages2DTest, TriggerCrossedWithinOneStepSendsNothing)
{
    GameObject* gate = MakeObject("Gate", Vector3f());
    BoxCollider2D* gateBox = AddTo<BoxCollider2D>(gate);
    gateBox->SetSize(Vector2f(0.2f, 4));
    gateBox->SetIsTrigger(true);
    AddTo<Physics2DMessageRecorder>(gate);
    GameObject* bullet = MakeObject("Bullet", Vector3f(-5, 0, 0));
    Rigidbody2D* body = AddTo<Rigidbody2D>(bullet);
    body->SetGravityScale(0.0f);
    AddTo<CircleCollider2D>(bullet)->SetRadius(0.1f);
    // The gate reaches 0.1 to each side of zero and the bullet's radius is 0.1, so they overlap
    // only while the bullet's centre is within about 0.2 of zero. At this speed no step ends
    // there.
    body->GetBody()->SetLinearVelocity(b2Vec2(500, 0));
    Step(3);
    EXPECT_TRUE(Physics2DMessageRecorder::s_Log.empty());

    // A pair that begins and ends between two dispatches leaves no record and no message.
    body->GetBody()->SetLinearVelocity(b2Vec2(0, 0));
    body->GetBody()->SetTransform(b2Vec2(0, 0), 0);
    // Steps the Box2D world directly, which updates the listener's records without sending
    // messages. The fixture's Step() would dispatch the enter and spoil the case.
    GetPhysics2DWorld()->Step(0.02f, 8, 3);
    EXPECT_EQ(GetCollisionListener2D().GetRecordCount(), 1u);
    body->GetBody()->SetTransform(b2Vec2(8, 0), 0);
    GetPhysics2DWorld()->Step(0.02f, 8, 3);
    // The enter was never sent, so the record is dropped at once instead of waiting to send an
    // exit that nobody could match.
    EXPECT_EQ(GetCollisionListener2D().GetRecordCount(), 0u);
    body->GetBody()->SetTransform(b2Vec2(20, 0), 0);
    Step(1);
    EXPECT_TRUE(Physics2DMessageRecorder::s_Log.empty());
}

TEST_F(CollisionMessages2DTest, TriggerMessagesNameTheOtherColliderAndCarryNoPoints)
{
    GameObject* zone = MakeObject("Zone", Vector3f());
    BoxCollider2D* zoneBox = AddTo<BoxCollider2D>(zone);
    zoneBox->SetSize(Vector2f(4, 4));
    zoneBox->SetIsTrigger(true);
    AddTo<Physics2DMessageRecorder>(zone);
    GameObject* box = MakeBox("Box", Vector3f(0, 0, 0));
    Get<Rigidbody2D>(box)->SetGravityScale(0.0f);
    Step(2);
    EXPECT_EQ(Count("OnTriggerEnter2D Zone Box"), 1u);
    EXPECT_EQ(Count("OnTriggerEnter2D Box Zone"), 1u);
    // Of the two steps, the first sends the enter and the second the single stay. Gravity is off
    // so that the box remains inside the zone.
    EXPECT_EQ(Count("OnTriggerStay2D Box Zone"), 1u);
    const ContactRecord2D* record = GetCollisionListener2D().FindRecord(zoneBox, Get<BoxCollider2D>(box));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->pointCount, 0);
    EXPECT_EQ(record->relativeVelocity.x, 0.0f);
    EXPECT_EQ(record->relativeVelocity.y, 0.0f);
}

TEST_F(CollisionMessages2DTest, StaticCollidersNeverTouchAndDisabledOnesDropContactsSilently)
{
    GameObject* a = MakeObject("A", Vector3f());
    AddTo<BoxCollider2D>(a);
    AddTo<Physics2DMessageRecorder>(a);
    GameObject* b = MakeObject("B", Vector3f(0.2f, 0, 0));
    AddTo<BoxCollider2D>(b);
    // The two boxes overlap but neither has a rigid body, and Box2D makes no contacts between
    // static bodies. A has a recorder, so the empty log does mean that nothing was sent.
    Step(2);
    EXPECT_TRUE(Physics2DMessageRecorder::s_Log.empty());

    MakeGround();
    GameObject* box = MakeBox("Box", Vector3f(5, 0.5f, 0));
    Step(2);
    EXPECT_EQ(Count("OnCollisionEnter2D Box Ground"), 1u);
    Get<BoxCollider2D>(box)->SetEnabled(false);
    Step(2);
    EXPECT_EQ(Count("OnCollisionExit2D Box Ground"), 0u);
    Get<BoxCollider2D>(box)->SetEnabled(true);
    Step(1);
    // A second enter, not another stay, shows that disabling removed the pair's record even though
    // no exit was sent.
    EXPECT_EQ(Count("OnCollisionEnter2D Box Ground"), 2u);
}

TEST_F(CollisionMessages2DTest, LayerMatrixKeepsLayersApart)
{
    settings->IgnoreLayerCollision(0, 8, true);
    GameObject* ground = MakeGround();
    ground->SetLayer(8);
    // The box starts in touch with the ground, so without the ignored layer pair the first step
    // would already log an enter.
    MakeBox("Box", Vector3f(0, 0.5f, 0));
    Step(3);
    EXPECT_TRUE(Physics2DMessageRecorder::s_Log.empty());
}

TEST_F(CollisionMessages2DTest, DeleteStopsCallbacksSkipsTheRestOfAnEvent)
{
    for (bool stops : {true, false})
    {
        SCOPED_TRACE(stops);
        settings->SetDeleteStopsCallbacks(stops);
        Physics2DMessageRecorder::s_Log.clear();
        // Objects of the first round are still in the scene, so the second round takes place 20
        // units away from them.
        const float x = stops ? 0.0f : 20.0f;
        GameObject* first = MakeBox("First", Vector3f(x, 0, 0));
        // Unit boxes 0.9 apart overlap by 0.1 and so touch in the first step.
        GameObject* second = MakeBox("Second", Vector3f(x + 0.9f, 0, 0));
        Get<Rigidbody2D>(first)->SetGravityScale(0.0f);
        Get<Rigidbody2D>(second)->SetGravityScale(0.0f);
        Physics2DMessageRecorder::s_DisableOnEnter = Get<BoxCollider2D>(first);
        Step(1);
        // Both directions are added up because the test does not depend on which box is told
        // first. With the setting on, disabling the collider in the first handler cancels the
        // other message.
        const size_t enters =
            Count("OnCollisionEnter2D First Second") + Count("OnCollisionEnter2D Second First");
        EXPECT_EQ(enters, stops ? 1u : 2u);
    }
}

// Bodies at rest fall asleep: a pair of two sleeping bodies goes quiet, while a body asleep on a
// collider without a body still hears it stay.
TEST_F(CollisionMessages2DTest, SleepingPairsOfBodiesGetNoStays)
{
    MakeGround();
    GameObject* lower = MakeBox("Lower", Vector3f(0, 0.5f, 0));
    GameObject* upper = MakeBox("Upper", Vector3f(0, 1.5f, 0));
    // Ends as soon as both bodies sleep, with 200 steps as the limit. The assertions after it tell
    // a stack that never settled apart from a wrong number of stays.
    for (int i = 0; i < 200 && (Get<Rigidbody2D>(lower)->GetBody()->IsAwake() ||
                                Get<Rigidbody2D>(upper)->GetBody()->IsAwake());
         ++i)
        Step(1);
    ASSERT_FALSE(Get<Rigidbody2D>(lower)->GetBody()->IsAwake());
    ASSERT_FALSE(Get<Rigidbody2D>(upper)->GetBody()->IsAwake());
    // Drops the messages from settling, so that the counts below cover just the three steps taken
    // asleep.
    Physics2DMessageRecorder::s_Log.clear();
    Step(3);
    EXPECT_EQ(Count("OnCollisionStay2D Lower Ground"), 3u);
    EXPECT_EQ(Count("OnCollisionStay2D Lower Upper"), 0u);
    EXPECT_EQ(Count("OnCollisionStay2D Upper Lower"), 0u);
}

// A concave collider standing on two legs touches the ground with two of its shapes: one pair,
// one enter.
TEST_F(CollisionMessages2DTest, TwoTouchingShapesOfOneColliderMakeOnePair)
{
    GameObject* ground = MakeGround();
    AddTo<Physics2DMessageRecorder>(ground);
    GameObject* arch = MakeObject("Arch", Vector3f(0, 0, 0));
    AddTo<Rigidbody2D>(arch);
    // Two legs, from x -1 to -0.6 and from 0.6 to 1, joined by a beam above y 0.6. The outline is
    // concave, so it has to be split into several convex shapes, and the legs reach the ground as
    // separate ones.
    const Vector2f points[] = {{-1, 0},   {-0.6f, 0}, {-0.6f, 0.6f}, {0.6f, 0.6f},
                               {0.6f, 0}, {1, 0},     {1, 1},        {-1, 1}};
    PolygonCollider2D* shape = AddTo<PolygonCollider2D>(arch);
    shape->SetPoints(points, 8);
    Step(5);
    const ContactRecord2D* record = GetCollisionListener2D().FindRecord(shape, Get<BoxCollider2D>(ground));
    ASSERT_NE(record, nullptr);
    // A lower bound, because the number of shapes in contact depends on how the outline is split.
    // The number of records does not.
    EXPECT_GE(record->touchingCount, 2);
    EXPECT_EQ(GetCollisionListener2D().GetRecordCount(), 1u);
    EXPECT_EQ(Count("OnCollisionEnter2D Ground Arch"), 1u);
    // Lifts both legs at once. The pair ends when its last touching shape leaves, so a single exit
    // is expected and not one for each leg.
    arch->QueryTransform()->SetPosition(Vector3f(0, 5, 0));
    Step(2);
    EXPECT_EQ(Count("OnCollisionExit2D Ground Arch"), 1u);
}
