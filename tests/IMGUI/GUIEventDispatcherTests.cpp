// The GUI manager with native fake OnGUI callers in place of scripts: depth order, input front to
// back until used, repaint back to front, one Layout pass per dispatched event, scripts without
// the automatic layout, the dialog that takes every event, and Tab focus.

#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Services/InputEventQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Drives a GUIEventDispatcher through a table of plain functions, so that a test can read back
// which behaviours were called, in what order and with which event type. AddScript makes a
// behaviour, maps it to its FakeScript in s_Fakes and links its GUI node; a dispatch then comes
// back through FakeOnGUI, which finds the record, logs the call in s_Calls and reports whether the
// event was used. The lookups throw for a behaviour that is not in the map, so mapping has to come
// before dispatching. The map, the log and the dialog pointer are shared by the tests, so the
// fixture resets them around each one.
struct FakeScript
{
    std::string name;
    int depth = 1;
    bool usesLayout = true;
    // Uses the event when it has this type (none by default).
    uint32_t usesType = 0xffffffffu;
    // Runs during each call, inside the script's pass.
    std::function<void(GUIState&)> onGUI;
    // FakeOnGUI hands this history to BeginOnGUI and FakeHistory returns the same object, so the
    // IDs recorded in a pass are the ones the Tab walk finds.
    ControlIDHistory history;
};

// Holds borrowed pointers on both sides: the fixture's m_Scripts owns the records, and the
// behaviours are destroyed by the fixture.
std::map<const MonoBehaviour*, FakeScript*> s_Fakes;
std::vector<std::string> s_Calls;
MonoBehaviour* s_Dialog = nullptr;

const char* TypeName(uint32_t type)
{
    switch (type)
    {
    case kInputEventMouseDown:
        return "down";
    case kInputEventMouseUp:
        return "up";
    case kInputEventKeyDown:
        return "key";
    case kInputEventRepaint:
        return "repaint";
    case kInputEventLayout:
        return "layout";
    default:
        return "other";
    }
}

// Returns true once the event's type has become "used", which is what ends an input walk.
bool FakeOnGUI(MonoBehaviour& script, bool layout, int)
{
    FakeScript& fake = *s_Fakes.at(&script);
    GUIState& state = *GetGUIState();
    InputEvent& event = state.GetCurrentEvent();
    // Logged before the type can change to "used", so the entry shows the type as it was
    // dispatched. A mouse-down without the automatic layout reads "plain0:down!", one with it
    // "a:down".
    s_Calls.push_back(fake.name + ":" + TypeName(event.type) + (layout ? "" : "!"));
    state.BeginOnGUI(&fake.history);
    // Set after BeginOnGUI, which puts the depth back to 1.
    state.depth = fake.depth;
    if (fake.onGUI)
        fake.onGUI(state);
    // Compared with the current type, so a script that uses mouse-downs leaves the Layout pass
    // before them untouched.
    if (event.type == fake.usesType)
        event.type = kInputEventUsed;
    // The depth is carried across EndOnGUI, so the caller finds the script's own value in the
    // state after the call returns.
    const int depth = state.depth;
    state.EndOnGUI();
    state.depth = depth;
    return event.type == kInputEventUsed;
}

ControlIDHistory& FakeHistory(MonoBehaviour& script)
{
    return s_Fakes.at(&script)->history;
}

bool FakeUsesLayout(const MonoBehaviour& script)
{
    return s_Fakes.at(&script)->usesLayout;
}

// The last entry reads s_Dialog at the time of the call, so a test can name a dialog after the
// dispatcher has been built.
const OnGUIScriptCalls kFakeCalls = {&FakeOnGUI, &FakeHistory, &FakeUsesLayout, nullptr,
                                     [] { return s_Dialog; }};

InputEvent MakeEvent(uint32_t type, float x = 0.0f, float y = 0.0f)
{
    InputEvent event;
    event.type = type;
    event.mousePosition = Vector2f(x, y);
    return event;
}

class GUIEventDispatcherTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_State = CreateGUIState();
        s_Calls.clear();
        s_Dialog = nullptr;
    }
    void TearDown() override
    {
        // The dispatcher goes first, while the behaviours whose nodes it linked still exist. The
        // map is emptied before the fixture's members free the records it points to.
        m_Dispatcher.reset();
        for (MonoBehaviour* behaviour : m_Behaviours)
            DestroyObjectImmediate(behaviour);
        s_Fakes.clear();
        DestroyGUIState();
    }

    // A fake script that joins the dispatcher (join = false: made but not joined).
    FakeScript& AddScript(const std::string& name, int depth = 1, bool join = true)
    {
        auto fake = std::make_unique<FakeScript>();
        fake->name = name;
        // Joining passes only the node, not this depth. The dispatcher sees it in the state after
        // a call, so the Layout pass is what gives the first event its right order.
        fake->depth = depth;
        MonoBehaviour* behaviour = CreateObjectFromCode<MonoBehaviour>();
        m_Behaviours.push_back(behaviour);
        s_Fakes[behaviour] = fake.get();
        if (join)
            m_Dispatcher->AddOnGUIScript(behaviour->GetGUINode());
        // The records sit behind unique_ptr, so references returned earlier stay valid when the
        // vector grows.
        m_Scripts.push_back(std::move(fake));
        return *m_Scripts.back();
    }
    // The index counts AddScript calls, including scripts that did not join.
    MonoBehaviour* Behaviour(size_t index) { return m_Behaviours[index]; }

    // The keyboard focus lives between events in the dispatcher: a script sets it during a repaint.
    void FocusDuringARepaint(FakeScript& script, int controlID)
    {
        script.onGUI = [controlID](GUIState& state) { state.keyboardControl = controlID; };
        m_Dispatcher->DispatchEvent(MakeEvent(kInputEventRepaint), false);
        // Removed so that later passes do not set the focus again, which would hide whether an
        // event kept or cleared it.
        script.onGUI = nullptr;
        s_Calls.clear();
    }

    // The calls of the event pass, without the Layout calls before it.
    static std::vector<std::string> EventCalls()
    {
        std::vector<std::string> calls;
        for (const std::string& call : s_Calls)
        {
            if (call.find(":layout") == std::string::npos)
                calls.push_back(call);
        }
        return calls;
    }

    GUIState* m_State = nullptr;
    // Constructed with the fixture, before SetUp creates the GUI state.
    std::unique_ptr<GUIEventDispatcher> m_Dispatcher = std::make_unique<GUIEventDispatcher>(kFakeCalls);
    std::vector<MonoBehaviour*> m_Behaviours;
    std::vector<std::unique_ptr<FakeScript>> m_Scripts;
};

TEST_F(GUIEventDispatcherTest, WithoutScriptsNothingIsCalledAndTheMouseIsNotUsed)
{
    // Starts set, so that a flag left standing in the state would show up as a use by this
    // mouse-down.
    m_State->mouseUsed = true;
    m_Dispatcher->DispatchEvent(MakeEvent(kInputEventMouseDown), true);
    EXPECT_TRUE(s_Calls.empty());
    EXPECT_FALSE(m_Dispatcher->GetMouseUsed());
}

TEST_F(GUIEventDispatcherTest, InputGoesFrontToBackAndRepaintBackToFrontByDepth)
{
    struct Row
    {
        const char* label;
        std::vector<int> depths;
        std::vector<std::string> input;
        std::vector<std::string> repaint;
    };
    // Repaint is the exact reverse of input, ties included. Depths 1, 0, 1 give s1 first, then s0
    // and s2 in joining order; reversed, that is s2, s0, s1.
    const Row rows[] = {
        {"equal depths keep the joining order", {1, 1}, {"s0:down", "s1:down"}, {"s1:repaint", "s0:repaint"}},
        {"lower depth is nearer",
         {1, 0, 1},
         {"s1:down", "s0:down", "s2:down"},
         {"s2:repaint", "s0:repaint", "s1:repaint"}},
        {"negative depths",
         {3, -2, 0},
         {"s1:down", "s2:down", "s0:down"},
         {"s0:repaint", "s2:repaint", "s1:repaint"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        // A new dispatcher for each row starts with an empty list, so the scripts of earlier rows
        // cannot take part.
        m_Dispatcher = std::make_unique<GUIEventDispatcher>(kFakeCalls);
        for (size_t i = 0; i < row.depths.size(); ++i)
            AddScript("s" + std::to_string(i), row.depths[i]);
        s_Calls.clear();
        m_Dispatcher->DispatchEvent(MakeEvent(kInputEventMouseDown), true);
        EXPECT_EQ(EventCalls(), row.input);
        s_Calls.clear();
        m_Dispatcher->DispatchEvent(MakeEvent(kInputEventRepaint), false);
        EXPECT_EQ(EventCalls(), row.repaint);
        // Cleans up in the order TearDown uses. Emptying m_Behaviours also keeps TearDown from
        // destroying the same objects a second time.
        m_Dispatcher.reset();
        for (MonoBehaviour* behaviour : m_Behaviours)
            DestroyObjectImmediate(behaviour);
        m_Behaviours.clear();
        s_Fakes.clear();
        m_Scripts.clear();
    }
}

TEST_F(GUIEventDispatcherTest, EveryScriptGetsALayoutPassInJoiningOrderBeforeTheEvent)
{
    AddScript("a", 2);
    AddScript("b", 0);
    m_Dispatcher->DispatchEvent(MakeEvent(kInputEventMouseUp), true);
    // "a" joined first and so leads the Layout pass, but its depth of 2 puts it behind "b" at 0
    // for the event itself.
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"a:layout", "b:layout", "b:up", "a:up"}));
    // The event's own type is back once the layout pass is over.
    EXPECT_EQ(m_State->GetCurrentEvent().type, kInputEventMouseUp);
}

TEST_F(GUIEventDispatcherTest, TheFirstScriptThatUsesAnInputEventStopsTheWalk)
{
    AddScript("back", 2);
    FakeScript& front = AddScript("front", 0);
    front.usesType = kInputEventMouseDown;
    FocusDuringARepaint(front, 7);
    m_Dispatcher->DispatchEvent(MakeEvent(kInputEventMouseDown), true);
    EXPECT_EQ(EventCalls(), (std::vector<std::string>{"front:down"}));
    EXPECT_TRUE(m_Dispatcher->GetMouseUsed());
    // A used mouse-down keeps the keyboard focus.
    m_Dispatcher->DispatchEvent(MakeEvent(kInputEventRepaint), false);
    // Checked after a further repaint, so the 7 has to survive from the mouse-down into the next
    // event.
    EXPECT_EQ(m_State->keyboardControl, 7);
    // The repaint clears the mouse use and reaches every script, used or not.
    EXPECT_FALSE(m_Dispatcher->GetMouseUsed());
}

TEST_F(GUIEventDispatcherTest, AnUnusedMouseDownClearsTheKeyboardControl)
{
    FakeScript& script = AddScript("a");
    FocusDuringARepaint(script, 7);
    // This repaint shows that the focus lasts between events by itself, so the 0 found later comes
    // from the mouse-down.
    m_Dispatcher->DispatchEvent(MakeEvent(kInputEventRepaint), false);
    EXPECT_EQ(m_State->keyboardControl, 7);
    m_Dispatcher->DispatchEvent(MakeEvent(kInputEventMouseDown), true);
    m_Dispatcher->DispatchEvent(MakeEvent(kInputEventRepaint), false);
    EXPECT_EQ(m_State->keyboardControl, 0);
    EXPECT_FALSE(m_Dispatcher->GetMouseUsed());
}

TEST_F(GUIEventDispatcherTest, QueuedEventsGetOneLayoutPassEachAndMouseMovesAreSkipped)
{
    AddScript("a");
    InputEventQueue queue;
    queue.Push(MakeEvent(kInputEventMouseDown, 5, 6));
    queue.Push(MakeEvent(kInputEventMouseMove, 7, 8));
    queue.Push(MakeEvent(kInputEventMouseUp, 9, 10));
    queue.Push(MakeEvent(kInputEventMouseMove, 11, 12));
    // The clock is read at each input event as it is dispatched, never for a move.
    static int s_Reads;
    // Static storage lets the lambda count without a capture, but the value would outlast a
    // repeated run of the test, hence the reset.
    s_Reads = 0;
    m_Dispatcher->DispatchQueuedEvents(queue, [] { return 1.25f * static_cast<float>(++s_Reads); });
    m_Dispatcher->Repaint();
    EXPECT_EQ(s_Calls,
              (std::vector<std::string>{"a:layout", "a:down", "a:layout", "a:up", "a:layout", "a:repaint"}));
    EXPECT_EQ(s_Reads, 2);
    // Two reads, one for each button event: 1.25 for the down and 2 * 1.25 = 2.5 for the up.
    EXPECT_FLOAT_EQ(m_Dispatcher->GetLastInputEventTime(), 2.5f);
    // The repaint takes the last queued event's position, a move included.
    EXPECT_EQ(m_Dispatcher->GetLastQueuedEvent().mousePosition.x, 11.0f);
    EXPECT_EQ(m_State->GetCurrentEvent().mousePosition.y, 12.0f);
}

TEST_F(GUIEventDispatcherTest, AFrameWithoutInputRepaintsAtTheLastPositionSeen)
{
    AddScript("a");
    InputEventQueue queue;
    queue.Push(MakeEvent(kInputEventMouseDown, 40, 50));
    m_Dispatcher->DispatchQueuedEvents(queue, [] { return 1.0f; });
    InputEventQueue empty;
    // With nothing queued this clock is not read, so the time stays at 1.0 and the position at the
    // mouse-down's.
    m_Dispatcher->DispatchQueuedEvents(empty, [] { return 2.0f; });
    m_Dispatcher->Repaint();
    EXPECT_EQ(m_State->GetCurrentEvent().type, kInputEventRepaint);
    EXPECT_EQ(m_State->GetCurrentEvent().mousePosition.x, 40.0f);
    EXPECT_FLOAT_EQ(m_Dispatcher->GetLastInputEventTime(), 1.0f);
}

TEST_F(GUIEventDispatcherTest, ScriptsWithoutTheLayoutAreCalledFirstInListOrderUntilOneUsesTheEvent)
{
    AddScript("plain0", 1).usesLayout = false;
    FakeScript& user = AddScript("plain1", 1);
    user.usesLayout = false;
    user.usesType = kInputEventMouseDown;
    AddScript("plain2", 1).usesLayout = false;
    AddScript("laid", 0);
    // "laid" is nearer by depth, yet the plain scripts get the event before it. "plain0" lets it
    // pass, "plain1" uses it, and "plain2" is not reached.
    m_Dispatcher->DispatchEvent(MakeEvent(kInputEventMouseDown), true);
    // The layout script still gets its Layout pass, but not the used event.
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"plain0:down!", "plain1:down!", "laid:layout"}));
}

TEST_F(GUIEventDispatcherTest, APendingDialogTakesEveryEventAlone)
{
    AddScript("a");
    // Not joined, so its calls can come only through s_Dialog; it is still in the map, where
    // FakeOnGUI looks it up.
    AddScript("dialog", 1, false);
    s_Dialog = Behaviour(1);
    m_Dispatcher->DispatchEvent(MakeEvent(kInputEventMouseDown), true);
    m_Dispatcher->DispatchEvent(MakeEvent(kInputEventRepaint), false);
    // The joined script "a" gets no Layout pass either while the dialog is pending.
    EXPECT_EQ(s_Calls,
              (std::vector<std::string>{"dialog:layout", "dialog:down", "dialog:layout", "dialog:repaint"}));
}

TEST_F(GUIEventDispatcherTest, AScriptThatLeavesDuringTheWalkIsNotCalledAgain)
{
    FakeScript& first = AddScript("first", 1);
    AddScript("second", 1);
    // Runs in each call of "first", Layout passes included, so Unlink is also called on a node
    // that has already left the list.
    first.onGUI = [this](GUIState&) { Behaviour(1)->GetGUINode().Unlink(); };
    m_Dispatcher->DispatchEvent(MakeEvent(kInputEventRepaint), false);
    // The second still had its Layout pass and its node, but leaves the list for later events.
    s_Calls.clear();
    m_Dispatcher->DispatchEvent(MakeEvent(kInputEventRepaint), false);
    EXPECT_EQ(s_Calls, (std::vector<std::string>{"first:layout", "first:repaint"}));
}

TEST_F(GUIEventDispatcherTest, AnUnusedTabMovesTheKeyboardFocusOverTheScriptsInDepthOrder)
{
    // Each script has two keyboard controls; the depth-0 script comes first.
    std::vector<int> ids;
    auto controls = [&ids](GUIState& state)
    {
        ids.push_back(state.GetControlID(11, kGUIFocusKeyboard));
        ids.push_back(state.GetControlID(12, kGUIFocusKeyboard));
    };
    // Both scripts hold copies of the lambda that append to the same vector, and they can share
    // hints because each has its own history.
    AddScript("back", 1).onGUI = controls;
    AddScript("front", 0).onGUI = controls;
    m_Dispatcher->DispatchEvent(MakeEvent(kInputEventRepaint), false);
    // The Layout pass runs in joining order.
    ASSERT_EQ(ids.size(), 8u);
    // Two scripts with two controls over two passes make the eight IDs; the first four come from
    // the Layout pass, "back" before "front". They are copied out because the Tab events below
    // append to the vector again.
    const int back0 = ids[0], front0 = ids[2], front1 = ids[3];

    InputEvent tab = MakeEvent(kInputEventKeyDown);
    tab.keyCode = 9;
    m_Dispatcher->DispatchEvent(tab, true);
    EXPECT_EQ(m_State->keyboardControl, front0);
    m_Dispatcher->DispatchEvent(tab, true);
    EXPECT_EQ(m_State->keyboardControl, front1);
    m_Dispatcher->DispatchEvent(tab, true);
    EXPECT_EQ(m_State->keyboardControl, back0);
    InputEvent shiftTab = tab;
    shiftTab.modifiers = 1;
    m_Dispatcher->DispatchEvent(shiftTab, true);
    // Backwards from back0, the first control of the farther script, leads to front1, the last
    // control of the nearer one.
    EXPECT_EQ(m_State->keyboardControl, front1);
}

TEST_F(GUIEventDispatcherTest, AUsedTabLeavesTheFocusAlone)
{
    FakeScript& script = AddScript("a");
    script.usesType = kInputEventKeyDown;
    // The control is registered before the fake uses the key, so there is something to focus and
    // only the use keeps the focus at 0.
    script.onGUI = [](GUIState& state) { state.GetControlID(11, kGUIFocusKeyboard); };
    InputEvent tab = MakeEvent(kInputEventKeyDown);
    tab.keyCode = 9;
    m_Dispatcher->DispatchEvent(tab, true);
    EXPECT_EQ(m_State->keyboardControl, 0);
}
} // namespace
