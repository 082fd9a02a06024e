#pragma once

// The part of an agent's route still ahead: a start position, a target and the polygons between
// them. Moves of either end along the surface splice the visited polygons into the path;
// shortcuts shorten it. A plain record whose path the owner allocates with Init and releases
// with Free (the crowd keeps corridors in arrays it reallocates).

#include "Runtime/Navigation/Core/NavMeshStatus.h"

#include <cstdint>

class dtNavMesh;
class dtNavMeshQuery;
struct dtQueryFilter;

struct PathCorridor
{
    enum Flags : uint8_t
    {
        kValid = 1,
        kPartial = 2,
    };

    float pos[3];
    float target[3];
    const dtNavMesh* mesh;
    dtRef* path;
    int32_t count;
    int32_t capacity;
    uint8_t flags;
    uint32_t stamp; // the mesh's change counter when set; 0 marks the corridor stale

    bool Init(const dtNavMesh* navMesh, int pathCapacity);
    void Free();
    void Reset(dtRef ref, const float* position);
    void SnapToTarget();
    void SetCorridor(const float* newTarget, const dtNavMeshQuery& query, const dtRef* refs, int n,
                     bool partial);
    void SetValid(bool value) { flags = value ? (flags | kValid) : (flags & ~kValid); }
    void SetPartial(bool value) { flags = value ? (flags | kPartial) : (flags & ~kPartial); }
    bool IsValid() const { return (flags & kValid) != 0; }
    bool IsPartial() const { return (flags & kPartial) != 0; }
    void MarkStale(bool stale);
    bool IsStale() const;

    // Up to max corners from pos to target, cut after the first off-mesh connection.
    dtQueryStatus FindCorners(float* cornerVerts, uint8_t* cornerFlags, dtRef* cornerPolys, int* cornerCount,
                              int max, const dtNavMeshQuery& query) const;
    void OptimizeVisibility(const float* next, const dtNavMeshQuery& query, const dtQueryFilter& filter);
    bool OptimizeTopology(dtNavMeshQuery& query, const dtQueryFilter& filter);
    void MovePosition(const float* newPos, const dtNavMeshQuery& query, const dtQueryFilter& filter);
    void MoveTargetPosition(const float* newTarget, const dtNavMeshQuery& query, const dtQueryFilter& filter);
    bool MoveOverOffMeshLink(dtRef linkRef, float* startPos, float* endPos, const dtNavMeshQuery& query);

    dtRef GetFirstPoly() const { return count > 0 ? path[0] : 0; }
    dtRef GetLastPoly() const { return count > 0 ? path[count - 1] : 0; }
};

// The merges of visited polygons into a path; each returns the new count.
int MergeCorridorStartMoved(dtRef* path, int count, int capacity, const dtRef* visited, int visitedCount);
int MergeCorridorEndMoved(dtRef* path, int count, int capacity, const dtRef* visited, int visitedCount);
int MergeCorridorStartShortcut(dtRef* path, int count, int capacity, const dtRef* visited, int visitedCount);
