// Linking of dtNavMesh tiles (inside a tile, across borders, off-mesh connections to the ground),
// the removal of border links, and the queries that work on one tile at a time.
#include "Runtime/Navigation/Core/NavMeshGeometry.h"
#include "Runtime/Navigation/Core/NavMeshVector.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"

#include <cfloat>
#include <cmath>

namespace
{
// Capacity of the array visitPolys hands to getTilesAt for a single grid cell.
constexpr int kTileLinkMaxTilesPerCell = 32;
// Polygons handed to a callback at once: a tile with 70 hits is delivered by visitPolysInTile in
// three calls, of 32, 32 and 6.
constexpr int kVisitBatchSize = 32;

// Takes a link from the tile's free list; kNavNullLink when the area is used up.
uint32_t TakeTileLink(dtMeshTile* tile)
{
    if (tile->linksFreeList == kNavNullLink)
        return kNavNullLink;
    const uint32_t index = tile->linksFreeList;
    tile->linksFreeList = tile->links[index].next;
    return index;
}

// Overwrites the link's next field, so a caller walking a polygon's list must read next and unhook
// the link before giving it back.
void GiveTileLink(dtMeshTile* tile, uint32_t index)
{
    tile->links[index].next = tile->linksFreeList;
    tile->linksFreeList = index;
}

// Creates a link at the head of the polygon's list; silently nothing when none is free.
void PushTileLink(dtMeshTile* tile, dtTilePoly& poly, dtRef ref, uint8_t edge, uint8_t side, uint8_t bmin,
                  uint8_t bmax)
{
    const uint32_t index = TakeTileLink(tile);
    if (index == kNavNullLink)
        return;
    dtTileLink& link = tile->links[index];
    link.ref = ref;
    link.edge = edge;
    link.side = side;
    link.bmin = bmin;
    link.bmax = bmax;
    // The new link takes over the old head before firstLink moves to it; in the reverse order the
    // link would point at itself and the rest of the list would be lost.
    link.next = poly.firstLink;
    poly.firstLink = index;
}

// Flattens a border edge to two dimensions: [0] is the coordinate along the border (z for sides 0
// and 4, x for 2 and 6), [1] the height. The ends are ordered by [0] alone and each keeps its own
// height, so bmin[1] may exceed bmax[1]. On side 0, va (10, 1, 8) and vb (10, 3, 5) give bmin (5,
// 3) and bmax (8, 1).
void getEdgeSlab(const float* va, const float* vb, int side, float* bmin, float* bmax)
{
    if (side == 0 || side == 4)
    {
        if (va[2] < vb[2])
        {
            bmin[0] = va[2], bmin[1] = va[1];
            bmax[0] = vb[2], bmax[1] = vb[1];
        }
        else
        {
            bmin[0] = vb[2], bmin[1] = vb[1];
            bmax[0] = va[2], bmax[1] = va[1];
        }
    }
    else if (side == 2 || side == 6)
    {
        if (va[0] < vb[0])
        {
            bmin[0] = va[0], bmin[1] = va[1];
            bmax[0] = vb[0], bmax[1] = vb[1];
        }
        else
        {
            bmin[0] = vb[0], bmin[1] = vb[1];
            bmax[0] = va[0], bmax[1] = va[1];
        }
    }
    else
    {
        // Any other side gives an empty slab at 0. SlabsOverlap with a positive px rejects two of
        // these, since minU becomes px and maxU -px, so such sides get no border links.
        bmin[0] = bmin[1] = bmax[0] = bmax[1] = 0.0f;
    }
}

// Decides whether two flattened edges share a stretch of border at a compatible height. Both are
// shortened by px at each end, so edges that only meet at a point don't count: 0 to 5 against 5 to
// 9 with px 0.01 gives minU 5.01 and maxU 4.99, no overlap.
bool SlabsOverlap(const float* amin, const float* amax, const float* bmin, const float* bmax, float px,
                  float yTolerance)
{
    const float minU = std::fmax(amin[0] + px, bmin[0] + px);
    const float maxU = std::fmin(amax[0] - px, bmax[0] - px);
    if (minU > maxU)
        return false;
    // Each edge is treated as the line y = d * u + k and evaluated at both ends of the shared
    // stretch. Passing the test above implies a width of about 2 * px for both slabs, which keeps
    // these divisors away from zero.
    const float ad = (amax[1] - amin[1]) / (amax[0] - amin[0]);
    const float ak = amin[1] - ad * amin[0];
    const float bd = (bmax[1] - bmin[1]) / (bmax[0] - bmin[0]);
    const float bk = bmin[1] - bd * bmin[0];
    const float aMinY = ad * minU + ak;
    const float aMaxY = ad * maxU + ak;
    const float bMinY = bd * minU + bk;
    const float bMaxY = bd * maxU + bk;
    const float dmin = bMinY - aMinY;
    const float dmax = bMaxY - aMaxY;
    // Height differences of opposite sign mean the edges cross within the shared stretch, so they
    // connect however far apart their ends are.
    if (dmin * dmax < 0.0f)
        return true;
    // Squares are compared to ignore the sign of the difference. A tolerance of 0.5 accepts a gap
    // of up to 1.0, and one end within it is enough.
    const float threshold = (yTolerance * 2.0f) * (yTolerance * 2.0f);
    return dmin * dmin <= threshold || dmax * dmax <= threshold;
}

// The coordinate across the border, the one getEdgeSlab leaves out; two edges can touch only if it
// nearly agrees.
float SlabCoordinate(const float* v, int side)
{
    return (side == 0 || side == 4) ? v[0] : v[2];
}

// For a polygon of 4 vertices, index 3 reads the polygon's own verts[3], and index 6 reads detail
// vertex vertBase + 2.
void ResolveDetailVertex(const dtMeshTile* tile, const dtTilePoly* poly, const dtDetailSubMesh& mesh,
                         uint16_t index, const float** out)
{
    if (index < poly->vertCount)
        *out = &tile->verts[poly->verts[index] * 3];
    else
        *out = &tile->detailVerts[(mesh.vertBase + (index - poly->vertCount)) * 3];
}

// Keeps the closest polygon over all batches of a visit. It holds the centre by pointer, so the
// caller's array must outlive the query.
class NearestQuery final : public dtQueryCallback
{
  public:
    NearestQuery(const dtNavMesh& mesh, const float* center) : m_Mesh(mesh), m_Center(center) {}

    void process(const dtMeshTile* tile, const dtRef* refs, const dtTilePoly* const* polys,
                 int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            float closest[3];
            m_Mesh.closestPointOnTileTris(tile, polys[i], m_Center, closest);
            const float d = NavVDistSqr(m_Center, closest);
            // Strictly less, so the first polygon visited wins a tie. A polygon without triangles
            // comes back at FLT_MAX, whose squared distance overflows to infinity and can't win.
            if (d < nearestDistSqr)
            {
                nearestDistSqr = d;
                nearestRef = refs[i];
                NavVCopy(nearestPoint, closest);
            }
        }
    }

    // Stays 0 when nothing was found; nearestPoint is then still the zero vector and must not be
    // taken for a result.
    dtRef nearestRef = 0;
    float nearestDistSqr = FLT_MAX;
    float nearestPoint[3] = {0, 0, 0};

  private:
    const dtNavMesh& m_Mesh;
    const float* m_Center;
};
} // namespace

// Starts every polygon's link list afresh, so it has to run before the other linking steps add to
// this tile; run later, it would drop their links from the lists without returning them to the
// free list.
void dtNavMesh::linkInternalEdges(dtMeshTile* tile)
{
    const dtTileHeader* header = tile->header;
    const dtRef base = getTileBaseRef(tile);
    for (int i = 0; i < header->polyCount; ++i)
    {
        dtTilePoly& poly = tile->polys[i];
        // Set ahead of the type test so that off-mesh polygons, which get no edge links here, also
        // begin with an empty list.
        poly.firstLink = kNavNullLink;
        if (poly.GetType() == kNavPolyTypeOffMeshConnection)
            continue;
        // Counts down because PushTileLink inserts at the head: linked edges 0, 2 and 3 end up in
        // the list in that order.
        for (int j = poly.vertCount - 1; j >= 0; --j)
        {
            const uint16_t nei = poly.neis[j];
            if (nei == 0 || (nei & kNavExternalLink) != 0)
                continue;
            // neis stores the neighbour plus one to keep 0 free for walls, so a value of 5 links
            // to polygon 4. The index sits in the lowest bits of a reference and can be or-ed into
            // the base.
            PushTileLink(tile, poly, base | (dtRef)(nei - 1), (uint8_t)j, kNavSideInside, 0, 0);
        }
    }
}

// Adds links in one direction, from tile's border polygons to target's; the way back needs a
// second call with the tiles exchanged. A side of -1 accepts border edges of every direction.
void dtNavMesh::linkTileBorders(dtMeshTile* tile, dtMeshTile* target, int side)
{
    if (tile == nullptr || target == nullptr)
        return;
    const dtTileHeader* header = tile->header;
    for (int i = 0; i < header->polyCount; ++i)
    {
        dtTilePoly& poly = tile->polys[i];
        const int vertCount = poly.vertCount;
        for (int j = 0; j < vertCount; ++j)
        {
            if ((poly.neis[j] & kNavExternalLink) == 0)
                continue;
            const int dir = poly.neis[j] & 0xFF;
            if (side != -1 && dir != side)
                continue;
            const float* va = &tile->verts[poly.verts[j] * 3];
            const float* vb = &tile->verts[poly.verts[(j + 1) % vertCount] * 3];
            dtRef refs[4];
            float ranges[4 * 2];
            // The target's matching edge carries the opposite side number. An edge gets at most
            // four links; further neighbours are left out.
            const int found = findTouchingPolys(va, vb, target, NavOppositeSide(dir), refs, ranges, 4);
            for (int k = 0; k < found; ++k)
            {
                const uint32_t index = TakeTileLink(tile);
                // Running out of links ends the work on this edge, and the links already made stay
                // in place.
                if (index == kNavNullLink)
                    break;
                dtTileLink& link = tile->links[index];
                link.ref = refs[k];
                link.edge = (uint8_t)j;
                link.side = (uint8_t)dir;
                link.bmin = 0;
                link.bmax = 0;
                link.next = poly.firstLink;
                poly.firstLink = index;
                if (dir == 0 || dir == 4 || dir == 2 || dir == 6)
                {
                    // Turns the shared range from world coordinates into fractions of the edge
                    // measured from va. An edge that runs towards lower coordinates yields them
                    // reversed, hence the swap: va at 10, vb at 0 and a range of 2.5 to 5 give
                    // 0.75 and 0.5, stored as 127 and 191.
                    const int axis = (dir == 0 || dir == 4) ? 2 : 0;
                    float tmin = (ranges[k * 2 + 0] - va[axis]) / (vb[axis] - va[axis]);
                    float tmax = (ranges[k * 2 + 1] - va[axis]) / (vb[axis] - va[axis]);
                    if (tmin > tmax)
                    {
                        const float t = tmin;
                        tmin = tmax;
                        tmax = t;
                    }
                    // Clamped first because rounding may push a fraction slightly outside 0 to 1,
                    // which would not fit the byte after scaling. The cast truncates.
                    link.bmin = (uint8_t)(NavClamp(tmin, 0.0f, 1.0f) * 255.0f);
                    link.bmax = (uint8_t)(NavClamp(tmax, 0.0f, 1.0f) * 255.0f);
                }
            }
        }
    }
}

// Removes the links from tile into target and returns them to tile's free list. Links held by
// target are not touched, so a full separation takes a call each way.
void dtNavMesh::unlinkTileBorders(dtMeshTile* tile, dtMeshTile* target)
{
    if (tile == nullptr || target == nullptr)
        return;
    // The slot comes from pointer distance, so target must be an element of m_Tiles.
    const uint32_t targetSlot = (uint32_t)(target - m_Tiles);
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        dtTilePoly& poly = tile->polys[i];
        uint32_t index = poly.firstLink;
        uint32_t previous = kNavNullLink;
        while (index != kNavNullLink)
        {
            // Read before GiveTileLink reuses the field for the free list.
            const uint32_t next = tile->links[index].next;
            if (tile->links[index].side != kNavSideInside &&
                decodePolyIdTile(tile->links[index].ref) == targetSlot)
            {
                // Without a predecessor the link is the head and firstLink moves on; otherwise the
                // predecessor bypasses it. previous advances only past links that stay, so several
                // removals in a row still join up.
                if (previous == kNavNullLink)
                    poly.firstLink = next;
                else
                    tile->links[previous].next = next;
                GiveTileLink(tile, index);
            }
            else
                previous = index;
            index = next;
        }
    }
}

// Collects target's polygons whose border edge touches va-vb. side is the side as seen from
// target. ranges receives a low and high coordinate along the border for each hit, and hits beyond
// capacity are ignored.
int dtNavMesh::findTouchingPolys(const float* va, const float* vb, const dtMeshTile* target, int side,
                                 dtRef* refs, float* ranges, int capacity) const
{
    if (target == nullptr)
        return 0;
    float amin[2], amax[2];
    getEdgeSlab(va, vb, side, amin, amax);
    const float apos = SlabCoordinate(va, side);
    const uint16_t wanted = (uint16_t)(kNavExternalLink | (uint16_t)side);
    const dtRef base = getTileBaseRef(target);
    constexpr float kSlabTolerance = 0.01f;
    int count = 0;
    for (int i = 0; i < target->header->polyCount; ++i)
    {
        const dtTilePoly& poly = target->polys[i];
        const int vertCount = poly.vertCount;
        for (int j = 0; j < vertCount; ++j)
        {
            if (poly.neis[j] != wanted)
                continue;
            const float* vc = &target->verts[poly.verts[j] * 3];
            const float* vd = &target->verts[poly.verts[(j + 1) % vertCount] * 3];
            const float bpos = SlabCoordinate(vc, side);
            if (std::fabs(apos - bpos) > kSlabTolerance)
                continue;
            float bmin[2], bmax[2];
            getEdgeSlab(vc, vd, side, bmin, bmax);
            // The height tolerance is the climb of the target tile, not of the tile that owns
            // va-vb.
            if (!SlabsOverlap(amin, amax, bmin, bmax, kSlabTolerance, target->header->walkableClimb))
                continue;
            if (count < capacity)
            {
                refs[count] = base | (dtRef)i;
                // The range comes from the full slabs, not the shortened ones used for the test: 0
                // to 10 against 4 to 15 records 4 to 10.
                ranges[count * 2 + 0] = std::fmax(amin[0], bmin[0]);
                ranges[count * 2 + 1] = std::fmin(amax[0], bmax[0]);
                ++count;
            }
            // One matching edge settles the polygon, so it can't appear twice in refs.
            break;
        }
    }
    return count;
}

// Ties both ends of the tile's stored connections to ground polygons of the same tile.
// linkInternalEdges must have run, since links are added to lists it initialises.
void dtNavMesh::linkOffMeshLinksInTile(dtMeshTile* tile)
{
    const dtTileHeader* header = tile->header;
    const dtRef base = getTileBaseRef(tile);
    for (int i = 0; i < header->offMeshConCount; ++i)
    {
        const dtStoredOffMeshLink& con = tile->offMeshCons[i];
        dtTilePoly& poly = tile->polys[con.poly];
        const float extents[3] = {con.rad, header->walkableClimb, con.rad};
        for (int k = 0; k < 2; ++k)
        {
            // The start belongs to this tile, but an end marked with another side lies in a
            // neighbour and is left to linkBorderOffMeshLinks.
            if (k == 1 && con.side != kNavSideInside)
                continue;
            const float* p = &con.pos[k * 3];
            float nearest[3];
            const dtRef ref = findNearestPolyInTile(tile, p, extents, nearest);
            if (ref == 0)
                continue;
            // The search used a box, whose corners reach beyond the radius. With rad 1, a point
            // off by 0.9 in both x and z is at squared distance 1.62 and is refused. Height is not
            // counted; the box limits it.
            if ((nearest[0] - p[0]) * (nearest[0] - p[0]) + (nearest[2] - p[2]) * (nearest[2] - p[2]) >
                con.rad * con.rad)
                continue;
            // Moves the connection's vertex onto the mesh, which is the position
            // getOffMeshLinkEndPoints later returns. The stored con.pos keeps its original value.
            NavVCopy(&tile->verts[poly.verts[k] * 3], nearest);
            // The edge number records which end the link serves, 0 for the start and 1 for the
            // end; getOffMeshLinkEndPoints derives the direction of travel from it.
            PushTileLink(tile, poly, ref, (uint8_t)k, kNavSideInside, 0, 0);
            // The ground at the end gets a link back only for a bidirectional connection; without
            // it a one-way connection can't be entered from there.
            if (k == 1 && (con.flags & kNavOffMeshBidirectional) == 0)
                continue;
            // Edge 0xFF marks a link that leaves from no particular edge of the ground polygon.
            dtTilePoly& ground = tile->polys[decodePolyIdPoly(ref)];
            PushTileLink(tile, ground, base | (dtRef)con.poly, 0xFF, kNavSideInside, 0, 0);
        }
    }
}

// Handles connections that start in target and end in tile, so the connection polygon is in target
// and the ground polygon in tile. Both tiles' polygon lists must already be initialised.
void dtNavMesh::linkBorderOffMeshLinks(dtMeshTile* tile, dtMeshTile* target, int side)
{
    if (tile == nullptr || target == nullptr)
        return;
    const uint8_t opposite = side == -1 ? kNavSideInside : (uint8_t)NavOppositeSide(side);
    const dtRef targetBase = getTileBaseRef(target);
    for (int i = 0; i < target->header->offMeshConCount; ++i)
    {
        const dtStoredOffMeshLink& con = target->offMeshCons[i];
        if (con.side != opposite)
            continue;
        dtTilePoly& poly = target->polys[con.poly];
        const float extents[3] = {con.rad, target->header->walkableClimb, con.rad};
        // The second point of pos, the end; the start is handled by linkOffMeshLinksInTile.
        const float* p = &con.pos[3];
        float nearest[3];
        const dtRef ref = findNearestPolyInTile(tile, p, extents, nearest);
        if (ref == 0)
            continue;
        if ((nearest[0] - p[0]) * (nearest[0] - p[0]) + (nearest[2] - p[2]) * (nearest[2] - p[2]) >
            con.rad * con.rad)
            continue;
        NavVCopy(&target->verts[poly.verts[1] * 3], nearest);
        // The link comes from target's own free list, because a link index is meaningful only
        // within the tile that holds it.
        PushTileLink(target, poly, ref, 1, opposite, 0, 0);
        if ((con.flags & kNavOffMeshBidirectional) != 0)
        {
            dtTilePoly& ground = tile->polys[decodePolyIdPoly(ref)];
            PushTileLink(tile, ground, targetBase | (dtRef)con.poly, 0xFF, (uint8_t)(side & 0xFF), 0, 0);
        }
    }
}

// Returns 0 when no polygon is found; nearest is then still written, with zeros, so callers must
// test the reference first.
dtRef dtNavMesh::findNearestPolyInTile(const dtMeshTile* tile, const float* center, const float* extents,
                                       float* nearest) const
{
    NearestQuery query(*this, center);
    visitPolysInTile(tile, center, extents, query);
    if (nearest != nullptr)
        NavVCopy(nearest, query.nearestPoint);
    return query.nearestRef;
}

// Tries every triangle of the polygon and keeps the nearest point. With no triangle to try,
// closest remains at FLT_MAX in all three components.
void dtNavMesh::closestPointOnTileTris(const dtMeshTile* tile, const dtTilePoly* poly, const float* pos,
                                       float* closest) const
{
    NavVSet(closest, FLT_MAX, FLT_MAX, FLT_MAX);
    float best = FLT_MAX;
    auto consider = [&](const float* a, const float* b, const float* c)
    {
        float point[3];
        closestPointOnTriangle(pos, a, b, c, point);
        const float d = NavVDistSqr(pos, point);
        if (d < best)
        {
            best = d;
            NavVCopy(closest, point);
        }
    };
    // With this flag the polygon itself is the surface, split into a fan around vertex 0: five
    // vertices give (0,1,2), (0,2,3) and (0,3,4).
    if ((tile->header->flags & kNavTileHeightMeshFlag) != 0)
    {
        for (int i = 1; i + 1 < poly->vertCount; ++i)
            consider(&tile->verts[poly->verts[0] * 3], &tile->verts[poly->verts[i] * 3],
                     &tile->verts[poly->verts[i + 1] * 3]);
        return;
    }
    // Detail meshes are indexed like polygons, so poly must point into this tile's array. A
    // polygon past the last detail mesh has no surface to measure.
    const int index = (int)(poly - tile->polys);
    if (index >= tile->header->detailMeshCount)
        return;
    const dtDetailSubMesh& mesh = tile->detailMeshes[index];
    for (int t = 0; t < mesh.triCount; ++t)
    {
        const dtDetailTri& tri = tile->detailTris[mesh.triBase + t];
        const float* v[3];
        for (int k = 0; k < 3; ++k)
            ResolveDetailVertex(tile, poly, mesh, tri.v[k], &v[k]);
        consider(v[0], v[1], v[2]);
    }
}

// Reports polygons whose bounds meet the box center ± extents. The test is on bounds alone, so a
// callback needing an exact hit must check further.
void dtNavMesh::visitPolysInTile(const dtMeshTile* tile, const float* center, const float* extents,
                                 dtQueryCallback& callback) const
{
    float qmin[3], qmax[3];
    NavVSub(qmin, center, extents);
    NavVAdd(qmax, center, extents);
    dtRef refs[kVisitBatchSize];
    const dtTilePoly* polys[kVisitBatchSize];
    int batch = 0;
    const dtRef base = getTileBaseRef(tile);
    auto add = [&](int index)
    {
        // Flushed only when another polygon arrives, so a full batch may still be waiting when the
        // walk ends; the call at the bottom delivers it.
        if (batch == kVisitBatchSize)
        {
            callback.process(tile, refs, polys, batch);
            batch = 0;
        }
        refs[batch] = base | (dtRef)index;
        polys[batch] = &tile->polys[index];
        ++batch;
    };

    const dtTileHeader* header = tile->header;
    if (tile->bvTree != nullptr)
    {
        // Quantised bounds of the query box inside the tile; a box that is not finite meets nothing.
        int low[3], high[3];
        const float q = header->bvQuantFactor;
        for (int axis = 0; axis < 3; ++axis)
        {
            if (!std::isfinite(qmin[axis]) || !std::isfinite(qmax[axis]))
                return;
            // Clamping to the tile's bounds keeps the value in the range the nodes are quantised
            // over. A box outside the tile is pressed onto its face and can still match nodes
            // there.
            const float lo =
                NavClamp(qmin[axis], header->bmin[axis], header->bmax[axis]) - header->bmin[axis];
            const float hi =
                NavClamp(qmax[axis], header->bmin[axis], header->bmax[axis]) - header->bmin[axis];
            // Rounds outwards, low down to an even value and high up to an odd one, so
            // quantisation can't lose a polygon. With q = 10, lo 1.35 becomes 13 and then 12,
            // while hi 1.75 becomes 18 and then 19.
            low[axis] = (int)(q * lo) & 0xFFFE;
            high[axis] = (int)(q * hi + 1) | 1;
        }
        const dtBoundsNode* node = tile->bvTree;
        const dtBoundsNode* end = tile->bvTree + header->bvNodeCount;
        // Walks the tree without a stack, relying on each subtree being stored directly after its
        // root. An overlapping inner node or any leaf moves on by one; a missed inner node with i
        // = -7 jumps 7 entries, past its whole subtree.
        while (node < end)
        {
            const bool overlap = node->bmin[0] <= high[0] && node->bmax[0] >= low[0] &&
                                 node->bmin[1] <= high[1] && node->bmax[1] >= low[1] &&
                                 node->bmin[2] <= high[2] && node->bmax[2] >= low[2];
            const bool leaf = node->i >= 0;
            if (leaf && overlap)
                add(node->i);
            if (overlap || leaf)
                ++node;
            else
                node += -node->i;
        }
    }
    else
    {
        // Without a tree each polygon's bounds are built from its vertices, and off-mesh
        // connections are passed over.
        for (int i = 0; i < header->polyCount; ++i)
        {
            const dtTilePoly& poly = tile->polys[i];
            if (poly.GetType() == kNavPolyTypeOffMeshConnection)
                continue;
            float bmin[3], bmax[3];
            NavVCopy(bmin, &tile->verts[poly.verts[0] * 3]);
            NavVCopy(bmax, bmin);
            for (int j = 1; j < poly.vertCount; ++j)
            {
                NavVMin(bmin, &tile->verts[poly.verts[j] * 3]);
                NavVMax(bmax, &tile->verts[poly.verts[j] * 3]);
            }
            if (bmin[0] <= qmax[0] && bmax[0] >= qmin[0] && bmin[1] <= qmax[1] && bmax[1] >= qmin[1] &&
                bmin[2] <= qmax[2] && bmax[2] >= qmin[2])
                add(i);
        }
    }
    if (batch > 0)
        callback.process(tile, refs, polys, batch);
}

// Finds the grid cells under the box and visits their tiles. The grid's y runs along world z, and
// height plays no part in choosing cells.
dtQueryStatus dtNavMesh::visitPolys(const float* center, const float* extents,
                                    dtQueryCallback& callback) const
{
    // floor rather than a plain cast, because a cast would round -0.5 to cell 0 instead of -1.
    // With origin 0 and width 32, a centre of 70 and extent of 10 cover cells 1 to 2.
    const float minXf = std::floor((center[0] - extents[0] - m_Origin[0]) / m_TileWidth);
    const float maxXf = std::floor((center[0] + extents[0] - m_Origin[0]) / m_TileWidth);
    const float minYf = std::floor((center[2] - extents[2] - m_Origin[2]) / m_TileHeight);
    const float maxYf = std::floor((center[2] + extents[2] - m_Origin[2]) / m_TileHeight);
    // Cells outside the range any tile can hold hold nothing (this also keeps the conversion defined).
    constexpr float kCellLimit = (float)(1 << 28);
    const float lowX = NavClamp(minXf, -kCellLimit, kCellLimit),
                highX = NavClamp(maxXf, -kCellLimit, kCellLimit);
    const float lowY = NavClamp(minYf, -kCellLimit, kCellLimit),
                highY = NavClamp(maxYf, -kCellLimit, kCellLimit);
    // The negated form also catches a bound that is still NaN. An empty range, as from a negative
    // extent, is a success with nothing visited.
    if (!(lowX <= highX) || !(lowY <= highY))
        return kNavStatusSuccess;
    const int minX = (int)lowX, maxX = (int)highX, minY = (int)lowY, maxY = (int)highY;
    // A box over more cells than there are tile slots visits the tiles themselves.
    if (((double)maxX - minX + 1.0) * ((double)maxY - minY + 1.0) > (double)m_MaxTiles)
    {
        for (int slot = 0; slot < m_MaxTiles; ++slot)
        {
            const dtMeshTile* tile = &m_Tiles[slot];
            // A null header marks a slot without a tile.
            if (tile->header != nullptr && tile->header->x >= minX && tile->header->x <= maxX &&
                tile->header->y >= minY && tile->header->y <= maxY)
                visitPolysInTile(tile, center, extents, callback);
        }
        return kNavStatusSuccess;
    }
    dtMeshTile* tiles[kTileLinkMaxTilesPerCell];
    for (int y = minY; y <= maxY; ++y)
    {
        for (int x = minX; x <= maxX; ++x)
        {
            const int count = getTilesAt(x, y, tiles, kTileLinkMaxTilesPerCell);
            for (int i = 0; i < count; ++i)
                visitPolysInTile(tiles[i], center, extents, callback);
        }
    }
    return kNavStatusSuccess;
}

// Gives the end points in the order of travel, judged by prevRef, the polygon the connection is
// entered from. On failure neither output is written.
dtQueryStatus dtNavMesh::getOffMeshLinkEndPoints(dtRef prevRef, dtRef ref, float* startPos,
                                                 float* endPos) const
{
    if (const dtDynamicOffMeshLink* dynamic = getDynamicOffMeshLink(ref))
    {
        const dtMeshTile* tile = getTileOfRef(ref);
        for (const dtTileLink* link = getFirstDynamicLink(tile, ref); link != nullptr;
             link = getNextDynamicLink(tile, link))
        {
            if (link->ref != prevRef)
                continue;
            // The link back to prevRef tells which end was entered: edge 0 keeps start to end,
            // edge 1 reverses it. Without a usable link to prevRef a dynamic connection fails.
            if (link->edge == 0)
            {
                NavVCopy(startPos, dynamic->startOnMesh);
                NavVCopy(endPos, dynamic->endOnMesh);
                return kNavStatusSuccess;
            }
            if (link->edge == 1)
            {
                NavVCopy(startPos, dynamic->endOnMesh);
                NavVCopy(endPos, dynamic->startOnMesh);
                return kNavStatusSuccess;
            }
            return kNavStatusFailure;
        }
        return kNavStatusFailure;
    }
    const dtMeshTile* tile = nullptr;
    const dtTilePoly* poly = nullptr;
    if (NavStatusFailed(getTileAndPoly(ref, &tile, &poly)))
        return kNavStatusFailure;
    if (poly->GetType() != kNavPolyTypeOffMeshConnection)
        return kNavStatusFailure;
    // A baked connection is assumed to run forwards. It is reversed only when its edge 0 link, the
    // ground at the start, leads somewhere other than prevRef; prevRef is not checked against the
    // far end.
    int first = 0, second = 1;
    for (uint32_t i = poly->firstLink; i != kNavNullLink; i = tile->links[i].next)
    {
        if (tile->links[i].edge == 0)
        {
            if (tile->links[i].ref != prevRef)
            {
                first = 1;
                second = 0;
            }
            break;
        }
    }
    NavVCopy(startPos, &tile->verts[poly->verts[first] * 3]);
    NavVCopy(endPos, &tile->verts[poly->verts[second] * 3]);
    return kNavStatusSuccess;
}
