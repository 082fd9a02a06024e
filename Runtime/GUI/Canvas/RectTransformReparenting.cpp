/*
 * Forwards the hierarchy's reparenting calls to RectTransform, carrying the rectangle as four
 * floats.
 */
#include "Runtime/GUI/Canvas/RectTransformReparenting.h"

#include "Runtime/GUI/Canvas/RectTransform.h"

namespace UI
{
// The cast is unchecked: the component must be a RectTransform. The order x, y, width, height has
// to match the one RestoreAfterReparent reads.
RectTransformReparentState RectTransformReparenting::CaptureBeforeReparent(Component& component)
{
    RectTransformReparentState state;
    Rectf rect;
    static_cast<RectTransform&>(component).SaveForReparent(rect, state.worldPosition);
    state.rect[0] = rect.x;
    state.rect[1] = rect.y;
    state.rect[2] = rect.width;
    state.rect[3] = rect.height;
    return state;
}

void RectTransformReparenting::RestoreAfterReparent(Component& component,
                                                    const RectTransformReparentState& state)
{
    static_cast<RectTransform&>(component).RestoreAfterReparent(
        Rectf(state.rect[0], state.rect[1], state.rect[2], state.rect[3]), state.worldPosition);
}
} // namespace UI
