#pragma once
// The calls the transform hierarchy makes around a reparenting of a rect transform: its
// rectangle and world position kept. The UI canvas module's record installs them.
#include "Runtime/Objects/RectTransformReparent.h"

namespace UI
{
class RectTransformReparenting : public IRectTransformReparenting
{
  public:
    RectTransformReparentState CaptureBeforeReparent(Component& rectTransform) override;
    void RestoreAfterReparent(Component& rectTransform, const RectTransformReparentState& state) override;
};
} // namespace UI
