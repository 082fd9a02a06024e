/*
 * Turns the text form of a navigation mesh into the bytes of a tile set. Parsing fills a
 * NavMeshDescription, and the tile builder lays one grid of points over the whole mesh, then cuts
 * it into tiles whose cells are square polygons with neighbour entries. The set-up record and the
 * tiles are both derived from the same description, so their cell counts agree. The building
 * functions check nothing themselves: they rely on the limits the parser enforces, such as
 * positive tile counts and 1 to 64 cells along a tile's side.
 */
#include "Tools/NavMeshBuilder/Builder/NavMeshDescription.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace
{
// The corners may come in either order, and the edges count as inside. A point on the shared edge
// of two rectangles therefore belongs to both.
bool InsideRect(const NavMeshDescription::Rect& rect, float x, float z)
{
    return x >= std::min(rect.x0, rect.x1) && x <= std::max(rect.x0, rect.x1) &&
           z >= std::min(rect.z0, rect.z1) && z <= std::max(rect.z0, rect.z1);
}

// A small deterministic generator for the jitter (the same mesh on every machine).
uint32_t NextJitterValue(uint32_t& state)
{
    // A xorshift step: a state of zero would stay zero for good, so the caller has to start from
    // another value.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Reads four coordinates, and a fifth number when withValue is set; otherwise the value stays 0.
// Words left over on the line are not looked at.
bool ReadRect(std::istringstream& in, NavMeshDescription::Rect& rect, bool withValue)
{
    rect.value = 0.0f;
    in >> rect.x0 >> rect.z0 >> rect.x1 >> rect.z1;
    if (withValue)
        in >> rect.value;
    return !in.fail();
}

// Any word but "on" or "off" gives false and leaves the switch as it was.
bool ReadSwitch(std::istringstream& in, bool& out)
{
    std::string word;
    in >> word;
    if (word == "on")
        out = true;
    else if (word == "off")
        out = false;
    else
        return false;
    return true;
}
} // namespace

// Starts from the defaults and applies the statements in order: a repeated setting replaces the
// earlier one, while holes, steps, areas and links add up. After a failure the description holds
// whatever was read up to then, so the caller should use it only when the result is true.
bool ParseNavMeshDescription(const std::string& text, NavMeshDescription& out, std::string& error)
{
    out = NavMeshDescription();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        // The comment goes before the keyword is read, so a line with nothing but a comment counts
        // as blank. It has already been counted, which keeps the line numbers in errors right.
        const size_t comment = line.find('#');
        if (comment != std::string::npos)
            line.erase(comment);
        std::istringstream in(line);
        std::string keyword;
        if (!(in >> keyword))
            continue;
        bool ok = true;
        if (keyword == "origin")
            ok = !(in >> out.origin[0] >> out.origin[1] >> out.origin[2]).fail();
        else if (keyword == "tiles")
            // Divided, not multiplied: the product of two large counts overflows.
            ok = !(in >> out.tilesX >> out.tilesZ).fail() && out.tilesX > 0 && out.tilesZ > 0 &&
                 out.tilesX <= 4096 / out.tilesZ;
        else if (keyword == "tile-size")
            ok = !(in >> out.tileSize).fail() && out.tileSize > 0.0f;
        else if (keyword == "cell-size")
            ok = !(in >> out.cellSize).fail() && out.cellSize > 0.0f;
        else if (keyword == "agent")
            ok = !(in >> out.agentRadius >> out.agentHeight >> out.agentClimb).fail();
        else if (keyword == "hole")
        {
            NavMeshDescription::Rect rect;
            ok = ReadRect(in, rect, false);
            out.holes.push_back(rect);
        }
        else if (keyword == "step")
        {
            NavMeshDescription::Rect rect;
            ok = ReadRect(in, rect, true);
            out.steps.push_back(rect);
        }
        else if (keyword == "area")
        {
            NavMeshDescription::Rect rect;
            // The area is read as a float like a step height; a fraction is dropped when the tile
            // is built, so 3.7 becomes area 3.
            ok = ReadRect(in, rect, true) && rect.value >= 0.0f && rect.value <= 63.0f;
            out.areas.push_back(rect);
        }
        else if (keyword == "link")
        {
            NavTileOffMeshSource link;
            // A negative radius marks "not given". It is replaced by the agent radius only after
            // the last line, because an agent statement may follow the link.
            link.radius = -1.0f;
            ok = !(in >> link.start[0] >> link.start[1] >> link.start[2] >> link.end[0] >> link.end[1] >>
                   link.end[2])
                      .fail();
            std::string option;
            // Options may come in any order; the loop ends at the end of the line or at the first
            // one that is malformed or unknown.
            while (ok && in >> option)
            {
                if (option == "oneway")
                    link.bidirectional = false;
                else if (option == "radius")
                    ok = !(in >> link.radius).fail();
                else if (option == "area")
                {
                    // Read through an int, since a stream would take a uint8_t as a single
                    // character: "7" would give 55, its character code.
                    int area = 0;
                    ok = !(in >> area).fail() && area >= 0 && area <= 63;
                    link.area = (uint8_t)area;
                }
                else
                    ok = false;
            }
            out.links.push_back(link);
        }
        else if (keyword == "bvtree")
            ok = ReadSwitch(in, out.boundsTree);
        else if (keyword == "heightmesh")
            ok = ReadSwitch(in, out.heightMesh);
        else if (keyword == "jitter")
            ok = !(in >> out.jitter >> out.jitterSeed).fail() && out.jitter >= 0.0f;
        else
        {
            error = "line " + std::to_string(number) + ": unknown statement '" + keyword + "'";
            return false;
        }
        if (!ok)
        {
            error = "line " + std::to_string(number) + ": malformed '" + keyword + "'";
            return false;
        }
    }
    // Checked after all lines, as the two sizes may be set in either order. The tolerance absorbs
    // float rounding in the division: 8 / 0.5 gives 16 and passes, 8 / 3 gives 2.67 and is
    // refused.
    const float cells = out.tileSize / out.cellSize;
    if (std::fabs(cells - std::round(cells)) > 1e-4f || std::round(cells) < 1.0f || std::round(cells) > 64.0f)
    {
        error = "the tile size must be 1 to 64 cells";
        return false;
    }
    for (NavTileOffMeshSource& link : out.links)
        if (link.radius < 0.0f)
            link.radius = out.agentRadius;
    return true;
}

// Derives the limits of the mesh from the description. The polygon limit is per tile and assumes
// the worst case, a tile without holes that holds every link.
dtNavMeshSetup NavMeshSetupOf(const NavMeshDescription& d)
{
    dtNavMeshSetup setup = {};
    setup.origin[0] = d.origin[0];
    setup.origin[1] = d.origin[1];
    setup.origin[2] = d.origin[2];
    setup.tileWidth = d.tileSize;
    setup.tileHeight = d.tileSize;
    setup.maxTiles = d.tilesX * d.tilesZ;
    // Rounded rather than truncated: a quotient that falls just below a whole number would
    // otherwise lose a row of cells.
    const int cells = (int)std::lround(d.tileSize / d.cellSize);
    // Room past the baked polygons for the references of connections added at run time.
    constexpr int kRunTimeConnectionRoom = 256;
    // With 8 cells a side and 2 links this is 64 + 2 + 256 = 322.
    setup.maxPolys = cells * cells + (int)d.links.size() + kRunTimeConnectionRoom;
    return setup;
}

// Works in two stages: first the positions of all grid points, then each tile's polygons, which
// pick their vertices from those points. The order of the result matters, because
// BuildNavMeshTileSet takes a tile's index as its slot.
std::vector<NavTileSource> BuildNavMeshTiles(const NavMeshDescription& d)
{
    const int cells = (int)std::lround(d.tileSize / d.cellSize);
    // One more point than cells in each direction: 2 tiles of 8 cells have 16 cells but 17 points.
    const int pointsX = d.tilesX * cells + 1;
    const int pointsZ = d.tilesZ * cells + 1;

    // Grid points shared by the whole mesh, so tiles agree on their borders.
    std::vector<float> pointX(pointsX * pointsZ), pointY(pointsX * pointsZ), pointZ(pointsX * pointsZ);
    // Seed 0 is replaced because the generator cannot leave zero.
    uint32_t state = d.jitterSeed != 0 ? d.jitterSeed : 1;
    for (int j = 0; j < pointsZ; ++j)
        for (int i = 0; i < pointsX; ++i)
        {
            float x = d.origin[0] + (float)i * d.cellSize;
            float z = d.origin[2] + (float)j * d.cellSize;
            float y = d.origin[1];
            // Overlapping steps add up. The test uses the position before the jitter, so moving a
            // point never changes its height.
            for (const NavMeshDescription::Rect& step : d.steps)
                if (InsideRect(step, x, z))
                    y += step.value;
            // Points on tile borders stay on the grid lines so neighbouring tiles still meet.
            const bool onTileLineX = i % cells == 0;
            const bool onTileLineZ = j % cells == 0;
            if (d.jitter > 0.0f)
            {
                // The remainder is 0 to 20000, which maps to -1 to 1: 15000 gives 0.5 times the
                // jitter. Both values are drawn even for points that stay in place, so the draws a
                // point gets depend only on its place in the grid order.
                const float jx = ((float)(NextJitterValue(state) % 20001) / 10000.0f - 1.0f) * d.jitter;
                const float jz = ((float)(NextJitterValue(state) % 20001) / 10000.0f - 1.0f) * d.jitter;
                if (!onTileLineX)
                    x += jx;
                if (!onTileLineZ)
                    z += jz;
            }
            pointX[j * pointsX + i] = x;
            pointY[j * pointsX + i] = y;
            pointZ[j * pointsX + i] = z;
        }

    // Cell numbers here count across the whole mesh, not within a tile. Centres ignore the jitter,
    // so holes and areas pick the same cells with or without it.
    auto cellCentre = [&](int ci, int cj, float& x, float& z)
    {
        x = d.origin[0] + ((float)ci + 0.5f) * d.cellSize;
        z = d.origin[2] + ((float)cj + 0.5f) * d.cellSize;
    };
    auto cellPresent = [&](int ci, int cj)
    {
        if (ci < 0 || cj < 0 || ci >= d.tilesX * cells || cj >= d.tilesZ * cells)
            return false;
        float x, z;
        cellCentre(ci, cj, x, z);
        for (const NavMeshDescription::Rect& hole : d.holes)
            if (InsideRect(hole, x, z))
                return false;
        return true;
    };

    std::vector<NavTileSource> tiles;
    for (int ty = 0; ty < d.tilesZ; ++ty)
        for (int tx = 0; tx < d.tilesX; ++tx)
        {
            NavTileSource tile;
            tile.x = tx;
            tile.y = ty;
            tile.walkableRadius = d.agentRadius;
            tile.walkableHeight = d.agentHeight;
            tile.walkableClimb = d.agentClimb;
            tile.boundsTree = d.boundsTree;
            tile.heightMesh = d.heightMesh;
            tile.bmin[0] = d.origin[0] + (float)tx * d.tileSize;
            tile.bmin[2] = d.origin[2] + (float)ty * d.tileSize;
            tile.bmax[0] = tile.bmin[0] + d.tileSize;
            tile.bmax[2] = tile.bmin[2] + d.tileSize;
            // Reversed extremes, so that the first vertex added sets both the lower and the upper
            // height.
            tile.bmin[1] = 1e30f;
            tile.bmax[1] = -1e30f;

            // Tile-local vertex and polygon numbering.
            std::vector<int> vertexOf((cells + 1) * (cells + 1), -1);
            // Polygon numbers are given out in a pass of their own, because a cell's neighbour
            // entries also name cells that come after it. A cell inside a hole keeps -1.
            std::vector<int> polyOf(cells * cells, -1);
            for (int cj = 0; cj < cells; ++cj)
                for (int ci = 0; ci < cells; ++ci)
                    if (cellPresent(tx * cells + ci, ty * cells + cj))
                        polyOf[cj * cells + ci] = (int)tile.polys.size(), tile.polys.emplace_back();
            // Gives the tile's index of a grid point and adds the vertex on first use, so
            // adjoining cells share it and points used by no cell are left out. At 64 cells a side
            // there are at most 65 * 65 = 4225 vertices, which fits 16 bits.
            auto vertex = [&](int li, int lj) -> uint16_t
            {
                int& index = vertexOf[lj * (cells + 1) + li];
                if (index < 0)
                {
                    // From tile-local to mesh-wide numbering: with 8 cells a side, local column 0
                    // of tile 1 is column 8, the same point as local column 8 of tile 0.
                    const int g = (ty * cells + lj) * pointsX + (tx * cells + li);
                    index = (int)(tile.verts.size() / 3);
                    tile.verts.push_back(pointX[g]);
                    tile.verts.push_back(pointY[g]);
                    tile.verts.push_back(pointZ[g]);
                    tile.bmin[1] = std::min(tile.bmin[1], pointY[g]);
                    tile.bmax[1] = std::max(tile.bmax[1], pointY[g]);
                }
                return (uint16_t)index;
            };
            for (int cj = 0; cj < cells; ++cj)
                for (int ci = 0; ci < cells; ++ci)
                {
                    const int index = polyOf[cj * cells + ci];
                    if (index < 0)
                        continue;
                    NavTilePolySource& poly = tile.polys[index];
                    // (x0,z0) (x0,z1) (x1,z1) (x1,z0): edges face -x, +z, +x, -z.
                    poly.verts = {vertex(ci, cj), vertex(ci, cj + 1), vertex(ci + 1, cj + 1),
                                  vertex(ci + 1, cj)};
                    // These three tables follow the order of the edges above and have to change
                    // together with the vertex order. Edge 0 faces -x, so its neighbour is one
                    // column lower and its border side is 4.
                    const int di[4] = {-1, 0, 1, 0};
                    const int dj[4] = {0, 1, 0, -1};
                    const uint16_t borderSide[4] = {4, 2, 0, 6};
                    poly.neis.resize(4);
                    // An edge on the tile's border is marked external whether or not a cell lies
                    // beyond it, even at the rim of the mesh. Inside the tile, a neighbour is
                    // stored as its index plus one, since 0 means wall: polygon 0 is written as 1.
                    for (int e = 0; e < 4; ++e)
                    {
                        const int ni = ci + di[e], nj = cj + dj[e];
                        if (ni < 0 || nj < 0 || ni >= cells || nj >= cells)
                            poly.neis[e] = (uint16_t)(kNavExternalLink | borderSide[e]);
                        else if (polyOf[nj * cells + ni] >= 0)
                            poly.neis[e] = (uint16_t)(polyOf[nj * cells + ni] + 1);
                        else
                            poly.neis[e] = 0;
                    }
                    float x, z;
                    cellCentre(tx * cells + ci, ty * cells + cj, x, z);
                    // Where areas overlap, the last one in the description wins.
                    for (const NavMeshDescription::Rect& area : d.areas)
                        if (InsideRect(area, x, z))
                            poly.area = (uint8_t)area.value;
                }
            // A tile whose cells are all holes still gets an entry, which keeps the slot order.
            // Its heights are still the reversed extremes, so they are set to the grid's own
            // height.
            if (tile.verts.empty())
                tile.bmin[1] = tile.bmax[1] = d.origin[1];
            // A flat tile would otherwise have a box of no height.
            tile.bmax[1] += 0.01f;
            for (const NavTileOffMeshSource& link : d.links)
            {
                // Floor rather than a plain cast, which would round -0.5 to 0 and pull a start
                // just outside the grid into the first tile. With a tile size of 8 and origin 0, a
                // start at x = 8 belongs to tile 1. A link that starts outside the grid ends up in
                // no tile.
                const int lx = (int)std::floor((link.start[0] - d.origin[0]) / d.tileSize);
                const int lz = (int)std::floor((link.start[2] - d.origin[2]) / d.tileSize);
                if (lx == tx && lz == ty)
                    tile.offMeshLinks.push_back(link);
            }
            // Sized from the links of the whole mesh, since links from other tiles may end here: 2
            // links give 16 + 8 = 24.
            tile.extraLinks = 16 + 4 * (int)d.links.size();
            tiles.push_back(std::move(tile));
        }
    return tiles;
}

// The set-up record used for the references is also the one written to the set, so the bits in
// each reference match it.
std::vector<uint8_t> BuildNavMeshTileSet(const NavMeshDescription& description)
{
    const dtNavMeshSetup setup = NavMeshSetupOf(description);
    std::vector<NavTileSetEntry> entries;
    const std::vector<NavTileSource> tiles = BuildNavMeshTiles(description);
    for (size_t i = 0; i < tiles.size(); ++i)
        entries.push_back(NavTileSetEntry{NavTileSetRef(setup, (int)i), WriteNavTile(tiles[i])});
    return WriteNavTileSet(setup, entries);
}
