#pragma once

// Terrain data as text, for the bundle builder. A TerrainData object in bundle text may give a
// "terrain" description beside its "fields"; the description makes the heightmap with its patch
// tables, the splat layers and the alphamaps (Texture2D objects it adds to the same file), the
// fields set the rest (and may override what it made):
//
//   "terrain": {"levels": 4,                 the grid: 16 x 2^levels + 1 samples a side, 0 to 10
//               "size": [x, y, z],           metres: the grid spans x and z, heights run 0 to y
//               "heights": [term, ...],      fractions of y, summed, then clamped to 0..1:
//                   {"constant": h}
//                   {"tilt": [du, dv]}       du * u + dv * v (u runs 0 to 1 along x, v along z)
//                   {"bowl": {"center": [u, v], "radius": r, "depth": d}}
//                                            - d * (1 - (distance / r)^2) within r of the centre
//                   {"noise": {"seed": 1, "octaves": 5, "frequency": 4, "persistence": 0.5},
//                    "amplitude": a}         a times seeded value noise of 0 to 1
//               or "heights": {"png": "ground.png"}
//                                            the red channel of a PNG (the top row the +z edge),
//                                            stretched over the grid; relative to the bundle text
//               "alphamapResolution": 128, "baseMapResolution": 256,     1 to 4096, default 512
//               "alphamaps": [61, ...],      path IDs for the alphamaps "SplatAlpha 0", ... that
//                                            the description adds to the file, one per four layers
//               "layers": [{"texture": {"m_FileID": 0, "m_PathID": 70},  required
//                           "normalMap": {...}, "tileSize": [15, 15], "tileOffset": [0, 0],
//                           "weight": 1,           how much the layer counts where it applies
//                           "height": [0, 1],      the fractions of y where it applies fully,
//                           "blend": 0.05,         fading out over this much beyond them,
//                           "slope": [0, 90],      the slopes in degrees where it applies fully,
//                           "slopeBlend": 5}],     fading out over this many degrees beyond them
//               "trees": {"prototypes": [{"prefab": {...}, "bendFactor": 1}],
//                         "scatter": [{"prototype": 0,   an index into the prototypes
//                                      "count": 2000,    trees placed, 0 to 1000000 in all
//                                      "seed": 1,        the same seed places the same trees
//                                      "height": [0, 1], "slope": [0, 90],   where they grow
//                                      "scale": [1, 1],                      width and height
//                                      "area": [u0, v0, u1, v1]}]},  the part of the grid, 0 to 1
//               "details": {"patches": 4,            patches a side, 1 to 256
//                           "patchSamples": 8,       cells a patch side, 1 to 32
//                           "layers": [{"prototype": {detail prototype fields, e.g.
//                                          "prototypeTexture": {...}, "renderMode": 2},
//                                       "density": 1,   objects a cell where it grows, 0 to 255
//                                       "height": [0, 1], "slope": [0, 90]}]}}
//
// Each alphamap texel weighs the layers at the heightmap's interpolated height and normal under
// its centre; the weights are scaled to sum 255 (where none applies, layer 0 takes all).
// Trees are tried at seeded spots until each rule's count has ground that suits it (a rule whose
// ground is too rare is refused); detail cells count where the ground under their centre suits.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

// An alphamap a description makes: its path ID in the file and its Texture2D fields.
struct TerrainTextAlphamap
{
    int32_t pathID = 0;
    nlohmann::ordered_json fields;
};

// Writes the heightmap (with its patch tables) and the splat database the description makes
// into the terrain data's fields, and makes its alphamaps. False with the reason (naming the
// key) when it describes no terrain.
bool TerrainTextFields(const nlohmann::ordered_json& text, nlohmann::ordered_json& terrainFields,
                       std::vector<TerrainTextAlphamap>& alphamaps, std::string& error);

// The grey PNG's path of a description, for the builder to take relative to the bundle text;
// null when it names none.
nlohmann::ordered_json* TerrainTextPNGPath(nlohmann::ordered_json& text);
