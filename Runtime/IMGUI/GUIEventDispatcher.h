#pragma once
// The GUI manager: the scripts whose class has OnGUI, in the order they joined, and the delivery
// of every GUI event to them. For each event it first runs a Layout pass over all of them, sorts
// them by the GUI depth each left (stable: equal depths keep the joining order), then hands the
// event front to back (input, until a script uses it) or back to front (repaint), and moves the
// keyboard focus on an unused Tab. Lower depth is nearer the viewer. The GUI windows' turn comes
// between depth 0 and depth 1 (GUIWindows.h). Main thread only.

#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Objects/BehaviourListNode.h"
#include "Runtime/Services/InputEvent.h"

#include <cstdint>
#include <vector>

class InputEventQueue;
class MonoBehaviour;

// How the dispatcher reaches a script and the managed GUI. The default form calls the scripting
// host (ScriptOnGUI.h); tests put native fakes in.
struct OnGUIScriptCalls
{
    // The script's OnGUI inside a GUI pass; whether the event came back used.
    bool (*callOnGUI)(MonoBehaviour& script, bool layout, int skinMode);
    // The script's control-ID history, made on first use.
    ControlIDHistory& (*getHistory)(MonoBehaviour& script);
    bool (*usesGUILayout)(const MonoBehaviour& script);
    // Points the GUI state's current event at the managed master event.
    void (*makeMasterEventCurrent)();
    // The pending user-authorization dialog's script, or null.
    MonoBehaviour* (*getDialogScript)();
};

const OnGUIScriptCalls& GetDefaultOnGUIScriptCalls();

class GUIEventDispatcher
{
  public:
    explicit GUIEventDispatcher(const OnGUIScriptCalls& calls = GetDefaultOnGUIScriptCalls());
    ~GUIEventDispatcher();
    GUIEventDispatcher(const GUIEventDispatcher&) = delete;
    GUIEventDispatcher& operator=(const GUIEventDispatcher&) = delete;

    // Moves the node to the end of the list (out of any list it was in).
    void AddOnGUIScript(UpdateListNode<MonoBehaviour>& node);
    bool HasScripts() const { return !m_Scripts.IsEmpty(); }

    // The frame's queued input, in order (mouse moves are not dispatched); the clock is read as
    // each mouse-down, mouse-up and key-down is dispatched, for its input time.
    using RealtimeClock = float (*)();
    void DispatchQueuedEvents(InputEventQueue& queue, RealtimeClock realtime);
    // One repaint, made from the last queued event seen.
    void Repaint();
    // One event, input (front to back) or repaint and the rest (back to front).
    void DispatchEvent(const InputEvent& event, bool frontToBack);

    bool GetMouseUsed() const { return m_MouseUsed; }
    float GetLastInputEventTime() const { return m_LastInputTime; }
    void SetDidGUIWindowsEatLastEvent(bool ate) { m_WindowsAteLastEvent = ate; }
    bool GetDidGUIWindowsEatLastEvent() const { return m_WindowsAteLastEvent; }
    const InputEvent& GetLastQueuedEvent() const { return m_LastQueuedEvent; }

  private:
    struct DispatchNode
    {
        MonoBehaviour* script;
        int32_t depth;
    };

    // The dialog alone when there is one; else scripts without the automatic layout are called
    // at once, in list order, until one uses the event, and the others are collected. Returns
    // whether one of those calls used the event.
    bool CollectReceivers(MonoBehaviour* dialog, std::vector<MonoBehaviour*>& receivers);
    // hasModal is taken once per event, before the layout pass, and holds for the whole event.
    void RunLayoutPass(GUIState& state, const std::vector<MonoBehaviour*>& receivers, bool hasModal);
    bool DispatchFrontToBack(GUIState& state, bool hasModal);
    void DispatchBackToFront(GUIState& state, bool hasModal);

    OnGUIScriptCalls m_Calls;
    UpdateListHead<MonoBehaviour> m_Scripts;
    std::vector<DispatchNode> m_DispatchList;
    std::vector<MonoBehaviour*> m_Receivers;
    InputEvent m_LastQueuedEvent;
    GUIFocusState m_SavedFocus;
    float m_LastInputTime = 0.0f;
    bool m_MouseUsed = false;
    bool m_WindowsAteLastEvent = false;
};

// The engine's one dispatcher, made with the GUI state by the GUI module; null while there is
// none. Create makes the GUI state too and Destroy destroys it first.
GUIEventDispatcher* CreateGUIEventDispatcher();
void DestroyGUIEventDispatcher();
GUIEventDispatcher* GetGUIEventDispatcher();
// The player loop's GUI input step: the frame's queued input through the engine's dispatcher.
void DispatchQueuedGUIEvents();
