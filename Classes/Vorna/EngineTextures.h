#pragma once
// The textures subsystem as this program provides it to the player: the textures the loading
// thread read go to the device, and the quality level's anisotropy mode and texture limit reach
// the process-wide texture quality state.
#include "Runtime/Modules/ITextures.h"

class EngineTextures final : public ITextures
{
  public:
    void UploadQueuedTextures() override;
    void SetAnisotropicFiltering(int mode) override;
    // A changed limit uploads the textures again with it.
    void SetGlobalTextureLimit(int limit) override;
};
