// Inspects dynamic fonts: the glyph atlas a text makes (written as a grey PNG, with one line per
// entry), and the system font map by family and style. Bakes the sprite toolkit's bitmap fonts
// (ToolkitFont.h).
//
//     vorna-fonttool atlas (--family NAME | --font-data FILE) [--size N] [--style BITS]
//                          [--text TEXT] [--out FILE.png]
//     vorna-fonttool osmap
//     vorna-fonttool toolkit-font --family NAME --size N [--chars RANGES] --out DIR [--name NAME]
//                                 [--shader-file FILE] [--shader-path-id N] [--kerning]
//                                 [--grid COLUMNS/CELLS]

#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Core/Strings/UTF8.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontFaces.h"
#include "Runtime/Text/TextServices.h"
#include "Runtime/Textures/Image/ImageReference.h"
#include "Runtime/Textures/Image/PNGCodec.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tools/FontTool/ToolkitFont.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
// Keeps an Alpha8 copy of every texture the glyph code writes into.
class FontToolDevice : public RecordingGfxDevice
{
  public:
    // A full upload sets the size of the copy and clears it to zero; the values in data are not
    // taken over, so glyph pixels reach the copy through UploadTextureSubData2D. Uploading the
    // same texture again replaces the size and wipes what was gathered before.
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width,
                         int height, int format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                         int usageMode, int colorSpace) override
    {
        RecordingGfxDevice::UploadTexture2D(texture, dimension, data, dataSize, width, height, format,
                                            mipCount, uploadFlags, skipMipLevels, usageMode, colorSpace);
        Atlas& atlas = atlases[texture];
        atlas.width = width;
        atlas.height = height;
        atlas.pixels.assign((size_t)width * height, 0);
    }
    // The rectangle is clipped texel by texel against the copy, so parts outside it are dropped.
    // data is read as one byte a texel with rows of exactly width bytes. For a texture with no
    // full upload yet, the lookup makes a 0 x 0 entry and nothing is written.
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                int y, int width, int height, int format, int colorSpace) override
    {
        RecordingGfxDevice::UploadTextureSubData2D(texture, data, dataSize, mipLevel, x, y, width, height,
                                                   format, colorSpace);
        Atlas& atlas = atlases[texture];
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                if (x + column >= 0 && y + row >= 0 && x + column < atlas.width && y + row < atlas.height)
                    atlas.pixels[(size_t)(y + row) * atlas.width + x + column] =
                        data[(size_t)row * width + column];
    }

    // Rows follow each other without padding, in the order of the upload's y, so texel (x, y) is
    // pixels[y * width + x].
    struct Atlas
    {
        int width = 0, height = 0;
        std::vector<uint8_t> pixels;
    };
    // Looking up an unknown texture with [] adds an empty atlas, which RunAtlas recognises by its
    // width of 0.
    std::map<TextureID, Atlas> atlases;
};

// These belong to the atlas command, but main also copies family, size and out from here into the
// toolkit-font options, so the default size of 16 holds for both commands.
struct FontToolOptions
{
    std::string family, fontData, text = "Hello, world 123", out;
    int size = 16, style = 0;
};

// Returns the exit status 2 so that callers can return its result directly. Bad command lines give
// 2, while work that fails gives 1.
int FontToolUsage()
{
    std::fprintf(
        stderr,
        "usage: vorna-fonttool atlas (--family NAME | --font-data FILE) [--size N] "
        "[--style BITS] [--text TEXT] [--out FILE.png]\n"
        "       vorna-fonttool osmap\n"
        "       vorna-fonttool toolkit-font --family NAME --size N [--chars RANGES] --out DIR "
        "[--name NAME] [--shader-file FILE] [--shader-path-id N] [--kerning] [--grid COLUMNS/CELLS]\n");
    return 2;
}

bool WriteAtlasPNG(const FontToolDevice::Atlas& atlas, const std::string& path)
{
    // Grey RGB, rows so that the file shows the glyphs upright (images keep the bottom row first).
    std::vector<uint8_t> rgb((size_t)atlas.width * atlas.height * 3);
    for (int row = 0; row < atlas.height; ++row)
        for (int column = 0; column < atlas.width; ++column)
        {
            const uint8_t value = atlas.pixels[(size_t)row * atlas.width + column];
            // The vertical flip: with a height of 64, atlas row 0 goes to image row 63 and atlas
            // row 63 to image row 0. The factor 3 comes last because the texel position is counted
            // in RGB triples.
            uint8_t* out = &rgb[((size_t)(atlas.height - 1 - row) * atlas.width + column) * 3];
            out[0] = out[1] = out[2] = value;
        }
    const ImageReference image(atlas.width, atlas.height, atlas.width * 3, kTexFormatRGB24, rgb.data());
    return SaveImageToPNGFile(image, path.c_str());
}

// Builds a font and its texture in code, requests the text once, then prints what the font
// recorded. The recording device has to be set before the text is requested, since the PNG is made
// from the uploads it saw.
int RunAtlas(const FontToolOptions& options)
{
    // Kept as the concrete type because atlases is read further down, after the glyphs are drawn
    // and before the device is unset.
    FontToolDevice* device = new FontToolDevice();
    SetGfxDevice(device);
    Texture2D* texture = CreateObjectFromCode<Texture2D>();
    texture->Reset();
    Font* font = CreateObjectFromCode<Font>();
    font->Reset();
    font->SetConvertCase(Font::kDynamicConvertCase);
    font->SetFontSize(options.size);
    // Both metrics are fixed fractions of the size rather than values read from the font: size 16
    // gives an ascent of 14.48 and a line spacing of 18.4.
    font->SetAscent((float)options.size * 0.905f);
    font->SetLineSpacingField((float)options.size * 1.15f);
    if (!options.family.empty())
        font->SetFontNamesField({options.family});
    if (!options.fontData.empty())
    {
        std::string bytes;
        if (!ReadFileToString(options.fontData, bytes))
        {
            std::fprintf(stderr, "vorna-fonttool: cannot read %s\n", options.fontData.c_str());
            return 1;
        }
        font->GetFontDataForWriting().assign(bytes.begin(), bytes.end());
    }
    // The texture, names and font bytes are all put in place before FinishLoading runs.
    font->SetTexture(texture);
    font->FinishLoading(kFinishLoadingFromCode);
    dynamic_array<uint16_t> text(MemoryLabel::TempAlloc);
    UTF8ToUTF16(options.text, text);
    // A false result appears in the summary line but does not change the exit status, so the
    // entries that were made can still be looked at.
    const bool requested =
        font->RequestCharacters(text.data(), (int)text.size(), 0, options.style, nullptr, 0);
    for (const CharacterInfo& entry : font->GetCharacterRects())
    {
        // Entries hold the character relative to the font's ASCII start offset, so the offset is
        // added back to get the code. Codes 32 to 126 print as the character itself, others in
        // hexadecimal: 233 becomes U+00E9.
        const unsigned character = (unsigned)(entry.index + font->GetAsciiStartOffset());
        if (character >= 32 && character < 127)
            std::printf("'%c'", (char)character);
        else
            std::printf("U+%04X", character);
        std::printf(
            " index=%d size=%d style=%d uv=(%.3f,%.3f,%.3f,%.3f) vert=(%g,%g,%g,%g) advance=%g flipped=%d\n",
            entry.index, entry.size, entry.style, entry.uv.x, entry.uv.y, entry.uv.width, entry.uv.height,
            entry.vert.x, entry.vert.y, entry.vert.width, entry.vert.height, entry.width,
            entry.flipped ? 1 : 0);
    }
    std::printf("atlas %ux%u block %u, %zu entries, RequestCharacters=%s\n", font->GetTextureWidth(),
                font->GetTextureHeight(), font->GetBlockSize(), font->GetCharacterRects().size(),
                requested ? "true" : "false");
    int status = 0;
    if (!options.out.empty())
    {
        // When nothing was uploaded for this texture, the lookup yields an empty atlas. The width
        // test then reports a failed write instead of passing an image without pixels to the
        // encoder.
        const FontToolDevice::Atlas& atlas = device->atlases[texture->GetTextureID()];
        if (atlas.width == 0 || !WriteAtlasPNG(atlas, options.out))
        {
            std::fprintf(stderr, "vorna-fonttool: cannot write %s\n", options.out.c_str());
            status = 1;
        }
        else
            std::printf("wrote %s\n", options.out.c_str());
    }
    // The font goes before the texture it refers to, and both go while the device is still set.
    DeleteObjectAndUnpersist(font);
    DeleteObjectAndUnpersist(texture);
    SetGfxDevice(nullptr);
    return status;
}

// The number after # is the index of the face within its file, which tells apart the fonts of a
// collection. An empty map prints nothing and still counts as success.
int RunOSMap()
{
    for (const auto& [key, file] : GetOSFontMap())
        std::printf("(\"%s\",%d) -> %s #%d\n", key.family.c_str(), key.style, file.path.c_str(),
                    file.faceIndex);
    return 0;
}
} // namespace

// Parses and checks the whole command line before starting the runtime, so the early returns need
// no cleanup. Options are accepted whatever the command is, and those it does not use have no
// effect.
int main(int argc, char** argv)
{
    if (argc < 2)
        return FontToolUsage();
    const std::string command = argv[1];
    FontToolOptions options;
    ToolkitFontOptions toolkit;
    for (int i = 2; i < argc; ++i)
    {
        const std::string option = argv[i];
        // The one option without a value, so it is handled before the check that another argument
        // follows.
        if (option == "--kerning")
        {
            toolkit.kerning = true;
            continue;
        }
        if (i + 1 >= argc)
            return FontToolUsage();
        const char* value = argv[++i];
        if (option == "--family")
            options.family = value;
        else if (option == "--font-data")
            options.fontData = value;
        else if (option == "--size")
            options.size = std::atoi(value);
        else if (option == "--style")
            options.style = std::atoi(value);
        else if (option == "--text")
            options.text = value;
        else if (option == "--out")
            options.out = value;
        else if (option == "--chars")
            toolkit.chars = value;
        else if (option == "--name")
            toolkit.name = value;
        else if (option == "--shader-file")
            toolkit.shaderFile = value;
        else if (option == "--shader-path-id")
            toolkit.shaderPathID = std::atoi(value);
        else if (option == "--grid")
        {
            // Cells are square and 1/CELLS of the atlas wide, so a row fits the atlas only if
            // COLUMNS is at most CELLS: 8/16 fills half the width, while 16/8 would need twice the
            // atlas. At least one column is required because gridColumns of 0 means no grid.
            if (std::sscanf(value, "%d/%d", &toolkit.gridColumns, &toolkit.gridCells) != 2 ||
                toolkit.gridColumns < 1 || toolkit.gridCells < toolkit.gridColumns)
            {
                std::fprintf(stderr,
                             "vorna-fonttool: --grid: '%s' is not COLUMNS/CELLS with CELLS >= COLUMNS\n",
                             value);
                return 2;
            }
        }
        else
            return FontToolUsage();
    }
    // This also catches a size that is not a number, for which atoi gives 0.
    if (options.size < 1 || options.size > Font::kMaxGlyphPixelSize)
    {
        std::fprintf(stderr, "vorna-fonttool: the size must be 1 to %d\n", Font::kMaxGlyphPixelSize);
        return 2;
    }
    // The order matters: memory and static initializers come first, then the classes are
    // registered, the registry is built from them and their init callbacks run. RunAtlas creates
    // objects by class and depends on all of it.
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    CallNativeClassRegistrars();
    InitializeClassRegistry();
    CallClassInitCallbacks();
    int status;
    // A known command that lacks a required option falls through to the usage text, just as an
    // unknown command does.
    if (command == "atlas" && (!options.family.empty() || !options.fontData.empty()))
        status = RunAtlas(options);
    else if (command == "osmap")
        status = RunOSMap();
    else if (command == "toolkit-font" && !options.family.empty() && !options.out.empty())
    {
        toolkit.family = options.family;
        toolkit.size = options.size;
        toolkit.out = options.out;
        status = RunToolkitFont(toolkit);
    }
    else
        status = FontToolUsage();
    // Reached whatever status the command returned, so the class init callbacks are matched by
    // their cleanup after a failure too.
    CallClassCleanupCallbacks();
    return status;
}
