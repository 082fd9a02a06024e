/*
 * Draws a camera picture through the real device path and compares it with a stored image. A
 * wrapper around the synthetic camera keeps its sessions and timing but redraws each frame as
 * pattern step 0, so any frame the texture takes gives the same picture. The test installs that
 * source, plays a texture until a frame has arrived, stops it and draws it over the whole view.
 * The former source is put back only after the texture is gone.
 */
#include "Platform/Camera/CameraSource.h"
#include "Platform/Camera/SyntheticCameraSource.h"
#include "Runtime/Audio/BaseVideoTexture.h"
#include "Runtime/Audio/WebCamTexture.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"
#include "tests/Textures/TextureTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// The synthetic camera's sessions, but every frame is the pattern's first, so the picture does
// not depend on when the texture took it.
class StillCameraSource final : public CameraSource
{
  public:
    std::vector<CameraDeviceInfo> GetDevices() const override { return m_Synthetic.GetDevices(); }
    std::unique_ptr<CameraSession> OpenSession(int deviceIndex) override
    {
        std::unique_ptr<CameraSession> inner = m_Synthetic.OpenSession(deviceIndex);
        // A device that does not open stays null instead of being wrapped, so the caller still
        // sees the failure.
        return inner ? std::make_unique<StillSession>(std::move(inner)) : nullptr;
    }

  private:
    class StillSession final : public CameraSession
    {
      public:
        explicit StillSession(std::unique_ptr<CameraSession> inner) : m_Inner(std::move(inner)) {}
        // Pauses before the members go: m_Frame is destroyed ahead of m_Inner, and a late callback
        // would write into a freed buffer.
        ~StillSession() override { m_Inner->Pause(); }
        bool CanUseSize(int width, int height) const override { return m_Inner->CanUseSize(width, height); }
        void SetSize(int width, int height) override { m_Inner->SetSize(width, height); }
        void SetFrameRate(int fps) override { m_Inner->SetFrameRate(fps); }
        void Start(CameraFrameCallback callback) override
        {
            m_Inner->Start(
                [this, callback](const unsigned char*, int width, int height)
                {
                    // Only the size of the delivered frame is used. The cast comes first so the
                    // product is computed as size_t: 192 x 144 x 4 gives 110592 bytes.
                    m_Frame.resize((size_t)width * height * 4);
                    SyntheticCameraSource::DrawPattern(m_Frame.data(), width, height, 0);
                    callback(m_Frame.data(), width, height);
                });
        }
        void Pause() override { m_Inner->Pause(); }

      private:
        std::unique_ptr<CameraSession> m_Inner;
        std::vector<unsigned char> m_Frame; // the camera thread's
    };
    SyntheticCameraSource m_Synthetic;
};

class WebCamTextureRendering : public GLES20DeviceTest
{
};
} // namespace

// The smallest preset (192 x 144) on a device taken to need power-of-two sides: a 256 x 256
// texture whose picture, upright, fills (0.75, 0.5625) of it; beyond the replicated edge the
// texture keeps the 32-bit 255 it started with (blue and transparent as BGRA).
TEST_F(WebCamTextureRendering, SyntheticPatternThroughTheDevice)
{
    GLES20TextureQuads quads(Device());
    ASSERT_TRUE(quads.IsReady());
    StillCameraSource source;
    CameraSource* previous = SetCameraSource(&source);
    // Set before Play, because the texture picks its size from this value when it makes its image.
    Device().GetGraphicsCaps().npotSupport = kNPOTNone;
    {
        auto texture = MakeTestTexture<WebCamTexture>();
        texture->SetRequestedFPS(100);
        texture->Play();
        ASSERT_TRUE(texture->IsCaptureStarted());
        bool took = false;
        // Gives up after 500 waits of 10 ms, about five seconds, so a camera that delivers nothing
        // fails the test instead of hanging it.
        for (int i = 0; i < 500 && !took; ++i)
        {
            BaseVideoTexture::UpdateVideoTextures();
            took = texture->WasUpdatedThisFrame() && texture->GetImageBuffer();
            if (!took)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Capture ends here, yet the texture keeps its last picture, which the draw below needs.
        texture->Stop();
        ASSERT_TRUE(took);
        EXPECT_FLOAT_EQ(texture->GetUVScaleX(), 0.75f);
        EXPECT_FLOAT_EQ(texture->GetUVScaleY(), 0.5625f);
        const float clear[4] = {0, 0, 0, 1};
        Device().Clear(kGfxClearAll, clear, 1.0f, 0);
        SetOrthoCamera();
        Device().SetBlendState(OpaqueBlend(), 0.0f);
        quads.Draw(texture->GetTextureID(), -1, -1, 1, 1);
        ExpectFrameMatchesGolden("webcam-synthetic-pattern");
    }
    SetCameraSource(previous);
}
