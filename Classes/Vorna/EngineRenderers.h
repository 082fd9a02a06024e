#pragma once
// The renderers subsystem as this program provides it to the player loop: visibility events at
// the start of a frame and the pending renderer updates before cameras render. Skinned and
// one-frame renderers do not exist yet, so their steps keep the null form.
#include "Runtime/Modules/IRenderers.h"

class EngineRenderers final : public IRenderers
{
  public:
    void UpdateRendererVisibility() override;
    void CompleteRendererUpdates() override;
};
