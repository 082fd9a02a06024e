/*
 * Checks what surrounds the pixels of a texture: its sampling settings, the quality state shared
 * by the process, the list of TexEnvState users and the reloading of textures. A change of
 * settings goes from a setter or a quality call to the device, where the recorded parameters and
 * uploads show whether it was sent. Tests that change the quality state hold a
 * TextureQualityRestorer, since that state outlives their textures.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Shaders/TexEnvState.h"
#include "Runtime/Textures/ClearRenderTarget.h"
#include "Runtime/Textures/Texture2D.h"
#include "tests/Support/LinearColorSpace.h"
#include "tests/Textures/RecordingTextureDevice.h"
#include "tests/Textures/TextureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(GLTextureSettings, AnisotropyLevels)
{
    // Also needed for the limits set further down: without it, 0 and 20 would stay in force for
    // later tests in the same process.
    TextureQualityRestorer restore;
    struct Row
    {
        const char* name;
        int mode, filter, aniso, level;
    };
    // Forcing lifts a level of 1 to 9, but 0 counts as a request for no anisotropy and gives 1.
    // Point filtering gives 1 even with 16 asked for.
    const Row rows[] = {
        {"point filtering never gets anisotropy", kAnisotropicEnable, kTexFilterNearest, 16, 1},
        {"per texture: its own level", kAnisotropicEnable, kTexFilterBilinear, 4, 4},
        {"per texture: at most 16", kAnisotropicEnable, kTexFilterTrilinear, 40, 16},
        {"forced: at least 9", kAnisotropicForceEnable, kTexFilterBilinear, 1, 9},
        {"forced: but not without anisotropy", kAnisotropicForceEnable, kTexFilterBilinear, 0, 1},
        {"off", kAnisotropicDisable, kTexFilterBilinear, 8, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SetAnisotropicFilteringMode(row.mode, false);
        GLTextureSettings settings;
        settings.m_FilterMode = row.filter;
        settings.m_Aniso = row.aniso;
        EXPECT_EQ(settings.ComputeAnisoLevel(), row.level);
    }

    LogCapture log;
    // Limits outside 1 to 16 are reported but stored as given, as the values read back show.
    SetAnisoLimits(0, 20);
    EXPECT_TRUE(log.Contains("gUserMinAniso < 1"));
    EXPECT_TRUE(log.Contains("gUserMaxAniso > 16"));
    int minimum, maximum;
    GetAnisoLimits(minimum, maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 20);
    GLTextureSettings settings;
    settings.m_Aniso = 30;
    // The mode was last set to disabled by the final row, yet 30 is cut to 20 and not to 1: once
    // limits are set by hand, they decide the level.
    EXPECT_EQ(settings.ComputeAnisoLevel(), 20);

    settings.m_FilterMode = 7;
    settings.m_WrapMode = -3;
    // Out-of-range values are replaced, not refused: a filter mode past the last one becomes
    // trilinear, a negative wrap mode becomes repeat.
    settings.CheckConsistency();
    EXPECT_EQ(settings.m_FilterMode, kTexFilterTrilinear);
    EXPECT_EQ(settings.m_WrapMode, kTexWrapRepeat);
}

TEST(Texture, SettersApplyOnlyOnChange)
{
    TextureQualityRestorer restore;
    RecordingTextureDeviceScope device;
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    // A new texture is bilinear already, so this changes nothing and must not reach the device.
    // The next call does change a value, but only stores it.
    texture->SetFilterMode(kTexFilterBilinear);
    texture->SetStoredColorSpaceNoApply(1);
    EXPECT_TRUE(device->params.empty());
    texture->SetFilterMode(kTexFilterNearest);
    texture->SetWrapMode(kTexWrapClamp);
    texture->SetMipMapBias(0.5f);
    texture->SetMipMapBias(0.5f);
    // Four calls, three records: the second bias equals the first and is dropped.
    ASSERT_EQ(device->params.size(), 3u);
    EXPECT_EQ(device->params.back().texture, texture->GetTextureID());
    // The last record was caused by the bias, yet carries the filter and wrap modes too, so each
    // call sends the settings together.
    EXPECT_EQ(device->params.back().filterMode, kTexFilterNearest);
    EXPECT_EQ(device->params.back().wrapMode, kTexWrapClamp);

    // Every texture gets its settings again when the mode changes, and only then.
    device->params.clear();
    // The mode in force is already this one, so no texture is touched.
    SetAnisotropicFilteringMode(kAnisotropicEnable, false);
    EXPECT_TRUE(device->params.empty());
    SetAnisotropicFilteringMode(kAnisotropicForceEnable, false);
    bool applied = false;
    // Searches the records instead of counting them, since other textures alive in the process get
    // their settings again as well.
    for (const RecordedTextureParams& params : device->params)
        applied |= params.texture == texture->GetTextureID();
    EXPECT_TRUE(applied);
}

TEST(Texture, SamplesAsSRGBOnlyInTheLinearColorSpace)
{
    RecordingTextureDeviceScope device;
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    texture->SetStoredColorSpace(1);
    ASSERT_FALSE(device->params.empty());
    // The stored value is 1, but outside the linear colour space the device is told 0. The stored
    // value itself stays as it was.
    EXPECT_EQ(device->params.back().colorSpace, 0);
    ScopedLinearColorSpace linear;
    // Sends the settings once more, so that the last record is one made under the linear colour
    // space.
    texture->ApplySettings();
    EXPECT_EQ(device->params.back().colorSpace, 1);
}

TEST(Texture, NonPowerOfTwoSizesFollowTheDeviceSupport)
{
    struct Case
    {
        int support;
        bool withMipMaps, withoutMipMaps;
    };
    // The argument of IsNPOTAllowed says whether the texture has mip maps. Restricted support is
    // the one case where the answer depends on it.
    const Case cases[] = {{kNPOTNone, false, false}, {kNPOTRestricted, false, true}, {kNPOTFull, true, true}};
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.support);
        RecordingTextureDeviceScope device;
        device->GetGraphicsCaps().npotSupport = each.support;
        EXPECT_EQ(IsNPOTAllowed(true), each.withMipMaps);
        EXPECT_EQ(IsNPOTAllowed(false), each.withoutMipMaps);
    }
}

TEST(Texture, TexEnvUsers)
{
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    Shadeline::TexEnvState users[3];
    // SetTexture also enters the user in the texture's list and tells it its position there.
    for (Shadeline::TexEnvState& user : users)
        user.SetTexture(texture->GetTextureID(), kTexDim2D, texture.get(), nullptr);
    ASSERT_EQ(texture->GetTexEnvUsers().size(), 3u);
    EXPECT_EQ(users[2].GetUserIndex(), 2);
    // The index passed in must be the user's position in the list. Removing position 1 moves
    // users[2] from 2 to 1, and its stored index has to follow, or its own later removal would hit
    // the wrong entry.
    texture->RemoveTexEnvUser(&users[1], 1);
    ASSERT_EQ(texture->GetTexEnvUsers().size(), 2u);
    EXPECT_EQ(texture->GetTexEnvUsers()[1], &users[2]);
    EXPECT_EQ(users[0].GetUserIndex(), 0);
    EXPECT_EQ(users[2].GetUserIndex(), 1);
    // The removed user is reset as well, so it keeps no pointer to a texture that no longer knows
    // about it.
    EXPECT_EQ(users[1].GetTexture(), nullptr);
    EXPECT_EQ(users[1].GetUserIndex(), 0);

    // Applying the settings hands the bias to every user; a UV scale change the scale.
    texture->SetMipMapBias(-1.0f);
    EXPECT_EQ(users[0].GetMipBias(), -1.0f);
    EXPECT_EQ(users[2].GetMipBias(), -1.0f);
    // The removed user keeps its old bias, because it is no longer reached through the list.
    EXPECT_EQ(users[1].GetMipBias(), 0.0f);
    texture->NotifyUVScaleChanged();
    EXPECT_EQ(users[2].GetUVScaleX(), 1.0f);

    // Releasing detaches the remaining users and gives up the device ID, leaving 0, so no user
    // still points at the texture.
    texture->ReleaseGPUAndPhysicsResources();
    EXPECT_EQ(users[0].GetTexture(), nullptr);
    EXPECT_TRUE(texture->GetTexEnvUsers().empty());
    EXPECT_EQ(texture->GetTextureID(), 0u);
}

TEST(Texture, MasterTextureLimitReloadsOnlyOnChange)
{
    TextureQualityRestorer restore;
    RecordingTextureDeviceScope device;
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(16, 16, kTexFormatRGBA32, Texture2D::kInitMipMaps, 1));
    texture->UpdateImageData();
    ASSERT_EQ(device->uploads.size(), 1u);
    // The limit is 0 already, so even with reloading asked for nothing is uploaded.
    SetMasterTextureLimit(0, true);
    EXPECT_EQ(device->uploads.size(), 1u);
    SetMasterTextureLimit(1, true);
    ASSERT_EQ(device->uploads.size(), 2u);
    EXPECT_EQ(device->uploads[1].skipMipLevels, 1);
    // Bit 0 marks a full upload. It is needed here because the reload deleted the device texture
    // first, as the single deletion below confirms.
    EXPECT_EQ(device->uploads[1].flags & 1u, 1u);
    EXPECT_EQ(device->deleted.size(), 1u);
}

TEST(ClearRenderTarget, ForwardsToTheDevice)
{
    RecordingTextureDeviceScope device;
    const float colour[4] = {0.25f, 0, 0, 1};
    // The stencil value is handed on although no stencil clear is requested; the flags alone say
    // what gets cleared.
    ClearRenderTarget(kGfxClearColor | kGfxClearDepth, colour, 1.0f, 3);
    ASSERT_EQ(device->clears.size(), 1u);
    EXPECT_EQ(device->clears[0].flags, 3u);
    EXPECT_EQ(device->clears[0].red, 0.25f);
    EXPECT_EQ(device->clears[0].stencil, 3);
}

TEST(Texture, ReloadAllTexturesUnloadsAndUploadsEveryTexture)
{
    RecordingTextureDeviceScope device;
    TestTexturePtr<Texture2D> texture = MakeTestTexture<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
    texture->UpdateImageDataDontTouchMipmap();
    // Unreloadable: kept on the device unless forced, never uploaded again by a reload.
    TestTexturePtr<Texture2D> kept = MakeTestTexture<Texture2D>();
    ASSERT_TRUE(kept->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
    // Drops the pixels after the upload, so the device holds the only copy.
    kept->Apply(false, true);
    // Leaves out the setup, so the counts below come from the reload alone.
    device->ClearTrace();
    ReloadAllTextures(true, true, false);
    const std::string id = std::to_string(texture->GetTextureID());
    const std::vector<std::string>& trace = device->GetTrace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "DeleteTexture " + id), 1);
    // The space after the ID keeps a texture with ID 1 from matching the lines of 12.
    EXPECT_EQ(device->TraceLinesStartingWith("UploadTexture2D texture=" + id + " ").size(), 1u);
    const std::string keptID = std::to_string(kept->GetTextureID());
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "DeleteTexture " + keptID), 0);
    EXPECT_TRUE(device->TraceLinesStartingWith("UploadTexture2D texture=" + keptID + " ").empty());
    // Forcing removes the kept texture too. With its pixels gone, it has nothing left to be
    // uploaded from.
    ReloadAllTextures(true, false, true);
    EXPECT_FALSE(kept->IsUploaded());
}
