#pragma once

#include "Runtime/Core/Math/Vector3f.h"

class Component;

// Reparenting lets a UI rect transform keep its rectangle on screen: its placement is captured
// before the links change and handed back after. The UI canvas module's record installs the
// two calls; the null form captures nothing and restores nothing.
struct RectTransformReparentState
{
    float rect[4] = {};
    Vector3f worldPosition;
};

class IRectTransformReparenting
{
  public:
    virtual ~IRectTransformReparenting() = default;
    virtual RectTransformReparentState CaptureBeforeReparent(Component& /*rectTransform*/) { return {}; }
    virtual void RestoreAfterReparent(Component& /*rectTransform*/,
                                      const RectTransformReparentState& /*state*/)
    {
    }
};

IRectTransformReparenting& GetRectTransformReparenting();
// Null puts the null form back; returns the previous one.
IRectTransformReparenting* SetRectTransformReparenting(IRectTransformReparenting* reparenting);

RectTransformReparentState CaptureRectTransformBeforeReparent(Component& rectTransform);
void RestoreRectTransformAfterReparent(Component& rectTransform, const RectTransformReparentState& state);
