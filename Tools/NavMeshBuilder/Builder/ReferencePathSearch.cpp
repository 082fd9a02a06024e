/*
 * Finds a path of polygons with a deliberately plain A* search: nodes live in a vector, and each
 * round scans them all for the cheapest open one. It expands that node over its dynamic and stored
 * links, and stops at the end polygon or when nothing is left open. If the end is not reached, the
 * path leads to the polygon estimated nearest to it and the status says partial. The result also
 * records whether equal totals were met during a scan.
 */
#include "Tools/NavMeshBuilder/Builder/ReferencePathSearch.h"

#include "Runtime/Navigation/Core/NavMeshVector.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"

#include <map>

namespace
{
// Copies a polygon's chain of stored links, following next until the null link.
std::vector<dtTileLink> PolygonLinks(const dtMeshTile* tile, int poly)
{
    std::vector<dtTileLink> links;
    for (uint32_t l = tile->polys[poly].firstLink; l != kNavNullLink; l = tile->links[l].next)
        links.push_back(tile->links[l]);
    return links;
}
} // namespace

// Needs maxNodes of at least 1, since the start takes the first node.
ReferencePathSearchResult RunReferencePathSearch(const dtNavMesh& mesh, const dtNavMeshQuery& query,
                                                 dtRef startRef, dtRef endRef, const float* startPos,
                                                 const float* endPos, const dtQueryFilter& filter,
                                                 int maxNodes)
{
    // The parent is an index, -1 for the start, because pointers would not survive the growth of
    // the vector.
    struct Node
    {
        dtRef id;
        float pos[3];
        float cost, total;
        int parent;
        bool open, closed;
    };
    ReferencePathSearchResult result;
    if (startRef == endRef)
    {
        result.status = kNavStatusSuccess;
        result.path = {startRef};
        return result;
    }
    std::vector<Node> nodes;
    std::map<dtRef, int> byRef;
    // Looks up a polygon's node or creates it. At the limit it returns -1 for new polygons only;
    // known ones are still found.
    auto nodeOf = [&](dtRef ref) -> int
    {
        auto it = byRef.find(ref);
        if (it != byRef.end())
            return it->second;
        if ((int)nodes.size() >= maxNodes)
            return -1;
        nodes.push_back(Node{ref, {0, 0, 0}, 0, 0, -1, false, false});
        byRef[ref] = (int)nodes.size() - 1;
        return (int)nodes.size() - 1;
    };
    float closest[3];
    query.closestPointOnPoly(startRef, endPos, closest);
    const int start = nodeOf(startRef);
    NavVCopy(nodes[start].pos, startPos);
    // Scaling by 0.999 keeps the estimate slightly under the straight distance: 10 units count as
    // 9.99.
    nodes[start].total = NavVDist(endPos, closest) * 0.999f;
    nodes[start].open = true;
    int lastBest = start;
    float lastBestCost = nodes[start].total;
    dtQueryStatus details = 0;

    for (;;)
    {
        int best = -1;
        // The first of several equal nodes wins, so the order of creation matters. The tie flag
        // compares with the best so far: totals 5, 5, 3 set it although the 3 is taken.
        for (int i = 0; i < (int)nodes.size(); ++i)
        {
            if (!nodes[i].open)
                continue;
            if (best >= 0 && nodes[i].total == nodes[best].total)
                result.tie = true;
            if (best < 0 || nodes[i].total < nodes[best].total)
                best = i;
        }
        if (best < 0)
            break;
        nodes[best].open = false;
        nodes[best].closed = true;
        // The end is tested when it is taken, not when it is first seen, so a cheaper way to it
        // can still replace an earlier one.
        if (nodes[best].id == endRef)
        {
            lastBest = best;
            break;
        }
        const dtRef bestRef = nodes[best].id;
        const dtRef parentRef = nodes[best].parent >= 0 ? nodes[nodes[best].parent].id : 0;
        // Dynamic links come before stored ones. This order decides which nodes are created first,
        // and with that how ties and the node limit turn out.
        std::vector<dtRef> neighbours;
        const dtMeshTile* tile = mesh.getTileOfRef(bestRef);
        for (const dtTileLink* l = mesh.getFirstDynamicLink(tile, bestRef); l;
             l = mesh.getNextDynamicLink(tile, l))
            neighbours.push_back(l->ref);
        const dtMeshTile* polyTile = nullptr;
        const dtTilePoly* poly = nullptr;
        if (!NavStatusFailed(mesh.getTileAndPoly(bestRef, &polyTile, &poly)))
            for (const dtTileLink& link : PolygonLinks(polyTile, (int)mesh.decodePolyIdPoly(bestRef)))
                neighbours.push_back(link.ref);
        for (dtRef ref : neighbours)
        {
            // The filter runs before the node lookup, so refused polygons use up no nodes.
            if (ref == 0 || ref == parentRef || !query.passFilter(ref, &filter))
                continue;
            const int n = nodeOf(ref);
            if (n < 0)
            {
                // Running out of nodes does not end the search; it goes on with the polygons it
                // already knows.
                details |= kNavStatusOutOfNodes;
                continue;
            }
            // A node's position is set when it is first reached and kept when a cheaper way is
            // found later. If the portal cannot be had, the node stays unopened and may be tried
            // again from another polygon.
            if (!nodes[n].open && !nodes[n].closed)
            {
                float left[3], right[3];
                if (NavStatusFailed(query.getPortalEnds(bestRef, ref, left, right, nullptr, nullptr)))
                    continue;
                float d[3], e[3];
                NavVSub(d, right, left);
                // Projects the current position onto the portal and keeps it off the ends: a
                // factor of 1.5 becomes 0.95. A portal of 0.01 or shorter uses its left end, which
                // avoids dividing by almost nothing.
                if (NavVLenSqr(d) > 0.0001f)
                {
                    NavVSub(e, nodes[best].pos, left);
                    NavVMad(nodes[n].pos, left, d, NavClamp(NavVDot(e, d) / NavVLenSqr(d), 0.05f, 0.95f));
                }
                else
                    NavVCopy(nodes[n].pos, left);
            }
            float cost = nodes[best].cost +
                         NavVDist(nodes[n].pos, nodes[best].pos) * query.getCostMultiplier(&filter, bestRef);
            float heuristic = 0.0f;
            // The last leg inside the end polygon is a real cost, so it needs no estimate.
            if (ref == endRef)
                cost += NavVDist(nodes[n].pos, endPos) * query.getCostMultiplier(&filter, ref);
            else if (!NavStatusFailed(query.closestPointOnPoly(ref, endPos, closest)))
                heuristic = NavVDist(endPos, closest) * 0.999f;
            // Remembers the polygon nearest to the end for a partial path, judged by the estimate
            // alone and not by the cost so far.
            if (heuristic < lastBestCost)
            {
                lastBestCost = heuristic;
                lastBest = n;
            }
            const float total = cost + heuristic;
            // A closed node is opened again when a cheaper way turns up; an equal total keeps the
            // earlier parent.
            if ((nodes[n].open || nodes[n].closed) && total >= nodes[n].total)
                continue;
            nodes[n].parent = best;
            nodes[n].closed = false;
            nodes[n].open = true;
            nodes[n].cost = cost;
            nodes[n].total = total;
        }
    }
    if (nodes[lastBest].id != endRef)
        details |= kNavStatusPartialResult;
    // Walks back from the last polygon to the start and inserts at the front, so the path comes
    // out in walking order.
    for (int i = lastBest; i >= 0; i = nodes[i].parent)
        result.path.insert(result.path.begin(), nodes[i].id);
    result.status = kNavStatusSuccess | details;
    return result;
}
