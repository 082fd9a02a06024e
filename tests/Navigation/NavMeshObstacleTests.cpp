/*
 * Covers the obstacle component in its two roles, a cylinder the crowd steers around and a box
 * carved out of the mesh. The tests put a NavMeshObstacle on a game object and read the outcome
 * from the crowd record, the carve record or a fresh path. Crowd changes show at once, while the
 * mesh is carved in Step, so the carving tests change something, step and then check.
 */
#include "Runtime/Camera/MeshFilter.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Navigation/NavMeshCarving.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageData.h"
#include "tests/Navigation/NavigationComponentFixture.h"

#include <gtest/gtest.h>

namespace
{
// Four tiles of 8 by 8 that meet at (8, 8), so an object there touches all of them.
const char* const kObstacleLevel = "tiles 2 2\ntile-size 8\n";

// The corners of a fresh straight path between two points of the level's mesh, and how far in z
// they stray from the start.
int CorridorLength(float ax, float az, float bx, float bz, float* maxDeviation = nullptr)
{
    // Runs a sliced search for the polygon corridor, then pulls a straight path through it. The
    // count includes both ends, so 2 means an unbroken line and more means a detour.
    dtNavMeshQuery* query = GetNavMeshManager()->GetInternalNavMeshQuery();
    dtQueryFilter filter;
    const float a[3] = {ax, 0, az}, b[3] = {bx, 0, bz};
    const dtRef aRef = TestPolyAt(*query, ax, 0, az), bRef = TestPolyAt(*query, bx, 0, bz);
    dtQueryStatus status = query->beginPathSearch(aRef, bRef, a, b, &filter);
    while (NavStatusInProgress(status))
        status = query->continuePathSearch(1000, nullptr);
    dtRef path[512];
    int count = 0;
    query->endPathSearch(path, &count, 512);
    float points[64 * 3];
    int corners = 0;
    query->buildStraightPath(a, b, path, count, points, nullptr, nullptr, &corners, 64);
    if (maxDeviation != nullptr)
    {
        *maxDeviation = 0.0f;
        for (int i = 0; i < corners; ++i)
            *maxDeviation = std::fmax(*maxDeviation, std::fabs(points[i * 3 + 2] - az));
    }
    return corners;
}
} // namespace

TEST_F(NavigationComponentTest, ObstacleSteersTheCrowdWithItsScaledCylinder)
{
    LoadLevel(kObstacleLevel);
    GameObject* gameObject = MakeObject("Obstacle", Vector3f(4, 0, 4));
    gameObject->QueryTransform()->SetLocalScale(Vector3f(3, 2, 1));
    NavMeshObstacle* obstacle = AddTo<NavMeshObstacle>(gameObject);
    ASSERT_TRUE(obstacle->HasCrowdObstacle());
    CrowdObstacle* record = GetCrowd().GetObstacle(obstacle->GetCrowdHandle());
    // The default radius 0.5 takes the larger horizontal scale, 3, and the default height 2 takes
    // the y scale, 2.
    EXPECT_FLOAT_EQ(record->radius, 1.5f);
    EXPECT_FLOAT_EQ(record->height, 4.0f);
    EXPECT_FLOAT_EQ(record->position[0], 4.0f);

    gameObject->QueryTransform()->SetPosition(Vector3f(6, 0, 5));
    // The same record is read again: a move reaches it in place, without a Step.
    EXPECT_FLOAT_EQ(record->position[0], 6.0f);
    Vector3f velocity(1, 0, 2);
    MessageData data;
    data.type = kVelocityChangeParameter;
    // The message carries only the address, so velocity has to live until the call returns.
    data.data = reinterpret_cast<intptr_t>(&velocity);
    gameObject->SendEngineMessage(kOnDidVelocityChange, data);
    EXPECT_FLOAT_EQ(record->velocity[2], 2.0f);

    obstacle->SetEnabled(false);
    EXPECT_FALSE(obstacle->HasCrowdObstacle());
    EXPECT_EQ(GetNavMeshManager()->GetObstacleCount(), 0);
}

// A new obstacle fits itself to what its game object draws, and carves the box of its mesh's
// extents (the bounds' centre left out); without a mesh, its cylinder and the defaults.
TEST_F(NavigationComponentTest, ObstaclesFitAndCarveTheMeshTheyDraw)
{
    LoadLevel(kObstacleLevel);
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    // The bounds run from (-0.5, -1, -3) to (1.5, 3, 3): half-size (1, 2, 3) around a centre of
    // (0.5, 1, 0).
    const Vector3f points[] = {Vector3f(-0.5f, -1, -3), Vector3f(1.5f, 3, 3), Vector3f(0, 0, 0)};
    mesh->SetVertices(points, 3);
    mesh->RecalculateBounds();
    for (bool withMesh : {true, false})
    {
        SCOPED_TRACE(withMesh ? "with a mesh" : "without a mesh");
        GameObject* gameObject = MakeObject("Fitted", Vector3f(4, 0, 4));
        // The mesh must be there before the obstacle is added, since that is when it fits itself.
        if (withMesh)
            AddTo<MeshFilter>(gameObject)->SetSharedMesh(PPtr<Mesh>(mesh));
        NavMeshObstacle* obstacle = AddTo<NavMeshObstacle>(gameObject);
        EXPECT_FLOAT_EQ(obstacle->GetRadius(), withMesh ? 3.0f : 0.5f);
        EXPECT_FLOAT_EQ(obstacle->GetHeight(), withMesh ? 6.0f : 2.0f);
        obstacle->SetCarve(true);
        obstacle->SetEnabled(false);
        obstacle->SetEnabled(true);
        Step(1);
        NavMeshCarving* carving = GetNavMeshManager()->GetCarving();
        ASSERT_NE(obstacle->GetCarveRecordIndex(), -1);
        const CarveData& record = carving->GetRecord(obstacle->GetCarveRecordIndex());
        // Without a mesh the box takes the radius in x and z and the whole height of 2 as its
        // half-size in y.
        const Vector3f half = withMesh ? Vector3f(1, 2, 3) : Vector3f(0.5f, 2, 0.5f);
        EXPECT_FLOAT_EQ(record.halfSize[0], half.x);
        EXPECT_FLOAT_EQ(record.halfSize[1], half.y);
        EXPECT_FLOAT_EQ(record.halfSize[2], half.z);
        // With the mesh this is 4 - 1 = 3; counting the bounds' centre in would give 3.5.
        EXPECT_FLOAT_EQ(record.bounds[0], 4.0f - half.x);
        obstacle->SetEnabled(false);
        // Lets the carving drop the record before the next obstacle takes the same spot.
        Step(1);
    }
    // Objects go before the mesh they refer to, and the lists are emptied so that no pointer to a
    // destroyed object is left in them.
    for (GameObject* gameObject : m_GameObjects)
        DestroyObjectImmediate(gameObject);
    m_GameObjects.clear();
    m_GameObjectIDs.clear();
    DestroyObjectImmediate(mesh);
}

TEST_F(NavigationComponentTest, CarvingMovesAPathAndDisablingRestoresIt)
{
    LoadLevel(kObstacleLevel);
    Step(1);
    float deviation = 0;
    const int straight = CorridorLength(1, 7.5f, 15, 7.5f, &deviation);
    EXPECT_EQ(straight, 2);

    // A wall across the way: the cylinder's box (half-size 0.5, 2, 0.5) scaled by (1, 1, 3) around
    // (8, 0, 8), grown by the agent radius: x 7 to 9, z 6 to 10.
    GameObject* gameObject = MakeObject("Wall", Vector3f(8, 0, 8));
    gameObject->QueryTransform()->SetLocalScale(Vector3f(1, 1, 3));
    NavMeshObstacle* obstacle = AddTo<NavMeshObstacle>(gameObject);
    obstacle->SetCarve(true);
    obstacle->SetEnabled(false);
    obstacle->SetEnabled(true);
    EXPECT_FALSE(obstacle->HasCrowdObstacle());
    ASSERT_NE(obstacle->GetCarveRecordIndex(), -1);
    Step(1);
    NavMeshCarving* carving = GetNavMeshManager()->GetCarving();
    EXPECT_EQ(carving->GetLastRebuiltTileCount(), 4); // the wall touches every tile's border region
    const int detour = CorridorLength(1, 7.5f, 15, 7.5f, &deviation);
    EXPECT_GT(detour, 2);
    // From z 7.5 the nearer end, z 6, is 1.5 away; the bound leaves room for rounding.
    EXPECT_GT(deviation, 1.49f); // round an end of the grown wall

    obstacle->SetEnabled(false);
    Step(1);
    EXPECT_EQ(CorridorLength(1, 7.5f, 15, 7.5f), 2);
}

TEST_F(NavigationComponentTest, CarvingFollowsTheMoveThreshold)
{
    LoadLevel(kObstacleLevel);
    struct Row
    {
        float threshold;
        bool recarved;
    } rows[] = {{0.05f, true}, {0.2f, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.threshold);
        GameObject* gameObject = MakeObject("Turning", Vector3f(4, 0, 4));
        NavMeshObstacle* obstacle = AddTo<NavMeshObstacle>(gameObject);
        obstacle->SetRadius(0.5f);
        obstacle->SetHeight(0.70710678f); // half-size length 1
        obstacle->SetMoveThreshold(row.threshold);
        obstacle->SetCarve(true);
        obstacle->SetEnabled(false);
        obstacle->SetEnabled(true);
        Step(1);
        EXPECT_EQ(obstacle->GetChangeFlags(), 0);
        // Turning the half-size of length 1 by 0.1 radians shifts it by about 0.1, which lies
        // between the two thresholds.
        gameObject->QueryTransform()->SetRotation(EulerToQuaternion(Vector3f(0, 0.1f, 0)));
        EXPECT_EQ(obstacle->HasChangedForCarving(), row.recarved);
        Step(1);
        // A turn below the threshold is not forgotten: its flag outlives the Step, whereas
        // recarving clears it.
        EXPECT_EQ(obstacle->GetChangeFlags() != 0, !row.recarved);
        obstacle->SetEnabled(false);
        Step(1);
    }
}

TEST_F(NavigationComponentTest, CarvingObstacleBeforeTheMeshGetsACrowdObstacleAtLoad)
{
    GameObject* gameObject = MakeObject("Early", Vector3f(4, 0, 4));
    NavMeshObstacle* obstacle = AddTo<NavMeshObstacle>(gameObject);
    obstacle->SetCarve(true);
    obstacle->FinishLoading(kFinishLoadingDefault);
    EXPECT_EQ(obstacle->GetCarveRecordIndex(), -1); // no carving manager yet
    LoadLevel(kObstacleLevel);
    // Loading gives it a crowd obstacle in the meantime, and the flag checked next records that
    // carving is still owed.
    EXPECT_TRUE(obstacle->HasCrowdObstacle());
    EXPECT_TRUE(obstacle->GetChangeFlags() & NavMeshObstacle::kCarveUnconditionally);
}

// A baked tile that can no longer be reloaded (its record emptied) leaves its slot empty: that
// tile is not carved, the other tiles still are, and later rebuilds go on over the empty slot
// (whose bounds nothing tells any more).
TEST_F(NavigationComponentTest, CarvingGoesOnPastATileThatCannotBeReloaded)
{
    LoadLevel(kObstacleLevel);
    std::vector<uint8_t> baked(m_Asset->GetMeshData().begin(), m_Asset->GetMeshData().end());
    // The last record's tileRef, found by walking the records.
    size_t offset = sizeof(dtTileSetHeader);
    for (int i = 0; i < 3; ++i)
    {
        dtTileSetRecordHeader record;
        // Copied out rather than read in place, because the record sizes vary and the offset need
        // not suit the struct's alignment.
        std::memcpy(&record, baked.data() + offset, sizeof(record));
        offset += sizeof(record) + (size_t)record.dataSize;
    }
    const uint32_t empty = 0;
    // Writing at the record's very start relies on tileRef being its first field and four bytes
    // wide.
    std::memcpy(baked.data() + offset, &empty, sizeof(empty));
    m_Asset->SetMeshData(baked.data(), baked.size());

    GameObject* gameObject = MakeObject("Wall", Vector3f(8, 0, 8));
    gameObject->QueryTransform()->SetLocalScale(Vector3f(1, 1, 3));
    NavMeshObstacle* obstacle = AddTo<NavMeshObstacle>(gameObject);
    obstacle->SetCarve(true);
    obstacle->SetEnabled(false);
    obstacle->SetEnabled(true);
    // The emptied record takes effect only now: the mesh was loaded from intact data, and the
    // rebuild for the carving goes back to the baked data.
    Step(1);
    const dtNavMesh* mesh = m_Asset->GetNavMesh();
    EXPECT_EQ(mesh->getTile(3)->header, nullptr);
    EXPECT_EQ(mesh->getTileCount(), 3);
    EXPECT_GT(CorridorLength(1, 7.5f, 7.5f, 1), 0);
    // Grown, the wall now covers z 7 to 11 and still reaches the three tiles that are left.
    gameObject->QueryTransform()->SetPosition(Vector3f(8, 0, 9));
    Step(1);
    EXPECT_EQ(GetNavMeshManager()->GetCarving()->GetLastRebuiltTileCount(), 3);
    EXPECT_EQ(mesh->getTile(3)->header, nullptr);
}
