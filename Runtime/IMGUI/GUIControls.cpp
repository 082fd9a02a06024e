/*
 * Runs the label, button and toggle against the current event. Button and toggle share one click
 * routine: a press makes the control hot, and the release or a drag is then handled by the hot
 * control, wherever the mouse is. Events a control handles are marked as used in the state itself.
 * The label needs no ID, as it acts on repaints only.
 */
#include "Runtime/IMGUI/GUIControls.h"

#include "Runtime/IMGUI/GUIContentRecord.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/Internal/GUIMath.h"

namespace
{
// The pattern of button and toggle: true for a click; a repaint draws with `on`.
bool DoClickControl(GUIState& state, const Rectf& rect, const GUIContentRecord& content,
                    const GUIStyle& style, int controlID, bool on)
{
    InputEvent& event = state.GetCurrentEvent();
    GUIPersistentState& persistent = GetGUIPersistentState();
    const bool inside = GUIRectContains(rect, event.mousePosition);
    bool clicked = false;
    // The switch uses the type as this control sees it, while the handlers write to the event
    // itself.
    switch (GetEventTypeForControl(state, event, controlID))
    {
    case kInputEventMouseDown:
        if (inside)
        {
            persistent.hotControl = controlID;
            event.type = kInputEventUsed;
        }
        break;
    case kInputEventMouseUp:
        if (persistent.hotControl == controlID)
        {
            // A release outside still frees the hot control and uses the event, but does not count
            // as a click.
            persistent.hotControl = 0;
            event.type = kInputEventUsed;
            clicked = inside;
        }
        break;
    case kInputEventMouseDrag:
        if (persistent.hotControl == controlID)
            event.type = kInputEventUsed;
        break;
    case kInputEventKeyDown:
        if (event.keyCode == ' ' && state.keyboardControl == controlID)
        {
            event.type = kInputEventUsed;
            clicked = true;
        }
        break;
    case kInputEventRepaint:
        style.DrawForControl(state, rect, content, controlID, on);
        break;
    default:
        break;
    }
    // The flag is only ever set here, so a change reported by an earlier control is kept.
    if (clicked)
        state.changed = true;
    return clicked;
}
} // namespace

void DoLabel(GUIState& state, const Rectf& rect, const GUIContentRecord& content, const GUIStyle& style)
{
    const InputEvent& event = state.GetCurrentEvent();
    if (event.type != kInputEventRepaint)
        return;
    style.Draw(state, rect, content, false, false, false, false);
    // Both tests are needed because a control can reach past its clip: with a rect from 0 to 100
    // and a visible part ending at 60, a mouse at 80 gives no tooltip.
    if (!content.tooltip.IsEmpty() && GUIRectContains(rect, event.mousePosition) &&
        GUIRectContains(state.GetClipStack().GetVisibleRect(), event.mousePosition))
        SetMouseTooltipFromContent(state, content);
}

bool DoButton(GUIState& state, const Rectf& rect, const GUIContentRecord& content, const GUIStyle& style)
{
    const int id = state.GetControlIDForRect(kGUIButtonHint, kGUIFocusNameable, rect);
    return DoButtonControl(state, rect, content, style, id);
}

bool DoButtonControl(GUIState& state, const Rectf& rect, const GUIContentRecord& content,
                     const GUIStyle& style, int controlID)
{
    return DoClickControl(state, rect, content, style, controlID, false);
}

bool DoToggle(GUIState& state, const Rectf& rect, int controlID, bool value, const GUIContentRecord& content,
              const GUIStyle& style)
{
    // Clicks come from mouse-up or key-down events, never from a repaint, so the new value shows
    // once the caller passes it in on a later repaint.
    return DoClickControl(state, rect, content, style, controlID, value) ? !value : value;
}

void SetMouseTooltipFromContent(GUIState& state, const GUIContentRecord& content)
{
    state.SetMouseTooltip(content.tooltip);
}
