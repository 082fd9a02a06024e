// The kit's cloth held by shapes: attached rows, which shapes may hold cloth, stretching and
// bending under its own weight, tearing, tearable attachments and two-way attachments. Positions
// are compared within stated tolerances: Bullet's results may differ in their last bits between
// machines.
#include "tests/PhysicsKit/PkClothTest.h"

TEST_F(PkHangingClothTest, AnAttachedRowStaysWhereItIsHeldAndTheRestHangsDown)
{
    PkCloth* cloth = Hang(Plain(), 0);
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(cloth->getNbAttachedParticles(), 5u);
    Run(2.0f);
    for (uint32_t x = 0; x < 5; ++x)
    {
        EXPECT_NEAR(buffers.positions[x].y, 1.0f, 0.01f);
        EXPECT_NEAR(buffers.positions[x].z, 0.0f, 0.01f);
    }
    // The free end swings below the held row, about a strip's length down at most.
    EXPECT_LT(buffers.positions[10 * 5 + 2].y, 0.5f);
    EXPECT_GT(buffers.LowestY(), -0.2f);
    EXPECT_TRUE(output.errors.empty());
}

TEST_F(PkHangingClothTest, OnlyConvexShapesHoldCloth)
{
    PkClothBuffers other;
    PkCloth* cloth = MakeCloth(strip.grid, Plain(), other);
    PkShapeDesc shape;
    shape.type = kPkShapeTriangleMesh;
    shape.triangleMesh = CookMesh({{-1, 1, -1}, {1, 1, -1}, {0, 1, 1}}, {0, 2, 1});
    PkActor* mesh = MakeActor(PkPose(), shape, false);
    cloth->attachToShape(*mesh->getShapes()[0], 0);
    EXPECT_EQ(cloth->getNbAttachedParticles(), 0u);
    ASSERT_EQ(output.errors.size(), 1u);
    EXPECT_NE(output.errors[0].find("attachToShape"), std::string::npos);
    // A shape that goes lets its particles go; so does its actor.
    PkActor* box = MakeStaticBox(Vector3f(0.2f, 1, 0), Vector3f(0.3f, 0.05f, 0.05f));
    cloth->attachToShape(*box->getShapes()[0], 0);
    EXPECT_EQ(cloth->getNbAttachedParticles(), 5u);
    scene->releaseActor(*box);
    EXPECT_EQ(cloth->getNbAttachedParticles(), 0u);
    Run(0.1f);
}

TEST_F(PkHangingClothTest, SofterStretchingHangsLonger)
{
    float lowest[2] = {};
    const float stiffness[2] = {1.0f, 0.2f};
    for (int i = 0; i < 2; ++i)
    {
        PkClothDesc desc = Plain();
        desc.stretchingStiffness = stiffness[i];
        desc.dampingCoefficient = 0.2f;
        desc.flags |= kPkClothDamping;
        PkCloth* cloth = Hang(desc, 0);
        ASSERT_NE(cloth, nullptr);
        Run(3.0f);
        lowest[i] = buffers.LowestY();
        scene->releaseCloth(*cloth);
    }
    // The stiff strip hangs its length of 1 m below the row, give or take; the soft one longer.
    EXPECT_NEAR(lowest[0], 0.0f, 0.1f);
    EXPECT_LT(lowest[1], lowest[0] - 0.1f);
}

TEST_F(PkHangingClothTest, BendingStiffnessKeepsAClampedStripFromFoldingStraightDown)
{
    // Held flat along its first two rows: without bending the strip folds at the second row and
    // hangs straight below it; with bending it curves out before it hangs.
    float reach[2] = {};
    for (int bending = 0; bending < 2; ++bending)
    {
        PkClothDesc desc = Plain(kPkClothGravity | kPkClothDamping | (bending != 0 ? kPkClothBending : 0u));
        desc.bendingStiffness = 1.0f;
        desc.dampingCoefficient = 0.1f;
        desc.solverIterations = 20;
        PkCloth* cloth = Hang(desc, 0, nullptr, 0.0f, 2);
        ASSERT_NE(cloth, nullptr);
        Run(2.0f);
        reach[bending] = buffers.positions[10 * 5 + 2].z;
        scene->releaseCloth(*cloth);
    }
    EXPECT_NEAR(reach[0], 0.1f, 0.02f);
    EXPECT_GT(reach[1], reach[0] + 0.05f);
}

TEST_F(PkHangingClothTest, ATearableClothTearsWhereItIsPulledApart)
{
    struct Case
    {
        const char* name;
        uint32_t flags;
        bool torn;
    } cases[] = {
        {"tearable", kPkClothTearable, true},
        {"not tearable", 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PkClothDesc desc = Plain(kPkClothGravity | c.flags);
        desc.tearFactor = 1.5f;
        PkCloth* cloth = Hang(desc, 0);
        ASSERT_NE(cloth, nullptr);
        // Pulled down by thirty times gravity.
        cloth->setExternalAcceleration(Vector3f(0, -300, 0));
        Run(1.0f);
        if (c.torn)
        {
            EXPECT_GT(cloth->getNumberOfParticles(), 55u);
            EXPECT_EQ(buffers.vertices, cloth->getNumberOfParticles());
            EXPECT_EQ(buffers.parentCount, buffers.vertices);
            for (uint32_t i = 55; i < buffers.vertices; ++i)
                EXPECT_LT(buffers.parents[i], 55u) << "a new particle names the mesh vertex it came from";
            // The torn triangles use the new particles; the strip fell away.
            EXPECT_GE(
                *std::max_element(buffers.indices.begin(), buffers.indices.begin() + buffers.indexCount), 55);
            EXPECT_LT(buffers.LowestY(), -10.0f);
        }
        else
        {
            EXPECT_EQ(cloth->getNumberOfParticles(), 55u);
            EXPECT_GT(buffers.LowestY(), -5.0f);
        }
        EXPECT_EQ(buffers.indexCount, 240u) << "tearing keeps the triangles";
        scene->releaseCloth(*cloth);
    }
}

TEST_F(PkHangingClothTest, ATearableAttachmentLetsGoWhenItsEdgesStretchTooFar)
{
    struct Case
    {
        const char* name;
        uint32_t attachmentFlags;
        float pull;
        bool held;
    } cases[] = {
        {"tearable, pulled hard", kPkClothAttachmentTearable, 300.0f, false},
        {"tearable, hanging", kPkClothAttachmentTearable, 0.0f, true},
        {"not tearable, pulled hard", 0, 300.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PkClothDesc desc = Plain();
        desc.attachmentTearFactor = 1.2f;
        PkCloth* cloth = Hang(desc, c.attachmentFlags);
        ASSERT_NE(cloth, nullptr);
        cloth->setExternalAcceleration(Vector3f(0, -c.pull, 0));
        Run(1.0f);
        EXPECT_EQ(cloth->getNbAttachedParticles(), c.held ? 5u : 0u);
        EXPECT_EQ(buffers.positions[2].y > 0.99f, c.held);
        scene->releaseCloth(*cloth);
    }
}

TEST_F(PkHangingClothTest, TwoWayAttachmentsPullTheirHolderByTheirResponse)
{
    scene->setGravity(Vector3f());
    struct Case
    {
        const char* name;
        uint32_t attachmentFlags;
        float response;
        float lowest, highest; // the holder's drop after a second
    } cases[] = {
        {"one-way", 0, 1.0f, -1e-4f, 1e-4f},
        {"two-way", kPkClothAttachmentTwoWay, 1.0f, 0.05f, 10.0f},
        {"two-way, no response", kPkClothAttachmentTwoWay, 0.0f, -1e-4f, 1e-4f},
    };
    float full = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PkClothDesc desc = Plain(0);
        desc.attachmentResponseCoefficient = c.response;
        PkActor* holder = nullptr;
        PkCloth* cloth = Hang(desc, c.attachmentFlags, &holder, 1.0f);
        ASSERT_NE(cloth, nullptr);
        // The cloth (0.4 kg) is pulled down; nothing pulls the holder but the cloth.
        cloth->setExternalAcceleration(Vector3f(0, -10, 0));
        Run(1.0f);
        const float drop = 1.0f - holder->getGlobalPosition().y;
        EXPECT_GT(drop, c.lowest);
        EXPECT_LT(drop, c.highest);
        if (c.response == 1.0f && c.attachmentFlags != 0)
            full = drop;
        scene->releaseCloth(*cloth);
        scene->releaseActor(*holder);
    }
    // Momentum: at most the cloth's 0.4 kg x 10 m/s^2 for a second on a 1 kg holder, half a
    // second squared: 2 m.
    EXPECT_LT(full, 2.0f);
}
