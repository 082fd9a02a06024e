// A 640 x 480 camera frame into a web-cam texture (the bottom-up copy into its image, the edge
// replication and the sub-image update, on a device that needs power-of-two sides), against a
// bare glTexSubImage2D of the same bytes into a texture of the same size. Both end with
// glFinish, so the GPU's part is in each. Aim: the texture's path within 1.3 times the bare one.

#include "Platform/Host/HostGLContext.h"
#include "Runtime/Audio/WebCamTexture.h"
#include "Runtime/Core/Memory/StaticInitCleanupTable.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ITextureImages.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/NativeClassRegistrars.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Textures/Image/TextureImageServices.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The object core, GL context, device and source frame that both benchmarks share. A null device
// means that the context could not be created, so each benchmark tests it before making any GL
// call.
struct UploadWorld
{
    // Handed out by address in the constructor, so it has to live as long as the device is used.
    TextureImageServices textureImages;
    std::unique_ptr<HostGLContext> context;
    GfxDevice* device = nullptr;
    std::vector<unsigned char> frame = std::vector<unsigned char>((size_t)kWidth * kHeight * 4);

    UploadWorld()
    {
        RunRegisteredInitializers();
        CallNativeClassRegistrars();
        InitializeClassRegistry();
        CallClassInitCallbacks();
        context = CreateSurfacelessGLContext();
        std::string error;
        if (!context->Create(2, 64, 64, error))
            return;
        SetTextureImages(&textureImages);
        device = CreateGfxDeviceGLES20();
        SetGfxDevice(device);
        // Set before any texture is made, so that the 640 x 480 frame takes the padded path, with
        // 1024 x 512 as the next power-of-two sides.
        device->GetGraphicsCaps().npotSupport = kNPOTNone;
        // A repeating byte ramp, cut to eight bits: index 36 gives 252 and index 37 gives 259,
        // stored as 3.
        for (size_t i = 0; i < frame.size(); ++i)
            frame[i] = (unsigned char)(i * 7);
    }
};

UploadWorld& World()
{
    // Built by whichever benchmark asks first, ahead of its timed loop, and then reused by the
    // other.
    static UploadWorld s_World;
    return s_World;
}

void WebCamTextureUpload(benchmark::State& state)
{
    UploadWorld& world = World();
    if (!world.device)
    {
        state.SkipWithError("no GL context");
        return;
    }
    WebCamTexture* texture = CreateObjectFromCode<WebCamTexture>(MemoryLabel::Texture);
    texture->Reset();
    texture->InitVideoMemory(kWidth, kHeight);
    const size_t rowBytes = (size_t)kWidth * 4;
    for (auto _ : state)
    {
        uint32_t* image = texture->GetImageBuffer();
        // Copies the rows in reverse order: y = 0 takes source row 479, at byte 479 * 2560 =
        // 1,226,240. The destination advances by the padded width in pixels, not by 640, so using
        // the frame's own width there would shear the picture.
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(image + (size_t)y * texture->GetPaddedWidth(),
                        world.frame.data() + (kHeight - 1 - y) * rowBytes, rowBytes);
        texture->UploadTextureData();
        glFinish();
    }
    // Counts the camera frame's 1,228,800 bytes per iteration and leaves out the padding, which
    // keeps the rate comparable with the bare upload.
    state.SetBytesProcessed((int64_t)state.iterations() * kWidth * kHeight * 4);
    DeleteObjectAndUnpersist(texture);
}
BENCHMARK(WebCamTextureUpload)->Unit(benchmark::kMicrosecond);

void BareTexSubImage(benchmark::State& state)
{
    UploadWorld& world = World();
    if (!world.device)
    {
        state.SkipWithError("no GL context");
        return;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Storage is allocated once, outside the loop, so only the sub-image update is timed. The
    // sides match the padded size, and the internal format repeats the BGRA format because OpenGL
    // ES 2 requires the two to agree.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, 1024, 512, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
    for (auto _ : state)
    {
        glBindTexture(GL_TEXTURE_2D, name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                        world.frame.data());
        glFinish();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * kWidth * kHeight * 4);
    glDeleteTextures(1, &name);
}
BENCHMARK(BareTexSubImage)->Unit(benchmark::kMicrosecond);
} // namespace
