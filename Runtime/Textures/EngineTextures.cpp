/*
 * Forwards the player's texture calls to the systems that do the work, and owns only the substance
 * system. The procedural calls reach it through GetSubstanceSystem rather than the member, and
 * they do nothing when that returns null; the two release calls treat the buffer pool the same
 * way.
 */
#include "Runtime/Textures/EngineTextures.h"

#include "Runtime/Textures/Procedural/SubstanceSystem.h"
#include "Runtime/Textures/TempBufferPool.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Textures/TextureQuality.h"
#include "Runtime/Textures/TextureReload.h"

EngineTextures::EngineTextures() : m_Substances(std::make_unique<SubstanceSystem>()) {}

EngineTextures::~EngineTextures() = default;

void EngineTextures::UpdateProceduralTextures()
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->Update(false);
}

void EngineTextures::StepProceduralTextures(bool quit)
{
    SubstanceSystem* system = GetSubstanceSystem();
    // Finished work is left alone even when quit is set, whereas UpdateProceduralTextures updates
    // regardless.
    if (system && !system->IsCurrentWorkDone())
        system->Update(quit);
}

void EngineTextures::WaitForProceduralTextures(LoadProgress* progress)
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->WaitFinished(progress);
}

void EngineTextures::UploadQueuedTextures()
{
    Texture2D::UploadQueuedTextures();
}

void EngineTextures::SetAnisotropicFiltering(int mode)
{
    SetAnisotropicFilteringMode(mode, false);
}

void EngineTextures::SetGlobalTextureLimit(int limit)
{
    SetMasterTextureLimit(limit, true);
}

// The leading :: picks the free function; without it the method would call itself without end.
void EngineTextures::CreateTempBufferPool()
{
    ::CreateTempBufferPool();
}

void EngineTextures::DestroyTempBufferPool()
{
    ::DestroyTempBufferPool();
}

void EngineTextures::ReleaseUnusedTempRenderTextures(int idleFrames)
{
    if (TempBufferPool* pool = GetTempBufferPool())
        pool->GarbageCollect(idleFrames);
}

void EngineTextures::ReleaseAllTempRenderBuffers()
{
    if (TempBufferPool* pool = GetTempBufferPool())
        pool->DestroyAll();
}
