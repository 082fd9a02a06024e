#pragma once
// The materials and shaders subsystem as this program provides it to the player: the Shadeline
// runtime, the error shader from the built-in resources, and their shutdown.
#include "Runtime/Modules/IShaders.h"

class EngineShaders final : public IShaders
{
  public:
    void InitializeRuntime() override;
    void ReleaseRuntime() override;
    void LoadErrorShader() override;
    // Once per frame: shaders that could not be drawn fall back to the error shader.
    void ReleaseQueuedShaders() override;
};
