/*
 * Serialises navigation tiles and tile sets into flat byte blocks. A tile is written in one pass:
 * the header's counts and the bounds tree are worked out first, then each block is appended in a
 * fixed order, from vertices through polygons, links and detail triangles to the tree and the
 * off-mesh records. The counts in the header must match what the later loops append, so a change
 * to one needs the same change in the other. A tile set wraps finished tiles, each with its
 * reference and size in front.
 */
#include "Tools/NavMeshBuilder/Builder/NavTileWriter.h"

#include "Runtime/Navigation/Core/NavMeshGeometry.h"
#include "Runtime/Navigation/Core/TiledNavMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Tree boxes are stored in sixteenths of a world unit, so 16 bits reach about 4095 units from the
// tile's corner.
constexpr float kBoundsTreeQuantFactor = 16.0f;

// Copies the record's bytes as they lie in memory, so the output has the layout and byte order of
// the machine that writes it. T has to be trivially copyable.
template <class T> void AppendRecord(std::vector<uint8_t>& out, const T& record)
{
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &record, sizeof(T));
}

// The box of one polygon in quantised units, relative to the tile's lower corner.
struct BoundsItem
{
    uint16_t bmin[3];
    uint16_t bmax[3];
    int polygon;
};

// Appends the tree over items begin to end in depth-first order, each node before its children; n
// items give 2n - 1 nodes. The range must not be empty, as an empty one would never reach the
// single-item case that ends the recursion. The items are reordered on the way.
void BuildBoundsSubtree(std::vector<BoundsItem>& items, int begin, int end, std::vector<dtBoundsNode>& nodes)
{
    const int count = end - begin;
    dtBoundsNode node = {};
    for (int axis = 0; axis < 3; ++axis)
    {
        node.bmin[axis] = 0xFFFF;
        node.bmax[axis] = 0;
    }
    for (int i = begin; i < end; ++i)
        for (int axis = 0; axis < 3; ++axis)
        {
            node.bmin[axis] = std::min(node.bmin[axis], items[i].bmin[axis]);
            node.bmax[axis] = std::max(node.bmax[axis], items[i].bmax[axis]);
        }
    if (count == 1)
    {
        // A leaf holds a polygon index, zero or more; inner nodes get a negative number, which
        // tells the two apart.
        node.i = items[begin].polygon;
        nodes.push_back(node);
        return;
    }
    // The position is kept rather than a reference, because the recursive calls grow the vector
    // and may move its contents.
    const size_t at = nodes.size();
    nodes.push_back(node);
    int axis = 0;
    int longest = node.bmax[0] - node.bmin[0];
    for (int a = 1; a < 3; ++a)
        if (node.bmax[a] - node.bmin[a] > longest)
        {
            longest = node.bmax[a] - node.bmin[a];
            axis = a;
        }
    // Sorts along the longest axis by the sum of both bounds, which is twice the centre. The sum
    // is computed as int, so it cannot wrap at 16 bits.
    std::sort(items.begin() + begin, items.begin() + end,
              [axis](const BoundsItem& a, const BoundsItem& b)
              { return a.bmin[axis] + a.bmax[axis] < b.bmin[axis] + b.bmax[axis]; });
    // With two or more items neither half is empty: 3 items split into 1 and 2.
    const int split = begin + count / 2;
    BuildBoundsSubtree(items, begin, split, nodes);
    BuildBoundsSubtree(items, split, end, nodes);
    // The size of the subtree, negated, is known only now that both halves are in; it tells how
    // far to jump to skip them. With 3 items the root at 0 gets -5 and the inner node at 2 gets
    // -3.
    nodes[at].i = -(int)(nodes.size() - at);
}

// Lower bounds round down and upper bounds up, so the stored box never shrinks within the range:
// 37.3 becomes 37 or 38. Clamping comes before the cast, since converting a float that does not
// fit is undefined.
uint16_t QuantiseDown(float value)
{
    return (uint16_t)std::clamp(std::floor(value), 0.0f, 65535.0f);
}
uint16_t QuantiseUp(float value)
{
    return (uint16_t)std::clamp(std::ceil(value), 0.0f, 65535.0f);
}

// The number of bits needed to tell v values apart: 1 gives 0, 5 and 8 both give 3. The limit of
// 31 keeps the shift defined.
uint32_t WriterLog2NextPowerOfTwo(uint32_t v)
{
    uint32_t bits = 0;
    while ((1u << bits) < v && bits < 31)
        ++bits;
    return bits;
}
} // namespace

// Expects polygons of 3 to 6 vertices with valid indices; the triangle counts below rely on at
// least three.
std::vector<uint8_t> WriteNavTile(const NavTileSource& tile)
{
    const int groundCount = (int)tile.polys.size();
    const int linkCount = (int)tile.offMeshLinks.size();
    // Each off-mesh link adds its two end points after the tile's own vertices.
    const int vertCount = (int)(tile.verts.size() / 3) + 2 * linkCount;
    int edgeCount = 0;
    for (const NavTilePolySource& poly : tile.polys)
        edgeCount += (int)poly.verts.size();

    dtTileHeader header = {};
    header.magic = kNavTileMagic;
    header.version = kNavTileVersion;
    header.x = tile.x;
    header.y = tile.y;
    header.layer = tile.layer;
    header.polyCount = groundCount + linkCount;
    header.vertCount = vertCount;
    // Space for four links per edge and per off-mesh link, plus the tile's extra: 64 squares
    // without off-mesh links need 256 * 4 = 1024 plus extraLinks.
    header.maxLinkCount = edgeCount * 4 + linkCount * 4 + tile.extraLinks;
    header.detailMeshCount = groundCount;
    // Height-mesh tiles keep their triangles on detail vertices of their own (copies of the
    // polygon's), which the height query reads; other tiles fan over the polygon's vertices.
    int detailVertCount = 0;
    if (tile.heightMesh)
        for (const NavTilePolySource& poly : tile.polys)
            detailVertCount += (int)poly.verts.size();
    header.detailVertCount = detailVertCount;
    int triCount = 0;
    // A fan over n vertices has n - 2 triangles, so a square has 2.
    for (const NavTilePolySource& poly : tile.polys)
        triCount += (int)poly.verts.size() - 2;
    header.detailTriCount = triCount;
    header.offMeshConCount = linkCount;
    header.offMeshBase = groundCount;
    header.flags = tile.heightMesh ? kNavTileHeightMeshFlag : 0;
    header.walkableHeight = tile.walkableHeight;
    header.walkableRadius = tile.walkableRadius;
    header.walkableClimb = tile.walkableClimb;
    std::memcpy(header.bmin, tile.bmin, sizeof(header.bmin));
    std::memcpy(header.bmax, tile.bmax, sizeof(header.bmax));
    header.bvQuantFactor = kBoundsTreeQuantFactor;

    std::vector<dtBoundsNode> nodes;
    // Without ground polygons there is no tree, which also keeps the empty range away from the
    // recursion.
    if (tile.boundsTree && groundCount > 0)
    {
        std::vector<BoundsItem> items;
        for (int i = 0; i < groundCount; ++i)
        {
            BoundsItem item = {};
            float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
            for (uint16_t v : tile.polys[i].verts)
                for (int axis = 0; axis < 3; ++axis)
                {
                    lo[axis] = std::min(lo[axis], tile.verts[v * 3 + axis]);
                    hi[axis] = std::max(hi[axis], tile.verts[v * 3 + axis]);
                }
            for (int axis = 0; axis < 3; ++axis)
            {
                item.bmin[axis] = QuantiseDown((lo[axis] - tile.bmin[axis]) * kBoundsTreeQuantFactor);
                item.bmax[axis] = QuantiseUp((hi[axis] - tile.bmin[axis]) * kBoundsTreeQuantFactor);
            }
            item.polygon = i;
            items.push_back(item);
        }
        BuildBoundsSubtree(items, 0, (int)items.size(), nodes);
    }
    header.bvNodeCount = (int)nodes.size();

    std::vector<uint8_t> out;
    out.reserve(NavTileDataSizeForCounts(header));
    AppendRecord(out, header);
    for (float v : tile.verts)
        AppendRecord(out, v);
    for (const NavTileOffMeshSource& link : tile.offMeshLinks)
    {
        for (int k = 0; k < 3; ++k)
            AppendRecord(out, link.start[k]);
        for (int k = 0; k < 3; ++k)
            AppendRecord(out, link.end[k]);
    }
    // Must agree with the order the vertices were written in above: with 81 ground vertices, link
    // 0 uses 81 and 82, link 1 uses 83 and 84.
    const int firstLinkVertex = (int)(tile.verts.size() / 3);
    for (const NavTilePolySource& source : tile.polys)
    {
        dtTilePoly poly = {};
        poly.firstLink = kNavNullLink;
        poly.vertCount = (uint8_t)source.verts.size();
        // Edges beyond the end of a short neighbour list count as walls.
        for (size_t k = 0; k < source.verts.size(); ++k)
        {
            poly.verts[k] = source.verts[k];
            poly.neis[k] = k < source.neis.size() ? source.neis[k] : 0;
        }
        poly.flags = source.flags != 0 ? source.flags : NavAreaFlag(source.area);
        poly.areaAndType = (uint8_t)(source.area & 0x3F);
        AppendRecord(out, poly);
    }
    for (int i = 0; i < linkCount; ++i)
    {
        const NavTileOffMeshSource& link = tile.offMeshLinks[i];
        dtTilePoly poly = {};
        poly.firstLink = kNavNullLink;
        poly.vertCount = 2;
        poly.verts[0] = (uint16_t)(firstLinkVertex + 2 * i);
        poly.verts[1] = (uint16_t)(firstLinkVertex + 2 * i + 1);
        poly.flags = NavAreaFlag(link.area);
        // The low six bits hold the area and the top two the polygon type.
        poly.areaAndType = (uint8_t)((link.area & 0x3F) | (kNavPolyTypeOffMeshConnection << 6));
        AppendRecord(out, poly);
    }
    // The link table is written as blank entries, so that it takes up the full size the header
    // states.
    const dtTileLink emptyLink = {0, kNavNullLink, 0, 0, 0, 0};
    for (int i = 0; i < header.maxLinkCount; ++i)
        AppendRecord(out, emptyLink);
    // Running offsets into the shared detail arrays: for squares on a height-mesh tile the second
    // polygon starts at vertex 4 and triangle 2. On other tiles vertBase stays 0.
    uint32_t triBase = 0, vertBase = 0;
    for (const NavTilePolySource& source : tile.polys)
    {
        dtDetailSubMesh mesh = {};
        mesh.vertBase = vertBase;
        mesh.triBase = triBase;
        mesh.vertCount = tile.heightMesh ? (uint16_t)source.verts.size() : 0;
        mesh.triCount = (uint16_t)(source.verts.size() - 2);
        triBase += mesh.triCount;
        vertBase += mesh.vertCount;
        AppendRecord(out, mesh);
    }
    if (tile.heightMesh)
        for (const NavTilePolySource& source : tile.polys)
            for (uint16_t v : source.verts)
                for (int k = 0; k < 3; ++k)
                    AppendRecord(out, tile.verts[v * 3 + k]);
    for (const NavTilePolySource& source : tile.polys)
    {
        const int n = (int)source.verts.size();
        // Indices below n mean the polygon's own vertices, those from n on its detail vertices. A
        // square gives 0 1 2 and 0 2 3, or 4 5 6 and 4 6 7 on a height-mesh tile.
        const uint16_t base = tile.heightMesh ? (uint16_t)n : 0;
        for (int j = 0; j + 2 < n; ++j)
        {
            dtDetailTri tri = {{base, (uint16_t)(base + j + 1), (uint16_t)(base + j + 2)}, 0};
            AppendRecord(out, tri);
        }
    }
    for (const dtBoundsNode& node : nodes)
        AppendRecord(out, node);
    for (int i = 0; i < linkCount; ++i)
    {
        const NavTileOffMeshSource& source = tile.offMeshLinks[i];
        dtStoredOffMeshLink link = {};
        std::memcpy(link.pos, source.start, sizeof(source.start));
        std::memcpy(link.pos + 3, source.end, sizeof(source.end));
        link.rad = source.radius;
        link.costOverride = -1.0f;
        // Points at the link's polygon, which was written after the ground polygons in the same
        // order.
        link.poly = (uint16_t)(groundCount + i);
        link.flags = source.bidirectional ? kNavOffMeshBidirectional : 0;
        link.side = classifyOffMeshPoint(source.end, tile.bmin, tile.bmax);
        link.userId = source.userId;
        AppendRecord(out, link);
    }
    return out;
}

// From the top: a single 1, the slot, then zero polygon bits. With 4 tiles and 320 polygons the
// slot takes 2 bits and the polygon 9, so slot 3 gives 2048 + 1536 = 3584. The two widths together
// must stay below 32 for the shift to be defined.
uint32_t NavTileSetRef(const dtNavMeshSetup& setup, int slot)
{
    const uint32_t tileBits = WriterLog2NextPowerOfTwo((uint32_t)std::max(setup.maxTiles, 1));
    const uint32_t polyBits = WriterLog2NextPowerOfTwo((uint32_t)std::max(setup.maxPolys, 1));
    return (1u << (polyBits + tileBits)) | ((uint32_t)slot << polyBits);
}

// The entries keep their order, and their data follows each record header without padding, so the
// stored size is what leads to the next record.
std::vector<uint8_t> WriteNavTileSet(const dtNavMeshSetup& setup, const std::vector<NavTileSetEntry>& tiles)
{
    std::vector<uint8_t> out;
    dtTileSetHeader header = {};
    header.magic = kNavTileSetMagic;
    header.version = kNavTileSetVersion;
    header.numTiles = (int32_t)tiles.size();
    header.setup = setup;
    AppendRecord(out, header);
    for (const NavTileSetEntry& entry : tiles)
    {
        dtTileSetRecordHeader record = {entry.tileRef, (int32_t)entry.data.size()};
        AppendRecord(out, record);
        out.insert(out.end(), entry.data.begin(), entry.data.end());
    }
    return out;
}
