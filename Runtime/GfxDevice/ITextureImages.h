#pragma once
// What the graphics devices ask of the image code of the texture subsystem, which sits above
// them: image sizes, software decoding of block formats the GPU cannot sample, and format
// conversion. The null form knows no format (sizes 0, nothing decoded or converted).

#include <cstdint>

class ImageReference;

// Where an image's pixels are.
struct TextureImageLayout
{
    int width = 0;
    int height = 0;
    int rowBytes = 0;
    int format = 0;
    uint8_t* data = nullptr;
};

class ITextureImages
{
  public:
    virtual ~ITextureImages() = default;
    // Bytes of one width x height image in the texture format; 0 for an unknown format.
    virtual int ImageSize(int, int, int) const { return 0; }
    // Bytes of one row; 0 for block formats and unknown ones.
    virtual int RowBytes(int, int) const { return 0; }
    // Decodes width x height of a block format into RGBA32 rows of outputWidth pixels
    // (outputWidth x outputHeight written at most). False when the format has no decoder.
    virtual bool Decompress(int, int, int, const void*, int, int, void*) const { return false; }
    // Copies width x height pixels between two plain formats. False when either has no layout.
    virtual bool Convert(int, int, int, int, const void*, int, int, void*) const { return false; }
    // The layout of an image view; false when there is none.
    virtual bool GetImageLayout(const ImageReference&, TextureImageLayout&) const { return false; }
};

ITextureImages& GetTextureImages();
// Null puts the null form back; returns the previous one.
ITextureImages* SetTextureImages(ITextureImages* images);
