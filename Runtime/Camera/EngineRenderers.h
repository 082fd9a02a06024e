#pragma once
// The renderers subsystem as this program provides it to the player loop: visibility events at
// the start of a frame, the pending renderer updates before cameras render, the visible skinned
// renderers skinned in one batch and the scene's one-frame renderers emptied after the frame.
#include "Runtime/Modules/IRenderers.h"

class EngineRenderers final : public IRenderers
{
  public:
    void UpdateRendererVisibility() override;
    void CompleteRendererUpdates() override;
    void UpdateSkinnedMeshes() override;
    void ClearIntermediateRenderers() override;
};
