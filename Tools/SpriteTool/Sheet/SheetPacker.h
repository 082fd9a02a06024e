#pragma once

// Packs images into one atlas with the engine's split-tree layout: each image gets a border of
// `padding` pixels all round, filled by extruding its edge pixels, so that bilinear sampling at
// a region's edge never reaches a neighbour.

#include "Tools/SpriteTool/Sheet/SheetImage.h"

#include <vector>

struct AtlasRegion
{
    int x = 0, y = 0; // from the atlas's top left, y down
    int width = 0, height = 0;
};

// False when the images do not fit into maxSize x maxSize at their own size (they are never
// scaled down: a sprite's pixels are its design).
bool PackSheetImages(const std::vector<SheetImage>& images, int maxSize, int padding, SheetImage& atlas,
                     std::vector<AtlasRegion>& regions);
