// dtNavMeshQuery: the spatial queries (nearest polygon, closest points and heights, sliding over
// the surface, ray casts, local neighbourhoods and wall segments). They read the mesh and write
// only the query's small node pool; when it or the 48-node stack is full, neighbours are left out.
#include "Runtime/Navigation/Core/NavMeshGeometry.h"
#include "Runtime/Navigation/Core/NavMeshNodePool.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Core/NavMeshVector.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace
{
constexpr int kSpatialStackSize = 48;
constexpr int kMaxEdgeIntervals = 16;
// Polygons a ray may cross before it gives up: rays over sound meshes never come near it, but
// corrupt polygons may send one round in circles.
constexpr int kMaxRaySteps = 1 << 16;

class QueryNearestPolyCallback final : public dtQueryCallback
{
  public:
    QueryNearestPolyCallback(const dtNavMeshQuery& query, const dtQueryFilter* filter, const float* center)
        : m_Query(query), m_Filter(filter), m_Center(center)
    {
    }

    void process(const dtMeshTile* tile, const dtRef* refs, const dtTilePoly* const* polys,
                 int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            if ((m_Filter->includeFlags & polys[i]->flags) == 0)
                continue;
            float closest[3];
            m_Query.closestPointWithHeight(tile, polys[i], refs[i], m_Center, closest);
            const float d = NavVDistSqr(m_Center, closest);
            if (d < nearestDistSqr)
            {
                nearestDistSqr = d;
                nearestRef = refs[i];
                NavVCopy(nearestPoint, closest);
            }
        }
    }

    dtRef nearestRef = 0;
    float nearestDistSqr = FLT_MAX;
    float nearestPoint[3] = {0, 0, 0};

  private:
    const dtNavMeshQuery& m_Query;
    const dtQueryFilter* m_Filter;
    const float* m_Center;
};

int GatherPolyVerts(const dtMeshTile* tile, const dtTilePoly* poly, float* verts)
{
    for (int i = 0; i < poly->vertCount; ++i)
        NavVCopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
    return poly->vertCount;
}

// Step 1 of the closest-point rule: the point itself when inside, else the nearest edge point.
void ClampPointToPoly(const dtMeshTile* tile, const dtTilePoly* poly, const float* pos, float* closest)
{
    float verts[kNavMaxPolyVerts * 3];
    float edgeDist[kNavMaxPolyVerts], edgeT[kNavMaxPolyVerts];
    const int count = GatherPolyVerts(tile, poly, verts);
    if (distPointPolyEdgesSqr(pos, verts, count, edgeDist, edgeT))
    {
        NavVCopy(closest, pos);
        return;
    }
    int best = 0;
    for (int i = 1; i < count; ++i)
        if (edgeDist[i] < edgeDist[best])
            best = i;
    NavVLerp(closest, &verts[best * 3], &verts[((best + 1) % count) * 3], edgeT[best]);
}

bool PolyPassesInclude(const dtNavMesh& mesh, dtRef ref, const dtQueryFilter* filter)
{
    const dtMeshTile* tile = nullptr;
    const dtTilePoly* poly = nullptr;
    return !NavStatusFailed(mesh.getTileAndPoly(ref, &tile, &poly)) &&
           (filter->includeFlags & poly->flags) != 0;
}

struct EdgeInterval
{
    dtRef ref;
    int16_t tmin, tmax;
};

void insertInterval(EdgeInterval* intervals, int& count, int16_t tmin, int16_t tmax, dtRef ref)
{
    if (count + 1 > kMaxEdgeIntervals)
        return;
    int place = 0;
    while (place < count && intervals[place].tmin < tmin)
        ++place;
    for (int i = count; i > place; --i)
        intervals[i] = intervals[i - 1];
    intervals[place] = EdgeInterval{ref, tmin, tmax};
    ++count;
}

void StoreEdgeSegment(const float* va, const float* vb, float tmin, float tmax, dtRef ref, float* segments,
                      dtRef* refs, int& count, int capacity, dtQueryStatus& status)
{
    if (count >= capacity)
    {
        status |= kNavStatusBufferTooSmall;
        return;
    }
    float* seg = &segments[count * 6];
    NavVLerp(seg, va, vb, tmin);
    NavVLerp(seg + 3, va, vb, tmax);
    if (refs != nullptr)
        refs[count] = ref;
    ++count;
}

// Takes the first node of the stack; the others move down one place.
dtSearchNode* PopStackFront(dtSearchNode** stack, int& size)
{
    dtSearchNode* front = stack[0];
    --size;
    if (size > 0)
        std::memmove(stack, stack + 1, sizeof(dtSearchNode*) * (size_t)size);
    return front;
}
} // namespace

dtQueryStatus dtNavMeshQuery::findNearestPoly(const float* center, const float* extents,
                                              const dtQueryFilter* filter, dtRef* nearestRef,
                                              float* nearestPoint) const
{
    QueryNearestPolyCallback callback(*this, filter, center);
    const dtQueryStatus status = m_Nav->visitPolys(center, extents, callback);
    if (nearestRef != nullptr)
        *nearestRef = callback.nearestRef;
    if (nearestPoint != nullptr)
        NavVCopy(nearestPoint, callback.nearestPoint);
    return status;
}

void dtNavMeshQuery::closestPointWithHeight(const dtMeshTile* tile, const dtTilePoly* poly, dtRef ref,
                                            const float* pos, float* closest) const
{
    ClampPointToPoly(tile, poly, pos, closest);
    float height = 0.0f;
    if (!NavStatusFailed(getPolyHeight(ref, closest, &height)))
        closest[1] = height;
    else if ((tile->header->flags & kNavTileHeightMeshFlag) != 0 &&
             !NavStatusFailed(getFanHeight(tile, poly, closest, &height)))
        closest[1] = height;
}

dtQueryStatus dtNavMeshQuery::closestPointOnPoly(dtRef ref, const float* pos, float* closest) const
{
    const dtMeshTile* tile = nullptr;
    const dtTilePoly* poly = nullptr;
    if (NavStatusFailed(m_Nav->getTileAndPoly(ref, &tile, &poly)))
        return kNavStatusFailure | kNavStatusInvalidParam;
    if (poly->GetType() == kNavPolyTypeOffMeshConnection)
    {
        const float* v0 = &tile->verts[poly->verts[0] * 3];
        const float* v1 = &tile->verts[poly->verts[1] * 3];
        NavVCopy(closest, NavVDistSqr(pos, v0) < NavVDistSqr(pos, v1) ? v0 : v1);
        return kNavStatusSuccess;
    }
    closestPointWithHeight(tile, poly, ref, pos, closest);
    return kNavStatusSuccess;
}

dtQueryStatus dtNavMeshQuery::clampToPolyBoundary(dtRef ref, const float* pos, float* closest) const
{
    const dtMeshTile* tile = nullptr;
    const dtTilePoly* poly = nullptr;
    if (NavStatusFailed(m_Nav->getTileAndPoly(ref, &tile, &poly)))
        return kNavStatusFailure | kNavStatusInvalidParam;
    ClampPointToPoly(tile, poly, pos, closest);
    return kNavStatusSuccess;
}

dtQueryStatus dtNavMeshQuery::getPolyHeight(dtRef ref, const float* pos, float* height) const
{
    const dtMeshTile* tile = nullptr;
    const dtTilePoly* poly = nullptr;
    if (NavStatusFailed(m_Nav->getTileAndPoly(ref, &tile, &poly)))
        return kNavStatusFailure | kNavStatusInvalidParam;
    return getPolyHeightInTile(tile, poly, pos, height);
}

dtQueryStatus dtNavMeshQuery::getPolyHeightInTile(const dtMeshTile* tile, const dtTilePoly* poly,
                                                  const float* pos, float* height) const
{
    if (poly->GetType() == kNavPolyTypeOffMeshConnection)
    {
        const float* v0 = &tile->verts[poly->verts[0] * 3];
        const float* v1 = &tile->verts[poly->verts[1] * 3];
        const float d0 = NavVDist(pos, v0);
        const float d1 = NavVDist(pos, v1);
        const float u = d0 + d1 > 0.0f ? d0 / (d0 + d1) : 0.0f;
        if (height != nullptr)
            *height = v0[1] + (v1[1] - v0[1]) * u;
        return kNavStatusSuccess;
    }
    if (m_HeightQuery != nullptr)
        return m_HeightQuery->getHeight(tile, poly, pos, height);
    return getDetailHeight(tile, poly, pos, height);
}

dtQueryStatus dtNavMeshQuery::getDetailHeight(const dtMeshTile* tile, const dtTilePoly* poly,
                                              const float* pos, float* height) const
{
    if ((tile->header->flags & kNavTileHeightMeshFlag) != 0)
        return kNavStatusFailure;
    const int index = (int)(poly - tile->polys);
    if (index >= tile->header->detailMeshCount || tile->detailMeshes[index].triCount == 0)
        return kNavStatusFailure | kNavStatusInvalidParam;
    const dtDetailSubMesh& mesh = tile->detailMeshes[index];
    for (int t = 0; t < mesh.triCount; ++t)
    {
        const dtDetailTri& tri = tile->detailTris[mesh.triBase + t];
        const float* v[3];
        for (int k = 0; k < 3; ++k)
        {
            if (tri.v[k] < poly->vertCount)
                v[k] = &tile->verts[poly->verts[tri.v[k]] * 3];
            else
                v[k] = &tile->detailVerts[(mesh.vertBase + (tri.v[k] - poly->vertCount)) * 3];
        }
        float h = 0.0f;
        if (triangleHeightAt(pos, v[0], v[1], v[2], h))
        {
            if (height != nullptr)
                *height = h;
            return kNavStatusSuccess;
        }
    }
    return kNavStatusFailure | kNavStatusInvalidParam;
}

dtQueryStatus dtNavMeshQuery::getFanHeight(const dtMeshTile* tile, const dtTilePoly* poly, const float* pos,
                                           float* height) const
{
    if (height == nullptr)
        return kNavStatusFailure | kNavStatusInvalidParam;
    const float* v0 = &tile->verts[poly->verts[0] * 3];
    for (int i = 2; i < poly->vertCount; ++i)
    {
        float h = 0.0f;
        if (triangleHeightAt(pos, v0, &tile->verts[poly->verts[i - 1] * 3], &tile->verts[poly->verts[i] * 3],
                             h))
        {
            *height = h;
            return kNavStatusSuccess;
        }
    }
    return kNavStatusFailure;
}

dtQueryStatus dtNavMeshQuery::moveOverSurface(dtRef startRef, const float* startPos, const float* endPos,
                                              const dtQueryFilter* filter, float* resultPos, dtRef* visited,
                                              int* visitedCount, int capacity) const
{
    *visitedCount = 0;
    if (startRef == 0 || !m_Nav->isValidRef(startRef))
        return kNavStatusFailure | kNavStatusInvalidParam;
    if (!PolyPassesInclude(*m_Nav, startRef, filter))
        return kNavStatusFailure;

    m_TinyNodePool->clearNodes();
    dtSearchNode* start = m_TinyNodePool->getNode(startRef);
    start->parentAndFlags = dtSearchNode::kClosed;
    start->cost = 0.0f;
    start->total = 0.0f;
    dtSearchNode* stack[kSpatialStackSize];
    int stackSize = 0;
    stack[stackSize++] = start;

    float bestPos[3];
    NavVCopy(bestPos, startPos);
    float bestDist = FLT_MAX;
    dtSearchNode* bestNode = nullptr;
    float searchPos[3];
    NavVLerp(searchPos, startPos, endPos, 0.5f);
    const float searchRadius = NavVDist(startPos, endPos) / 2.0f + 0.001f;
    const float searchRadSqr = searchRadius * searchRadius;

    float verts[kNavMaxPolyVerts * 3];
    while (stackSize > 0)
    {
        dtSearchNode* current = PopStackFront(stack, stackSize);
        const dtMeshTile* tile = nullptr;
        const dtTilePoly* poly = nullptr;
        m_Nav->getTileAndPolyUnchecked(current->id, &tile, &poly);
        const int vertCount = GatherPolyVerts(tile, poly, verts);
        if (pointInConvexPoly(endPos, verts, vertCount))
        {
            bestNode = current;
            NavVCopy(bestPos, endPos);
            break;
        }
        const dtRef base = m_Nav->getTileBaseRef(tile);
        for (int i = 0, j = vertCount - 1; i < vertCount; j = i++)
        {
            constexpr int kMaxEdgeNeighbours = 8;
            dtRef neighbours[kMaxEdgeNeighbours];
            int neighbourCount = 0;
            if ((poly->neis[j] & kNavExternalLink) != 0)
            {
                for (uint32_t k = poly->firstLink; k != kNavNullLink; k = tile->links[k].next)
                {
                    const dtTileLink& link = tile->links[k];
                    if (link.edge == j && link.ref != 0 && PolyPassesInclude(*m_Nav, link.ref, filter) &&
                        neighbourCount < kMaxEdgeNeighbours)
                        neighbours[neighbourCount++] = link.ref;
                }
            }
            else if (poly->neis[j] != 0)
            {
                const dtRef ref = base | (dtRef)(poly->neis[j] - 1);
                if (PolyPassesInclude(*m_Nav, ref, filter))
                    neighbours[neighbourCount++] = ref;
            }
            const float* vj = &verts[j * 3];
            const float* vi = &verts[i * 3];
            if (neighbourCount == 0)
            {
                float t = 0.0f;
                const float d = distPointSegmentSqr2D(endPos, vj, vi, t);
                if (d < bestDist)
                {
                    NavVLerp(bestPos, vj, vi, t);
                    bestDist = d;
                    bestNode = current;
                }
                continue;
            }
            for (int k = 0; k < neighbourCount; ++k)
            {
                dtSearchNode* node = m_TinyNodePool->getNode(neighbours[k]);
                if (node == nullptr || node->isClosed())
                    continue;
                float t = 0.0f;
                if (distPointSegmentSqr2D(searchPos, vj, vi, t) > searchRadSqr)
                    continue;
                if (stackSize < kSpatialStackSize)
                {
                    node->setParent(m_TinyNodePool->getNodeIndex(current));
                    node->setClosed(true);
                    stack[stackSize++] = node;
                }
            }
        }
    }

    dtQueryStatus status = kNavStatusSuccess;
    int count = 0;
    if (bestNode != nullptr)
    {
        dtSearchNode* previous = nullptr;
        dtSearchNode* node = bestNode;
        do
        {
            dtSearchNode* next = m_TinyNodePool->getNodeAtIndex(node->parent());
            node->setParent(m_TinyNodePool->getNodeIndex(previous));
            previous = node;
            node = next;
        } while (node != nullptr);
        for (node = previous; node != nullptr; node = m_TinyNodePool->getNodeAtIndex(node->parent()))
        {
            if (count >= capacity)
            {
                status |= kNavStatusBufferTooSmall;
                break;
            }
            visited[count++] = node->id;
        }
    }
    NavVCopy(resultPos, bestPos);
    *visitedCount = count;
    return status;
}

dtQueryStatus dtNavMeshQuery::raycast(dtRef startRef, const float* startPos, const float* endPos,
                                      const dtQueryFilter* filter, float* t, float* hitPos, float* hitNormal,
                                      dtRef* path, int* pathCount, int capacity) const
{
    *t = 0.0f;
    if (pathCount != nullptr)
        *pathCount = 0;
    if (startRef == 0 || !m_Nav->isValidRef(startRef))
        return kNavStatusFailure | kNavStatusInvalidParam;
    NavVSet(hitNormal, 0.0f, 0.0f, 0.0f);
    dtQueryStatus status = kNavStatusSuccess;
    int n = 0;
    auto writeCount = [&]
    {
        if (pathCount != nullptr)
            *pathCount = n;
    };

    float verts[kNavMaxPolyVerts * 3];
    dtRef current = startRef;
    for (int step = 0; current != 0 && step < kMaxRaySteps; ++step)
    {
        const dtMeshTile* tile = nullptr;
        const dtTilePoly* poly = nullptr;
        m_Nav->getTileAndPolyUnchecked(current, &tile, &poly);
        const int vertCount = GatherPolyVerts(tile, poly, verts);
        float tmin = 0.0f, tmax = 0.0f;
        int segMin = -1, segMax = -1;
        const bool hit =
            intersectSegmentPoly2D(startPos, endPos, verts, vertCount, tmin, tmax, segMin, segMax);
        if (segMax != -1 && !hit)
        {
            writeCount();
            return status;
        }
        *t = *t > tmax ? *t : tmax;
        if (path != nullptr)
        {
            if (n < capacity)
                path[n++] = current;
            else
                status |= kNavStatusBufferTooSmall;
        }
        if (segMax == -1)
        {
            *t = FLT_MAX;
            writeCount();
            return status;
        }

        const float* va = &verts[segMax * 3];
        const float* vb = &verts[((segMax + 1) % vertCount) * 3];
        dtRef next = 0;
        for (uint32_t k = poly->firstLink; k != kNavNullLink && next == 0; k = tile->links[k].next)
        {
            const dtTileLink& link = tile->links[k];
            if ((int)link.edge != segMax)
                continue;
            const dtMeshTile* nextTile = nullptr;
            const dtTilePoly* nextPoly = nullptr;
            if (NavStatusFailed(m_Nav->getTileAndPoly(link.ref, &nextTile, &nextPoly)))
                continue;
            if (nextPoly->GetType() == kNavPolyTypeOffMeshConnection ||
                (filter->includeFlags & nextPoly->flags) == 0)
                continue;
            if (link.side == kNavSideInside || (link.bmin == 0 && link.bmax == 255))
            {
                next = link.ref;
                break;
            }
            int axis = -1;
            if (link.side == 0 || link.side == 4)
                axis = 2;
            else if (link.side == 2 || link.side == 6)
                axis = 0;
            if (axis < 0)
                continue;
            const float s = 1.0f / 255.0f;
            float lmin = va[axis] + (vb[axis] - va[axis]) * (link.bmin * s);
            float lmax = va[axis] + (vb[axis] - va[axis]) * (link.bmax * s);
            if (lmin > lmax)
            {
                const float swap = lmin;
                lmin = lmax;
                lmax = swap;
            }
            const float x = startPos[axis] + (endPos[axis] - startPos[axis]) * tmax;
            if (x >= lmin && x <= lmax)
                next = link.ref;
        }
        if (next != 0)
        {
            current = next;
            continue;
        }

        const float dx = vb[0] - va[0];
        const float dz = vb[2] - va[2];
        hitNormal[0] = dz;
        hitNormal[1] = 0.0f;
        hitNormal[2] = -dx;
        NavVNormalize(hitNormal);
        if (hitPos != nullptr)
        {
            hitPos[0] = startPos[0] + (endPos[0] - startPos[0]) * *t;
            hitPos[2] = startPos[2] + (endPos[2] - startPos[2]) * *t;
            const float length = std::sqrt(dx * dx + dz * dz);
            if (length > 0.0f)
            {
                const float s = ((hitPos[0] - va[0]) * dx + (hitPos[2] - va[2]) * dz) / length;
                hitPos[1] = va[1] + (vb[1] - va[1]) * s / length;
            }
            else
                hitPos[1] = va[1];
        }
        writeCount();
        return status;
    }
    writeCount();
    return status;
}

dtQueryStatus dtNavMeshQuery::raycastWithCost(dtRef startRef, const float* startPos, const float* endPos,
                                              const dtQueryFilter* filter, float* t, float* hitNormal,
                                              uint32_t* resultFlags, float* cost, float* height) const
{
    if (startRef == 0 || !m_Nav->isValidRef(startRef))
        return kNavStatusFailure | kNavStatusInvalidParam;
    const float dx = endPos[0] - startPos[0];
    const float dz = endPos[2] - startPos[2];
    const float lengthSqr = dx * dx + dz * dz;
    const float length = std::sqrt(lengthSqr);
    float tCur = 0.0f;
    float total = 0.0f;
    float edgeJ[3] = {0, 0, 0}, edgeI[3] = {0, 0, 0};
    uint32_t flags = 0;
    dtRef current = startRef;
    dtRef previous = 0;
    dtRef last = 0;
    float verts[kNavMaxPolyVerts * 3];
    for (int step = 0;; ++step)
    {
        const dtMeshTile* tile = nullptr;
        const dtTilePoly* poly = nullptr;
        if (step >= kMaxRaySteps || NavStatusFailed(m_Nav->getTileAndPoly(current, &tile, &poly)))
        {
            flags = 0;
            last = previous;
            break;
        }
        if ((filter->includeFlags & poly->flags) == 0)
        {
            total = FLT_MAX;
            flags = poly->flags;
            last = previous;
            break;
        }
        float tExit = 1.0f;
        dtRef next = 0;
        bool hasNext = false;
        const int vertCount = GatherPolyVerts(tile, poly, verts);
        for (int k = 0; k < vertCount; ++k)
            NavVSub(&verts[k * 3], &verts[k * 3], startPos);
        for (int i = 0, j = vertCount - 1; i < vertCount; j = i++)
        {
            const float* vj = &verts[j * 3];
            const float* vi = &verts[i * 3];
            const float sj = -dz * vj[0] + dx * vj[2];
            const float si = -dz * vi[0] + dx * vi[2];
            if ((sj > 0.0001f && si <= 0.0f) || (sj >= 0.0f && si < -0.0001f))
            {
                const float tEdge =
                    (sj * (dx * vi[0] + dz * vi[2]) - si * (dx * vj[0] + dz * vj[2])) / (sj - si) / lengthSqr;
                if (tEdge < tExit || (tEdge == tExit && !hasNext))
                {
                    tExit = tEdge;
                    next = 0;
                    for (uint32_t l = poly->firstLink; l != kNavNullLink; l = tile->links[l].next)
                    {
                        if ((int)tile->links[l].edge == j)
                        {
                            next = tile->links[l].ref;
                            break;
                        }
                    }
                    hasNext = next != 0;
                    NavVCopy(edgeJ, vj);
                    NavVCopy(edgeI, vi);
                }
            }
        }
        total += length * (tExit - tCur) * filter->GetAreaCost(poly->GetArea());
        if (tExit > 0.9999f)
        {
            tCur = 1.0f;
            flags = poly->flags;
            last = current;
            break;
        }
        tCur = tExit > 0.0f ? tExit : 0.0f;
        if (next != 0)
        {
            previous = current;
            current = next;
            continue;
        }
        flags = 0;
        last = current;
        break;
    }

    *t = tCur;
    if (resultFlags != nullptr)
        *resultFlags = flags;
    if (hitNormal != nullptr)
    {
        if (tCur == 1.0f)
            NavVSet(hitNormal, 0.0f, 0.0f, 0.0f);
        else
        {
            NavVSet(hitNormal, edgeI[2] - edgeJ[2], 0.0f, edgeJ[0] - edgeI[0]);
            NavVNormalize(hitNormal);
        }
    }
    if (cost != nullptr)
        *cost = total;
    if (height != nullptr)
    {
        float point[3];
        NavVLerp(point, startPos, endPos, tCur);
        float h = 0.0f;
        if (last != 0 && !NavStatusFailed(getPolyHeight(last, point, &h)))
            *height = h;
    }
    return kNavStatusSuccess;
}

dtQueryStatus dtNavMeshQuery::collectLocalPolys(dtRef startRef, const float* center, float radius,
                                                const dtQueryFilter* filter, dtRef* refs, dtRef* parents,
                                                int* count, int capacity) const
{
    *count = 0;
    if (startRef == 0 || !m_Nav->isValidRef(startRef))
        return kNavStatusFailure | kNavStatusInvalidParam;
    m_TinyNodePool->clearNodes();
    dtSearchNode* start = m_TinyNodePool->getNode(startRef);
    start->parentAndFlags = dtSearchNode::kClosed;
    dtSearchNode* stack[kSpatialStackSize];
    int stackSize = 0;
    stack[stackSize++] = start;
    dtQueryStatus status = kNavStatusSuccess;
    int stored = 0;
    if (capacity > 0)
    {
        refs[stored] = startRef;
        if (parents != nullptr)
            parents[stored] = 0;
        ++stored;
    }
    else
        status |= kNavStatusBufferTooSmall;

    const float radiusSqr = radius * radius;
    float candidateVerts[kNavMaxPolyVerts * 3];
    float resultVerts[kNavMaxPolyVerts * 3];
    while (stackSize > 0)
    {
        dtSearchNode* current = PopStackFront(stack, stackSize);
        const dtMeshTile* tile = nullptr;
        const dtTilePoly* poly = nullptr;
        m_Nav->getTileAndPolyUnchecked(current->id, &tile, &poly);
        for (uint32_t k = poly->firstLink; k != kNavNullLink; k = tile->links[k].next)
        {
            const dtRef ref = tile->links[k].ref;
            if (ref == 0)
                continue;
            dtSearchNode* node = m_TinyNodePool->getNode(ref);
            if (node == nullptr || node->isClosed())
                continue;
            const dtMeshTile* neighbourTile = nullptr;
            const dtTilePoly* neighbourPoly = nullptr;
            if (NavStatusFailed(m_Nav->getTileAndPoly(ref, &neighbourTile, &neighbourPoly)))
                continue;
            if (neighbourPoly->GetType() == kNavPolyTypeOffMeshConnection ||
                (filter->includeFlags & neighbourPoly->flags) == 0)
                continue;
            float va[3], vb[3];
            if (NavStatusFailed(getPortalEnds(current->id, ref, va, vb, nullptr, nullptr)))
                continue;
            float t = 0.0f;
            if (distPointSegmentSqr2D(center, va, vb, t) > radiusSqr)
                continue;
            node->setClosed(true);
            node->setParent(m_TinyNodePool->getNodeIndex(current));

            const int candidateCount = GatherPolyVerts(neighbourTile, neighbourPoly, candidateVerts);
            bool overlaps = false;
            for (int r = 0; r < stored && !overlaps; ++r)
            {
                bool linked = false;
                for (uint32_t l = poly->firstLink; l != kNavNullLink && !linked; l = tile->links[l].next)
                    linked = tile->links[l].ref == refs[r];
                if (linked)
                    continue;
                const dtMeshTile* resultTile = nullptr;
                const dtTilePoly* resultPoly = nullptr;
                m_Nav->getTileAndPolyUnchecked(refs[r], &resultTile, &resultPoly);
                const int resultCount = GatherPolyVerts(resultTile, resultPoly, resultVerts);
                overlaps = overlapPolys2D(candidateVerts, candidateCount, resultVerts, resultCount);
            }
            if (overlaps)
                continue;
            if (stored < capacity)
            {
                refs[stored] = ref;
                if (parents != nullptr)
                    parents[stored] = current->id;
                ++stored;
            }
            else
                status |= kNavStatusBufferTooSmall;
            if (stackSize < kSpatialStackSize)
                stack[stackSize++] = node;
        }
    }
    *count = stored;
    return status;
}

dtQueryStatus dtNavMeshQuery::getPolyEdgeSegments(dtRef ref, const dtQueryFilter* filter, float* segments,
                                                  dtRef* refs, int* count, int capacity) const
{
    *count = 0;
    const dtMeshTile* tile = nullptr;
    const dtTilePoly* poly = nullptr;
    if (NavStatusFailed(m_Nav->getTileAndPoly(ref, &tile, &poly)))
        return kNavStatusFailure | kNavStatusInvalidParam;
    const bool storePortals = refs != nullptr;
    dtQueryStatus status = kNavStatusSuccess;
    int stored = 0;
    const dtRef base = m_Nav->getTileBaseRef(tile);
    for (int i = 0, j = poly->vertCount - 1; i < poly->vertCount; j = i++)
    {
        const float* vj = &tile->verts[poly->verts[j] * 3];
        const float* vi = &tile->verts[poly->verts[i] * 3];
        if ((poly->neis[j] & kNavExternalLink) != 0)
        {
            EdgeInterval intervals[kMaxEdgeIntervals];
            int intervalCount = 0;
            for (uint32_t k = poly->firstLink; k != kNavNullLink; k = tile->links[k].next)
            {
                const dtTileLink& link = tile->links[k];
                if ((int)link.edge != j || link.ref == 0 || !PolyPassesInclude(*m_Nav, link.ref, filter))
                    continue;
                insertInterval(intervals, intervalCount, link.bmin, link.bmax, link.ref);
            }
            insertInterval(intervals, intervalCount, -1, 0, 0);
            insertInterval(intervals, intervalCount, 255, 256, 0);
            for (int k = 1; k < intervalCount; ++k)
            {
                if (storePortals && intervals[k].ref != 0)
                    StoreEdgeSegment(vj, vi, intervals[k].tmin / 255.0f, intervals[k].tmax / 255.0f,
                                     intervals[k].ref, segments, refs, stored, capacity, status);
                const int16_t wallMin = intervals[k - 1].tmax;
                const int16_t wallMax = intervals[k].tmin;
                if (wallMin != wallMax)
                    StoreEdgeSegment(vj, vi, wallMin / 255.0f, wallMax / 255.0f, 0, segments, refs, stored,
                                     capacity, status);
            }
            continue;
        }
        const dtRef neighbour = poly->neis[j] != 0 ? base | (dtRef)(poly->neis[j] - 1) : 0;
        if (!storePortals && neighbour != 0 && PolyPassesInclude(*m_Nav, neighbour, filter))
            continue;
        StoreEdgeSegment(vj, vi, 0.0f, 1.0f, neighbour, segments, refs, stored, capacity, status);
    }
    *count = stored;
    return status;
}
