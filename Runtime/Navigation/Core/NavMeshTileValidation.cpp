/*
 * Decides whether a block of tile bytes can be used in place, working from the header outward.
 * ValidateNavTileData copies the header, has NavTileDataSizeForCounts turn its counts into a byte
 * total, and compares that with the bytes given before it forms a pointer to an array. It then
 * steps a cursor over the arrays in stored order and hands them to the helpers, which compare
 * stored indices with the header's counts. The helpers do no size checks of their own, so they may
 * run only after the total has been accepted. Nothing in the block is written.
 */
#include "Runtime/Navigation/Core/NavMeshTileValidation.h"

#include "Runtime/Navigation/Core/NavMeshTileFormat.h"

#include <cmath>
#include <cstring>

// Returns 0 for a negative count. That cannot be mistaken for a real size, because even a block
// with no elements needs the header's bytes.
uint64_t NavTileDataSizeForCounts(const dtTileHeader& h)
{
    const int32_t counts[8] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                               h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    for (int32_t count : counts)
        if (count < 0)
            return 0;
    // The sum is done in 64 bits so that large counts cannot wrap to a small total that would pass
    // the size comparison. A vertex is three floats, so 10 vertices add 120 bytes.
    return sizeof(dtTileHeader) + 12ull * (uint64_t)h.vertCount + sizeof(dtTilePoly) * (uint64_t)h.polyCount +
           sizeof(dtTileLink) * (uint64_t)h.maxLinkCount +
           sizeof(dtDetailSubMesh) * (uint64_t)h.detailMeshCount + 12ull * (uint64_t)h.detailVertCount +
           sizeof(dtDetailTri) * (uint64_t)h.detailTriCount + sizeof(dtBoundsNode) * (uint64_t)h.bvNodeCount +
           sizeof(dtStoredOffMeshLink) * (uint64_t)h.offMeshConCount;
}

namespace
{
constexpr dtQueryStatus kTileDataRefused = kNavStatusFailure | kNavStatusInvalidParam;
// Tile cells farther out than this would overflow the neighbour arithmetic.
constexpr int32_t kMaxTileCellCoordinate = 1 << 28;

// Every coordinate a query compares must be a number: a NaN corner never equals itself, which
// stalls the straight-path funnel and makes every area test false.
bool TileFloatsAreFinite(const uint8_t* floats, size_t count)
{
    // count is a number of floats, not points or bytes: 4 vertices are passed as 12. A count of 0
    // passes.
    for (size_t i = 0; i < count; ++i)
    {
        float value;
        std::memcpy(&value, floats + i * sizeof(float), sizeof(float));
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

bool TilePolygonsAreSound(const dtTileHeader& h, const dtTilePoly* polys)
{
    for (int i = 0; i < h.polyCount; ++i)
    {
        const dtTilePoly& poly = polys[i];
        if (poly.vertCount < 2 || poly.vertCount > kNavMaxPolyVerts)
            return false;
        for (int j = 0; j < poly.vertCount; ++j)
        {
            // Vertex indices count from 0, so with 20 vertices the highest accepted value is 19.
            if (poly.verts[j] >= h.vertCount)
                return false;
            const uint16_t nei = poly.neis[j];
            // The bound is inclusive, unlike the vertex one: with 10 polygons, values 0 to 10 pass
            // and 11 fails. Values carrying the external flag do not name a polygon here and skip
            // the range test.
            if ((nei & kNavExternalLink) == 0 && nei > h.polyCount)
                return false;
        }
    }
    return true;
}

bool TileDetailIsSound(const dtTileHeader& h, const dtTilePoly* polys, const dtDetailSubMesh* meshes,
                       const dtDetailTri* tris)
{
    for (int i = 0; i < h.detailMeshCount; ++i)
    {
        const dtDetailSubMesh& mesh = meshes[i];
        // Widening before the addition keeps a base near the 32-bit limit from wrapping round to a
        // small sum. Base 90 with count 10 fits an array of 100; base 91 does not.
        if ((uint64_t)mesh.vertBase + mesh.vertCount > (uint64_t)h.detailVertCount ||
            (uint64_t)mesh.triBase + mesh.triCount > (uint64_t)h.detailTriCount)
            return false;
        // Sub-mesh i belongs to polygon i: its corners name that polygon's vertices or its own.
        const int polyVerts = i < h.polyCount ? polys[i].vertCount : 0;
        for (int t = 0; t < mesh.triCount; ++t)
        {
            const dtDetailTri& tri = tris[mesh.triBase + t];
            // Corner numbers run through the polygon's vertices first and then the sub-mesh's own.
            // A polygon of 4 vertices with 3 detail vertices accepts corners 0 to 6.
            for (int k = 0; k < 3; ++k)
                if (tri.v[k] >= polyVerts + mesh.vertCount)
                    return false;
        }
    }
    return true;
}

bool TileBoundsTreeIsSound(const dtTileHeader& h, const dtBoundsNode* nodes)
{
    if (h.bvNodeCount == 0)
        return true;
    // Queries quantise coordinates inside the tile bounds with the factor.
    const float q = h.bvQuantFactor;
    if (!std::isfinite(q) || q < 0.0f)
        return false;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float span = h.bmax[axis] - h.bmin[axis];
        // The scaled extent has to fit in 16 bits: a span of 100 passes with a factor of 600
        // (60000) and fails with 700 (70000).
        if (!std::isfinite(span) || span < 0.0f || span * q > 65535.0f)
            return false;
    }
    // A leaf names a polygon; an inner node's subtree stays within the array.
    for (int i = 0; i < h.bvNodeCount; ++i)
        if (nodes[i].i >= h.polyCount || (nodes[i].i < 0 && -(int64_t)nodes[i].i > h.bvNodeCount - i))
            return false;
    // For inner nodes the negated value is a step forward through the array: in a tree of 10
    // nodes, node 7 may hold -3, which lands just past the end, but not -4. Negating in 64 bits
    // keeps the lowest 32-bit value from overflowing.
    return true;
}

bool TileOffMeshLinksAreSound(const dtTileHeader& h, const dtTilePoly* polys,
                              const dtStoredOffMeshLink* links)
{
    if (h.offMeshBase < 0)
        return false;
    for (int i = 0; i < h.offMeshConCount; ++i)
    {
        if (links[i].poly >= h.polyCount)
            return false;
        // Seven consecutive floats are read from the start of pos, so the stored layout must keep
        // them adjacent.
        if (!TileFloatsAreFinite(reinterpret_cast<const uint8_t*>(links[i].pos), 7))
            return false;
        // The index was bounded above, so the polygon can be read here. Its type must match
        // because getStoredOffMeshLink refuses polygons of other types.
        const dtTilePoly& poly = polys[links[i].poly];
        if (poly.GetType() != kNavPolyTypeOffMeshConnection)
            return false;
    }
    return true;
}
} // namespace

dtQueryStatus ValidateNavTileData(const uint8_t* data, size_t dataSize)
{
    if (data == nullptr || dataSize < sizeof(dtTileHeader))
        return kTileDataRefused;
    dtTileHeader h;
    std::memcpy(&h, data, sizeof(h));
    if (h.magic != kNavTileMagic)
        return kNavStatusFailure | kNavStatusWrongMagic;
    if (h.version != kNavTileVersion)
        return kNavStatusFailure | kNavStatusWrongVersion;
    const uint64_t needed = NavTileDataSizeForCounts(h);
    // From here on the cursor cannot leave the block, since the sizes it adds up are the ones in
    // this total. Spare bytes after the last array are accepted.
    if (needed == 0 || needed > dataSize)
        return kTileDataRefused;
    if (h.x < -kMaxTileCellCoordinate || h.x > kMaxTileCellCoordinate || h.y < -kMaxTileCellCoordinate ||
        h.y > kMaxTileCellCoordinate)
        return kTileDataRefused;
    // Indices in the block are 16 bits wide.
    if (h.polyCount > 0xFFFF || h.vertCount > 0xFFFF)
        return kTileDataRefused;

    const uint8_t* cursor = data + sizeof(dtTileHeader);
    if (!TileFloatsAreFinite(cursor, 3 * (size_t)h.vertCount))
        return kTileDataRefused;
    cursor += 12 * (size_t)h.vertCount;
    const dtTilePoly* polys = reinterpret_cast<const dtTilePoly*>(cursor);
    cursor += sizeof(dtTilePoly) * (size_t)h.polyCount;
    // Links are stepped over unchecked because AddNavMeshTile rebuilds their free list when the
    // tile goes in.
    cursor += sizeof(dtTileLink) * (size_t)h.maxLinkCount;
    const dtDetailSubMesh* meshes = reinterpret_cast<const dtDetailSubMesh*>(cursor);
    cursor += sizeof(dtDetailSubMesh) * (size_t)h.detailMeshCount;
    if (!TileFloatsAreFinite(cursor, 3 * (size_t)h.detailVertCount))
        return kTileDataRefused;
    cursor += 12 * (size_t)h.detailVertCount;
    const dtDetailTri* tris = reinterpret_cast<const dtDetailTri*>(cursor);
    cursor += sizeof(dtDetailTri) * (size_t)h.detailTriCount;
    const dtBoundsNode* nodes = reinterpret_cast<const dtBoundsNode*>(cursor);
    cursor += sizeof(dtBoundsNode) * (size_t)h.bvNodeCount;
    const dtStoredOffMeshLink* links = reinterpret_cast<const dtStoredOffMeshLink*>(cursor);

    if (!TilePolygonsAreSound(h, polys) || !TileDetailIsSound(h, polys, meshes, tris) ||
        !TileBoundsTreeIsSound(h, nodes) || !TileOffMeshLinksAreSound(h, polys, links))
        return kTileDataRefused;
    return kNavStatusSuccess;
}
