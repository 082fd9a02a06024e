// Styles: their defaults, copies, serialized order and font, the state a control draws in, and
// what Draw puts on the recording device.
#include "tests/IMGUI/IMGUITestSupport.h"

#include "Runtime/IMGUI/GUIResources.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenerator.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/TexEnvState.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Textures/Texture2D.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace
{
// Checks GUI styles as plain data, as a choice of font and state, and as recorded draws. The
// fixture builds a style with one background, and counts the chunks a draw adds to the recording
// device. The drawing tests run between BeginPass and EndPass with a repaint event, and look at
// the newest chunk or at the blend material afterwards. The default font, the hot control and the
// enabled flag live outside the style, so a change to them affects later calls until they are set
// again.
class GUIStyleTest : public IMGUITest
{
  protected:
    // A style whose normal state has a background; the others as given.
    GUIStyle MakeStyle()
    {
        GUIStyle style;
        style.m_Normal.background = MakeTexture(8, 8);
        return style;
    }
    // Returns the chunks this one draw added, because the device still holds those of earlier
    // draws. All four flags are false, which leaves the normal state.
    int DrawnChunks(const GUIStyle& style, const Rectf& rect, const GUIContentRecord& content)
    {
        const size_t before = m_Device->chunks.size();
        style.Draw(*m_State, rect, content, false, false, false, false);
        return (int)(m_Device->chunks.size() - before);
    }
};
} // namespace

TEST_F(GUIStyleTest, DefaultsAndCopies)
{
    GUIStyle style;
    EXPECT_TRUE(style.m_RichText);
    EXPECT_TRUE(style.m_StretchWidth);
    EXPECT_FALSE(style.m_StretchHeight);
    EXPECT_FALSE(style.m_WordWrap);
    EXPECT_EQ(style.m_Name, "");
    for (int index = 0; index < GUIStyle::kStateCount; ++index)
    {
        const GUIStyleState* state = style.GetStyleStatePtr(index);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->textColor, ColorRGBAf(0, 0, 0, 1));
        EXPECT_TRUE(state->background.IsNull());
    }
    // Indexes past either end give null instead of a neighbouring field. The eight states use 0 to
    // 7, so 8 is the first one out of range; for the four rect offsets below it is 4.
    EXPECT_EQ(style.GetStyleStatePtr(8), nullptr);
    EXPECT_EQ(style.GetStyleStatePtr(-1), nullptr);
    EXPECT_EQ(style.GetRectOffsetPtr(GUIStyle::kOverflow), &style.m_Overflow);
    EXPECT_EQ(style.GetRectOffsetPtr(4), nullptr);
    EXPECT_FALSE(style.AssignRectOffset(4, RectOffset{1, 2, 3, 4}));
    // The values run left, right, top, bottom: 1 + 2 gives the horizontal 3, and 3 + 4 the
    // vertical 7.
    ASSERT_TRUE(style.AssignRectOffset(GUIStyle::kPadding, RectOffset{1, 2, 3, 4}));
    EXPECT_EQ(style.m_Padding.GetHorizontal(), 3);
    EXPECT_EQ(style.m_Padding.GetVertical(), 7);

    // A copy has its own states.
    style.m_ClipOffset = Vector2f(3, 4);
    GUIStyle copy(style);
    copy.m_Normal.textColor = ColorRGBAf(1, 0, 0, 1);
    EXPECT_EQ(style.m_Normal.textColor, ColorRGBAf(0, 0, 0, 1));
    // m_ClipOffset isn't among the serialized fields listed further down, so a copy made through
    // the serialized data would lose it.
    EXPECT_EQ(copy.m_ClipOffset, Vector2f(3, 4));
    EXPECT_EQ(copy.m_Padding.bottom, 4);
}

// Add grows a rect outwards and Remove shrinks it by the same values. With left 2, right 3, top 4
// and bottom 5, Add moves the corner (10, 10) to (8, 6) and the size 100 x 50 to 105 x 59; Remove
// gives (12, 14) and 95 x 41.
TEST(RectOffset, AddAndRemove)
{
    const RectOffset offset{2, 3, 4, 5};
    EXPECT_EQ(offset.Add(Rectf(10, 10, 100, 50)), Rectf(8, 6, 105, 59));
    EXPECT_EQ(offset.Remove(Rectf(10, 10, 100, 50)), Rectf(12, 14, 95, 41));
}

// The generator records the name, type and flags of each field the style transfers. The order
// recorded is the order of the data, so moving a field in the transfer changes the layout and
// fails here.
TEST(GUIStyleSerialization, SizeAndStyleFollowTheFont)
{
    GUIStyle style;
    TypeTree tree;
    TypeTreeGenerator generator(tree, 0);
    generator.Transfer(style, "m_Style");
    EXPECT_EQ(tree.m_Type, "GUIStyle");
    std::vector<std::string> fields;
    std::vector<std::string> aligned;
    for (const TypeTree& child : tree.m_Children)
    {
        fields.push_back(child.m_Name + ":" + child.m_Type);
        if (child.m_MetaFlag & kAlignBytesMetaFlag)
            aligned.push_back(child.m_Name);
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"m_Name:string",
                                                "m_Normal:GUIStyleState",
                                                "m_Hover:GUIStyleState",
                                                "m_Active:GUIStyleState",
                                                "m_Focused:GUIStyleState",
                                                "m_OnNormal:GUIStyleState",
                                                "m_OnHover:GUIStyleState",
                                                "m_OnActive:GUIStyleState",
                                                "m_OnFocused:GUIStyleState",
                                                "m_Border:RectOffset",
                                                "m_Margin:RectOffset",
                                                "m_Padding:RectOffset",
                                                "m_Overflow:RectOffset",
                                                "m_Font:PPtr<Font>",
                                                "m_FontSize:int",
                                                "m_FontStyle:int",
                                                "m_Alignment:int",
                                                "m_WordWrap:bool",
                                                "m_RichText:bool",
                                                "m_TextClipping:int",
                                                "m_ImagePosition:int",
                                                "m_ContentOffset:Vector2f",
                                                "m_FixedWidth:float",
                                                "m_FixedHeight:float",
                                                "m_StretchWidth:bool",
                                                "m_StretchHeight:bool"}));
    // The bools come in pairs, m_WordWrap with m_RichText and m_StretchWidth with m_StretchHeight.
    // The flag sits on the second of each pair, so the two stay packed together and what follows
    // starts aligned.
    EXPECT_EQ(aligned, (std::vector<std::string>{"m_RichText", "m_StretchHeight"}));
    std::vector<std::string> state;
    for (const TypeTree& child : std::next(tree.m_Children.begin())->m_Children)
        state.push_back(child.m_Name + ":" + child.m_Type);
    EXPECT_EQ(state, (std::vector<std::string>{"m_Background:PPtr<Texture2D>", "m_TextColor:ColorRGBA"}));
}

// The style's own font wins over the default font, which wins over the built-in one. Each step
// adds or removes one of them.
TEST_F(GUIStyleTest, FontChoice)
{
    GUIStyle style;
    // No font anywhere: null, and the missing built-in font is reported.
    EXPECT_EQ(style.GetCurrentFont(), nullptr);
    Font& fallback = MakeStaticFont();
    // The default font is static and shared by all styles, so it has to be null again before the
    // test ends, or styles in later tests would find it.
    GUIStyle::SetDefaultFont(&fallback);
    EXPECT_EQ(style.GetCurrentFont(), &fallback);
    Font& own = MakeStaticFont(6.0f);
    style.m_Font = &own;
    EXPECT_EQ(style.GetCurrentFont(), &own);
    EXPECT_FLOAT_EQ(style.GetLineHeight(), 10.0f);
    // A default font that is gone falls back to the built-in one (here none).
    style.m_Font = PPtr<Font>();
    GUIStyle::SetDefaultFont(nullptr);
    EXPECT_EQ(style.GetCurrentFont(), nullptr);
    EXPECT_EQ(style.GetLineHeight(), 0.0f);
}

TEST_F(GUIStyleTest, StateChoice)
{
    GUIStyle style = MakeStyle();
    // Only the normal state has a background: everything draws it.
    for (int flags = 0; flags < 16; ++flags)
        EXPECT_EQ(&style.GetStyleState(*m_State, flags & 1, flags & 2, false, flags & 4), &style.m_Normal);
    // On without any on-background falls back to normal, not to nothing.
    EXPECT_EQ(&style.GetStyleState(*m_State, true, true, true, true), &style.m_Normal);

    // m_OnFocused is left out because the last row of the table needs it without a background. The
    // on-backgrounds set here also make the on flag count, where above it fell back to normal.
    for (GUIStyleState* state : {&style.m_Hover, &style.m_Active, &style.m_Focused, &style.m_OnNormal,
                                 &style.m_OnHover, &style.m_OnActive})
        state->background = MakeTexture(8, 8);
    struct Row
    {
        const char* name;
        bool hover, active, on, focus;
        const GUIStyleState* expected;
    } rows[] = {
        {"nothing", false, false, false, false, &style.m_Normal},
        {"hover", true, false, false, false, &style.m_Hover},
        {"active without hover", false, true, false, false, &style.m_Normal},
        {"active and hover", true, true, false, false, &style.m_Active},
        {"focus", false, false, false, true, &style.m_Focused},
        {"focus and hover", true, false, false, true, &style.m_Focused},
        {"on", false, false, true, false, &style.m_OnNormal},
        {"on and hover", true, false, true, false, &style.m_OnHover},
        {"on and active", true, true, true, false, &style.m_OnActive},
        // Without an on-focused background a focused control shows its (on-)hover state.
        {"on and focus", false, false, true, true, &style.m_OnHover},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(&style.GetStyleState(*m_State, row.hover, row.active, row.on, row.focus), row.expected);
    }
    // A disabled GUI draws (on-)normal whatever the flags.
    m_State->enabled = false;
    // Hover, active and focus are all set and have backgrounds of their own, yet only the on flag
    // still makes a difference.
    EXPECT_EQ(&style.GetStyleState(*m_State, true, true, false, true), &style.m_Normal);
    EXPECT_EQ(&style.GetStyleState(*m_State, true, true, true, true), &style.m_OnNormal);
}

TEST_F(GUIStyleTest, DrawCullsOnlyVertically)
{
    GUIStyle style = MakeStyle();
    style.m_Border = RectOffset{2, 2, 2, 2};
    BeginPass(kInputEventRepaint);
    // Rects from here on are relative to this 100 x 100 group. The first two lie outside its
    // height, at y -40 to -20 and 130 to 150, and record nothing. The next two lie outside its
    // width, at x -80 to -50 and 140 to 170, and still record a chunk.
    m_State->GetClipStack().Push(Event(), Rectf(50, 50, 100, 100), Vector2f(0, 0), Vector2f(0, 0), false);
    const GUIContentRecord none;
    EXPECT_EQ(DrawnChunks(style, Rectf(10, -40, 30, 20), none), 0); // above
    EXPECT_EQ(DrawnChunks(style, Rectf(10, 130, 30, 20), none), 0); // below
    EXPECT_EQ(DrawnChunks(style, Rectf(-80, 10, 30, 20), none), 1); // left: masked by the clip texture
    EXPECT_EQ(DrawnChunks(style, Rectf(140, 10, 30, 20), none), 1); // right
    // A nine-slice of the pixel-snapped rect grown by the overflow.
    style.m_Overflow = RectOffset{1, 1, 1, 1};
    // The corner (10.4, 10.6) snaps to (10, 11), and the overflow of 1 moves it to (9, 10). The
    // vertices stay in the group's coordinates: x is 9, not 59.
    ASSERT_EQ(DrawnChunks(style, Rectf(10.4f, 10.6f, 30, 20), none), 1);
    const GUIChunkRecorder::Chunk& chunk = m_Device->chunks.back();
    // Four rows of four vertices make the nine-slice. Vertex 0 lies on the left edge and vertex 15
    // on the top one, so each gives one coordinate of the grown corner.
    ASSERT_EQ(chunk.vertices.size(), 16u);
    EXPECT_EQ(chunk.vertices[0].position.x, 9.0f);
    EXPECT_EQ(chunk.vertices[15].position.y, 10.0f);
    EXPECT_EQ(chunk.vertices[0].color, ColorRGBA32(255, 255, 255, 255));
    // Disabled: the same at half alpha.
    m_State->enabled = false;
    ASSERT_EQ(DrawnChunks(style, Rectf(10, 10, 30, 20), none), 1);
    // Half of 255 is 127.5, which rounds to 128.
    EXPECT_EQ(m_Device->chunks.back().vertices[0].color, ColorRGBA32(255, 255, 255, 128));
    m_State->GetClipStack().Pop(Event());
    EndPass();
}

TEST_F(GUIStyleTest, DrawForControlFlagsAndTooltips)
{
    GUIStyle style = MakeStyle();
    Texture2D* hover = MakeTexture(8, 8);
    Texture2D* active = MakeTexture(8, 8);
    style.m_Hover.background = hover;
    style.m_Active.background = active;
    const Rectf rect(10, 10, 50, 20);
    const GUIContentRecord content = Content("", "tip");
    // The background the blend material drew last.
    auto drawn = []() -> const Shadeline::TexEnvTexture*
    {
        // The material keeps the texture it was last given, so this has to be read after
        // DrawForControl and before anything else draws with it. A property that isn't set gives
        // null, which matches no row.
        static const int s_MainTex = FastPropertyName::GetID("_MainTex");
        const Shadeline::TexEnvState* state =
            GetGUIBlendMaterial()->GetPropertySheet()->FindTexEnvState(s_MainTex);
        return state != nullptr ? state->GetTexture() : nullptr;
    };
    // The control has id 7 and spans x 10 to 60, so a mouse at x 20 is inside and at 90 outside.
    // While control 99 is hot the hover look goes away but the tooltip stays. A pressed control
    // keeps its tooltip even when the mouse has left it.
    struct Row
    {
        const char* name;
        Vector2f mouse;
        int hot;
        int keyboard;
        const Texture2D* background;
        bool mouseTooltip;
        bool keyTooltip;
    } rows[] = {
        {"under the mouse", Vector2f(20, 15), 0, 0, hover, true, false},
        {"pressed", Vector2f(20, 15), 7, 0, active, true, false},
        {"another control is hot", Vector2f(20, 15), 99, 0, style.m_Normal.background, true, false},
        {"pressed, dragged out", Vector2f(90, 15), 7, 0, style.m_Normal.background, true, false},
        // No focused background: keyboard focus shows the hover state.
        {"away, with keyboard focus", Vector2f(90, 15), 0, 7, hover, false, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        BeginPass(kInputEventRepaint, row.mouse);
        GetGUIPersistentState().hotControl = row.hot;
        m_State->keyboardControl = row.keyboard;
        // Cleared for each row, because the rows with the mouse outside expect it to stay false.
        m_State->mouseUsed = false;
        style.DrawForControl(*m_State, rect, content, 7, false);
        EXPECT_EQ(drawn(), row.background);
        EXPECT_EQ(m_State->mouseUsed, row.mouse.x < 60);
        EXPECT_EQ(m_State->GetMouseTooltip() != nullptr, row.mouseTooltip);
        EXPECT_EQ(m_State->GetKeyTooltip() != nullptr, row.keyTooltip);
        EndPass();
    }
    GetGUIPersistentState().hotControl = 0;
}
