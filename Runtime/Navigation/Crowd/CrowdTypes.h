#pragma once

// The records of the crowd: agent parameters, agents, their off-mesh animations, obstacles and
// move requests. All are plain data kept in arrays the crowd grows by reallocation.

#include "Runtime/Navigation/Core/NavMeshStatus.h"
#include "Runtime/Navigation/Crowd/LocalBoundary.h"
#include "Runtime/Navigation/Crowd/PathCorridor.h"

#include <cstdint>
#include <type_traits>

enum CrowdUpdateFlags : uint8_t
{
    kCrowdObstacleAvoidance = 1,
    kCrowdAutoTraverseOffMeshLinks = 2,
    kCrowdAutoBraking = 4,
};

enum CrowdAgentState : uint8_t
{
    kCrowdAgentIdle = 0,
    kCrowdAgentWalking = 1,
    kCrowdAgentOnOffMeshLink = 2,
    kCrowdAgentWaitingAtOffMeshLink = 3,
};

struct CrowdAgentParams
{
    float radius;
    float height;
    float maxAcceleration;
    float maxSpeed;
    int32_t priority; // larger is more important
    uint8_t updateFlags;
    uint8_t obstacleAvoidanceType; // 0-4
    uint32_t walkableMask;
};

struct CrowdNeighbour
{
    int32_t index; // into the update's active agents, then active obstacles
    float key;
};

struct CrowdAgent
{
    static constexpr int kMaxNeighbours = 8;
    static constexpr int kMaxCorners = 4;

    PathCorridor corridor;
    LocalBoundary boundary;
    CrowdAgentParams params;
    CrowdNeighbour neighbours[kMaxNeighbours];
    int32_t neighbourCount; // the next free slot while the slot is free
    dtRef cornerPolys[kMaxCorners];
    float cornerVerts[kMaxCorners * 3];
    uint8_t cornerFlags[kMaxCorners];
    int32_t cornerCount;
    float npos[3];
    float disp[3];
    float dvel[3];
    float vel[3];
    float nvel[3];
    float moveVel[3];
    float remainingDistance; // -1 not computed; +inf not measurable
    float topologyOptTime;
    float desiredSpeed;
    uint8_t state;
    uint8_t active;
    uint8_t stopped;
    uint8_t braking;
    uint8_t hasRequest;
};

struct CrowdOffMeshAnimation
{
    float initPos[3];
    float startPos[3];
    float endPos[3];
    dtRef linkRef; // 0 when on no link
    float t;
    float tmax;
};

struct CrowdObstacle
{
    float position[3];
    float velocity[3];
    float radius;
    float height;
};

struct CrowdMoveRequest
{
    static constexpr int kMaxTemporaryPath = 32;
    enum State : uint8_t
    {
        kNone = 0,
        kDone = 1,
        kRequesting = 2,
        kWaitingForQueue = 3,
        kAdjusting = 4,
    };

    uint8_t state;
    int32_t agent;
    dtRef targetRef;
    float targetPos[3];
    uint32_t queueHandle;
    dtRef adjustRef;
    float adjustPos[3];
    dtRef temporaryPath[kMaxTemporaryPath];
    int32_t temporaryPathCount;
};

static_assert(std::is_trivially_copyable_v<CrowdAgent>);
static_assert(std::is_trivially_copyable_v<CrowdMoveRequest>);
