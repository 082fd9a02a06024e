// The device's resource reload after its context was replaced, with the textures module's
// answers: textures uploaded again and render textures released (made again when next used).
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/IGfxResourceReloader.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TexturesModule.h"
#include "tests/Textures/RecordingTextureDevice.h"
#include "tests/Textures/TextureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Puts a recording device in place for each test and opens the capabilities that render textures
// need.
class EngineGfxResourceReloaderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The capabilities are shared by the whole process, so a full copy is kept and put back in
        // TearDown; otherwise later tests would see these changes.
        m_SavedCaps = GetDeviceCapabilities();
        DeviceCapabilities& caps = GetDeviceCapabilities();
        caps.hasRenderTextures = true;
        caps.npotRenderTextures = 2;
        caps.renderTextureFormats[0] = caps.renderTextureFormats[2] = true;
        m_Device = new RecordingTextureDevice();
        SetGfxDevice(m_Device);
    }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        GetDeviceCapabilities() = m_SavedCaps;
    }

    // Counts the uploads of one texture ID, so uploads of other textures do not disturb the
    // numbers. The count runs over the life of the device and is not reset between rows.
    int UploadsOf(TextureID texture) const
    {
        return (int)std::count_if(m_Device->uploads.begin(), m_Device->uploads.end(),
                                  [texture](const RecordedTextureUpload& upload)
                                  { return upload.texture == texture; });
    }

    // A plain pointer for reading the records. SetUp hands the device to SetGfxDevice and the
    // fixture does not delete it, so it must not be used after TearDown has removed it.
    RecordingTextureDevice* m_Device = nullptr;
    DeviceCapabilities m_SavedCaps;
};
} // namespace

TEST_F(EngineGfxResourceReloaderTest, ANewContextGetsTheTexturesAgainAndReleasesRenderTextures)
{
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
    texture->Apply(false, false);
    TestTexturePtr<RenderTexture> target = MakeTestTexture<RenderTexture>();
    target->SetWidth(16);
    target->SetHeight(16);
    target->FinishLoading(kFinishLoadingFromCode);
    ASSERT_TRUE(target->Create());
    // Made active so that each row can show the reload switching back to the back buffer.
    RenderTexture::SetActive(target.get());
    ASSERT_EQ(UploadsOf(texture->GetTextureID()), 1);

    // The upload numbers are totals: 1 is the Apply above, 2 adds one reload. The row without the
    // module must therefore come first.
    struct Row
    {
        const char* name;
        bool installed;
        int uploads;
        bool renderTextureKept;
    };
    // Without the module the device reloads nothing of the subsystems above it.
    const Row rows[] = {{"the null form", false, 1, true}, {"the textures module", true, 2, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The installer lives for one pass of the loop, so the first row runs with nothing
        // installed.
        ModuleInstaller installer;
        if (row.installed)
            installer.Install(kTexturesModule);
        m_Device->RecreateResources();
        EXPECT_EQ(UploadsOf(texture->GetTextureID()), row.uploads);
        EXPECT_EQ(target->IsCreated(), row.renderTextureKept);
        // Either way the back buffer is the active target afterwards.
        EXPECT_EQ(RenderTexture::GetActive(), nullptr);
        RenderTexture::SetActive(target.get());
    }
    // The target is destroyed at the end of the test and must not still be the active one then.
    RenderTexture::SetActive(nullptr);
}
