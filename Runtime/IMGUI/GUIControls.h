#pragma once

// The three controls that run natively: label, button and toggle. A control gets its ID, asks
// which event type it sees, reacts to mouse down, drag, mouse up and Space, and draws on a repaint;
// the hot control, keyboard control, changed flag and tooltips live in the GUI state. Main thread.

#include "Runtime/Core/Math/Rectf.h"

class GUIState;
class GUIStyle;
struct GUIContentRecord;

// The button's control-ID hint (focus type 0).
constexpr int kGUIButtonHint = 2001146706;

// Draws on a repaint only; then a tooltip under the mouse (inside the visible clip) becomes the
// mouse tooltip.
void DoLabel(GUIState& state, const Rectf& rect, const GUIContentRecord& content, const GUIStyle& style);
// True when clicked: released inside after a press inside, or Space while it has keyboard focus.
bool DoButton(GUIState& state, const Rectf& rect, const GUIContentRecord& content, const GUIStyle& style);
bool DoButtonControl(GUIState& state, const Rectf& rect, const GUIContentRecord& content,
                     const GUIStyle& style, int controlID);
// The value, inverted by a click; draws as on while the value is true.
bool DoToggle(GUIState& state, const Rectf& rect, int controlID, bool value, const GUIContentRecord& content,
              const GUIStyle& style);
void SetMouseTooltipFromContent(GUIState& state, const GUIContentRecord& content);
