/*
 * Turns a recorded request into a PNG file in two stages. On the main thread CaptureScreenshot
 * reads the window's pixels, directly or through the supersampling path, into a job that owns both
 * the image and its path. The job then passes through one shared slot to a writer thread, which
 * converts, encodes and stores it. Joining the previous writer before the slot is refilled is what
 * keeps the two threads apart, as there is no lock.
 */
#include "Classes/Vorna/Screenshot.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Modules/IGUI.h"
#include "Runtime/Textures/Image/ImageReference.h"
#include "Runtime/Textures/Image/OwnedImage.h"
#include "Runtime/Textures/Image/PNGCodec.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureQuality.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace
{
struct ScreenshotRequest
{
    std::string path;
    int superSize = 0;
    bool pending = false;
};
// One slot, not a queue; a default-constructed request means that nothing is pending.
ScreenshotRequest s_ScreenshotRequest;

struct ScreenshotWriteJob
{
    std::string path;
    ScreenshotImage image;
};
Thread s_ScreenshotWriter;
bool s_ScreenshotWriterStarted = false;
// Belongs to the writer from Start until the join; the main thread may touch it only when no
// writer is running.
std::unique_ptr<ScreenshotWriteJob> s_ScreenshotJob;

int RunScreenshotWriter(void*)
{
    if (s_ScreenshotJob && !WriteScreenshotPNG(s_ScreenshotJob->image, s_ScreenshotJob->path))
        ErrorString("Failed to store screen shot");
    // Frees the pixels as soon as the write is over, whether it worked or not, so a large image
    // does not stay in memory until the next screenshot.
    s_ScreenshotJob.reset();
    return 0;
}

// Every camera rendered factor x factor times, each tile shifted by a fraction of a pixel and
// scattered into the image.
bool CaptureSupersampledScreenshot(int x, int y, int width, int height, int factor, ScreenshotImage& image)
{
    RenderManager& manager = GetRenderManager();
    std::vector<Camera*> cameras;
    for (const RenderManager::CameraList* list :
         {&manager.GetOffscreenCameras(), &manager.GetOnscreenCameras()})
        for (const PPtr<Camera>& camera : *list)
            if (Camera* pointer = camera)
                cameras.push_back(pointer);
    std::vector<Rectf> viewports;
    for (Camera* camera : cameras)
        viewports.push_back(camera->GetNormalizedViewportRect());
    std::vector<int32_t> textureIDs;
    Object::FindAllDerivedObjects(Texture::kClassID, &textureIDs, false);
    std::vector<std::pair<Texture*, float>> biases;
    // Rendering at factor times the size calls for finer mip levels: log2 of the factor, plus one
    // more for sharpness. Factor 4 lowers each bias by 1 + 2 = 3 levels.
    const float biasShift = 1.0f + std::log2((float)factor);
    for (int32_t id : textureIDs)
        if (Texture* texture = dynamic_cast<Texture*>(Object::IDToPointer(id)))
        {
            // The old bias is recorded before the change, because the loop after the capture
            // restores from this list.
            biases.emplace_back(texture, texture->GetSettings().m_MipBias);
            if (texture->HasMipMap())
                texture->SetMipMapBias(texture->GetSettings().m_MipBias - biasShift);
        }
    int anisoMinimum = 0, anisoMaximum = 0;
    GetAnisoLimits(anisoMinimum, anisoMaximum);
    SetAnisoLimits(16, 16);

    image.width = width * factor;
    image.height = height * factor;
    // The cast comes first so that the byte count is computed in size_t; at factor 16 the product
    // could overflow an int.
    image.pixels.assign((size_t)image.width * image.height * 4, 0);
    ScreenshotImage tile;
    bool ok = true;
    for (int i = 0; i < factor && ok; ++i)
        for (int j = 0; j < factor && ok; ++j)
        {
            for (Camera* camera : cameras)
            {
                const Rectf pixels = camera->GetPixelRect();
                Matrix4x4f projection = camera->GetProjectionMatrix();
                // A fraction of a pixel in clip units: clip space is 2 wide, so one pixel is 1 /
                // (width / 2). With factor 4, j from 0 to 3 stands for -0.5, -0.25, 0 and 0.25 of
                // a pixel.
                const float dx = ((float)j / factor - 0.5f) / (pixels.width * 0.5f);
                const float dy = ((float)i / factor - 0.5f) / (pixels.height * 0.5f);
                // An orthographic projection has w = 1, so the translation column moves the
                // picture directly. In perspective the third column is multiplied by z and then
                // divided by w = -z, which flips the sign; hence += there and -= here for the same
                // direction.
                if (camera->GetOrthographic())
                {
                    projection.Get(0, 3) -= dx;
                    projection.Get(1, 3) -= dy;
                }
                else
                {
                    projection.Get(0, 2) += dx;
                    projection.Get(1, 2) += dy;
                }
                camera->SetProjectionMatrix(projection);
            }
            manager.RenderOffscreenCameras();
            manager.RenderCameras();
            GetGUI().Repaint();
            ok = ReadScreenshotImage(x, y, width, height, tile);
            for (int ty = 0; ok && ty < height; ++ty)
                for (int tx = 0; tx < width; ++tx)
                {
                    // Tile (i, j) fills every factor-th pixel, starting at column j and row i.
                    // With factor 2, pixel (3, 5) of tile i = 1, j = 0 lands at (6, 11) of the
                    // image.
                    const uint8_t* from = &tile.pixels[((size_t)ty * width + tx) * 4];
                    uint8_t* to =
                        &image.pixels[((size_t)(ty * factor + i) * image.width + tx * factor + j) * 4];
                    std::copy(from, from + 4, to);
                }
        }

    // A failed read only ends the loops, so the global texture settings are restored on that path
    // too. An early return above would leave them changed for the game.
    SetAnisoLimits(anisoMinimum, anisoMaximum);
    for (const auto& [texture, bias] : biases)
        texture->SetMipMapBias(bias);
    for (size_t c = 0; c < cameras.size(); ++c)
    {
        cameras[c]->ResetProjectionMatrix();
        cameras[c]->SetNormalizedViewportRect(viewports[c]);
    }
    return ok;
}
} // namespace

void ScheduleScreenshot(const std::string& fileName, int superSize)
{
    s_ScreenshotRequest.path = GetDocumentsDirectory() + "/" + fileName;
    s_ScreenshotRequest.superSize = std::clamp(superSize, 0, 16);
    s_ScreenshotRequest.pending = true;
}

bool IsScreenshotRequested()
{
    return s_ScreenshotRequest.pending;
}

// The image is sized and zeroed before the device is asked, so after a failed read it holds blank
// or partial pixels; callers must go by the result.
bool ReadScreenshotImage(int x, int y, int width, int height, ScreenshotImage& image)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (!device || width <= 0 || height <= 0)
        return false;
    image.width = width;
    image.height = height;
    image.pixels.assign((size_t)width * height * 4, 0);
    return device->CaptureScreenshot(x, y, width, height, image.pixels.data());
}

// The image as 24-bit RGB; empty when it has no pixels.
static OwnedImage ScreenshotRGB(const ScreenshotImage& image)
{
    // The size check keeps the blit from reading past the end of a pixel buffer shorter than its
    // width and height claim.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() < (size_t)image.width * image.height * 4)
        return OwnedImage();
    // The cast only satisfies the reference's pointer type; rgba serves as the source of the blit.
    const ImageReference rgba(image.width, image.height, image.width * 4, kTexFormatRGBA32,
                              const_cast<uint8_t*>(image.pixels.data()));
    OwnedImage rgb(image.width, image.height, kTexFormatRGB24);
    if (!rgb.IsEmpty())
        rgb.BlitImage(rgba, kBlitCopy);
    return rgb;
}

bool EncodeScreenshotPNG(const ScreenshotImage& image, std::vector<uint8_t>& png)
{
    const OwnedImage rgb = ScreenshotRGB(image);
    dynamic_array<uint8_t> bytes(MemoryLabel::DynamicArray);
    if (rgb.IsEmpty() || !EncodeImageToPNG(rgb, bytes))
        return false;
    png.assign(bytes.begin(), bytes.end());
    return true;
}

bool WriteScreenshotPNG(const ScreenshotImage& image, const std::string& path)
{
    const OwnedImage rgb = ScreenshotRGB(image);
    return !rgb.IsEmpty() && SaveImageToPNGFile(rgb, path.c_str());
}

void CaptureScreenshot()
{
    if (!s_ScreenshotRequest.pending)
        return;
    const Rectf window = GetRenderManager().GetWindowRect();
    const int x = (int)window.x, y = (int)window.y, width = (int)window.width, height = (int)window.height;
    auto job = std::make_unique<ScreenshotWriteJob>();
    job->path = s_ScreenshotRequest.path;
    bool captured;
    // Factors 0 and 1 both mean the plain read at the window's own size.
    if (s_ScreenshotRequest.superSize < 2)
        captured = ReadScreenshotImage(x, y, width, height, job->image);
    else
        captured =
            CaptureSupersampledScreenshot(x, y, width, height, s_ScreenshotRequest.superSize, job->image);
    // Cleared before the result is looked at, so a failed capture is reported once and not tried
    // again every frame. The job already has its copy of the path.
    s_ScreenshotRequest = ScreenshotRequest();
    if (!captured)
    {
        ErrorString("Failed to capture screen shot");
        return;
    }
    // Must come before the slot is refilled: a writer still running reads s_ScreenshotJob. The
    // main thread waits here if the previous write is slow.
    WaitForScreenshotWriter();
    s_ScreenshotJob = std::move(job);
    s_ScreenshotWriterStarted = s_ScreenshotWriter.Start(&RunScreenshotWriter, nullptr);
    // Without a thread the same function runs here, so the file is still written, at the cost of a
    // stall.
    if (!s_ScreenshotWriterStarted)
        RunScreenshotWriter(nullptr);
}

void WaitForScreenshotWriter()
{
    // The flag makes repeated calls harmless and avoids joining a thread that never started.
    if (!s_ScreenshotWriterStarted)
        return;
    s_ScreenshotWriter.Join(false);
    s_ScreenshotWriterStarted = false;
}
