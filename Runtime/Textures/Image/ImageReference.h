#pragma once

// A view of a pixel rectangle owned elsewhere (a texture's pixels, an OwnedImage, a decoder's
// buffer); copying it copies the view. It must not outlive the memory. Rows are bottom first:
// row 0 is the bottom of the picture.
//
// The data pointer is non-null only for a plain format (IsPlainTextureFormat) with both sides at
// least 1; otherwise the view is empty and every operation on it does nothing.
// Operations that write pixels are const: they change the pixels, never the view.

#include "Runtime/Textures/Image/Blitter.h"
#include "Runtime/Textures/Image/TextureFormat.h"

#include <cstddef>
#include <cstdint>

class ImageReference
{
  public:
    ImageReference() = default;
    ImageReference(int width, int height, int rowBytes, TextureFormat format, void* data);

    TextureFormat GetFormat() const { return m_Format; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetImageData() const { return m_Data; }
    uint8_t* GetRowPtr(int y) const { return m_Data + (ptrdiff_t)y * m_RowBytes; }
    bool IsEmpty() const { return m_Data == nullptr; }

    // The sub-rectangle clipped to this image: the origin is clamped into it, the extent
    // measured from the clamped origin and cut at the edges (a negative extent is 0).
    ImageReference ClipImage(int x, int y, int width, int height) const;
    // Row i exchanged with row height - 1 - i.
    void FlipImageY() const;
    // Copies, converts and scales the source into this image.
    void BlitImage(const ImageReference& source, BlitMode mode) const;
    // The source with its pixel (0, 0) at (x, y) of this image, without scaling, clipped.
    void BlitImageAt(int x, int y, const ImageReference& source) const;

    BlitImageRecord MakeBlitImageRecord() const;

  protected:
    TextureFormat m_Format = 0;
    int m_Width = 0;
    int m_Height = 0;
    int m_RowBytes = 0;
    uint8_t* m_Data = nullptr;
};
