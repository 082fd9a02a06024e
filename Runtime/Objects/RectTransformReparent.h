#pragma once

#include "Runtime/Core/Math/Vector3f.h"

class Component;

// Reparenting lets a UI rect transform keep its rectangle on screen: its placement is captured
// before the links change and handed back after. The GUI module installs the two calls; without
// them nothing happens.
struct RectTransformReparentState
{
    float rect[4] = {};
    Vector3f worldPosition;
};

typedef RectTransformReparentState (*CaptureRectTransformFunction)(Component& rectTransform);
typedef void (*RestoreRectTransformFunction)(Component& rectTransform,
                                             const RectTransformReparentState& state);

void SetRectTransformReparentFunctions(CaptureRectTransformFunction capture,
                                       RestoreRectTransformFunction restore);

RectTransformReparentState CaptureRectTransformBeforeReparent(Component& rectTransform);
void RestoreRectTransformAfterReparent(Component& rectTransform, const RectTransformReparentState& state);
