/*
 * Lays the images out with their borders counted in, then copies them over and fills the borders.
 * The regions returned leave the border out and stand in the order of the images. Both outputs
 * stay untouched when the layout fails.
 */
#include "Tools/SpriteTool/Sheet/SheetPacker.h"

#include "Runtime/Textures/Image/TextureFormat.h"
#include "Runtime/Textures/Sprites/TextureAtlas.h"

#include <algorithm>

bool PackSheetImages(const std::vector<SheetImage>& images, int maxSize, int padding, SheetImage& atlas,
                     std::vector<AtlasRegion>& regions)
{
    std::vector<AtlasInput> inputs(images.size());
    for (size_t i = 0; i < images.size(); ++i)
    {
        // An image of 30 x 20 with padding 2 asks for a cell of 34 x 24. The border is part of the
        // cell, so the layout is given a padding of 0.
        inputs[i].width = images[i].width + 2 * padding;
        inputs[i].height = images[i].height + 2 * padding;
        inputs[i].format = kTexFormatARGB32;
    }
    AtlasLayout layout;
    if (!LayoutTextureAtlas(inputs, maxSize, 0, layout))
        return false;
    // A layout may succeed with an image at another size than asked; that counts as not fitting.
    for (size_t i = 0; i < images.size(); ++i)
        if (layout.sizes[i * 2] != inputs[i].width || layout.sizes[i * 2 + 1] != inputs[i].height)
            return false;
    atlas = SheetImage(layout.width, layout.height);
    regions.resize(images.size());
    for (size_t i = 0; i < images.size(); ++i)
    {
        const SheetImage& image = images[i];
        AtlasRegion& region = regions[i];
        region.x = (int)layout.cells[i].x + padding;
        region.y = (int)layout.cells[i].y + padding;
        region.width = image.width;
        region.height = image.height;
        // Each border pixel takes the nearest pixel of the image.
        for (int y = -padding; y < image.height + padding; ++y)
            for (int x = -padding; x < image.width + padding; ++x)
                atlas.At(region.x + x, region.y + y) =
                    image.At(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
    }
    return true;
}
