/*
 * Fills in pixels derived from others in the same buffer and rearranges block-compressed data
 * without decoding it. Mip generation and edge padding work on plain formats, the first through
 * ImageReference blits and the second by copying bytes. The two block functions treat an image as
 * rows of 4x4 blocks and move whole blocks. Callers supply destinations that are large enough, as
 * no buffer sizes are passed in.
 */
#include "Runtime/Textures/Image/ImageUtilities.h"

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Textures/Image/ImageSize.h"

#include <algorithm>
#include <cstring>

void CreateMipMaps(uint8_t* data, int width, int height, int depth, TextureFormat format)
{
    const int bytesPerPixel = GetBytesPerPixel(format);
    if (!data || bytesPerPixel == 0)
        return;
    const int count = CalculateMipMapCount(width, height, depth);
    uint8_t* scratch = nullptr;
    uint8_t* current = data;
    int w = width, h = height, d = depth;
    for (int level = 0; level + 1 < count; ++level)
    {
        // Levels lie back to back with no row padding, so the next one starts right after all
        // slices of this one. The cast comes first so that the product is computed in size_t.
        uint8_t* next = current + (size_t)bytesPerPixel * w * h * d;
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2), nd = std::max(1, d / 2);
        const size_t sliceBytes = (size_t)bytesPerPixel * w * h;
        const size_t nextSliceBytes = (size_t)bytesPerPixel * nw * nh;
        if (d < 2)
        {
            ImageReference to(nw, nh, nw * bytesPerPixel, format, next);
            to.BlitImage(ImageReference(w, h, w * bytesPerPixel, format, current), kBlitBilinear);
        }
        else
        {
            // Allocated once, at the first halving that has slices to pair. Slices only get
            // smaller from there, so the buffer also serves the later levels.
            if (!scratch)
                scratch = static_cast<uint8_t*>(AllocateWithLabel(nextSliceBytes, 16, MemoryLabel::Texture));
            // The levels already written stay valid; this one and those after it are left
            // unfilled.
            if (!scratch)
                return;
            // Since d is at least 2 here, 2 * s + 1 stays below d. With d = 5, nd is 2 and slices
            // 0 to 3 are read.
            for (int s = 0; s < nd; ++s)
            {
                uint8_t* slice = next + s * nextSliceBytes;
                ImageReference to(nw, nh, nw * bytesPerPixel, format, slice);
                to.BlitImage(ImageReference(w, h, w * bytesPerPixel, format, current + 2 * s * sliceBytes),
                             kBlitBilinear);
                ImageReference partner(nw, nh, nw * bytesPerPixel, format, scratch);
                partner.BlitImage(
                    ImageReference(w, h, w * bytesPerPixel, format, current + (2 * s + 1) * sliceBytes),
                    kBlitBilinear);
                // Averages the two reduced slices byte by byte, rounding down: 10 and 13 give 11.
                for (size_t i = 0; i < nextSliceBytes; ++i)
                    slice[i] = (uint8_t)((slice[i] + scratch[i]) >> 1);
            }
        }
        current = next;
        w = nw, h = nh, d = nd;
    }
    FreeWithLabel(scratch, MemoryLabel::Texture);
}

void PadImageEdges(const ImageReference& image, int usedWidth, int usedHeight)
{
    if (image.IsEmpty() || usedWidth <= 0 || usedHeight <= 0)
        return;
    const int width = image.GetWidth(), height = image.GetHeight();
    // A used size beyond the image is cut to it, which leaves nothing to pad on that side.
    usedWidth = std::min(usedWidth, width);
    usedHeight = std::min(usedHeight, height);
    const int bytesPerPixel = GetBytesPerPixel(image.GetFormat());
    for (int y = 0; y < usedHeight; ++y)
    {
        uint8_t* row = image.GetRowPtr(y);
        const uint8_t* last = row + (usedWidth - 1) * bytesPerPixel;
        for (int x = usedWidth; x < width; ++x)
            std::memcpy(row + x * bytesPerPixel, last, (size_t)bytesPerPixel);
    }
    const uint8_t* lastRow = image.GetRowPtr(usedHeight - 1);
    // Must follow the column loop: it copies full rows, including the columns just padded, so the
    // corner beyond both used sides repeats the last used pixel.
    for (int y = usedHeight; y < height; ++y)
        std::memcpy(image.GetRowPtr(y), lastRow, (size_t)width * bytesPerPixel);
}

void CopyBlockCompressedImage(TextureFormat format, const uint8_t* source, int sourceWidth, int sourceHeight,
                              uint8_t* destination, int destinationWidth, int destinationHeight, bool clear)
{
    const bool eightByteBlocks = format == kTexFormatDXT1 || format == kTexFormatETC_RGB4 ||
                                 format == kTexFormatATC_RGB4 || format == kTexFormatEAC_R ||
                                 format == kTexFormatEAC_R_SIGNED || format == kTexFormatETC2_RGB ||
                                 format == kTexFormatETC2_RGBA1;
    // Formats not listed above are taken to have 16-byte blocks.
    const size_t blockBytes = eightByteBlocks ? 8 : 16;
    const int sourceAcross = (sourceWidth + 3) / 4, sourceRows = (sourceHeight + 3) / 4;
    const int destinationAcross = (destinationWidth + 3) / 4, destinationRows = (destinationHeight + 3) / 4;
    const int copiedAcross = std::min(sourceAcross, destinationAcross);
    const int copiedRows = std::min(sourceRows, destinationRows);
    const size_t destinationRowBytes = destinationAcross * blockBytes;
    for (int r = 0; r < copiedRows; ++r)
    {
        uint8_t* to = destination + r * destinationRowBytes;
        // The source advances by its own full row of blocks even when fewer are copied. A
        // 12-pixel-wide DXT1 source going into an 8-pixel-wide destination steps 24 bytes and
        // copies 16.
        std::memcpy(to, source + r * sourceAcross * blockBytes, copiedAcross * blockBytes);
        if (clear)
            std::memset(to + copiedAcross * blockBytes, 0, (destinationAcross - copiedAcross) * blockBytes);
    }
    // Without clear, the blocks outside the copied area keep their old contents.
    if (clear && destinationRows > copiedRows)
        std::memset(destination + copiedRows * destinationRowBytes, 0,
                    (destinationRows - copiedRows) * destinationRowBytes);
}

void ExpandDXT1ToDXT5(const uint8_t* source, int width, int height, uint8_t* destination,
                      int destinationWidth)
{
    const int across = (width + 3) / 4, rows = (height + 3) / 4;
    // Rows are spaced by the destination's width, so a small image can be expanded into the corner
    // of a wider one. A destination narrower than the source would make the rows overlap.
    const size_t destinationRowBytes = (size_t)((destinationWidth + 3) / 4) * 16;
    for (int r = 0; r < rows; ++r)
        for (int b = 0; b < across; ++b)
        {
            uint8_t* to = destination + r * destinationRowBytes + b * 16;
            // Both alpha endpoints become 255 and every index 7, which DXT5 decodes as 255 when
            // the first endpoint is not the larger.
            std::memset(to, 0xFF, 8);
            // A DXT5 block keeps its colour half in the last 8 bytes, in the layout of a DXT1
            // block, so those bytes move unchanged.
            std::memcpy(to + 8, source + ((size_t)r * across + b) * 8, 8);
        }
}
