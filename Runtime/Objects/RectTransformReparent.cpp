#include "Runtime/Objects/RectTransformReparent.h"

namespace
{
CaptureRectTransformFunction gCapture = nullptr;
RestoreRectTransformFunction gRestore = nullptr;
} // namespace

void SetRectTransformReparentFunctions(CaptureRectTransformFunction capture,
                                       RestoreRectTransformFunction restore)
{
    gCapture = capture;
    gRestore = restore;
}

RectTransformReparentState CaptureRectTransformBeforeReparent(Component& rectTransform)
{
    return gCapture != nullptr ? gCapture(rectTransform) : RectTransformReparentState();
}

void RestoreRectTransformAfterReparent(Component& rectTransform, const RectTransformReparentState& state)
{
    if (gRestore != nullptr)
        gRestore(rectTransform, state);
}
