#pragma once

// The control IDs of one script's (or one window's) OnGUI: every request for an ID takes the next
// entry with the same hint, so the same control gets the same ID in the layout pass and in the
// event after it; a hint that no later entry has gets a new permanent ID. Alongside, the Tab
// bookkeeping of the pass: the first and last keyboard-focusable controls, and those just before
// and after the keyboard control.
//
// Entries not taken for kPruneAfterPasses passes are dropped (every kPruneAfterPasses passes), so
// a control whose hint changes every pass cannot grow the list without bound. A dropped entry was
// passed over by every request of those passes, so the IDs the live controls get do not change.
// Main thread.

#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

class GUIState;

// The managed FocusType: keyboard-focusable for 1; 2 (passive) never takes a pending name.
enum GUIFocusType : int
{
    kGUIFocusNameable = 0,
    kGUIFocusKeyboard = 1,
    kGUIFocusPassive = 2,
};

struct ControlIDEntry
{
    int32_t hint = 0;
    int32_t id = 0;
    bool focusable = false;
    Rectf rect{-1.0f, -1.0f, -1.0f, -1.0f};
    uint32_t lastPass = 0; // the pass that last took it
};

class ControlIDHistory
{
  public:
    enum TabState : int
    {
        kLookingForKeyboardControl = 1,
        kJustPassedKeyboardControl = 2,
        kFoundNextControl = 3,
    };
    static constexpr uint32_t kPruneAfterPasses = 16;

    // Starts a pass: read position 0, Tab state 1, no focusable IDs, not holding the keyboard
    // control; stale entries are dropped every kPruneAfterPasses passes.
    void Reset();
    // -1 during a used event.
    int GetNext(GUIState& state, int hint, int focusType);
    // The same, and the rectangle is kept in the entry unless the event is a layout or used one or
    // the control is not keyboard-focusable.
    int GetNextWithRect(GUIState& state, int hint, int focusType, const Rectf& rect);

    int GetFirstID() const { return m_FirstID; }
    int GetLastID() const { return m_LastID; }
    int GetBeforeID() const { return m_BeforeID; }
    int GetAfterID() const { return m_AfterID; }
    bool HoldsKeyboardControl() const { return m_HoldsKeyboardControl; }
    int GetTabState() const { return m_TabState; }
    const dynamic_array<ControlIDEntry>& GetEntries() const { return m_Entries; }

  private:
    ControlIDEntry* Take(GUIState& state, int hint, int focusType);
    void Prune();

    int m_TabState = kLookingForKeyboardControl;
    int32_t m_FirstID = -1;
    int32_t m_LastID = -1;
    int32_t m_BeforeID = -1;
    int32_t m_AfterID = -1;
    bool m_HoldsKeyboardControl = false;
    dynamic_array<ControlIDEntry> m_Entries{MemoryLabel::DynamicArray};
    size_t m_ReadPosition = 0;
    uint32_t m_Pass = 0;
};
