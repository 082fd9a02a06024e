// dtNavMeshQuery: set-up, filters and costs, the sliced path search and string pulling.
#include "Runtime/Navigation/Core/NavMeshQuery.h"

#include "Runtime/Navigation/Core/NavMeshAllocation.h"
#include "Runtime/Navigation/Core/NavMeshGeometry.h"
#include "Runtime/Navigation/Core/NavMeshNodePool.h"
#include "Runtime/Navigation/Core/NavMeshVector.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"

#include <bit>
#include <cfloat>
#include <cstring>
#include <new>

namespace
{
// Scales the distance estimates slightly down: 100 units to the end count as 99.9, so over ground
// with a cost of at least 1 the estimate stays below the real cost.
constexpr float kSearchHeuristicScale = 0.999f;

// Builds an object in memory from navAlloc; when that fails the result is null and no constructor
// runs. Such objects must go back through DeleteNavObject, since plain delete would not return the
// memory to navFree.
template <class T, class... Args> T* NewNavObject(Args... args)
{
    void* memory = navAlloc(sizeof(T));
    return memory ? new (memory) T(args...) : nullptr;
}

// Runs the destructor by hand before freeing, as placement new requires. Null is accepted, so
// releasePools can pass pools that were not created.
template <class T> void DeleteNavObject(T* object)
{
    if (object == nullptr)
        return;
    object->~T();
    navFree(object);
}

// Appends one corner of a straight path. In progress while the path goes on; success (with
// buffer too small when it is full) once it ends.
dtQueryStatus AppendStraightPathCorner(const float* pos, uint8_t flag, dtRef ref, float* points,
                                       uint8_t* flags, dtRef* refs, int& count, int capacity)
{
    // A corner at the position of the last one takes over its slot: flag and ref are replaced and
    // the count stays. This returns in progress even for an end corner, so the caller cannot rely
    // on success to notice the end here.
    if (count > 0 && pointsEqual(&points[(count - 1) * 3], pos))
    {
        if (flags != nullptr)
            flags[count - 1] = flag;
        if (refs != nullptr)
            refs[count - 1] = ref;
        return kNavStatusInProgress;
    }
    if (count >= capacity)
        return kNavStatusSuccess | kNavStatusBufferTooSmall;
    NavVCopy(&points[count * 3], pos);
    if (flags != nullptr)
        flags[count] = flag;
    if (refs != nullptr)
        refs[count] = ref;
    ++count;
    // Filling the last slot ends the path at once. With capacity 1 the start point is stored and
    // the result is already success with buffer too small.
    if (count >= capacity)
        return kNavStatusSuccess | kNavStatusBufferTooSmall;
    if (flag == kStraightPathEnd)
        return kNavStatusSuccess;
    return kNavStatusInProgress;
}
} // namespace

dtNavMeshQuery* createNavMeshQuery(const dtNavMesh* mesh, int maxNodes)
{
    dtNavMeshQuery* query = NewNavObject<dtNavMeshQuery>();
    if (query == nullptr)
        return nullptr;
    // init can fail after creating some of the pools; the destructor releases those, so callers
    // get either a ready query or null.
    if (NavStatusFailed(query->init(mesh, maxNodes)))
    {
        DeleteNavObject(query);
        return nullptr;
    }
    return query;
}

void destroyNavMeshQuery(dtNavMeshQuery* query)
{
    DeleteNavObject(query);
}

dtNavMeshQuery::dtNavMeshQuery() = default;

dtNavMeshQuery::~dtNavMeshQuery()
{
    // Frees the pools and the open list only; the mesh belongs to the caller.
    releasePools();
}

void dtNavMeshQuery::releasePools()
{
    DeleteNavObject(m_TinyNodePool);
    DeleteNavObject(m_NodePool);
    DeleteNavObject(m_OpenList);
    // Nulling the pointers lets init and the destructor both call this without freeing anything
    // twice.
    m_TinyNodePool = nullptr;
    m_NodePool = nullptr;
    m_OpenList = nullptr;
}

dtQueryStatus dtNavMeshQuery::init(const dtNavMesh* mesh, int maxNodes)
{
    // init may run again on the same query. The search state is wiped along with the pools because
    // lastBestNode points into the node pool.
    releasePools();
    std::memset(&m_Search, 0, sizeof(m_Search));
    m_Nav = mesh;
    if (maxNodes < 0 || maxNodes > 65535)
        return kNavStatusFailure | kNavStatusInvalidParam;
    m_TinyNodePool = NewNavObject<dtSearchNodePool>(64, 32);
    if (m_TinyNodePool == nullptr || !m_TinyNodePool->isValid())
        return kNavStatusFailure | kNavStatusOutOfMemory;
    // A query with zero nodes is valid but has no m_NodePool, and beginPathSearch refuses it as an
    // invalid parameter.
    if (maxNodes == 0)
        return kNavStatusSuccess;
    // About one bucket for four nodes, rounded up to the power of two the pool demands: 1000 nodes
    // give 250, then 256 buckets. For fewer than 4 nodes the quotient is 0, which bit_ceil turns
    // into 1, still a legal size.
    m_NodePool = NewNavObject<dtSearchNodePool>(maxNodes, (int)std::bit_ceil((uint32_t)(maxNodes / 4)));
    m_OpenList = NewNavObject<dtOpenList>(maxNodes);
    if (m_NodePool == nullptr || !m_NodePool->isValid() || m_OpenList == nullptr || !m_OpenList->isValid())
        return kNavStatusFailure | kNavStatusOutOfMemory;
    return kNavStatusSuccess;
}

// A reference names either a polygon stored in a tile or a dynamic link, and the polygon lookup is
// tried first. One shared flag is enough to pass: include flags 6 accept a polygon with flags 4. A
// dynamic link has its area turned into a flag for the same test, and is refused while its
// firstLink is -1. A reference that resolves to neither does not pass.
bool dtNavMeshQuery::passFilter(dtRef ref, const dtQueryFilter* filter) const
{
    const dtMeshTile* tile = nullptr;
    const dtTilePoly* poly = nullptr;
    if (!NavStatusFailed(m_Nav->getTileAndPoly(ref, &tile, &poly)))
        return (filter->includeFlags & poly->flags) != 0;
    if (const dtDynamicOffMeshLink* con = m_Nav->getDynamicOffMeshLink(ref))
        return (filter->includeFlags & NavAreaFlag(con->area)) != 0 && con->firstLink != -1;
    return false;
}

float dtNavMeshQuery::getCostMultiplier(const dtQueryFilter* filter, dtRef ref) const
{
    const dtMeshTile* tile = nullptr;
    const dtTilePoly* poly = nullptr;
    if (!NavStatusFailed(m_Nav->getTileAndPoly(ref, &tile, &poly)))
    {
        const dtStoredOffMeshLink* stored = nullptr;
        // An override of exactly -1 means that none is set, and the filter's area cost applies.
        // Any other value replaces the area cost completely instead of scaling it.
        if (poly->GetType() == kNavPolyTypeOffMeshConnection &&
            m_Nav->getStoredOffMeshLink(ref, &stored, nullptr) && stored->costOverride != -1.0f)
            return stored->costOverride;
        return filter->GetAreaCost(poly->GetArea());
    }
    if (const dtDynamicOffMeshLink* con = m_Nav->getDynamicOffMeshLink(ref))
        return con->costOverride != -1.0f ? con->costOverride : filter->GetAreaCost(con->area);
    // An unresolvable reference gets the largest float, so travel over it loses against any
    // ordinary route.
    return FLT_MAX;
}

dtQueryStatus dtNavMeshQuery::beginPathSearch(dtRef startRef, dtRef endRef, const float* startPos,
                                              const float* endPos, const dtQueryFilter* filter)
{
    std::memset(&m_Search, 0, sizeof(m_Search));
    // The state starts out as failed and is changed only once the search can run. After an early
    // return below, continuePathSearch and endPathSearch therefore report failure instead of
    // working on old nodes.
    m_Search.status = kNavStatusFailure;
    m_Search.startRef = startRef;
    m_Search.endRef = endRef;
    NavVCopy(m_Search.startPos, startPos);
    NavVCopy(m_Search.endPos, endPos);
    m_Search.filter = filter;

    if (m_Nav == nullptr || m_NodePool == nullptr || filter == nullptr || startRef == 0 || endRef == 0 ||
        !m_Nav->isValidRef(startRef) || !m_Nav->isValidRef(endRef))
        return kNavStatusFailure | kNavStatusInvalidParam;
    const dtMeshTile* tile = nullptr;
    const dtTilePoly* poly = nullptr;
    m_Nav->getTileAndPoly(startRef, &tile, &poly);
    if ((poly->flags & filter->includeFlags) == 0)
        return kNavStatusFailure;
    // Start and end in one polygon need no search: the status is success right away, no node is
    // created, and the end functions write the single reference themselves.
    if (startRef == endRef)
    {
        m_Search.status = kNavStatusSuccess;
        return kNavStatusSuccess;
    }

    // Both must be cleared together, since the open list holds pointers to pool nodes that are
    // about to be reused.
    m_NodePool->clearNodes();
    m_OpenList->clear();
    float closest[3];
    closestPointOnPoly(startRef, endPos, closest);
    dtSearchNode* start = m_NodePool->getNode(startRef);
    NavVCopy(start->pos, startPos);
    start->cost = 0.0f;
    // The estimate runs from the end position to the nearest point of the start polygon, not from
    // startPos: a polygon 10 units away from the end gives 9.99.
    start->total = NavVDist(endPos, closest) * kSearchHeuristicScale;
    // A plain assignment also clears the parent bits. Parent 0 marks the start of the chain, where
    // storeReversedPath stops.
    start->parentAndFlags = dtSearchNode::kOpen;
    start->id = startRef;
    m_OpenList->push(start);

    // The start is the first fallback, so a search that gets no closer to the end still has a node
    // to build its result from.
    m_Search.lastBestNode = start;
    m_Search.lastBestNodeCost = start->total;
    m_Search.status = kNavStatusInProgress;
    return m_Search.status;
}

// Tries to reach one neighbour from the node just closed. The neighbour gets a pool node, a
// position on the shared portal and a cost through bestNode, and enters the open list if it is new
// or has become cheaper. The parent is skipped, so a path does not step straight back.
void dtNavMeshQuery::expandNeighbour(dtRef neighbourRef, dtRef parentRef, dtRef bestRef,
                                     dtSearchNode* bestNode)
{
    if (neighbourRef == 0 || neighbourRef == parentRef || !passFilter(neighbourRef, m_Search.filter))
        return;
    dtSearchNode* node = m_NodePool->getNode(neighbourRef);
    // A full pool does not stop the search: known neighbours are still found and improved. The
    // status bit accumulates and reaches the caller through the detail bits.
    if (node == nullptr)
    {
        m_Search.status |= kNavStatusOutOfNodes;
        return;
    }
    // The position is chosen on the first visit only. Later visits from other polygons measure
    // their cost to this same point, although they may come through another portal.
    if (!node->isOpen() && !node->isClosed())
    {
        float left[3], right[3];
        if (NavStatusFailed(getPortalEnds(bestRef, neighbourRef, left, right, nullptr, nullptr)))
            return;
        float d[3], e[3];
        NavVSub(d, right, left);
        const float lengthSqr = NavVLenSqr(d);
        // Off-mesh connections give a portal whose ends coincide; the length test keeps the
        // division below from running on zero.
        if (lengthSqr > 0.0001f)
        {
            NavVSub(e, bestNode->pos, left);
            // Takes the point of the portal nearest to the previous position but keeps it 5% away
            // from either end. On a portal 2 units long, a projection at t = 1.3 is clamped to
            // 0.95 and lands 1.9 units from the left end.
            const float t = NavClamp(NavVDot(e, d) / lengthSqr, 0.05f, 0.95f);
            NavVMad(node->pos, left, d, t);
        }
        else
            NavVCopy(node->pos, left);
    }

    // The leg is charged at the rate of the polygon being crossed, bestRef, not of the one being
    // entered: 4 units over ground of cost 2 add 8.
    float cost =
        bestNode->cost + NavVDist(node->pos, bestNode->pos) * getCostMultiplier(m_Search.filter, bestRef);
    float heuristic = 0.0f;
    float closest[3];
    // In the end polygon the last leg to the end position is added as real cost and the heuristic
    // stays 0. The node's total is then the full cost of the route, so it is compared fairly with
    // the estimates of other open nodes.
    if (neighbourRef == m_Search.endRef)
        cost += NavVDist(node->pos, m_Search.endPos) * getCostMultiplier(m_Search.filter, neighbourRef);
    else if (!NavStatusFailed(closestPointOnPoly(neighbourRef, m_Search.endPos, closest)))
        heuristic = NavVDist(m_Search.endPos, closest) * kSearchHeuristicScale;
    else if (const dtDynamicOffMeshLink* con = m_Nav->getDynamicOffMeshLink(neighbourRef))
    {
        // A dynamic link has no polygon to measure from, so the nearer of its two ends gives the
        // estimate. Using the farther one could overrate links that lead towards the goal.
        const float toStart = NavVDist(m_Search.endPos, con->start);
        const float toEnd = NavVDist(m_Search.endPos, con->end);
        heuristic = toStart < toEnd ? toStart : toEnd;
    }

    // Remembers the node with the smallest estimate as the result in case the end is not reached.
    // Cost plays no part, and on a tie the earlier node stays.
    if (heuristic < m_Search.lastBestNodeCost)
    {
        m_Search.lastBestNodeCost = heuristic;
        m_Search.lastBestNode = node;
    }
    const float total = cost + heuristic;
    if (node->isOpen() && total >= node->total)
        return;
    // A closed node that became strictly cheaper goes on to be opened again; equal totals are
    // dropped, which also avoids pointless repeats.
    if (node->isClosed() && total >= node->total)
        return;

    // Must be read before the flags change, because it decides below whether the node already sits
    // in the heap.
    const bool wasOpen = node->isOpen();
    node->setParent(m_NodePool->getNodeIndex(bestNode));
    node->setClosed(false);
    node->id = neighbourRef;
    node->cost = cost;
    node->total = total;
    // An open node got here only with a lower total, which is what modify expects. A new or
    // reopened node is not in the heap and has to be pushed; calling modify for it would find
    // nothing and lose it.
    if (wasOpen)
        m_OpenList->modify(node);
    else
    {
        node->setOpen(true);
        m_OpenList->push(node);
    }
}

// Closes up to maxIterations nodes and then returns, so a long search can be spread over several
// calls. All progress lives in m_Search, the node pool and the open list, which must stay
// untouched in between. doneIterations is not written when the call returns before the loop.
dtQueryStatus dtNavMeshQuery::continuePathSearch(int maxIterations, int* doneIterations)
{
    if (!NavStatusInProgress(m_Search.status))
        return m_Search.status;
    // The mesh can change between two calls, so both ends are checked again each time.
    if (!m_Nav->isValidRef(m_Search.startRef) || !m_Nav->isValidRef(m_Search.endRef))
    {
        m_Search.status = kNavStatusFailure;
        return kNavStatusFailure;
    }
    int iterations = 0;
    auto report = [&]
    {
        if (doneIterations != nullptr)
            *doneIterations = iterations;
    };
    while (iterations < maxIterations && !m_OpenList->empty())
    {
        dtSearchNode* best = m_OpenList->pop();
        best->setOpen(false);
        best->setClosed(true);
        ++iterations;
        const dtRef bestRef = best->id;
        if (bestRef == m_Search.endRef)
        {
            m_Search.lastBestNode = best;
            // Success replaces the in-progress state, while detail bits such as out of nodes are
            // carried over.
            m_Search.status = kNavStatusSuccess | (m_Search.status & kNavStatusDetailMask);
            report();
            return m_Search.status;
        }

        const dtMeshTile* bestTile = nullptr;
        const dtTilePoly* bestPoly = nullptr;
        if (NavStatusFailed(m_Nav->getTileAndPoly(bestRef, &bestTile, &bestPoly)))
        {
            // A dynamic link has a tile but no polygon, so a failed lookup alone is no error. The
            // search fails only if the tile is gone too.
            bestPoly = nullptr;
            bestTile = m_Nav->getTileOfRef(bestRef);
        }
        if (bestTile == nullptr)
        {
            m_Search.status = kNavStatusFailure;
            report();
            return kNavStatusFailure;
        }
        const dtSearchNode* parent = m_NodePool->getNodeAtIndex(best->parent());
        const dtRef parentRef = parent != nullptr ? parent->id : 0;
        if (parentRef != 0)
        {
            const dtMeshTile* parentTile = nullptr;
            const dtTilePoly* parentPoly = nullptr;
            // A polygon parent must still resolve, whereas a dynamic parent only has to decode and
            // have its tile. Otherwise the route behind this node no longer exists and the search
            // fails.
            const bool dynamic = m_Nav->decodeDynamicLinkRef(parentRef, nullptr, nullptr);
            if (m_Nav->getTileOfRef(parentRef) == nullptr ||
                (!dynamic && NavStatusFailed(m_Nav->getTileAndPoly(parentRef, &parentTile, &parentPoly))))
            {
                m_Search.status = kNavStatusFailure;
                report();
                return kNavStatusFailure;
            }
        }

        // Dynamic links are kept apart from the polygon's own link list, so both are walked. When
        // the closed node is itself a dynamic link, this loop is its only way onward.
        for (const dtTileLink* link = m_Nav->getFirstDynamicLink(bestTile, bestRef); link != nullptr;
             link = m_Nav->getNextDynamicLink(bestTile, link))
            expandNeighbour(link->ref, parentRef, bestRef, best);
        if (bestPoly != nullptr)
        {
            for (uint32_t i = bestPoly->firstLink; i != kNavNullLink; i = bestTile->links[i].next)
                expandNeighbour(bestTile->links[i].ref, parentRef, bestRef, best);
        }
    }
    // Running out of open nodes also counts as success; endPathSearch recognises the missed goal
    // by the id of lastBestNode. If only the iterations ran out, the status stays in progress.
    if (m_OpenList->empty())
        m_Search.status = kNavStatusSuccess | (m_Search.status & kNavStatusDetailMask);
    report();
    return m_Search.status;
}

// Parent links lead from the end to the start, so the first loop turns them round and the second
// writes the references in walking order. For A, B, C with C as the end, A afterwards points to B
// and B to C. The links stay reversed, so the nodes cannot serve the search any more.
int dtNavMeshQuery::storeReversedPath(dtSearchNode* endNode, dtRef* path, int capacity,
                                      dtQueryStatus& details)
{
    // Negative area costs (from data) could make the parent links turn in a circle: the chain is
    // never longer than the pool.
    dtSearchNode* previous = nullptr;
    dtSearchNode* node = endNode;
    int steps = 0;
    do
    {
        // The old parent has to be read before setParent overwrites it. With 3 nodes in the pool
        // the loop runs at most 3 times, even on a circular chain.
        dtSearchNode* next = m_NodePool->getNodeAtIndex(node->parent());
        node->setParent(m_NodePool->getNodeIndex(previous));
        previous = node;
        node = next;
    } while (node != nullptr && ++steps < m_NodePool->getNodeCount());

    int count = 0;
    for (node = previous; node != nullptr; node = m_NodePool->getNodeAtIndex(node->parent()))
    {
        // A short buffer keeps the part nearest the start: 5 polygons with capacity 3 store the
        // first 3.
        if (count >= capacity)
        {
            details |= kNavStatusBufferTooSmall;
            break;
        }
        path[count++] = node->id;
    }
    return count;
}

dtQueryStatus dtNavMeshQuery::endPathSearch(dtRef* path, int* count, int capacity)
{
    *count = 0;
    if (NavStatusFailed(m_Search.status))
    {
        std::memset(&m_Search, 0, sizeof(m_Search));
        return kNavStatusFailure;
    }
    dtQueryStatus details = m_Search.status & kNavStatusDetailMask;
    int stored = 0;
    if (m_Search.startRef == m_Search.endRef)
    {
        if (capacity > 0)
            path[stored++] = m_Search.startRef;
        else
            details |= kNavStatusBufferTooSmall;
    }
    else if (m_Search.lastBestNode != nullptr)
    {
        // Also covers a search that is ended while still in progress: the caller gets the route to
        // the node with the best estimate, marked as partial.
        if (m_Search.lastBestNode->id != m_Search.endRef)
            details |= kNavStatusPartialResult;
        stored = storeReversedPath(m_Search.lastBestNode, path, capacity, details);
    }
    // The state holds a pointer into the pool and its parent links are now reversed, so the search
    // is closed by wiping it.
    std::memset(&m_Search, 0, sizeof(m_Search));
    *count = stored;
    return kNavStatusSuccess | details;
}

dtQueryStatus dtNavMeshQuery::endPathSearchTowards(const dtRef* existing, int size, dtRef* path, int* count,
                                                   int capacity)
{
    *count = 0;
    if (size <= 0)
        return kNavStatusFailure;
    if (NavStatusFailed(m_Search.status))
    {
        std::memset(&m_Search, 0, sizeof(m_Search));
        return kNavStatusFailure;
    }
    dtQueryStatus details = m_Search.status & kNavStatusDetailMask;
    int stored = 0;
    if (m_Search.startRef == m_Search.endRef)
    {
        // No search ran: the pool holds nodes of an earlier one.
        if (capacity > 0)
            path[stored++] = m_Search.startRef;
        else
            details |= kNavStatusBufferTooSmall;
    }
    else
    {
        dtSearchNode* node = nullptr;
        // Looks for the last polygon of the existing corridor that the search has reached, and the
        // path is built to that one instead of to lastBestNode. For an existing A, B, C, D with
        // only A, B and C in the pool, the path leads to C. findNode is used because getNode would
        // create the missing nodes.
        for (int i = size - 1; i >= 0 && node == nullptr; --i)
            node = m_NodePool->findNode(existing[i]);
        if (node == nullptr)
            return kNavStatusFailure;
        stored = storeReversedPath(node, path, capacity, details);
    }
    std::memset(&m_Search, 0, sizeof(m_Search));
    *count = stored;
    return kNavStatusSuccess | details;
}

// Finds the segment through which a path passes between two linked polygons. Two ground polygons
// share an edge or part of it; if an off-mesh or dynamic link is involved, left and right are the
// same point. Any pair without a link between them fails.
dtQueryStatus dtNavMeshQuery::getPortalEnds(dtRef from, dtRef to, float* left, float* right,
                                            uint8_t* fromType, uint8_t* toType) const
{
    const dtMeshTile* fromTile = nullptr;
    const dtTilePoly* fromPoly = nullptr;
    const dtMeshTile* toTile = nullptr;
    const dtTilePoly* toPoly = nullptr;
    if (NavStatusFailed(m_Nav->getTileAndPoly(from, &fromTile, &fromPoly)))
    {
        fromPoly = nullptr;
        fromTile = m_Nav->getTileOfRef(from);
        if (fromTile == nullptr || !m_Nav->decodeDynamicLinkRef(from, nullptr, nullptr))
            return kNavStatusFailure | kNavStatusInvalidParam;
    }
    if (NavStatusFailed(m_Nav->getTileAndPoly(to, &toTile, &toPoly)))
    {
        toPoly = nullptr;
        toTile = m_Nav->getTileOfRef(to);
        if (toTile == nullptr || !m_Nav->decodeDynamicLinkRef(to, nullptr, nullptr))
            return kNavStatusFailure | kNavStatusInvalidParam;
    }
    // Without a polygon the reference is a dynamic link, which is reported as an off-mesh
    // connection so that callers treat both kinds alike. The types are written before the link is
    // looked up, so they may be set even if the call fails.
    const uint8_t fromKind = fromPoly ? fromPoly->GetType() : kNavPolyTypeOffMeshConnection;
    const uint8_t toKind = toPoly ? toPoly->GetType() : kNavPolyTypeOffMeshConnection;
    if (fromType != nullptr)
        *fromType = fromKind;
    if (toType != nullptr)
        *toType = toKind;

    if (fromPoly != nullptr && toPoly != nullptr)
    {
        const dtTileLink* link = nullptr;
        for (uint32_t i = fromPoly->firstLink; i != kNavNullLink; i = fromTile->links[i].next)
        {
            if (fromTile->links[i].ref == to)
            {
                link = &fromTile->links[i];
                break;
            }
        }
        if (link == nullptr)
            return kNavStatusFailure | kNavStatusInvalidParam;
        if (fromKind == kNavPolyTypeOffMeshConnection)
        {
            // For a link leaving an off-mesh connection, edge is the number of the connection's
            // own vertex where the path gets off, hence the range check against its vertices.
            if (link->edge >= fromPoly->vertCount)
                return kNavStatusFailure | kNavStatusInvalidParam;
            NavVCopy(left, &fromTile->verts[fromPoly->verts[link->edge] * 3]);
            NavVCopy(right, left);
            return kNavStatusSuccess;
        }
        if (toKind == kNavPolyTypeOffMeshConnection)
        {
            // When entering a connection, the ground polygon's link does not say which end is
            // meant. The connection's link back to that polygon does, so its vertex is used.
            for (uint32_t i = toPoly->firstLink; i != kNavNullLink; i = toTile->links[i].next)
            {
                const dtTileLink& back = toTile->links[i];
                if (back.ref == from && back.edge < toPoly->vertCount)
                {
                    NavVCopy(left, &toTile->verts[toPoly->verts[back.edge] * 3]);
                    NavVCopy(right, left);
                    return kNavStatusSuccess;
                }
            }
            return kNavStatusFailure | kNavStatusInvalidParam;
        }
        if (link->edge >= fromPoly->vertCount)
            return kNavStatusFailure | kNavStatusInvalidParam;
        const float* va = &fromTile->verts[fromPoly->verts[link->edge] * 3];
        // The modulo closes the polygon: edge 3 of a quad runs from vertex 3 to vertex 0.
        const float* vb = &fromTile->verts[fromPoly->verts[(link->edge + 1) % fromPoly->vertCount] * 3];
        NavVCopy(left, va);
        NavVCopy(right, vb);
        // Across a tile border the neighbour may touch only part of the edge, given in 255ths of
        // its length. On an edge of 10 units, bmin 51 and bmax 204 cut the portal to the stretch
        // from 2 to 8. Links inside a tile use the whole edge.
        if (link->side != kNavSideInside && (link->bmin != 0 || link->bmax != 255))
        {
            NavVLerp(left, va, vb, (float)link->bmin / 255.0f);
            NavVLerp(right, va, vb, (float)link->bmax / 255.0f);
        }
        return kNavStatusSuccess;
    }

    // At least one side is a dynamic link here, so the connecting link comes from the dynamic list
    // of the starting side.
    const dtTileLink* link = nullptr;
    for (const dtTileLink* candidate = m_Nav->getFirstDynamicLink(fromTile, from); candidate != nullptr;
         candidate = m_Nav->getNextDynamicLink(fromTile, candidate))
    {
        if (candidate->ref == to)
        {
            link = candidate;
            break;
        }
    }
    if (link == nullptr)
        return kNavStatusFailure;
    const dtDynamicOffMeshLink* con = m_Nav->getDynamicOffMeshLink(from);
    if (con == nullptr)
        con = m_Nav->getDynamicOffMeshLink(to);
    if (con == nullptr)
        return kNavStatusFailure;
    // Edge 0 stands for the start of the dynamic link, any other value for its end.
    NavVCopy(left, link->edge == 0 ? con->start : con->end);
    NavVCopy(right, left);
    return kNavStatusSuccess;
}

// Pulls a string through the corridor. From an apex, a left and a right side are narrowed portal
// by portal; when one side crosses the other, the crossed side's point becomes a corner and the
// new apex, and scanning resumes from there. A corridor of one polygon skips this and yields just
// start and end.
dtQueryStatus dtNavMeshQuery::buildStraightPath(const float* startPos, const float* endPos,
                                                const dtRef* corridor, int size, float* points,
                                                uint8_t* flags, dtRef* refs, int* count, int capacity) const
{
    *count = 0;
    if (size <= 0 || corridor[0] == 0 || capacity <= 0)
        return kNavStatusFailure | kNavStatusInvalidParam;
    int stored = 0;
    bool stalled = false;
    dtQueryStatus status = AppendStraightPathCorner(startPos, kStraightPathStart, corridor[0], points, flags,
                                                    refs, stored, capacity);
    if (status != kNavStatusInProgress)
    {
        *count = stored;
        return status;
    }

    if (size > 1)
    {
        float apex[3], left[3], right[3];
        NavVCopy(apex, startPos);
        NavVCopy(left, startPos);
        NavVCopy(right, startPos);
        // Each index remembers the portal at which that side was last narrowed, so a restart knows
        // where its new apex lies in the corridor.
        int apexIndex = 0, leftIndex = 0, rightIndex = 0;
        uint8_t leftType = 0, rightType = 0;
        dtRef leftRef = corridor[0], rightRef = corridor[0];
        // Each restart of the funnel moves its apex along the corridor or adds a corner; one that
        // does neither (corners whose arithmetic overflowed to NaN compare unequal to themselves)
        // would loop for ever, so the path ends there.
        int restartIndex = -1, storedAtRestart = stored;
        auto stalls = [&]
        {
            // The first restart cannot count as stalled, since restartIndex begins at -1 and
            // apexIndex is at least 0.
            stalled = apexIndex <= restartIndex && stored == storedAtRestart;
            restartIndex = apexIndex;
            storedAtRestart = stored;
            return stalled;
        };

        for (int i = 0; i < size; ++i)
        {
            float l[3], r[3];
            uint8_t toType = 0;
            if (i + 1 < size)
            {
                uint8_t fromType = 0;
                if (NavStatusFailed(getPortalEnds(corridor[i], corridor[i + 1], l, r, &fromType, &toType)))
                {
                    // Two corridor polygons are no longer connected. The path then ends at the
                    // point of the current polygon's boundary found for the end position, and is
                    // reported as partial; if even that fails, the corners stored so far remain in
                    // count.
                    float clamped[3];
                    if (NavStatusFailed(clampToPolyBoundary(corridor[i], endPos, clamped)))
                    {
                        *count = stored;
                        return kNavStatusFailure | kNavStatusInvalidParam;
                    }
                    status = AppendStraightPathCorner(clamped, 0, corridor[i], points, flags, refs, stored,
                                                      capacity);
                    *count = stored;
                    return kNavStatusSuccess | kNavStatusPartialResult |
                           (stored >= capacity ? kNavStatusBufferTooSmall : 0);
                }
                float t;
                // Skips the first portal if the start lies within 0.001 units of it (the limit is
                // squared), because from there its ends give the funnel no useful opening.
                if (i == 0 && distPointSegmentSqr2D(apex, l, r, t) < 0.000001f)
                    continue;
            }
            else
            {
                // The end position acts as a last portal of zero width, so the loop also finds the
                // corners that lie before it. Its nextRef of 0 later marks a side as coming from
                // the end.
                NavVCopy(l, endPos);
                NavVCopy(r, endPos);
            }
            const dtRef nextRef = i + 1 < size ? corridor[i + 1] : 0;

            if (triArea2D(apex, right, r) <= 0.0f)
            {
                // The right side moves if the funnel is still closed at the apex or if the new
                // point stays short of the left side. Otherwise it has crossed over, and the left
                // point becomes a corner. A point that would widen the funnel fails the test above
                // and is ignored.
                if (pointsEqual(apex, right) || triArea2D(apex, left, r) > 0.0f)
                {
                    NavVCopy(right, r);
                    rightRef = nextRef;
                    rightType = toType;
                    rightIndex = i;
                }
                else
                {
                    // A side with ref 0 was taken from the end position, so this corner finishes
                    // the path and the append returns success. The type tells whether an off-mesh
                    // connection begins at the corner.
                    const uint8_t flag = leftRef == 0 ? kStraightPathEnd
                                                      : (leftType == kNavPolyTypeOffMeshConnection
                                                             ? kStraightPathOffMeshConnection
                                                             : 0);
                    status =
                        AppendStraightPathCorner(left, flag, leftRef, points, flags, refs, stored, capacity);
                    if (status != kNavStatusInProgress)
                    {
                        *count = stored;
                        return status;
                    }
                    NavVCopy(apex, left);
                    apexIndex = leftIndex;
                    NavVCopy(left, apex);
                    // With both sides on the apex the funnel is closed, so the next portal is
                    // accepted unconditionally.
                    NavVCopy(right, apex);
                    leftIndex = rightIndex = apexIndex;
                    if (stalls())
                        break;
                    // The loop's increment follows: if the left side was set at portal 3 and the
                    // crossing shows at portal 7, scanning goes on at 4.
                    i = apexIndex;
                    continue;
                }
            }
            // The same steps mirrored: the left side narrows, and if it crosses the right one, the
            // right point becomes the corner.
            if (triArea2D(apex, left, l) >= 0.0f)
            {
                if (pointsEqual(apex, left) || triArea2D(apex, right, l) < 0.0f)
                {
                    NavVCopy(left, l);
                    leftRef = nextRef;
                    leftType = toType;
                    leftIndex = i;
                }
                else
                {
                    const uint8_t flag = rightRef == 0 ? kStraightPathEnd
                                                       : (rightType == kNavPolyTypeOffMeshConnection
                                                              ? kStraightPathOffMeshConnection
                                                              : 0);
                    status = AppendStraightPathCorner(right, flag, rightRef, points, flags, refs, stored,
                                                      capacity);
                    if (status != kNavStatusInProgress)
                    {
                        *count = stored;
                        return status;
                    }
                    NavVCopy(apex, right);
                    apexIndex = rightIndex;
                    NavVCopy(left, apex);
                    NavVCopy(right, apex);
                    leftIndex = rightIndex = apexIndex;
                    if (stalls())
                        break;
                    i = apexIndex;
                    continue;
                }
            }
        }
    }

    // A last corner already at the end position is dropped and written again, so that it carries
    // the end flag and ref 0 instead of those of a portal. If start and end coincide, a single end
    // point remains.
    if (stored > 0 && pointsEqual(&points[(stored - 1) * 3], endPos))
        --stored;
    if (stored < capacity)
    {
        NavVCopy(&points[stored * 3], endPos);
        if (flags != nullptr)
            flags[stored] = kStraightPathEnd;
        if (refs != nullptr)
            refs[stored] = 0;
        ++stored;
    }
    *count = stored;
    // Buffer too small is also set when the end took the last free slot: start, one corner and end
    // with capacity 3 report it although the path is complete.
    return kNavStatusSuccess | (stalled ? kNavStatusPartialResult : 0) |
           (stored >= capacity ? kNavStatusBufferTooSmall : 0);
}
