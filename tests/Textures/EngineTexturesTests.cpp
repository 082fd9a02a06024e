/*
 * Checks two duties of EngineTextures: passing the quality level's texture options on to the
 * shared texture state, and managing the pool of temporary render textures. Both work on state
 * that outlives a test, so each test notes what it found and restores it at the end.
 */
#include "Runtime/Objects/Object.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Textures/EngineTextures.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempBufferPool.h"
#include "Runtime/Textures/TextureQuality.h"
#include "Runtime/Textures/TextureReload.h"

#include <gtest/gtest.h>

TEST(EngineTextures, TheQualityLevelReachesTheTextureQualityState)
{
    EngineTextures textures;
    // QualitySettings reaches the textures module through this installed pointer. The object is
    // local, so the previous one must be back before the test returns.
    ITextures* previous = SetTextures(&textures);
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
    // Forced anisotropic filtering raises the lower limit to 9, so even a texture that asks for
    // less is lifted.
    EXPECT_EQ(minimum, 9);
    EXPECT_EQ(maximum, 16);
    EXPECT_EQ(GetMasterTextureLimit(), 2);

    DeleteObjectAndUnpersist(quality);
    SetMasterTextureLimit(limitBefore, false);
    SetAnisotropicFilteringMode(modeBefore, true);
    SetTextures(previous);
}

TEST(EngineTextures, ThePoolOfTemporaryRenderTexturesLivesWithTheModule)
{
    EngineTextures textures;
    const bool hadPool = GetTempBufferPool() != nullptr;
    textures.CreateTempBufferPool();
    TempBufferPool* pool = GetTempBufferPool();
    ASSERT_NE(pool, nullptr);
    RenderTexture* kept = pool->GetTempBuffer(16, 16, 0, 0, 0);
    // The same request again must give a second texture, because the first has not been released.
    RenderTexture* released = pool->GetTempBuffer(16, 16, 0, 0, 0);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(released, nullptr);
    pool->ReleaseTempBuffer(released);
    // The IDs are read while both objects exist. After a collection the pointers may dangle,
    // whereas looking up the ID of a destroyed object gives null.
    const int32_t releasedID = released->GetInstanceID();
    const int32_t keptID = kept->GetInstanceID();
    // The frame's collection with no age allowed destroys every free one; taken ones stay.
    textures.ReleaseUnusedTempRenderTextures(0);
    EXPECT_EQ(Object::IDToPointer(releasedID), nullptr);
    EXPECT_NE(Object::IDToPointer(keptID), nullptr);
    // Before a new level: all of them.
    textures.ReleaseAllTempRenderBuffers();
    EXPECT_EQ(Object::IDToPointer(keptID), nullptr);
    textures.DestroyTempBufferPool();
    EXPECT_EQ(GetTempBufferPool(), nullptr);
    if (hadPool)
        CreateTempBufferPool();
}
