#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

// A small text form for test and sample images, so that bundles carry textures without any binary
// file in the tree:
//
//   "image": {"png": "FILE.png"}                     a PNG file another tool drew (taken
//                                                     against the builder's folder), with
//                                                     "mipMap" and "format" as below
//   "image": {"width": 64, "height": 32,             sides of 1 to 10000
//             one of:
//               "solid":    [r, g, b, a]
//               "checker":  {"colors": [[r, g, b, a], [r, g, b, a]], "cell": 8}
//               "gradient": {"from": [r, g, b, a], "to": [r, g, b, a], "direction": "horizontal"}
//                           ("vertical" runs from the top row down)
//               "frame":    {"border": [r, g, b, a], "fill": [r, g, b, a], "width": 1}
//                           (the outer `width` pixels on every side in the border colour;
//                           with "inset": [l, t, r, b] the frame lies that far inside the
//                           edges and the margin is clear)
//               "pixels":   [[r, g, b, a], ...]      width x height, row by row, top row first
//               "spots":    {"tiles": [4, 2], "colors": [[r, g, b, a], [r, g, b, a]]}
//                           a sheet of soft discs, shrinking from the first colour (top-left
//                           tile) to the second (last tile), for particle sheets
//             "mipMap": false,                        optional
//             "format": "ARGB32"}                     optional: Alpha8, ARGB4444, RGB24, RGBA32,
//                                                     ARGB32, RGB565, BGR24, RGBA4444, BGRA32
//
// Channels are 0-255; the first checker colour is at the top-left cell. The builder makes the PNG
// of the description, loads it through the engine's own PNG loader into a Texture2D (ARGB32),
// converts it to the format asked for, and writes that texture.

// The PNG of a description; false with the reason.
bool MakePNGFromTextImage(const nlohmann::ordered_json& image, std::vector<uint8_t>& png, std::string& error);

class Texture2D;

// The fields of the Texture2D made from the description, as the file text spells them.
bool TextImageTextureFields(const nlohmann::ordered_json& image, nlohmann::ordered_json& fields,
                            std::string& error);

// The fields of a texture made in code, as the file text spells them.
bool TextureObjectFields(Texture2D& texture, nlohmann::ordered_json& fields, std::string& error);
