/*
 * Checks camera textures from size rules up to live frames, mostly without real hardware: fake
 * camera sources stand in for the device and a recording device takes the uploads. The first tests
 * call the sizing, padding, preset and frame-rate choices directly, with tables of inputs and
 * results. Later ones install a source through a scope object and drive a texture or capture
 * controller through it. Frames are produced on a camera thread and become visible only when the
 * main thread steps the video textures, so the live test polls for them.
 */
#include "Platform/Camera/CameraSource.h"
#include "Platform/Camera/SyntheticCameraSource.h"
#include "Runtime/Audio/BaseVideoTexture.h"
#include "Runtime/Audio/MyAVController.h"
#include "Runtime/Audio/WebCamDevices.h"
#include "Runtime/Audio/WebCamTexture.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Services/ScreenManager.h"
#include "Runtime/Textures/GLTextureSettings.h"
#include "Runtime/Textures/Image/TextureFormat.h"
#include "tests/Textures/RecordingTextureDevice.h"
#include "tests/Textures/TextureTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace
{
// Installs a camera source for one test.
class CameraSourceScope
{
  public:
    // The setter returns the source it replaces, and the destructor puts that one back, so nested
    // scopes unwind in the right order. The scope does not own the source: declare the source
    // first so that it outlives the scope.
    explicit CameraSourceScope(CameraSource* source) : m_Previous(SetCameraSource(source)) {}
    ~CameraSourceScope() { SetCameraSource(m_Previous); }

  private:
    CameraSource* m_Previous;
};

// A synthetic camera that keeps its last session reachable, so a test can change the frame size
// while it runs.
class SteerableCameraSource final : public CameraSource
{
  public:
    std::vector<CameraDeviceInfo> GetDevices() const override { return m_Synthetic.GetDevices(); }
    std::unique_ptr<CameraSession> OpenSession(int deviceIndex) override
    {
        std::unique_ptr<CameraSession> session = m_Synthetic.OpenSession(deviceIndex);
        // Kept without ownership. The caller owns the session, so this pointer is good only while
        // that caller keeps it, and it is null when the device did not open.
        last = session.get();
        return session;
    }
    CameraSession* last = nullptr;

  private:
    SyntheticCameraSource m_Synthetic;
};

// Steps the video textures until the texture took a frame of the size; bounded.
bool UpdateUntilFrame(WebCamTexture& texture, int width, int height)
{
    // Bounded at 500 rounds of 10 ms, about five seconds, after which the caller's assertion
    // fails.
    for (int i = 0; i < 500; ++i)
    {
        BaseVideoTexture::UpdateVideoTextures();
        // The size is compared too, because after a size change frames of the old size may still
        // arrive first.
        if (texture.WasUpdatedThisFrame() && texture.GetVideoWidth() == width &&
            texture.GetVideoHeight() == height && texture.GetImageBuffer())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
} // namespace

// Where power-of-two sides are needed, each side grows to the next power of two, and the image
// buffer gets one extra column or row only on a side that grew. For 640 x 480 the texture is 1024
// x 512, the buffer 641 x 481 and the scale 640/1024 = 0.625 by 480/512 = 0.9375. A 16 x 16
// picture already fits, so it gets no padding.
TEST(BaseVideoTextureTest, SizesPaddingAndUVScale)
{
    struct Case
    {
        // The sides given here are those of the picture, before rounding or padding.
        int npot, width, height;
        int textureWidth, textureHeight, bufferWidth, bufferHeight;
        float uvX, uvY;
    } cases[] = {
        {kNPOTNone, 640, 480, 1024, 512, 641, 481, 0.625f, 0.9375f},
        {kNPOTRestricted, 640, 480, 640, 480, 640, 480, 1.0f, 1.0f},
        {kNPOTNone, 16, 16, 16, 16, 16, 16, 1.0f, 1.0f},
        {kNPOTNone, 3, 5, 4, 8, 4, 6, 0.75f, 0.625f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " npot " << c.npot);
        RecordingTextureDeviceScope device;
        device->GetGraphicsCaps().npotSupport = c.npot;
        auto texture = MakeTestTexture<WebCamTexture>();
        ASSERT_TRUE(texture->InitVideoMemory(c.width, c.height));
        EXPECT_EQ(texture->GetTextureWidth(), c.textureWidth);
        EXPECT_EQ(texture->GetTextureHeight(), c.textureHeight);
        EXPECT_EQ(texture->GetPaddedWidth(), c.bufferWidth);
        EXPECT_EQ(texture->GetPaddedHeight(), c.bufferHeight);
        EXPECT_FLOAT_EQ(texture->GetUVScaleX(), c.uvX);
        EXPECT_FLOAT_EQ(texture->GetUVScaleY(), c.uvY);
        // Memory is counted for the full texture at four bytes a pixel, not for the smaller
        // buffer: 1024 x 512 x 4 = 2097152.
        EXPECT_EQ(texture->GetExtraMemoryUsage(), (size_t)c.textureWidth * c.textureHeight * 4);
        // The device got the whole texture in BGRA, then bilinear clamped sampling.
        ASSERT_FALSE(device->uploads.empty());
        EXPECT_EQ(device->uploads.back().width, c.textureWidth);
        EXPECT_EQ(device->uploads.back().format, kTexFormatBGRA32);
        ASSERT_FALSE(device->params.empty());
        EXPECT_EQ(device->params.back().filterMode, kTexFilterBilinear);
        EXPECT_EQ(device->params.back().wrapMode, kTexWrapClamp);
        EXPECT_FALSE(device->params.back().hasMipMaps);
        texture.reset();
    }
}

TEST(BaseVideoTextureTest, UploadRepeatsTheLastRowAndColumnIntoThePadding)
{
    RecordingTextureDeviceScope device;
    device->GetGraphicsCaps().npotSupport = kNPOTNone;
    auto texture = MakeTestTexture<WebCamTexture>();
    ASSERT_TRUE(texture->InitVideoMemory(3, 3)); // texture 4 x 4, buffer 4 x 4
    uint32_t* image = texture->GetImageBuffer();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            image[y * 4 + x] = (uint32_t)(10 * y + x);
    texture->UploadTextureData();
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(image[y * 4 + 3], (uint32_t)(10 * y + 2)) << "row " << y;
    // Includes the corner at x = 3, which must hold the last pixel of the picture: row 3 becomes
    // 20, 21, 22, 22.
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(image[3 * 4 + x], image[2 * 4 + x]) << "column " << x;
    // The upload itself marks the texture as updated; no stepping of the video textures is
    // involved.
    EXPECT_TRUE(texture->WasUpdatedThisFrame());
    texture.reset();
}

TEST(BaseVideoTextureTest, RefusesSizesOutOfRange)
{
    auto texture = MakeTestTexture<WebCamTexture>();
    LogCapture log;
    EXPECT_FALSE(texture->InitVideoMemory(0, 10));
    EXPECT_FALSE(texture->InitVideoMemory(5000, 10));
    // At four bytes a pixel this would take 40 GiB, a byte count that does not fit in 32 bits.
    EXPECT_FALSE(texture->InitVideoMemory(10, 1 << 30));
    // A refused size leaves no image behind.
    EXPECT_EQ(texture->GetImageBuffer(), nullptr);
    EXPECT_TRUE(log.Contains("A video texture of 5000 x 10 is not possible"));
}

TEST(WebCamTextureTest, PresetForRequestedWidth)
{
    struct Case
    {
        int requested;
        // Lets a row take one preset away, to see which one is chosen in its place.
        int missingWidth; // a preset the device cannot use, 0 for none
        int width, height;
    } cases[] = {
        {600, 0, 640, 480},   {0, 0, 192, 144},     {5000, 0, 1920, 1080},
        {1000, 0, 1280, 720}, {600, 640, 480, 360},
    };
    for (const Case& c : cases)
    {
        // The usable preset with the nearest width wins. For 600 that is 640, at a distance of 40;
        // with 640 ruled out, 480 at 120 beats 1280 at 680. Requests beyond either end get the
        // smallest or largest preset.
        const int chosen = ChooseCapturePreset(c.requested, [&](int w, int) { return w != c.missingWidth; });
        // Must stop the test here, since -1 cast to size_t would index far outside the presets.
        ASSERT_GE(chosen, 0);
        EXPECT_EQ(GetCapturePresets()[(size_t)chosen].width, c.width) << c.requested;
        EXPECT_EQ(GetCapturePresets()[(size_t)chosen].height, c.height) << c.requested;
    }
    // With no usable preset the result is -1, not a fallback size.
    EXPECT_EQ(ChooseCapturePreset(600, [](int, int) { return false; }), -1);
}

namespace
{
// One device whose session reports frame-rate ranges and records what it was asked for.
class RangedCameraSource final : public CameraSource
{
  public:
    struct Asked
    {
        // Negative values mean the session was never asked, which lets a test prove that a call
        // did not happen.
        int rate = -1;
        double minDuration = -1.0, maxDuration = -1.0;
    };
    class Session final : public CameraSession
    {
      public:
        Session(const std::vector<CameraFrameRateRange>& ranges, Asked& asked)
            : m_Ranges(ranges), m_Asked(asked)
        {
        }
        bool CanUseSize(int, int) const override { return true; }
        void SetSize(int, int) override {}
        void SetFrameRate(int framesPerSecond) override { m_Asked.rate = framesPerSecond; }
        std::vector<CameraFrameRateRange> GetFrameRateRanges() const override { return m_Ranges; }
        void SetFrameDurations(double minDuration, double maxDuration) override
        {
            m_Asked.minDuration = minDuration;
            m_Asked.maxDuration = maxDuration;
        }
        void Start(CameraFrameCallback) override {}
        void Pause() override {}

      private:
        std::vector<CameraFrameRateRange> m_Ranges;
        // A reference into the source, so the record can still be read whatever the session's
        // owner does with the session.
        Asked& m_Asked;
    };
    std::vector<CameraDeviceInfo> GetDevices() const override { return {CameraDeviceInfo{"Ranged", false}}; }
    std::unique_ptr<CameraSession> OpenSession(int) override
    {
        // The session copies the ranges as it opens, so a test has to fill them before
        // InitCapture, and later changes reach only new sessions.
        return std::make_unique<Session>(ranges, asked);
    }
    std::vector<CameraFrameRateRange> ranges;
    Asked asked;
};
} // namespace

// The range nearest the requested rate: the rate a range gives is clamped into it, and on equal
// distances the earlier range stays.
TEST(WebCamTextureTest, FrameRateRangeNearestTheRequest)
{
    const std::vector<CameraFrameRateRange> ranges = {{2, 15}, {24, 30}, {60, 60}};
    struct Case
    {
        double requested;
        // Index of the expected range. For 20 the distances are 5 to 15 and 4 to 24, so range 1
        // wins. For 19.5 both are 4.5 and for 45 both are 15, so the earlier range stays, while 46
        // is nearer to 60.
        int range;
    } cases[] = {{10, 0}, {20, 1}, {27, 1}, {45, 1}, {46, 2}, {240, 2}, {0, 0}, {19.5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ChooseFrameRateRange(ranges, c.requested), c.range) << c.requested;
    // An empty list gives -1, the case in which the controller falls back to a plain rate.
    EXPECT_EQ(ChooseFrameRateRange({}, 30), -1);

    // The device takes the chosen range's frame durations; without ranges it takes the rate.
    RangedCameraSource source;
    source.ranges = ranges;
    CameraSourceScope scope(&source);
    MyAVController controller;
    ASSERT_TRUE(controller.InitCapture(0, 640, 480, 27));
    // Durations are the inverse of rates, so the ends swap: 27 falls in 24 to 30, whose highest
    // rate gives the shortest duration.
    EXPECT_DOUBLE_EQ(source.asked.minDuration, 1.0 / 30);
    EXPECT_DOUBLE_EQ(source.asked.maxDuration, 1.0 / 24);
    // Still untouched, so the controller used the durations instead of the rate, not both.
    EXPECT_EQ(source.asked.rate, -1);
    source.ranges.clear();
    // A second controller opens a new session, which sees the emptied list; the first one keeps
    // its own copy.
    MyAVController plain;
    ASSERT_TRUE(plain.InitCapture(0, 640, 480, 27));
    EXPECT_EQ(source.asked.rate, 27);
}

// The first device of a name keeps it, and each repeat gets a number counted for that name alone.
// The third "Cam" is therefore "Cam 2", although "Other" stands in between.
TEST(WebCamTextureTest, DeviceNamesAreMadeUnique)
{
    SyntheticCameraSource source({{"Cam", false}, {"Cam", true}, {"Other", false}, {"Cam", false}});
    CameraSourceScope scope(&source);
    const std::vector<WebCamDevice> devices = GetWebCamDevices();
    ASSERT_EQ(devices.size(), 4u);
    EXPECT_EQ(devices[0].name, "Cam");
    EXPECT_EQ(devices[1].name, "Cam 1");
    // The facing flag still belongs to the second device, so renaming did not mix up the entries.
    EXPECT_TRUE(devices[1].isFrontFacing);
    EXPECT_EQ(devices[2].name, "Other");
    EXPECT_EQ(devices[3].name, "Cam 2");
}

TEST(WebCamTextureTest, WithoutACameraPlayingFails)
{
    // A null source means the platform has no camera at all, which gives an empty device list and
    // a failed Play.
    CameraSourceScope scope(nullptr);
    EXPECT_TRUE(GetWebCamDevices().empty());
    auto texture = MakeTestTexture<WebCamTexture>();
    LogCapture log;
    texture->Play();
    EXPECT_TRUE(
        log.Contains("No available webcams are found. Either there is no webcam connected, or they are all "
                     "in use by other applications (like Skype)."));
    EXPECT_FALSE(texture->IsPlaying());
    EXPECT_FALSE(texture->IsCaptureStarted());

    // Now cameras exist but none has the requested name, so Play fails with a different message.
    // The inner scope ends first and puts the null source back before the outer one restores the
    // original.
    SyntheticCameraSource source;
    CameraSourceScope synthetic(&source);
    texture->SetDevice("Front");
    texture->Play();
    EXPECT_TRUE(log.Contains("Cannot find webcam device Front."));
    EXPECT_FALSE(texture->IsPlaying());
}

TEST(WebCamTextureTest, ReadableStateCannotChange)
{
    SyntheticCameraSource source;
    CameraSourceScope scope(&source);
    auto texture = MakeTestTexture<WebCamTexture>();
    {
        // Each block has its own capture, so the second check cannot be met by the message of the
        // first.
        LogCapture log;
        texture->SetReadable(false);
        EXPECT_TRUE(
            log.Contains("Can't change readable state because CVOpenGLESTextureCache is not supported."));
        EXPECT_TRUE(texture->IsReadable());
    }
    texture->Play();
    ASSERT_TRUE(texture->IsPlaying());
    {
        LogCapture log;
        texture->SetReadable(false);
        // Playing is tested ahead of platform support, so the same call gives another message once
        // the texture plays. In both cases it stays readable.
        EXPECT_TRUE(log.Contains("Can't change readable state while already playing."));
        EXPECT_TRUE(texture->IsReadable());
    }
    texture->Stop();
    EXPECT_FALSE(texture->IsPlaying());
    EXPECT_FALSE(texture->IsCaptureStarted());
}

TEST(WebCamTextureTest, RotationAngleByOrientation)
{
    struct Case
    {
        // A front camera swaps the two landscape angles, 0 and 180, while portrait is 90 for both.
        // The unknown and automatic orientations give 0.
        int orientation;
        bool front;
        int angle;
    } cases[] = {
        {kPortrait, false, 90},     {kPortrait, true, 90},           {kPortraitUpsideDown, false, 270},
        {kLandscapeLeft, false, 0}, {kLandscapeLeft, true, 180},     {kLandscapeRight, false, 180},
        {kLandscapeRight, true, 0}, {kOrientationUnknown, false, 0}, {kAutoRotation, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebCamTexture::RotationAngleFor(c.orientation, c.front), c.angle)
            << c.orientation << (c.front ? " front" : " back");
}

// Frames come from the camera thread; the texture takes the newest on the main thread, turned
// bottom up, and a frame of another size re-sizes its image. Run under ThreadSanitizer too.
TEST(WebCamTextureTest, SyntheticCameraFramesReachTheTextureAcrossASizeChange)
{
    SteerableCameraSource source;
    CameraSourceScope scope(&source);
    RecordingTextureDeviceScope device;
    device->GetGraphicsCaps().npotSupport = kNPOTNone;
    auto texture = MakeTestTexture<WebCamTexture>();
    texture->SetRequestedWidth(600);
    // A high rate keeps the wait for each new frame short.
    texture->SetRequestedFPS(100);
    texture->Play();
    ASSERT_TRUE(texture->IsCaptureStarted());
    // The capture size is known as soon as Play returns, before a frame has arrived: 600 is
    // nearest to the 640 preset.
    EXPECT_EQ(texture->GetCaptureWidth(), 640);
    EXPECT_EQ(texture->GetCaptureHeight(), 480);
    ASSERT_TRUE(UpdateUntilFrame(*texture, 640, 480));
    EXPECT_EQ(texture->GetTextureWidth(), 1024);
    // The image's first row is the frame's last: green at full, alpha 255.
    const uint32_t first = texture->GetImageBuffer()[0];
    // Pixels are BGRA in memory, so in a little-endian 32-bit value green is bits 8 to 15 and
    // alpha is the top byte.
    EXPECT_EQ((first >> 8) & 0xFF, 255u);
    EXPECT_EQ(first >> 24, 255u);
    // Row 479 is the last row of the picture, and the padded width, 641, is the step between rows.
    // Green at zero here and full in row 0 proves the frame was turned over.
    const uint32_t top = texture->GetImageBuffer()[479 * texture->GetPaddedWidth()];
    EXPECT_EQ((top >> 8) & 0xFF, 0u);

    ASSERT_NE(source.last, nullptr);
    // Changes the session behind the texture's back, so the texture can learn the new size only
    // from the frames themselves.
    source.last->SetSize(320, 240);
    ASSERT_TRUE(UpdateUntilFrame(*texture, 320, 240));
    EXPECT_EQ(texture->GetTextureWidth(), 512);
    // 320 rounds up to 512, so the buffer has its extra column again.
    EXPECT_EQ(texture->GetPaddedWidth(), 321);
    // Growing past the first size checks that the image is made anew and not just reused: 720
    // rounds up to 1024, which gives 721 rows.
    source.last->SetSize(1280, 720);
    ASSERT_TRUE(UpdateUntilFrame(*texture, 1280, 720));
    EXPECT_EQ(texture->GetPaddedHeight(), 721);

    // A level load pauses it; quitting stops it and frees the image.
    BaseVideoTexture::PauseVideoTextures();
    EXPECT_FALSE(texture->IsPlaying());
    // A pause keeps the capture set up, unlike the stop below, which ends it and drops the image.
    EXPECT_TRUE(texture->IsCaptureStarted());
    BaseVideoTexture::StopVideoTextures();
    EXPECT_FALSE(texture->IsCaptureStarted());
    EXPECT_EQ(texture->GetImageBuffer(), nullptr);
    texture.reset();
}
