/*
 * Holds the one GUI state and applies its rules for control IDs, names, keyboard focus and event
 * filtering. BeginOnGUI binds a control-ID history and EndOnGUI unbinds it; in between, IDs come
 * from that history, and a pending name is attached to the next focusable control. Focus and names
 * last from event to event by moving into the state and back out through GUIFocusState. The
 * event-type functions combine the enabled flag, the clip stack and the hot control to decide what
 * a control sees.
 */
#include "Runtime/IMGUI/GUIState.h"

#include "Runtime/IMGUI/GUIWindows.h"

#include "Runtime/Core/Log/LogAssert.h"

#include <limits>

// Sections: persistent state; the GUI state; named controls and tooltips; keyboard focus; event
// types.

namespace
{
GUIState* s_GUIState = nullptr;
} // namespace

// ---- persistent state --------------------------------------------------------------------------

GUIPersistentState& GetGUIPersistentState()
{
    // Allocated and never deleted, so code that runs during process exit can still use it.
    static GUIPersistentState* s_Persistent = new GUIPersistentState();
    return *s_Persistent;
}

int GetPermanentControlID()
{
    GUIPersistentState& persistent = GetGUIPersistentState();
    const int32_t id = persistent.nextPermanentControlID;
    AssertMsg(id < std::numeric_limits<int32_t>::max(), "the permanent control IDs are used up");
    // Starting again at 1 keeps IDs positive where the counter would overflow.
    persistent.nextPermanentControlID = id < std::numeric_limits<int32_t>::max() ? id + 1 : 1;
    return id;
}

GUIState* CreateGUIState()
{
    // A second call returns the existing state unchanged, so pointers handed out earlier stay
    // valid until DestroyGUIState.
    if (s_GUIState == nullptr)
        s_GUIState = new GUIState();
    return s_GUIState;
}

void DestroyGUIState()
{
    delete s_GUIState;
    s_GUIState = nullptr;
}

GUIState* GetGUIState()
{
    return s_GUIState;
}

// ---- the GUI state -----------------------------------------------------------------------------

GUIState::GUIState() : m_OwnEvent(std::make_unique<InputEvent>())
{
    GetGUIPersistentState();
    // From here on the current event is never null, because SetNativeEvent falls back to this
    // record; GetCurrentEvent relies on that and does not check.
    m_CurrentEvent = m_OwnEvent.get();
}

GUIState::~GUIState() = default;

void GUIState::BeginOnGUI(ControlIDHistory* history)
{
    color = backgroundColor = contentColor = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    enabled = true;
    changed = false;
    // A script that never sets a depth counts as 1, which places it behind the GUI windows, whose
    // turn comes between 0 and 1. The keyboard control, clip stack and windows are not reset here
    // and carry over from one call to the next.
    depth = 1;
    m_CurrentHistory = history;
    if (history != nullptr)
        history->Reset();
    // A count rather than a flag, because a window's pass can run inside a script's.
    ++m_OnGUIDepth;
}

void GUIState::EndOnGUI()
{
    m_NextControlName.reset();
    m_MouseTooltip.Clear();
    m_KeyTooltip.Clear();
    // The outer history is not restored. After a nested pass the caller has to bind its own again
    // with BindHistory, or the rest of its controls would get permanent IDs.
    m_CurrentHistory = nullptr;
    --m_OnGUIDepth;
}

int GUIState::GetNextControlID(int hint, int focusType, const Rectf* rect)
{
    // This early return leaves a pending name untouched.
    if (m_CurrentHistory == nullptr)
        return GetPermanentControlID();
    const int id = rect != nullptr ? m_CurrentHistory->GetNextWithRect(*this, hint, focusType, *rect)
                                   : m_CurrentHistory->GetNext(*this, hint, focusType);
    // A passive control does not use up the name. After SetNextControlName("user"), a passive
    // label leaves the name pending, and the text field that follows it is recorded as "user".
    if (focusType != kGUIFocusPassive && m_NextControlName.has_value())
    {
        if (m_NamedControls == nullptr)
            m_NamedControls = std::make_unique<NamedControls>();
        // A control inside a window keeps its window, so focusing it by name focuses the window.
        const GUIWindowRecord* window = windows != nullptr ? windows->current : nullptr;
        (*m_NamedControls)[*m_NextControlName] = NamedControlEntry{id, window != nullptr ? window->id : -1};
        m_NextControlName.reset();
    }
    return id;
}

int GUIState::GetControlID(int hint, int focusType)
{
    return GetNextControlID(hint, focusType, nullptr);
}

int GUIState::GetControlIDForRect(int hint, int focusType, const Rectf& rect)
{
    return GetNextControlID(hint, focusType, &rect);
}

// ---- named controls and tooltips ---------------------------------------------------------------

std::string GUIState::GetNameOfFocusedControl() const
{
    if (m_NamedControls != nullptr)
        for (const auto& [name, entry] : *m_NamedControls)
            if (entry.controlID == keyboardControl)
                return name;
    return std::string();
}

void GUIState::FocusControl(const std::string& name)
{
    // Names are recorded when a control asks for its ID, so a control can be focused by name only
    // after it has done so once. The stored window ID is -1 for a control outside windows, the
    // same value that clears the window focus below.
    if (m_NamedControls != nullptr)
    {
        const auto found = m_NamedControls->find(name);
        if (found != m_NamedControls->end())
        {
            keyboardControl = found->second.controlID;
            FocusWindow(*this, found->second.windowID);
            return;
        }
    }
    keyboardControl = 0;
    FocusWindow(*this, -1);
}

const UTF16String* GUIState::GetMouseTooltip() const
{
    return m_MouseTooltip.IsEmpty() ? nullptr : &m_MouseTooltip;
}

const UTF16String* GUIState::GetKeyTooltip() const
{
    return m_KeyTooltip.IsEmpty() ? nullptr : &m_KeyTooltip;
}

const UTF16String* GUIState::GetTooltip() const
{
    if (const UTF16String* mouse = GetMouseTooltip())
        return mouse;
    return GetKeyTooltip();
}

// ---- keyboard focus ----------------------------------------------------------------------------

namespace
{
// Finds the control that Tab or Shift-Tab moves to: first the neighbour within the history that
// holds the keyboard control, then the first or last control of the following histories, wrapping
// round. The result is 0, no keyboard control, when none of them offers one.
int FindNextKeyboardControl(const std::vector<ControlIDHistory*>& histories, bool forward)
{
    const int count = (int)histories.size();
    int current = -1;
    for (int i = 0; i < count && current < 0; ++i)
        if (histories[i] != nullptr && histories[i]->HoldsKeyboardControl())
            current = i;
    if (current >= 0)
    {
        const int next = forward ? histories[current]->GetAfterID() : histories[current]->GetBeforeID();
        if (next != -1)
            return next;
    }
    for (int step = 0; step < count; ++step)
    {
        // With 3 histories and current 1, forward visits 2, 0, 1; with current 0, backward visits
        // 2, 1, 0. The current history comes last, so focus can wrap within a lone script. Adding
        // 2 * count keeps the left side of % from going negative, which would give a negative
        // index. With no histories the loop body, and so the division, is never reached.
        const int index = forward ? ((current >= 0 ? current + 1 : 0) + step) % count
                                  : ((current >= 0 ? current - 1 : count - 1) - step + 2 * count) % count;
        const ControlIDHistory* history = histories[index];
        if (history == nullptr)
            continue;
        const int id = forward ? history->GetFirstID() : history->GetLastID();
        if (id != -1)
            return id;
    }
    return 0;
}
} // namespace

void GUIState::CycleKeyboardFocus(const std::vector<ControlIDHistory*>& histories, bool forward)
{
    keyboardControl = FindNextKeyboardControl(histories, forward);
}

void GUIFocusState::LoadIntoGUIState(GUIState& state)
{
    state.keyboardControl = keyboardControl;
    state.showKeyboardControl = showKeyboardControl;
    // The move leaves this object without names until SaveFromGUIState brings them back, so the
    // two calls must be paired. A second load without a save would replace the state's names with
    // nothing.
    state.m_NamedControls = std::move(m_NamedControls);
}

void GUIFocusState::SaveFromGUIState(GUIState& state)
{
    keyboardControl = state.keyboardControl;
    showKeyboardControl = state.showKeyboardControl;
    m_NamedControls = std::move(state.m_NamedControls);
}

// ---- event types -------------------------------------------------------------------------------

namespace
{
bool IsMouseButtonType(uint32_t type)
{
    return type == kInputEventMouseDown || type == kInputEventMouseUp || type == 9 || type == 10;
}
} // namespace

uint32_t GetEventType(const GUIState& state, const InputEvent& event)
{
    const uint32_t type = event.type;
    // The enabled flag is tested before the clip, so a disabled GUI gives the same answer wherever
    // the mouse is.
    if (!state.enabled)
        return type == kInputEventRepaint || type == kInputEventLayout || type == kInputEventUsed
                   ? type
                   : kInputEventIgnore;
    if (!state.GetClipStack().IsMouseInClip() && IsMouseButtonType(type))
        return kInputEventIgnore;
    return type;
}

uint32_t GetEventTypeForControl(const GUIState& state, const InputEvent& event, int controlID)
{
    // The hot control keeps receiving the mouse after it leaves the clip, so a drag can end
    // anywhere. With control 7 hot, a mouse-up outside the clip reaches 7 and is ignored for 8;
    // inside the clip both see it.
    const int hot = GetGUIPersistentState().hotControl;
    if (hot == 0)
        return GetEventType(state, event);
    const uint32_t type = event.type;
    const bool inClip = state.GetClipStack().IsMouseInClip();
    switch (type)
    {
    case kInputEventKeyDown:
    case kInputEventKeyUp:
    case kInputEventScrollWheel:
        if (!state.enabled)
            return kInputEventIgnore;
        // Unlike the mouse events below, these also reach the keyboard control outside the clip,
        // so typing goes on while another control is hot.
        return inClip || controlID == hot || controlID == state.keyboardControl ? type : kInputEventIgnore;
    case kInputEventMouseDown:
    case kInputEventMouseUp:
    case kInputEventMouseMove:
    case kInputEventMouseDrag:
        if (!state.enabled)
            return kInputEventIgnore;
        return inClip || controlID == hot ? type : kInputEventIgnore;
    default:
        // Types without a case, repaint and layout among them, pass unchanged even when the GUI is
        // disabled or the mouse is outside the clip.
        return type;
    }
}
