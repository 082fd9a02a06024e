/*
 * Tests how QualitySettings repairs its level list, limits its values, remembers the chosen level
 * and applies it. The fixture gives each test a fresh in-memory preference store and a fresh set
 * of recording services, so a stored level or a pushed value can only come from the test itself.
 * Loading follows a fixed path: the stream sets the current index, CheckConsistency limits it, and
 * FinishLoading lets a stored preference override it.
 */
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Services/PlayerPrefs.h"
#include "tests/Player/PlayerTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
class QualitySettingsTest : public ::testing::Test
{
  protected:
    void SetUp() override { PlayerPrefs::SetStore(&m_Prefs); }
    // The store is a member of the fixture, so it is detached here, before it is destroyed.
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }

    InMemoryPlayerPrefsStore m_Prefs;
    RecordingSettingsServices m_Services;
};

TEST_F(QualitySettingsTest, AnEmptyLevelListBecomesOneGoodLevel)
{
    ScopedObject<QualitySettings> settings;
    // Index 4 points past the single level that replaces the empty list, so it has to end as 0.
    settings->m_CurrentQuality = 4;
    settings->CheckConsistency();
    settings->FinishLoading(kFinishLoadingFromFile);
    ASSERT_EQ(1u, settings->GetLevels().size());
    const QualitySetting& level = settings->GetLevels()[0];
    EXPECT_EQ("Good", level.name);
    EXPECT_EQ(2, level.pixelLightCount);
    EXPECT_EQ(40.0f, level.shadowDistance);
    EXPECT_EQ(256, level.particleRaycastBudget);
    EXPECT_EQ(0, settings->GetCurrentIndex());

    // Finished without a consistency check, or asked for a level, an empty list is never indexed.
    ScopedObject<QualitySettings> unchecked;
    // A stored preference is a second source for a bad index: 3 has to be limited to 0 once the
    // list holds one level.
    m_Prefs.SetInt("VornaGraphicsQuality", 3);
    unchecked->FinishLoading(kFinishLoadingFromFile);
    ASSERT_EQ(1u, unchecked->GetLevels().size());
    EXPECT_EQ(0, unchecked->GetCurrentIndex());
    ScopedObject<QualitySettings> empty;
    // This object has been neither checked nor loaded, so the call itself has to create the level
    // before it limits 2 to a valid index.
    empty->SetQualityLevel(2, true);
    EXPECT_EQ("Good", empty->GetCurrent().name);
}

TEST_F(QualitySettingsTest, LevelsAndTheCurrentIndexAreClamped)
{
    QualitySetting level;
    level.shadowCascades = 3;
    level.blendWeights = 9;
    level.antiAliasing = 3;
    level.lodBias = -1.0f;
    level.maximumLODLevel = 12;
    // NaN compares false with any limit, so a plain range comparison could let it through; it has
    // to become 0.
    level.shadowDistance = std::numeric_limits<float>::quiet_NaN();
    level.pixelLightCount = -2;
    level.textureQuality = 11;
    level.Clamp();
    EXPECT_EQ(2, level.shadowCascades);
    EXPECT_EQ(4, level.blendWeights);
    EXPECT_EQ(2, level.antiAliasing);
    EXPECT_EQ(0.0f, level.lodBias);
    EXPECT_EQ(7, level.maximumLODLevel);
    EXPECT_EQ(0.0f, level.shadowDistance);
    EXPECT_EQ(0, level.pixelLightCount);
    EXPECT_EQ(10, level.textureQuality);

    // Sample counts snap down to 0, 2, 4 or 8: 6 and 7 become 4 rather than 8, 1 becomes 0, and
    // values outside the range take the nearest end.
    const struct
    {
        int antiAliasing, expected;
    } samples[] = {{-4, 0}, {1, 0}, {2, 2}, {6, 4}, {7, 4}, {8, 8}, {16, 8}};
    for (const auto& sample : samples)
    {
        SCOPED_TRACE(sample.antiAliasing);
        QualitySetting snapped;
        snapped.antiAliasing = sample.antiAliasing;
        snapped.Clamp();
        EXPECT_EQ(sample.expected, snapped.antiAliasing);
    }

    // With three levels the valid indexes are 0 to 2, so 9 becomes 2 and -1 becomes 0.
    for (const auto& [stored, expected] : {std::pair{9, 2}, std::pair{-1, 0}})
    {
        ScopedObject<QualitySettings> settings;
        settings->m_QualitySettings.resize(3);
        settings->m_CurrentQuality = stored;
        settings->CheckConsistency();
        EXPECT_EQ(expected, settings->GetCurrentIndex());
    }
}

TEST_F(QualitySettingsTest, TheChosenLevelIsKeptInThePreferencesForTheNextStart)
{
    {
        // This object is deleted at the end of the inner scope, so only the preference store can
        // carry the choice to the objects below.
        ScopedObject<QualitySettings> settings;
        settings->Reset();
        // Reset gives six levels, so 100 is limited to 5. The limited index is what gets stored,
        // not the number asked for.
        settings->SetQualityLevel(100, false);
        EXPECT_EQ(5, settings->GetCurrentIndex());
        EXPECT_EQ(5, PlayerPrefs::GetInt("VornaGraphicsQuality", -1));
        settings->SetQualityLevel(-7, false);
        EXPECT_EQ(0, PlayerPrefs::GetInt("VornaGraphicsQuality", -1));
        // Leaves 5 in the store, which differs from the 3 the stream will bring, so the two
        // sources can be told apart.
        settings->SetQualityLevel(5, false);
    }
    // The next start reads the file's current level, then the stored choice wins.
    ScopedObject<QualitySettings> source;
    source->Reset();
    ScopedObject<QualitySettings> loaded;
    CopyThroughStream(*source, *loaded);
    // Reading alone does not consult the preferences; the stored 5 takes over only in
    // FinishLoading.
    EXPECT_EQ(3, loaded->GetCurrentIndex());
    loaded->CheckConsistency();
    loaded->FinishLoading(kFinishLoadingFromFile);
    EXPECT_EQ(5, loaded->GetCurrentIndex());
    EXPECT_EQ("Fantastic", loaded->GetCurrent().name);

    // A stored value that is not a number, or out of range, falls back or is limited.
    m_Prefs.SetString("VornaGraphicsQuality", "high");
    // Set to 2 because the index is 5 by now: keeping 2 shows that the unreadable text was
    // ignored, not that an old choice survived.
    loaded->m_CurrentQuality = 2;
    loaded->FinishLoading(kFinishLoadingFromFile);
    EXPECT_EQ(2, loaded->GetCurrentIndex());
    m_Prefs.SetInt("VornaGraphicsQuality", 42);
    loaded->FinishLoading(kFinishLoadingFromFile);
    EXPECT_EQ(5, loaded->GetCurrentIndex());
}

TEST_F(QualitySettingsTest, ApplyingPushesTheCurrentLevelAndRebuildsTheSurfaceOnlyWhenNeeded)
{
    ScopedObject<QualitySettings> settings;
    settings->Reset();
    // Levels below 2 count as stripped, so a lower maximum LOD level must be raised to 2 when it
    // is pushed.
    settings->m_StrippedMaximumLODLevel = 2;
    m_Services.hasLODManager = true;

    settings->SetQualityLevel(4, true); // Good -> Beautiful: anti-aliasing 0 -> 2
    EXPECT_EQ(1, m_Services.resolutionReapplied);
    EXPECT_EQ((std::vector<int>{2}), m_Services.anisotropic);
    EXPECT_EQ((std::vector<int>{0}), m_Services.textureLimits);
    EXPECT_EQ((std::vector<float>{1.5f}), m_Services.lodBiases);
    EXPECT_EQ((std::vector<int>{2}), m_Services.maximumLODLevels); // raised to the stripped level

    settings->SetQualityLevel(5, true); // Beautiful -> Fantastic: same anti-aliasing and vsync
    // Anti-aliasing goes back from 2 to 0 here, but the false argument holds back the surface
    // rebuild, so the count stays at 1.
    settings->SetQualityLevel(3, false);
    EXPECT_EQ(1, m_Services.resolutionReapplied);

    m_Services.hasLODManager = false;
    settings->ApplySettings(-1, true);
    // The three level changes above pushed one bias each. With no LOD manager this further
    // application adds none, so the count is still 3.
    EXPECT_EQ(3u, m_Services.lodBiases.size());
    EXPECT_EQ(1, m_Services.resolutionReapplied);
}

TEST_F(QualitySettingsTest, StreamRoundTripKeepsEveryLevel)
{
    ScopedObject<QualitySettings> source;
    source->Reset();
    source->m_StrippedMaximumLODLevel = 1;
    // Current index, count, six levels of 72 bytes ("Fastest" and its kin pad to 12, the
    // two bools to 4), the stripped level; names differ in length, so add their padding.
    size_t expected = 4 + 4 + 4;
    // Each name takes a 4-byte length plus its characters rounded up to a multiple of four.
    // "Fastest" has 7, stored as 8, which gives 4 + 8 + 60 = 72; "Beautiful" has 9, stored as 12,
    // which gives 76.
    for (const QualitySetting& level : source->GetLevels())
        expected += 4 + ((level.name.size() + 3) & ~size_t(3)) + 60;
    EXPECT_EQ(expected, SerializedBytes(*source).size());

    // A new object starts with an empty list, so the six levels found below must have come from
    // the stream.
    ScopedObject<QualitySettings> copy;
    CopyThroughStream(*source, *copy);
    ASSERT_EQ(6u, copy->GetLevels().size());
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        // Compared with the built-in table rather than the source, so a level damaged while being
        // written would show as well.
        EXPECT_EQ(QualitySettings::GetBuiltinLevel(i).name, copy->GetLevels()[(size_t)i].name);
        EXPECT_EQ(QualitySettings::GetBuiltinLevel(i).lodBias, copy->GetLevels()[(size_t)i].lodBias);
        EXPECT_EQ(QualitySettings::GetBuiltinLevel(i).softVegetation,
                  copy->GetLevels()[(size_t)i].softVegetation);
    }
    EXPECT_EQ(1, copy->m_StrippedMaximumLODLevel);
}
} // namespace
