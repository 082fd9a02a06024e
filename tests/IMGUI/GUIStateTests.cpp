// The GUI state: control IDs that stay stable across passes (and a history that stays bounded
// when a hint changes every pass), named controls, Tab cycling and the event type controls see.
#include "tests/IMGUI/IMGUITestSupport.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
class GUIStateTest : public IMGUITest
{
  protected:
    // One pass asking for IDs with the hints, in order.
    std::vector<int> Pass(uint32_t type, const std::vector<int>& hints, ControlIDHistory* history = nullptr,
                          int focusType = kGUIFocusKeyboard)
    {
        BeginPass(type, Vector2f(0, 0), history);
        std::vector<int> ids;
        for (int hint : hints)
            ids.push_back(m_State->GetControlID(hint, focusType));
        EndPass();
        return ids;
    }
};
} // namespace

TEST_F(GUIStateTest, ControlIDsStayStableAcrossPasses)
{
    const std::vector<int> layout = Pass(kInputEventLayout, {10, 20, 30});
    for (int id : layout)
        EXPECT_GT(id, 0);
    EXPECT_EQ(Pass(kInputEventMouseDown, {10, 20, 30}), layout);
    // A control shown only now gets a fresh ID, and so do the controls after it in this pass (the
    // read position has moved to the end); the next pass gives all of them their old IDs again.
    const std::vector<int> inserted = Pass(kInputEventMouseDown, {10, 99, 20, 30});
    EXPECT_EQ(inserted[0], layout[0]);
    EXPECT_GT(inserted[1], layout[2]);
    EXPECT_GT(inserted[2], inserted[1]);
    EXPECT_GT(inserted[3], inserted[2]);
    EXPECT_EQ(Pass(kInputEventRepaint, {10, 20, 30}), layout);
    // A control left out is passed over; the others keep their IDs.
    const std::vector<int> leftOut = Pass(kInputEventRepaint, {10, 30});
    EXPECT_EQ(leftOut[0], layout[0]);
    EXPECT_EQ(leftOut[1], layout[2]);
    // A used event hands out -1; outside OnGUI every request is a fresh permanent ID.
    BeginPass(kInputEventUsed);
    EXPECT_EQ(m_State->GetControlID(10, kGUIFocusKeyboard), -1);
    EndPass();
    const int outside = m_State->GetControlID(10, kGUIFocusKeyboard);
    EXPECT_EQ(m_State->GetControlID(10, kGUIFocusKeyboard), outside + 1);
    EXPECT_EQ(GetPermanentControlID(), outside + 2);
}

// The last ID before the counter would overflow is handed out with an assert (where asserts are
// on); the counter starts again at 1.
TEST_F(GUIStateTest, ThePermanentCounterAssertsBeforeItWraps)
{
    GUIPersistentState& persistent = GetGUIPersistentState();
    const int32_t kept = persistent.nextPermanentControlID;
    persistent.nextPermanentControlID = std::numeric_limits<int32_t>::max() - 1;
    LogCapture capture;
    EXPECT_EQ(GetPermanentControlID(), std::numeric_limits<int32_t>::max() - 1);
    EXPECT_FALSE(capture.Contains("the permanent control IDs are used up"));
    EXPECT_EQ(GetPermanentControlID(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(capture.Contains("the permanent control IDs are used up"), VORNA_ASSERTS_ENABLED == 1);
    EXPECT_EQ(GetPermanentControlID(), 1);
    persistent.nextPermanentControlID = kept;
}

TEST_F(GUIStateTest, BeginOnGUIResetsTheTintsFlagsAndDepth)
{
    m_State->color = ColorRGBAf(1, 0, 0, 1);
    m_State->enabled = false;
    m_State->changed = true;
    m_State->depth = 7;
    BeginPass(kInputEventRepaint);
    EXPECT_EQ(m_State->color, ColorRGBAf(1, 1, 1, 1));
    EXPECT_TRUE(m_State->enabled);
    EXPECT_FALSE(m_State->changed);
    EXPECT_EQ(m_State->depth, 1);
    EXPECT_EQ(m_State->GetOnGUIDepth(), 1);
    EXPECT_EQ(m_State->GetCurrentHistory(), &m_History);
    EndPass();
    EXPECT_EQ(m_State->GetOnGUIDepth(), 0);
    EXPECT_EQ(m_State->GetCurrentHistory(), nullptr);
}

// One hint changes every pass (a label showing a timer): every pass appends the changing control
// and the one after it, and every 16 passes the entries no pass took for 16 passes go, so the
// history stays within two prune periods of appends; the controls before keep their IDs.
TEST_F(GUIStateTest, AChangingHintKeepsTheHistoryBounded)
{
    const std::vector<int> first = Pass(kInputEventRepaint, {1, 2, 1000, 3});
    size_t longest = 0;
    for (int pass = 1; pass <= 10000; ++pass)
    {
        const std::vector<int> ids = Pass(kInputEventRepaint, {1, 2, 1000 + pass, 3});
        ASSERT_EQ(ids[0], first[0]);
        ASSERT_EQ(ids[1], first[1]);
        longest = std::max(longest, m_History.GetEntries().size());
    }
    EXPECT_LE(longest, 2u + 2u * (2u * ControlIDHistory::kPruneAfterPasses + 1u));
}

TEST_F(GUIStateTest, NamedControls)
{
    BeginPass(kInputEventLayout);
    m_State->SetNextControlName("passive");
    const int passive = m_State->GetControlID(1, kGUIFocusPassive);
    EXPECT_TRUE(m_State->HasNextControlName());
    const int named = m_State->GetControlID(2, kGUIFocusKeyboard);
    EXPECT_FALSE(m_State->HasNextControlName());
    m_State->SetNextControlName("other");
    const int other = m_State->GetControlID(3, kGUIFocusNameable);
    EndPass();
    ASSERT_NE(m_State->GetNamedControls(), nullptr);
    EXPECT_EQ(m_State->GetNamedControls()->at("passive").controlID, named);
    EXPECT_EQ(m_State->GetNamedControls()->at("passive").windowID, -1);
    EXPECT_NE(passive, named);

    m_State->FocusControl("other");
    EXPECT_EQ(m_State->keyboardControl, other);
    EXPECT_EQ(m_State->GetNameOfFocusedControl(), "other");
    m_State->FocusControl("missing");
    EXPECT_EQ(m_State->keyboardControl, 0);
    EXPECT_EQ(m_State->GetNameOfFocusedControl(), "");

    // The named control made again under a new ID (and focused) has no name until it is set again.
    m_State->keyboardControl = named;
    EXPECT_EQ(m_State->GetNameOfFocusedControl(), "passive");
    m_State->keyboardControl = GetPermanentControlID();
    EXPECT_EQ(m_State->GetNameOfFocusedControl(), "");

    // Between events the focus state holds the names.
    GUIFocusState focus;
    focus.keyboardControl = other;
    focus.SaveFromGUIState(*m_State);
    EXPECT_EQ(m_State->GetNamedControls(), nullptr);
    focus.LoadIntoGUIState(*m_State);
    ASSERT_NE(m_State->GetNamedControls(), nullptr);
    EXPECT_EQ(m_State->GetNamedControls()->size(), 2u);
}

TEST_F(GUIStateTest, ANamedControlInsideAWindowFocusesItsWindow)
{
    m_State->windows = std::make_unique<GUIWindowSet>();
    GUIWindowSet& set = *m_State->windows;
    set.windows.push_back(std::make_unique<GUIWindowRecord>());
    set.windows.back()->id = 7;
    BeginPass(kInputEventLayout);
    set.current = set.windows.back().get();
    m_State->SetNextControlName("inside");
    const int inside = m_State->GetControlID(1, kGUIFocusKeyboard);
    set.current = nullptr;
    m_State->SetNextControlName("outside");
    m_State->GetControlID(2, kGUIFocusKeyboard);
    EndPass();
    EXPECT_EQ(m_State->GetNamedControls()->at("inside").windowID, 7);
    EXPECT_EQ(m_State->GetNamedControls()->at("outside").windowID, -1);

    m_State->FocusControl("inside");
    EXPECT_EQ(m_State->keyboardControl, inside);
    EXPECT_EQ(set.focusedID, 7);
    m_State->FocusControl("outside");
    EXPECT_EQ(set.focusedID, -1);
    m_State->FocusControl("inside");
    m_State->FocusControl("missing");
    EXPECT_EQ(m_State->keyboardControl, 0);
    EXPECT_EQ(set.focusedID, -1);
}

TEST_F(GUIStateTest, TabCyclesThroughTheHistoriesInDispatchOrder)
{
    ControlIDHistory firstScript, secondScript;
    const std::vector<int> a = Pass(kInputEventLayout, {1, 2}, &firstScript);
    const std::vector<int> b = Pass(kInputEventLayout, {3, 4}, &secondScript);
    const std::vector<ControlIDHistory*> histories = {&firstScript, &secondScript};
    // A key-down pass over both scripts, then Tab or Shift-Tab.
    auto cycle = [&](bool forward)
    {
        Pass(kInputEventKeyDown, {1, 2}, &firstScript);
        Pass(kInputEventKeyDown, {3, 4}, &secondScript);
        m_State->CycleKeyboardFocus(histories, forward);
        return m_State->keyboardControl;
    };
    struct Step
    {
        const char* name;
        int from;
        bool forward;
        int to;
    } steps[] = {
        {"tab with nothing focused", 0, true, a[0]},
        {"tab within a script", a[0], true, a[1]},
        {"tab into the next script", a[1], true, b[0]},
        {"tab past the last control wraps", b[1], true, a[0]},
        {"shift-tab with nothing focused", 0, false, b[1]},
        {"shift-tab within a script", b[1], false, b[0]},
        {"shift-tab into the previous script", b[0], false, a[1]},
        {"shift-tab before the first control wraps", a[0], false, b[1]},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        m_State->keyboardControl = step.from;
        EXPECT_EQ(cycle(step.forward), step.to);
    }
    // Controls that take no keyboard focus are not cycled through.
    ControlIDHistory plain;
    Pass(kInputEventKeyDown, {5}, &plain, kGUIFocusNameable);
    m_State->keyboardControl = 0;
    m_State->CycleKeyboardFocus({&plain}, true);
    EXPECT_EQ(m_State->keyboardControl, 0);
    // With the GUI disabled the key-down pass records nothing.
    BeginPass(kInputEventKeyDown, Vector2f(0, 0), &plain);
    m_State->enabled = false;
    m_State->GetControlID(6, kGUIFocusKeyboard);
    EndPass();
    EXPECT_EQ(plain.GetFirstID(), -1);
}

TEST_F(GUIStateTest, EventTypesAsControlsSeeThem)
{
    // The screen clip holds the mouse at (0, 0); a pushed rect far away does not.
    BeginPass(kInputEventMouseDown);
    InputEvent& event = Event();
    struct Case
    {
        const char* name;
        uint32_t type;
        bool enabled;
        bool inClip;
        int hot;
        int control; // -1: GetEventType
        int keyboard;
        uint32_t seen;
    } cases[] = {
        {"disabled repaint passes", kInputEventRepaint, false, true, 0, -1, 0, kInputEventRepaint},
        {"disabled layout passes", kInputEventLayout, false, true, 0, -1, 0, kInputEventLayout},
        {"disabled used passes", kInputEventUsed, false, true, 0, -1, 0, kInputEventUsed},
        {"disabled mouse down is ignored", kInputEventMouseDown, false, true, 0, -1, 0, kInputEventIgnore},
        {"disabled key down is ignored", kInputEventKeyDown, false, true, 0, -1, 0, kInputEventIgnore},
        {"mouse down outside the clip", kInputEventMouseDown, true, false, 0, -1, 0, kInputEventIgnore},
        {"type 9 outside the clip", 9, true, false, 0, -1, 0, kInputEventIgnore},
        {"mouse drag outside the clip", kInputEventMouseDrag, true, false, 0, -1, 0, kInputEventMouseDrag},
        {"mouse down inside", kInputEventMouseDown, true, true, 0, -1, 0, kInputEventMouseDown},
        {"no hot control: as the event", kInputEventMouseDown, true, false, 0, 5, 0, kInputEventIgnore},
        {"outside, to the hot control", kInputEventMouseDown, true, false, 5, 5, 0, kInputEventMouseDown},
        {"outside, to another control", kInputEventMouseDown, true, false, 5, 6, 0, kInputEventIgnore},
        {"drag outside, to another control", kInputEventMouseDrag, true, false, 5, 6, 0, kInputEventIgnore},
        {"inside, to another control", kInputEventMouseUp, true, true, 5, 6, 0, kInputEventMouseUp},
        {"key outside, to the keyboard control", kInputEventKeyDown, true, false, 5, 6, 6,
         kInputEventKeyDown},
        {"key outside, to a third control", kInputEventKeyUp, true, false, 5, 7, 6, kInputEventIgnore},
        {"hot, disabled", kInputEventScrollWheel, false, true, 5, 5, 0, kInputEventIgnore},
        {"hot, repaint passes", kInputEventRepaint, false, false, 5, 6, 0, kInputEventRepaint},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        event.mousePosition = Vector2f(0, 0);
        m_State->GetClipStack().BeginOnGUI(event);
        if (!row.inClip)
            m_State->GetClipStack().Push(event, Rectf(500, 500, 10, 10), Vector2f(0, 0), Vector2f(0, 0),
                                         false);
        ASSERT_EQ(m_State->GetClipStack().IsMouseInClip(), row.inClip);
        event.type = row.type;
        m_State->enabled = row.enabled;
        m_State->keyboardControl = row.keyboard;
        GetGUIPersistentState().hotControl = row.hot;
        const uint32_t seen = row.control < 0 ? GetEventType(*m_State, event)
                                              : GetEventTypeForControl(*m_State, event, row.control);
        EXPECT_EQ(seen, row.seen);
    }
    GetGUIPersistentState().hotControl = 0;
    m_State->enabled = true;
    m_State->GetClipStack().EndThroughException();
    m_State->EndOnGUI();
}
