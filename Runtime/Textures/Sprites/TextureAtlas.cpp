/*
 * Packs several textures into one atlas in two stages: a layout that works on sizes and formats
 * alone, then a copy of the pixels. PackTextureAtlas drops nulls and duplicates, has the distinct
 * textures laid out and copied, then hands each caller slot its rectangle. The layout's format
 * decides the copy path: a DXT atlas takes whole 4 x 4 blocks, an ARGB32 atlas takes blitted
 * images that may be scaled. The layout must succeed before the atlas is made anew, because its
 * size, format and mip flag come from there.
 */
#include "Runtime/Textures/Sprites/TextureAtlas.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Textures/Image/ImageSize.h"
#include "Runtime/Textures/Image/ImageUtilities.h"
#include "Runtime/Textures/Image/OwnedImage.h"
#include "Runtime/Textures/Sprites/AtlasNode.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureQuality.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace
{
// Rounds up: 5 gives 8, 8 stays 8, and 0 gives 1, so a side is never zero. The 64-bit loop cannot
// overflow on large areas before the result is capped at 2^30.
int AtlasNextPowerOfTwo(int64_t value)
{
    int64_t p = 1;
    while (p < value)
        p <<= 1;
    return (int)std::min<int64_t>(p, 1 << 30);
}

// Rounds down: 1000 gives 512, and 512 stays 512.
int AtlasPowerOfTwoBelow(int value)
{
    int p = 1;
    while (p * 2 <= value)
        p *= 2;
    return p;
}

int AtlasDataMipCount(const Texture2D& texture)
{
    return texture.HasMipMap() ? CalculateMipMapCount(texture.GetDataWidth(), texture.GetDataHeight(), 1) : 1;
}

// Copies compressed blocks without decoding them, which works only because the layout picks a DXT
// format solely when no input was scaled. A texture without pixels is logged and skipped, so its
// cell keeps the zeros the atlas was cleared to.
void CopyAtlasBlocks(Texture2D& atlas, const AtlasLayout& layout, const std::vector<Texture2D*>& textures)
{
    const TextureFormat atlasFormat = layout.format;
    const int atlasMips = atlas.HasMipMap() ? CalculateMipMapCount(layout.width, layout.height, 1) : 1;
    const int blockBytes = atlasFormat == kTexFormatDXT1 ? 8 : 16;
    for (int index : layout.order)
    {
        const Texture2D& texture = *textures[index];
        if (!texture.HasPixels())
        {
            const std::string message =
                std::string("Could not read texture data for texture '") + texture.GetName() +
                "'. Make sure that Read/Write access is enabled in the texture importer "
                "advanced settings\n";
            ErrorString(message.c_str());
            continue;
        }
        const TextureFormat format = texture.GetTextureFormat();
        const Rectf& cell = layout.cells[index];
        int x = (int)cell.x, y = (int)cell.y, cellWidth = (int)cell.width, cellHeight = (int)cell.height;
        int w = texture.GetDataWidth(), h = texture.GetDataHeight();
        int atlasWidth = layout.width, atlasHeight = layout.height;
        const int levels = std::min(AtlasDataMipCount(texture), atlasMips);
        for (int k = 0; k < levels; ++k)
        {
            const uint8_t* source =
                texture.GetRawImageData() +
                CalculateMipChainSize(texture.GetDataWidth(), texture.GetDataHeight(), format, k);
            // Start of level k, plus the cell's offset in blocks. At x = 8, y = 4 in a 64 pixel
            // wide DXT1 level that is (1 * 16 + 2) * 8 = 144 bytes.
            uint8_t* destination =
                atlas.GetRawImageData() + CalculateMipChainSize(layout.width, layout.height, atlasFormat, k) +
                ((size_t)(y / 4) * (size_t)(atlasWidth / 4) + (size_t)(x / 4)) * blockBytes;
            // A DXT5 atlas may hold DXT1 inputs, whose 8-byte blocks have to be widened to 16
            // bytes. The reverse cannot occur, since one DXT5 input already rules out a DXT1
            // atlas.
            if (format == atlasFormat)
                CopyBlockCompressedImage(format, source, w, h, destination, atlasWidth, atlasHeight, false);
            else
                ExpandDXT1ToDXT5(source, w, h, destination, atlasWidth);
            // The next level is copied only if the halved position still falls on a block corner
            // and the halved cell still holds a whole block. A cell at x = 8 is copied at 8 and at
            // 4, then stops, because 2 lies inside a block that neighbours may share.
            if ((x / 2) % 4 != 0 || (y / 2) % 4 != 0 || cellWidth < 8 || cellHeight < 8)
                break;
            x /= 2;
            y /= 2;
            cellWidth /= 2;
            cellHeight /= 2;
            // Compressed levels are stored in whole blocks, so a side never counts as less than 4
            // pixels.
            w = std::max(4, w / 2);
            h = std::max(4, h / 2);
            atlasWidth = std::max(4, atlasWidth / 2);
            atlasHeight = std::max(4, atlasHeight / 2);
        }
    }
}

// Copies through images instead of blocks, so inputs may have any format and may have been reduced
// by the layout. Position and size are halved together with the mip level, to keep each level of a
// texture over the same part of the atlas.
void BlitAtlasImages(Texture2D& atlas, const AtlasLayout& layout, const std::vector<Texture2D*>& textures,
                     int padding)
{
    const int atlasMips = atlas.HasMipMap() ? CalculateMipMapCount(layout.width, layout.height, 1) : 1;
    OwnedImage extracted;
    for (int index : layout.order)
    {
        const Texture2D& texture = *textures[index];
        const Rectf& cell = layout.cells[index];
        const int w = layout.sizes[index * 2], h = layout.sizes[index * 2 + 1];
        int x = (int)cell.x, y = (int)cell.y;
        // The cell includes the padding, so it is taken off again; the result never exceeds the
        // laid-out size, even where the cell is larger than asked for.
        int dw = std::min(std::max(1, (int)cell.width - padding), w);
        int dh = std::min(std::max(1, (int)cell.height - padding), h);
        int levelWidth = std::max(1, w), levelHeight = std::max(1, h);
        const int levels = std::min(atlasMips, AtlasDataMipCount(texture));
        for (int k = 0; k < levels; ++k)
        {
            const ImageReference destination = atlas.GetImageReference(0, k).ClipImage(x, y, dw, dh);
            ImageReference source = texture.GetImageReference(0, k);
            bool haveSource = !source.IsEmpty();
            if (!haveSource)
            {
                // Without a directly usable image the texture is extracted as RGBA32 at this
                // level's laid-out size. The buffer is shared by all textures and levels, hence
                // the new size before each extraction.
                extracted.SetImageSize(levelWidth, levelHeight, kTexFormatRGBA32, false);
                haveSource = !extracted.IsEmpty() && texture.ExtractImage(extracted, 0);
                source = extracted;
            }
            if (haveSource && !destination.IsEmpty())
            {
                const bool sameSize = source.GetWidth() == destination.GetWidth() &&
                                      source.GetHeight() == destination.GetHeight();
                // Equal sizes are copied pixel for pixel; a texture that the layout reduced is
                // scaled down with bilinear filtering here.
                destination.BlitImage(source, sameSize ? kBlitCopy : kBlitBilinear);
            }
            x /= 2;
            y /= 2;
            dw /= 2;
            dh /= 2;
            levelWidth = std::max(1, levelWidth / 2);
            levelHeight = std::max(1, levelHeight / 2);
        }
    }
}
} // namespace

// Tries to insert all inputs into a node tree, and starts over with a larger atlas, or smaller
// inputs, until everything fits. The variable state carries the format choice: 1 is DXT1, 2 is
// DXT5 and 0 is ARGB32. Once it is 0 nothing raises it again.
bool LayoutTextureAtlas(const std::vector<AtlasInput>& inputs, int maxSize, int padding, AtlasLayout& layout)
{
    const int m = AtlasPowerOfTwoBelow(std::max(8, maxSize));
    const size_t count = inputs.size();
    layout.sizes.assign(count * 2, 0);
    std::vector<bool> reduced(count, false);
    int state = 1;
    bool anyMips = false, allMips = true;
    for (size_t i = 0; i < count; ++i)
    {
        int w = std::max(0, inputs[i].width), h = std::max(0, inputs[i].height);
        // Each side is halved by itself, so the proportions may change: with m = 2048, a 4096 x
        // 1024 input becomes 2048 x 1024.
        while (w > m)
        {
            w /= 2;
            reduced[i] = true;
        }
        while (h > m)
        {
            h /= 2;
            reduced[i] = true;
        }
        layout.sizes[i * 2] = w;
        layout.sizes[i * 2 + 1] = h;
        const TextureFormat format = inputs[i].format;
        // A reduced input needs its pixels resampled, which the block copy cannot do, so it forces
        // ARGB32 just as an uncompressed format does.
        if ((format != kTexFormatDXT1 && format != kTexFormatDXT5) || reduced[i])
            state = 0;
        else if (state == 1 && format == kTexFormatDXT5)
            state = 2;
        anyMips = anyMips || inputs[i].hasMipMaps;
        allMips = allMips && inputs[i].hasMipMaps;
    }
    // With mip maps on only some inputs the atlas still gets them, but in ARGB32, where the
    // missing levels can be rebuilt from level 0.
    if (anyMips && !allMips)
        state = 0;
    layout.mipMaps = anyMips;

    auto area = [&](size_t i) { return (int64_t)layout.sizes[i * 2] * layout.sizes[i * 2 + 1]; };
    layout.order.resize(count);
    for (size_t i = 0; i < count; ++i)
        layout.order[i] = (int)i;
    // Large inputs go first, while the tree still has big free nodes. The order of equal areas is
    // not fixed, as std::sort is not stable.
    std::sort(layout.order.begin(), layout.order.end(), [&](int a, int b) { return area(a) > area(b); });

    int64_t totalArea = 0;
    for (size_t i = 0; i < count; ++i)
        totalArea += area(i);
    // An all-empty list still gets a 1 x 1 atlas rather than a zero side.
    int width = std::min(m, AtlasNextPowerOfTwo((int64_t)std::sqrt((double)totalArea)));
    // The first guess covers the total area only. Three 64 x 64 inputs make 12288 pixels: the root
    // 110 rounds up to width 128, and 12288 / 128 = 96 rounds up to height 128.
    int height = std::min(m, AtlasNextPowerOfTwo(totalArea / width));

    std::vector<AtlasNode*> nodes(count, nullptr);
    AtlasNode root;
    int shrinkRounds = 0;
    for (;;)
    {
        root.Reset(0.0f, 0.0f, (float)width, (float)height);
        bool allFitted = true;
        for (int index : layout.order)
        {
            // The returned nodes are kept as pointers and read after the loop, so root has to live
            // until the cells are written. Each retry resets the tree and inserts everything
            // again.
            nodes[index] = root.Insert((float)layout.sizes[index * 2], (float)layout.sizes[index * 2 + 1],
                                       (float)padding, state != 0);
            if (!nodes[index])
            {
                allFitted = false;
                break;
            }
        }
        if (allFitted)
            break;
        // Below the maximum one side doubles per round, the height on a tie: 128 x 64 goes to 128
        // x 128, 128 x 256, then 256 x 256. At the maximum the inputs shrink instead.
        if (width == m && height == m)
        {
            for (size_t i = 0; i < count; ++i)
                if (layout.sizes[i * 2] >= 5 && layout.sizes[i * 2 + 1] >= 5)
                {
                    // Shrinks to three quarters in whole pixels, 100 to 75 to 56. Inputs with a
                    // side under 5 are left alone, so repeated rounds cannot bring a side to zero.
                    layout.sizes[i * 2] = layout.sizes[i * 2] * 3 / 4;
                    layout.sizes[i * 2 + 1] = layout.sizes[i * 2 + 1] * 3 / 4;
                }
            state = 0;
            ++shrinkRounds;
        }
        else if (width == m)
            height *= 2;
        else if (height == m)
            width *= 2;
        else if (width >= height)
            height *= 2;
        else
            width *= 2;
        if (shrinkRounds >= 100)
            return false;
    }

    layout.width = width;
    layout.height = height;
    layout.format = state == 1 ? kTexFormatDXT1 : (state == 2 ? kTexFormatDXT5 : kTexFormatARGB32);
    layout.cells.resize(count);
    layout.rects.resize(count);
    const float fw = (float)width, fh = (float)height;
    for (size_t i = 0; i < count; ++i)
    {
        const AtlasNode& node = *nodes[i];
        layout.cells[i] = Rectf(node.x, node.y, node.width, node.height);
        const float w = (float)layout.sizes[i * 2], h = (float)layout.sizes[i * 2 + 1];
        // Uses the texture's own size, not the padded cell: 64 pixels at x = 64 in a 256 wide
        // atlas give x 0.25 and width 0.25.
        layout.rects[i] =
            Rectf(node.x / fw, node.y / fh, (w + node.x) / fw - node.x / fw, (h + node.y) / fh - node.y / fh);
    }
    return true;
}

namespace
{
// Lays the distinct textures out and copies them into the atlas, made anew at the layout's size.
bool PackAtlasTextures(Texture2D& atlas, const std::vector<Texture2D*>& textures, int maxSize, int padding,
                       bool upload, AtlasLayout& layout)
{
    std::vector<AtlasInput> inputs;
    for (Texture2D* texture : textures)
        inputs.push_back({texture->GetDataWidth(), texture->GetDataHeight(), texture->GetTextureFormat(),
                          texture->HasMipMap()});
    if (!LayoutTextureAtlas(inputs, maxSize, padding, layout))
        return false;
    const int flags =
        (layout.mipMaps ? Texture2D::kInitMipMaps : 0) | (upload ? 0 : Texture2D::kInitKeepDeviceTextures);
    if (!atlas.InitTexture(layout.width, layout.height, layout.format, flags, 1))
        return false;
    // Padding and unused space are never written by the copies, so they have to be cleared here.
    std::memset(atlas.GetRawImageData(), 0, (size_t)atlas.GetCompleteImageSize());
    if (layout.format == kTexFormatARGB32)
        BlitAtlasImages(atlas, layout, textures, padding);
    else
        CopyAtlasBlocks(atlas, layout, textures);
    return true;
}
} // namespace

bool PackTextureAtlas(Texture2D& atlas, int maxSize, int textureCount, Texture2D* const* textures,
                      Rectf* rects, int padding, bool upload, bool makeNoLongerReadable)
{
    maxSize = std::min(maxSize, GetTextureGraphicsCaps().maxTextureSize);
    std::vector<Texture2D*> distinct;
    std::vector<int> slots((size_t)std::max(textureCount, 0), -1);
    for (int i = 0; i < textureCount; ++i)
    {
        if (!textures[i])
        {
            rects[i] = Rectf();
            continue;
        }
        auto found = std::find(distinct.begin(), distinct.end(), textures[i]);
        // For a new texture the search ends at the end, whose index is the slot push_back fills
        // next. Inputs A, null, B, A give slots 0, -1, 1, 0. The index is taken first because
        // push_back may invalidate the iterator.
        slots[i] = (int)(found - distinct.begin());
        if (found == distinct.end())
            distinct.push_back(textures[i]);
    }

    if (!distinct.empty())
    {
        AtlasLayout layout;
        if (!PackAtlasTextures(atlas, distinct, maxSize, padding, upload, layout))
            return false;
        for (int i = 0; i < textureCount; ++i)
            if (slots[i] >= 0)
                rects[i] = layout.rects[slots[i]];
    }

    if (upload)
    {
        // Compressed atlases keep the mip levels copied block by block; the others are rebuilt
        // from level 0.
        if (!IsCompressedTextureFormat(atlas.GetTextureFormat()))
            atlas.RebuildMipMap();
        // Set before FinishLoading, so that call already sees the atlas as not readable. Without
        // upload the request has no effect.
        if (makeNoLongerReadable)
            atlas.SetIsReadable(false);
        atlas.FinishLoading(kFinishLoadingDefault);
    }
    return true;
}
