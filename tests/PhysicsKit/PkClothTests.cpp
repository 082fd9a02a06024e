// The kit's cloth: cooking its mesh, the description's checks, and what each setting does to a
// simulated cloth (gravity and acceleration, collision, damping, sleep, self-collision, pressure,
// skinned constraints and the bodies' response). Cloth held by shapes is tested in
// PkClothAttachmentTests.cpp. Positions are compared within stated tolerances: Bullet's results
// may differ in their last bits between machines.
#include "tests/PhysicsKit/PkClothTest.h"

#include <functional>

TEST_F(PkClothTest, ACookedClothMeshKeepsItsVerticesTrianglesAndTearability)
{
    const PkGrid grid = MakeGrid(2, 2, 1.0f, 1.0f);
    PkClothMesh* mesh = CookCloth(grid, true);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getVertexCount(), 9u);
    EXPECT_EQ(mesh->getTriangleCount(), 8u);
    EXPECT_TRUE(mesh->isTearable());
    // Vertex 4 is the middle of the 3 x 3 points, row 1 and column 1 (1 x 3 + 1), so cooking must
    // keep the points in the order they were given.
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
    // Each case spoils its own copy of the good stream in one way. The spoils write at fixed
    // offsets, so they depend on the stream's layout and have to follow it if it changes. Four
    // 0xFF bytes read as a float are NaN, and index 9 is past the grid's 4 vertices.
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
    // The description still has 4 points, so 3 is its highest valid index.
    desc.triangles = bad;
    desc.numTriangles = 1;
    PkTestMemoryStream refused;
    EXPECT_FALSE(PkCookClothMesh(desc, refused));
    // 70000 points are more than the 65536 that 16-bit indices can reach. The triangle itself is
    // valid, so the count is the only ground for refusal.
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
        // Room for twice the 9 vertices and for 8 x 3 = 24 indices completes the description; the
        // spoil runs afterwards so that it can break a single setting. The mesh is cooked as not
        // tearable, which the last case relies on.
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
    // The expected values are a t^2 / 2 for t = 0.5, an eighth of the acceleration: gravity alone
    // gives -1.226 m. In the last case the upward 4 leaves 9.81 - 4 = 5.81 to pull down.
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
        // Half a second is 30 steps, the 30 in the factor below. It turns gravity's 1.226 m into
        // 1.267 m, a difference well above the tolerance of 0.01.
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
        // The scene holds this flag rather than the cloth, so each case sets it afresh instead of
        // inheriting the one before.
        scene->setGroupCollisionFlag(2, 5, c.groupsCollide);
        PkClothDesc desc = Plain(c.flags);
        desc.collisionGroup = 5;
        PkClothBuffers buffers;
        // With 17 points a row, particle 8 x 17 + 8 lies at x = z = 0, straight above the sphere's
        // centre and 0.2 m over its top.
        PkCloth* cloth = MakeCloth(MakeGrid(16, 16, 2.0f, 2.0f, Vector3f(-1, 0.7f, -1)), desc, buffers);
        ASSERT_NE(cloth, nullptr);
        Run(1.5f);
        // The middle particle sits a thickness above the top of the sphere.
        const Vector3f middle = buffers.positions[8 * 17 + 8];
        // A draped middle stops at the radius plus the thickness, 0.5 + 0.02. With nothing in the
        // way, 1.5 s of falling covers about 11 m, far past the -2 asked for.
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

TEST_F(PkClothTest, DampingSlowsTheCloth)
{
    float fall[2] = {};
    for (int damped = 0; damped < 2; ++damped)
    {
        // The coefficient is the same in both runs and only the flag differs, so the first run
        // also shows that the coefficient does nothing without its flag.
        PkClothDesc desc = Plain(kPkClothGravity | (damped != 0 ? kPkClothDamping : 0u));
        desc.dampingCoefficient = 0.1f;
        PkClothBuffers buffers;
        PkCloth* cloth = MakeCloth(MakeGrid(4, 4, 1.0f, 1.0f), desc, buffers);
        Run(0.5f);
        fall[damped] = -buffers.Centre().y;
        scene->releaseCloth(*cloth);
    }
    // The undamped fall is 1.27 m. The damped cloth's speed is limited to about 9.81 / 60 / 0.1 =
    // 1.6 m/s, which would cover 0.8 m in the half second; the time it takes to gain that speed
    // brings the fall below half of 1.27 m.
    EXPECT_NEAR(fall[0], 0.5f * 9.81f * 0.25f * (1.0f + 1.0f / 30.0f), 0.01f);
    // Losing a tenth of its speed every step, it falls at most g dt / 0.1 per step.
    EXPECT_LT(fall[1], 0.5f * fall[0]);
}

TEST_F(PkClothTest, TwoWayCollisionPushesABodyByTheResponse)
{
    // With no gravity in the scene, contact with the cloth is the only thing that can move the
    // ball. The cloth gets its own pull from the external acceleration below.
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
            // A response of 0 must leave the ball as untouched as a one-way cloth does. The
            // velocity is checked too, since a small push might not yet show in the position.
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
    // A quaternion holds the sine and cosine of half the angle, hence 10 degrees for a slope of
    // 20.
    const Quaternionf tilt(std::sin(half), 0.0f, 0.0f, std::cos(half));
    PkShapeDesc slab;
    slab.type = kPkShapeBox;
    slab.dimensions = Vector3f(3, 0.5f, 3);
    MakeActor(PkPose(tilt, Vector3f(0, -0.5f, 0)), slab, false);
    float slid[2] = {};
    const float friction[2] = {1.0f, 0.0f};
    for (int i = 0; i < 2; ++i)
    {
        // The grid is centred on the origin and turned about it to lie along the slope. The slab's
        // top passes 0.5 x (1 - cos 20) = 0.03 m above the origin, measured along its normal, so
        // the height of 0.03 starts the cloth at the surface.
        PkGrid grid = MakeGrid(4, 4, 0.5f, 0.5f, Vector3f(-0.25f, 0.03f, -0.25f));
        for (Vector3f& p : grid.points)
            p = RotateVectorByQuat(tilt, p);
        PkClothDesc desc = Plain();
        desc.friction = friction[i];
        PkClothBuffers buffers;
        PkCloth* cloth = MakeCloth(grid, desc, buffers);
        ASSERT_NE(cloth, nullptr);
        Run(1.0f);
        // The starting centre is turned like the points, so this is the distance from where the
        // cloth began. The 0.05 allowed with friction leaves room for it to be lifted to its
        // thickness of 0.02.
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
    // The box settles on the ground before any cloth is made, with its top at 1.0. Each cloth then
    // starts 0.3 m above its support and ends one thickness over it, at 0.02 and 1.02.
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
    // Damping takes out the motion left after the landing, so that the cloth can come to rest
    // within the three seconds.
    desc.dampingCoefficient = 0.1f;
    PkClothBuffers buffers;
    PkCloth* cloth = MakeCloth(MakeGrid(4, 4, 1.0f, 1.0f, Vector3f(0, 0.1f, 0)), desc, buffers);
    ASSERT_NE(cloth, nullptr);
    Run(3.0f);
    EXPECT_TRUE(cloth->isSleeping());
    // The kit writes this count through the pointer given in the description, so a zero put here
    // stays until the cloth is next written.
    buffers.vertices = 0;
    Run(0.1f);
    EXPECT_EQ(buffers.vertices, 0u) << "a sleeping cloth writes nothing";
    cloth->wakeUp(0.4f);
    EXPECT_FALSE(cloth->isSleeping());
    Run(kPkClothStep);
    EXPECT_EQ(buffers.vertices, 25u);

    // Put to sleep or made static, a falling cloth stops where it is.
    for (bool sleep : {true, false})
    {
        SCOPED_TRACE(sleep ? "asleep" : "static");
        PkClothBuffers falling;
        // At x = 10 the cloth is beyond the floor, which ends at x = 5, so only the sleep or the
        // static flag can stop its fall.
        PkCloth* other = MakeCloth(MakeGrid(2, 2, 1.0f, 1.0f, Vector3f(10, 5, 0)), Plain(), falling);
        Run(0.2f);
        const float height = falling.Centre().y;
        if (sleep)
            other->putToSleep();
        else
            other->setFlags(other->getFlags() | kPkClothStatic);
        Run(0.5f);
        // The comparison is exact because a cloth that is not simulated must keep its last
        // positions unchanged. The check after it shows that the cloth had been falling before it
        // was stopped.
        EXPECT_EQ(falling.Centre().y, height);
        EXPECT_LT(height, 5.0f);
    }
}

TEST_F(PkClothTest, SelfCollisionKeepsFoldsAThicknessApart)
{
    // Two squares of one mesh, a metre apart in their rest shape, moved to 5 cm over each other.
    PkGrid grid = MakeGrid(4, 4, 1.0f, 1.0f);
    const PkGrid upper = MakeGrid(4, 4, 1.0f, 1.0f, Vector3f(0, 1.0f, 0));
    // The upper square's points follow the lower one's 25, so its indices are raised by 25. Point
    // base + 12 is then the one straight above point 12, the middle of the lower square.
    const uint32_t base = (uint32_t)grid.points.size();
    grid.points.insert(grid.points.end(), upper.points.begin(), upper.points.end());
    for (uint32_t index : upper.triangles)
        grid.triangles.push_back(base + index);
    for (bool self : {true, false})
    {
        SCOPED_TRACE(self ? "self-collision" : "none");
        // Neither run has the gravity flag. Without self-collision nothing moves the layers and
        // the gap stays at 5 cm; with it they must be pushed apart to about the 0.2 set below.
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
    // Returns the vertex already at a point, or adds one. Neighbouring faces reach the same edge
    // point by different sums, so points match within 1e-5 (1e-10 squared) instead of exactly.
    // Unmatched, the faces would not share vertices and the surface would be open along the edges.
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
            // Maps steps 0 to cells onto -0.5 to 0.5 along u and v; with 4 cells, step 1 is at
            // -0.25.
            auto point = [&](int i, int j)
            { return n * 0.5f + u * ((float)i / cells - 0.5f) + v * ((float)j / cells - 0.5f); };
            for (int i = 0; i < cells; ++i)
                for (int j = 0; j < cells; ++j)
                {
                    const uint32_t a = index(point(i, j)), b = index(point(i + 1, j)),
                                   c = index(point(i, j + 1)), d = index(point(i + 1, j + 1));
                    // Both triangles wind so that their normal is u x v: b - a runs along u and c
                    // - a along v, and the second keeps the same turn. Only u carries the sign,
                    // which makes u x v equal n on the negative faces as well.
                    grid.triangles.insert(grid.triangles.end(), {a, b, c, b, d, c});
                }
        }
    return grid;
}

// Adds up the signed volumes of the tetrahedra between the origin and each triangle. Triangles
// facing out count as positive and those facing in as negative, so the sum is right only for a
// closed surface wound one way. On the unit cube each face gives 1 x 0.5 / 3 = 1/6, and six of
// them give 1.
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
    // A welded cube with n cells a side has 6 n^2 + 2 points, 98 for n = 4. Six separate faces
    // would have 6 x 25 = 150, so this count confirms that the cube is closed.
    ASSERT_EQ(cube.points.size(), 98u);
    float volume[2] = {};
    for (int pressed = 0; pressed < 2; ++pressed)
    {
        PkClothDesc desc = Plain(pressed != 0 ? kPkClothPressure : 0u);
        desc.pressure = 1.0f;
        // Stretching is softened in both runs so that the surface can grow enough under pressure
        // to measure.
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
    // The constrain positions are these points, all at y = 0, so the lowest y after the run is how
    // far gravity has pulled a particle below them.
    const PkGrid grid = MakeGrid(4, 4, 1.0f, 1.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PkClothBuffers buffers;
        PkCloth* cloth = MakeCloth(grid, Plain(), buffers);
        ASSERT_NE(cloth, nullptr);
        const std::vector<Vector3f> normals(grid.points.size(), Vector3f(0, 1, 0));
        std::vector<float> coefficients;
        // Four floats a particle make up the stride of 16 bytes passed below, with the distance
        // first and the sphere's radius third.
        for (size_t i = 0; i < grid.points.size(); ++i)
            coefficients.insert(coefficients.end(), {c.maxDistance, 0.0f, c.sphereRadius, 0.0f});
        cloth->setConstrainCoefficients(coefficients.data(), 16);
        cloth->setConstrainPositions(grid.points.data(), sizeof(Vector3f));
        // The normals point up, so the sphere behind each position lies below it. A radius of 0.5
        // keeps a particle from sinking at all, although the distance alone would allow 0.1 m; the
        // radius of 0 in the first case leaves it the full 0.1 m.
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
    // The fall gives the cloth about 4.9 m/s. Had that speed survived the move, the single step at
    // the end would carry it 0.08 m further, far outside the tolerance.
    Run(0.5f);
    std::vector<Vector3f> raised = grid.points;
    for (Vector3f& p : raised)
        p.y = 2.0f;
    cloth->setPositions(raised.data(), sizeof(Vector3f));
    cloth->putToSleep();
    Step(kPkClothStep, 1);
    EXPECT_EQ(buffers.positions[4].y, 2.0f) << "written at the next fetch, asleep or not";
    cloth->wakeUp(0.4f);
    // From rest, a step adds g dt to the velocity and then moves by it, so the drop is 9.81 / 3600
    // = 0.0027 m, not half of that.
    Step(kPkClothStep, 1);
    EXPECT_NEAR(buffers.positions[4].y, 2.0f - 9.81f * kPkClothStep * kPkClothStep, 1e-4f)
        << "no velocity from the move";
}

TEST_F(PkClothTest, SettingsOutOfRangeAreReportedAndKept)
{
    PkClothBuffers buffers;
    PkCloth* cloth = MakeCloth(MakeGrid(2, 2, 1.0f, 1.0f), Plain(), buffers);
    ASSERT_NE(cloth, nullptr);
    // Each case pairs a setter with its getter, a value within the range and one outside it. NaN
    // stands for the values that compare false with both bounds, which a plain test for too low or
    // too high would let through.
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
        // A refused value is neither stored nor moved to the nearest bound: after 1.5 the bending
        // stiffness is still 0.5, not 1.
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
    // Room for exactly the mesh's 9 vertices and 24 indices is enough here, since a cloth that
    // cannot tear makes no new particles.
    buffers.Attach(desc, 9, 24);
    PkCloth* cloth = scene->createCloth(desc);
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(cloth->getClothMesh(), desc.clothMesh);
    // The mesh leaves the kit's count at once, though the cloth still holds it.
    sdk->releaseClothMesh(*desc.clothMesh);
    EXPECT_EQ(sdk->getNbClothMeshes(), 0u);
    // The cloth still simulates on it; no new cloth is made from it.
    Run(0.1f);
    EXPECT_EQ(buffers.vertices, 9u);
    output.errors.clear();
    // This has to come before the cloth is released: the cloth is what keeps the mesh alive, and
    // afterwards the description would point to a mesh that is gone.
    EXPECT_EQ(scene->createCloth(desc), nullptr);
    EXPECT_EQ(output.errors.size(), 1u);
    scene->releaseCloth(*cloth);
    EXPECT_EQ(scene->getNbCloths(), 0u);
}
