/*
 * Exercises PlayerSettings in two ways: through its stored form, by writing one object to memory
 * and reading it into another, and through direct calls that clamp, look up or apply its values.
 * Where a call reaches the graphics device or the pause state, a RecordingSettingsServices stands
 * in and keeps what was pushed. The cursor test also works on the global cursor record, so it
 * clears that record before and after use.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/CursorRecord.h"
#include "Runtime/Player/PlayerSettings.h"
#include "tests/Player/PlayerTestClasses.h"
#include "tests/Player/PlayerTestSupport.h"

#include <gtest/gtest.h>

namespace
{
TEST(PlayerSettings, DefaultsSurviveAStreamRoundTrip)
{
    ScopedObject<PlayerSettings> source;
    // Every field, alignment points included, as the player's files lay them out.
    EXPECT_EQ(180u, SerializedBytes(*source).size());

    ScopedObject<PlayerSettings> copy;
    // These four fields are moved off their defaults first. A fresh copy would otherwise hold the
    // expected values already, and the checks below would pass even if the read did nothing.
    copy->defaultScreenWidth = 1;
    copy->m_SupportedAspectRatios.others = false;
    copy->iPhoneBundleIdentifier.clear();
    copy->enableHWStatistics = false;
    CopyThroughStream(*source, *copy);
    EXPECT_EQ(1024, copy->defaultScreenWidth);
    EXPECT_EQ(768, copy->defaultScreenHeight);
    EXPECT_EQ(4, copy->defaultScreenOrientation);
    EXPECT_EQ(1, copy->targetGlesGraphics);
    EXPECT_EQ(60, copy->accelerometerFrequency);
    EXPECT_TRUE(copy->m_SupportedAspectRatios.ratio4x3);
    EXPECT_TRUE(copy->m_SupportedAspectRatios.others);
    EXPECT_TRUE(copy->enableHWStatistics);
    EXPECT_EQ("com.Company.ProductName", copy->iPhoneBundleIdentifier);
    // The byte comparison also covers the stored fields that have no check of their own above.
    EXPECT_EQ(SerializedBytes(*source), SerializedBytes(*copy));
}

TEST(PlayerSettings, StoredTargetResolutionsAreConverted)
{
    // A stored 1 loads as 6 and a stored 2 as 0, while 3 and 0 load unchanged.
    const struct
    {
        int stored;
        int loaded;
    } rows[] = {{1, 6}, {2, 0}, {3, 3}, {0, 0}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.stored);
        ScopedObject<PlayerSettings> source;
        ScopedObject<PlayerSettings> copy;
        // The writer stores the value as it is, then converts its own copy too.
        dynamic_array<uint8_t> buffer;
        // The value is set on the field directly, so the old number reaches the stream without
        // passing through any setter.
        source->targetResolution = row.stored;
        WriteObjectToMemory(*source, buffer, 0);
        ReadObjectFromMemory(*copy, buffer, 0);
        EXPECT_EQ(row.loaded, copy->targetResolution);
    }
}

TEST(PlayerSettings, ConsistencyCheckClampsRenderingPathAndColorSpace)
{
    // The first row exceeds both upper limits (7 becomes 2, 5 becomes 1), the second lies below
    // zero and becomes 0, and the third is in range and must stay as it is.
    const struct
    {
        int renderingPath, colorSpace, expectedPath, expectedSpace;
    } rows[] = {{7, 5, 2, 1}, {-3, -1, 0, 0}, {1, 1, 1, 1}};
    for (const auto& row : rows)
    {
        ScopedObject<PlayerSettings> settings;
        settings->m_RenderingPath = row.renderingPath;
        settings->m_ActiveColorSpace = row.colorSpace;
        settings->CheckConsistency();
        EXPECT_EQ(row.expectedPath, settings->m_RenderingPath);
        EXPECT_EQ(row.expectedSpace, settings->m_ActiveColorSpace);
    }
}

TEST(PlayerSettings, AutorotationFlagsByOrientationIndex)
{
    ScopedObject<PlayerSettings> settings;
    // Two flags are true and two false: indexes 0 and 3 must find the true ones, 1 and 2 the false
    // ones.
    settings->allowedAutorotateToPortrait = true;
    settings->allowedAutorotateToPortraitUpsideDown = false;
    settings->allowedAutorotateToLandscapeRight = false;
    settings->allowedAutorotateToLandscapeLeft = true;
    LogCapture log;
    EXPECT_TRUE(settings->GetAutorotationAllowed(0));
    EXPECT_FALSE(settings->GetAutorotationAllowed(1));
    EXPECT_FALSE(settings->GetAutorotationAllowed(2));
    EXPECT_TRUE(settings->GetAutorotationAllowed(3));
    // Checked before the bad index is tried, so the single entry found afterwards can only come
    // from index 4.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(settings->GetAutorotationAllowed(4));
    ASSERT_EQ(1u, log.Entries().size());
    EXPECT_EQ("orientation out of range", log.Entries()[0].message);
    EXPECT_EQ(kLogTypeError, log.Entries()[0].type);
}

TEST(PlayerSettings, ColorSpaceNeedsDeviceSupportAndRunInBackgroundResumes)
{
    // Declared before the settings, so it is destroyed after them and stays installed for their
    // whole life.
    RecordingSettingsServices services;
    ScopedObject<PlayerSettings> settings;
    settings->m_ActiveColorSpace = 1;
    EXPECT_EQ(0, settings->GetDesiredColorSpace());
    // The earlier answer of 0 must not have overwritten the wanted value: once support is
    // reported, the same object answers 1.
    services.linearSupported = true;
    EXPECT_EQ(1, settings->GetDesiredColorSpace());

    settings->SetRunInBackground(false); // unchanged: nothing happens
    settings->SetRunInBackground(true);
    settings->SetRunInBackground(true);
    settings->SetRunInBackground(false);
    // Four calls leave exactly one entry, a 0 (running). A repeated value pushes nothing, and
    // turning the option off does not pause the player.
    EXPECT_EQ((std::vector<int>{0}), services.pauseStates);
    EXPECT_FALSE(settings->GetRunInBackground());
}
TEST(PlayerSettings, TheDefaultCursorIsATextureInstalledWithItsHotspot)
{
    RecordingSettingsServices services;
    ScopedObject<PlayerSettings> settings;
    ScopedObject<TestTexture2D> texture;
    ScopedObject<TestMesh> mesh;
    settings->cursorHotspot = Vector2f(3.0f, 4.0f);
    // The cursor record is global, so one left by an earlier test would make the checks of its
    // changed flag meaningless.
    CleanupCursors();

    // Not a texture: nothing is installed.
    settings->defaultCursor = mesh.Get();
    settings->InstallDefaultCursor();
    EXPECT_FALSE(GetCursorRecord().changed);

    // Loaded without a device: not yet (the class's post-initialisation installs it later).
    settings->defaultCursor = texture.Get();
    settings->FinishLoading(1);
    EXPECT_FALSE(GetCursorRecord().changed);
    // The device is available before mode 4 is tried, so the refusal there can only be due to the
    // mode.
    services.hasDevice = true;
    settings->FinishLoading(4);
    EXPECT_FALSE(GetCursorRecord().changed) << "only awake modes 1 and 2";
    settings->FinishLoading(2);
    EXPECT_TRUE(GetCursorRecord().changed);
    EXPECT_EQ(GetCursorRecord().defaultCursor.textureInstanceID, texture->GetInstanceID());
    EXPECT_FLOAT_EQ(GetCursorRecord().defaultCursor.hotspotY, 4.0f);
    // The record names the texture by instance ID, so it is cleared before the scope ends and the
    // texture is deleted.
    CleanupCursors();
}
} // namespace
