#pragma once

// Fonts, textures, a recording device whose sub-rectangle uploads land in CPU images, frame
// counters and system font folders, set up by a test and put back after it.

#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontFaces.h"
#include "Runtime/Text/SystemFonts.h"
#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Text/TextServices.h"
#include "Runtime/Textures/Texture2D.h"

#include <map>
#include <string>
#include <vector>

constexpr const char* kTestLiberationFolder = "/usr/share/fonts/truetype/liberation2";
constexpr const char* kTestDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

// A device that keeps an Alpha8 image of each texture the glyph code writes into.
class RecordingFontDevice : public RecordingGfxDevice
{
  public:
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width,
                         int height, int format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                         int usageMode, int colorSpace) override
    {
        RecordingGfxDevice::UploadTexture2D(texture, dimension, data, dataSize, width, height, format,
                                            mipCount, uploadFlags, skipMipLevels, usageMode, colorSpace);
        Image& image = images[texture];
        image.width = width;
        image.height = height;
        image.pixels.assign((size_t)width * height, 0);
        if (data != nullptr && format == kTexFormatAlpha8)
            image.pixels.assign(data, data + std::min<size_t>((size_t)dataSize, image.pixels.size()));
        ++wholeUploads;
    }
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                int y, int width, int height, int format, int colorSpace) override
    {
        RecordingGfxDevice::UploadTextureSubData2D(texture, data, dataSize, mipLevel, x, y, width, height,
                                                   format, colorSpace);
        ++subUploads;
        Image& image = images[texture];
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
            {
                const int tx = x + column, ty = y + row;
                if (tx >= 0 && ty >= 0 && tx < image.width && ty < image.height)
                    image.pixels[(size_t)ty * image.width + tx] = data[(size_t)row * width + column];
                else
                    ++outsideWrites;
            }
    }

    struct Image
    {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;
    };
    std::map<uint32_t, Image> images;
    int wholeUploads = 0;
    int subUploads = 0;
    int outsideWrites = 0;
};

// A dynamic font of the family at the size, with its own Alpha8 texture (both the caller's to
// delete, the font first); the font data of the file is embedded when one is given.
inline Font& CreateTestDynamicFont(const std::vector<std::string>& names, int size, Texture2D*& texture,
                                   const std::string& embeddedFile = "")
{
    texture = CreateObjectFromCode<Texture2D>();
    texture->Reset();
    Font* font = CreateObjectFromCode<Font>();
    font->Reset();
    font->SetConvertCase(Font::kDynamicConvertCase);
    font->SetFontSize(size);
    font->SetAscent((float)size * 0.905f);
    font->SetLineSpacingField((float)size * 1.15f);
    font->SetFontNamesField(names);
    font->SetTexture(texture);
    if (!embeddedFile.empty())
    {
        std::string bytes;
        ReadFileToString(embeddedFile, bytes);
        font->GetFontDataForWriting().assign(bytes.begin(), bytes.end());
    }
    font->FinishLoading(kFinishLoadingFromCode);
    return *font;
}

// The device, the system font folders (Liberation then DejaVu), a frame counter set by the test,
// an empty layout cache and no built-in font, for the life of the scope.
class TextTestScope
{
  public:
    explicit TextTestScope(int maxTextureSize = 4096, bool throughImage = false)
        : device(new RecordingFontDevice())
    {
        device->GetGraphicsCaps().maxTextureSize = maxTextureSize;
        device->GetGraphicsCaps().updatesTexturesThroughImage = throughImage;
        SetGfxDevice(device);
        SetSystemFontFolders({kTestLiberationFolder, kTestDejaVuFolder});
        ResetOSFontMap();
        s_Frame = 1;
        SetTextFrameSources(&CurrentFrame, &CurrentFrame);
        SetBuiltinFontSource(&NoBuiltinFont);
        TextLayoutCache::Clear();
    }
    ~TextTestScope()
    {
        TextLayoutCache::Clear();
        for (Object* object : m_Objects)
            DeleteObjectAndUnpersist(object);
        SetBuiltinFontSource(nullptr);
        SetTextFrameSources(nullptr, nullptr);
        SetSystemFontFolders({});
        ResetOSFontMap();
        SetGfxDevice(nullptr);
    }
    TextTestScope(const TextTestScope&) = delete;
    TextTestScope& operator=(const TextTestScope&) = delete;

    static void SetFrame(int frame) { s_Frame = frame; }

    // A dynamic font of the family at the size, with its own Alpha8 texture; the font data of
    // the file is embedded when one is given.
    Font& MakeDynamicFont(const std::vector<std::string>& names, int size,
                          const std::string& embeddedFile = "")
    {
        Texture2D* texture = nullptr;
        Font& font = CreateTestDynamicFont(names, size, texture, embeddedFile);
        m_Objects.push_back(texture);
        m_Objects.insert(m_Objects.begin(), &font);
        return font;
    }

    // A static font: one character per entry, advance and uv as given.
    Font& MakeStaticFont(int convertCase = 0)
    {
        Font* font = CreateObjectFromCode<Font>();
        font->Reset();
        m_Objects.insert(m_Objects.begin(), font);
        font->SetConvertCase(convertCase);
        font->SetLineSpacingField(10.0f);
        font->SetAscent(8.0f);
        font->SetPixelScale(1.0f);
        return *font;
    }

    void Adopt(Object* object) { m_Objects.insert(m_Objects.begin(), object); }

    RecordingFontDevice* device;

  private:
    static int CurrentFrame() { return s_Frame; }
    static Font* NoBuiltinFont() { return nullptr; }
    static inline int s_Frame = 1;
    std::vector<Object*> m_Objects;
};

// A fixed-width static font: characters 32-126, each advance 10, quad 8x10, uv cell per index.
inline void FillTestStaticFont(Font& font, float advance = 10.0f)
{
    dynamic_array<CharacterInfo> rects(MemoryLabel::TempAlloc);
    for (int c = 32; c < 127; ++c)
    {
        CharacterInfo info;
        info.index = c;
        info.uv = Rectf((float)(c % 16) / 16.0f, (float)(c / 16) / 8.0f, 1.0f / 16.0f, 1.0f / 8.0f);
        info.vert = Rectf(0.0f, 0.0f, 8.0f, -10.0f);
        info.width = advance;
        rects.push_back(info);
    }
    font.SetCharacterRects(rects);
}
