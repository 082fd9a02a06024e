// Plants of a terrain description: trees scattered by height and slope until each rule's count
// has ground that suits it, and detail layers counted per cell where the ground suits them.

#include "Tools/BundleBuilder/Builder/TextTerrainPlants.h"

#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Tools/BundleBuilder/Builder/TextTerrainValues.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using nlohmann::ordered_json;

namespace
{
// Seeded numbers from 0 to 1 that are the same on every machine (no library distribution).
struct TerrainScatterRandom
{
    // The whole state is this one number, started at the rule's seed; two generators with the same
    // seed give the same sequence.
    uint32_t state;
    float Next()
    {
        // Unsigned arithmetic wraps modulo 2^32, which the sequence relies on. Another multiplier
        // or increment would move the trees of existing descriptions.
        state = state * 1664525u + 1013904223u;
        // The low 8 bits, the least random of such a generator, are dropped. The 24 bits kept fit
        // a float exactly, so the result runs from 0 up to but not including 1: a state of
        // 0x80000000 gives 8388608 / 16777216 = 0.5.
        return (float)(state >> 8) / 16777216.0f;
    }
};

// Where plants grow: fractions of the terrain's height and slopes in degrees.
struct TerrainPlantPlace
{
    // The defaults span the full range, so a rule that leaves out a key is not limited by it.
    float height[2] = {0.0f, 1.0f};
    float slope[2] = {0.0f, 90.0f};
};

// Fills the place from the optional "height" and "slope" keys of a scatter rule or a detail layer.
// A missing key keeps the full range; a wrong one fails with where in the description it stands.
bool ReadTerrainPlantPlace(const ordered_json& text, TerrainPlantPlace& place, const std::string& where,
                           std::string& error)
{
    if (!ReadTerrainNumbers(text, "height", 2, 0.0, 1.0, place.height, where, error) ||
        !ReadTerrainNumbers(text, "slope", 2, 0.0, 90.0, place.slope, where, error))
        return false;
    // Equal ends are accepted, so [0, 0] for the slope asks for exactly level ground.
    if (place.height[0] > place.height[1] || place.slope[0] > place.slope[1])
    {
        error = where + ": a range runs from its low end to its high end";
        return false;
    }
    return true;
}

// The ground's height fraction at (u, v) when its height and slope suit the place.
bool TerrainPlantFits(const Heightmap& map, const TerrainPlantPlace& place, float u, float v, float& h)
{
    // A terrain of no height would divide by zero below; its ground counts as fraction 0 instead.
    const float top = map.GetScale().y;
    h = top > 0.0f ? map.BlendedHeightAt(u, v) / top : 0.0f;
    // Rounding can leave the y of a unit normal just above 1, where acos gives NaN. Each
    // comparison below would then be false and level ground would suit no rule.
    const float ny = std::clamp(map.BlendedNormalAt(u, v).y, -1.0f, 1.0f);
    // The angle between the normal and straight up is the slope: a normal y of 1 gives 0 degrees,
    // 0.5 gives 60 and 0 gives 90.
    const float slope = std::acos(ny) * 180.0f / std::numbers::pi_v<float>;
    // Both ends of each range belong to it. h is set even when the ground does not suit, so
    // callers use it only after a true result.
    return h >= place.height[0] && h <= place.height[1] && slope >= place.slope[0] && slope <= place.slope[1];
}

// Accepts 3.0 as well as 3, as the test is on the value and not on how the number is written. The
// range check comes first because it also refuses values that are not numbers, on which get would
// throw.
bool IsWholeTerrainNumber(const ordered_json& value, double low, double high)
{
    return IsTerrainNumberIn(value, low, high) && value.get<double>() == std::floor(value.get<double>());
}

// The error texts below spell these limits out as digits, so a change here needs the same change
// there.
constexpr int kMaxTerrainTreePrototypes = 256;
// Counts the trees of all scatter rules together, not those of one rule.
constexpr int kMaxTerrainTrees = 1000000;
constexpr uint32_t kWhiteRGBA = 0xffffffffu;

// Makes the fields of a detail prototype from a default-constructed DetailPrototype.
// AddTerrainDetails also uses the result as its schema: the keys here are the ones a description
// may set, and the kinds of these values are what the given ones are checked against. A field
// added here therefore becomes settable in the text.
ordered_json DetailPrototypeDefaults()
{
    const DetailPrototype d;
    // The null reference, which stays in place for whichever of the two references the description
    // does not give.
    const ordered_json none = {{"m_FileID", 0}, {"m_PathID", 0}};
    auto color = [](const ColorRGBAf& c) {
        return ordered_json{{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}};
    };
    return {{"prototype", none},
            {"prototypeTexture", none},
            {"minWidth", d.minWidth},
            {"maxWidth", d.maxWidth},
            {"minHeight", d.minHeight},
            {"maxHeight", d.maxHeight},
            {"noiseSpread", d.noiseSpread},
            {"bendFactor", d.bendFactor},
            {"healthyColor", color(d.healthyColor)},
            {"dryColor", color(d.dryColor)},
            {"lightmapFactor", d.lightmapFactor},
            {"renderMode", d.renderMode},
            {"usePrototypeMesh", d.usePrototypeMesh}};
}

// The error text of AddTerrainDetails repeats this limit.
constexpr int kMaxTerrainDetailLayers = 255;
} // namespace

// Tree prototypes and instances scattered by height and slope, into the detail database's fields.
bool AddTerrainTrees(const ordered_json& text, const Heightmap& map, ordered_json& detailFields,
                     std::string& error)
{
    const std::string where = "terrain.trees";
    // CheckTerrainTextKeys sets its own message, while a value that is no object leaves the error
    // as it came. The general message fills in only when the error is still empty, so callers pass
    // an empty one. The same pattern recurs in the checks below.
    if (!text.is_object() || !CheckTerrainTextKeys(text, {"prototypes", "scatter"}, where, error))
    {
        error = error.empty() ? where + ": must be an object" : error;
        return false;
    }
    const auto prototypes = text.find("prototypes");
    if (prototypes == text.end() || !prototypes->is_array() || prototypes->empty() ||
        prototypes->size() > (size_t)kMaxTerrainTreePrototypes)
    {
        error = where + ": 'prototypes' is a list of 1 to 256";
        return false;
    }
    ordered_json prototypeFields = ordered_json::array();
    for (size_t i = 0; i < prototypes->size(); ++i)
    {
        const ordered_json& p = (*prototypes)[i];
        const std::string at = where + ".prototypes[" + std::to_string(i) + "]";
        // Kept when the prototype gives no "bendFactor".
        float bend = 1.0f;
        if (!p.is_object() || !CheckTerrainTextKeys(p, {"prefab", "bendFactor"}, at, error) ||
            !ReadTerrainNumbers(p, "bendFactor", 1, 0.0, 1e3, &bend, at, error))
        {
            error = error.empty() ? at + ": a prototype is an object" : error;
            return false;
        }
        // The key is tested before it is indexed, because operator[] on a const object requires
        // the key to exist.
        if (!p.contains("prefab") || !IsTerrainReference(p["prefab"]))
        {
            error = at + ": 'prefab' (required) is a reference {\"m_FileID\", \"m_PathID\"}";
            return false;
        }
        prototypeFields.push_back({{"prefab", p["prefab"]}, {"bendFactor", bend}});
    }
    ordered_json instances = ordered_json::array();
    // The list is optional: without it the prototypes are still written, with an empty list of
    // instances.
    const auto scatter = text.find("scatter");
    if (scatter != text.end() && !scatter->is_array())
    {
        error = where + ": 'scatter' is a list";
        return false;
    }
    // The end test comes first, since a missing list has no size to ask for.
    for (size_t i = 0; scatter != text.end() && i < scatter->size(); ++i)
    {
        const ordered_json& s = (*scatter)[i];
        const std::string at = where + ".scatter[" + std::to_string(i) + "]";
        TerrainPlantPlace place;
        float scale[2] = {1.0f, 1.0f}, area[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        if (!s.is_object() ||
            !CheckTerrainTextKeys(s, {"prototype", "count", "seed", "height", "slope", "scale", "area"}, at,
                                  error) ||
            !ReadTerrainPlantPlace(s, place, at, error) ||
            !ReadTerrainNumbers(s, "scale", 2, 0.01, 100.0, scale, at, error) ||
            !ReadTerrainNumbers(s, "area", 4, 0.0, 1.0, area, at, error))
        {
            error = error.empty() ? at + ": a scatter rule is an object" : error;
            return false;
        }
        // The last valid index is one below the list's size: with 3 prototypes, 0 to 2 pass. The
        // list was checked to be non-empty, so the upper end is at least 0. The seed's limit is
        // the largest uint32_t, so reading it below loses nothing.
        if (!s.contains("prototype") ||
            !IsWholeTerrainNumber(s["prototype"], 0, (double)prototypes->size() - 1) ||
            !s.contains("count") || !IsWholeTerrainNumber(s["count"], 0, kMaxTerrainTrees) ||
            (s.contains("seed") && !IsWholeTerrainNumber(s["seed"], 0, 4294967295.0)) ||
            scale[0] > scale[1] || area[0] > area[2] || area[1] > area[3])
        {
            error = at +
                    ": needs a 'prototype' of the list, a whole 'count' (0 to 1000000), a whole 'seed' and "
                    "a 'scale' from its low end to its high end";
            return false;
        }
        const int prototype = s["prototype"].get<int>(), count = s["count"].get<int>();
        // The total is checked before this rule scatters anything: with 600000 trees placed, a
        // rule asking for 500000 is refused at once.
        if (instances.size() + (size_t)count > (size_t)kMaxTerrainTrees)
        {
            error = where + ": at most 1000000 trees";
            return false;
        }
        // Each rule starts a generator of its own, so editing one rule leaves the trees of the
        // others where they were.
        TerrainScatterRandom random{s.contains("seed") ? s["seed"].get<uint32_t>() : 1u};
        int placed = 0;
        // Ground that suits the rule is looked for a bounded number of times.
        for (long tries = 0; placed < count && tries < (long)count * 64; ++tries)
        {
            const float u = area[0] + (area[2] - area[0]) * random.Next();
            const float v = area[1] + (area[3] - area[1]) * random.Next();
            // Drawn before the ground is tested, so each try takes three numbers whether or not it
            // places a tree. The spots tried then depend on the seed and area alone, not on the
            // heightmap. The order of the three draws is part of what a seed means.
            const float pick = random.Next();
            float h = 0.0f;
            if (!TerrainPlantFits(map, place, u, v, h))
                continue;
            // One size serves width and height, keeping the tree's proportions: a scale of [0.5,
            // 1.5] and a pick of 0.25 give 0.75.
            const float size = scale[0] + (scale[1] - scale[0]) * pick;
            // The position is in fractions of the terrain, not metres: x and z along the grid, y
            // the height fraction that TerrainPlantFits returned.
            instances.push_back({{"position", {{"x", u}, {"y", h}, {"z", v}}},
                                 {"widthScale", size},
                                 {"heightScale", size},
                                 {"color", {{"rgba", kWhiteRGBA}}},
                                 {"lightmapColor", {{"rgba", kWhiteRGBA}}},
                                 {"index", prototype}});
            ++placed;
        }
        // A rule that falls short fails the whole description instead of giving a thinner forest.
        if (placed < count)
        {
            error = at + ": only " + std::to_string(placed) + " of " + std::to_string(count) +
                    " trees found ground of its height and slope";
            return false;
        }
    }
    // Both fields are set here at the end, so a failure above leaves detailFields as it was.
    detailFields["m_TreePrototypes"] = std::move(prototypeFields);
    detailFields["m_TreeInstances"] = std::move(instances);
    return true;
}

// Detail layers: each a prototype and a count of objects a cell where its ground suits it.
bool AddTerrainDetails(const ordered_json& text, const Heightmap& map, ordered_json& detailFields,
                       std::string& error)
{
    const std::string where = "terrain.details";
    // Floats because ReadTerrainNumbers fills floats; that they are whole is checked below, before
    // the casts to int.
    float patches = 4.0f, samples = 8.0f;
    if (!text.is_object() ||
        !CheckTerrainTextKeys(text, {"patches", "patchSamples", "layers"}, where, error) ||
        !ReadTerrainNumbers(text, "patches", 1, 1.0, 256.0, &patches, where, error) ||
        !ReadTerrainNumbers(text, "patchSamples", 1, 1.0, 32.0, &samples, where, error))
    {
        error = error.empty() ? where + ": must be an object" : error;
        return false;
    }
    const auto layers = text.find("layers");
    if (patches != std::floor(patches) || samples != std::floor(samples) || layers == text.end() ||
        !layers->is_array() || layers->empty() || layers->size() > (size_t)kMaxTerrainDetailLayers)
    {
        error = where + ": needs whole 'patches' and 'patchSamples' and 1 to 255 'layers'";
        return false;
    }
    // The detail grid has N * S cells a side, 4 * 8 = 32 by default.
    const int N = (int)patches, S = (int)samples;
    ordered_json prototypeFields = ordered_json::array();
    // places and densities run parallel to the layers, so index l means the same layer in them and
    // in the prototype list.
    std::vector<TerrainPlantPlace> places(layers->size());
    std::vector<int> densities(layers->size(), 1);
    for (size_t i = 0; i < layers->size(); ++i)
    {
        const ordered_json& l = (*layers)[i];
        const std::string at = where + ".layers[" + std::to_string(i) + "]";
        if (!l.is_object() ||
            !CheckTerrainTextKeys(l, {"prototype", "density", "height", "slope"}, at, error) ||
            !ReadTerrainPlantPlace(l, places[i], at, error))
        {
            error = error.empty() ? at + ": a layer is an object" : error;
            return false;
        }
        if (l.contains("density") && !IsWholeTerrainNumber(l["density"], 0, 255))
        {
            error = at + ": 'density' is a whole number of objects a cell, 0 to 255";
            return false;
        }
        densities[i] = l.contains("density") ? l["density"].get<int>() : 1;
        // Starts from a complete set of fields, which the given ones then replace one by one.
        ordered_json fields = DetailPrototypeDefaults();
        const auto given = l.find("prototype");
        if (given == l.end() || !given->is_object())
        {
            error = at + ": needs a 'prototype' object of detail prototype fields";
            return false;
        }
        for (auto it = given->begin(); it != given->end(); ++it)
        {
            if (!fields.contains(it.key()))
            {
                error = at + ".prototype: unknown key '" + it.key() + "'";
                return false;
            }
            const bool reference = it.key() == "prototype" || it.key() == "prototypeTexture";
            // Two numbers match whatever their JSON kind: a parsed 2 is unsigned while the default
            // may be signed or floating, so comparing kinds alone would refuse it. References are
            // tested for their exact shape instead, as being an object is not enough.
            if (reference ? !IsTerrainReference(it.value())
                          : it.value().type() != fields[it.key()].type() &&
                                !(it.value().is_number() && fields[it.key()].is_number()))
            {
                error = at + ".prototype: '" + it.key() + "' has the wrong kind of value";
                return false;
            }
            fields[it.key()] = it.value();
        }
        const bool mesh =
            fields["usePrototypeMesh"].is_number() && fields["usePrototypeMesh"].get<double>() != 0;
        // The reference that the chosen mode draws from must not be null; the other one may stay
        // so. Both hold integer path IDs here, either from the defaults or checked above.
        if (fields[mesh ? "prototype" : "prototypeTexture"]["m_PathID"].get<int64_t>() == 0)
        {
            error =
                at + ".prototype: names its 'prototypeTexture' (or its 'prototype' with usePrototypeMesh 1)";
            return false;
        }
        prototypeFields.push_back(std::move(fields));
    }
    const ordered_json noBounds = {{"m_Center", {{"x", 0}, {"y", 0}, {"z", 0}}},
                                   {"m_Extent", {{"x", 0}, {"y", 0}, {"z", 0}}}};
    ordered_json patchFields = ordered_json::array();
    // One buffer serves each layer of each patch. It needs no clearing, since the loops below
    // write all S * S cells every time.
    std::vector<uint8_t> counts((size_t)S * S);
    // Patches go row by row, x fastest, so patch (x, z) lands at index z * N + x.
    for (int z = 0; z < N; ++z)
        for (int x = 0; x < N; ++x)
        {
            // The two lists belong together: each entry of indices has S * S counts in objects, in
            // the same order. With S = 8 and layers 0 and 2 growing here, indices is [0, 2] and
            // objects has 128 counts, those of layer 2 from 64 on.
            std::vector<int> indices;
            std::vector<int> objects;
            for (size_t l = 0; l < layers->size(); ++l)
            {
                bool any = false;
                for (int i = 0; i < S; ++i)
                    for (int j = 0; j < S; ++j)
                    {
                        // The half steps to the middle of the cell: with N = 4 and S = 8, the
                        // first cell of patch x = 1 lies at (8 + 0.5) / 32 = 0.265625.
                        const float u = ((float)(x * S + j) + 0.5f) / (float)(N * S);
                        const float v = ((float)(z * S + i) + 0.5f) / (float)(N * S);
                        float h = 0.0f;
                        const bool fits = TerrainPlantFits(map, places[l], u, v, h);
                        // Densities were limited to 255 above, so the cast keeps their value.
                        // Cells are stored with x fastest, like the patches.
                        counts[(size_t)i * S + j] = fits ? (uint8_t)densities[l] : 0;
                        any = any || (fits && densities[l] > 0);
                    }
                // A layer with no objects in this patch is left out of it. A layer of density 0 is
                // thus in no patch, though its prototype stays in the list so that the indices of
                // later layers hold.
                if (!any)
                    continue;
                indices.push_back((int)l);
                objects.insert(objects.end(), counts.begin(), counts.end());
            }
            patchFields.push_back(
                {{"bounds", noBounds}, {"layerIndices", indices}, {"numberOfObjects", objects}});
        }
    // As with the trees, the fields are set only once nothing can be refused any more.
    detailFields["m_Patches"] = std::move(patchFields);
    detailFields["m_DetailPrototypes"] = std::move(prototypeFields);
    detailFields["m_PatchCount"] = N;
    detailFields["m_PatchSamples"] = S;
    return true;
}
