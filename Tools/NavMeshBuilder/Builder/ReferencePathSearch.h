#pragma once

// A slow path search straight from the rules, with plain lists instead of the node pool and the
// heap, to check the query's search against (tests, benchmarks). It shares the geometry (portals,
// costs, closest points) with the query.

#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Core/NavMeshStatus.h"

#include <vector>

class dtNavMesh;

struct ReferencePathSearchResult
{
    dtQueryStatus status = 0;
    std::vector<dtRef> path;
    bool tie = false; // two open nodes had the same total: the order is not defined then
};

ReferencePathSearchResult RunReferencePathSearch(const dtNavMesh& mesh, const dtNavMeshQuery& query,
                                                 dtRef startRef, dtRef endRef, const float* startPos,
                                                 const float* endPos, const dtQueryFilter& filter,
                                                 int maxNodes);
