#pragma once

// Packing textures into one atlas texture: a split-tree layout grown in powers of two up to a
// maximum side, inputs scaled down when even that is too small, a DXT1 or DXT5 atlas when every
// input allows it (else ARGB32), every mip level copied.

#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Textures/Image/TextureFormat.h"

#include <vector>

class Texture2D;

// What the layout works on, per distinct texture.
struct AtlasInput
{
    int width = 0, height = 0;
    TextureFormat format = 0;
    bool hasMipMaps = false;
};

struct AtlasLayout
{
    int width = 0, height = 0;
    TextureFormat format = 0; // DXT1, DXT5 or ARGB32
    bool mipMaps = false;
    std::vector<int> order;   // input indices, largest area first
    std::vector<int> sizes;   // per input: width, height after reduction (pairs)
    std::vector<Rectf> cells; // per input: its node in atlas pixels
    std::vector<Rectf> rects; // per input: 0..1 atlas coordinates
};

// The layout alone; false when the inputs do not fit even after 100 rounds of shrinking.
// maxSize is used as at least 8, rounded down to a power of two.
bool LayoutTextureAtlas(const std::vector<AtlasInput>& inputs, int maxSize, int padding, AtlasLayout& layout);

// Packs textures (null entries allowed; the same texture twice shares a rectangle) into atlas
// and writes one rectangle per input (null inputs: all zero). False when they do not fit; the
// atlas and the rectangles are then left as they were. With upload the atlas gets its mip maps
// rebuilt (plain formats) and goes to the device; without, it keeps its device textures and the
// caller uploads it.
bool PackTextureAtlas(Texture2D& atlas, int maxSize, int textureCount, Texture2D* const* textures,
                      Rectf* rects, int padding, bool upload, bool makeNoLongerReadable);
