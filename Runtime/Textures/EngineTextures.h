#pragma once
// The textures subsystem as this program provides it to the player: the textures the loading
// thread read go to the device, the quality level's anisotropy mode and texture limit reach the
// process-wide texture quality state, the temporary render textures live in the pool made here,
// and the procedural-texture system lives as long as this object (without an engine it only
// keeps procedural materials on their baked textures).
#include "Runtime/Modules/ITextures.h"

#include <memory>

class SubstanceSystem;

class EngineTextures final : public ITextures
{
  public:
    EngineTextures();
    ~EngineTextures() override;

    void UpdateProceduralTextures() override;
    void StepProceduralTextures(bool quit) override;
    void WaitForProceduralTextures(LoadProgress* progress) override;
    void UploadQueuedTextures() override;
    void CreateTempBufferPool() override;
    void DestroyTempBufferPool() override;
    void ReleaseUnusedTempRenderTextures(int idleFrames) override;
    void ReleaseAllTempRenderBuffers() override;
    void SetAnisotropicFiltering(int mode) override;
    // A changed limit uploads the textures again with it.
    void SetGlobalTextureLimit(int limit) override;

  private:
    std::unique_ptr<SubstanceSystem> m_Substances;
};
