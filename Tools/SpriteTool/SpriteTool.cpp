// Sprite image work from the command line: the outline paths of a sprite image, texture atlases
// packed from images, and sprite collections painted from a sheet's text.
//
//     vorna-spritetool outline IMAGE.png [--detail F] [--tolerance N] [--extrude N] [--no-holes]
//                              [--rect X,Y,W,H] [--ppu F]
//     vorna-spritetool atlas IMAGE.png... [--max N] [--padding N] [--extrude] --out ATLAS.png
//     vorna-spritetool paint SHEET.json --out DIR [--names NAMES.cs]
//     vorna-spritetool tilemap MAP.json --out DIR
//     vorna-spritetool collect BUNDLE.json --out DIR --shader-path-id N [--shader-file FILE]
//
// atlas --extrude gives every image a border of --padding pixels (at least 2) filled with its
// edge pixels, never scaling an image down, and prints each one's region (x, y from the top).
//
// paint draws each sprite of the sheet from its shapes, packs them so, and writes DIR/Sprites/
// (one PNG a sprite), DIR/<collection>.png (the atlas) and DIR/<collection>.json, the bundle text
// of the collection (Sheet/CollectionText.h); the shader is the consuming bundle's. With
// --names, every sprite, clip and the shader the sheet names must be a string constant of that
// C# file, the one the code takes its names from. tilemap writes the tile maps a description
// makes from its seeds into DIR/<level>.json (the description's level text with the maps) and
// DIR/<assets>.json (their settings and prefabs), Sheet/TileMapText.h. collect builds a collection
// from each collection source record of a bundle text (Sheet/CollectionSource.h says what it
// reads), upgraded to the current format first, and writes DIR/<collection>.png and .json as
// paint does, the material on the shader at path ID N of FILE (default the built-in resources).
// A sheet:
//
//   {"collection": "GameSprites", "file": "GameSprites.assets",
//    "shader": {"name": "Toolkit2D/Sprite", "file": "Library/vorna default resources", "pathID": 20},
//    "pixelsPerUnit": 100, "premultiply": false, "padding": 2, "maxSize": 2048,
//    "font": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
//    "sprites": [{"name": "Button", "size": [w, h], "anchor": "MiddleCenter" | "pivot": [x, y],
//                 "touchable": true, "shapes": [SHAPE, ...]}],
//    "clips": [{"name": "Spin", "fps": 10, "mode": "Loop", "loopFrom": 0, "frames": ["A", "B"]}]}
//
// Pixels count from a sprite's top left, y down. A SHAPE is one of
//   {"shape": "rect" | "roundedRect", "rect": [x, y, w, h], "radius": r}
//   {"shape": "circle", "center": [x, y], "radius": r}
//   {"shape": "ring", "center": [x, y], "radius": r, "thickness": t}
//   {"shape": "polygon", "points": [[x, y], ...]}
//   {"shape": "arrow", "rect": [x, y, w, h], "direction": "right", "shaft": 0.4, "head": 0.45}
//   {"shape": "bar", "rect": [x, y, w, h], "radius": r, "value": 0.6, "track": [r, g, b, a]}
//   {"shape": "glyph", "rect": [x, y, w, h], "char": "A", "size": 32, "font": FILE}
//   {"shape": "text", "rect": [x, y, w, h], "text": "FIRE", "size": 24, "font": FILE}  (one line,
//                                             shrunk until it fits the box's width)
// with "fill": [r, g, b, a] or {"from": [...], "to": [...], "direction": "vertical" |
// "horizontal" | "radial"} and "outline": {"color": [r, g, b, a], "width": 2}, channels 0-255.

#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Textures/Image/ImageDecodeTarget.h"
#include "Runtime/Textures/Image/PNGCodec.h"
#include "Runtime/Textures/ImageLoading.h"
#include "Runtime/Textures/Sprites/SpriteOutlineGeneration.h"
#include "Runtime/Textures/Sprites/TextureAtlas.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tools/SpriteTool/Sheet/CollectionSource.h"
#include "Tools/SpriteTool/Sheet/CollectionText.h"
#include "Tools/SpriteTool/Sheet/NameFile.h"
#include "Tools/SpriteTool/Sheet/ShapePainter.h"
#include "Tools/SpriteTool/Sheet/SheetPacker.h"
#include "Tools/SpriteTool/Sheet/SheetText.h"
#include "Tools/SpriteTool/Sheet/TileMapText.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
int SpriteToolUsage()
{
    std::fprintf(
        stderr,
        "usage: vorna-spritetool outline IMAGE.png [--detail F] [--tolerance N] [--extrude N] "
        "[--no-holes] [--rect X,Y,W,H] [--ppu F]\n"
        "       vorna-spritetool atlas IMAGE.png... [--max N] [--padding N] [--extrude] --out ATLAS.png\n"
        "       vorna-spritetool paint SHEET.json --out DIR [--names NAMES.cs]\n"
        "       vorna-spritetool tilemap MAP.json --out DIR\n"
        "       vorna-spritetool collect BUNDLE.json --out DIR --shader-path-id N [--shader-file FILE]\n");
    return 2;
}

int RunOutline(int argc, char** argv)
{
    std::string path;
    SpriteOutlineRequest request;
    request.pixelsPerUnit = 1.0f;
    bool haveRect = false;
    for (int i = 2; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "--no-holes")
        {
            request.holeDetection = false;
            continue;
        }
        if (option.rfind("--", 0) != 0)
        {
            path = option;
            continue;
        }
        if (i + 1 >= argc)
            return SpriteToolUsage();
        const char* value = argv[++i];
        if (option == "--detail")
            request.detail = (float)std::atof(value);
        else if (option == "--tolerance")
            request.alphaTolerance = (uint32_t)std::strtoul(value, nullptr, 10);
        else if (option == "--extrude")
            request.extrusion = (uint32_t)std::strtoul(value, nullptr, 10);
        else if (option == "--ppu")
            request.pixelsPerUnit = (float)std::atof(value);
        else if (option == "--rect")
        {
            if (std::sscanf(value, "%f,%f,%f,%f", &request.rect.x, &request.rect.y, &request.rect.width,
                            &request.rect.height) != 4)
                return SpriteToolUsage();
            haveRect = true;
        }
        else
            return SpriteToolUsage();
    }
    if (path.empty() || !(request.pixelsPerUnit > 0.0f))
        return SpriteToolUsage();
    std::string bytes;
    if (!ReadFileToString(path, bytes))
    {
        std::fprintf(stderr, "vorna-spritetool: cannot read %s\n", path.c_str());
        return 1;
    }
    OwnedImageDecodeTarget target;
    std::string message;
    if (!DecodePNGImage(bytes.data(), bytes.size(), target, message))
    {
        std::fprintf(stderr, "vorna-spritetool: %s: %s\n", path.c_str(), message.c_str());
        return 1;
    }
    const ImageReference& decoded = target.GetImage();
    OwnedImage rgba(decoded.GetWidth(), decoded.GetHeight(), kTexFormatRGBA32);
    rgba.BlitImage(decoded, kBlitCopy);
    if (!haveRect)
        request.rect = Rectf(0.0f, 0.0f, (float)rgba.GetWidth(), (float)rgba.GetHeight());
    // Paths in crop pixels from the crop's corner: the pivot at the crop's lower left.
    request.offset = Vector2f(-request.rect.width * 0.5f, -request.rect.height * 0.5f);

    std::vector<std::vector<Vector2f>> paths;
    Rectf bounds;
    SpriteOutlineOutputs outputs;
    outputs.paths = &paths;
    outputs.bounds = &bounds;
    GenerateSpriteOutline(rgba, request, outputs);
    std::printf("%s %dx%d: %zu paths, bounds (%g, %g, %g, %g)\n", path.c_str(), rgba.GetWidth(),
                rgba.GetHeight(), paths.size(), bounds.x, bounds.y, bounds.width, bounds.height);
    for (size_t i = 0; i < paths.size(); ++i)
    {
        std::printf("path %zu (%zu points):", i, paths[i].size());
        for (const Vector2f& p : paths[i])
            std::printf(" (%g, %g)", p.x, p.y);
        std::printf("\n");
    }
    return 0;
}

void PrintRegions(const SheetImage& atlas, const std::vector<std::string>& names,
                  const std::vector<AtlasRegion>& regions)
{
    std::printf("atlas %dx%d\n", atlas.width, atlas.height);
    for (size_t i = 0; i < names.size(); ++i)
        std::printf("%s: (%d, %d, %d, %d)\n", names[i].c_str(), regions[i].x, regions[i].y, regions[i].width,
                    regions[i].height);
}

int RunExtrudedAtlas(const std::vector<std::string>& paths, int maxSize, int padding, const std::string& out)
{
    if (padding < 2)
    {
        std::fprintf(stderr, "vorna-spritetool: --extrude needs a --padding of at least 2\n");
        return 1;
    }
    std::vector<SheetImage> images(paths.size());
    for (size_t i = 0; i < paths.size(); ++i)
    {
        std::string error;
        if (!LoadSheetImagePNG(paths[i], images[i], error))
        {
            std::fprintf(stderr, "vorna-spritetool: %s\n", error.c_str());
            return 1;
        }
    }
    SheetImage atlas;
    std::vector<AtlasRegion> regions;
    if (!PackSheetImages(images, maxSize, padding, atlas, regions))
    {
        std::fprintf(stderr, "vorna-spritetool: the images do not fit into %d x %d\n", maxSize, maxSize);
        return 1;
    }
    PrintRegions(atlas, paths, regions);
    if (!SaveSheetImagePNG(atlas, out))
    {
        std::fprintf(stderr, "vorna-spritetool: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

bool WriteText(const std::string& path, const std::string& text)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

// Every name the sheet makes must be one of the code's.
bool CheckSheetNames(const SheetModel& sheet, const std::string& namesPath)
{
    std::set<std::string> names;
    std::string error;
    if (!ReadNameFile(namesPath, names, error))
    {
        std::fprintf(stderr, "vorna-spritetool: %s\n", error.c_str());
        return false;
    }
    bool known = true;
    auto check = [&](const std::string& kind, const std::string& name)
    {
        if (names.count(name) != 0)
            return;
        std::fprintf(stderr, "vorna-spritetool: the %s \"%s\" is not a name of %s\n", kind.c_str(),
                     name.c_str(), namesPath.c_str());
        known = false;
    };
    check("shader", sheet.shaderName);
    for (const SheetSprite& sprite : sheet.sprites)
        check("sprite", sprite.name);
    for (const SheetClip& clip : sheet.clips)
        check("clip", clip.name);
    return known;
}

int RunCollect(int argc, char** argv)
{
    std::string bundlePath, out, shaderFile = "Library/vorna default resources";
    long shaderPathID = 0;
    for (int i = 2; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (option == "--shader-file" && i + 1 < argc)
            shaderFile = argv[++i];
        else if (option == "--shader-path-id" && i + 1 < argc)
        {
            char* end = nullptr;
            shaderPathID = std::strtol(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || shaderPathID <= 0)
                return SpriteToolUsage();
        }
        else if (option.rfind("--", 0) != 0 && bundlePath.empty())
            bundlePath = option;
        else
            return SpriteToolUsage();
    }
    if (bundlePath.empty() || out.empty() || shaderPathID <= 0)
        return SpriteToolUsage();
    std::string text, error;
    if (!ReadFileToString(bundlePath, text))
    {
        std::fprintf(stderr, "vorna-spritetool: cannot read %s\n", bundlePath.c_str());
        return 1;
    }
    const nlohmann::ordered_json bundle = nlohmann::ordered_json::parse(text, nullptr, false);
    std::vector<CollectionSource> sources;
    if (bundle.is_discarded() || !FindCollectionSources(bundle, sources, error))
    {
        std::fprintf(stderr, "vorna-spritetool: %s: %s\n", bundlePath.c_str(),
                     bundle.is_discarded() ? "not JSON" : error.c_str());
        return 1;
    }
    if (sources.empty())
    {
        std::fprintf(stderr, "vorna-spritetool: %s: no plkSpriteCollectionSource\n", bundlePath.c_str());
        return 1;
    }
    std::error_code made;
    std::filesystem::create_directories(out, made);
    for (CollectionSource& source : sources)
    {
        std::vector<std::string> log;
        UpgradeCollectionSource(source, log);
        for (const std::string& line : log)
            std::printf("%s\n", line.c_str());
        SheetModel sheet;
        sheet.shaderFile = shaderFile;
        sheet.shaderPathID = (int)shaderPathID;
        std::vector<SheetImage> images;
        if (!MakeCollectionSheet(bundle, source, sheet, images, error))
        {
            std::fprintf(stderr, "vorna-spritetool: %s: %s\n", bundlePath.c_str(), error.c_str());
            return 1;
        }
        // The collection is its own bundle file, named after it.
        sheet.file = sheet.collection + ".assets";
        SheetImage atlas;
        std::vector<AtlasRegion> regions;
        if (!PackSheetImages(images, sheet.maxSize, sheet.padding, atlas, regions))
        {
            std::fprintf(stderr, "vorna-spritetool: %s: the sprites of %s do not fit into %d x %d\n",
                         bundlePath.c_str(), sheet.collection.c_str(), sheet.maxSize, sheet.maxSize);
            return 1;
        }
        std::vector<std::string> names;
        for (const SheetSprite& sprite : sheet.sprites)
            names.push_back(sprite.name);
        std::printf("collection %s\n", sheet.collection.c_str());
        PrintRegions(atlas, names, regions);
        const std::string atlasPath = out + "/" + sheet.collection + ".png";
        const std::string textPath = out + "/" + sheet.collection + ".json";
        if (!SaveSheetImagePNG(atlas, atlasPath) ||
            !WriteText(textPath, MakeCollectionText(sheet, atlas, regions)))
        {
            std::fprintf(stderr, "vorna-spritetool: cannot write %s\n", textPath.c_str());
            return 1;
        }
    }
    return 0;
}

int RunPaint(int argc, char** argv)
{
    std::string sheetPath, out, namesPath;
    for (int i = 2; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (option == "--names" && i + 1 < argc)
            namesPath = argv[++i];
        else if (option.rfind("--", 0) != 0 && sheetPath.empty())
            sheetPath = option;
        else
            return SpriteToolUsage();
    }
    if (sheetPath.empty() || out.empty())
        return SpriteToolUsage();
    std::string text, error;
    SheetModel sheet;
    if (!ReadFileToString(sheetPath, text))
    {
        std::fprintf(stderr, "vorna-spritetool: cannot read %s\n", sheetPath.c_str());
        return 1;
    }
    if (!ReadSheetText(text, sheet, error))
    {
        std::fprintf(stderr, "vorna-spritetool: %s: %s\n", sheetPath.c_str(), error.c_str());
        return 1;
    }
    if (!namesPath.empty() && !CheckSheetNames(sheet, namesPath))
        return 1;

    std::error_code made;
    std::filesystem::create_directories(std::filesystem::path(out) / "Sprites", made);
    std::vector<SheetImage> images(sheet.sprites.size());
    std::vector<std::string> names;
    for (size_t i = 0; i < sheet.sprites.size(); ++i)
    {
        if (!PaintSprite(sheet.sprites[i], images[i], error))
        {
            std::fprintf(stderr, "vorna-spritetool: %s: %s\n", sheetPath.c_str(), error.c_str());
            return 1;
        }
        const std::string spritePath = out + "/Sprites/" + sheet.sprites[i].name + ".png";
        if (!SaveSheetImagePNG(images[i], spritePath))
        {
            std::fprintf(stderr, "vorna-spritetool: cannot write %s\n", spritePath.c_str());
            return 1;
        }
        names.push_back(sheet.sprites[i].name);
    }
    SheetImage atlas;
    std::vector<AtlasRegion> regions;
    if (!PackSheetImages(images, sheet.maxSize, sheet.padding, atlas, regions))
    {
        std::fprintf(stderr, "vorna-spritetool: %s: the sprites do not fit into %d x %d\n", sheetPath.c_str(),
                     sheet.maxSize, sheet.maxSize);
        return 1;
    }
    if (sheet.premultiply)
        atlas.Premultiply();
    PrintRegions(atlas, names, regions);
    const std::string atlasPath = out + "/" + sheet.collection + ".png";
    const std::string textPath = out + "/" + sheet.collection + ".json";
    if (!SaveSheetImagePNG(atlas, atlasPath) ||
        !WriteText(textPath, MakeCollectionText(sheet, atlas, regions)))
    {
        std::fprintf(stderr, "vorna-spritetool: cannot write %s\n", textPath.c_str());
        return 1;
    }
    return 0;
}

int RunTileMap(int argc, char** argv)
{
    std::string descriptionPath, out;
    for (int i = 2; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (option.rfind("--", 0) != 0 && descriptionPath.empty())
            descriptionPath = option;
        else
            return SpriteToolUsage();
    }
    if (descriptionPath.empty() || out.empty())
        return SpriteToolUsage();
    TileMapTexts texts;
    std::string error;
    if (!MakeTileMapTexts(descriptionPath, texts, error))
    {
        std::fprintf(stderr, "vorna-spritetool: %s: %s\n", descriptionPath.c_str(), error.c_str());
        return 1;
    }
    std::error_code made;
    std::filesystem::create_directories(out, made);
    const std::string assetsPath =
        out + "/" + std::filesystem::path(texts.assetsFile).stem().string() + ".json";
    const std::string levelPath = out + "/" + texts.levelName + ".json";
    if (!WriteText(assetsPath, texts.assets) || !WriteText(levelPath, texts.level))
    {
        std::fprintf(stderr, "vorna-spritetool: cannot write into %s\n", out.c_str());
        return 1;
    }
    std::printf("%s", texts.report.c_str());
    return 0;
}

int RunAtlas(int argc, char** argv)
{
    std::vector<std::string> paths;
    std::string out;
    int maxSize = 2048, padding = 0;
    bool extrude = false;
    for (int i = 2; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option.rfind("--", 0) != 0)
        {
            paths.push_back(option);
            continue;
        }
        if (option == "--extrude")
        {
            extrude = true;
            continue;
        }
        if (i + 1 >= argc)
            return SpriteToolUsage();
        const char* value = argv[++i];
        if (option == "--max")
            maxSize = std::atoi(value);
        else if (option == "--padding")
            padding = std::atoi(value);
        else if (option == "--out")
            out = value;
        else
            return SpriteToolUsage();
    }
    if (paths.empty() || out.empty() || padding < 0)
        return SpriteToolUsage();
    if (extrude)
        return RunExtrudedAtlas(paths, maxSize, padding, out);

    std::vector<Texture2D*> textures;
    int status = 0;
    for (const std::string& path : paths)
    {
        std::string bytes;
        Texture2D* texture = CreateObjectFromCode<Texture2D>(MemoryLabel::Texture);
        texture->Reset();
        texture->SetName(path.c_str());
        textures.push_back(texture);
        if (!ReadFileToString(path, bytes) || !LoadPNGIntoTexture(*texture, bytes.data(), bytes.size()))
        {
            std::fprintf(stderr, "vorna-spritetool: %s is not a readable PNG\n", path.c_str());
            status = 1;
        }
    }
    Texture2D* atlas = CreateObjectFromCode<Texture2D>(MemoryLabel::Texture);
    atlas->Reset();
    std::vector<Rectf> rects(textures.size());
    if (status == 0)
    {
        if (!PackTextureAtlas(*atlas, maxSize, (int)textures.size(), textures.data(), rects.data(), padding,
                              false, false))
        {
            std::fprintf(stderr, "vorna-spritetool: the images do not fit into %d x %d\n", maxSize, maxSize);
            status = 1;
        }
    }
    if (status == 0)
    {
        std::printf("atlas %dx%d format %d\n", atlas->GetDataWidth(), atlas->GetDataHeight(),
                    (int)atlas->GetTextureFormat());
        for (size_t i = 0; i < paths.size(); ++i)
            std::printf("%s: (%g, %g, %g, %g)\n", paths[i].c_str(), rects[i].x, rects[i].y, rects[i].width,
                        rects[i].height);
        if (!SaveImageToPNGFile(atlas->GetImageReference(0, 0), out.c_str()))
        {
            std::fprintf(stderr, "vorna-spritetool: cannot write %s\n", out.c_str());
            status = 1;
        }
    }
    for (Texture2D* texture : textures)
        DeleteObjectAndUnpersist(texture);
    DeleteObjectAndUnpersist(atlas);
    return status;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return SpriteToolUsage();
    const std::string command = argv[1];
    AttachCurrentThreadToMemoryManager();
    RunRegisteredInitializers();
    CallNativeClassRegistrars();
    InitializeClassRegistry();
    CallClassInitCallbacks();
    int status;
    if (command == "outline")
        status = RunOutline(argc, argv);
    else if (command == "atlas")
        status = RunAtlas(argc, argv);
    else if (command == "paint")
        status = RunPaint(argc, argv);
    else if (command == "tilemap")
        status = RunTileMap(argc, argv);
    else if (command == "collect")
        status = RunCollect(argc, argv);
    else
        status = SpriteToolUsage();
    CallClassCleanupCallbacks();
    return status;
}
