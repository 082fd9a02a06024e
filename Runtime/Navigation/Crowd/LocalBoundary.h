#pragma once

// The wall segments nearest an agent, cached so avoidance can steer clear of walls without
// querying the mesh every update. A plain record (no heap memory): it lives in the crowd's
// agent table.

#include "Runtime/Navigation/Core/NavMeshStatus.h"

#include <cstdint>

class dtNavMeshQuery;
struct dtQueryFilter;

struct LocalBoundary
{
    static constexpr int kMaxSegments = 8;
    struct Segment
    {
        float points[6]; // p, q
        float distance;  // squared 2D distance from the centre
    };

    float centre[3]; // FLT_MAX on every axis when empty
    Segment segments[kMaxSegments];
    int32_t count;

    void Reset();
    void Update(dtRef ref, const float* pos, float range, const dtNavMeshQuery& query,
                const dtQueryFilter& filter);
    void AddSegment(float distance, const float* points);
};
