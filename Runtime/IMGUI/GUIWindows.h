#pragma once

// The immediate-mode GUI's windows: declared by scripts inside OnGUI, kept between events, ordered
// by depth (front first), run by the GUI manager's window turn, dragged, focused, brought to front
// or back, at most one modal, and forgotten after a layout pass that did not declare them. A
// window keeps its function, skin and style alive through GC handles (never a raw pointer to a
// managed style's record) from its declaration to the end of the event. Main thread only.

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/IMGUI/ControlIDHistory.h"
#include "Runtime/IMGUI/GUIContentRecord.h"
#include "Runtime/Mono/ScriptingTypes.h"

#include <memory>
#include <vector>

class GUIState;

struct GUIWindowRecord
{
    ~GUIWindowRecord();
    void ReleaseHandles();

    int32_t id = 0;
    ControlIDHistory history;
    Rectf rect;
    int32_t depth = -1;
    GUIContentRecord title;
    bool used = false;
    bool moved = false;
    bool forceRect = false;
    ScriptingGCHandle function = 0;
    ScriptingGCHandle skin = 0;
    ScriptingGCHandle style = 0;
    ColorRGBAf color, backgroundColor, contentColor;
    Matrix4x4f matrix;
    bool enabled = true;
};

struct GUIWindowSet
{
    std::vector<std::unique_ptr<GUIWindowRecord>> windows; // front first after a sort
    std::unique_ptr<GUIWindowRecord> modal;
    int32_t focusedID = -1;
    bool needsSort = false;
    GUIWindowRecord* current = nullptr;

    GUIWindowRecord* Find(int id);
    void Sort();
};

// Null until the first window is declared.
GUIWindowSet* GetGUIWindowSet(GUIState& state);

// The window's rectangle after the declaration; the given one when a second modal is refused.
Rectf DoWindow(GUIState& state, int id, const Rectf& rect, ScriptingObjectPtr function,
               const GUIContentRecord& title, ScriptingObjectPtr style, ScriptingObjectPtr skin,
               bool forceRect, bool modal);
void DragWindow(GUIState& state, const Rectf& rect);

// The window turn of the GUI manager: Begin runs the window the event is for, End draws the
// windows on a repaint and lays them out (forgetting undeclared ones) on a layout event.
void BeginWindows(GUIState& state, bool clip, bool allWindows);
void EndWindows(GUIState& state, bool allWindows);
void RepaintModalWindow(GUIState& state);
bool HasModalWindow(GUIState& state);

void FocusWindow(GUIState& state, int id);
// The window that has the keyboard focus, or null.
GUIWindowRecord* GetFocusedWindow(GUIState& state);
void BringWindowToFront(GUIState& state, int id);
void BringWindowToBack(GUIState& state, int id);
// (0, 0, 0, 0) for an ID without a window.
Rectf GetWindowRect(GUIState& state, int id);
void MoveWindow(GUIState& state, int id, const Rectf& rect);

// Runs one window: its tints and matrix, the background on a repaint, its clip and control IDs
// around its function, which the managed GUI.CallWindowDelegate calls.
void RunWindowOnGUI(GUIState& state, GUIWindowRecord& window);
