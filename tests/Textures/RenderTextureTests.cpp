/*
 * Checks render textures and the pool of temporary ones against a recording device whose limits
 * and capabilities each test sets. A texture is first described through its setters, then made by
 * Create or by its first activation, and from then on its description is fixed until it is
 * released. Most results are read from the texture itself, the device's frame statistics, its
 * trace or the log. The fixture replaces three pieces of global state, the device, the camera
 * module and the capabilities, and puts a known state back afterwards. Pool tests create and
 * destroy the pool inside the test, while the device is still there.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Modules/ICameras.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempBufferPool.h"
#include "tests/Textures/RecordingTextureDevice.h"
#include "tests/Textures/TextureTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A recording device whose largest render texture side a test chooses.
class RenderTextureTestDevice : public RecordingTextureDevice
{
  public:
    bool IsRenderTargetSizeSupported(int width, int height) const override
    {
        // Both sides have to fit, so one side that is too long is enough to refuse the size.
        return width <= maxSide && height <= maxSide;
    }
    // Whether render textures are sampled as drawn (no projection flip while one is active).
    void SetSamplesRenderTexturesUpright(bool upright) { m_UsesOpenGLTextureCoords = upright; }
    // May be changed in the middle of a test, and the next size check sees the new value.
    int maxSide = 4096;
};

// A camera module whose current camera covers 640 x 480 pixels (none when cleared).
class RenderTextureTestCameras : public ICameras
{
  public:
    bool GetWindowRect(int rect[4]) override
    {
        rect[0] = 0;
        rect[1] = 0;
        rect[2] = 640;
        rect[3] = 480;
        return true;
    }
    bool GetCurrentCameraPixelRect(int rect[4]) override
    {
        // Without a camera the rectangle is left untouched and the result is false. The window
        // rectangle stays available either way.
        if (!hasCamera)
            return false;
        return GetWindowRect(rect);
    }
    bool hasCamera = true;
};

// Render textures on the recording device with the capabilities of a device that has them, put
// back afterwards.
class RenderTextureTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The whole structure is copied by value before anything is changed, so TearDown also
        // restores the fields that single tests alter and SetUp does not.
        m_SavedCaps = GetDeviceCapabilities();
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.hasRenderTextures = true;
        caps.hasCubeRenderTextures = true;
        caps.hasRenderTextureMipMaps = true;
        // 2 stands for a device that takes sizes that are not powers of two, and 0, used in one
        // row below, for one that does not.
        caps.npotRenderTextures = 2;
        caps.hasMultisample = true;
        // With this off, a multisampled texture needs a separate surface to resolve into, which
        // the resolve test relies on.
        caps.hasMultisampledRenderToTexture = false;
        caps.hasDepthTextures = false;
        caps.maxSamples = 8;
        for (bool& format : caps.renderTextureFormats)
            format = false;
        // Formats 0, 1 and 2 are supported and the rest are not. The tests use 0 for 4-byte
        // colour, 1 for depth textures and 2 for the 8-byte HDR format.
        caps.renderTextureFormats[0] = caps.renderTextureFormats[1] = caps.renderTextureFormats[2] = true;
        m_Device = new RenderTextureTestDevice();
        SetGfxDevice(m_Device);
        m_PreviousCameras = SetCameras(&m_Cameras);
    }
    void TearDown() override
    {
        // The global camera pointer refers to a member of this fixture, so it has to be put back
        // before the fixture goes away.
        SetCameras(m_PreviousCameras);
        SetGfxDevice(nullptr);
        GetDeviceCapabilities() = m_SavedCaps;
    }

    // The texture is only described here, not created, so a test can still change it. The default
    // depth format 2 takes 4 bytes per pixel.
    TestTexturePtr<RenderTexture> MakeRenderTexture(int width, int height, int colorFormat = 0, int depth = 2)
    {
        TestTexturePtr<RenderTexture> texture = MakeTestTexture<RenderTexture>();
        texture->SetWidth(width);
        texture->SetHeight(height);
        texture->SetColorFormat(colorFormat);
        texture->SetDepthFormat(depth);
        return texture;
    }

    RenderTextureTestDevice* m_Device = nullptr;
    RenderTextureTestCameras m_Cameras;
    ICameras* m_PreviousCameras = nullptr;
    DeviceCapabilities m_SavedCaps;
};
} // namespace

TEST_F(RenderTextureTest, CreateRefusesWhatTheDeviceCannotMake)
{
    struct Row
    {
        const char* name;
        int width, height, colorFormat, dimension, npot;
        const char* message;
    };
    // Every row breaks one rule and keeps to the others, so the message names the check that
    // refused. For example, 64 x 32 is a power of two on both sides and fails as a cube only
    // because the sides differ, and the depth cube uses a supported format and a valid size.
    const Row rows[] = {
        {"no width", 0, 100, 0, kTexDim2D, 2,
         "RenderTexture.Create failed: width & height must be larger than 0"},
        {"a cube that is not square", 64, 32, 0, kTexDimCUBE, 2,
         "RenderTexture.Create failed: cube maps must be power of two and width must match height"},
        {"a side above the largest that is not a power of two", 3000, 3000, 0, kTexDim2D, 2,
         "RenderTexture.Create failed: requested size is too large."},
        {"a format the device lacks", 64, 64, 4, kTexDim2D, 2,
         "RenderTexture.Create failed: format unsupported."},
        {"a non-power-of-two size without support", 100, 60, 0, kTexDim2D, 0,
         "RenderTexture.Create failed: non-power-of-two sizes not supported."},
        {"a depth cube", 64, 64, 1, kTexDimCUBE, 2, "RenderTexture.Create failed: cubemap not supported."},
        {"a volume", 64, 64, 0, kTexDim3D, 2, "RenderTexture.Create failed: volume texture not supported."},
    };
    // With this limit 3000 is too large, and it cannot be halved into range because that is done
    // for powers of two only.
    m_Device->maxSide = 2048;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Create reads the capabilities when it is called, so the row's value has to be set before
        // that.
        GetDeviceCapabilities().npotRenderTextures = row.npot;
        TestTexturePtr<RenderTexture> texture = MakeRenderTexture(row.width, row.height, row.colorFormat);
        texture->SetDimension(row.dimension);
        LogCapture log;
        EXPECT_FALSE(texture->Create());
        EXPECT_TRUE(log.Contains(row.message)) << log.ConsoleText();
        EXPECT_FALSE(texture->IsCreated());
        // A refused texture must not leave any bytes counted in the device's statistics.
        EXPECT_EQ(m_Device->GetFrameStats().renderTextureBytes, 0);
    }
}

TEST_F(RenderTextureTest, FinishLoadingSanitisesWhatWasRead)
{
    // A width of 0 is raised to 1 by FinishLoading, which makes the texture creatable. Without
    // that step Create refuses it, as in the "no width" row above.
    TestTexturePtr<RenderTexture> texture = MakeRenderTexture(0, 100);
    texture->SetAntiAliasing(1);
    texture->FinishLoading(kFinishLoadingFromCode);
    EXPECT_EQ(texture->GetWidth(), 1);
    EXPECT_TRUE(texture->Create());
    EXPECT_GE(RenderTexture::GetLiveCount(), 1u);

    TestTexturePtr<RenderTexture> depth = MakeRenderTexture(64, 64, 1);
    // Repeat is not kept for a depth texture: FinishLoading turns it into clamp, and ApplySettings
    // then sets the anisotropy to 0.
    depth->SetWrapMode(kTexWrapRepeat);
    depth->FinishLoading(kFinishLoadingFromCode);
    EXPECT_EQ(depth->GetSettings().m_WrapMode, kTexWrapClamp);
    depth->ApplySettings();
    EXPECT_EQ(depth->GetSettings().m_Aniso, 0);

    // For a cube the height follows the width, so 64 x 32 becomes 64 x 64. Create alone does not
    // repair this but refuses it.
    TestTexturePtr<RenderTexture> cube = MakeRenderTexture(64, 32);
    cube->SetDimension(kTexDimCUBE);
    cube->FinishLoading(kFinishLoadingFromCode);
    EXPECT_EQ(cube->GetHeight(), 64);
}

TEST_F(RenderTextureTest, TooLargePowerOfTwoSizesAreHalvedUntilTheDeviceTakesThem)
{
    m_Device->maxSide = 2048;
    // One halving of both sides, from 4096 to 2048, is enough, and the texture reports the size it
    // really got.
    TestTexturePtr<RenderTexture> texture = MakeRenderTexture(4096, 4096);
    EXPECT_TRUE(texture->Create());
    EXPECT_EQ(texture->GetWidth(), 2048);
    EXPECT_EQ(texture->GetHeight(), 2048);

    // A device that refuses every size: the halving stops at 4 instead of looping.
    m_Device->maxSide = 2;
    // The sides go 64, 32, 16, 8, 4. Since 4 is still above the limit of 2, the creation fails
    // with the usual message.
    TestTexturePtr<RenderTexture> refused = MakeRenderTexture(64, 64);
    LogCapture log;
    EXPECT_FALSE(refused->Create());
    EXPECT_TRUE(log.Contains("RenderTexture.Create failed: requested size is too large."));
}

TEST_F(RenderTextureTest, SettersRefuseOnceCreated)
{
    TestTexturePtr<RenderTexture> texture = MakeRenderTexture(32, 32);
    {
        LogCapture log;
        // This refusal concerns the value, not the state: 3 is invalid even before creation, and
        // the sample count stays at 1.
        texture->SetAntiAliasing(3);
        EXPECT_TRUE(log.Contains("Invalid antiAliasing value (must be 1, 2, 4 or 8)"));
        EXPECT_EQ(texture->GetAntiAliasing(), 1);
    }
    ASSERT_TRUE(texture->Create());
    struct Row
    {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(RenderTexture&);
        const char* message;
    };
    // The numeric rows ask for a value other than the current one, for example width 64 against 32
    // or 4 samples against 1, so a setter that ignores equal values could not hide a missing
    // refusal.
    const Row rows[] = {
        {"width", [](RenderTexture& t) { t.SetWidth(64); },
         "Resizing of render texture that is loaded not supported!"},
        {"height", [](RenderTexture& t) { t.SetHeight(64); },
         "Resizing of render texture that is loaded not supported!"},
        {"depth", [](RenderTexture& t) { t.SetDepthFormat(1); },
         "Setting depth of render texture that is loaded not supported!"},
        {"format", [](RenderTexture& t) { t.SetColorFormat(2); },
         "Changing format of render texture that is loaded not supported!"},
        {"dimension", [](RenderTexture& t) { t.SetDimension(kTexDimCUBE); },
         "Setting dimension of already created render texture is not supported!"},
        {"samples", [](RenderTexture& t) { t.SetAntiAliasing(4); },
         "Setting anti-aliasing of already created render texture is not supported!"},
        {"mip maps", [](RenderTexture& t) { t.SetMipMap(true); },
         "Setting mipmap mode of render texture that is loaded not supported!"},
        {"sRGB", [](RenderTexture& t) { t.SetSRGBReadWrite(true); },
         "Changing srgb mode of render texture that is loaded not supported!"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LogCapture log;
        row.change(*texture);
        EXPECT_TRUE(log.Contains(row.message)) << log.ConsoleText();
    }
    // The message alone is not enough. The old values must still be there, or the description
    // would no longer match the surfaces already made.
    EXPECT_EQ(texture->GetWidth(), 32);
    EXPECT_EQ(texture->GetColorFormat(), 0);
    EXPECT_EQ(texture->GetAntiAliasing(), 1);
}

// Mip maps are kept only where the device can make them: not at all without render-texture mip
// maps, and for cube and volume textures only where the device mip-maps those too.
TEST_F(RenderTextureTest, MipMapsFollowTheDevicesCubeAndVolumeRestrictions)
{
    struct Row
    {
        const char* name;
        bool mipMaps, cubeMipMaps, volumeMipMaps;
        int dimension;
        bool kept;
    };
    const Row rows[] = {
        {"a plain texture", true, false, false, kTexDim2D, true},
        {"no render-texture mip maps at all", false, true, true, kTexDim2D, false},
        {"a cube where cubes may", true, true, false, kTexDimCUBE, true},
        {"a cube where cubes may not", true, false, true, kTexDimCUBE, false},
        {"a volume where volumes may", true, false, true, kTexDim3D, true},
        {"a volume where volumes may not", true, true, false, kTexDim3D, false},
        {"a cube without render-texture mip maps", false, true, true, kTexDimCUBE, false},
    };
    // A reference to the global structure, so the row's values are seen at once by the texture
    // made below.
    DeviceCapabilities& caps = GetDeviceCapabilities();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        caps.hasRenderTextureMipMaps = row.mipMaps;
        caps.hasCubeRenderTextureMipMaps = row.cubeMipMaps;
        caps.hasVolumeRenderTextureMipMaps = row.volumeMipMaps;
        TestTexturePtr<RenderTexture> texture = MakeRenderTexture(32, 32);
        // The dimension comes first, because SetMipMap decides by the dimension the texture has at
        // that moment.
        texture->SetDimension(row.dimension);
        texture->SetMipMap(true);
        EXPECT_EQ(texture->HasMipMap(), row.kept);
    }
}

TEST_F(RenderTextureTest, MemorySizeIsCountedIn64Bits)
{
    struct Row
    {
        const char* name;
        int width, height, colorFormat, depthFormat, samples;
        int64_t bytes;
    };
    // The first row is 65536 pixels x (4 + 4) bytes x 4 samples = 2097152. The last is 16777216 x
    // 20 x 8 = 2684354560, more than the 2147483647 a signed 32-bit integer can hold. Its cast
    // stands on the first factor so that the whole product is computed in 64 bits.
    const Row rows[] = {
        {"256 square, 4 samples", 256, 256, 0, 2, 4, 2097152},
        {"no depth", 64, 32, 2, 0, 1, 64 * 32 * 8},
        {"16-bit depth", 64, 64, 0, 1, 2, (64 * 64 * 4 + 64 * 64 * 2) * 2},
        {"4096 square, 16-byte float, 8 samples: past 2^31", 4096, 4096, 11, 2, 8,
         (int64_t)4096 * 4096 * (16 + 4) * 8},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestTexturePtr<RenderTexture> texture =
            MakeRenderTexture(row.width, row.height, row.colorFormat, row.depthFormat);
        texture->SetAntiAliasing(row.samples);
        // The size comes from the description alone: nothing is created here, and format 11 is not
        // even supported by this device.
        EXPECT_EQ(texture->GetMemorySize(), row.bytes);
    }

    TestTexturePtr<RenderTexture> texture = MakeRenderTexture(256, 256);
    texture->SetAntiAliasing(4);
    ASSERT_TRUE(texture->Create());
    // The device's statistics must agree with GetMemorySize for the same description, and return
    // to 0 on release.
    EXPECT_EQ(m_Device->GetFrameStats().renderTextureBytes, 2097152);
    texture->Release();
    EXPECT_EQ(m_Device->GetFrameStats().renderTextureBytes, 0);
}

TEST_F(RenderTextureTest, MultisampledWithoutImplicitResolveHasAResolveSurface)
{
    TestTexturePtr<RenderTexture> texture = MakeRenderTexture(64, 64);
    // Two samples without implicit resolve call for three surfaces: multisampled colour, its
    // resolve partner and depth.
    texture->SetAntiAliasing(2);
    ASSERT_TRUE(texture->Create());
    ASSERT_NE(texture->GetColorSurface(), nullptr);
    ASSERT_NE(texture->GetResolveSurface(), nullptr);
    ASSERT_NE(texture->GetDepthSurface(), nullptr);
    EXPECT_EQ(texture->GetColorSurface()->textureID, 0u) << "the multisampled surface has no texture";
    // The texture's ID belongs to the resolve surface, so sampling reads resolved pixels and not
    // the multisampled ones.
    EXPECT_EQ(texture->GetResolveSurface()->textureID, texture->GetTextureID());
    EXPECT_EQ(texture->GetColorSurface()->samples, 2);

    m_Device->ClearTrace();
    // Kept as a base value, because the statistics count on across the grabs in this test.
    const int grabs = m_Device->GetFrameStats().grabs;
    // The rectangle begins at x = -10 and has a value of 80 against a side of 64, so it reaches
    // beyond the texture. The grab must still take place.
    texture->GrabPixels(-10, 0, 50, 80);
    const std::string trace = m_Device->GetTraceText();
    EXPECT_NE(trace.find("GrabIntoRenderTexture"), std::string::npos) << trace;
    EXPECT_EQ(m_Device->GetFrameStats().grabs, grabs + 1) << "counted in the frame's statistics";

    // Where the device resolves by itself the colour surface holds the texture and takes the grab.
    GetDeviceCapabilities().hasMultisampledRenderToTexture = true;
    // The surfaces are chosen at creation, so the capability is switched on before this texture is
    // made.
    TestTexturePtr<RenderTexture> implicit = MakeRenderTexture(64, 64);
    implicit->SetAntiAliasing(2);
    ASSERT_TRUE(implicit->Create());
    EXPECT_EQ(implicit->GetResolveSurface(), nullptr);
    implicit->GrabPixels(0, 0, 8, 8);
    EXPECT_EQ(m_Device->GetFrameStats().grabs, grabs + 2);
    // Switched off again before the first texture is used further, since that one was created with
    // a separate resolve surface.
    GetDeviceCapabilities().hasMultisampledRenderToTexture = false;

    // Leaving it for the back buffer resolves it first.
    ASSERT_TRUE(RenderTexture::SetActive(texture.get()));
    // The trace is emptied after activation, so a resolve found below comes from leaving the
    // target.
    m_Device->ClearTrace();
    ASSERT_TRUE(RenderTexture::SetActive(nullptr));
    EXPECT_NE(m_Device->GetTraceText().find("ResolveColorSurface"), std::string::npos)
        << m_Device->GetTraceText();
}

TEST_F(RenderTextureTest, SetActiveSetsTheTargetOnce)
{
    // Makes the device one that samples render textures upside down, which is why the projection
    // is expected to flip while one is active.
    m_Device->SetSamplesRenderTexturesUpright(false);
    TestTexturePtr<RenderTexture> texture = MakeRenderTexture(64, 32);
    // The result tells whether the target changed: true here, and false when the same texture is
    // activated again.
    EXPECT_TRUE(RenderTexture::SetActive(texture.get()));
    EXPECT_TRUE(texture->IsCreated()) << "made on first activation";
    EXPECT_EQ(RenderTexture::GetActive(), texture.get());
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), texture->GetColorSurface());
    int viewport[4];
    m_Device->GetViewport(viewport);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_EQ(viewport[3], 32);
    EXPECT_TRUE(m_Device->GetFlipProjectionY()) << "this device samples render textures upside down";
    EXPECT_FALSE(RenderTexture::SetActive(texture.get())) << "nothing changed";

    EXPECT_TRUE(RenderTexture::SetActive(nullptr));
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    // The back buffer takes its viewport from the camera module, whose window is 640 x 480.
    m_Device->GetViewport(viewport);
    EXPECT_EQ(viewport[2], 640) << "the window rectangle";
    EXPECT_FALSE(m_Device->GetFlipProjectionY());

    // The target decides the viewport and the flip, also when its texture is not named.
    RenderSurfaceHandle color = texture->GetColorSurface();
    // This form gets bare surfaces and a null texture. The viewport and the flip have to come from
    // the surfaces, or drawing would use the back buffer's 640 x 480 and come out unflipped.
    ASSERT_TRUE(RenderTexture::SetActive(1, &color, texture->GetDepthSurface(), nullptr, 0, -1, 0));
    m_Device->GetViewport(viewport);
    EXPECT_EQ(viewport[2], 64);
    EXPECT_TRUE(m_Device->GetFlipProjectionY());
    ASSERT_TRUE(RenderTexture::SetActive(nullptr));

    // The vertical texel size is turned for such a device.
    EXPECT_TRUE(Texture::CorrectVerticalTexelSize(texture.get(), false) == false);
    // The results fit a call that reports whether the sign already was the one asked for: turning
    // it gives false, asking again gives true, and turning it back gives false.
    EXPECT_LT(texture->GetTexelSizeY(), 0.0f);
    EXPECT_TRUE(Texture::CorrectVerticalTexelSize(texture.get(), false));
    EXPECT_FALSE(Texture::CorrectVerticalTexelSize(texture.get(), true));
    EXPECT_GT(texture->GetTexelSizeY(), 0.0f);

    // Releasing the active one logs and leaves none active.
    ASSERT_TRUE(RenderTexture::SetActive(texture.get()));
    LogCapture log;
    // Releasing must also clear the active texture, otherwise the global state would go on naming
    // surfaces that no longer exist.
    texture->Release();
    EXPECT_TRUE(log.Contains("Releasing render texture that is set to be RenderTexture.active!"));
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_FALSE(texture->IsCreated());
}

TEST_F(RenderTextureTest, WithoutRenderTexturesTheBackBufferIsUsed)
{
    GetDeviceCapabilities().hasRenderTextures = false;
    TestTexturePtr<RenderTexture> texture = MakeRenderTexture(64, 64);
    EXPECT_FALSE(texture->Create());
    EXPECT_EQ(RenderTexture::GetUsable(texture.get()), nullptr);
    // The request is replaced by the back buffer instead of failing, so drawing code can go on
    // without render textures.
    RenderTexture::SetActive(texture.get());
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), m_Device->GetBackBufferColorSurface());
}

TEST_F(RenderTextureTest, ThePoolHandsOutAndTakesBack)
{
    CreateTempBufferPool();
    TempBufferPool& pool = *GetTempBufferPool();
    // Both requests are equal and the first texture is still taken, so the second must be a
    // different one.
    RenderTexture* first = pool.GetTempBuffer(256, 256, 2, 0, 0);
    RenderTexture* second = pool.GetTempBuffer(256, 256, 2, 0, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_STREQ(first->GetName(), "TempBuffer 1");
    EXPECT_STREQ(second->GetName(), "TempBuffer 2");
    pool.ReleaseTempBuffer(first);
    // After its release the first texture matches the request and is handed out again, without a
    // new one being made.
    EXPECT_EQ(pool.GetTempBuffer(256, 256, 2, 0, 0), first);
    // The third argument is the depth format, and a texture with another one is no match. This
    // makes the third and last creation, which the count at the end confirms.
    EXPECT_NE(pool.GetTempBuffer(256, 256, 1, 0, 0), first) << "another depth format";

    pool.ReleaseTempBuffer(first);
    {
        LogCapture log;
        // The texture is already free. A second release must be refused, or it could stand in the
        // free list twice and be handed to two users.
        pool.ReleaseTempBuffer(first);
        EXPECT_TRUE(
            log.Contains("Attempting to release RenderTexture that were not gotten as a temp buffer"));
    }
    // The ID is noted while the object exists. After its destruction the pointer may not be used,
    // but the ID can still be looked up and then gives null.
    const int32_t firstID = first->GetInstanceID();
    // An unused texture outlives as many collections as the argument says. Fifteen calls with 15
    // keep it, and the next one destroys it. The two textures still taken are not affected.
    for (int i = 0; i < 15; ++i)
        pool.GarbageCollect(15);
    EXPECT_NE(Object::IDToPointer(firstID), nullptr) << "still free after 15 collections";
    pool.GarbageCollect(15);
    EXPECT_EQ(Object::IDToPointer(firstID), nullptr) << "destroyed by the 16th";
    EXPECT_EQ(pool.GetFreeCount(), 0u);

    pool.DestroyAll();
    EXPECT_EQ(pool.GetTakenCount(), 0u);
    // DestroyAll empties the pool but does not reset this running total: two textures from the
    // first requests and one for the other depth format.
    EXPECT_EQ(pool.GetCreatedCount(), 3);
    // The pool goes before TearDown removes the device.
    DestroyTempBufferPool();
}

TEST_F(RenderTextureTest, PoolRequestsRelativeToTheCamera)
{
    CreateTempBufferPool();
    TempBufferPool& pool = *GetTempBufferPool();
    struct Row
    {
        const char* name;
        int width, height, flags, samples;
        bool hasCamera;
        // A width of 0 marks a request the pool must answer with null.
        int expectedWidth, expectedHeight; // 0: none
    };
    // A negative side divides the camera's: -2 gives 640 / 2 = 320 and 480 / 2 = 240. A side of 0
    // means the camera's full size, and as soon as one side is relative a fixed value for the
    // other is ignored, so 100 x 0 gives 640 x 480.
    const Row rows[] = {
        {"halves", -2, -2, 0, 1, true, 320, 240},
        {"width 0 is the camera's", 0, 100, 0, 1, true, 640, 480},
        {"one relative side takes both from the camera", 100, 0, 0, 1, true, 640, 480},
        {"no camera", -1, -1, 0, 1, false, 0, 0},
        {"a relative cube", -1, -1, TempBufferPool::kTempBufferCube, 1, true, 0, 0},
        {"a cube that is not square", 128, 64, TempBufferPool::kTempBufferCube, 1, true, 0, 0},
        {"three samples", 64, 64, 0, 3, true, 0, 0},
        {"a square cube", 64, 64, TempBufferPool::kTempBufferCube, 1, true, 64, 64},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_Cameras.hasCamera = row.hasCamera;
        // Nothing is released between the rows, so no row is answered with a texture from an
        // earlier one. DestroyAll takes them back together.
        RenderTexture* texture = pool.GetTempBuffer(row.width, row.height, 0, 0, row.flags, 0, row.samples);
        if (row.expectedWidth == 0)
        {
            EXPECT_EQ(texture, nullptr);
            continue;
        }
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetWidth(), row.expectedWidth);
        EXPECT_EQ(texture->GetHeight(), row.expectedHeight);
    }
    // sRGB is never asked of the device's HDR format.
    RenderTexture* hdr = pool.GetTempBuffer(32, 32, 0, 9, 0, TempBufferPool::kReadWriteSRGB);
    ASSERT_NE(hdr, nullptr);
    EXPECT_EQ(hdr->GetColorFormat(), 2);
    EXPECT_FALSE(hdr->GetSRGBReadWrite());
    pool.DestroyAll();
    DestroyTempBufferPool();
}

TEST_F(RenderTextureTest, AReusedPoolTextureIsDiscardedWhenAsked)
{
    CreateTempBufferPool();
    TempBufferPool& pool = *GetTempBufferPool();
    RenderTexture* texture = pool.GetTempBuffer(64, 64, 2, 0, 0);
    ASSERT_NE(texture, nullptr);
    // The surfaces have to exist before there is anything to discard on reuse.
    ASSERT_TRUE(texture->Create());
    // A changed setting left by the earlier user. The next one must get the defaults back, so this
    // has to read 0 after the reuse.
    texture->GetSettings().m_Aniso = 4;
    pool.ReleaseTempBuffer(texture);
    // Emptied after the release, so the lines counted below come from the second request alone.
    m_Device->ClearTrace();
    EXPECT_EQ(pool.GetTempBuffer(64, 64, 2, 0, TempBufferPool::kTempBufferDiscardOnReuse), texture);
    EXPECT_EQ(texture->GetSettings().m_Aniso, 0);
    EXPECT_EQ(texture->GetSettings().m_WrapMode, kTexWrapClamp);
    EXPECT_TRUE(texture->GetDiscardOnReuse());
    // One line for the colour surface and one for the depth surface. The flag on the request asks
    // for this, so old contents need not be preserved for the new user.
    EXPECT_EQ(m_Device->TraceLinesStartingWith("DiscardContents").size(), 2u) << m_Device->GetTraceText();
    pool.DestroyAll();
    DestroyTempBufferPool();
}
