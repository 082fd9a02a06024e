// The native label, button and toggle through sequences of events, each an OnGUI pass of its own.
#include "tests/IMGUI/IMGUITestSupport.h"

#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIModule.h"
#include "Runtime/IMGUI/GUIStyle.h"

#include <gtest/gtest.h>

namespace
{
// The fixture's state lives on between calls of Button, so a press in one call can be released in
// the next and a test reads as a sequence of events.
class GUIControlsTest : public IMGUITest
{
  protected:
    struct Step
    {
        uint32_t type;
        Vector2f mouse;
        int keyCode = 0;
    };
    struct Result
    {
        bool clicked;
        uint32_t typeAfter;
        // The control that holds the mouse after the step, 0 for none.
        int hot;
    };
    // Each step: a layout pass, then the step's event, both with the button.
    Result Button(const Step& step)
    {
        BeginPass(kInputEventLayout, step.mouse);
        DoButton(*m_State, m_Rect, m_Content, m_Style);
        EndPass();
        BeginPass(step.type, step.mouse);
        // Set after BeginPass, which puts the step's event in place, and before the button reads
        // it.
        Event().keyCode = (uint16_t)step.keyCode;
        const bool clicked = DoButton(*m_State, m_Rect, m_Content, m_Style);
        // Taken before the pass ends, so it shows what the button itself did: a consumed event has
        // turned into kInputEventUsed.
        const Result result{clicked, Event().type, GetGUIPersistentState().hotControl};
        EndPass();
        return result;
    }

    Rectf m_Rect{10, 10, 60, 20};
    GUIContentRecord m_Content = Content("OK");
    GUIStyle m_Style;
};

// The button covers x 10 to 70 and y 10 to 30, so the first point is on it and the second is clear
// of it.
const Vector2f kInside(20, 15);
const Vector2f kOutside(100, 100);
} // namespace

TEST_F(GUIControlsTest, ButtonClicksOnReleaseInsideAfterPressInside)
{
    Result down = Button({kInputEventMouseDown, kInside});
    EXPECT_FALSE(down.clicked);
    EXPECT_EQ(down.typeAfter, (uint32_t)kInputEventUsed);
    const int id = down.hot;
    EXPECT_GT(id, 0);
    Result drag = Button({kInputEventMouseDrag, kOutside});
    EXPECT_EQ(drag.typeAfter, (uint32_t)kInputEventUsed);
    // Leaving the rect does not release the button; it stays hot, which is why a release back
    // inside still clicks.
    EXPECT_EQ(drag.hot, id);
    m_State->changed = false;
    Result up = Button({kInputEventMouseUp, kInside});
    EXPECT_TRUE(up.clicked);
    EXPECT_EQ(up.hot, 0);
}

TEST_F(GUIControlsTest, ButtonSequencesWithoutAClick)
{
    // Press inside, drag out, release outside: no click, the hot control goes, both events used.
    Button({kInputEventMouseDown, kInside});
    Result drag = Button({kInputEventMouseDrag, kOutside});
    EXPECT_EQ(drag.typeAfter, (uint32_t)kInputEventUsed);
    Result up = Button({kInputEventMouseUp, kOutside});
    EXPECT_FALSE(up.clicked);
    EXPECT_EQ(up.typeAfter, (uint32_t)kInputEventUsed);
    EXPECT_EQ(up.hot, 0);
    // Press outside, release inside: the button never became hot.
    Result down = Button({kInputEventMouseDown, kOutside});
    // An event that keeps its type was not consumed and remains available to other controls.
    EXPECT_EQ(down.typeAfter, (uint32_t)kInputEventMouseDown);
    EXPECT_EQ(down.hot, 0);
    Result release = Button({kInputEventMouseUp, kInside});
    EXPECT_FALSE(release.clicked);
    EXPECT_EQ(release.typeAfter, (uint32_t)kInputEventMouseUp);
    EXPECT_FALSE(m_State->changed);
}

TEST_F(GUIControlsTest, SpaceClicksTheFocusedButton)
{
    BeginPass(kInputEventLayout);
    // Asked for with the button's hint, focus type and rect, so that this is the id the button
    // itself gets in the later passes. With another id the focus set below would not reach it.
    const int id = m_State->GetControlIDForRect(kGUIButtonHint, kGUIFocusNameable, m_Rect);
    EndPass();
    m_State->keyboardControl = id;
    // The mouse is off the button, so the click can come only from the keyboard focus. The second
    // key shows that focus alone does not click.
    Result space = Button({kInputEventKeyDown, kOutside, ' '});
    EXPECT_TRUE(space.clicked);
    EXPECT_EQ(space.typeAfter, (uint32_t)kInputEventUsed);
    EXPECT_TRUE(m_State->changed);
    Result other = Button({kInputEventKeyDown, kOutside, 'x'});
    EXPECT_FALSE(other.clicked);
}

TEST_F(GUIControlsTest, ToggleFlipsOnEveryClick)
{
    bool value = false;
    const bool first = value;
    for (int click = 0; click < 2; ++click)
    {
        for (uint32_t type : {kInputEventMouseDown, kInputEventMouseUp})
        {
            BeginPass(type, kInside);
            // Cleared before each event, so the check below ties the change to the release alone;
            // the press must leave it false.
            m_State->changed = false;
            value = DoToggle(*m_State, m_Rect, 42, value, m_Content, m_Style);
            EXPECT_EQ(m_State->changed, type == kInputEventMouseUp);
            EndPass();
        }
        // The first click must leave the value different from the initial false, the second
        // different from true, so it ends where it began.
        EXPECT_NE(value, click == 0 ? first : !first);
    }
    EXPECT_EQ(value, first);
}

// The first row is the only one that meets all the conditions; each other row breaks just one of
// them: event type, mouse position or visible clip.
TEST_F(GUIControlsTest, LabelSetsItsTooltipOnRepaintInsideTheVisibleClip)
{
    const GUIContentRecord tipped = Content("label", "tip");
    struct Row
    {
        const char* name;
        uint32_t type;
        Vector2f mouse;
        bool clipAway;
        bool tooltip;
    } rows[] = {
        {"repaint under the mouse", kInputEventRepaint, kInside, false, true},
        {"mouse down under the mouse", kInputEventMouseDown, kInside, false, false},
        {"repaint away from the mouse", kInputEventRepaint, kOutside, false, false},
        {"repaint outside the visible clip", kInputEventRepaint, kInside, true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        BeginPass(row.type, row.mouse);
        // A clip that shows only its own top left 5 x 5: the label under the mouse is cut away.
        if (row.clipAway)
            m_State->GetClipStack().Push(Event(), Rectf(0, 0, 5, 5), Vector2f(0, 0), Vector2f(0, 0), false);
        DoLabel(*m_State, m_Rect, tipped, m_Style);
        // Read while the pass is still open. The rows share one state, so the tooltip set by the
        // first must be gone by the second.
        EXPECT_EQ(m_State->GetMouseTooltip() != nullptr, row.tooltip);
        if (row.clipAway)
            m_State->GetClipStack().Pop(Event());
        EndPass();
    }
}

// Checked before, during and after a repaint, then in a layout pass, since being inside a pass is
// not enough by itself.
TEST_F(GUIControlsTest, TheModuleDrawsTheGUIOnlyDuringARepaint)
{
    GUIModule module;
    EXPECT_FALSE(module.IsDrawingGUI());
    BeginPass(kInputEventRepaint);
    EXPECT_TRUE(module.IsDrawingGUI());
    EndPass();
    EXPECT_FALSE(module.IsDrawingGUI());
    BeginPass(kInputEventLayout);
    EXPECT_FALSE(module.IsDrawingGUI());
    EndPass();
}
