/*
 * Describes pixel memory as views and hands them to the blitter. The constructor leaves the data
 * pointer null for input it can't address, and the clip, flip and blit methods test that pointer
 * first. Pixel work goes through a BlitImageRecord that points at the same memory, so nothing here
 * allocates or frees.
 */
#include "Runtime/Textures/Image/ImageReference.h"

#include <algorithm>

ImageReference::ImageReference(int width, int height, int rowBytes, TextureFormat format, void* data)
    : m_Format(format), m_Width(width), m_Height(height), m_RowBytes(rowBytes)
{
    if (data != nullptr && IsPlainTextureFormat(format) && width >= 1 && height >= 1)
        m_Data = static_cast<uint8_t*>(data);
}

ImageReference ImageReference::ClipImage(int x, int y, int width, int height) const
{
    if (IsEmpty())
        return ImageReference(0, 0, m_RowBytes, m_Format, nullptr);
    // 64-bit sums keep origin plus extent from overflowing int. A negative origin moves to 0
    // without shortening the extent: x = -5 with width 10 on a 100-wide image gives columns 0 to
    // 9.
    const int64_t left = std::clamp<int64_t>(x, 0, m_Width);
    const int64_t bottom = std::clamp<int64_t>(y, 0, m_Height);
    const int64_t right = std::min<int64_t>(left + std::max(width, 0), m_Width);
    const int64_t top = std::min<int64_t>(bottom + std::max(height, 0), m_Height);
    uint8_t* origin = m_Data + bottom * m_RowBytes + left * GetBytesPerPixel(m_Format);
    // An origin on the far edge leaves an extent of 0, so the constructor drops the pointer and
    // the view is empty.
    return ImageReference((int)(right - left), (int)(top - bottom), m_RowBytes, m_Format, origin);
}

BlitImageRecord ImageReference::MakeBlitImageRecord() const
{
    BlitImageRecord record;
    record.width = m_Width;
    record.height = m_Height;
    record.pitch = m_RowBytes;
    record.format = InitBlitFormatFromTextureFormat(m_Format);
    record.pixels = m_Data;
    return record;
}

void ImageReference::FlipImageY() const
{
    if (!IsEmpty())
        FlipBlitImageY(MakeBlitImageRecord());
}

void ImageReference::BlitImage(const ImageReference& source, BlitMode mode) const
{
    if (IsEmpty() || source.IsEmpty())
        return;
    ::BlitImage(MakeBlitImageRecord(), source.MakeBlitImageRecord(), mode);
}

void ImageReference::BlitImageAt(int x, int y, const ImageReference& source) const
{
    if (IsEmpty() || source.IsEmpty())
        return;
    BlitImageRect(MakeBlitImageRecord(), x, y, source.MakeBlitImageRecord());
}
