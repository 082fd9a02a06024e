/*
 * Builds two JSON texts from a tile map description: a copy of a base level with the maps added,
 * and an assets file holding their settings and prefab objects. MakeTexts drives the work: it
 * loads the sheet and the base level, then reads, generates and writes the description's maps one
 * at a time. The Json type keeps members in the order they were inserted, so the base level's
 * members come out in the order they were read. Objects refer to each other by file ID and path
 * ID, which makes the counters handing out path IDs and the order of the externals part of the
 * output. The helpers report bad input by throwing through Fail, and MakeTexts turns that into
 * false and an error text.
 */
#include "Tools/SpriteTool/Sheet/TileMapText.h"

#include "Runtime/Core/Files/WholeFile.h"
#include "Tools/SpriteTool/Sheet/CollectionText.h"
#include "Tools/SpriteTool/Sheet/SheetText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

// Named, so that these helpers never meet the sheet reader's in a batched build.
namespace tilemap_text
{
using Json = nlohmann::ordered_json;

// Raw tile values as the map stores them: -1 empty, the id in bits 0-23, flags above.
constexpr int32_t kEmptyTile = -1;
// The flags lie above the 24 id bits, so one value holds both: sprite 5 flipped is 0x1000005, and
// masking with 0xFFFFFF gives 5 again. The empty tile has every bit set, so compare with
// kEmptyTile before masking.
constexpr int32_t kFlipX = 0x1000000;
constexpr int32_t kRotate90 = 0x4000000;
// These class numbers go into a game object's m_Component list, as "first" beside the reference to
// the component. Each must match the "class" text of the object it points to.
constexpr int kTransformClass = 4;
constexpr int kMeshRendererClass = 23;
constexpr int kMeshFilterClass = 33;
constexpr int kBehaviourClass = 114;
// Script objects of the assets file.
constexpr int kSettingsScriptPathID = 2;
constexpr int kSpriteScriptPathID = 3;
// Prefab and settings objects count up from here, which keeps them clear of the two script IDs
// above.
constexpr int kFirstAssetPathID = 10;

// Carries a message from any depth of the helpers to the catch in MakeTexts. It does not derive
// from std::exception, so a handler for that type would not take it.
struct MapError
{
    std::string message;
};

// Being noreturn lets functions such as Generator::Make end in a call to it without returning a
// value.
[[noreturn]] void Fail(const std::string& message)
{
    throw MapError{message};
}

// A small fixed generator, so a seed gives the same map everywhere.
struct Rng
{
    uint32_t state;
    // A state of zero would stay zero through every shift and xor, so seed 0 is replaced by a
    // fixed non-zero value.
    explicit Rng(uint32_t seed) : state(seed != 0 ? seed : 0x9E3779B9u) {}
    uint32_t Next()
    {
        // The shifts and their order define the sequence. Changing either changes every map that
        // is made from an existing seed.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // The upper end is exclusive, so Range(3, 12) gives 3 to 11. hi must be greater than lo, since
    // an equal pair would divide by zero.
    int Range(int lo, int hi) { return lo + (int)(Next() % (uint32_t)(hi - lo)); }
    // Takes the low 24 bits over 2^24, so the result runs from 0 up to but not including 1, and a
    // double holds it exactly.
    double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }
};

// The default is opaque white, which the tint code treats as no tint.
struct Rgba
{
    double r = 1, g = 1, b = 1, a = 1;
};

// The defaults apply when the description leaves a member out; ReadMap insists on the name and the
// id.
struct LayerRecord
{
    std::string name;
    int id = 0;
    double depthStep = 0.1;
    bool solid = true;
    bool tinted = true;
};

// One map of the description after checking. ReadMap guarantees at least one layer, sizes of 1 to
// 4096 and a block of 1 to 256, and the code below indexes and divides on the strength of that.
struct MapRecord
{
    std::string name, generator;
    uint32_t seed = 1;
    int width = 0, height = 0, block = 32, drawOrder = 0;
    bool staggered = false;
    double position[3] = {0, 0, 0};
    double cellSize[2] = {1, 1}, cellOrigin[2] = {0, 0};
    std::vector<LayerRecord> layers;
    // tiles maps a generator's role to a sprite name, prefabs a tile's sprite name to the sprite
    // its prefab shows, and tags a sprite name to its tag.
    std::map<std::string, std::string> tiles, prefabs, tags;
};

// What a generator makes: per layer one raw value a cell, row by row; corner tints or none.
struct MapCells
{
    // Cell (x, y) is at y * width + x. There is one list for each layer of the record, in the same
    // order, and layers a generator does not fill stay all kEmptyTile.
    std::vector<std::vector<int32_t>> layers;
    std::vector<Rgba> corners; // (w + 1) x (h + 1), empty when untinted
    bool tinted = false;
};

// File ID 0 means the file that holds the reference, and higher IDs count its externals from 1.
// Ref(0, 0) is written where there is no object.
Json Ref(int fileID, int pathID)
{
    return Json{{"m_FileID", fileID}, {"m_PathID", pathID}};
}

// Rounds through float, so the text holds the exact value of the single precision number: 0.1 is
// written as 0.10000000149011612.
Json Vec3(double x, double y, double z)
{
    return Json{{"x", (double)(float)x}, {"y", (double)(float)y}, {"z", (double)(float)z}};
}

Json Script(int pathID, const char* className)
{
    return Json{{"pathID", pathID},
                {"class", "MonoScript"},
                {"fields",
                 {{"m_Name", className},
                  {"m_ClassName", className},
                  {"m_AssemblyName", "Assembly-CSharp-firstpass.dll"}}}};
}

// Red takes the lowest byte and alpha the highest. Channels are clamped and rounded, so a tint
// near white can pack to plain white: 0.999 * 255 is 254.7 and becomes 255.
uint32_t PackColor(const Rgba& c)
{
    auto byte = [](double v) { return (uint32_t)std::lround(std::clamp(v, 0.0, 1.0) * 255.0); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

// The result refers into the object passed in, so that object has to outlive it. The text in what
// opens the message when the key is missing or the value is no object.
const Json& Member(const Json& object, const char* key, const std::string& what)
{
    if (!object.is_object() || !object.contains(key))
        Fail(what + " has no \"" + key + "\"");
    // On a const value, operator[] requires that the key exists, so the check above has to come
    // first.
    return object[key];
}

double Number(const Json& value, const std::string& what)
{
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        Fail(what + " must be a finite number");
    return value.get<double>();
}

// A whole number from min to max, checked before it is converted: a value past the target's
// range has nothing to become.
int64_t Whole(const Json& value, int64_t min, int64_t max, const std::string& what)
{
    // Anything but a number becomes NaN, which fails the range test below. That test is written as
    // a negated "inside" so that NaN is refused. A value written as 4.0 passes as 4.
    const double number = value.is_number() ? value.get<double>() : std::nan("");
    if (!(number >= double(min) && number <= double(max)) || number != std::floor(number))
        Fail(what + " must be a whole number of " + std::to_string(min) + " to " + std::to_string(max));
    return static_cast<int64_t>(number);
}

std::string Text(const Json& value, const std::string& what)
{
    if (!value.is_string())
        Fail(what + " must be a text");
    return value.get<std::string>();
}

// Reads exactly n numbers, three for a position; into must have room for all of them.
void ReadPair(const Json& value, double* into, const std::string& what, size_t n)
{
    if (!value.is_array() || value.size() != n)
        Fail(what + " must be an array of " + std::to_string(n) + " numbers");
    for (size_t i = 0; i < n; ++i)
        into[i] = Number(value[i], what);
}

// A missing key gives an empty map, which callers take as nothing named. A key that is present
// must hold an object whose values are all texts.
std::map<std::string, std::string> ReadNames(const Json& map, const char* key, const std::string& what)
{
    std::map<std::string, std::string> names;
    if (!map.contains(key))
        return names;
    if (!map[key].is_object())
        Fail(what + " \"" + key + "\" must be an object of names");
    for (auto it = map[key].begin(); it != map[key].end(); ++it)
        names[it.key()] = Text(it.value(), what + " \"" + key + "\"");
    return names;
}

// Turns one entry of "maps" into a checked record or fails with the map's name in the message. The
// name is read first because every later message uses it.
MapRecord ReadMap(const Json& map)
{
    MapRecord record;
    record.name = Text(Member(map, "name", "a map"), "a map's \"name\"");
    const std::string what = "map '" + record.name + "'";
    record.generator = Text(Member(map, "generator", what), what + " \"generator\"");
    record.seed = (uint32_t)Whole(Member(map, "seed", what), 0, UINT32_MAX, what + " \"seed\"");
    double size[2];
    ReadPair(Member(map, "size", what), size, what + " \"size\"", 2);
    const double block = map.contains("block") ? Number(map["block"], what + " \"block\"") : 32;
    // Checked while the values are still doubles, so the conversions to int below cannot overflow.
    // They drop any fraction: a size of 10.7 becomes 10.
    if (!(size[0] >= 1 && size[1] >= 1 && size[0] <= 4096 && size[1] <= 4096 && block >= 1 && block <= 256))
        Fail(what + ": size 1-4096 and block 1-256");
    record.width = (int)size[0];
    record.height = (int)size[1];
    record.block = (int)block;
    if (map.contains("position"))
        ReadPair(map["position"], record.position, what + " \"position\"", 3);
    ReadPair(Member(map, "cellSize", what), record.cellSize, what + " \"cellSize\"", 2);
    if (map.contains("cellOrigin"))
        ReadPair(map["cellOrigin"], record.cellOrigin, what + " \"cellOrigin\"", 2);
    const std::string shape = map.contains("shape") ? Text(map["shape"], what) : "rectangular";
    if (shape != "rectangular" && shape != "staggered")
        Fail(what + " \"shape\" is \"rectangular\" or \"staggered\"");
    record.staggered = shape == "staggered";
    record.drawOrder =
        map.contains("drawOrder") ? (int)Whole(map["drawOrder"], 0, 3, what + " \"drawOrder\"") : 0;
    const Json& layers = Member(map, "layers", what);
    if (!layers.is_array() || layers.empty())
        Fail(what + " \"layers\" must list at least one layer");
    for (const Json& layer : layers)
    {
        LayerRecord made;
        made.name = Text(Member(layer, "name", what + " layer"), what + " layer \"name\"");
        made.id =
            (int)Whole(Member(layer, "id", what + " layer"), INT32_MIN, INT32_MAX, what + " layer \"id\"");
        if (layer.contains("depthStep"))
            made.depthStep = Number(layer["depthStep"], what + " layer \"depthStep\"");
        // The Member calls above have shown that layer is an object, which value() needs. A
        // "solid" that is not a boolean throws a JSON exception, and MakeTexts reports it.
        made.solid = layer.value("solid", true);
        made.tinted = layer.value("tinted", true);
        record.layers.push_back(made);
    }
    record.tiles = ReadNames(map, "tiles", what);
    record.prefabs = ReadNames(map, "prefabs", what);
    record.tags = ReadNames(map, "tags", what);
    return record;
}

// Fills the cells of one map from its record. It keeps references to the record and the sprite
// ids, so both must outlive it, and a temporary may not be passed for either.
class Generator
{
  public:
    Generator(const MapRecord& record, const std::map<std::string, int>& ids) : m_Map(record), m_Ids(ids) {}

    // Goes in two steps, from role to sprite name through the map's "tiles" and from there to the
    // sprite's index in the sheet, with a message of its own for each step that can fail.
    int Tile(const std::string& role) const
    {
        auto named = m_Map.tiles.find(role);
        if (named == m_Map.tiles.end())
            Fail("map '" + m_Map.name + "' names no tile for \"" + role + "\"");
        auto id = m_Ids.find(named->second);
        if (id == m_Ids.end())
            Fail("map '" + m_Map.name + "': the sheet has no sprite \"" + named->second + "\"");
        return id->second;
    }

    MapCells Make() const
    {
        if (m_Map.generator == "world")
            return World();
        if (m_Map.generator == "isle")
            return Isle();
        Fail("map '" + m_Map.name + "': no generator \"" + m_Map.generator + "\" (world, isle)");
    }

  private:
    struct Circle
    {
        double x, y, r;
    };

    // Grass with flipped and turned variants, lakes ringed with sand, walled yards with gaps,
    // trees (prefab tiles) and shaded patches; the first of each lies in the lower left corner,
    // where a camera at the origin looks.
    MapCells World() const
    {
        const int w = m_Map.width, h = m_Map.height;
        // All five roles are looked up before anything is made, so a map with a single layer must
        // name a wall and a tree too.
        const int ground = Tile("ground"), sand = Tile("sand"), water = Tile("water"), wall = Tile("wall"),
                  tree = Tile("tree");
        // Everything random in the map comes from this one sequence. A draw added, removed or
        // moved changes all that is drawn after it, for every seed.
        Rng rng(m_Map.seed);
        MapCells cells;
        cells.layers.assign(m_Map.layers.size(), std::vector<int32_t>((size_t)w * h, kEmptyTile));
        // The fixed lake comes first and one more follows for every full 1500 cells: a 100 x 60
        // map gets 6000 / 1500 = 4 more. Values in a braced list are evaluated from left to right,
        // so the draws keep their order.
        std::vector<Circle> lakes = {{7.5, 9.5, 3.2}};
        for (int i = 0; i < w * h / 1500; ++i)
            lakes.push_back({(double)rng.Range(0, w), (double)rng.Range(0, h), 2.0 + rng.Unit() * 5.0});
        std::vector<uint8_t> wet((size_t)w * h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                // Distance to the nearest shore, negative inside a lake. Up to 0 is water, below
                // 1.5 is sand and the rest is ground; for the fixed lake of radius 3.2, sand ends
                // 4.7 from its centre.
                double nearest = 1e9;
                for (const Circle& c : lakes)
                    nearest = std::min(nearest, std::hypot(x - c.x, y - c.y) - c.r);
                int32_t raw = ground;
                if (nearest <= 0.0)
                    raw = water;
                else if (nearest < 1.5)
                    raw = sand;
                else
                {
                    // Drawn for ground cells only, so the number of draws depends on the lakes. Of
                    // the eight picks one flips, one rotates and six leave the tile plain.
                    const uint32_t pick = rng.Next() % 8;
                    raw |= pick == 0 ? kFlipX : (pick == 1 ? kRotate90 : 0);
                }
                // The flags are masked off so that flipped or turned ground still counts as dry.
                // Sand counts as wet, which keeps walls and trees off the shore as well.
                wet[(size_t)y * w + x] = raw == ground || (raw & 0xFFFFFF) == ground ? 0 : 1;
                cells.layers[0][(size_t)y * w + x] = raw;
            }
        if (cells.layers.size() > 1)
        {
            std::vector<int32_t>& top = cells.layers[1];
            // The one way into the upper layer: cells outside the map or on wet ground are
            // skipped, so yards may run over an edge or into a lake. A later call overwrites an
            // earlier one.
            auto put = [&](int x, int y, int id)
            {
                if (x >= 0 && y >= 0 && x < w && y < h && !wet[(size_t)y * w + x])
                    top[(size_t)y * w + x] = id;
            };
            // Draws the outline of a rectangle, corners included, and leaves one cell open in row
            // y0. The gap must lie strictly between x0 and x1, or the side walls below would close
            // it.
            auto yard = [&](int x0, int y0, int x1, int y1, int gap)
            {
                for (int x = x0; x <= x1; ++x)
                {
                    if (x != gap)
                        put(x, y0, wall);
                    put(x, y1, wall);
                }
                for (int y = y0; y <= y1; ++y)
                {
                    put(x0, y, wall);
                    put(x1, y, wall);
                }
            };
            yard(15, 3, 24, 11, 19);
            for (int i = 0; i < w * h / 1200; ++i)
            {
                // Drawn one by one: the order of a call's arguments differs between compilers.
                const int x0 = rng.Range(0, w), y0 = rng.Range(0, h);
                const int x1 = x0 + rng.Range(3, 12);
                const int y1 = y0 + rng.Range(3, 10);
                // The width drawn is at least 3, so x0 + 1 always falls between the two side
                // walls.
                yard(x0, y0, x1, y1, x0 + 1);
            }
            // These come after the yards, so a tree replaces a wall that a random yard put on its
            // cell. The last one, (17, 7), stands inside the fixed yard.
            const int seeded[][2] = {{3, 14}, {5, 16}, {12, 17}, {17, 7}};
            for (const auto& at : seeded)
                put(at[0], at[1], tree);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (top[(size_t)y * w + x] == kEmptyTile && rng.Next() % 30 == 0)
                        put(x, y, tree);
        }
        std::vector<Circle> shade = {{10.0, 14.0, 6.0}};
        for (int i = 0; i < w * h / 2000; ++i)
            shade.push_back({(double)rng.Range(0, w), (double)rng.Range(0, h), 3.0 + rng.Unit() * 6.0});
        // MakeTexts passes this to TintJson, which reads the corners only when it is set.
        cells.tinted = true;
        cells.corners.assign((size_t)(w + 1) * (h + 1), Rgba{});
        for (int y = 0; y <= h; ++y)
            for (int x = 0; x <= w; ++x)
            {
                // Shade is 1 at a circle's centre and falls evenly to 0 at its rim. Where circles
                // overlap the strongest counts, not the sum, so k stays within 0 to 1.
                double k = 0.0;
                for (const Circle& c : shade)
                    k = std::max(k, 1.0 - std::hypot(x - c.x, y - c.y) / c.r);
                // Corners have a row length of w + 1, unlike cells. At a centre, k = 1 gives 0.55,
                // 0.60 and 0.80; halfway to the rim red is 0.775. Blue loses least, so the shade
                // looks cool.
                Rgba& corner = cells.corners[(size_t)y * (w + 1) + x];
                corner.r = 1.0 - 0.45 * k;
                corner.g = 1.0 - 0.40 * k;
                corner.b = 1.0 - 0.20 * k;
            }
        return cells;
    }

    // Diamonds of land inside an ellipse, water around it.
    MapCells Isle() const
    {
        const int w = m_Map.width, h = m_Map.height;
        const int land = Tile("land"), water = Tile("water");
        Rng rng(m_Map.seed);
        MapCells cells;
        cells.layers.assign(m_Map.layers.size(), std::vector<int32_t>((size_t)w * h, kEmptyTile));
        // Rows lie half a unit apart, so h rows span h / 2 and the middle is at h / 4.
        const double cx = w / 2.0, cy = h / 4.0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                // Odd rows are shifted right by half a cell, which the distance has to follow or
                // the coast would come out ragged.
                const double px = x + 0.5 * (y & 1) - cx + 0.5, py = y * 0.5 - cy;
                const double d = (px * px) / (cx * cx * 0.7) + (py * py) / (cy * cy * 0.7);
                // The draw roughens the coast by moving the limit between 1.0 and 1.2. With a
                // width of 40, cx is 20 and the middle row's land ends between sqrt(280) = 16.7
                // and sqrt(336) = 18.3 from the centre. It is drawn for every cell, land or water.
                cells.layers[0][(size_t)y * w + x] = d < 1.0 + rng.Unit() * 0.2 ? land : water;
            }
        return cells;
    }

    const MapRecord& m_Map;
    const std::map<std::string, int>& m_Ids;
};

// Cuts one layer into square blocks, stored row by row, with the cells inside each block also row
// by row. Block counts round up: a width of 70 with blocks of 32 gives (70 + 31) / 32 = 3 columns.
Json LayerJson(const MapRecord& record, const std::vector<int32_t>& cells, int id)
{
    const int b = record.block;
    const int columns = (record.width + b - 1) / b, rows = (record.height + b - 1) / b;
    Json blocks = Json::array();
    for (int cy = 0; cy < rows; ++cy)
        for (int cx = 0; cx < columns; ++cx)
        {
            Json values = Json::array();
            bool any = false;
            for (int ly = 0; ly < b; ++ly)
                for (int lx = 0; lx < b; ++lx)
                {
                    const int x = cx * b + lx, y = cy * b + ly;
                    // Blocks at the right and upper edge keep their full size and are padded with
                    // empty tiles. In the 70 wide case the third block starts at 64, so its cells
                    // from lx = 6 on are padding.
                    const int32_t raw = x < record.width && y < record.height
                                            ? cells[(size_t)y * record.width + x]
                                            : kEmptyTile;
                    any |= raw != kEmptyTile;
                    values.push_back(raw);
                }
            // A block with no tile gets an empty list in place of b * b values of -1, but keeps
            // its place, since a block's position follows from its index alone.
            blocks.push_back({{"cells", any ? values : Json::array()},
                              {"sceneObject", Ref(0, 0)},
                              {"renderMesh", Ref(0, 0)},
                              {"volumeCollider", Ref(0, 0)},
                              {"colliderMesh", Ref(0, 0)},
                              {"outlineColliders", Json::array()},
                              {"changed", 0}});
        }
    return Json{{"grid", {{"blocks", blocks}}},
                {"sceneObject", Ref(0, 0)},
                {"id", id},
                {"width", record.width},
                {"height", record.height},
                {"columns", columns},
                {"rows", rows},
                {"blockWidth", b},
                {"blockHeight", b}};
}

// Cuts the corner tints into the same blocks as the cells and sets tinted to the number of corners
// that are not white. Without tints the block list stays empty, though columns and rows are still
// written.
Json TintJson(const MapRecord& record, const MapCells& cells, int& tinted)
{
    const int b = record.block, w = record.width;
    const int columns = (record.width + b - 1) / b, rows = (record.height + b - 1) / b;
    const uint32_t white = PackColor(Rgba{});
    Json blocks = Json::array();
    tinted = 0;
    // Counted over the map's own corners and not in the block loop, where corners on shared edges
    // turn up more than once.
    for (const Rgba& corner : cells.corners)
        tinted += PackColor(corner) != white ? 1 : 0;
    // The tinted test keeps the loop from indexing corners, which is empty for an untinted map.
    for (int cy = 0; cy < rows && cells.tinted; ++cy)
        for (int cx = 0; cx < columns; ++cx)
        {
            Json corners = Json::array();
            bool any = false;
            // A block has b + 1 corners a side, so neighbours repeat their shared edge: corner 32
            // of the first block is corner 0 of the second.
            for (int ly = 0; ly <= b; ++ly)
                for (int lx = 0; lx <= b; ++lx)
                {
                    // Corners past the map repeat its last row or column. With a width of 70 and
                    // blocks of 32, the third block reads column 70 from lx = 6 on.
                    const int x = std::min(cx * b + lx, record.width),
                              y = std::min(cy * b + ly, record.height);
                    // Compared after packing, so a tint too faint to change a byte counts as
                    // white, here and in the count above.
                    const uint32_t packed = PackColor(cells.corners[(size_t)y * (w + 1) + x]);
                    any |= packed != white;
                    corners.push_back({{"rgba", packed}});
                }
            blocks.push_back({{"corners", any ? corners : Json::array()}, {"changed", 0}});
        }
    return Json{{"blocks", blocks},   {"baseTint", {{"r", 1.0}, {"g", 1.0}, {"b", 1.0}, {"a", 1.0}}},
                {"columns", columns}, {"rows", rows},
                {"blockWidth", b},    {"blockHeight", b}};
}

// The index of a file among the externals (its file ID), adding it when missing.
int ExternalFileID(Json& file, const std::string& name)
{
    if (!file.contains("externals"))
        file["externals"] = Json::array();
    Json& externals = file["externals"];
    // File IDs count from 1 because 0 is the file itself. A name already listed keeps its ID, and
    // new names go to the end so that references already in the level stay right.
    for (size_t i = 0; i < externals.size(); ++i)
        if (externals[i].is_string() && externals[i].get<std::string>() == name)
            return (int)i + 1;
    externals.push_back(name);
    return (int)externals.size();
}

// Returns false with the path in the error, both when the file cannot be read and when it does not
// parse.
bool ReadJsonFile(const std::filesystem::path& path, Json& into, std::string& error)
{
    std::string text;
    if (!ReadFileToString(path.string(), text))
    {
        error = "cannot read " + path.string();
        return false;
    }
    try
    {
        into = Json::parse(text);
    }
    catch (const nlohmann::json::exception& e)
    {
        error = path.string() + ": " + e.what();
        return false;
    }
    return true;
}
// Text files the level names relative to itself, named absolutely, since the written level lives
// elsewhere.
void AnchorTextFiles(Json& value, const std::filesystem::path& folder)
{
    // Walks objects and arrays at any depth and changes only relative paths under the key
    // "textFile"; absolute ones stay as they are.
    if (value.is_object())
    {
        for (auto it = value.begin(); it != value.end(); ++it)
        {
            if (it.key() == "textFile" && it.value().is_string() &&
                std::filesystem::path(it.value().get<std::string>()).is_relative())
                it.value() = std::filesystem::absolute(folder / it.value().get<std::string>())
                                 .lexically_normal()
                                 .string();
            else
                AnchorTextFiles(it.value(), folder);
        }
    }
    else if (value.is_array())
    {
        for (Json& item : value)
            AnchorTextFiles(item, folder);
    }
}

// Does all the work behind MakeTileMapTexts. After a failure out may be partly filled, with names
// or report lines of the maps already done; the two large texts are set only once every map has
// succeeded.
bool MakeTexts(const std::string& descriptionPath, TileMapTexts& out, std::string& error)
{
    // The sheet and the base level are found relative to the description's folder, not the working
    // directory. An absolute path in the description replaces that folder when joined.
    const std::filesystem::path here = std::filesystem::path(descriptionPath).parent_path();
    Json description, base;
    if (!ReadJsonFile(descriptionPath, description, error))
        return false;
    try
    {
        const std::string sheetPath =
            (here / Text(Member(description, "sheet", "the description"), "\"sheet\"")).string();
        std::string sheetText;
        if (!ReadFileToString(sheetPath, sheetText))
            Fail("cannot read " + sheetPath);
        SheetModel sheet;
        std::string sheetError;
        if (!ReadSheetText(sheetText, sheet, sheetError))
            Fail(sheetPath + ": " + sheetError);
        // A sprite's id is its index in the sheet. If a name occurs twice, the later sprite takes
        // it.
        std::map<std::string, int> ids;
        for (size_t i = 0; i < sheet.sprites.size(); ++i)
            ids[sheet.sprites[i].name] = (int)i;
        const int spriteCount = (int)sheet.sprites.size();

        const std::string basePath =
            (here / Text(Member(description, "base", "the description"), "\"base\"")).string();
        if (!ReadJsonFile(basePath, base, error))
            return false;
        // This is the base file's name without its extension. The local levelName below is the key
        // of the level inside "files", and the two may differ.
        out.levelName = std::filesystem::path(basePath).stem().string();
        AnchorTextFiles(base, std::filesystem::path(basePath).parent_path());
        const std::string levelName = Text(Member(description, "level", "the description"), "\"level\"");
        out.assetsFile = Text(Member(description, "assets", "the description"), "\"assets\"");
        // The IDs from here up must be unused in the base level. The upper limit leaves the
        // counter room to grow without overflowing an int.
        int next = (int)Whole(Member(description, "firstPathID", "the description"), 1, INT32_MAX / 2,
                              "\"firstPathID\"");
        if (!base.contains("files") || !base["files"].contains(levelName))
            Fail(basePath + " has no file \"" + levelName + "\"");
        Json& level = base["files"][levelName];
        // Both IDs are positions in this level's externals and hold only for references written
        // into the level. The assets file has its own list.
        const int assetsID = ExternalFileID(level, out.assetsFile);
        const int collectionID = ExternalFileID(level, sheet.file);
        // Points at the level's script list, where the new map script has to be registered. With
        // several MonoManager objects the last one is used.
        Json* scripts = nullptr;
        for (Json& object : level["objects"])
            if (object.value("class", "") == "MonoManager")
                scripts = &object["fields"]["m_Scripts"];
        if (scripts == nullptr)
            Fail(basePath + ": \"" + levelName + "\" has no MonoManager");
        // The script takes the first ID and each map the next three. With a firstPathID of 1000
        // the script is 1000, the first map 1001 to 1003 and the second 1004 to 1006.
        const int mapScript = next++;
        level["objects"].push_back(Script(mapScript, "plkTileMap"));
        scripts->push_back(Ref(0, mapScript));

        Json assetObjects = Json::array();
        assetObjects.push_back(Script(kSettingsScriptPathID, "plkTileMapSettings"));
        assetObjects.push_back(Script(kSpriteScriptPathID, "plkSprite"));
        int nextAsset = kFirstAssetPathID;
        // Shared by all maps, so a sprite used as a prefab in several of them gets its objects
        // once.
        std::map<std::string, int> prefabOf; // sprite name -> prefab game object path ID

        for (const Json& mapJson : Member(description, "maps", "the description"))
        {
            const MapRecord record = ReadMap(mapJson);
            if (record.layers.size() > 8)
                Fail("map '" + record.name + "' has more than 8 layers");
            const MapCells cells = Generator(record, ids).Make();

            // One entry for each sprite, indexed by sprite id, with Ref(0, 0) for tiles that have
            // no prefab.
            Json prefabs = Json::array();
            for (int i = 0; i < spriteCount; ++i)
                prefabs.push_back(Ref(0, 0));
            int prefabCells = 0;
            for (const auto& [tile, sprite] : record.prefabs)
            {
                // Has to come before the uses of ids[...] below, since operator[] would add an
                // unknown name with id 0 and so pick the first sprite.
                if (ids.count(tile) == 0 || ids.count(sprite) == 0)
                    Fail("map '" + record.name + "': the sheet has no sprite \"" +
                         (ids.count(tile) ? sprite : tile) + "\"");
                if (prefabOf.count(sprite) == 0)
                {
                    // A prefab takes five IDs in a row. The first prefab gets 10 to 14, and if it
                    // is the only one, the map's settings object gets 15.
                    const int go = nextAsset, transform = nextAsset + 1, filter = nextAsset + 2,
                              renderer = nextAsset + 3, behaviour = nextAsset + 4;
                    nextAsset += 5;
                    prefabOf[sprite] = go;
                    assetObjects.push_back(
                        {{"pathID", go},
                         {"class", "GameObject"},
                         {"fields",
                          {{"m_Component",
                            Json::array({{{"first", kTransformClass}, {"second", Ref(0, transform)}},
                                         {{"first", kMeshFilterClass}, {"second", Ref(0, filter)}},
                                         {{"first", kMeshRendererClass}, {"second", Ref(0, renderer)}},
                                         {{"first", kBehaviourClass}, {"second", Ref(0, behaviour)}}})},
                           {"m_Name", sprite},
                           {"m_IsActive", true}}}});
                    assetObjects.push_back({{"pathID", transform},
                                            {"class", "Transform"},
                                            {"fields", {{"m_GameObject", Ref(0, go)}}}});
                    assetObjects.push_back({{"pathID", filter},
                                            {"class", "MeshFilter"},
                                            {"fields", {{"m_GameObject", Ref(0, go)}}}});
                    assetObjects.push_back({{"pathID", renderer},
                                            {"class", "MeshRenderer"},
                                            {"fields", {{"m_GameObject", Ref(0, go)}}}});
                    // File ID 1 is the sheet's file here, because the assets file lists it as its
                    // only external. The same collection is collectionID when referred to from the
                    // level.
                    assetObjects.push_back({{"pathID", behaviour},
                                            {"class", "MonoBehaviour"},
                                            {"fields",
                                             {{"m_GameObject", Ref(0, go)},
                                              {"m_Enabled", 1},
                                              {"m_Script", Ref(0, kSpriteScriptPathID)},
                                              {"collection", Ref(1, kCollectionTextCollectionPathID)},
                                              {"m_SpriteId", ids[sprite]}}}});
                }
                // Several tiles may share one prefab, so this runs even when the objects were made
                // earlier.
                prefabs[(size_t)ids[tile]] = Ref(0, prefabOf[sprite]);
                for (const std::vector<int32_t>& layer : cells.layers)
                    for (int32_t raw : layer)
                        prefabCells += raw != kEmptyTile && (raw & 0xFFFFFF) == ids[tile] ? 1 : 0;
            }
            // Either empty or one entry for every sprite, because the list is indexed by sprite
            // id; sprites without a tag still need their place.
            Json properties = Json::array();
            if (!record.tags.empty())
            {
                for (int i = 0; i < spriteCount; ++i)
                {
                    auto tag = record.tags.find(sheet.sprites[(size_t)i].name);
                    properties.push_back({{"tag", tag != record.tags.end() ? tag->second : ""},
                                          {"userValue", 0},
                                          {"userFlags", 0},
                                          {"keepPrefabOffset", 0}});
                }
            }
            Json layerSettings = Json::array();
            Json layers = Json::array();
            for (size_t i = 0; i < record.layers.size(); ++i)
            {
                const LayerRecord& layer = record.layers[i];
                layerSettings.push_back({{"name", layer.name},
                                         {"sortingLayerName", ""},
                                         {"collisionMaterial", Ref(0, 0)},
                                         {"collisionMaterial2D", Ref(0, 0)},
                                         {"id", layer.id},
                                         {"tinted", layer.tinted ? 1 : 0},
                                         {"solid", layer.solid ? 1 : 0},
                                         {"depthStep", (double)(float)layer.depthStep},
                                         {"engineLayer", 0},
                                         {"sortingOrder", 0},
                                         {"noRenderMesh", 0}});
                // The id written here must equal the one in layerSettings, which is how a layer's
                // cells and its settings share an identity.
                layers.push_back(LayerJson(record, cells.layers[i], layer.id));
            }
            // Taken after the map's prefabs have their IDs. The object lives in the assets file,
            // so the level reaches it through assetsID.
            const int settingsID = nextAsset++;
            assetObjects.push_back({{"pathID", settingsID},
                                    {"class", "MonoBehaviour"},
                                    {"fields",
                                     {{"m_Enabled", 1},
                                      {"m_Script", Ref(0, kSettingsScriptPathID)},
                                      {"m_Name", record.name + " Settings"},
                                      {"prefabByTile", prefabs},
                                      {"tileProperties", properties},
                                      {"layerSettings", layerSettings},
                                      {"cellSize", Vec3(record.cellSize[0], record.cellSize[1], 1.0)},
                                      {"cellOrigin", Vec3(record.cellOrigin[0], record.cellOrigin[1], 0.0)},
                                      {"shape", record.staggered ? 1 : 0},
                                      {"drawOrder", record.drawOrder},
                                      {"absoluteLayerDepth", 0},
                                      {"applySortingLayers", 0}}}});

            int tinted = 0;
            const Json tints = TintJson(record, cells, tinted);
            // These IDs belong to the level file and come from next, not from nextAsset, which
            // numbers the assets file.
            const int go = next, transform = next + 1, behaviour = next + 2;
            next += 3;
            level["objects"].push_back(
                {{"pathID", go},
                 {"class", "GameObject"},
                 {"fields",
                  {{"m_Component",
                    Json::array({{{"first", kTransformClass}, {"second", Ref(0, transform)}},
                                 {{"first", kBehaviourClass}, {"second", Ref(0, behaviour)}}})},
                   {"m_Name", record.name},
                   {"m_IsActive", true}}}});
            level["objects"].push_back(
                {{"pathID", transform},
                 {"class", "Transform"},
                 {"fields",
                  {{"m_GameObject", Ref(0, go)},
                   {"m_LocalPosition", Vec3(record.position[0], record.position[1], record.position[2])}}}});
            level["objects"].push_back(
                {{"pathID", behaviour},
                 {"class", "MonoBehaviour"},
                 {"fields",
                  {{"m_GameObject", Ref(0, go)},
                   {"m_Enabled", 1},
                   {"m_Script", Ref(0, mapScript)},
                   {"editorNote", ""},
                   {"settings", Ref(assetsID, settingsID)},
                   {"chunkRoot", Ref(0, 0)},
                   {"spriteCollection", Ref(collectionID, kCollectionTextCollectionPathID)},
                   {"layers", layers},
                   {"tints", tints},
                   {"prefabHolder", Ref(0, 0)},
                   {"placedPrefabs", Json::array()},
                   {"editorData", Ref(0, 0)},
                   {"collectionKeySeen", 0},
                   {"mapWidth", record.width},
                   {"mapHeight", record.height},
                   {"blockWidth", record.block},
                   {"blockHeight", record.block},
                   {"authoringMode", 0}}}});
            // Appended, so the report gathers one line for each map and keeps whatever the caller
            // had in it.
            out.report += "map " + record.name + ": " + std::to_string(record.width) + " x " +
                          std::to_string(record.height) + ", " + std::to_string(record.layers.size()) +
                          " layers, " + std::to_string(prefabCells) + " prefab tiles, " +
                          std::to_string(tinted) + " tinted corners\n";
        }
        // The sheet's file must stay first among these externals, since the prefabs refer to it as
        // file ID 1.
        Json assets = {
            {"files",
             {{out.assetsFile, {{"externals", Json::array({sheet.file})}, {"objects", assetObjects}}}}}};
        out.assets = assets.dump(1) + "\n";
        // Compact: the cells alone are a value a tile.
        out.level = base.dump() + "\n";
    }
    catch (const MapError& failure)
    {
        error = failure.message;
        return false;
    }
    catch (const nlohmann::json::exception& e)
    {
        error = std::string("malformed description or level: ") + e.what();
        return false;
    }
    return true;
}
} // namespace tilemap_text

bool MakeTileMapTexts(const std::string& descriptionPath, TileMapTexts& out, std::string& error)
{
    return tilemap_text::MakeTexts(descriptionPath, out, error);
}
