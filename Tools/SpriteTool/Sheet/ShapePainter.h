#pragma once

// Paints a sprite's shapes in order into its image: each shape's fill, then its outline inside
// its edge, anti-aliased from the signed distance of every pixel's centre (a glyph from its
// coverage, its outline by growing that).

#include "Tools/SpriteTool/Sheet/SheetModel.h"

#include <string>

// False with the reason when a glyph cannot be drawn.
bool PaintSprite(const SheetSprite& sprite, SheetImage& image, std::string& error);
