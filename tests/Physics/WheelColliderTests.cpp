/*
 * Checks how a wheel collider and the physics shape behind it follow their settings, the scale of
 * their transform and the rigid body above them. Tests that need a car call MakeCar first, because
 * it stores the object that AddWheel hangs the wheels on. Results are read on two sides, from the
 * component's getters and from the shape returned by GetShape(), which is null when no body was
 * found at creation. Only the suspension test advances the simulation; the others look at the
 * state straight after a call.
 */
#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/WheelCollider.h"
#include "tests/Physics/PhysicsFieldNames.h"
#include "tests/Physics/RigidbodyFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class WheelColliderTest : public RigidbodyTest
{
  protected:
    // A 2 x 0.5 x 4 box body of mass 1000 at y, without wheels.
    Rigidbody* MakeCar(float y)
    {
        car = MakeObject("Car", Vector3f(0, y, 0));
        AddTo<BoxCollider>(car)->SetSize(Vector3f(2, 0.5f, 4));
        Rigidbody* body = AddTo<Rigidbody>(car);
        body->SetMass(1000.0f);
        return body;
    }
    // Needs MakeCar to have run, since car is null until then and is dereferenced here. The
    // collider is added last, when the wheel already hangs under the car, so that its creation
    // finds the car's body above it.
    WheelCollider* AddWheel(const Vector3f& localPosition)
    {
        GameObject* wheel = MakeObject("Wheel", Vector3f());
        wheel->QueryTransform()->SetParent(car->QueryTransform());
        wheel->QueryTransform()->SetLocalPosition(localPosition);
        return AddTo<WheelCollider>(wheel);
    }
    GameObject* car = nullptr;
};
} // namespace

TEST_F(WheelColliderTest, SerializedFieldsInOrder)
{
    MakeCar(2.0f);
    WheelCollider* wheel = AddWheel(Vector3f());
    const std::vector<std::string> names = PhysicsSerializedFieldNames(*wheel);
    const std::vector<std::string> expected = {"m_GameObject",         "m_Center",           "m_Radius",
                                               "m_SuspensionDistance", "m_SuspensionSpring", "m_Mass",
                                               "m_ForwardFriction",    "m_SidewaysFriction", "m_Enabled"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(wheel->GetForwardFriction().extremumValue, 20000.0f);
    EXPECT_EQ(wheel->GetSuspensionSpring().spring, 1.0f);
}

TEST_F(WheelColliderTest, OnlyTheYScaleSizesTheWheel)
{
    // The world size is the setting times the absolute y scale, with a floor of 1e-5. Twice as
    // tall gives 0.5 * 2 = 1.0 and 0.2 * 2 = 0.4, a y scale of -1 gives the same sizes as 1, and a
    // y scale of 0 ends at the floor instead of a zero radius.
    struct Row
    {
        const char* name;
        Vector3f scale;
        float radius, distance;
        float worldRadius, worldTravel;
    } rows[] = {
        {"unscaled", Vector3f(1, 1, 1), 0.5f, 0.2f, 0.5f, 0.2f},
        {"twice as tall", Vector3f(1, 2, 1), 0.5f, 0.2f, 1.0f, 0.4f},
        {"x and z do not count", Vector3f(5, 1, 7), 0.5f, 0.2f, 0.5f, 0.2f},
        {"flattened", Vector3f(1, 0, 1), 0.5f, 0.2f, 1e-5f, 1e-5f},
        {"mirrored", Vector3f(1, -1, 1), 0.5f, 0.2f, 0.5f, 0.2f},
    };
    MakeCar(5.0f);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        WheelCollider* wheel = AddWheel(Vector3f(0, -0.5f, 0));
        // The collider exists before its scale and sizes are set, so the shape has to follow later
        // changes and not just the values present at creation.
        wheel->GetGameObject()->QueryTransform()->SetLocalScale(row.scale);
        wheel->SetRadius(row.radius);
        wheel->SetSuspensionDistance(row.distance);
        ASSERT_NE(wheel->GetShape(), nullptr);
        EXPECT_NEAR(wheel->GetShape()->getRadius(), row.worldRadius, 1e-6f);
        EXPECT_NEAR(wheel->GetShape()->getSuspensionTravel(), row.worldTravel, 1e-6f);
        // The wheel has no body of its own; it must report the one on its parent.
        EXPECT_EQ(wheel->GetAttachedRigidbody(), car->FindComponentDerivedFrom(Rigidbody::kClassID));
        // The car is shared by all rows, so each wheel is removed before the next one is added.
        DestroyObjectImmediate(wheel->GetGameObject());
    }
}

TEST_F(WheelColliderTest, FourWheelsHoldTheCarAtSuspensionRest)
{
    MakeGround();
    Rigidbody* body = MakeCar(1.5f);
    // Pairs of x and z. They are symmetric around the car's origin, so each wheel carries a
    // quarter of the weight and one expected compression serves all four.
    const float corners[4][2] = {{-1, -1.5f}, {1, -1.5f}, {-1, 1.5f}, {1, 1.5f}};
    WheelCollider* wheels[4];
    for (int i = 0; i < 4; ++i)
    {
        wheels[i] = AddWheel(Vector3f(corners[i][0], -0.25f, corners[i][1]));
        wheels[i]->SetRadius(0.5f);
        wheels[i]->SetSuspensionDistance(0.5f);
        wheels[i]->SetSuspensionSpring(JointSpring{20000.0f, 2000.0f, 0.0f});
    }
    // Wheels add no mass.
    EXPECT_NEAR(body->GetMass(), 1000.0f, 1e-3f);
    // The car starts above its rest height, so the springs and dampers need many steps to settle
    // before the compression can be compared with the static value.
    Step(300);
    // At rest each spring balances a quarter of the weight: 1000 * 9.81 / 4 = 2452.5, and divided
    // by the spring rate of 20000 this is about 0.123.
    const float compression = 1000.0f * 9.81f / 4.0f / 20000.0f;
    for (WheelCollider* wheel : wheels)
    {
        EXPECT_TRUE(wheel->GetShape()->hasWheelContact());
        EXPECT_NEAR(wheel->GetShape()->getSuspensionCompression(), compression, 0.02f);
    }
    // Adds up from the ground: wheel radius 0.5, travel 0.5 less the compression, and the 0.25 by
    // which the wheels are mounted below the car's origin. That is about 1.127. The box reaches
    // 0.25 below the origin, so it stays clear of the ground and the wheels alone carry it.
    EXPECT_NEAR(car->QueryTransform()->GetPosition().y, 0.25f + 0.5f + 0.5f - compression, 0.02f);
}

TEST_F(WheelColliderTest, SettingsReachTheShapeAndWakeTheBodyOnlyWhenTheyChange)
{
    Rigidbody* body = MakeCar(5.0f);
    WheelCollider* wheel = AddWheel(Vector3f(0, -0.5f, 0));
    WheelFrictionCurve curve = wheel->GetSidewaysFriction();
    body->Sleep();
    ASSERT_TRUE(body->IsSleeping());
    // Writing back the values just read must count as no change. A setter that woke the body
    // regardless would keep a resting car awake whenever a script assigns the same settings again.
    wheel->SetSidewaysFriction(curve);
    wheel->SetForwardFriction(wheel->GetForwardFriction());
    wheel->SetRadius(wheel->GetRadius());
    EXPECT_TRUE(body->IsSleeping());
    curve.stiffnessFactor = 2.0f;
    wheel->SetSidewaysFriction(curve);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_EQ(wheel->GetShape()->getLateralTireForceFunction().stiffnessFactor, 2.0f);

    // The stiffness change woke the body, so it has to sleep again before the spring can be shown
    // to wake it by itself.
    body->Sleep();
    wheel->SetSuspensionSpring(JointSpring{500.0f, 50.0f, 0.5f});
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_EQ(wheel->GetShape()->getSuspension().damper, 50.0f);
    EXPECT_EQ(wheel->GetShape()->getSuspension().targetValue, 0.5f);

    // Mass has a floor of 1e-5, which keeps the inverse handed to the shape finite: 1 / 1e-5 =
    // 1e5.
    wheel->SetMass(0.0f);
    EXPECT_EQ(wheel->GetMass(), 1e-5f);
    EXPECT_NEAR(wheel->GetShape()->getInverseWheelMass(), 1e5f, 1.0f);

    PhysicMaterial* ice = CreateObjectFromCode<PhysicMaterial>();
    {
        LogCapture capture;
        wheel->SetMaterial(ice);
        EXPECT_TRUE(capture.Contains(
            "Setting the Material property is not supported for Colliders of type WheelCollider."));
    }
    EXPECT_EQ(wheel->GetShape()->getMaterial(), 2);
    // The wheel goes before the material it was offered, so no collider that was given the
    // material outlives it.
    DestroyObjectImmediate(wheel->GetGameObject());
    DestroyObjectImmediate(ice);
}

// The body is looked for on the wheel's ancestors. One on a sibling does not count, so both rows
// must end without a shape and with the same message.
TEST_F(WheelColliderTest, WithoutABodyAboveItThereIsNoWheel)
{
    struct Row
    {
        const char* name;
        bool bodyOnSibling;
    } rows[] = {
        {"no body at all", false},
        {"a body beside it, not above it", true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GameObject* parent = MakeObject("Parent", Vector3f());
        GameObject* sibling = MakeObject("Sibling", Vector3f());
        sibling->QueryTransform()->SetParent(parent->QueryTransform());
        if (row.bodyOnSibling)
            AddTo<Rigidbody>(sibling);
        GameObject* child = MakeObject("Wheel", Vector3f());
        child->QueryTransform()->SetParent(parent->QueryTransform());
        // The capture has to exist before the collider is added, because the message is logged
        // during creation.
        LogCapture capture;
        WheelCollider* wheel = AddTo<WheelCollider>(child);
        EXPECT_EQ(wheel->GetShape(), nullptr);
        EXPECT_TRUE(capture.Contains("WheelCollider requires an attached Rigidbody to function."));
        // It tries again at the next creation, and keeps its settings.
        wheel->SetRadius(0.25f);
        AddTo<Rigidbody>(parent);
        // Switching the collider off and on forces a new creation, which now finds the body on the
        // parent. The radius of 0.25, set while there was no shape, must turn up in the new one.
        wheel->SetEnabled(false);
        wheel->SetEnabled(true);
        ASSERT_NE(wheel->GetShape(), nullptr);
        EXPECT_EQ(wheel->GetShape()->getRadius(), 0.25f);
        DestroyObjectImmediate(parent);
    }
}

TEST_F(WheelColliderTest, LoadedSettingsReachAnExistingShape)
{
    MakeCar(5.0f);
    WheelCollider* wheel = AddWheel(Vector3f(0, -0.5f, 0));
    wheel->SetRadius(0.4f);
    wheel->SetMass(20.0f);
    dynamic_array<uint8_t> saved(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*wheel, saved, 0);
    // Other values are written after saving, so the checks below can pass only if loading brings
    // back 0.4 and 20 and also passes them to the shape. A shape left alone would still have an
    // inverse mass of 1 / 5 = 0.2 instead of 0.05.
    wheel->SetRadius(0.7f);
    wheel->SetMass(5.0f);
    ReadObjectFromMemory(*wheel, saved, 0);
    wheel->FinishLoading(0);
    ASSERT_NE(wheel->GetShape(), nullptr);
    EXPECT_EQ(wheel->GetShape()->getRadius(), 0.4f);
    EXPECT_NEAR(wheel->GetShape()->getInverseWheelMass(), 1.0f / 20.0f, 1e-6f);
    // A trigger until the next creation, which clears the flag again.
    wheel->SetIsTrigger(true);
    EXPECT_TRUE(wheel->GetShape()->getFlag(kPkShapeTriggerEnable));
    // Recreation has to reset both the component's own trigger state and the flag on the shape, so
    // the two are checked separately.
    wheel->Recreate();
    EXPECT_FALSE(wheel->GetIsTrigger());
    EXPECT_FALSE(wheel->GetShape()->getFlag(kPkShapeTriggerEnable));
}
