#pragma once

// The one record the immediate-mode GUI reads and writes while scripts run OnGUI: the three tints,
// the enabled and changed flags, the depth, keyboard focus and named controls, tooltips, the
// clip stack and the event being dispatched; and the state that outlives it: the permanent
// control IDs and the hot control (GUIPersistentState), and the keyboard focus kept between
// events (GUIFocusState). Main thread only, not locked.

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/IMGUI/ControlIDHistory.h"
#include "Runtime/IMGUI/GUIClipStack.h"
#include "Runtime/IMGUI/UTF16String.h"
#include "Runtime/Services/InputEvent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct GUIPersistentState
{
    int32_t nextPermanentControlID = 1;
    int32_t hotControl = 0; // 0: none
    // Cleared while the mouse is over a window that is not the one drawing.
    bool hoverAllowed = true;
};

// Made on first use, one per process, never freed.
GUIPersistentState& GetGUIPersistentState();
// The next permanent control ID, then counts on. IDs start at 1 and are never 0 or negative (the
// counter asserts before it would wrap, then starts again at 1).
int GetPermanentControlID();

struct NamedControlEntry
{
    int32_t controlID = 0;
    int32_t windowID = -1; // -1: not inside a window
};
// Ordered by name; entries are overwritten, never removed.
typedef std::map<std::string, NamedControlEntry> NamedControls;

struct GUIWindowSet;

class GUIState
{
  public:
    GUIState();
    ~GUIState();
    GUIState(const GUIState&) = delete;
    GUIState& operator=(const GUIState&) = delete;

    // The event being dispatched: the state's own record, or the one SetNativeEvent points at.
    InputEvent& GetCurrentEvent() { return *m_CurrentEvent; }
    const InputEvent& GetCurrentEvent() const { return *m_CurrentEvent; }
    // Copies the event into the current record.
    void SetCurrentEvent(const InputEvent& event) { m_CurrentEvent->Assign(event); }
    // Points the current record at a record someone else owns (a managed event's), which must
    // outlive the pointing; null goes back to the state's own record.
    void SetNativeEvent(InputEvent* event) { m_CurrentEvent = event != nullptr ? event : m_OwnEvent.get(); }

    // Bracket every OnGUI call of a script or window: BeginOnGUI resets the tints, flags and depth
    // and binds and resets the history; EndOnGUI drops the tooltips and the pending name.
    void BeginOnGUI(ControlIDHistory* history);
    void EndOnGUI();
    ControlIDHistory* GetCurrentHistory() const { return m_CurrentHistory; }
    // Binds a history again after a nested pass (a window's) ended.
    void BindHistory(ControlIDHistory* history) { m_CurrentHistory = history; }
    int GetOnGUIDepth() const { return m_OnGUIDepth; }

    // Outside OnGUI (no history) a fresh permanent ID; -1 during a used event.
    int GetControlID(int hint, int focusType);
    int GetControlIDForRect(int hint, int focusType, const Rectf& rect);

    void SetNextControlName(const std::string& name) { m_NextControlName = name; }
    bool HasNextControlName() const { return m_NextControlName.has_value(); }
    // The first name (in name order) of the keyboard control; empty when there is none.
    std::string GetNameOfFocusedControl() const;
    // The named control becomes the keyboard control and its window (or none) the focused window;
    // an unknown name clears both.
    void FocusControl(const std::string& name);
    const NamedControls* GetNamedControls() const { return m_NamedControls.get(); }

    // Each replaces its tooltip with a copy; an empty tooltip counts as none.
    void SetMouseTooltip(const UTF16String& text) { m_MouseTooltip.CopyFrom(text); }
    void SetKeyTooltip(const UTF16String& text) { m_KeyTooltip.CopyFrom(text); }
    // The mouse tooltip, else the key tooltip, else null.
    const UTF16String* GetTooltip() const;
    const UTF16String* GetMouseTooltip() const;
    const UTF16String* GetKeyTooltip() const;

    // Tab (forward) or Shift-Tab over the histories in dispatch order.
    void CycleKeyboardFocus(const std::vector<ControlIDHistory*>& histories, bool forward);

    GUIClipStack& GetClipStack() { return m_ClipStack; }
    const GUIClipStack& GetClipStack() const { return m_ClipStack; }

    ColorRGBAf color{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBAf backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
    ColorRGBAf contentColor{1.0f, 1.0f, 1.0f, 1.0f};
    int32_t keyboardControl = 0; // 0: none
    bool enabled = true;
    bool changed = false;
    int32_t depth = 0;
    // Whether the keyboard control draws as focused (off inside an unfocused window).
    bool showKeyboardControl = true;
    bool mouseUsed = false;
    // The windows scripts declared; null until the first.
    std::unique_ptr<GUIWindowSet> windows;

  private:
    friend class GUIFocusState;
    int GetNextControlID(int hint, int focusType, const Rectf* rect);

    std::unique_ptr<NamedControls> m_NamedControls;
    std::optional<std::string> m_NextControlName;
    UTF16String m_MouseTooltip;
    UTF16String m_KeyTooltip;
    ControlIDHistory* m_CurrentHistory = nullptr;
    GUIClipStack m_ClipStack;
    std::unique_ptr<InputEvent> m_OwnEvent;
    InputEvent* m_CurrentEvent = nullptr;
    int32_t m_OnGUIDepth = 0;
};

// The keyboard focus kept between events. Ownership of the named controls moves into the GUI
// state for one event and back afterwards, so exactly one of the two holds them.
class GUIFocusState
{
  public:
    void LoadIntoGUIState(GUIState& state);
    void SaveFromGUIState(GUIState& state);

    int32_t keyboardControl = 0;
    bool showKeyboardControl = true;

  private:
    std::unique_ptr<NamedControls> m_NamedControls;
};

// The GUI module makes the state when the engine starts and destroys it at shutdown.
GUIState* CreateGUIState();
void DestroyGUIState();
// Null while there is none.
GUIState* GetGUIState();

// The event's type as controls see it: with the GUI disabled only repaint, layout and used pass;
// outside the clip mouse down, mouse up and the types 9 and 10 are ignored.
uint32_t GetEventType(const GUIState& state, const InputEvent& event);
// The same while no control is hot; with a hot control, events outside the clip reach only the
// hot control (and key events the keyboard control).
uint32_t GetEventTypeForControl(const GUIState& state, const InputEvent& event, int controlID);
