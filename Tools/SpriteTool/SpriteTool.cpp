// Sprite image work from the command line: the outline paths of a sprite image, and texture
// atlases packed from images.
//
//     vorna-spritetool outline IMAGE.png [--detail F] [--tolerance N] [--extrude N] [--no-holes]
//                              [--rect X,Y,W,H] [--ppu F]
//     vorna-spritetool atlas IMAGE.png... [--max N] [--padding N] --out ATLAS.png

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

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
int SpriteToolUsage()
{
    std::fprintf(stderr,
                 "usage: vorna-spritetool outline IMAGE.png [--detail F] [--tolerance N] [--extrude N] "
                 "[--no-holes] [--rect X,Y,W,H] [--ppu F]\n"
                 "       vorna-spritetool atlas IMAGE.png... [--max N] [--padding N] --out ATLAS.png\n");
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

int RunAtlas(int argc, char** argv)
{
    std::vector<std::string> paths;
    std::string out;
    int maxSize = 2048, padding = 0;
    for (int i = 2; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option.rfind("--", 0) != 0)
        {
            paths.push_back(option);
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
    else
        status = SpriteToolUsage();
    CallClassCleanupCallbacks();
    return status;
}
