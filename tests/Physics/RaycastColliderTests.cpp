/*
 * Measures the capsule a raycast collider builds below its centre: its pose, height and radius,
 * and where a ray from above meets it. The tests set centre, length and scale, then read the kit
 * shape back, and RaycastColliderTopAt checks the same geometry by a cast against that one
 * collider. The last test hangs the collider on a car's body and compares mass, centre of mass and
 * inertia with values read before it was added.
 */
#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/RaycastCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "tests/Physics/PhysicsFieldNames.h"
#include "tests/Physics/RigidbodyFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Where a ray straight down the probe's axis first meets it.
float RaycastColliderTopAt(const RaycastCollider& probe, float x, float z)
{
    PkRaycastHit hit;
    // The ray runs from y = 50 down to y = -50. A miss answers -1000, far from any expected top,
    // so the caller's comparison fails instead of passing by chance.
    if (!probe.Raycast(Vector3f(x, 50, z), Vector3f(0, -1, 0), 100.0f, hit))
        return -1000.0f;
    return hit.worldImpact.y;
}
} // namespace

TEST_F(RigidbodyTest, RaycastColliderSerializesItsCentreAndLengthAfterTheColliderFields)
{
    GameObject* probe = MakeObject("Probe", Vector3f());
    RaycastCollider* collider = AddTo<RaycastCollider>(probe);
    const std::vector<std::string> names = PhysicsSerializedFieldNames(*collider);
    const std::vector<std::string> expected = {"m_GameObject", "m_Material", "m_IsTrigger",
                                               "m_Enabled",    "m_Center",   "m_Length"};
    EXPECT_EQ(names, expected);
}

TEST_F(RigidbodyTest, RaycastColliderHangsBelowItsCentre)
{
    struct Row
    {
        const char* name;
        Vector3f position, scale, center;
        float length;
        bool trigger;
        // The capsule's middle is position.y + scale.y * (center.y - length / 2): 1 * (1 - 1) = 0,
        // then 3 * (1 - 1) = 0, then 10 + (0 - 0.5) = 9.5. The top is half the scaled height above
        // that, so the second row gives 0 + 6 / 2 = 3.
        Vector3f capsuleCentre;
        float top, height, radius;
    } rows[] = {
        {"centre above the origin", Vector3f(), Vector3f(1, 1, 1), Vector3f(0, 1, 0), 2.0f, false,
         Vector3f(0, 0, 0), 1.0f, 2.0f, 1e-5f},
        // The height scales; the place is the unscaled length below the centre, then scaled.
        {"three times as tall", Vector3f(), Vector3f(1, 3, 1), Vector3f(0, 1, 0), 2.0f, false,
         Vector3f(0, 0, 0), 3.0f, 6.0f, 1e-5f},
        {"moved and a trigger", Vector3f(4, 10, 0), Vector3f(1, 1, 1), Vector3f(), 1.0f, true,
         Vector3f(4, 9.5f, 0), 10.0f, 1.0f, 0.05f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GameObject* probe = MakeObject("Probe", row.position);
        probe->QueryTransform()->SetLocalScale(row.scale);
        RaycastCollider* collider = AddTo<RaycastCollider>(probe);
        collider->SetIsTrigger(row.trigger);
        collider->SetCenter(row.center);
        collider->SetLength(row.length);
        collider->Recreate();
        ASSERT_NE(collider->GetShape(), nullptr);
        const PkPose pose = collider->GetShape()->getGlobalPose();
        EXPECT_NEAR(pose.position.x, row.capsuleCentre.x, 1e-5f);
        EXPECT_NEAR(pose.position.y, row.capsuleCentre.y, 1e-5f);
        EXPECT_NEAR(pose.position.z, row.capsuleCentre.z, 1e-5f);
        EXPECT_NEAR(collider->GetShape()->getHeight(), row.height, 1e-5f);
        // The first two rows expect a radius of 1e-5, so the tolerance must be finer than that;
        // with the 1e-5 used above, a radius of zero would pass.
        EXPECT_NEAR(collider->GetShape()->getRadius(), row.radius, 1e-7f);
        if (!row.trigger)
        {
            EXPECT_NEAR(RaycastColliderTopAt(*collider, row.position.x, row.position.z), row.top, 1e-3f);
        }
        DestroyObjectImmediate(probe);
    }
}

TEST_F(RigidbodyTest, RaycastColliderFollowsALengthChange)
{
    GameObject* probe = MakeObject("Probe", Vector3f());
    RaycastCollider* collider = AddTo<RaycastCollider>(probe);
    collider->SetCenter(Vector3f(0, 1, 0));
    // The shape is read right after the setters, with no call to Recreate, so SetLength has to
    // refit it by itself: its middle lies at 1 - 4 / 2 = -1.
    collider->SetLength(4.0f);
    // Still hanging from the centre: from y = 1 down to y = -3.
    EXPECT_NEAR(collider->GetShape()->getGlobalPose().position.y, -1.0f, 1e-5f);
    EXPECT_NEAR(RaycastColliderTopAt(*collider, 0, 0), 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, RaycastCollidersAddNothingToTheirBodysMass)
{
    GameObject* car = MakeObject("Car", Vector3f(0, 5, 0));
    AddTo<BoxCollider>(car)->SetSize(Vector3f(2, 1, 4));
    Rigidbody* body = AddTo<Rigidbody>(car);
    body->SetMass(3.0f);
    // Read before the probe exists, as the values its arrival must not change.
    const Vector3f centre = body->GetCenterOfMass();
    const Vector3f inertia = body->GetInertiaTensor();
    GameObject* probe = MakeObject("Probe", Vector3f());
    probe->QueryTransform()->SetParent(car->QueryTransform());
    // Off the car's middle in x and z, so that a probe with mass of its own would pull the centre
    // of mass sideways.
    probe->QueryTransform()->SetLocalPosition(Vector3f(1, 0, 2));
    RaycastCollider* collider = AddTo<RaycastCollider>(probe);
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_EQ(collider->GetAttachedRigidbody(), body);
    EXPECT_NEAR(body->GetMass(), 3.0f, 1e-6f);
    EXPECT_NEAR(body->GetCenterOfMass().x, centre.x, 1e-6f);
    EXPECT_NEAR(body->GetCenterOfMass().z, centre.z, 1e-6f);
    EXPECT_NEAR(body->GetInertiaTensor().x, inertia.x, 1e-4f);
    // It hangs from its place on the body.
    EXPECT_NEAR(collider->GetShape()->getGlobalPose().position.x, 1.0f, 1e-5f);
    // The probe stands at y = 5 with its length left as made; half of it, 0.5, puts the capsule's
    // middle at 4.5.
    EXPECT_NEAR(collider->GetShape()->getGlobalPose().position.y, 4.5f, 1e-5f);
    // A new parent moves the probe but leaves its shape on the body it was made on.
    GameObject* trailer = MakeObject("Trailer", Vector3f(10, 5, 0));
    AddTo<BoxCollider>(trailer);
    AddTo<Rigidbody>(trailer);
    probe->QueryTransform()->SetParent(trailer->QueryTransform());
    EXPECT_EQ(collider->GetAttachedRigidbody(), body);
    DestroyObjectImmediate(probe);
    // Taking the shape off the body must leave the mass alone as well.
    EXPECT_NEAR(body->GetMass(), 3.0f, 1e-6f);
}
