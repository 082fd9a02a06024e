/*
 * Manages the pixel buffer behind an ImageReference: allocation, release, moves, resizing and
 * conversion. The constructor, SetImageSize and ReformatImage set size, format, row bytes and
 * buffer together through SetFields, so the fields describe the same image. A null buffer is a
 * valid state, used for formats or sizes that cannot be held.
 */
#include "Runtime/Textures/Image/OwnedImage.h"

#include "Runtime/Core/Memory/MemoryManager.h"

#include <utility>

OwnedImage::OwnedImage(int width, int height, TextureFormat format)
{
    SetFields(width, height, format, AllocateImageBuffer(width, height, format));
}

OwnedImage::~OwnedImage()
{
    FreeImageBuffer();
}

// The base copy shares the pointer, so the source's is cleared or both destructors would free it.
// Its size and format remain.
OwnedImage::OwnedImage(OwnedImage&& other) noexcept : ImageReference(other)
{
    other.m_Data = nullptr;
}

OwnedImage& OwnedImage::operator=(OwnedImage&& other) noexcept
{
    if (this != &other)
    {
        FreeImageBuffer();
        static_cast<ImageReference&>(*this) = other;
        other.m_Data = nullptr;
    }
    return *this;
}

int64_t OwnedImage::ComputeImageNeed(int width, int height, TextureFormat format)
{
    return (int64_t)height * GetRowBytesFromWidthAndFormat(width, format) + GetBytesPerPixel(format);
}

uint8_t* OwnedImage::AllocateImageBuffer(int width, int height, TextureFormat format)
{
    if (!IsPlainTextureFormat(format) || width < 1 || height < 1)
        return nullptr;
    const size_t bytes = 16 + (size_t)height * (size_t)GetRowBytesFromWidthAndFormat(width, format);
    return static_cast<uint8_t*>(AllocateWithLabel(bytes, 16, MemoryLabel::NewDelete));
}

void OwnedImage::FreeImageBuffer()
{
    FreeWithLabel(m_Data, MemoryLabel::NewDelete);
    m_Data = nullptr;
}

void OwnedImage::SetFields(int width, int height, TextureFormat format, uint8_t* buffer)
{
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = GetRowBytesFromWidthAndFormat(width, format);
    m_Data = buffer;
}

void OwnedImage::SetImageSize(int width, int height, TextureFormat format, bool exact)
{
    const int64_t oldNeed = ComputeImageNeed(m_Width, m_Height, m_Format);
    const int64_t newNeed = ComputeImageNeed(width, height, format);
    uint8_t* buffer = m_Data;
    // Compares needs computed from the current fields, not the real allocation. At 4 bytes per
    // pixel, going from 4 x 4 (68) to 2 x 2 (20) keeps the buffer; going back then allocates
    // again, as the recorded need is 20.
    const bool keep = m_Data != nullptr && (exact ? oldNeed == newNeed : oldNeed >= newNeed);
    if (!keep)
    {
        FreeImageBuffer();
        buffer = AllocateImageBuffer(width, height, format);
    }
    else if (!IsPlainTextureFormat(format) || width < 1 || height < 1)
    {
        FreeImageBuffer();
        buffer = nullptr;
    }
    SetFields(width, height, format, buffer);
}

void OwnedImage::ReformatImage(const ImageReference& source, int width, int height, TextureFormat format,
                               BlitMode mode)
{
    // Filled completely before the old buffer is released by the move, which is what lets source
    // be this image.
    OwnedImage replacement(width, height, format);
    replacement.BlitImage(source, mode);
    *this = std::move(replacement);
}

void OwnedImage::ReformatIfNeeded(int width, int height, TextureFormat format, BlitMode mode)
{
    if (width != m_Width || height != m_Height || format != m_Format)
        ReformatImage(*this, width, height, format, mode);
}
