/*
 * Drives a character controller through its public calls against a flat ground, a step, a ramp and
 * other controllers, then compares the component, its transform and the physics kit's own capsule.
 * The tests share one fixture, which sets the frame time, clears the static message recorder and
 * places the ground before a test body runs. Motion enters through Move, through ApplyRootMotion
 * or by setting the transform. Results are read back as collision flags, grounded state, vertical
 * speed, feet position and recorded hit messages. A test that needs hit messages must ask for a
 * recorder on the player, since without one nothing is logged.
 */
#include "Platform/PhysicsKit/PkController.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/RootMotionData.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "tests/Physics/PhysicsFieldNames.h"
#include "tests/Physics/PhysicsMessageRecorder.h"
#include "tests/Physics/RigidbodyFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
class CharacterControllerTest : public RigidbodyTest
{
  protected:
    void SetUp() override
    {
        RigidbodyTest::SetUp();
        // The recorder's log, hit list and switch-off pointer are static and outlive a test, so
        // they are reset before each one. A stale pointer would name a controller from an earlier
        // test.
        PhysicsMessageRecorder::s_Log.clear();
        PhysicsMessageRecorder::s_ControllerHits.clear();
        PhysicsMessageRecorder::s_DisableOnControllerHit = nullptr;
        // A frame of 0.05 s: velocities are displacements times 20.
        time->SetTime(0.0);
        time->SetTime(0.05);
        MakeGround();
    }
    void TearDown() override
    {
        PhysicsMessageRecorder::s_Log.clear();
        RigidbodyTest::TearDown();
    }
    // A controller as added (radius 0.5, 2 tall) whose feet are at the given height.
    CharacterController* MakePlayer(const Vector3f& feet, bool listens = false)
    {
        // The object's position is the middle of the capsule, so feet at height 0.5 put the object
        // at 1.5.
        GameObject* player = MakeObject("Player", feet + Vector3f(0, 1.0f, 0));
        CharacterController* controller = AddTo<CharacterController>(player);
        if (listens)
            AddTo<PhysicsMessageRecorder>(player);
        return controller;
    }
    // Undoes the offset of MakePlayer. The fixed 1.0 is half the default height of 2, so the
    // result holds only for an unscaled controller that keeps its default height and centre.
    Vector3f Feet(const CharacterController& controller) const
    {
        return controller.GetGameObject()->QueryTransform()->GetPosition() - Vector3f(0, 1.0f, 0);
    }
};
} // namespace

TEST_F(CharacterControllerTest, SerializedFieldsInOrder)
{
    CharacterController* controller = MakePlayer(Vector3f());
    int version = 0;
    // Both the order of the names and the version number belong to the serialized layout, so
    // adding, renaming or moving a field shows up here.
    const std::vector<std::string> names = PhysicsSerializedFieldNames(*controller, &version);
    const std::vector<std::string> expected = {"m_GameObject",      "m_Height",     "m_Radius",
                                               "m_SlopeLimit",      "m_StepOffset", "m_SkinWidth",
                                               "m_MinMoveDistance", "m_Center"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(version, 2);
}

TEST_F(CharacterControllerTest, WorldDimensionsFollowTheScale)
{
    // The radius is scaled by the larger absolute value of x and z, the height by the absolute
    // value of y, and the cylinder is what remains after taking off both end caps. "wider on x"
    // gives 0.3 * 2 = 0.6 and 2 - 2 * 0.6 = 0.8. "flattened" would give 0 - 0.6, so it is held at
    // 1e-5. In "no radius" the caps are taken off before the radius is raised to 1e-5, which is
    // why the cylinder is 2.0 and not 1.99998.
    struct Row
    {
        const char* name;
        Vector3f scale;
        float radius, height; // component values
        float worldRadius, cylinderHeight;
    } rows[] = {
        {"unscaled", Vector3f(1, 1, 1), 0.3f, 2.0f, 0.3f, 1.4f},
        {"wider on x", Vector3f(2, 1, 1), 0.3f, 2.0f, 0.6f, 0.8f},
        {"wider on z beats x", Vector3f(1, 1, 3), 0.2f, 2.0f, 0.6f, 0.8f},
        {"taller", Vector3f(1, 2, 1), 0.3f, 2.0f, 0.3f, 3.4f},
        {"flattened", Vector3f(1, 0, 1), 0.3f, 2.0f, 0.3f, 1e-5f},
        {"no radius", Vector3f(1, 1, 1), 0.0f, 2.0f, 1e-5f, 2.0f},
        {"negative scale", Vector3f(-1, -1, 1), 0.3f, 2.0f, 0.3f, 1.4f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GameObject* player = MakeObject("Scaled", Vector3f(0, 10, 0));
        // The scale is in place before the component is added, while radius and height are set
        // afterwards. The kit checks below therefore also show that the two setters reach an
        // existing capsule.
        player->QueryTransform()->SetLocalScale(row.scale);
        CharacterController* controller = AddTo<CharacterController>(player);
        controller->SetRadius(row.radius);
        controller->SetHeight(row.height);
        float radius = 0.0f, height = 0.0f;
        controller->GetWorldDimensions(radius, height);
        EXPECT_NEAR(radius, row.worldRadius, 1e-6f);
        EXPECT_NEAR(height, row.cylinderHeight, 1e-6f);
        ASSERT_NE(controller->GetController(), nullptr);
        EXPECT_NEAR(controller->GetController()->getRadius(), row.worldRadius, 1e-6f);
        EXPECT_NEAR(controller->GetController()->getHeight(), row.cylinderHeight, 1e-6f);
        // The next row places its object at the same point, so this one has to be gone first.
        DestroyObjectImmediate(player);
    }
}

TEST_F(CharacterControllerTest, LandsWalksUpAStepAndMovesItsTransform)
{
    // The box is 0.25 tall and centred at 0.125, so it stands on the ground with its top at 0.25.
    // It covers x from 2 to 4.
    GameObject* step = MakeObject("Step", Vector3f(3, 0.125f, 0));
    AddTo<BoxCollider>(step)->SetSize(Vector3f(2, 0.25f, 4));
    CharacterController* controller = MakePlayer(Vector3f(0, 0.5f, 0), true);
    ASSERT_NE(controller->GetController(), nullptr);
    EXPECT_FALSE(controller->IsGrounded());

    // Falling half a unit lands it: grounded, and the transform stands where the capsule stopped.
    const int flags = controller->Move(Vector3f(0, -1.0f, 0));
    // Move returns a bit mask, so the down bit is singled out and other contact bits may be set as
    // well.
    EXPECT_EQ(flags & kPkCollisionDown, (int)kPkCollisionDown);
    EXPECT_TRUE(controller->IsGrounded());
    // The capsule comes to rest its skin width above the ground's top at 0, not in contact with
    // it.
    EXPECT_NEAR(Feet(*controller).y, controller->GetSkinWidth(), 0.03f);
    // The velocity is the capsule's own displacement over the frame, not the motion asked for.
    EXPECT_NEAR(controller->GetVelocity().y, (Feet(*controller).y - 0.5f) * 20.0f, 1e-3f);
    ASSERT_FALSE(PhysicsMessageRecorder::s_Log.empty());
    EXPECT_EQ(PhysicsMessageRecorder::s_Log.back(), "OnControllerColliderHit Player Ground");
    EXPECT_NEAR(PhysicsMessageRecorder::s_ControllerHits.back().normal.y, 1.0f, 1e-3f);
    // moveLength is the length of the requested motion, 1.0, although the capsule travelled only
    // about half of that before it landed.
    EXPECT_NEAR(PhysicsMessageRecorder::s_ControllerHits.back().moveLength, 1.0f, 1e-5f);

    // Walking along +X climbs the 0.25 step under the 0.3 step offset.
    for (int i = 0; i < 40; ++i)
        controller->Move(Vector3f(3.0f / 40, -0.1f, 0));
    // Forty moves of 0.075 add up to 3, the middle of the step, so the climb must not cost any
    // distance along X. The 0.1 downward part of each move keeps the capsule pressed to the
    // surface, which the grounded check below relies on.
    EXPECT_NEAR(Feet(*controller).x, 3.0f, 1e-3f);
    EXPECT_NEAR(Feet(*controller).y, 0.25f + controller->GetSkinWidth(), 0.03f);
    EXPECT_TRUE(controller->IsGrounded());
    // The order of ground and step hits during the walk is not fixed, so the whole log is searched
    // instead of its last entry.
    bool heardStep = false;
    for (const std::string& line : PhysicsMessageRecorder::s_Log)
        heardStep = heardStep || line == "OnControllerColliderHit Player Step";
    EXPECT_TRUE(heardStep);

    // Off into the air: no contact below clears the grounded state.
    controller->Move(Vector3f(0, 5.0f, 0));
    EXPECT_FALSE(controller->IsGrounded());
}

TEST_F(CharacterControllerTest, ASteepSlopeStopsIt)
{
    // A ramp of 60 degrees rising along +X from x = 1; the limit is 45 degrees.
    GameObject* ramp = MakeObject("Ramp", Vector3f());
    const float angle = 60.0f * 3.14159265f / 180.0f;
    // A quaternion holds the half angle: for 60 degrees about Z, z is sin 30 = 0.5 and w is cos 30
    // = 0.866.
    const Quaternionf tilt(0.0f, 0.0f, std::sin(0.5f * angle), std::cos(0.5f * angle));
    ramp->QueryTransform()->SetRotation(tilt);
    // Places the box by the lower end of its top face. The local point (-4, 0.1, 0) is the exact
    // opposite of the rotated offset, so it lands on (1, 0, 0) and the slope starts at ground
    // level there.
    ramp->QueryTransform()->SetPosition(Vector3f(1, 0, 0) + RotateVectorByQuat(tilt, Vector3f(4, -0.1f, 0)));
    AddTo<BoxCollider>(ramp)->SetSize(Vector3f(8, 0.2f, 6));
    CharacterController* controller = MakePlayer(Vector3f(0, 0.08f, 0));
    for (int i = 0; i < 80; ++i)
        controller->Move(Vector3f(2.0f / 80, -0.1f, 0));
    // Unhindered, 80 moves of 0.025 would reach x = 2, where the ramp's surface is tan 60 * 1 =
    // 1.73 high. Staying below 0.25 and short of 1.2 shows that the ramp was not climbed.
    EXPECT_LT(Feet(*controller).y, 0.25f);
    EXPECT_LT(Feet(*controller).x, 1.2f);
}

TEST_F(CharacterControllerTest, NoListenerNoHitsAndASwitchOffEndsTheMove)
{
    // Stands 5 units away from the second controller so that the two cannot touch, and has no
    // recorder.
    CharacterController* quiet = MakePlayer(Vector3f(-5, 0.5f, 0));
    quiet->Move(Vector3f(0, -1, 0));
    EXPECT_TRUE(quiet->IsGrounded());
    EXPECT_TRUE(PhysicsMessageRecorder::s_Log.empty());

    CharacterController* controller = MakePlayer(Vector3f(0, 0.5f, 0), true);
    const Vector3f before = controller->GetGameObject()->QueryTransform()->GetPosition();
    // Makes the recorder disable this controller from inside the hit message, while Move is still
    // running. Move must then cope with its capsule vanishing during the call.
    PhysicsMessageRecorder::s_DisableOnControllerHit = controller;
    const int flags = controller->Move(Vector3f(0, -1, 0));
    // The collision found before the switch-off is still reported to the caller, even though the
    // move is dropped.
    EXPECT_NE(flags & kPkCollisionDown, 0);
    EXPECT_EQ(controller->GetController(), nullptr);
    // Neither the transform nor the grounded state took the move.
    EXPECT_EQ(controller->GetGameObject()->QueryTransform()->GetPosition().y, before.y);
    EXPECT_FALSE(controller->IsGrounded());
    // Without a capsule Move does nothing and returns 0.
    EXPECT_EQ(controller->Move(Vector3f(1, 0, 0)), 0);
    // The single entry is the hit that switched the controller off. Neither the quiet controller
    // nor the Move after the switch-off added one.
    EXPECT_EQ(PhysicsMessageRecorder::s_Log.size(), 1u);
    controller->SetEnabled(true);
    EXPECT_NE(controller->GetController(), nullptr);
}

TEST_F(CharacterControllerTest, SettingThePositionTeleportsAndStopsTheFall)
{
    CharacterController* controller = MakePlayer(Vector3f(0, 10, 0));
    RootMotionData motion;
    motion.gravityWeight = 1.0f;
    EXPECT_TRUE(controller->ApplyRootMotion(motion));
    EXPECT_TRUE(motion.applied);
    // One frame of gravity from rest: 9.81 * 0.05 = 0.4905 downward.
    EXPECT_NEAR(controller->GetVerticalSpeed(), -9.81f * 0.05f, 1e-5f);
    // A position set from outside counts as a teleport, so the speed gathered so far is dropped.
    // Without that the fall would carry on from the new place.
    controller->GetGameObject()->QueryTransform()->SetPosition(Vector3f(4, 6, 0));
    EXPECT_EQ(controller->GetVerticalSpeed(), 0.0f);
    const PkExtendedVec3& p = controller->GetController()->getPosition();
    EXPECT_NEAR(p.x, 4.0, 1e-5);
    EXPECT_NEAR(p.y, 6.0, 1e-5);
    // The capsule is at the new place: a small move starts from there.
    controller->Move(Vector3f(0.1f, 0, 0));
    EXPECT_NEAR(controller->GetGameObject()->QueryTransform()->GetPosition().x, 4.1f, 1e-4f);
}

TEST_F(CharacterControllerTest, RootMotionBlendsGravityIntoTheAnimationsMotion)
{
    struct Row
    {
        const char* name;
        float weight;
        float dropAfterTwo; // feet height lost over two calls of 0.05 s
    } rows[] = {
        // Weight 1: the vertical speed grows by g dt per call and replaces the animation's motion.
        {"gravity", 1.0f, 9.81f * 0.05f * 0.05f + 2 * 9.81f * 0.05f * 0.05f},
        // Weight 0: the animation's own vertical motion (0.1 down per call).
        {"animation", 0.0f, 0.2f},
        // Clamped above 1.
        {"clamped", 7.0f, 9.81f * 0.05f * 0.05f + 2 * 9.81f * 0.05f * 0.05f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CharacterController* controller = MakePlayer(Vector3f(0, 10, 0));
        // A turn of 45 degrees about Y, as sine and cosine of 22.5 degrees.
        const Quaternionf turned(0.0f, 0.38268343f, 0.0f, 0.92387953f);
        for (int i = 0; i < 2; ++i)
        {
            // A fresh structure for each call, because ApplyRootMotion writes its applied flag
            // into it.
            RootMotionData motion;
            motion.deltaPosition = Vector3f(0.5f, -0.1f, 0);
            motion.targetRotation = turned;
            motion.gravityWeight = row.weight;
            ASSERT_TRUE(controller->ApplyRootMotion(motion));
        }
        // With full gravity the speeds are 0.4905 and 0.981, so the two calls drop 0.024525 +
        // 0.04905 = 0.073575. The speed is raised before it is used, otherwise the first call
        // would not drop at all.
        EXPECT_NEAR(10.0f - Feet(*controller).y, row.dropAfterTwo, 1e-4f);
        // Horizontal motion is kept whatever the weight, 2 * 0.5 = 1.0, and is not turned by the
        // target rotation.
        EXPECT_NEAR(Feet(*controller).x, 1.0f, 1e-4f);
        // The target rotation is absolute: after two calls the turn is still 45 degrees, not 90.
        EXPECT_NEAR(controller->GetGameObject()->QueryTransform()->GetRotation().y, turned.y, 1e-5f);
        DestroyObjectImmediate(controller->GetGameObject());
    }
    // A disabled controller leaves the motion to the animator.
    CharacterController* off = MakePlayer(Vector3f(0, 10, 0));
    off->SetEnabled(false);
    RootMotionData motion;
    EXPECT_FALSE(off->ApplyRootMotion(motion));
    EXPECT_FALSE(motion.applied);
}

// Under root motion the fall speeds up call by call until a move ends on the ground.
TEST_F(CharacterControllerTest, LandingUnderRootMotionStopsTheFall)
{
    CharacterController* controller = MakePlayer(Vector3f(0, 0.5f, 0));
    float previousSpeed = 0.0f;
    int calls = 0;
    // The cap ends the loop if the controller never lands, and the assertion after it then reports
    // that. From 0.5 up, five calls fall about 0.37 and six about 0.52, so landing comes well
    // before 50.
    while (!controller->IsGrounded() && calls < 50)
    {
        RootMotionData motion;
        motion.gravityWeight = 1.0f;
        ASSERT_TRUE(controller->ApplyRootMotion(motion));
        ++calls;
        // The call that lands resets the speed to 0, which is not below the previous one, so only
        // calls that end in the air are compared.
        if (!controller->IsGrounded())
        {
            EXPECT_LT(controller->GetVerticalSpeed(), previousSpeed);
            previousSpeed = controller->GetVerticalSpeed();
        }
    }
    ASSERT_TRUE(controller->IsGrounded());
    EXPECT_GT(calls, 1);
    EXPECT_EQ(controller->GetVerticalSpeed(), 0.0f);
}

// A move keeps only the moving controller from hearing its own transform change: a controller
// on a child object is carried along.
TEST_F(CharacterControllerTest, AControllerOnAChildFollowsItsMovedParent)
{
    CharacterController* parent = MakePlayer(Vector3f(0, 5, 0));
    GameObject* rider = MakeObject("Rider", Vector3f(0, 8, 0));
    // Parenting keeps the rider's world position, so it stays at height 8. It is done before the
    // controller is added, so the capsule is created with the hierarchy already in place.
    rider->QueryTransform()->SetParent(parent->GetGameObject()->QueryTransform());
    CharacterController* child = AddTo<CharacterController>(rider);
    ASSERT_NE(child->GetController(), nullptr);
    parent->Move(Vector3f(2, 0, 0));
    EXPECT_NEAR(parent->GetController()->getPosition().x, 2.0, 1e-4);
    EXPECT_NEAR(child->GetController()->getPosition().x, 2.0, 1e-4);
    EXPECT_NEAR(child->GetController()->getPosition().y, 8.0, 1e-4);
}

TEST_F(CharacterControllerTest, RefusesToBeATriggerAndBadSettingsLeaveItWithoutACapsule)
{
    CharacterController* controller = MakePlayer(Vector3f(0, 10, 0));
    {
        // The inner scope ends this capture before the second one below begins.
        LogCapture capture;
        controller->SetIsTrigger(true);
        EXPECT_TRUE(capture.Contains("A Character Controller cannot be a trigger."));
    }
    EXPECT_FALSE(controller->GetIsTrigger());
    // Bounds: the capsule standing along Y around the centre (radius 0.5 once added).
    const AABB bounds = controller->GetBounds();
    // Feet at 10 plus half the height give a centre of 11. The extents are half sizes: 1 for a
    // height of 2, and the radius sideways.
    EXPECT_NEAR(bounds.m_Center.y, 11.0f, 1e-5f);
    EXPECT_NEAR(bounds.m_Extent.y, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.m_Extent.x, 0.5f, 1e-5f);

    controller->SetStepOffset(-1.0f);
    LogCapture capture;
    // The negative offset is refused when the capsule is made, which leaves both the kit
    // controller and the shape null while the component itself lives on.
    controller->Create();
    EXPECT_EQ(controller->GetController(), nullptr);
    EXPECT_EQ(controller->GetShape(), nullptr);
    EXPECT_TRUE(capture.Contains("illegal parameters"));
    EXPECT_EQ(controller->Move(Vector3f(1, 0, 0)), 0);
    // Beyond 90 degrees the cosine is negative, taken as 0 (any slope).
    controller->SetStepOffset(0.3f);
    controller->SetSlopeLimit(120.0f);
    // A failed Create is not final: once the settings are valid again, another call builds the
    // capsule.
    controller->Create();
    EXPECT_NE(controller->GetController(), nullptr);
}
