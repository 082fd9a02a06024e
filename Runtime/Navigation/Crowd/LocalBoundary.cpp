/*
 * Gathers the walls around a point into a small list kept sorted from nearest to farthest. An
 * update drops the old list, asks the query for the polygons within range and for their edges, and
 * offers the wall edges to the sorted insertion. That insertion keeps both the order and the size
 * limit, so the edges may arrive in any order. Distances are squared, as is the range they are
 * compared with.
 */
#include "Runtime/Navigation/Crowd/LocalBoundary.h"

#include "Runtime/Navigation/Core/NavMeshGeometry.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Core/NavMeshVector.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"

#include <cfloat>
#include <cstring>

namespace
{
constexpr int kBoundaryMaxLocalPolys = 16;
constexpr int kBoundaryMaxSegmentsPerPoly = 18;
} // namespace

void LocalBoundary::Reset()
{
    NavVSet(centre, FLT_MAX, FLT_MAX, FLT_MAX);
    count = 0;
}

void LocalBoundary::AddSegment(float distance, const float* points)
{
    Segment* segment = nullptr;
    if (count == 0)
        segment = &segments[0];
    else if (distance >= segments[count - 1].distance)
    {
        if (count >= kMaxSegments)
            return;
        segment = &segments[count];
    }
    else
    {
        // Opens a gap before the first entry that is not nearer than the new one. In a full list
        // the farthest entry is lost: with 8 entries and i at 5, entries 5 and 6 move to 6 and 7,
        // over the old entry 7.
        int i = 0;
        while (i < count && distance > segments[i].distance)
            ++i;
        const int toMove = (count - i) - (count >= kMaxSegments ? 1 : 0);
        if (toMove > 0)
            std::memmove(&segments[i + 1], &segments[i], sizeof(Segment) * (size_t)toMove);
        segment = &segments[i];
    }
    segment->distance = distance;
    std::memcpy(segment->points, points, sizeof(segment->points));
    if (count < kMaxSegments)
        ++count;
}

void LocalBoundary::Update(dtRef ref, const float* pos, float range, const dtNavMeshQuery& query,
                           const dtQueryFilter& filter)
{
    // Without a polygon there is nothing to search from, so the list is emptied and centre goes to
    // FLT_MAX instead of pos.
    if (ref == 0)
    {
        Reset();
        return;
    }
    NavVCopy(centre, pos);
    count = 0;
    dtRef polys[kBoundaryMaxLocalPolys];
    int polyCount = 0;
    query.collectLocalPolys(ref, pos, range, &filter, polys, nullptr, &polyCount, kBoundaryMaxLocalPolys);
    const dtNavMesh* mesh = query.getAttachedNavMesh();
    const float rangeSqr = range * range;
    for (int p = 0; p < polyCount; ++p)
    {
        float segs[kBoundaryMaxSegmentsPerPoly * 6];
        dtRef neighbours[kBoundaryMaxSegmentsPerPoly];
        int segCount = 0;
        query.getPolyEdgeSegments(polys[p], &filter, segs, neighbours, &segCount,
                                  kBoundaryMaxSegmentsPerPoly);
        for (int k = 0; k < segCount; ++k)
        {
            // An edge with a neighbour still counts as a wall when the neighbour can't be looked
            // up or has none of the filter's includeFlags.
            if (neighbours[k] != 0)
            {
                const dtMeshTile* tile = nullptr;
                const dtTilePoly* poly = nullptr;
                if (!NavStatusFailed(mesh->getTileAndPoly(neighbours[k], &tile, &poly)) &&
                    (poly->flags & filter.includeFlags) != 0)
                    continue;
            }
            const float* s = &segs[k * 6];
            float t = 0.0f;
            const float d = distPointSegmentSqr2D(pos, s, s + 3, t);
            if (d <= rangeSqr)
                AddSegment(d, s);
        }
    }
}
