/*
 * Gives joint tests box bodies to connect and a way to read a joint's settings back from the
 * physics scene instead of from the component. The message recorder keeps its logs in static
 * members, which outlive a test, so they are emptied before each one; otherwise counts and first
 * entries would include an earlier test's messages.
 */
#pragma once
// Joints between unit box bodies, with the physics messages recorded.

#include "Platform/PhysicsKit/PkScene.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "tests/Physics/PhysicsMessageRecorder.h"
#include "tests/Physics/RigidbodyFixture.h"

#include <gtest/gtest.h>

class JointTest : public RigidbodyTest
{
  protected:
    void SetUp() override
    {
        RigidbodyTest::SetUp();
        PhysicsMessageRecorder::s_Log.clear();
        PhysicsMessageRecorder::s_JointBreakImpulses.clear();
    }
    void TearDown() override
    {
        PhysicsMessageRecorder::s_Log.clear();
        RigidbodyTest::TearDown();
    }
    // A unit box body of the given mass.
    Rigidbody* MakeBox(const char* name, const Vector3f& position, float mass)
    {
        GameObject* box = MakeObject(name, position);
        AddTo<BoxCollider>(box);
        Rigidbody* body = AddTo<Rigidbody>(box);
        body->SetMass(mass);
        return body;
    }
    PkRevoluteJointDesc KitDesc(const Joint& joint) const
    {
        PkRevoluteJointDesc desc;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns one. After a failure the caller still gets a description and
        // carries on.
        EXPECT_TRUE(GetPhysicsScene()->saveRevoluteJointToDesc(joint.GetKitJoint(), desc));
        return desc;
    }
    PkD6JointDesc D6KitDesc(const Joint& joint) const
    {
        PkD6JointDesc desc;
        EXPECT_TRUE(GetPhysicsScene()->saveD6JointToDesc(joint.GetKitJoint(), desc));
        return desc;
    }
};
