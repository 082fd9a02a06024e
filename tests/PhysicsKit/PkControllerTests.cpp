/*
 * Drives a capsule character controller through small physics scenes and checks where it stops,
 * which collision flags come back and which shapes it reports. The fixture adds a controller
 * manager and a ground slab, with its top at y = 0, to the base test world. MakeController stands
 * a capsule on that slab and points its callback at the shared hit log, Walk pushes it along +X
 * with a steady downward pull, and Bottom turns its centre into a foot height. Expected resting
 * positions leave the 0.08 skin as a gap to whatever blocks the capsule.
 */
#include "Platform/PhysicsKit/PkController.h"
#include "tests/PhysicsKit/PkTestWorld.h"

#include <cmath>

namespace
{
struct PkControllerHitLog final : PkUserControllerHitReport
{
    int onShapeHit(const PkControllerShapeHit& hit) override
    {
        // Repeats are kept, so the size of the log shows whether a shape was reported twice.
        shapes.push_back(hit.shape);
        return 0;
    }
    int onControllerHit(PkController&, PkController&) override { return 0; }

    std::vector<PkShape*> shapes;
};
} // namespace

class PkControllerTest : public PkTestWorld
{
  protected:
    void SetUp() override
    {
        PkTestWorld::SetUp();
        manager = PkCreateControllerManager();
        ground = MakeStaticBox(Vector3f(0, -0.5f, 0), Vector3f(50, 0.5f, 50));
    }
    void TearDown() override
    {
        // Reverses SetUp: the controllers were made for the scene, so their manager goes before
        // the base TearDown runs.
        PkReleaseControllerManager(manager);
        PkTestWorld::TearDown();
    }
    // Radius 0.3, 2 tall, skin 0.08, step offset 0.3, slope limit 45 degrees; standing on the ground.
    PkController* MakeController(float x = 0.0f, float z = 0.0f)
    {
        PkCapsuleControllerDesc desc;
        desc.radius = 0.3f;
        desc.height = 1.4f;
        desc.skinWidth = 0.08f;
        desc.stepOffset = 0.3f;
        // The limit is a cosine, so steeper slopes give smaller numbers: 45 degrees is about
        // 0.707, 30 degrees 0.866 and 60 degrees 0.5.
        desc.slopeLimit = std::cos(45.0f * 3.14159265f / 180.0f);
        desc.callback = &hits;
        // The position is the capsule's centre: half of 1.4 plus the radius 0.3 is 1.0, and the
        // skin raises that to 1.08.
        desc.position = PkExtendedVec3{x, 1.0f + desc.skinWidth, z};
        return manager->createCapsuleController(*scene, desc);
    }
    // Walks along +X in small moves with gravity; returns the flags of the last move.
    uint32_t Walk(PkController& controller, float distance, int moves = 40)
    {
        uint32_t flags = 0;
        // A distance of 3.0 in 40 moves is 0.075 each, and the 0.1 drop presses the capsule back
        // down as it goes. Each move overwrites flags rather than adding to it.
        for (int i = 0; i < moves; ++i)
            controller.move(Vector3f(distance / moves, -0.1f, 0.0f), 0xFFFFFFFF, 0.0f, flags);
        return flags;
    }
    // The 0.7 and 0.3 repeat MakeController's half height and radius, so they must change
    // together. A centre at 1.08 gives 0.08.
    float Bottom(const PkController& controller) const
    {
        return (float)controller.getPosition().y - 0.7f - 0.3f;
    }

    PkControllerManager* manager = nullptr;
    PkActor* ground = nullptr;
    PkControllerHitLog hits;
};

TEST_F(PkControllerTest, ClimbsStepsUpToTheStepOffset)
{
    struct Row
    {
        const char* name;
        float stepHeight;
        bool climbs;
    };
    // One row lies on each side of the 0.3 step offset.
    const Row rows[] = {{"0.25 step", 0.25f, true}, {"0.45 step", 0.45f, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A half height equal to the centre height puts the base on the ground and the top at
        // stepHeight. The near face is at x = 3 - 1 = 2.
        PkActor* step =
            MakeStaticBox(Vector3f(3, row.stepHeight * 0.5f, 0), Vector3f(1, row.stepHeight * 0.5f, 2));
        PkController* controller = MakeController();
        ASSERT_TRUE(step != nullptr && controller != nullptr);
        const uint32_t flags = Walk(*controller, 3.0f);
        const float x = (float)controller->getPosition().x;
        if (row.climbs)
        {
            EXPECT_NEAR(x, 3.0f, 1e-3f);
            EXPECT_NEAR(Bottom(*controller), row.stepHeight + 0.08f, 0.03f);
        }
        else
        {
            // Blocked at the near face less radius and skin: 2.0 - 0.3 - 0.08 = 1.62.
            EXPECT_NEAR(x, 2.0f - 0.3f - 0.08f, 0.05f);
            EXPECT_NEAR(Bottom(*controller), 0.08f, 0.03f);
            EXPECT_TRUE(flags & kPkCollisionSides);
        }
        EXPECT_TRUE(flags & kPkCollisionDown);
        // Both rows build in the same place, so this step and controller must go before the next
        // pair is made.
        manager->releaseController(*controller);
        scene->releaseActor(*step);
    }
    EXPECT_EQ(manager->getNbControllers(), 0u);
}

TEST_F(PkControllerTest, SlopesSteeperThanTheLimitStopIt)
{
    struct Row
    {
        const char* name;
        float degrees;
        bool climbs;
    };
    const Row rows[] = {{"30 degrees", 30.0f, true}, {"60 degrees", 60.0f, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A ramp rising along +X from x = 1.
        const float angle = row.degrees * 3.14159265f / 180.0f;
        PkShapeDesc ramp;
        ramp.type = kPkShapeBox;
        ramp.dimensions = Vector3f(4, 0.1f, 3);
        const Quaternionf tilt(0.0f, 0.0f, std::sin(0.5f * angle), std::cos(0.5f * angle));
        // Turning the offset (4, -0.1) with the box brings its upper near edge, local (-4, 0.1),
        // to (1, 0), so the ramp's surface starts at ground level for either angle.
        const Vector3f centre = Vector3f(1, 0, 0) + RotateVectorByQuat(tilt, Vector3f(4, -0.1f, 0));
        PkActor* slope = MakeActor(PkPose(tilt, centre), ramp, false);
        PkController* controller = MakeController();
        ASSERT_TRUE(slope != nullptr && controller != nullptr);
        Walk(*controller, 2.0f, 80);
        if (row.climbs)
            EXPECT_GT(Bottom(*controller), 0.3f);
        else
        {
            EXPECT_LT(Bottom(*controller), 0.25f);
            EXPECT_LT(controller->getPosition().x, 1.2);
        }
        manager->releaseController(*controller);
        scene->releaseActor(*slope);
    }
}

TEST_F(PkControllerTest, LandsOnTheGroundAndReportsEachShapeOnce)
{
    PkController* controller = MakeController();
    ASSERT_NE(controller, nullptr);
    // The foot starts at 3 - 1 = 2, so the first drop of 0.5 ends at 1.5 and touches nothing; the
    // drop of 5 is cut short by the ground.
    controller->setPosition(PkExtendedVec3{0, 3, 0});
    uint32_t flags = 0;
    controller->move(Vector3f(0, -0.5f, 0), 0xFFFFFFFF, 0.0f, flags);
    EXPECT_EQ(flags, 0u);
    EXPECT_TRUE(hits.shapes.empty());
    controller->move(Vector3f(0, -5, 0), 0xFFFFFFFF, 0.0f, flags);
    EXPECT_EQ(flags, (uint32_t)kPkCollisionDown);
    EXPECT_NEAR(Bottom(*controller), 0.08f, 1e-3f);
    ASSERT_EQ(hits.shapes.size(), 1u);
    EXPECT_EQ(hits.shapes[0], ground->getShapes()[0]);

    // A ceiling stops a jump.
    MakeStaticBox(Vector3f(0, 3.5f, 0), Vector3f(2, 0.5f, 2));
    // The ceiling's underside is at 3.5 - 0.5 = 3.0. The head would go from 2.08 to 4.08, so it
    // stops at 2.92, with the centre at 1.92.
    controller->move(Vector3f(0, 2, 0), 0xFFFFFFFF, 0.0f, flags);
    EXPECT_EQ(flags, (uint32_t)kPkCollisionUp);
    EXPECT_NEAR(controller->getPosition().y + 1.0, 3.0 - 0.08, 1e-3);

    // Groups left out of the active groups are walked through; so is everything without collision.
    MakeStaticBox(Vector3f(2, 1, 0), Vector3f(0.5f, 1, 2), 5);
    // Clearing bit 5 leaves the new box's group out. It spans x from 1.5 to 2.5 in the capsule's
    // path, so arriving at 3.0 means it was walked through.
    controller->move(Vector3f(3, 0, 0), ~(1u << 5), 0.0f, flags);
    EXPECT_NEAR(controller->getPosition().x, 3.0, 1e-3);
    controller->setCollision(false);
    controller->move(Vector3f(0, -10, 0), 0xFFFFFFFF, 0.0f, flags);
    EXPECT_EQ(flags, 0u);
    EXPECT_NEAR(controller->getPosition().y, 3.0 - 0.08 - 1.0 - 10.0, 1e-3);
}

TEST_F(PkControllerTest, BadArgumentsAreRefused)
{
    PkCapsuleControllerDesc desc;
    desc.radius = 0.0f;
    desc.height = 1.0f;
    EXPECT_EQ(manager->createCapsuleController(*scene, desc), nullptr);
    PkController* controller = MakeController();
    ASSERT_NE(controller, nullptr);
    const PkExtendedVec3 before = controller->getPosition();
    // Starts non-zero so the check below proves that a refused move still clears it.
    uint32_t flags = 7;
    controller->move(Vector3f(NAN, 0, 0), 0xFFFFFFFF, 0.0f, flags);
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(controller->getPosition().x, before.x);
    EXPECT_FALSE(controller->setPosition(PkExtendedVec3{INFINITY, 0, 0}));
    // Three calls above are refused but two errors are expected, so not every refusal logs one.
    EXPECT_EQ(output.errors.size(), 2u);
}
