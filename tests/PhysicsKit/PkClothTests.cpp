// The kit's cloth: cooking its mesh, the description's checks, and what each setting does to a
// simulated cloth (gravity and acceleration, collision, attachments, stiffness, damping, tearing,
// sleep, self-collision, pressure, skinned constraints and the bodies' response). Positions are
// compared within stated tolerances: Bullet's results may differ in their last bits between
// machines.
#include "tests/PhysicsKit/PkTestWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
constexpr float kStep = 1.0f / 60.0f;

// A cloth's receive buffers, with room for particles made by tearing.
struct PkClothBuffers
{
    std::vector<Vector3f> positions, normals;
    std::vector<uint16_t> indices, parents;
    uint32_t vertices = 0, indexCount = 0, parentCount = 0;

    void Attach(PkClothDesc& desc, uint32_t vertexRoom, uint32_t indexRoom)
    {
        positions.assign(vertexRoom, Vector3f());
        normals.assign(vertexRoom, Vector3f());
        parents.assign(vertexRoom, 0);
        indices.assign(indexRoom, 0);
        desc.meshData.positions = positions.data();
        desc.meshData.normals = normals.data();
        desc.meshData.maxVertices = vertexRoom;
        desc.meshData.numVertices = &vertices;
        desc.meshData.indices = indices.data();
        desc.meshData.maxIndices = indexRoom;
        desc.meshData.numIndices = &indexCount;
        desc.meshData.parentIndices = parents.data();
        desc.meshData.maxParentIndices = vertexRoom;
        desc.meshData.numParentIndices = &parentCount;
    }
    float LowestY() const
    {
        float low = FLT_MAX;
        for (uint32_t i = 0; i < vertices; ++i)
            low = std::min(low, positions[i].y);
        return low;
    }
    Vector3f Centre() const
    {
        Vector3f sum;
        for (uint32_t i = 0; i < vertices; ++i)
            sum += positions[i];
        return vertices > 0 ? sum / (float)vertices : sum;
    }
};

struct PkGrid
{
    std::vector<Vector3f> points;
    std::vector<uint32_t> triangles;
};

// cellsX x cellsZ quads of the given size in the x-z plane from the origin, facing up.
PkGrid MakeGrid(int cellsX, int cellsZ, float sizeX, float sizeZ, const Vector3f& origin = Vector3f())
{
    PkGrid grid;
    for (int z = 0; z <= cellsZ; ++z)
        for (int x = 0; x <= cellsX; ++x)
            grid.points.push_back(origin + Vector3f(sizeX * x / cellsX, 0.0f, sizeZ * z / cellsZ));
    for (int z = 0; z < cellsZ; ++z)
        for (int x = 0; x < cellsX; ++x)
        {
            const uint32_t i = (uint32_t)(z * (cellsX + 1) + x), up = i + (uint32_t)cellsX + 1;
            grid.triangles.insert(grid.triangles.end(), {i, up, i + 1, i + 1, up, up + 1});
        }
    return grid;
}
} // namespace

class PkClothTest : public PkTestWorld
{
  protected:
    PkClothMesh* CookCloth(const PkGrid& grid, bool tearable = false)
    {
        PkClothMeshDesc desc;
        desc.numVertices = (uint32_t)grid.points.size();
        desc.numTriangles = (uint32_t)(grid.triangles.size() / 3);
        desc.points = grid.points.data();
        desc.triangles = grid.triangles.data();
        desc.flags = tearable ? kPkClothMeshTearable : 0u;
        PkTestMemoryStream stream;
        if (!PkCookClothMesh(desc, stream))
            return nullptr;
        return sdk->createClothMesh(stream);
    }
    // A cloth of the grid with these settings and receive buffers twice the mesh.
    PkCloth* MakeCloth(const PkGrid& grid, PkClothDesc desc, PkClothBuffers& buffers, bool tearable = false)
    {
        desc.clothMesh = CookCloth(grid, tearable);
        if (desc.clothMesh == nullptr)
            return nullptr;
        buffers.Attach(desc, (uint32_t)grid.points.size() * 2, (uint32_t)grid.triangles.size());
        return scene->createCloth(desc);
    }
    static PkClothDesc Plain(uint32_t flags = kPkClothGravity)
    {
        PkClothDesc desc;
        desc.flags = flags;
        desc.thickness = 0.02f;
        return desc;
    }
    PkActor* MakeStaticSphere(const Vector3f& centre, float radius, uint16_t group = 0)
    {
        PkShapeDesc shape;
        shape.type = kPkShapeSphere;
        shape.radius = radius;
        shape.group = group;
        return MakeActor(PkPose(Quaternionf::identity, centre), shape, false);
    }
    PkActor* MakeDynamicSphere(const Vector3f& centre, float radius, float mass)
    {
        PkShapeDesc shape;
        shape.type = kPkShapeSphere;
        shape.radius = radius;
        return MakeActor(PkPose(Quaternionf::identity, centre), shape, true, mass);
    }
    void Run(float seconds) { Step(kStep, (int)std::lround(seconds / kStep)); }
};

TEST_F(PkClothTest, ACookedClothMeshKeepsItsVerticesTrianglesAndTearability)
{
    const PkGrid grid = MakeGrid(2, 2, 1.0f, 1.0f);
    PkClothMesh* mesh = CookCloth(grid, true);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getVertexCount(), 9u);
    EXPECT_EQ(mesh->getTriangleCount(), 8u);
    EXPECT_TRUE(mesh->isTearable());
    EXPECT_EQ(mesh->getVertices()[4], Vector3f(0.5f, 0.0f, 0.5f));
    EXPECT_EQ(sdk->getNbClothMeshes(), 1u);
    sdk->releaseClothMesh(*mesh);
    EXPECT_EQ(sdk->getNbClothMeshes(), 0u);
    EXPECT_TRUE(output.errors.empty());
}

TEST_F(PkClothTest, BrokenCookedStreamsAndDescriptionsMakeNoClothMesh)
{
    const PkGrid grid = MakeGrid(1, 1, 1.0f, 1.0f);
    PkClothMeshDesc desc;
    desc.numVertices = (uint32_t)grid.points.size();
    desc.numTriangles = 2;
    desc.points = grid.points.data();
    desc.triangles = grid.triangles.data();
    PkTestMemoryStream cooked;
    ASSERT_TRUE(PkCookClothMesh(desc, cooked));
    struct Case
    {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> spoil;
    } cases[] = {
        {"another kind of mesh", [](std::vector<uint8_t>& b) { b[3] = 'T'; }},
        {"cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 4); }},
        {"an index past the vertices", [](std::vector<uint8_t>& b) { b[b.size() - 4] = 9; }},
        {"a point that is not finite", [](std::vector<uint8_t>& b) { std::memset(&b[20], 0xFF, 4); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PkTestMemoryStream stream;
        stream.bytes = cooked.bytes;
        c.spoil(stream.bytes);
        output.errors.clear();
        EXPECT_EQ(sdk->createClothMesh(stream), nullptr);
        EXPECT_EQ(output.errors.size(), 1u);
    }
    // A description with an index past its vertices, or too many vertices for 16-bit indices.
    const uint32_t bad[3] = {0, 1, 7};
    desc.triangles = bad;
    desc.numTriangles = 1;
    PkTestMemoryStream refused;
    EXPECT_FALSE(PkCookClothMesh(desc, refused));
    std::vector<Vector3f> many(70000);
    std::vector<uint32_t> one = {0, 1, 2};
    desc.numVertices = (uint32_t)many.size();
    desc.points = many.data();
    desc.triangles = one.data();
    EXPECT_FALSE(PkCookClothMesh(desc, refused));
    EXPECT_EQ(sdk->getNbClothMeshes(), 0u);
}

TEST_F(PkClothTest, InvalidDescriptionsAreRefused)
{
    const PkGrid grid = MakeGrid(2, 2, 1.0f, 1.0f);
    struct Case
    {
        const char* name;
        std::function<void(PkClothDesc&)> spoil;
    } cases[] = {
        {"no mesh", [](PkClothDesc& d) { d.clothMesh = nullptr; }},
        {"no stretching", [](PkClothDesc& d) { d.stretchingStiffness = 0.0f; }},
        {"bending above 1", [](PkClothDesc& d) { d.bendingStiffness = 2.0f; }},
        {"no density", [](PkClothDesc& d) { d.density = 0.0f; }},
        {"a pose not finite", [](PkClothDesc& d) { d.globalPose.position.x = NAN; }},
        {"no solver iterations", [](PkClothDesc& d) { d.solverIterations = 0; }},
        {"room for fewer vertices", [](PkClothDesc& d) { d.meshData.maxVertices = 4; }},
        {"tearable from a mesh that is not", [](PkClothDesc& d) { d.flags |= kPkClothTearable; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PkClothBuffers buffers;
        PkClothDesc desc = Plain();
        desc.clothMesh = CookCloth(grid);
        buffers.Attach(desc, 18, 24);
        c.spoil(desc);
        output.errors.clear();
        EXPECT_EQ(scene->createCloth(desc), nullptr);
        ASSERT_EQ(output.errors.size(), 1u);
        EXPECT_NE(output.errors[0].find("createCloth"), std::string::npos);
    }
    EXPECT_EQ(scene->getNbCloths(), 0u);
}

TEST_F(PkClothTest, GravityAndTheExternalAccelerationMoveTheCloth)
{
    struct Case
    {
        const char* name;
        uint32_t flags;
        Vector3f acceleration;
        Vector3f expected; // displacement after half a second
    } cases[] = {
        {"gravity", kPkClothGravity, Vector3f(), Vector3f(0, -0.5f * 9.81f * 0.25f, 0)},
        {"no gravity", 0, Vector3f(), Vector3f()},
        {"acceleration only", 0, Vector3f(2, 0, 0), Vector3f(0.25f, 0, 0)},
        {"both", kPkClothGravity, Vector3f(0, 4, 0), Vector3f(0, -0.5f * 5.81f * 0.25f, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PkClothBuffers buffers;
        PkCloth* cloth = MakeCloth(MakeGrid(4, 4, 1.0f, 1.0f), Plain(c.flags), buffers);
        ASSERT_NE(cloth, nullptr);
        cloth->setExternalAcceleration(c.acceleration);
        EXPECT_EQ(buffers.vertices, 0u) << "nothing is written before a step";
        Run(0.5f);
        ASSERT_EQ(buffers.vertices, 25u);
        EXPECT_EQ(buffers.indexCount, 96u);
        const Vector3f moved = buffers.Centre() - Vector3f(0.5f, 0, 0.5f);
        // A step integrates the velocity before the position: n steps move (1 + 1/n) times as far.
        const Vector3f expected = c.expected * (1.0f + 1.0f / 30.0f);
        EXPECT_NEAR(moved.x, expected.x, 0.01f);
        EXPECT_NEAR(moved.y, expected.y, 0.01f);
        EXPECT_NEAR(moved.z, expected.z, 0.01f);
        EXPECT_NEAR(buffers.normals[12].y, 1.0f, 1e-3f) << "a flat cloth faces up";
        scene->releaseCloth(*cloth);
    }
    EXPECT_TRUE(output.errors.empty());
}

TEST_F(PkClothTest, ClothDrapesOverASphereAndPassesWhereItMayNotMeetIt)
{
    struct Case
    {
        const char* name;
        uint32_t flags;
        bool groupsCollide;
        bool draped;
    } cases[] = {
        {"draped", kPkClothGravity, true, true},
        {"collision disabled", kPkClothGravity | kPkClothDisableCollision, true, false},
        {"the groups do not collide", kPkClothGravity, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PkActor* sphere = MakeStaticSphere(Vector3f(0, 0, 0), 0.5f, 2);
        scene->setGroupCollisionFlag(2, 5, c.groupsCollide);
        PkClothDesc desc = Plain(c.flags);
        desc.collisionGroup = 5;
        PkClothBuffers buffers;
        PkCloth* cloth = MakeCloth(MakeGrid(16, 16, 2.0f, 2.0f, Vector3f(-1, 0.7f, -1)), desc, buffers);
        ASSERT_NE(cloth, nullptr);
        Run(1.5f);
        // The middle particle sits a thickness above the top of the sphere.
        const Vector3f middle = buffers.positions[8 * 17 + 8];
        if (c.draped)
        {
            EXPECT_NEAR(middle.y, 0.52f, 0.02f);
            float closest = FLT_MAX;
            for (uint32_t i = 0; i < buffers.vertices; ++i)
                closest = std::min(closest, Magnitude(buffers.positions[i]));
            EXPECT_GT(closest, 0.5f);
            EXPECT_LT(buffers.LowestY(), 0.0f) << "the corners hang down the sides";
        }
        else
            EXPECT_LT(middle.y, -2.0f);
        scene->releaseCloth(*cloth);
        scene->releaseActor(*sphere);
    }
    EXPECT_TRUE(output.errors.empty());
}

namespace
{
// A strip hanging from a static box that holds its first row: cellsX x cellsZ quads of 0.1 m in
// the x-z plane at height 1, the held row along z = 0.
struct PkHangingStrip
{
    PkGrid grid = MakeGrid(4, 10, 0.4f, 1.0f, Vector3f(0, 1, 0));
};
} // namespace

class PkHangingClothTest : public PkClothTest
{
  protected:
    // The strip, held along its first rows by a box (static, or a body of the given mass).
    PkCloth* Hang(PkClothDesc desc, uint32_t attachmentFlags, PkActor** holder = nullptr, float mass = 0.0f,
                  int rows = 1)
    {
        PkShapeDesc box;
        box.type = kPkShapeBox;
        box.dimensions = Vector3f(0.3f, 0.05f, 0.05f * rows);
        const Vector3f centre(0.2f, 1, 0.05f * (rows - 1));
        PkActor* actor = MakeActor(PkPose(Quaternionf::identity, centre), box, mass > 0.0f, mass);
        if (holder != nullptr)
            *holder = actor;
        PkCloth* cloth = MakeCloth(strip.grid, desc, buffers, (desc.flags & kPkClothTearable) != 0);
        if (cloth != nullptr)
            cloth->attachToShape(*actor->getShapes()[0], attachmentFlags);
        return cloth;
    }

    PkHangingStrip strip;
    PkClothBuffers buffers;
};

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

TEST_F(PkClothTest, DampingSlowsTheCloth)
{
    float fall[2] = {};
    for (int damped = 0; damped < 2; ++damped)
    {
        PkClothDesc desc = Plain(kPkClothGravity | (damped != 0 ? kPkClothDamping : 0u));
        desc.dampingCoefficient = 0.1f;
        PkClothBuffers buffers;
        PkCloth* cloth = MakeCloth(MakeGrid(4, 4, 1.0f, 1.0f), desc, buffers);
        Run(0.5f);
        fall[damped] = -buffers.Centre().y;
        scene->releaseCloth(*cloth);
    }
    EXPECT_NEAR(fall[0], 0.5f * 9.81f * 0.25f * (1.0f + 1.0f / 30.0f), 0.01f);
    // Losing a tenth of its speed every step, it falls at most g dt / 0.1 per step.
    EXPECT_LT(fall[1], 0.5f * fall[0]);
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

TEST_F(PkClothTest, TwoWayCollisionPushesABodyByTheResponse)
{
    scene->setGravity(Vector3f());
    struct Case
    {
        const char* name;
        uint32_t flags;
        float response;
        bool pushed;
    } cases[] = {
        {"one-way", 0, 1.0f, false},
        {"two-way", kPkClothTwoWay, 1.0f, true},
        {"two-way, no response", kPkClothTwoWay, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PkActor* ball = MakeDynamicSphere(Vector3f(0, 0, 0), 0.3f, 0.1f);
        PkClothDesc desc = Plain(c.flags);
        desc.collisionResponseCoefficient = c.response;
        PkClothBuffers buffers;
        PkCloth* cloth = MakeCloth(MakeGrid(10, 10, 1.0f, 1.0f, Vector3f(-0.5f, 0.4f, -0.5f)), desc, buffers);
        ASSERT_NE(cloth, nullptr);
        cloth->setExternalAcceleration(Vector3f(0, -10, 0));
        Run(1.0f);
        const float drop = -ball->getGlobalPosition().y;
        if (c.pushed)
            EXPECT_GT(drop, 0.1f);
        else
        {
            EXPECT_NEAR(drop, 0.0f, 1e-4f);
            EXPECT_LT(Magnitude(ball->getLinearVelocity()), 1e-4f);
        }
        scene->releaseCloth(*cloth);
        scene->releaseActor(*ball);
    }
}

TEST_F(PkClothTest, FrictionHoldsClothOnASlope)
{
    // A slope of 20 degrees about x; friction above tan 20 (0.36) holds, none lets it slide.
    const float half = 10.0f * 3.14159265f / 180.0f;
    const Quaternionf tilt(std::sin(half), 0.0f, 0.0f, std::cos(half));
    PkShapeDesc slab;
    slab.type = kPkShapeBox;
    slab.dimensions = Vector3f(3, 0.5f, 3);
    MakeActor(PkPose(tilt, Vector3f(0, -0.5f, 0)), slab, false);
    float slid[2] = {};
    const float friction[2] = {1.0f, 0.0f};
    for (int i = 0; i < 2; ++i)
    {
        PkGrid grid = MakeGrid(4, 4, 0.5f, 0.5f, Vector3f(-0.25f, 0.03f, -0.25f));
        for (Vector3f& p : grid.points)
            p = RotateVectorByQuat(tilt, p);
        PkClothDesc desc = Plain();
        desc.friction = friction[i];
        PkClothBuffers buffers;
        PkCloth* cloth = MakeCloth(grid, desc, buffers);
        ASSERT_NE(cloth, nullptr);
        Run(1.0f);
        slid[i] = Magnitude(buffers.Centre() - RotateVectorByQuat(tilt, Vector3f(0, 0.03f, 0)));
        scene->releaseCloth(*cloth);
    }
    EXPECT_LT(slid[0], 0.05f);
    // Sliding freely, g sin 20 for a second: 1.7 m.
    EXPECT_GT(slid[1], 1.0f);
}

TEST_F(PkClothTest, ClothRestsOnTriangleMeshesAndOnBodies)
{
    PkShapeDesc ground;
    ground.type = kPkShapeTriangleMesh;
    ground.triangleMesh = CookMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
    MakeActor(PkPose(), ground, false);
    PkShapeDesc box;
    box.type = kPkShapeBox;
    box.dimensions = Vector3f(0.5f, 0.5f, 0.5f);
    MakeActor(PkPose(Quaternionf::identity, Vector3f(3, 0.5f, 0)), box, true, 50.0f);
    Run(0.5f);
    PkClothBuffers onMesh, onBody;
    PkCloth* first = MakeCloth(MakeGrid(4, 4, 0.5f, 0.5f, Vector3f(-0.25f, 0.3f, -0.25f)), Plain(), onMesh);
    PkCloth* second = MakeCloth(MakeGrid(4, 4, 0.5f, 0.5f, Vector3f(2.75f, 1.3f, -0.25f)), Plain(), onBody);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Run(1.5f);
    EXPECT_NEAR(onMesh.Centre().y, 0.02f, 0.01f);
    EXPECT_NEAR(onBody.Centre().y, 1.02f, 0.01f);
}

TEST_F(PkClothTest, ARestingClothFallsAsleepAndWritesNothingUntilWoken)
{
    MakeStaticBox(Vector3f(0, -0.5f, 0), Vector3f(5, 0.5f, 5));
    PkClothDesc desc = Plain(kPkClothGravity | kPkClothDamping);
    desc.dampingCoefficient = 0.1f;
    PkClothBuffers buffers;
    PkCloth* cloth = MakeCloth(MakeGrid(4, 4, 1.0f, 1.0f, Vector3f(0, 0.1f, 0)), desc, buffers);
    ASSERT_NE(cloth, nullptr);
    Run(3.0f);
    EXPECT_TRUE(cloth->isSleeping());
    buffers.vertices = 0;
    Run(0.1f);
    EXPECT_EQ(buffers.vertices, 0u) << "a sleeping cloth writes nothing";
    cloth->wakeUp(0.4f);
    EXPECT_FALSE(cloth->isSleeping());
    Run(kStep);
    EXPECT_EQ(buffers.vertices, 25u);

    // Put to sleep or made static, a falling cloth stops where it is.
    for (bool sleep : {true, false})
    {
        SCOPED_TRACE(sleep ? "asleep" : "static");
        PkClothBuffers falling;
        PkCloth* other = MakeCloth(MakeGrid(2, 2, 1.0f, 1.0f, Vector3f(10, 5, 0)), Plain(), falling);
        Run(0.2f);
        const float height = falling.Centre().y;
        if (sleep)
            other->putToSleep();
        else
            other->setFlags(other->getFlags() | kPkClothStatic);
        Run(0.5f);
        EXPECT_EQ(falling.Centre().y, height);
        EXPECT_LT(height, 5.0f);
    }
}

TEST_F(PkClothTest, SelfCollisionKeepsFoldsAThicknessApart)
{
    // Two squares of one mesh, a metre apart in their rest shape, moved to 5 cm over each other.
    PkGrid grid = MakeGrid(4, 4, 1.0f, 1.0f);
    const PkGrid upper = MakeGrid(4, 4, 1.0f, 1.0f, Vector3f(0, 1.0f, 0));
    const uint32_t base = (uint32_t)grid.points.size();
    grid.points.insert(grid.points.end(), upper.points.begin(), upper.points.end());
    for (uint32_t index : upper.triangles)
        grid.triangles.push_back(base + index);
    for (bool self : {true, false})
    {
        SCOPED_TRACE(self ? "self-collision" : "none");
        PkClothDesc desc = Plain(self ? kPkClothSelfCollision : 0u);
        desc.selfCollisionThickness = 0.2f;
        PkClothBuffers buffers;
        PkCloth* cloth = MakeCloth(grid, desc, buffers);
        ASSERT_NE(cloth, nullptr);
        std::vector<Vector3f> folded = grid.points;
        for (uint32_t i = base; i < folded.size(); ++i)
            folded[i].y = 0.05f;
        cloth->setPositions(folded.data(), sizeof(Vector3f));
        Run(0.5f);
        const float gap = buffers.positions[base + 12].y - buffers.positions[12].y;
        if (self)
            EXPECT_GT(gap, 0.19f);
        else
            EXPECT_NEAR(gap, 0.05f, 1e-4f);
        scene->releaseCloth(*cloth);
    }
}

namespace
{
// The closed surface of a unit cube round the origin, cells x cells quads a face, shared
// vertices welded, facing out.
PkGrid MakeClosedCube(int cells)
{
    PkGrid grid;
    const Vector3f axes[3] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    auto index = [&](const Vector3f& p)
    {
        for (uint32_t i = 0; i < grid.points.size(); ++i)
            if (SqrMagnitude(grid.points[i] - p) < 1e-10f)
                return i;
        grid.points.push_back(p);
        return (uint32_t)grid.points.size() - 1;
    };
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f})
        {
            const Vector3f n = axes[axis] * sign;
            // u x v = n: triangles (a, a + v, a + u) face along cross(v, u) = -n, so take v x u.
            const Vector3f u = axes[(axis + 1) % 3] * sign, v = axes[(axis + 2) % 3];
            auto point = [&](int i, int j)
            { return n * 0.5f + u * ((float)i / cells - 0.5f) + v * ((float)j / cells - 0.5f); };
            for (int i = 0; i < cells; ++i)
                for (int j = 0; j < cells; ++j)
                {
                    const uint32_t a = index(point(i, j)), b = index(point(i + 1, j)),
                                   c = index(point(i, j + 1)), d = index(point(i + 1, j + 1));
                    grid.triangles.insert(grid.triangles.end(), {a, b, c, b, d, c});
                }
        }
    return grid;
}

float EnclosedVolume(const PkClothBuffers& buffers)
{
    double volume = 0.0;
    for (uint32_t t = 0; t + 2 < buffers.indexCount; t += 3)
        volume +=
            Dot(buffers.positions[buffers.indices[t]],
                Cross(buffers.positions[buffers.indices[t + 1]], buffers.positions[buffers.indices[t + 2]])) /
            6.0;
    return (float)volume;
}
} // namespace

TEST_F(PkClothTest, PressureInflatesAClosedCloth)
{
    const PkGrid cube = MakeClosedCube(4);
    ASSERT_EQ(cube.points.size(), 98u);
    float volume[2] = {};
    for (int pressed = 0; pressed < 2; ++pressed)
    {
        PkClothDesc desc = Plain(pressed != 0 ? kPkClothPressure : 0u);
        desc.pressure = 1.0f;
        desc.stretchingStiffness = 0.2f;
        PkClothBuffers buffers;
        PkCloth* cloth = MakeCloth(cube, desc, buffers);
        ASSERT_NE(cloth, nullptr);
        Run(1.0f);
        volume[pressed] = EnclosedVolume(buffers);
        scene->releaseCloth(*cloth);
    }
    EXPECT_NEAR(volume[0], 1.0f, 0.01f) << "the faces face out";
    EXPECT_GT(volume[1], 1.1f);
}

TEST_F(PkClothTest, SkinnedParticlesStayNearTheirConstrainPositions)
{
    struct Case
    {
        const char* name;
        float maxDistance, sphereRadius;
        float lowest; // of the particles below their constrain positions
    } cases[] = {
        {"within the distance", 0.1f, 0.0f, -0.1f},
        {"on the positions", 0.0f, 0.0f, 0.0f},
        {"kept out of the sphere behind them", 0.1f, 0.5f, 0.0f},
    };
    const PkGrid grid = MakeGrid(4, 4, 1.0f, 1.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PkClothBuffers buffers;
        PkCloth* cloth = MakeCloth(grid, Plain(), buffers);
        ASSERT_NE(cloth, nullptr);
        const std::vector<Vector3f> normals(grid.points.size(), Vector3f(0, 1, 0));
        std::vector<float> coefficients;
        for (size_t i = 0; i < grid.points.size(); ++i)
            coefficients.insert(coefficients.end(), {c.maxDistance, 0.0f, c.sphereRadius, 0.0f});
        cloth->setConstrainCoefficients(coefficients.data(), 16);
        cloth->setConstrainPositions(grid.points.data(), sizeof(Vector3f));
        cloth->setConstrainNormals(normals.data(), sizeof(Vector3f));
        Run(1.0f);
        EXPECT_NEAR(buffers.LowestY(), c.lowest, 0.002f);
        scene->releaseCloth(*cloth);
    }
    EXPECT_TRUE(output.errors.empty());
}

TEST_F(PkClothTest, SetPositionsMovesTheClothWithoutVelocity)
{
    const PkGrid grid = MakeGrid(2, 2, 1.0f, 1.0f);
    PkClothBuffers buffers;
    PkCloth* cloth = MakeCloth(grid, Plain(), buffers);
    Run(0.5f);
    std::vector<Vector3f> raised = grid.points;
    for (Vector3f& p : raised)
        p.y = 2.0f;
    cloth->setPositions(raised.data(), sizeof(Vector3f));
    cloth->putToSleep();
    Step(kStep, 1);
    EXPECT_EQ(buffers.positions[4].y, 2.0f) << "written at the next fetch, asleep or not";
    cloth->wakeUp(0.4f);
    Step(kStep, 1);
    EXPECT_NEAR(buffers.positions[4].y, 2.0f - 9.81f * kStep * kStep, 1e-4f) << "no velocity from the move";
}

TEST_F(PkClothTest, SettingsOutOfRangeAreReportedAndKept)
{
    PkClothBuffers buffers;
    PkCloth* cloth = MakeCloth(MakeGrid(2, 2, 1.0f, 1.0f), Plain(), buffers);
    ASSERT_NE(cloth, nullptr);
    struct Case
    {
        const char* name;
        std::function<void(float)> set;
        std::function<float()> get;
        float good, bad;
    } cases[] = {
        {"thickness", [&](float v) { cloth->setThickness(v); }, [&] { return cloth->getThickness(); }, 0.05f,
         -1.0f},
        {"bending", [&](float v) { cloth->setBendingStiffness(v); },
         [&] { return cloth->getBendingStiffness(); }, 0.5f, 1.5f},
        {"stretching", [&](float v) { cloth->setStretchingStiffness(v); },
         [&] { return cloth->getStretchingStiffness(); }, 0.5f, 0.0f},
        {"damping", [&](float v) { cloth->setDampingCoefficient(v); },
         [&] { return cloth->getDampingCoefficient(); }, 0.3f, NAN},
        {"friction", [&](float v) { cloth->setFriction(v); }, [&] { return cloth->getFriction(); }, 0.7f,
         2.0f},
        {"pressure", [&](float v) { cloth->setPressure(v); }, [&] { return cloth->getPressure(); }, 2.0f,
         -1.0f},
        {"tear factor", [&](float v) { cloth->setTearFactor(v); }, [&] { return cloth->getTearFactor(); },
         2.0f, 0.5f},
        {"attachment response", [&](float v) { cloth->setAttachmentResponseCoefficient(v); },
         [&] { return cloth->getAttachmentResponseCoefficient(); }, 0.4f, 1.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        output.errors.clear();
        c.set(c.good);
        EXPECT_EQ(c.get(), c.good);
        EXPECT_TRUE(output.errors.empty());
        c.set(c.bad);
        EXPECT_EQ(c.get(), c.good);
        EXPECT_EQ(output.errors.size(), 1u);
    }
    // Values that change the links take effect at once.
    cloth->setFlags(cloth->getFlags() | kPkClothBending);
    Run(0.1f);
    EXPECT_EQ(buffers.vertices, 9u);
}

TEST_F(PkClothTest, AReleasedClothMeshLivesUntilItsLastClothGoes)
{
    const PkGrid grid = MakeGrid(2, 2, 1.0f, 1.0f);
    PkClothDesc desc = Plain();
    PkClothBuffers buffers;
    desc.clothMesh = CookCloth(grid);
    buffers.Attach(desc, 9, 24);
    PkCloth* cloth = scene->createCloth(desc);
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(cloth->getClothMesh(), desc.clothMesh);
    sdk->releaseClothMesh(*desc.clothMesh);
    EXPECT_EQ(sdk->getNbClothMeshes(), 0u);
    // The cloth still simulates on it; no new cloth is made from it.
    Run(0.1f);
    EXPECT_EQ(buffers.vertices, 9u);
    output.errors.clear();
    EXPECT_EQ(scene->createCloth(desc), nullptr);
    EXPECT_EQ(output.errors.size(), 1u);
    scene->releaseCloth(*cloth);
    EXPECT_EQ(scene->getNbCloths(), 0u);
}
