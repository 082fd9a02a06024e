/*
 * Passes the capture and restore calls made around a reparent to the installed implementation. The
 * caller carries the captured state between the two calls, so nothing about a transform is stored
 * here.
 */
#include "Runtime/Objects/RectTransformReparent.h"

#include "Runtime/Core/Seam.h"

namespace
{
// Initialized at compile time, so it can already be used by static constructors in other files.
constinit Seam<IRectTransformReparenting> s_RectTransformReparentingSeam;
}

IRectTransformReparenting& GetRectTransformReparenting()
{
    return s_RectTransformReparentingSeam.Get();
}

IRectTransformReparenting* SetRectTransformReparenting(IRectTransformReparenting* reparenting)
{
    return s_RectTransformReparentingSeam.Set(reparenting);
}

RectTransformReparentState CaptureRectTransformBeforeReparent(Component& rectTransform)
{
    return GetRectTransformReparenting().CaptureBeforeReparent(rectTransform);
}

void RestoreRectTransformAfterReparent(Component& rectTransform, const RectTransformReparentState& state)
{
    GetRectTransformReparenting().RestoreAfterReparent(rectTransform, state);
}
