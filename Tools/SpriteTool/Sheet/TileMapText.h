#pragma once

// Tile maps written into a level's bundle text from a short description and a seed. The
// description names the painted sheet whose sprites are the tiles, the level text the maps go
// into, and per map its size, blocks, cells, layers, shape, prefab tiles and the generator that
// fills it:
//
//   {"sheet": "TileSprites.json", "base": "Level/tilemap.json", "level": "mainData",
//    "assets": "TileMaps.assets", "firstPathID": 1000,
//    "maps": [{"name": "World", "generator": "world" | "isle", "seed": 7, "size": [w, h],
//              "block": 32, "position": [x, y, z], "cellSize": [x, y], "cellOrigin": [x, y],
//              "shape": "rectangular" | "staggered", "drawOrder": 0-3,
//              "layers": [{"name": "Ground", "id": 1, "depthStep": 0, "solid": true,
//                          "tinted": true}],
//              "tiles": {"ground": "Ground", ...}, "prefabs": {"Tree": "Tree"},
//              "tags": {"Wall": "wall"}}]}
//
// Paths are relative to the description. Two texts come out: the assets file (each map's
// settings asset, and one prefab per prefab tile showing its sprite) and the level with, per map,
// a game object holding its plkTileMap, its layers' cells and its corner tints. The level keeps
// its own objects; the maps take path IDs from firstPathID on.

#include <string>

struct TileMapTexts
{
    std::string assetsFile; // the assets file's name, from the description
    std::string assets;     // its bundle text
    std::string level;      // the level's bundle text with the maps
    std::string levelName;  // the base level's file name without its extension
    std::string report;     // one line a map: its tiles, prefab tiles and tinted corners
};

// False with the reason when the description, the sheet or the level is unreadable or names a
// sprite the sheet lacks.
bool MakeTileMapTexts(const std::string& descriptionPath, TileMapTexts& out, std::string& error);
