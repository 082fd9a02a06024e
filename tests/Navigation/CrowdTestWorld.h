/*
 * Provides the small world in which the crowd tests run: a navigation mesh built from a text
 * description and a crowd set up on it. Tests add agents by x and z, send them to a point, and
 * then step the simulation with a fixed time step. A target is first snapped to the nearest
 * polygon the agent may use.
 */
#pragma once

// A crowd on a test mesh, with agents placed and sent by world position.

#include "Runtime/Navigation/Crowd/Crowd.h"
#include "tests/Navigation/NavMeshTestMeshes.h"

#include <gtest/gtest.h>

#include <memory>

inline CrowdAgentParams DefaultTestAgentParams()
{
    CrowdAgentParams params = {};
    params.radius = 0.4f;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    params.priority = 49;
    params.updateFlags = kCrowdObstacleAvoidance | kCrowdAutoTraverseOffMeshLinks | kCrowdAutoBraking;
    params.obstacleAvoidanceType = 3;
    params.walkableMask = 0xFFFFFFFFu;
    return params;
}

// The crowd holds a raw pointer to the mesh, so the mesh is declared first and destroyed last.
struct CrowdTestWorld
{
    NavMeshPtr mesh;
    std::unique_ptr<Crowd> crowd = std::make_unique<Crowd>();

    explicit CrowdTestWorld(const std::string& text, int capacity = 4) : mesh(LoadTestNavMesh(text))
    {
        EXPECT_TRUE(crowd->Init(capacity, 100));
        EXPECT_TRUE(crowd->SetNavMesh(mesh.get(), 0.5f * 10.0f));
        // The manager's sets 1 to 4.
        ObstacleAvoidanceParams params = *crowd->GetObstacleAvoidanceParams(0);
        const uint8_t sets[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
        // Fills slots 1 to 4 and leaves slot 0 as it was; the fields not set here are copied from
        // slot 0.
        for (int i = 0; i < 4; ++i)
        {
            params.adaptiveDivs = sets[i][0];
            params.adaptiveRings = sets[i][1];
            params.adaptiveDepth = sets[i][2];
            crowd->SetObstacleAvoidanceParams(i + 1, params);
        }
    }

    int AddAgent(float x, float z, const CrowdAgentParams& params = DefaultTestAgentParams())
    {
        const float pos[3] = {x, 0, z};
        int handle = -1;
        EXPECT_TRUE(crowd->AddAgent(handle, pos, params));
        return handle;
    }

    // Searches 1 m to each side and 2 m up and down. With no polygon there the reference stays 0,
    // and the function returns false without a request.
    bool SendAgent(int handle, float x, float z)
    {
        const float pos[3] = {x, 0, z};
        const float extents[3] = {1, 2, 1};
        dtRef ref = 0;
        float nearest[3];
        crowd->GetNavMeshQuery()->findNearestPoly(pos, extents, crowd->GetAgentFilter(handle), &ref, nearest);
        return ref != 0 && crowd->RequestTarget(handle, ref, nearest);
    }

    void Run(int updates, float dt = 1.0f / 30.0f)
    {
        for (int i = 0; i < updates; ++i)
            crowd->Update(dt, nullptr);
    }
};
