#pragma once

// dtNavMeshQuery: the questions asked of one dtNavMesh. Path search (an A* over polygons in
// bounded slices) and string pulling live in NavMeshQuery.cpp; the spatial queries (nearest
// polygon, closest points and heights, sliding over the surface, ray casts, neighbourhoods and
// wall segments) in NavMeshSpatialQueries.cpp.
//
// One query serves one thread at a time; several queries may read one mesh together. A search
// allocates nothing: nodes come from the pools made by init.

#include "Runtime/Navigation/Core/NavMeshStatus.h"

#include <cstdint>

class dtNavMesh;
class dtSearchNodePool;
class dtOpenList;
struct dtSearchNode;
struct dtMeshTile;
struct dtTilePoly;

// A polygon passes when includeFlags and its flags share a bit; areaCost weighs areas 0-31.
struct dtQueryFilter
{
    float areaCost[32];
    uint32_t includeFlags;

    dtQueryFilter()
    {
        for (float& cost : areaCost)
            cost = 1.0f;
        includeFlags = 0xFFFFFFFFu;
    }
    // Areas beyond the table cost as much as anything unknown.
    float GetAreaCost(uint32_t area) const { return area < 32 ? areaCost[area] : 3.4028235e38f; }
};

// Installed by the query's owner; answers every height request for ground polygons. Success
// means the height was written.
class dtHeightQuery
{
  public:
    virtual ~dtHeightQuery() = default;
    virtual dtQueryStatus getHeight(const dtMeshTile* tile, const dtTilePoly* poly, const float* pos,
                                    float* height) const = 0;
};

// Corner flags of buildStraightPath.
enum dtStraightPathFlags : uint8_t
{
    kStraightPathStart = 1,
    kStraightPathEnd = 2,
    kStraightPathOffMeshConnection = 4,
};

class dtNavMeshQuery
{
  public:
    dtNavMeshQuery();
    ~dtNavMeshQuery();
    dtNavMeshQuery(const dtNavMeshQuery&) = delete;
    dtNavMeshQuery& operator=(const dtNavMeshQuery&) = delete;

    // maxNodes 0 leaves only the 64-node pool of the local searches.
    dtQueryStatus init(const dtNavMesh* mesh, int maxNodes);

    // --- Path search (sliced) ---
    dtQueryStatus beginPathSearch(dtRef startRef, dtRef endRef, const float* startPos, const float* endPos,
                                  const dtQueryFilter* filter);
    dtQueryStatus continuePathSearch(int maxIterations, int* doneIterations);
    dtQueryStatus endPathSearch(dtRef* path, int* count, int capacity);
    // Toward the last node of existing (going backwards) that the search reached.
    dtQueryStatus endPathSearchTowards(const dtRef* existing, int size, dtRef* path, int* count,
                                       int capacity);
    // Corner points of the corridor (3 floats each). Never writes more than capacity entries.
    dtQueryStatus buildStraightPath(const float* startPos, const float* endPos, const dtRef* corridor,
                                    int size, float* points, uint8_t* flags, dtRef* refs, int* count,
                                    int capacity) const;
    dtQueryStatus getPortalEnds(dtRef from, dtRef to, float* left, float* right, uint8_t* fromType,
                                uint8_t* toType) const;
    bool passFilter(dtRef ref, const dtQueryFilter* filter) const;
    float getCostMultiplier(const dtQueryFilter* filter, dtRef ref) const;

    // --- Spatial queries ---
    dtQueryStatus findNearestPoly(const float* center, const float* extents, const dtQueryFilter* filter,
                                  dtRef* nearestRef, float* nearestPoint) const;
    dtQueryStatus closestPointOnPoly(dtRef ref, const float* pos, float* closest) const;
    void closestPointWithHeight(const dtMeshTile* tile, const dtTilePoly* poly, dtRef ref, const float* pos,
                                float* closest) const;
    dtQueryStatus clampToPolyBoundary(dtRef ref, const float* pos, float* closest) const;
    dtQueryStatus getPolyHeight(dtRef ref, const float* pos, float* height) const;
    dtQueryStatus getPolyHeightInTile(const dtMeshTile* tile, const dtTilePoly* poly, const float* pos,
                                      float* height) const;
    dtQueryStatus getDetailHeight(const dtMeshTile* tile, const dtTilePoly* poly, const float* pos,
                                  float* height) const;
    dtQueryStatus getFanHeight(const dtMeshTile* tile, const dtTilePoly* poly, const float* pos,
                               float* height) const;
    dtQueryStatus moveOverSurface(dtRef startRef, const float* startPos, const float* endPos,
                                  const dtQueryFilter* filter, float* resultPos, dtRef* visited,
                                  int* visitedCount, int capacity) const;
    dtQueryStatus raycast(dtRef startRef, const float* startPos, const float* endPos,
                          const dtQueryFilter* filter, float* t, float* hitPos, float* hitNormal, dtRef* path,
                          int* pathCount, int capacity) const;
    dtQueryStatus raycastWithCost(dtRef startRef, const float* startPos, const float* endPos,
                                  const dtQueryFilter* filter, float* t, float* hitNormal,
                                  uint32_t* resultFlags, float* cost, float* height) const;
    dtQueryStatus collectLocalPolys(dtRef startRef, const float* center, float radius,
                                    const dtQueryFilter* filter, dtRef* refs, dtRef* parents, int* count,
                                    int capacity) const;
    // Segments of 6 floats (start, end); with refs the portals are listed too, with their
    // neighbours (0 for a wall).
    dtQueryStatus getPolyEdgeSegments(dtRef ref, const dtQueryFilter* filter, float* segments, dtRef* refs,
                                      int* count, int capacity) const;

    void setHeightQuery(const dtHeightQuery* heightQuery) { m_HeightQuery = heightQuery; }
    const dtHeightQuery* getHeightQuery() const { return m_HeightQuery; }
    const dtNavMesh* getAttachedNavMesh() const { return m_Nav; }
    const dtSearchNodePool* getNodePool() const { return m_NodePool; }

  private:
    struct SearchState
    {
        dtQueryStatus status;
        dtSearchNode* lastBestNode;
        float lastBestNodeCost;
        dtRef startRef, endRef;
        float startPos[3], endPos[3];
        const dtQueryFilter* filter;
    };

    void expandNeighbour(dtRef neighbourRef, dtRef parentRef, dtRef bestRef, dtSearchNode* bestNode);
    int storeReversedPath(dtSearchNode* endNode, dtRef* path, int capacity, dtQueryStatus& details);
    void releasePools();

    const dtNavMesh* m_Nav = nullptr;
    const dtHeightQuery* m_HeightQuery = nullptr;
    SearchState m_Search = {};
    dtSearchNodePool* m_TinyNodePool = nullptr;
    dtSearchNodePool* m_NodePool = nullptr;
    dtOpenList* m_OpenList = nullptr;
};

// Null when an allocation or the initialisation fails.
dtNavMeshQuery* createNavMeshQuery(const dtNavMesh* mesh, int maxNodes);
// Null does nothing.
void destroyNavMeshQuery(dtNavMeshQuery* query);
