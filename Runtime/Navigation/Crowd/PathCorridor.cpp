/*
 * Keeps a route of polygons in step with its two ends as they move. A move walks the surface from
 * the polygon at that end, and the polygons it visited are merged into the path, so the first
 * polygon goes with the position and the last with the target. Ray and search shortcuts replace
 * the start of the path through a similar merge. The merges look for a polygon that both lists
 * share and leave the path alone when there is none. Staleness is tracked apart from validity, by
 * comparing a stored stamp with the mesh's change counter.
 */
#include "Runtime/Navigation/Crowd/PathCorridor.h"

#include "Runtime/Navigation/Core/NavMeshAllocation.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Core/NavMeshVector.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"

#include <cstring>

namespace
{
constexpr int kCorridorMaxVisited = 16;
constexpr int kCorridorMaxRayPolys = 32;
// A topology search replaces only the start of the path, so a few polygons are enough here.
constexpr int kCorridorMaxTopologyPolys = 8;
constexpr int kCorridorTopologyIterations = 8;

// The last index of path (searching from the end) that visited holds, with the smallest index
// in visited holding it; false when they share none.
bool FindCommonFromEnd(const dtRef* path, int count, const dtRef* visited, int visitedCount, int& pathIndex,
                       int& visitedIndex)
{
    for (int i = count - 1; i >= 0; --i)
        for (int j = 0; j < visitedCount; ++j)
            if (path[i] == visited[j])
            {
                pathIndex = i;
                visitedIndex = j;
                return true;
            }
    return false;
}
} // namespace

// The visited list runs from the old start to the new one, so it is put in front reversed. Path A
// B C with visited A X becomes X A B C; path A B C D with visited A B C becomes C D, as the
// polygons already passed drop out.
int MergeCorridorStartMoved(dtRef* path, int count, int capacity, const dtRef* visited, int visitedCount)
{
    int furthestPath = -1, furthestVisited = -1;
    if (!FindCommonFromEnd(path, count, visited, visitedCount, furthestPath, furthestVisited))
        return count;
    // visited[n-1] .. visited[j], then the path after the common polygon.
    const int head = visitedCount - furthestVisited;
    int tail = count - (furthestPath + 1);
    // When space runs out, polygons at the target end are given up first, because the start has to
    // match the agent's position.
    if (head + tail > capacity)
        tail = capacity - head;
    if (tail < 0)
        tail = 0;
    // The tail has to move before the head is written, or the head could overwrite polygons still
    // to be moved.
    if (tail > 0)
        std::memmove(path + head, path + furthestPath + 1, sizeof(dtRef) * (size_t)tail);
    const int stored = head < capacity ? head : capacity;
    for (int i = 0; i < stored; ++i)
        path[i] = visited[visitedCount - 1 - i];
    return stored + tail;
}

// Here the visited list leads away from the old last polygon, so it is appended in order after the
// first path polygon it shares. Path A B C with visited C X becomes A B C X; with visited C B it
// shrinks to A B. Without room, the newest polygons are dropped.
int MergeCorridorEndMoved(dtRef* path, int count, int capacity, const dtRef* visited, int visitedCount)
{
    int furthestPath = -1, furthestVisited = -1;
    for (int i = 0; i < count && furthestPath < 0; ++i)
        for (int j = 0; j < visitedCount; ++j)
            if (path[i] == visited[j])
            {
                furthestPath = i;
                furthestVisited = j;
                break;
            }
    if (furthestPath < 0)
        return count;
    const int keep = furthestPath + 1;
    int append = visitedCount - (furthestVisited + 1);
    if (keep + append > capacity)
        append = capacity - keep;
    if (append < 0)
        append = 0;
    for (int i = 0; i < append; ++i)
        path[keep + i] = visited[furthestVisited + 1 + i];
    return keep + append;
}

// The visited list is already in travel order from the path's start, so it is copied unreversed.
// Path A B C D with visited A X D becomes A X D. If the shared polygon is visited[0], there is
// nothing to put before it and the path stays.
int MergeCorridorStartShortcut(dtRef* path, int count, int capacity, const dtRef* visited, int visitedCount)
{
    int furthestPath = -1, furthestVisited = -1;
    if (!FindCommonFromEnd(path, count, visited, visitedCount, furthestPath, furthestVisited) ||
        furthestVisited <= 0)
        return count;
    // visited[0 .. j-1], then the path from the common polygon on.
    const int head = furthestVisited;
    int tail = count - furthestPath;
    if (head + tail > capacity)
        tail = capacity - head;
    if (tail < 0)
        tail = 0;
    if (tail > 0)
        std::memmove(path + head, path + furthestPath, sizeof(dtRef) * (size_t)tail);
    const int stored = head < capacity ? head : capacity;
    for (int i = 0; i < stored; ++i)
        path[i] = visited[i];
    return stored + tail;
}

bool PathCorridor::Init(const dtNavMesh* navMesh, int pathCapacity)
{
    mesh = navMesh;
    path = static_cast<dtRef*>(navAlloc(sizeof(dtRef) * (size_t)pathCapacity));
    // After a failure the corridor has no room and no polygons, but flags and stamp are not set.
    if (path == nullptr)
    {
        capacity = 0;
        count = 0;
        return false;
    }
    capacity = pathCapacity;
    count = 0;
    flags = kValid;
    stamp = mesh != nullptr ? mesh->getChangeCounter() : 0;
    return true;
}

void PathCorridor::Free()
{
    navFree(path);
    path = nullptr;
    count = 0;
    capacity = 0;
}

void PathCorridor::Reset(dtRef ref, const float* position)
{
    NavVCopy(pos, position);
    NavVCopy(target, position);
    if (capacity > 0)
    {
        path[0] = ref;
        count = 1;
    }
    flags = kValid;
    stamp = mesh != nullptr ? mesh->getChangeCounter() : 0;
}

// Collapses the route to its last polygon, which keeps the first polygon and pos in agreement
// after the jump.
void PathCorridor::SnapToTarget()
{
    NavVCopy(pos, target);
    if (count > 0)
    {
        path[0] = path[count - 1];
        count = 1;
    }
}

// Replaces the route and all flags but leaves pos and stamp alone, so a stale corridor stays stale
// until Reset or MarkStale(false). The caller has to pass a path that starts at the polygon under
// pos.
void PathCorridor::SetCorridor(const float* newTarget, const dtNavMeshQuery& query, const dtRef* refs, int n,
                               bool partial)
{
    NavVCopy(target, newTarget);
    if (n > capacity)
        n = capacity;
    // memmove allows refs to point into the corridor's own path.
    if (n > 0)
        std::memmove(path, refs, sizeof(dtRef) * (size_t)n);
    count = n;
    flags = n > 0 ? kValid : 0;
    if (partial)
        flags |= kPartial;
    // Puts the target on the surface of the last polygon kept; if the height lookup fails, the
    // given height stays.
    float height = 0.0f;
    if (n > 0 && !NavStatusFailed(query.getPolyHeight(path[n - 1], target, &height)))
        target[1] = height;
}

void PathCorridor::MarkStale(bool stale)
{
    stamp = stale ? 0 : (mesh != nullptr ? mesh->getChangeCounter() : 0);
}

// A stamp of 0 reads as stale whatever the counter says, and so does a corridor without a mesh.
// Otherwise any change of the mesh since the stamp was taken makes it stale.
bool PathCorridor::IsStale() const
{
    return stamp == 0 || mesh == nullptr || stamp != mesh->getChangeCounter();
}

dtQueryStatus PathCorridor::FindCorners(float* cornerVerts, uint8_t* cornerFlags, dtRef* cornerPolys,
                                        int* cornerCount, int max, const dtNavMeshQuery& query) const
{
    *cornerCount = 0;
    if (count <= 0)
        return kNavStatusSuccess;
    int n = 0;
    const dtQueryStatus status =
        query.buildStraightPath(pos, target, path, count, cornerVerts, cornerFlags, cornerPolys, &n, max);
    // No corners is reported as success, even if the query's status was a failure; callers have to
    // look at the count.
    if (n <= 0)
        return kNavStatusSuccess;
    // Points within 0.01 of pos are passed already, unless they start an off-mesh connection.
    int first = 0;
    while (first < n && (cornerFlags[first] & kStraightPathOffMeshConnection) == 0 &&
           NavVDist2DSqr(&cornerVerts[first * 3], pos) <= 1e-4f)
        ++first;
    n -= first;
    // The three arrays are shifted together so that their indices still match. With 4 corners and
    // the first one passed, 3 remain from index 0; if the second of those starts an off-mesh
    // connection, the count ends at 2.
    if (first > 0 && n > 0)
    {
        std::memmove(cornerVerts, cornerVerts + first * 3, sizeof(float) * 3 * (size_t)n);
        std::memmove(cornerFlags, cornerFlags + first, (size_t)n);
        std::memmove(cornerPolys, cornerPolys + first, sizeof(dtRef) * (size_t)n);
    }
    for (int i = 0; i < n; ++i)
        if ((cornerFlags[i] & kStraightPathOffMeshConnection) != 0)
        {
            n = i + 1;
            break;
        }
    *cornerCount = n;
    // Of the query's status only the partial-result bit is handed on.
    return kNavStatusSuccess | (status & kNavStatusPartialResult);
}

void PathCorridor::OptimizeVisibility(const float* next, const dtNavMeshQuery& query,
                                      const dtQueryFilter& filter)
{
    if (count <= 0)
        return;
    dtRef visited[kCorridorMaxRayPolys];
    int visitedCount = 0;
    float t = 0.0f, normal[3];
    query.raycast(path[0], pos, next, &filter, &t, nullptr, normal, visited, &visitedCount,
                  kCorridorMaxRayPolys);
    // Shortcuts only when the ray got practically all the way to next and crossed into another
    // polygon. Both values start at 0, so a raycast that writes nothing changes nothing.
    if (visitedCount > 1 && t > 0.99f)
        count = MergeCorridorStartShortcut(path, count, capacity, visited, visitedCount);
}

// Runs a short search from start to target and merges its result into the start of the path. The
// iteration limit bounds the cost of a call, and the search may end before it reaches the target;
// it is then finished towards the existing path, which gives the merge a polygon to join at. True
// means the search gave a result, not that the path changed.
bool PathCorridor::OptimizeTopology(dtNavMeshQuery& query, const dtQueryFilter& filter)
{
    // Start and end polygons alone leave nothing between them to improve.
    if (count < 3)
        return false;
    dtRef result[kCorridorMaxTopologyPolys];
    int resultCount = 0;
    dtQueryStatus status = query.beginPathSearch(path[0], path[count - 1], pos, target, &filter);
    if (NavStatusFailed(status))
        return false;
    status = query.continuePathSearch(kCorridorTopologyIterations, nullptr);
    if (NavStatusFailed(status))
        return false;
    status = query.endPathSearchTowards(path, count, result, &resultCount, kCorridorMaxTopologyPolys);
    if (NavStatusFailed(status) || resultCount <= 0)
        return false;
    count = MergeCorridorStartShortcut(path, count, capacity, result, resultCount);
    return true;
}

void PathCorridor::MovePosition(const float* newPos, const dtNavMeshQuery& query, const dtQueryFilter& filter)
{
    // Only the xz distance counts, so a change of height alone moves nothing.
    if (NavVDist2DSqr(pos, newPos) == 0.0f || count <= 0)
        return;
    float result[3];
    dtRef visited[kCorridorMaxVisited];
    int visitedCount = 0;
    if (NavStatusFailed(query.moveOverSurface(path[0], pos, newPos, &filter, result, visited, &visitedCount,
                                              kCorridorMaxVisited)))
    {
        // A failed move clears the valid flag but leaves pos and path as they were.
        SetValid(false);
        return;
    }
    count = MergeCorridorStartMoved(path, count, capacity, visited, visitedCount);
    // The height is read after the merge, since path[0] is then the polygon the move ended on. If
    // the lookup fails, the old height is kept.
    float height = pos[1];
    if (count > 0)
        query.getPolyHeight(path[0], result, &height);
    NavVSet(pos, result[0], height, result[2]);
}

void PathCorridor::MoveTargetPosition(const float* newTarget, const dtNavMeshQuery& query,
                                      const dtQueryFilter& filter)
{
    if (count <= 0)
        return;
    float result[3];
    dtRef visited[kCorridorMaxVisited];
    int visitedCount = 0;
    if (NavStatusFailed(query.moveOverSurface(path[count - 1], target, newTarget, &filter, result, visited,
                                              &visitedCount, kCorridorMaxVisited)))
    {
        SetValid(false);
        return;
    }
    // The merge comes before the height lookup, which needs the new last polygon.
    count = MergeCorridorEndMoved(path, count, capacity, visited, visitedCount);
    float height = target[1];
    if (count > 0)
        query.getPolyHeight(path[count - 1], result, &height);
    NavVSet(target, result[0], height, result[2]);
}

bool PathCorridor::MoveOverOffMeshLink(dtRef linkRef, float* startPos, float* endPos,
                                       const dtNavMeshQuery& query)
{
    int index = -1;
    for (int i = 0; i < count; ++i)
        if (path[i] == linkRef)
        {
            index = i;
            break;
        }
    // A link at the very end is refused: no polygon would be left to stand on after the crossing.
    if (index < 0 || index == count - 1)
        return false;
    const dtRef previous = index > 0 ? path[index - 1] : 0;
    // Asked first, so a refusal leaves the corridor as it was.
    if (NavStatusFailed(
            query.getAttachedNavMesh()->getOffMeshLinkEndPoints(previous, linkRef, startPos, endPos)))
        return false;
    // Drops everything up to and including the link. For path A B L D with the link L at index 2,
    // three entries go and D becomes the first polygon, matching pos at the link's far end.
    const int remove = index + 1;
    std::memmove(path, path + remove, sizeof(dtRef) * (size_t)(count - remove));
    count -= remove;
    NavVCopy(pos, endPos);
    return true;
}
