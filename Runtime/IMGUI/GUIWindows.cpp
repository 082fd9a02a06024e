/*
 * Keeps the windows that scripts declare, picks the one that gets an input event, and runs their
 * managed functions. DoWindow finds or makes a record and takes a snapshot of the GUI state;
 * BeginWindows then gives an input event to one target, while EndWindows handles repaint and
 * layout for the ordinary windows, and RepaintModalWindow draws the modal one last. They all go
 * through RunWindowOnGUI, which sets the window's state and clip around the call. Between events a
 * record keeps its rect, depth and control IDs, but its GC handles are dropped after an event
 * other than layout and must be supplied by a new declaration.
 */
#include "Runtime/IMGUI/GUIWindows.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/Internal/GUIMath.h"
#include "Runtime/Mono/ScriptingExceptionReport.h"
#include "Runtime/Mono/ScriptingGCHandle.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Mono/ScriptingStaticCalls.h"
#include "Runtime/Mono/ScriptingToObject.h"

#include <algorithm>
#include <climits>

// Sections: records; the set; declaring and dragging; the window turn; focus and order; running.

namespace
{
constexpr int kFocusPassive = 2;

// One drag at a time.
Vector2f s_DragStart;
// The size at mouse down. DragWindow writes it back on each drag event, so a drag changes the
// position only.
Vector2f s_DragSize;

void CallManagedWindowFunction(GUIWindowRecord& window);

// The GUI state's tints, enabled flag and matrix, kept around a window pass.
struct SavedGUIState
{
    explicit SavedGUIState(const GUIState& state)
        : color(state.color), backgroundColor(state.backgroundColor), contentColor(state.contentColor),
          matrix(state.GetClipStack().GetMatrix()), enabled(state.enabled)
    {
    }
    void Restore(GUIState& state) const
    {
        state.color = color;
        state.backgroundColor = backgroundColor;
        state.contentColor = contentColor;
        state.enabled = enabled;
        // SetMatrix takes the event as well, because the event's mouse position is expressed in
        // the space of the current matrix.
        state.GetClipStack().SetMatrix(state.GetCurrentEvent(), matrix);
    }

    ColorRGBAf color, backgroundColor, contentColor;
    Matrix4x4f matrix;
    bool enabled;
};

// Mouse down and scroll wheel are left out on purpose: BeginWindows withholds those two from the
// scripts behind a modal window even while a control is hot, and these three only when none is.
bool IsMouseType(uint32_t type)
{
    return type == kInputEventMouseUp || type == kInputEventMouseMove || type == kInputEventMouseDrag;
}

// A handle of 0 means none. DoWindow comes here on each declaration, so the old handle has to be
// freed first or one would leak per event. A null object just clears the slot.
void ReplaceHandle(ScriptingGCHandle& handle, ScriptingObjectPtr object)
{
    if (handle != 0)
        FreeScriptingGCHandle(handle);
    handle = object != nullptr ? NewScriptingGCHandle(object) : 0;
}

// The window's rect holds the mouse once the window's matrix is applied to a copy of the event.
bool ContainsMouse(GUIState& state, const GUIWindowRecord& window)
{
    InputEvent copy(state.GetCurrentEvent());
    GUIClipStack& clips = state.GetClipStack();
    const Matrix4x4f kept = clips.GetMatrix();
    clips.SetMatrix(copy, window.matrix);
    const bool inside = GUIRectContains(window.rect, copy.mousePosition);
    // The clip stack is shared, so its matrix must be put back before returning. Passing the copy
    // again leaves the live event's mouse position untouched.
    clips.SetMatrix(copy, kept);
    return inside;
}

GUIWindowRecord* WindowUnderMouse(GUIState& state, GUIWindowSet& set)
{
    if (set.modal != nullptr && GUIRectContains(set.modal->rect, state.GetCurrentEvent().mousePosition))
        return set.modal.get();
    // The list is front first after a sort, so the first hit is the topmost window. Callers that
    // run before a pending sort would get an outdated order, which is why BeginWindows sorts
    // before it asks.
    for (const auto& window : set.windows)
        if (ContainsMouse(state, *window))
            return window.get();
    return nullptr;
}

// The native record behind the managed style the window keeps alive. Its handle field is trusted
// managed state, like every style handle scripts pass.
const GUIStyle* StyleOfHandle(ScriptingGCHandle handle)
{
    ScriptingObjectPtr style = GetScriptingGCHandleTarget(handle);
    return style != nullptr ? static_cast<const GUIStyle*>(ScriptingHandleToRecord(style)) : nullptr;
}

// The records themselves stay in the set. With function at 0, BeginWindows passes over a window
// until DoWindow declares it again.
void ReleaseAllHandles(GUIWindowSet& set)
{
    for (const auto& window : set.windows)
        window->ReleaseHandles();
    if (set.modal != nullptr)
        set.modal->ReleaseHandles();
}
} // namespace

// ---- records -----------------------------------------------------------------------------------

GUIWindowRecord::~GUIWindowRecord()
{
    // Erasing a window from the list or resetting the modal slot is therefore enough to free its
    // handles.
    ReleaseHandles();
}

void GUIWindowRecord::ReleaseHandles()
{
    // At shutdown the runtime may be gone with its handles.
    if (!IsScriptingRuntimeRunning())
    {
        function = skin = style = 0;
        return;
    }
    // Each handle is zeroed once freed, so the destructor may run after ReleaseAllHandles without
    // freeing anything twice.
    for (ScriptingGCHandle* handle : {&function, &skin, &style})
    {
        if (*handle != 0)
            FreeScriptingGCHandle(*handle);
        *handle = 0;
    }
}

// ---- the set -----------------------------------------------------------------------------------

GUIWindowRecord* GUIWindowSet::Find(int id)
{
    // Ordinary and modal windows share one range of IDs. Looking in both places lets DoWindow
    // notice that a window it is to make modal already exists as an ordinary one.
    for (const auto& window : windows)
        if (window->id == id)
            return window.get();
    if (modal != nullptr && modal->id == id)
        return modal.get();
    return nullptr;
}

// Depths are renumbered from 0 after each sort, so -1 always means in front of the rest. With
// depths 0, 1 and -1 the third window comes first and the three end up as 0, 1 and 2. Equal depths
// keep their order, as with several new windows that all start at -1. The modal window isn't in
// this list and takes no part.
void GUIWindowSet::Sort()
{
    std::stable_sort(windows.begin(), windows.end(),
                     [](const auto& a, const auto& b) { return a->depth < b->depth; });
    for (size_t i = 0; i < windows.size(); ++i)
        windows[i]->depth = (int32_t)i;
    needsSort = false;
}

GUIWindowSet* GetGUIWindowSet(GUIState& state)
{
    return state.windows.get();
}

// ---- declaring and dragging --------------------------------------------------------------------

Rectf DoWindow(GUIState& state, int id, const Rectf& rect, ScriptingObjectPtr function,
               const GUIContentRecord& title, ScriptingObjectPtr style, ScriptingObjectPtr skin,
               bool forceRect, bool modal)
{
    if (state.windows == nullptr)
        state.windows = std::make_unique<GUIWindowSet>();
    GUIWindowSet& set = *state.windows;
    GUIWindowRecord* window = set.Find(id);
    if (window == nullptr)
    {
        if (modal && set.modal != nullptr)
        {
            ErrorString("You cannot show two modal windows at once");
            return rect;
        }
        auto created = std::make_unique<GUIWindowRecord>();
        created->id = id;
        window = created.get();
        if (modal)
            set.modal = std::move(created);
        else
        {
            set.windows.push_back(std::move(created));
            set.needsSort = true;
        }
    }
    else if (modal && set.modal.get() != window)
    {
        // An ordinary window that is now declared modal moves into the free modal slot with its
        // record, so its control IDs and rect survive. If the slot is taken, the error is logged
        // and the window carries on as an ordinary one.
        if (set.modal == nullptr)
        {
            auto found = std::find_if(set.windows.begin(), set.windows.end(),
                                      [window](const auto& w) { return w.get() == window; });
            set.modal = std::move(*found);
            // The move has left a null pointer in the list, which must go before Find or Sort
            // follows it.
            set.windows.erase(found);
            set.needsSort = true;
        }
        else
            ErrorString("Attempting to show modal windows at once; the newer windows will not be modal");
    }
    // After a drag or MoveWindow, one declaration ignores the script's rect and returns the stored
    // one. If the script passes x 10 but the window was dragged to 40, it gets 40 back; passing 10
    // again next time puts the window back at 10.
    if (window->moved)
        window->moved = false;
    else
        window->rect = rect;
    window->title.text.CopyFrom(title.text);
    window->title.tooltip.CopyFrom(title.tooltip);
    window->title.image = title.image;
    ReplaceHandle(window->function, function);
    ReplaceHandle(window->skin, skin);
    ReplaceHandle(window->style, style);
    // This mark keeps the window through the next clean-up in EndWindows. The state copied below
    // it is needed because the window's function runs later, when the script's own tints and
    // matrix are no longer set.
    window->used = true;
    window->enabled = state.enabled;
    window->color = state.color;
    window->backgroundColor = state.backgroundColor;
    window->contentColor = state.contentColor;
    window->matrix = state.GetClipStack().GetMatrix();
    window->forceRect = forceRect;
    return window->rect;
}

void DragWindow(GUIState& state, const Rectf& rect)
{
    GUIWindowSet* set = state.windows.get();
    // The current window is set only while RunWindowOnGUI runs a window, so a call from elsewhere
    // ends in the error below.
    GUIWindowRecord* window = set != nullptr ? set->current : nullptr;
    if (window == nullptr)
    {
        ErrorString("Dragwindow can only be called within a window callback");
        return;
    }
    // The ID is requested for all event types, not just the mouse ones, so that the controls after
    // this one get the same IDs from event to event.
    const int id = state.GetControlID(0, kFocusPassive);
    InputEvent& event = state.GetCurrentEvent();
    GUIPersistentState& persistent = GetGUIPersistentState();
    const GUIClipStack& clips = state.GetClipStack();
    switch (GetEventTypeForControl(state, event, id))
    {
    case kInputEventMouseDown:
        if (GUIRectContains(rect, event.mousePosition))
        {
            // While this control is hot, BeginWindows sends mouse moves to the focused window and
            // not to the one under the pointer, so the drag goes on when the pointer leaves the
            // window.
            persistent.hotControl = id;
            event.type = kInputEventUsed;
            const Vector3f corner =
                window->matrix.MultiplyPoint3(Vector3f(window->rect.x, window->rect.y, 0.0f));
            s_DragStart = clips.GetAbsoluteMousePosition() - Vector2f(corner.x, corner.y);
            s_DragSize = Vector2f(window->rect.width, window->rect.height);
        }
        break;
    case kInputEventMouseDrag:
        if (persistent.hotControl == id)
        {
            Matrix4x4f inverse;
            InvertMatrix4x4General(window->matrix, inverse);
            // The drag start is the distance from the window's corner to the mouse. With an
            // identity matrix, a corner at (100, 50) grabbed at (110, 60) gives (10, 10); with the
            // mouse at (140, 80) the corner becomes (130, 70). The inverse matrix then takes that
            // point back into the space of the window's rect.
            const Vector2f moved = clips.GetAbsoluteMousePosition() - s_DragStart;
            const Vector3f corner = inverse.MultiplyPoint3(Vector3f(moved.x, moved.y, 0.0f));
            window->rect = Rectf(corner.x, corner.y, s_DragSize.x, s_DragSize.y);
            // Without this the next DoWindow would overwrite the dragged position with the
            // script's rect.
            window->moved = true;
            event.type = kInputEventUsed;
        }
        break;
    case kInputEventMouseUp:
        if (persistent.hotControl == id)
        {
            persistent.hotControl = 0;
            event.type = kInputEventUsed;
        }
        break;
    default:
        break;
    }
}

// ---- the window turn ---------------------------------------------------------------------------

void BeginWindows(GUIState& state, bool clip, bool allWindows)
{
    GUIWindowSet* setPtr = state.windows.get();
    if (setPtr == nullptr)
        return;
    GUIWindowSet& set = *setPtr;
    const SavedGUIState saved(state);
    InputEvent& event = state.GetCurrentEvent();
    if (clip)
        state.GetClipStack().BeginOnGUI(event);
    if (set.needsSort)
        set.Sort();
    GUIWindowRecord* modalFirst = !allWindows && set.modal != nullptr ? set.modal.get() : nullptr;
    const uint32_t type = event.type;
    GUIWindowRecord* target = nullptr;
    switch (type)
    {
    case kInputEventMouseDown:
        // Focus is cleared before the search, so a click outside all windows leaves none focused.
        // A hit window gets depth -1 and an immediate sort, which brings it to the front; the
        // target pointer stays valid because the sort moves only the owning pointers.
        set.focusedID = -1;
        target = modalFirst != nullptr ? modalFirst : WindowUnderMouse(state, set);
        if (target != nullptr)
        {
            target->depth = -1;
            set.focusedID = target->id;
            set.Sort();
        }
        break;
    case kInputEventMouseUp:
    case kInputEventMouseMove:
    case kInputEventMouseDrag:
        if (modalFirst != nullptr)
            target = modalFirst;
        else if (GetGUIPersistentState().hotControl == 0)
            target = WindowUnderMouse(state, set);
        else
            target = set.Find(set.focusedID);
        break;
    case kInputEventScrollWheel:
    case 9:
    case 10:
    case 15:
        target = modalFirst != nullptr ? modalFirst : WindowUnderMouse(state, set);
        break;
    case kInputEventRepaint:
        // Controls outside the windows may show hover only where no window covers the pointer. The
        // windows are not run here; EndWindows draws them.
        GetGUIPersistentState().hoverAllowed =
            modalFirst != nullptr ? false : WindowUnderMouse(state, set) == nullptr;
        return;
    case kInputEventLayout:
        // The marks are cleared here, set again by DoWindow as the scripts run, and read by
        // EndWindows, so the scripts' OnGUI must come between the two calls.
        for (const auto& window : set.windows)
            window->used = false;
        if (!allWindows && set.modal != nullptr)
            set.modal->used = false;
        break;
    default:
        target = modalFirst != nullptr ? modalFirst : set.Find(set.focusedID);
        break;
    }
    if (target != nullptr && target->function != 0)
    {
        RunWindowOnGUI(state, *target);
        if (modalFirst != nullptr)
        {
            InputEvent& after = state.GetCurrentEvent();
            // The scripts behind a modal window never see its pointer.
            if (after.type == kInputEventMouseDown || after.type == kInputEventScrollWheel)
                after.type = kInputEventIgnore;
            else if (IsMouseType(after.type) && GetGUIPersistentState().hotControl == 0)
                after.type = kInputEventIgnore;
        }
    }
    saved.Restore(state);
    if (clip)
        state.GetClipStack().EndOnGUI(state.GetCurrentEvent());
}

void EndWindows(GUIState& state, bool allWindows)
{
    GUIWindowSet* setPtr = state.windows.get();
    if (setPtr == nullptr)
        return;
    GUIWindowSet& set = *setPtr;
    const SavedGUIState saved(state);
    const bool modalBlocks = !allWindows && set.modal != nullptr;
    // The type is copied up front because a window's function may change the event to used while
    // it runs.
    const uint32_t type = state.GetCurrentEvent().type;
    GUIPersistentState& persistent = GetGUIPersistentState();
    if (type == kInputEventRepaint)
    {
        GUIWindowRecord* under = WindowUnderMouse(state, set);
        // Goes from back to front so that nearer windows paint over those behind. Hover is allowed
        // for just the window under the pointer, and for none of these while a modal window
        // exists.
        for (auto it = set.windows.rbegin(); it != set.windows.rend(); ++it)
        {
            persistent.hoverAllowed = set.modal == nullptr && it->get() == under;
            RunWindowOnGUI(state, **it);
        }
        persistent.hoverAllowed = !modalBlocks;
    }
    else if (type == kInputEventLayout)
    {
        const size_t before = set.windows.size();
        // Drops the windows that no script declared since the layout event began. The erase also
        // frees their handles through the record's destructor.
        set.windows.erase(std::remove_if(set.windows.begin(), set.windows.end(),
                                         [](const auto& window) { return !window->used; }),
                          set.windows.end());
        if (set.windows.size() != before)
            set.needsSort = true;
        if (!allWindows && set.modal != nullptr && !set.modal->used)
            set.modal.reset();
        if (std::none_of(set.windows.begin(), set.windows.end(),
                         [&set](const auto& window) { return window->id == set.focusedID; }))
            set.focusedID = -1;
        if (set.needsSort)
            set.Sort();
        if (!allWindows && set.modal != nullptr)
            RunWindowOnGUI(state, *set.modal);
        // A window's function may declare a new window and make the list grow. An index with the
        // size read on each pass stays valid then, and the new window is laid out in the same
        // pass.
        for (size_t i = 0; i < set.windows.size(); ++i)
            RunWindowOnGUI(state, *set.windows[i]);
    }
    saved.Restore(state);
    // Handles outlive a layout event so that BeginWindows can run the windows on the event after
    // it. When a modal window blocks the others, RepaintModalWindow still needs its handles and
    // does the release instead.
    if (type != kInputEventLayout && !modalBlocks)
        ReleaseAllHandles(set);
}

void RepaintModalWindow(GUIState& state)
{
    GUIWindowSet* set = state.windows.get();
    if (set == nullptr)
        return;
    const uint32_t type = state.GetCurrentEvent().type;
    if (type == kInputEventRepaint)
    {
        GetGUIPersistentState().hoverAllowed = true;
        if (set->modal != nullptr)
            RunWindowOnGUI(state, *set->modal);
    }
    // This runs for non-layout events other than repaint too, so the call is needed even when
    // there is nothing to draw.
    if (type != kInputEventLayout)
        ReleaseAllHandles(*set);
}

bool HasModalWindow(GUIState& state)
{
    return state.windows != nullptr && state.windows->modal != nullptr;
}

// ---- focus and order ---------------------------------------------------------------------------

void FocusWindow(GUIState& state, int id)
{
    GUIWindowSet* set = state.windows.get();
    if (set == nullptr)
        return;
    // While a modal window is shown, only that window can take the focus. The ID isn't checked
    // against the existing windows; GetFocusedWindow returns null if none has it.
    if (set->modal == nullptr || set->modal->id == id)
        set->focusedID = id;
}

GUIWindowRecord* GetFocusedWindow(GUIState& state)
{
    GUIWindowSet* set = state.windows.get();
    return set != nullptr && set->focusedID != -1 ? set->Find(set->focusedID) : nullptr;
}

void BringWindowToFront(GUIState& state, int id)
{
    GUIWindowSet* set = state.windows.get();
    GUIWindowRecord* window = set != nullptr ? set->Find(id) : nullptr;
    if (window == nullptr || window == set->modal.get())
        return;
    int lowest = 0;
    for (const auto& other : set->windows)
        lowest = std::min(lowest, other->depth);
    // With depths 0, 1 and 2 the window gets -1; a second call for another window before the sort
    // gives -2, so the latest call wins. The sort is only requested, which leaves the list in
    // place if a window's function calls this while EndWindows walks it.
    window->depth = lowest - 1;
    set->needsSort = true;
}

void BringWindowToBack(GUIState& state, int id)
{
    GUIWindowSet* set = state.windows.get();
    GUIWindowRecord* window = set != nullptr ? set->Find(id) : nullptr;
    if (window == nullptr || window == set->modal.get())
        return;
    int highest = 0;
    for (const auto& other : set->windows)
        highest = std::max(highest, other->depth);
    // With depths 0, 1 and 2 the window gets 3, and the next sort makes that 2 again.
    window->depth = highest + 1;
    set->needsSort = true;
}

Rectf GetWindowRect(GUIState& state, int id)
{
    GUIWindowSet* set = state.windows.get();
    const GUIWindowRecord* window = set != nullptr ? set->Find(id) : nullptr;
    return window != nullptr ? window->rect : Rectf(0.0f, 0.0f, 0.0f, 0.0f);
}

void MoveWindow(GUIState& state, int id, const Rectf& rect)
{
    GUIWindowSet* set = state.windows.get();
    GUIWindowRecord* window = set != nullptr ? set->Find(id) : nullptr;
    if (window == nullptr)
        return;
    // Setting the same rect must not mark the window as moved, or the next DoWindow would ignore
    // the script's rect for no reason.
    if (window->rect.x != rect.x || window->rect.y != rect.y || window->rect.width != rect.width ||
        window->rect.height != rect.height)
    {
        window->rect = rect;
        window->moved = true;
    }
}

// ---- running -----------------------------------------------------------------------------------

void RunWindowOnGUI(GUIState& state, GUIWindowRecord& window)
{
    GUIWindowSet& set = *state.windows;
    InputEvent& event = state.GetCurrentEvent();
    // The tints and enabled flag of the declaration are the frame's; the window's function starts
    // afresh, as every OnGUI does.
    state.color = window.color;
    // The tints, enabled flag and matrix set here are left in place on return; BeginWindows and
    // EndWindows put theirs back with SavedGUIState.
    state.backgroundColor = window.backgroundColor;
    state.contentColor = window.contentColor;
    state.enabled = window.enabled;
    // Must come before the hit tests below, which compare the event's mouse position with the
    // window's rect in the window's space.
    state.GetClipStack().SetMatrix(event, window.matrix);
    set.current = &window;
    const bool focused = window.id == set.focusedID;
    if (event.type == kInputEventRepaint && GUIRectContains(window.rect, event.mousePosition))
        state.mouseUsed = true;
    const bool keptShowKeyboard = state.showKeyboardControl;
    // The background shows focus only if the state already allowed it. After BeginOnGUI the flag
    // is set again from the window's focus alone, for the controls inside.
    state.showKeyboardControl = focused && keptShowKeyboard;
    if (event.type == kInputEventRepaint && window.style != 0)
        if (const GUIStyle* style = StyleOfHandle(window.style))
            style->Draw(state, window.rect, window.title, GUIRectContains(window.rect, event.mousePosition),
                        false, focused, false);
    // The background is drawn before this push, since the window's rect is given in the outer
    // coordinates.
    state.GetClipStack().Push(event, window.rect, Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f), false);
    ControlIDHistory* keptHistory = state.GetCurrentHistory();
    // Each window counts its control IDs in its own history, so controls in one window don't shift
    // those in another. The caller's history is bound again after the function ends.
    state.BeginOnGUI(&window.history);
    state.showKeyboardControl = focused;
    CallManagedWindowFunction(window);
    state.EndOnGUI();
    state.BindHistory(keptHistory);
    state.GetClipStack().Pop(state.GetCurrentEvent());
    set.current = nullptr;
    state.showKeyboardControl = keptShowKeyboard;
}

namespace
{
void CallManagedWindowFunction(GUIWindowRecord& window)
{
    ScriptingObjectPtr function = GetScriptingGCHandleTarget(window.function);
    if (function == nullptr)
        return;
    int id = window.id;
    int force = window.forceRect ? 1 : 0;
    float width = window.rect.width, height = window.rect.height;
    // The order has to match the managed method's parameters. Objects are passed as they are and
    // values by address, so the locals must live until the call returns.
    void* arguments[] = {
        function, &id,     window.skin != 0 ? GetScriptingGCHandleTarget(window.skin) : nullptr,  &force,
        &width,   &height, window.style != 0 ? GetScriptingGCHandleTarget(window.style) : nullptr};
    ScriptingExceptionPtr thrown = nullptr;
    CallStaticMethodByClassNameEx("GUI", "CallWindowDelegate", arguments, thrown);
    if (thrown == nullptr)
        return;
    // The managed side gets to judge the exception first: if it answers true, nothing is logged.
    // If it answers otherwise or throws itself, the first exception is logged. Either way this
    // returns normally, so RunWindowOnGUI still pops its clip and ends its GUI pass.
    void* exceptionArgument[] = {thrown};
    ScriptingExceptionPtr second = nullptr;
    ScriptingObjectPtr absorbed =
        CallStaticMethodByClassNameEx("GUIUtility", "EndGUIFromException", exceptionArgument, second);
    if (second != nullptr || !IsBoxedTrue(absorbed))
        LogScriptingException(reinterpret_cast<ScriptingObjectPtr>(thrown), 0);
}
} // namespace
