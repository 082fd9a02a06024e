#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkTypes.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Physics/RigidbodyFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
std::vector<std::string> RigidbodyFieldNames(Object& object)
{
    TypeTree tree;
    BuildObjectTypeTree(object, tree, 0);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    return names;
}
} // namespace

TEST_F(RigidbodyTest, SerializedFieldsInOrder)
{
    GameObject* box = MakeObject("Box", Vector3f());
    Rigidbody* body = AddTo<Rigidbody>(box);
    const std::vector<std::string> expected = {"m_GameObject",  "m_Mass",        "m_Drag",
                                               "m_AngularDrag", "m_UseGravity",  "m_IsKinematic",
                                               "m_Interpolate", "m_Constraints", "m_CollisionDetection"};
    EXPECT_EQ(RigidbodyFieldNames(*body), expected);
}

TEST_F(RigidbodyTest, ABoxDroppedOnTheGroundFallsAndComesToRest)
{
    MakeGround();
    GameObject* box = MakeObject("Box", Vector3f(0, 3, 0));
    AddTo<BoxCollider>(box);
    Rigidbody* body = AddTo<Rigidbody>(box);
    ASSERT_NE(body->GetActor(), nullptr);
    BoxCollider* collider = static_cast<BoxCollider*>(box->FindComponentDerivedFrom(BoxCollider::kClassID));
    EXPECT_EQ(collider->GetAttachedRigidbody(), body);
    Step(10);
    const float afterTen = box->QueryTransform()->GetPosition().y;
    EXPECT_LT(afterTen, 3.0f);
    EXPECT_LT(body->GetVelocity().y, 0.0f);
    Step(300);
    EXPECT_NEAR(box->QueryTransform()->GetPosition().y, 0.5f, 0.05f);
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(RigidbodyTest, AColliderOnAChildPutsItsShapeOnTheParentsBody)
{
    GameObject* parent = MakeObject("Parent", Vector3f(0, 5, 0));
    Rigidbody* body = AddTo<Rigidbody>(parent);
    GameObject* child = MakeObject("Child", Vector3f(1, 5, 0));
    child->QueryTransform()->SetParent(parent->QueryTransform());
    SphereCollider* sphere = AddTo<SphereCollider>(child);
    ASSERT_EQ(sphere->GetAttachedRigidbody(), body);
    EXPECT_EQ(body->GetActor()->getNbShapes(), 1u);
    // The shape sits one unit off the body's origin, wherever the actor is.
    EXPECT_NEAR(sphere->GetShape()->getGlobalPose().position.x, 1.0f, 1e-4f);
    Step(5);
    EXPECT_NEAR(sphere->GetShape()->getGlobalPose().position.x, 1.0f, 1e-3f);
    EXPECT_NEAR(child->QueryTransform()->GetPosition().y, parent->QueryTransform()->GetPosition().y, 1e-4f);
    EXPECT_LT(parent->QueryTransform()->GetPosition().y, 5.0f);
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesItsCollidersStatic)
{
    GameObject* box = MakeObject("Box", Vector3f(0, 3, 0));
    BoxCollider* collider = AddTo<BoxCollider>(box);
    Rigidbody* body = AddTo<Rigidbody>(box);
    ASSERT_EQ(collider->GetAttachedRigidbody(), body);
    DestroyObjectImmediate(body);
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_EQ(collider->GetAttachedRigidbody(), nullptr);
    EXPECT_FALSE(collider->GetShape()->getActor().isDynamic());
    Step(5);
    EXPECT_FLOAT_EQ(box->QueryTransform()->GetPosition().y, 3.0f);
}

TEST_F(RigidbodyTest, SettingsReachTheActor)
{
    GameObject* box = MakeObject("Box", Vector3f(0, 3, 0));
    AddTo<BoxCollider>(box);
    Rigidbody* body = AddTo<Rigidbody>(box);
    PkActor* actor = body->GetActor();
    body->SetMass(4.0f);
    EXPECT_FLOAT_EQ(actor->getMass(), 4.0f);
    body->SetMass(0.0f);
    EXPECT_FLOAT_EQ(body->GetMass(), Rigidbody::kMinimumMass);
    body->SetDrag(0.5f);
    EXPECT_FLOAT_EQ(actor->getLinearDamping(), 0.5f);
    body->SetUseGravity(false);
    EXPECT_TRUE(actor->readBodyFlag(kPkBodyDisableGravity));
    body->SetConstraints(0xFF);
    EXPECT_EQ(body->GetConstraints(), 0x7E);
    EXPECT_TRUE(actor->readBodyFlag(kPkBodyFrozenRotY));
    body->SetFreezeRotation(false);
    EXPECT_EQ(body->GetConstraints(), 0x0E);
    body->SetIsKinematic(true);
    EXPECT_TRUE(actor->readBodyFlag(kPkBodyKinematic));
    {
        LogCapture capture;
        body->SetCollisionDetection(7);
        EXPECT_EQ(capture.Entries().size(), 1u);
    }
    EXPECT_EQ(body->GetCollisionDetection(), kRigidbodyCollisionDiscrete);
}

TEST_F(RigidbodyTest, ForcesAndVelocities)
{
    manager->SetGravity(Vector3f());
    GameObject* ball = MakeObject("Ball", Vector3f());
    AddTo<SphereCollider>(ball);
    Rigidbody* body = AddTo<Rigidbody>(ball);
    body->SetMass(2.0f);
    struct Row
    {
        const char* name;
        int mode;
        float expectedSpeed; // after one step of 0.02 s with a push of 10 along x
    };
    const Row rows[] = {
        {"force", kPkForce, 10.0f / 2.0f * 0.02f},
        {"impulse", kPkImpulse, 10.0f / 2.0f},
        {"velocity change", kPkVelocityChange, 10.0f},
        {"acceleration", kPkAcceleration, 10.0f * 0.02f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        body->SetVelocity(Vector3f());
        body->AddForce(Vector3f(10, 0, 0), row.mode);
        Step(1);
        EXPECT_NEAR(body->GetVelocity().x, row.expectedSpeed, 1e-3f);
    }
    // A kinematic body takes no force.
    body->SetVelocity(Vector3f());
    body->SetIsKinematic(true);
    body->AddForce(Vector3f(10, 0, 0), kPkVelocityChange);
    Step(1);
    EXPECT_FLOAT_EQ(body->GetVelocity().x, 0.0f);
    manager->SetGravity(Vector3f(0, -9.81f, 0));
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsADynamicBodyAndDrivesAKinematicOne)
{
    manager->SetGravity(Vector3f());
    GameObject* box = MakeObject("Box", Vector3f());
    AddTo<BoxCollider>(box);
    Rigidbody* body = AddTo<Rigidbody>(box);
    box->QueryTransform()->SetPosition(Vector3f(4, 0, 0));
    EXPECT_NEAR(body->GetPosition().x, 4.0f, 1e-5f);
    EXPECT_FALSE(body->IsDrivenByTransform());
    body->SetIsKinematic(true);
    box->QueryTransform()->SetPosition(Vector3f(6, 0, 0));
    EXPECT_TRUE(body->IsDrivenByTransform());
    Step(1);
    EXPECT_NEAR(body->GetPosition().x, 6.0f, 1e-4f);
    EXPECT_NEAR(box->QueryTransform()->GetPosition().x, 6.0f, 1e-4f);
    manager->SetGravity(Vector3f(0, -9.81f, 0));
}

TEST_F(RigidbodyTest, InterpolationBlendsBetweenTheLastTwoPoses)
{
    manager->SetGravity(Vector3f());
    GameObject* ball = MakeObject("Ball", Vector3f());
    AddTo<SphereCollider>(ball);
    Rigidbody* body = AddTo<Rigidbody>(ball);
    body->SetInterpolation(kRigidbodyInterpolate);
    body->SetVelocity(Vector3f(10, 0, 0));
    Step(1); // clears the teleport flag
    Step(1);
    const float previous = body->GetInterpolationNode()->position.x;
    const float current = body->GetPosition().x;
    ASSERT_NEAR(current - previous, 0.2f, 1e-3f);
    // Halfway from the last fixed step to the next one.
    time->SetTime(time->GetFixedTime() + 0.01);
    manager->Interpolate();
    EXPECT_NEAR(ball->QueryTransform()->GetPosition().x, (previous + current) * 0.5f, 1e-3f);
    manager->ResetInterpolatedTransforms();
    EXPECT_NEAR(ball->QueryTransform()->GetPosition().x, current, 1e-4f);
    // A teleported body is left where it was put until the next step.
    ball->QueryTransform()->SetPosition(Vector3f(-5, 0, 0));
    manager->Interpolate();
    EXPECT_NEAR(ball->QueryTransform()->GetPosition().x, -5.0f, 1e-4f);
    manager->SetGravity(Vector3f(0, -9.81f, 0));
}
