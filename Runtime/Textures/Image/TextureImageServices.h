#pragma once
// The image services the graphics devices use (sizes, block decoding, conversion), from the
// image code of this folder. Install one for the life of the program with SetTextureImages.

#include "Runtime/GfxDevice/ITextureImages.h"

class TextureImageServices : public ITextureImages
{
  public:
    int ImageSize(int width, int height, int format) const override;
    int RowBytes(int width, int format) const override;
    bool Decompress(int format, int width, int height, const void* source, int outputWidth, int outputHeight,
                    void* destination) const override;
    bool Convert(int sourceFormat, int width, int height, int sourceRowBytes, const void* source,
                 int destinationFormat, int destinationRowBytes, void* destination) const override;
    bool GetImageLayout(const ImageReference& image, TextureImageLayout& layout) const override;
};
