#include "Runtime/Navigation/Crowd/ObstacleAvoidance.h"

#include <gtest/gtest.h>

TEST(ObstacleAvoidance, NothingAroundKeepsTheDesiredVelocity)
{
    ObstacleAvoidanceQuery query;
    const float pos[3] = {0, 0, 0}, vel[3] = {0, 0, 0}, dvel[3] = {9, 0, 1};
    float nvel[3];
    EXPECT_EQ(query.SampleVelocityAdaptive(pos, 0.5f, 2.0f, vel, dvel, nvel, ObstacleAvoidanceParams{}), 0);
    EXPECT_EQ(nvel[0], 9.0f);
    EXPECT_EQ(nvel[2], 1.0f);

    const float wallP[3] = {5, 0, -1}, wallQ[3] = {5, 0, 1};
    query.AddSegment(wallP, wallQ);
    EXPECT_EQ(query.SampleVelocityAdaptive(pos, 0.5f, 1e-6f, vel, dvel, nvel, ObstacleAvoidanceParams{}), 0);
    EXPECT_EQ(nvel[0], 0.0f);
    EXPECT_EQ(nvel[2], 0.0f);
}

TEST(ObstacleAvoidance, WallsCountDoubleAndOnlyWithinTheHorizon)
{
    struct Row
    {
        const char* name;
        float wallX;
        float tmin;
    } rows[] = {{"hit after 0.5 s", 0.5f, 1.0f}, {"hit after 1.5 s", 1.5f, 2.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ObstacleAvoidanceQuery query;
        const float p[3] = {row.wallX, 0, -1}, q[3] = {row.wallX, 0, 1};
        query.AddSegment(p, q);
        const float pos[3] = {0, 0, 0}, vel[3] = {0, 0, 0}, dvel[3] = {1, 0, 0};
        query.Prepare(pos, dvel, ObstacleAvoidanceParams{}, 1.0f);
        float tmin = -1;
        query.ProcessSample(dvel, pos, 0.5f, vel, dvel, &tmin);
        EXPECT_FLOAT_EQ(tmin, row.tmin);
    }
}

TEST(ObstacleAvoidance, TouchingAWallNeverMovesIntoIt)
{
    ObstacleAvoidanceQuery query;
    // A wall along z through the agent's position; moving to +x goes into it.
    const float p[3] = {0, 0, 1}, q[3] = {0, 0, -1};
    query.AddSegment(p, q);
    const float pos[3] = {0, 0, 0}, vel[3] = {0, 0, 0}, dvel[3] = {1, 0, 0};
    query.Prepare(pos, dvel, ObstacleAvoidanceParams{}, 1.0f);
    float tmin = -1;
    query.ProcessSample(dvel, pos, 0.5f, vel, dvel, &tmin);
    EXPECT_EQ(tmin, 0.0f);
    const float away[3] = {-1, 0, 0};
    query.ProcessSample(away, pos, 0.5f, vel, dvel, &tmin);
    EXPECT_EQ(tmin, 2.0f);
    // Wanting to move along the wall and a little into it, the agent keeps off it.
    const float alongAndInto[3] = {0.2f, 0, 1};
    float nvel[3];
    query.SampleVelocityAdaptive(pos, 0.5f, 1.0f, vel, alongAndInto, nvel, ObstacleAvoidanceParams{});
    EXPECT_LT(nvel[0], 0.0f);
    EXPECT_GT(nvel[2], 0.5f);
}

TEST(ObstacleAvoidance, WeightZeroCircleIsJudgedByTheAgentsOwnMotion)
{
    // The other moves straight at the agent; with weight 0 the agent takes none of the avoidance,
    // so keeping its own (zero) velocity predicts no collision.
    ObstacleAvoidanceQuery query;
    const float centre[3] = {3, 0, 0}, otherVel[3] = {-1, 0, 0};
    query.AddCircle(centre, 0.5f, 0.0f, otherVel, otherVel);
    const float pos[3] = {0, 0, 0}, vel[3] = {0, 0, 0}, dvel[3] = {0, 0, 0};
    query.Prepare(pos, dvel, ObstacleAvoidanceParams{}, 1.0f);
    float tmin = -1;
    query.ProcessSample(vel, pos, 0.5f, vel, dvel, &tmin);
    EXPECT_EQ(tmin, 2.0f);
    // With weight 1 the other's motion counts: contact after (3 - 1) / 1 seconds.
    ObstacleAvoidanceQuery shared;
    shared.AddCircle(centre, 0.5f, 1.0f, otherVel, otherVel);
    shared.Prepare(pos, dvel, ObstacleAvoidanceParams{}, 1.0f);
    shared.ProcessSample(vel, pos, 0.5f, vel, dvel, &tmin);
    EXPECT_NEAR(tmin, 2.0f, 1e-5f);
    const float toward[3] = {0.5f, 0, 0};
    shared.ProcessSample(toward, pos, 0.5f, vel, dvel, &tmin);
    EXPECT_NEAR(tmin, 2.0f / 1.5f, 1e-5f);
}
