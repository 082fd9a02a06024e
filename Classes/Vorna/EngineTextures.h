#pragma once
// The textures subsystem as this program provides it to the player: the textures the loading
// thread read go to the device.
#include "Runtime/Modules/ITextures.h"

class EngineTextures final : public ITextures
{
  public:
    void UploadQueuedTextures() override;
};
