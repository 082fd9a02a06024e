#include "Runtime/Textures/ImageLoading.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Textures/Image/JPEGCodec.h"
#include "Runtime/Textures/Image/PNGCodec.h"
#include "Runtime/Textures/Texture2D.h"

#include <cstring>
#include <string>

namespace
{
// The texture takes the image: re-initialised unless it already has the size and format (and
// pixels); the decoders then check that what it hands out is exactly that image.
class Texture2DDecodeTarget : public ImageDecodeTarget
{
  public:
    explicit Texture2DDecodeTarget(Texture2D& texture) : m_Texture(texture) {}

    ImageReference PrepareImage(int width, int height, TextureFormat format) override
    {
        if (m_Texture.GetDataWidth() != width || m_Texture.GetDataHeight() != height ||
            m_Texture.GetTextureFormat() != format || !m_Texture.HasPixels() || m_Texture.GetImageCount() < 1)
        {
            if (!m_Texture.InitTexture(width, height, format,
                                       m_Texture.HasMipMap() ? Texture2D::kInitMipMaps : 0, 1))
                return ImageReference();
        }
        return m_Texture.GetImageReference(0, 0);
    }

  private:
    Texture2D& m_Texture;
};

// Rows top to bottom, R for red, W for white; stored bottom row first.
const char* const kImageLoadingErrorImage[8] = {
    "WWRRRRWW", "WRRWWRRW", "WRRWWRRW", "WWWWRRWW", "WWWRRWWW", "WWWWWWWW", "WWWRRWWW", "WWWRRWWW",
};

void FillImageLoadingErrorImage(Texture2D& texture)
{
    if (!texture.InitTexture(8, 8, kTexFormatRGB24, 0, 1))
        return;
    uint8_t* pixels = texture.GetRawImageData();
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 8; ++x)
        {
            uint8_t* p = pixels + ((7 - row) * 8 + x) * 3;
            const bool red = kImageLoadingErrorImage[row][x] == 'R';
            p[0] = 255;
            p[1] = p[2] = red ? 0 : 255;
        }
}

bool DecodeJPEGIntoTexture(Texture2D& texture, const void* data, size_t size, std::string& message)
{
    Texture2DDecodeTarget target(texture);
    return DecodeJPEGImage(data, size, target, message);
}

bool DecodePNGIntoTexture(Texture2D& texture, const void* data, size_t size, std::string& message)
{
    Texture2DDecodeTarget target(texture);
    return DecodePNGImage(data, size, target, message);
}
} // namespace

bool LoadJPEGIntoTexture(Texture2D& texture, const void* data, size_t size)
{
    std::string message;
    return DecodeJPEGIntoTexture(texture, data, size, message);
}

bool LoadPNGIntoTexture(Texture2D& texture, const void* data, size_t size)
{
    std::string message;
    return DecodePNGIntoTexture(texture, data, size, message);
}

bool LoadMemoryBufferIntoTexture(Texture2D& texture, const void* data, size_t size, bool,
                                 bool makeNonReadable)
{
    std::string jpegMessage, pngMessage;
    if (DecodeJPEGIntoTexture(texture, data, size, jpegMessage))
    {
        // Data that ends early still decodes; say so as libjpeg would.
        if (!jpegMessage.empty())
            WarningString(FormatString("Texture '%s': %s", texture.GetName(), jpegMessage.c_str()));
    }
    else if (!DecodePNGIntoTexture(texture, data, size, pngMessage))
    {
        WarningString(
            FormatString("Texture '%s': the image data (%zu bytes) is neither a JPEG (%s) nor a PNG (%s); "
                         "the texture shows the error image",
                         texture.GetName(), size, jpegMessage.c_str(), pngMessage.c_str()));
        FillImageLoadingErrorImage(texture);
    }
    if (makeNonReadable)
        texture.MakeNoLongerReadable();
    texture.UpdateImageData();
    // Always true: undecodable bytes load as the error image, which the texture then shows.
    return true;
}
