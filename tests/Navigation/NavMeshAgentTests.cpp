/*
 * Tests the agent component together with the manager, the crowd and the object's transform.
 * Settings and destinations go from the component into the crowd; stepping the fixture moves the
 * crowd, and position and heading come back to the transform. Several tests therefore compare both
 * sides, the component's own value and the crowd agent's copy. Others cover what happens when an
 * agent finds no mesh, is disabled, or is moved from outside.
 */
#include "Runtime/Camera/MeshFilter.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "tests/Navigation/NavigationComponentFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A 16 x 16 m mesh with a wall at x 6 to 7 that leaves only z above 10 open.
const char* const kAgentLevel = "tiles 2 2\ntile-size 8\nhole 6 0 7 10\n";

// The yaw is in radians: 0 faces +z and half of pi faces +x.
float YawOf(const Transform& transform)
{
    Vector3f euler;
    QuaternionToEuler(euler, transform.GetRotation());
    return euler.y;
}
} // namespace

TEST_F(NavigationComponentTest, AgentWalksToItsDestinationAndTurnsTowardsIt)
{
    LoadLevel(kAgentLevel);
    NavMeshAgent* agent = MakeAgent(Vector3f(1.5f, 0, 1.5f));
    ASSERT_TRUE(agent->IsInCrowd());
    EXPECT_EQ(GetNavMeshManager()->GetAgentCount(), 1);
    ASSERT_TRUE(agent->SetDestination(Vector3f(13.5f, 0, 2.5f)));
    EXPECT_TRUE(agent->GetStateFlags() & NavMeshAgent::kDestinationRequested);
    Transform* transform = agent->GetGameObject()->QueryTransform();
    // Recorded in every frame, because the detour is over by the time the agent arrives.
    bool headedNorth = false;
    for (int frame = 0; frame < 300; ++frame)
    {
        Step(1);
        // Round the wall at x 6..7 through z > 10.
        headedNorth = headedNorth || transform->GetPosition().z > 10.0f;
    }
    EXPECT_TRUE(headedNorth);
    EXPECT_NEAR(transform->GetPosition().x, 13.5f, 1e-2f);
    EXPECT_NEAR(transform->GetPosition().z, 2.5f, 1e-2f);
    EXPECT_LT(agent->GetRemainingDistance(), 0.01f);
    // The last stretch runs from the wall's end towards +x and -z.
    EXPECT_GT(YawOf(*transform), 1.6f);
    EXPECT_LT(YawOf(*transform), 3.1f);
}

// The radius grows with the larger horizontal scale, 0.5 * 3 = 1.5, and the height with the
// vertical one, 2 * 1 = 2.
TEST_F(NavigationComponentTest, AgentParametersFromItsSettings)
{
    LoadLevel(kAgentLevel);
    GameObject* gameObject = MakeObject("Scaled", Vector3f(1.5f, 0, 1.5f));
    gameObject->QueryTransform()->SetLocalScale(Vector3f(2, 1, 3));
    NavMeshAgent* agent = AddTo<NavMeshAgent>(gameObject);
    const CrowdAgentParams params = GetCrowd().GetAgent(agent->GetCrowdHandle())->params;
    EXPECT_FLOAT_EQ(params.radius, 1.5f);
    EXPECT_FLOAT_EQ(params.height, 2.0f);
    EXPECT_EQ(params.updateFlags,
              kCrowdObstacleAvoidance | kCrowdAutoTraverseOffMeshLinks | kCrowdAutoBraking);
    EXPECT_EQ(params.obstacleAvoidanceType, 4);

    // The component clamps the priority to 0..99 and hands the crowd 99 minus that, since a small
    // number matters most on the component and a large one in the crowd. So 150 is stored as 99
    // and becomes 0, and 30 becomes 69.
    struct Row
    {
        int priority, stored, crowd;
    } rows[] = {{150, 99, 0}, {-5, 0, 99}, {30, 30, 69}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.priority);
        agent->SetAvoidancePriority(row.priority);
        EXPECT_EQ(agent->GetAvoidancePriority(), row.stored);
        EXPECT_EQ(GetCrowd().GetAgent(agent->GetCrowdHandle())->params.priority, row.crowd);
    }
}

// A new agent fits itself to what its game object draws: a mesh of centre (0.5, 1, 0) and extents
// (1, 2, 3) gives radius 3, height 6 and base offset 3; without one the defaults stand.
TEST_F(NavigationComponentTest, NewAgentsFitTheMeshTheyDraw)
{
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    const Vector3f points[] = {Vector3f(-0.5f, -1, -3), Vector3f(1.5f, 3, 3), Vector3f(0, 0, 0)};
    mesh->SetVertices(points, 3);
    mesh->RecalculateBounds();
    for (bool withMesh : {true, false})
    {
        SCOPED_TRACE(withMesh ? "with a mesh" : "without a mesh");
        LogCapture log; // no level: the agents find no mesh
        // The mesh filter has to be on the object before the agent is added, because the agent
        // takes its size when it is created.
        GameObject* gameObject = MakeObject("Fitted", Vector3f());
        if (withMesh)
            AddTo<MeshFilter>(gameObject)->SetSharedMesh(PPtr<Mesh>(mesh));
        NavMeshAgent* agent = AddTo<NavMeshAgent>(gameObject);
        EXPECT_FLOAT_EQ(agent->GetRadius(), withMesh ? 3.0f : 0.5f);
        EXPECT_FLOAT_EQ(agent->GetHeight(), withMesh ? 6.0f : 2.0f);
        EXPECT_FLOAT_EQ(agent->GetBaseOffset(), withMesh ? 3.0f : 0.0f);
    }
    // The objects refer to the mesh, so they are destroyed before it. Both lists are then emptied
    // so that the fixture does not handle the destroyed objects again.
    for (GameObject* gameObject : m_GameObjects)
        DestroyObjectImmediate(gameObject);
    m_GameObjects.clear();
    m_GameObjectIDs.clear();
    DestroyObjectImmediate(mesh);
}

TEST_F(NavigationComponentTest, NoAvoidanceTypeClearsTheAvoidanceFlag)
{
    LoadLevel(kAgentLevel);
    NavMeshAgent* agent = MakeAgent(Vector3f(1.5f, 0, 1.5f));
    // The serialized field has no setter: through the stream, as a loaded agent would have it.
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*agent, bytes, 0);
    // m_ObstacleAvoidanceType is the last int of the stream.
    const int32_t none = 0;
    // Relies on the field being the last four bytes written; a field serialized after it would be
    // overwritten instead.
    std::memcpy(bytes.data() + bytes.size() - 4, &none, 4);
    ReadObjectFromMemory(*agent, bytes, 0);
    // Hands the changed field on to the crowd agent, which keeps its own copy of the parameters.
    agent->UpdateCrowdParams();
    const CrowdAgentParams params = GetCrowd().GetAgent(agent->GetCrowdHandle())->params;
    EXPECT_EQ(params.updateFlags & kCrowdObstacleAvoidance, 0);
    EXPECT_EQ(params.obstacleAvoidanceType, 0);
}

TEST_F(NavigationComponentTest, AgentsOutsideAMeshWarn)
{
    struct Row
    {
        const char* name;
        const char* level;
        Vector3f position;
        const char* message;
    } rows[] = {
        {"no mesh", "", Vector3f(1, 0, 1), "Failed to create agent because there is no valid NavMesh"},
        {"mesh without tiles", "empty", Vector3f(1, 0, 1),
         "Failed to create agent because there is no valid NavMesh"},
        {"far from the mesh", kAgentLevel, Vector3f(100, 0, 100),
         "Failed to create agent because it is not close enough to the NavMesh"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Set up before the level and the agent, since the warning is logged while the agent is
        // being created.
        LogCapture log;
        LoadLevel(row.level);
        NavMeshAgent* agent = MakeAgent(row.position);
        EXPECT_FALSE(agent->IsInCrowd());
        EXPECT_TRUE(log.Contains(row.message));
        EXPECT_FALSE(agent->SetDestination(Vector3f(2, 0, 2)));
        EXPECT_TRUE(
            log.Contains("\"SetDestination\" can only be called on an active agent that has been placed on a "
                         "NavMesh."));
        EXPECT_EQ(agent->GetRemainingDistance(), INFINITY);
        EXPECT_TRUE(log.Contains("\"GetRemainingDistance\" can only be called on an active agent"));
        // Each row needs a fresh world, so the fixture is torn down and set up again by hand. The
        // lists and pointers are cleared in between, as they would still refer to objects of the
        // finished row.
        TearDown();
        m_GameObjects.clear();
        m_GameObjectIDs.clear();
        m_Asset = nullptr;
        m_Settings = nullptr;
        SetUp();
    }
}

TEST_F(NavigationComponentTest, DestinationOnTheSamePolygonOnlyAdjustsTheEnd)
{
    LoadLevel(kAgentLevel);
    NavMeshAgent* agent = MakeAgent(Vector3f(1.5f, 0, 1.5f));
    ASSERT_TRUE(agent->SetDestination(Vector3f(4.5f, 0, 4.5f)));
    Step(1);
    const CrowdAgent* crowdAgent = GetCrowd().GetAgent(agent->GetCrowdHandle());
    // A copy, because the next request may rewrite the corridor that crowdAgent points to.
    const std::vector<dtRef> path(crowdAgent->corridor.path,
                                  crowdAgent->corridor.path + crowdAgent->corridor.count);
    ASSERT_TRUE(agent->SetDestination(Vector3f(4.2f, 0, 4.7f)));
    // The new destination waits as a request until the next step serves it.
    EXPECT_EQ(GetCrowd().GetMoveRequestCount(), 1);
    Step(1);
    EXPECT_EQ(GetCrowd().GetMoveRequestCount(), 0);
    EXPECT_NEAR(crowdAgent->corridor.target[0], 4.2f, 1e-5f);
    // The target has moved, yet the path still ends in the same polygon.
    EXPECT_EQ(crowdAgent->corridor.path[crowdAgent->corridor.count - 1], path.back());
}

// The call fails, but the wish is kept: the flag stays set and the requested point can be read
// back unchanged.
TEST_F(NavigationComponentTest, DestinationOffTheMeshKeepsTheRequest)
{
    LoadLevel(kAgentLevel);
    NavMeshAgent* agent = MakeAgent(Vector3f(1.5f, 0, 1.5f));
    EXPECT_FALSE(agent->SetDestination(Vector3f(50, 0, 50)));
    EXPECT_TRUE(agent->GetStateFlags() & NavMeshAgent::kDestinationRequested);
    EXPECT_FLOAT_EQ(agent->GetRequestedDestination().x, 50.0f);
}

TEST_F(NavigationComponentTest, StandingAgentKeepsItsYaw)
{
    LoadLevel(kAgentLevel);
    GameObject* gameObject = MakeObject("Turned", Vector3f(1.5f, 0, 1.5f));
    // Turned before the agent is added, so that the agent takes its first heading from the
    // transform.
    gameObject->QueryTransform()->SetRotation(EulerToQuaternion(Vector3f(0, 1.0f, 0)));
    NavMeshAgent* agent = AddTo<NavMeshAgent>(gameObject);
    Step(5);
    EXPECT_NEAR(YawOf(*gameObject->QueryTransform()), 1.0f, 1e-5f);
    EXPECT_NEAR(agent->GetHeading(), 1.0f, 1e-5f);
}

TEST_F(NavigationComponentTest, TurnsAreLimitedByTheAngularSpeed)
{
    // Heading 0 (+z) and a velocity at 170 degrees: 2.094 rad/s of turn at 120 degrees/s.
    LoadLevel(kAgentLevel);
    NavMeshAgent* agent = MakeAgent(Vector3f(4.5f, 0, 4.5f));
    CrowdAgent* crowdAgent = GetCrowd().GetAgent(agent->GetCrowdHandle());
    const float target = 170.0f * 3.14159265f / 180.0f;
    const float dt = 0.1f;
    float previous = 0.0f;
    for (int frame = 1; frame <= 60; ++frame)
    {
        // The velocity is set anew in each frame and UpdateTransform is called directly, so no
        // crowd update interferes with the turn.
        crowdAgent->vel[0] = std::sin(target);
        crowdAgent->vel[1] = 0;
        crowdAgent->vel[2] = std::cos(target);
        agent->UpdateTransform(dt);
        const float heading = agent->GetHeading();
        // The angular limit holds while twice the remaining angle exceeds it; then the turn slows.
        if (frame <= 10)
        {
            EXPECT_NEAR(heading - previous, 2.0943951f * dt, 1e-4f) << frame;
        }
        EXPECT_LE(heading - previous, 2.0943951f * dt + 1e-4f);
        // The heading approaches the target from below and must not overshoot it.
        EXPECT_LE(heading, target + 1e-5f);
        previous = heading;
    }
    EXPECT_NEAR(previous, target, 0.01f);
}

TEST_F(NavigationComponentTest, RegistryRemovalMovesTheLastAgentIntoTheHole)
{
    LoadLevel(kAgentLevel);
    NavMeshAgent* a = MakeAgent(Vector3f(1.5f, 0, 1.5f));
    NavMeshAgent* b = MakeAgent(Vector3f(2.5f, 0, 1.5f));
    NavMeshAgent* c = MakeAgent(Vector3f(3.5f, 0, 1.5f));
    EXPECT_EQ(*c->GetManagerIndexField(), 2);
    // Disabling takes the agent out of the registry. The last one, c, moves from index 2 to 0 and
    // its stored index follows, while b stays at 1. Indices are therefore not stable across
    // removals.
    a->SetEnabled(false);
    EXPECT_EQ(*a->GetManagerIndexField(), -1);
    EXPECT_EQ(*c->GetManagerIndexField(), 0);
    EXPECT_EQ(GetNavMeshManager()->GetAgent(0), c);
    EXPECT_EQ(GetNavMeshManager()->GetAgent(1), b);
    EXPECT_FALSE(a->IsInCrowd());
}

TEST_F(NavigationComponentTest, ZeroDeltaTimeMovesNobody)
{
    LoadLevel(kAgentLevel);
    NavMeshAgent* agent = MakeAgent(Vector3f(1.5f, 0, 1.5f));
    ASSERT_TRUE(agent->SetDestination(Vector3f(4.5f, 0, 1.5f)));
    // Steps of zero length must not lose the destination either: the steps after them move the
    // agent without a new request.
    Step(10, 0.0f);
    EXPECT_FLOAT_EQ(agent->GetGameObject()->QueryTransform()->GetPosition().x, 1.5f);
    Step(10);
    EXPECT_GT(agent->GetGameObject()->QueryTransform()->GetPosition().x, 1.6f);
}

TEST_F(NavigationComponentTest, MovingTheTransformWarpsTheAgent)
{
    LoadLevel(kAgentLevel);
    NavMeshAgent* agent = MakeAgent(Vector3f(1.5f, 0, 1.5f));
    // A position set from outside reaches the crowd at once, without a step.
    agent->GetGameObject()->QueryTransform()->SetPosition(Vector3f(3.5f, 0, 3.5f));
    EXPECT_NEAR(GetCrowd().GetAgent(agent->GetCrowdHandle())->npos[0], 3.5f, 1e-5f);
    // The agent's own write-back does not warp it again.
    ASSERT_TRUE(agent->SetDestination(Vector3f(5.5f, 0, 3.5f)));
    Step(3);
    EXPECT_NEAR(GetCrowd().GetAgent(agent->GetCrowdHandle())->npos[0],
                agent->GetGameObject()->QueryTransform()->GetPosition().x, 1e-5f);
    // The offset lifts only the drawn object above the agent's point on the mesh, and takes effect
    // without a step.
    agent->SetBaseOffset(1.0f);
    EXPECT_NEAR(agent->GetGameObject()->QueryTransform()->GetPosition().y, 1.0f, 1e-5f);
}
