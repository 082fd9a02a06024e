/*
 * Checks that applying a quality level passes its anisotropic filtering mode and texture limit on
 * to the global texture quality state, through an installed EngineTextures.
 */
#include "Classes/Vorna/EngineTextures.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Textures/TextureQuality.h"

#include <gtest/gtest.h>

TEST(EngineTextures, TheQualityLevelReachesTheTextureQualityState)
{
    EngineTextures textures;
    ITextures* previous = SetTextures(&textures);
    // Both values are global and would leak into later tests, so they are saved here and restored
    // at the end.
    const int modeBefore = GetAnisotropicFilteringMode();
    const int limitBefore = GetMasterTextureLimit();

    QualitySettings* quality = CreateObjectFromCode<QualitySettings>();
    QualitySetting level;
    level.anisotropicTextures = kAnisotropicForceEnable;
    level.textureQuality = 2;
    quality->m_QualitySettings = {level};
    quality->m_CurrentQuality = 0;
    // As after a level load: the current level again, without the expensive changes.
    quality->ApplySettings(-1, false);
    EXPECT_EQ(GetAnisotropicFilteringMode(), kAnisotropicForceEnable);
    int minimum = 0, maximum = 0;
    GetAnisoLimits(minimum, maximum);
    // Forced filtering raises the minimum to 9 as well, not just the maximum.
    EXPECT_EQ(minimum, 9);
    EXPECT_EQ(maximum, 16);
    EXPECT_EQ(GetMasterTextureLimit(), 2);

    DeleteObjectAndUnpersist(quality);
    SetMasterTextureLimit(limitBefore, false);
    SetAnisotropicFilteringMode(modeBefore, true);
    SetTextures(previous);
}
