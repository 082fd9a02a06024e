/*
 * Checks that a Rigidbody2D, the Box2D body behind it and its object's transform agree. The tests
 * build objects through the fixture, then either change a setting and read the Box2D body at once,
 * or run fixed steps and read the transform the step wrote back. Data also flows the other way: a
 * moved transform or a root motion message must reach the body. Interpolation depends on order,
 * since a step has to record a pose before a frame time can blend from it.
 */
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/RootMotionData.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "tests/Physics2D/Physics2DFixture.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>

using Rigidbody2DTest = Physics2DTest;

TEST_F(Rigidbody2DTest, ConsistencyClampsOutOfRangeFields)
{
    Rigidbody2D* body = AddTo<Rigidbody2D>(MakeObject("Body", Vector3f()));
    // Bad values are handled in two ways: a mass of 0 is raised to a small positive minimum, while
    // an unknown mode falls back to a fixed one, 7 to 0 and 5 to 1.
    body->SetMass(0.0f);
    EXPECT_FLOAT_EQ(body->GetMass(), 0.0001f);
    body->SetInterpolation(7);
    EXPECT_EQ(body->GetInterpolation(), 0);
    body->SetSleepingMode(5);
    EXPECT_EQ(body->GetSleepingMode(), 1);
}

TEST_F(Rigidbody2DTest, FallsUnderGravityAndWritesItsTransform)
{
    // The body simulates only x and y, so z = 3 must survive the write-back.
    GameObject* object = MakeObject("Body", Vector3f(1, 10, 3));
    AddTo<Rigidbody2D>(object);
    AddTo<BoxCollider2D>(object);
    Step(10);
    const Vector3f position = object->QueryTransform()->GetPosition();
    EXPECT_LT(position.y, 10.0f);
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_FLOAT_EQ(position.z, 3.0f);
}

TEST_F(Rigidbody2DTest, MassIsTheFieldWhateverTheShapes)
{
    GameObject* object = MakeObject("Body", Vector3f());
    Rigidbody2D* body = AddTo<Rigidbody2D>(object);
    CircleCollider2D* trigger = AddTo<CircleCollider2D>(object);
    trigger->SetIsTrigger(true);
    // Only a trigger: the mass, the centre at the origin and inertia 1.
    EXPECT_FLOAT_EQ(body->GetBody()->GetMass(), 1.0f);
    EXPECT_FLOAT_EQ(body->GetBody()->GetInertia(), 1.0f);
    DestroyObjectImmediate(trigger);

    BoxCollider2D* box = AddTo<BoxCollider2D>(object);
    box->SetSize(Vector2f(2, 1));
    box->SetCenter(Vector2f(1, 0));
    // Box2D gives the inertia about the body's origin, which adds mass x distance squared to the
    // inertia about the centre of mass. The centre is 1 away, so taking off 1 x 1 leaves the box's
    // own share; a uniform 2 x 1 box of mass 1 would have (4 + 1) / 12 = 0.417.
    const float inertia = body->GetBody()->GetInertia() - body->GetBody()->GetMass() * 1.0f;
    EXPECT_FLOAT_EQ(body->GetBody()->GetLocalCenter().x, 1.0f);
    body->SetMass(2.0f);
    EXPECT_FLOAT_EQ(body->GetBody()->GetMass(), 2.0f);
    // The shift is now 2 x 1 = 2, and what is left must have doubled with the mass.
    EXPECT_NEAR(body->GetBody()->GetInertia() - 2.0f, 2.0f * inertia, 1e-4f);
    EXPECT_FLOAT_EQ(body->GetBody()->GetLocalCenter().x, 1.0f);
}

TEST_F(Rigidbody2DTest, ForcesActOnlyOnDynamicBodies)
{
    GameObject* object = MakeObject("Body", Vector3f());
    Rigidbody2D* body = AddTo<Rigidbody2D>(object);
    body->SetMass(2.0f);
    body->AddForce(Vector2f(4, 0), kForceMode2DImpulse);
    EXPECT_FLOAT_EQ(body->GetVelocity().x, 2.0f);

    // The velocity of 2 gained above has to go with the switch, or the zeros checked after the
    // next impulses would say nothing about them.
    body->SetIsKinematic(true);
    EXPECT_FLOAT_EQ(body->GetVelocity().x, 0.0f);
    body->AddForce(Vector2f(4, 0), kForceMode2DImpulse);
    body->AddTorque(10.0f, kForceMode2DImpulse);
    EXPECT_FLOAT_EQ(body->GetVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(body->GetAngularVelocity(), 0.0f);
}

TEST_F(Rigidbody2DTest, ScriptMoveTeleportsAndWakesTheBody)
{
    GameObject* object = MakeObject("Body", Vector3f());
    Rigidbody2D* body = AddTo<Rigidbody2D>(object);
    // Put to sleep first, because Box2D's own SetTransform does not wake a body. No step runs, so
    // the move must have reached the body by the time it is read.
    body->GetBody()->SetAwake(false);
    object->QueryTransform()->SetPosition(Vector3f(5, 6, 0));
    EXPECT_FLOAT_EQ(body->GetBody()->GetPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(body->GetBody()->GetPosition().y, 6.0f);
    EXPECT_TRUE(body->GetBody()->IsAwake());
}

TEST_F(Rigidbody2DTest, SleepingBodiesAreNotWrittenAndInvalidPosesReset)
{
    GameObject* sleeper = MakeObject("Sleeper", Vector3f(0, 5, 0));
    Rigidbody2D* asleep = AddTo<Rigidbody2D>(sleeper);
    asleep->GetBody()->SetAwake(false);
    GameObject* broken = MakeObject("Broken", Vector3f(3, 5, 0));
    Rigidbody2D* invalid = AddTo<Rigidbody2D>(broken);
    invalid->GetBody()->SetTransform(b2Vec2(NAN, 1.0f), 0.0f);
    // Without gravity the y checked below comes from the reset alone, not from a fall.
    invalid->GetBody()->SetGravityScale(0.0f);
    Step(1);
    EXPECT_FLOAT_EQ(sleeper->QueryTransform()->GetPosition().y, 5.0f);
    // A pose that is not finite goes back to the origin, not to the object's starting place at (3,
    // 5).
    const Vector3f reset = broken->QueryTransform()->GetPosition();
    EXPECT_FLOAT_EQ(reset.x, 0.0f);
    EXPECT_FLOAT_EQ(reset.y, 0.0f);
}

TEST_F(Rigidbody2DTest, ChildBodiesAreWrittenAfterTheirParents)
{
    GameObject* parent = MakeObject("Parent", Vector3f());
    GameObject* middle = MakeObject("Middle", Vector3f());
    GameObject* lower = MakeObject("Lower", Vector3f());
    GameObject* child = MakeObject("Child", Vector3f());
    // The child's body is made first, yet its list comes after the parent's.
    Rigidbody2D* childBody = AddTo<Rigidbody2D>(child);
    // Depth counts the transforms above a body whether or not they have bodies: lower, middle and
    // parent make 3. The links are made after the child's body, so its depth has to follow a later
    // change of parent.
    middle->QueryTransform()->SetParent(parent->QueryTransform());
    lower->QueryTransform()->SetParent(middle->QueryTransform());
    child->QueryTransform()->SetParent(lower->QueryTransform());
    Rigidbody2D* parentBody = AddTo<Rigidbody2D>(parent);
    int parentDepth = -1, childDepth = -1;
    for (int depth = 0; depth < Physics2DManager::kDepthListCount; ++depth)
        for (Rigidbody2D* body : manager->GetDepthList(depth))
        {
            parentDepth = body == parentBody ? depth : parentDepth;
            childDepth = body == childBody ? depth : childDepth;
        }
    EXPECT_EQ(parentDepth, 0);
    EXPECT_EQ(childDepth, 3);
}

TEST_F(Rigidbody2DTest, InterpolationWritesNothingBeforeAPoseWasRecorded)
{
    GameObject* object = MakeObject("Body", Vector3f(0, 5, 0));
    Rigidbody2D* body = AddTo<Rigidbody2D>(object);
    body->SetInterpolation(kRigidbody2DInterpolate);
    Step(1);
    // The list is rebuilt during that step, after the previous poses were taken.
    ASSERT_EQ(manager->GetInterpolationList().size(), 1u);
    EXPECT_FALSE(body->GetInterpolationState().previousPoseValid);
    const float written = object->QueryTransform()->GetPosition().y;
    // A blended pose would change with the frame time, so an unchanged y shows that a body with no
    // recorded pose is skipped.
    time->SetTime(0.5);
    manager->InterpolateTransforms();
    EXPECT_FLOAT_EQ(object->QueryTransform()->GetPosition().y, written);

    Step(1);
    EXPECT_TRUE(body->GetInterpolationState().previousPoseValid);
    const float previous = body->GetInterpolationState().previousPosition.y;
    // A frame time before the last fixed step: the factor is 0, the previous pose.
    time->SetTime(-1.0);
    manager->InterpolateTransforms();
    EXPECT_FLOAT_EQ(object->QueryTransform()->GetPosition().y, previous);
    // One and a half fixed steps after it: the factor stops at 1, the current pose.
    const float fixedTime = (float)time->GetFixedTime();
    time->SetTime(fixedTime + 1.5 * time->GetFixedDeltaTime());
    manager->InterpolateTransforms();
    EXPECT_FLOAT_EQ(object->QueryTransform()->GetPosition().y, body->GetBodyPosition().y);
    // Extrapolated: the body's velocity carries it on by the time since the step.
    body->SetInterpolation(kRigidbody2DExtrapolate);
    Step(1);
    const float elapsed = 0.5f * time->GetFixedDeltaTime();
    time->SetTime((float)time->GetFixedTime() + elapsed);
    manager->InterpolateTransforms();
    EXPECT_NEAR(object->QueryTransform()->GetPosition().y,
                body->GetBodyPosition().y + body->GetBody()->GetLinearVelocity().y * elapsed, 1e-5f);
}

TEST_F(Rigidbody2DTest, DestroyedBodyHandsItsCollidersToTheGround)
{
    GameObject* object = MakeObject("Body", Vector3f(0, 2, 0));
    Rigidbody2D* body = AddTo<Rigidbody2D>(object);
    BoxCollider2D* box = AddTo<BoxCollider2D>(object);
    EXPECT_EQ(box->GetAttachedRigidbody(), body);
    // Only the component goes; the object and its box stay. Box2D destroys a body's fixtures with
    // it, so the collider needs a new fixture on the ground body.
    DestroyObjectImmediate(body);
    ASSERT_EQ(box->GetFixtures().size(), 1u);
    EXPECT_EQ(box->GetAttachedRigidbody(), nullptr);
    EXPECT_EQ(box->GetFixtures()[0]->GetBody(), GetStaticGroundBody());
}

TEST_F(Rigidbody2DTest, RootMotionBecomesVelocityAndAOneStepTurnOrMovesAKinematicBody)
{
    GameObject* object = MakeObject("Walker", Vector3f(0, 0, 0));
    Rigidbody2D* body = AddTo<Rigidbody2D>(object);
    body->SetGravityScale(0.0f);
    // Two calls give the frame its length, 1.02 - 1.0 = 0.02 s. The deltas of 0.1 and 0.04 divided
    // by it are the velocities 5 and 2 expected below.
    time->SetTime(1.0);
    time->SetTime(1.02);
    RootMotionData motion;
    motion.deltaPosition = Vector3f(0.1f, 0.04f, 0);
    motion.targetRotation = EulerToQuaternion(Vector3f(0, 0, 0.5f));
    motion.gravityWeight = 0.0f;
    MessageData data;
    data.type = kAnimatorMoveBuiltinParameter;
    // The message carries only an address, so the motion has to outlive the call, and the receiver
    // reports back through its applied field.
    data.data = reinterpret_cast<intptr_t>(&motion);
    object->SendEngineMessage(kOnAnimatorMoveBuiltin, data);
    EXPECT_TRUE(motion.applied);
    EXPECT_NEAR(body->GetBody()->GetLinearVelocity().x, 5.0f, 1e-3f);
    EXPECT_NEAR(body->GetBody()->GetLinearVelocity().y, 2.0f, 1e-3f);
    // The turn to the target in one fixed step, ended after it.
    EXPECT_NEAR(body->GetBody()->GetAngularVelocity(), 0.5f / 0.02f, 1e-3f);
    // Damping is held at 0 during the turn because it would cut it short: 25 rad/s x 0.02 s = 0.5
    // needs the full speed. After the step it is 0.05 again.
    EXPECT_EQ(body->GetBody()->GetAngularDamping(), 0.0f);
    Step(1);
    EXPECT_NEAR(body->GetBody()->GetAngle(), 0.5f, 1e-3f);
    EXPECT_NEAR(body->GetBody()->GetAngularDamping(), 0.05f, 1e-6f);

    body->SetIsKinematic(true);
    RootMotionData moved;
    moved.deltaPosition = Vector3f(1, 2, 0);
    data.data = reinterpret_cast<intptr_t>(&moved);
    // A kinematic body is shifted by the delta itself, without a step, from wherever the earlier
    // motion left it.
    const b2Vec2 before = body->GetBody()->GetPosition();
    object->SendEngineMessage(kOnAnimatorMoveBuiltin, data);
    EXPECT_NEAR(body->GetBody()->GetPosition().x, before.x + 1, 1e-5f);
    EXPECT_NEAR(body->GetBody()->GetPosition().y, before.y + 2, 1e-5f);
}
