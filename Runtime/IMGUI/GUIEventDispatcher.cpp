#include "Runtime/IMGUI/GUIEventDispatcher.h"

#include "Runtime/Core/Authorization/UserAuthorizationManager.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/IMGUI/ScriptOnGUI.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Services/InputEventQueue.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/TimeManager.h"

#include <algorithm>

namespace
{
GUIEventDispatcher* s_Dispatcher = nullptr;

constexpr uint16_t kKeyCodeTab = 9;
constexpr uint16_t kKeyCodeBackTab = 25;
constexpr int32_t kShiftModifier = 1;
// Scripts' OnGUI as the dispatcher calls them: always inside the automatic layout's passes, with
// the game's skin.
constexpr int kSkinMode = 0;

// +1 for Tab, -1 for Shift-Tab, 0 for any other event.
int TabDirection(const InputEvent& event)
{
    if (event.type != kInputEventKeyDown ||
        (event.keyCode != kKeyCodeTab && event.keyCode != kKeyCodeBackTab))
        return 0;
    return (event.modifiers & kShiftModifier) != 0 ? -1 : 1;
}
} // namespace

GUIEventDispatcher::GUIEventDispatcher(const OnGUIScriptCalls& calls) : m_Calls(calls) {}

// The scripts stay as they are; only their nodes leave the list (the head's destructor).
GUIEventDispatcher::~GUIEventDispatcher() = default;

void GUIEventDispatcher::AddOnGUIScript(UpdateListNode<MonoBehaviour>& node)
{
    m_Scripts.PushBack(node);
}

void GUIEventDispatcher::DispatchQueuedEvents(InputEventQueue& queue, RealtimeClock realtime)
{
    if (queue.GetSize() >= 1)
        m_LastQueuedEvent.Assign(queue.At(queue.GetSize() - 1));
    // The size is read again after every event: a script may queue or clear events.
    InputEvent event;
    for (int i = 0; i < queue.GetSize(); ++i)
    {
        event.Assign(queue.At(i));
        if (event.type == kInputEventMouseMove)
            continue;
        if (event.type == kInputEventMouseDown || event.type == kInputEventMouseUp ||
            event.type == kInputEventKeyDown)
            m_LastInputTime = realtime();
        DispatchEvent(event, true);
    }
}

void GUIEventDispatcher::Repaint()
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetTextFieldInput(false);
    InputEvent event(m_LastQueuedEvent);
    event.type = kInputEventRepaint;
    DispatchEvent(event, false);
}

bool GUIEventDispatcher::CollectReceivers(MonoBehaviour* dialog, std::vector<MonoBehaviour*>& receivers)
{
    receivers.clear();
    if (dialog != nullptr)
    {
        // A pending dialog gets every event alone.
        receivers.push_back(dialog);
        return false;
    }
    // Scripts may join or leave while they run: the list moves to a local head and each node
    // goes back before its script is called, so one that joins now is not visited.
    UpdateListHead<MonoBehaviour> pending;
    pending.SpliceBack(m_Scripts);
    bool used = false;
    while (UpdateListNode<MonoBehaviour>* node = pending.GetFirst())
    {
        m_Scripts.PushBack(*node);
        MonoBehaviour& script = *node->GetOwner();
        if (m_Calls.usesGUILayout(script))
            receivers.push_back(&script);
        else if (!used)
            used = m_Calls.callOnGUI(script, false, kSkinMode);
    }
    return used;
}

void GUIEventDispatcher::RunLayoutPass(GUIState& state, const std::vector<MonoBehaviour*>& receivers,
                                       bool hasModal)
{
    InputEvent& current = state.GetCurrentEvent();
    const uint32_t type = current.type;
    current.type = kInputEventLayout;
    const bool allWindows = !hasModal;
    BeginWindows(state, true, allWindows);
    for (MonoBehaviour* script : receivers)
    {
        m_Calls.callOnGUI(*script, true, kSkinMode);
        m_DispatchList.push_back({script, state.depth});
    }
    state.GetClipStack().BeginOnGUI(state.GetCurrentEvent());
    EndWindows(state, allWindows);
    state.GetClipStack().EndOnGUI(state.GetCurrentEvent());
    // By depth, keeping the order of equal depths: an insertion sort in place, so a frame
    // allocates nothing (the list is one node per script, mostly in order already).
    for (size_t i = 1; i < m_DispatchList.size(); ++i)
    {
        const DispatchNode node = m_DispatchList[i];
        size_t j = i;
        for (; j > 0 && node.depth < m_DispatchList[j - 1].depth; --j)
            m_DispatchList[j] = m_DispatchList[j - 1];
        m_DispatchList[j] = node;
    }
    // The current record may have been moved by a script; the type goes back into whichever is
    // current now.
    state.GetCurrentEvent().type = type;
}

// The windows take their turn at the first node of depth 1 or more (the first node with a modal
// window, else the last): before that node's OnGUI.
bool GUIEventDispatcher::DispatchFrontToBack(GUIState& state, bool hasModal)
{
    size_t windowsAt = m_DispatchList.size() - 1;
    if (hasModal)
        windowsAt = 0;
    else
        for (size_t i = 0; i < m_DispatchList.size(); ++i)
            if (m_DispatchList[i].depth >= 1)
            {
                windowsAt = i;
                break;
            }
    for (size_t i = 0; i < m_DispatchList.size(); ++i)
    {
        bool used;
        if (i == windowsAt)
        {
            BeginWindows(state, true, !hasModal);
            used = m_Calls.callOnGUI(*m_DispatchList[i].script, true, kSkinMode);
            EndWindows(state, !hasModal);
        }
        else
            used = m_Calls.callOnGUI(*m_DispatchList[i].script, true, kSkinMode);
        if (used)
            return true;
    }
    return false;
}

// The windows are drawn right after the last node of depth 1 or more in the walk, or after the
// front-most; a modal window last of all.
void GUIEventDispatcher::DispatchBackToFront(GUIState& state, bool hasModal)
{
    state.mouseUsed = false;
    m_MouseUsed = false;
    BeginWindows(state, true, !hasModal);
    bool windowsDrawn = false;
    for (auto node = m_DispatchList.rbegin(); node != m_DispatchList.rend(); ++node)
    {
        m_Calls.callOnGUI(*node->script, true, kSkinMode);
        auto next = node + 1;
        if (!windowsDrawn && (next == m_DispatchList.rend() || next->depth < 1))
        {
            windowsDrawn = true;
            state.GetClipStack().BeginOnGUI(state.GetCurrentEvent());
            EndWindows(state, !hasModal);
            state.GetClipStack().EndOnGUI(state.GetCurrentEvent());
        }
    }
    if (hasModal)
    {
        state.GetClipStack().BeginOnGUI(state.GetCurrentEvent());
        RepaintModalWindow(state);
        state.GetClipStack().EndOnGUI(state.GetCurrentEvent());
    }
}

void GUIEventDispatcher::DispatchEvent(const InputEvent& event, bool frontToBack)
{
    GUIState* statePtr = GetGUIState();
    if (statePtr == nullptr)
        return;
    GUIState& state = *statePtr;
    if (m_Calls.makeMasterEventCurrent != nullptr)
        m_Calls.makeMasterEventCurrent();
    state.SetCurrentEvent(event);
    m_SavedFocus.LoadIntoGUIState(state);

    MonoBehaviour* dialog = m_Calls.getDialogScript != nullptr ? m_Calls.getDialogScript() : nullptr;
    if (m_Scripts.IsEmpty() && dialog == nullptr)
    {
        m_MouseUsed = false;
        m_SavedFocus.SaveFromGUIState(state);
        return;
    }
    const uint32_t type = state.GetCurrentEvent().type;
    const int tabDirection = TabDirection(state.GetCurrentEvent());

    std::vector<MonoBehaviour*>& receivers = m_Receivers;
    bool used = CollectReceivers(dialog, receivers);
    // A modal window the layout pass declares or forgets changes nothing until the next event.
    const bool hasModal = HasModalWindow(state);
    m_DispatchList.clear();
    if (!receivers.empty())
        RunLayoutPass(state, receivers, hasModal);

    if (frontToBack)
    {
        state.mouseUsed = m_MouseUsed;
        if (!m_DispatchList.empty() && !used)
            used = DispatchFrontToBack(state, hasModal);
        if (type == kInputEventMouseDown && !used)
            state.keyboardControl = 0;
        if (type == kInputEventMouseDown || type == kInputEventMouseUp)
            state.mouseUsed = state.mouseUsed || used;
    }
    else
    {
        DispatchBackToFront(state, hasModal);
    }

    if (tabDirection != 0 && !used && !m_DispatchList.empty())
    {
        // Inside a focused window Tab moves among that window's controls only.
        std::vector<ControlIDHistory*> histories;
        if (GUIWindowRecord* focused = GetFocusedWindow(state))
            histories.push_back(&focused->history);
        else
        {
            histories.reserve(m_DispatchList.size());
            for (const DispatchNode& node : m_DispatchList)
                histories.push_back(&m_Calls.getHistory(*node.script));
        }
        state.CycleKeyboardFocus(histories, tabDirection > 0);
    }
    m_SavedFocus.SaveFromGUIState(state);
    m_MouseUsed = state.mouseUsed;
}

GUIEventDispatcher* CreateGUIEventDispatcher()
{
    if (s_Dispatcher == nullptr)
        s_Dispatcher = new GUIEventDispatcher();
    CreateGUIState();
    return s_Dispatcher;
}

void DestroyGUIEventDispatcher()
{
    DestroyGUIState();
    delete s_Dispatcher;
    s_Dispatcher = nullptr;
}

GUIEventDispatcher* GetGUIEventDispatcher()
{
    return s_Dispatcher;
}

void DispatchQueuedGUIEvents()
{
    if (s_Dispatcher == nullptr)
        return;
    s_Dispatcher->DispatchQueuedEvents(GetInputEventQueue(),
                                       []
                                       {
                                           const TimeManager* time = GetTimeManagerPtr();
                                           return time != nullptr
                                                      ? static_cast<float>(time->GetRealtimeSinceStartup())
                                                      : 0.0f;
                                       });
}

const OnGUIScriptCalls& GetDefaultOnGUIScriptCalls()
{
    static const OnGUIScriptCalls calls = {
        &CallScriptOnGUI,
        &GetScriptControlIDHistory,
        [](const MonoBehaviour& script) { return script.GetUseGUILayout(); },
        &MakeManagedMasterEventCurrent,
        [] { return GetUserAuthorizationManager().GetAuthorizationDialog(); },
    };
    return calls;
}
