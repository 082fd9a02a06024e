// Styles drawn on Mesa through the native controls, into a 192 x 128 render texture: a box, a
// button in its normal, hover, active and focused states, a toggle off and on, a label that a
// group's clip rect cuts, and an image with its text beside it, all in the built-in font (a
// dynamic Liberation Sans). The frame matches Goldens/imgui-styles.png when every channel of
// every pixel is within 8, but at most 0.5% of the pixels (glyph and triangle edges) within 64.
// A second frame, Goldens/imgui-text-fields.png, holds text fields with selections, a cursor and a
// composition. Drawn frames go to imgui-frames/; VORNA_UPDATE_GOLDENS=1 rewrites the goldens.
#include "Runtime/IMGUI/GUIContentRecord.h"
#include "tests/Camera/RenderLoopTestSupport.h"
#include "tests/GfxDevice/GLES20/GLES20TestSupport.h"
#include "tests/Text/TextTestSupport.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/IMGUI/GUIControls.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/Internal/GUIResourcesState.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/SystemFonts.h"
#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Text/TextServices.h"
#include "Runtime/Textures/BuiltinTextures.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
// Renders two frames of GUI controls with real shaders and fonts and compares the pixels with
// stored images. SetUp points the process-wide font settings at a test font and creates the GUI
// state; TearDown undoes both. Each test makes a render texture active, clears it, builds its
// styles from small generated textures, and draws inside one repaint pass. The clip stack begins
// before the GUI state and ends after it. The pixels are read back while the target is still
// active, and only then compared.
constexpr int kFrameWidth = 192;
constexpr int kFrameHeight = 128;

Font* s_TestBuiltinFont = nullptr;
// A plain function, because SetBuiltinFontSource takes its address and it has no fixture to reach.
// The font therefore sits in a file-level pointer, which is null outside SetUp and TearDown.
Font* TestBuiltinFont()
{
    return s_TestBuiltinFont;
}

struct Rgba
{
    uint8_t r, g, b, a;
};

class IMGUIRenderingTest : public RenderLoopTest
{
  protected:
    void SetUp() override
    {
        RenderLoopTest::SetUp();
        // With only the Liberation folder to search, the glyphs don't depend on the fonts
        // installed on the machine. The font map and the cached layouts are reset after the change
        // so that nothing found earlier is used.
        SetSystemFontFolders({kTestLiberationFolder});
        ResetOSFontMap();
        TextLayoutCache::Clear();
        LoadSampleShader("Internal-GUITexture.shader");
        LoadSampleShader("Internal-GUITextureClip.shader");
        LoadSampleShader("Internal-GUITextureClipText.shader");
        Texture2D* atlas = nullptr;
        s_TestBuiltinFont = &CreateTestDynamicFont({"Liberation Sans"}, 12, atlas);
        Keep(atlas);
        Keep(s_TestBuiltinFont);
        SetBuiltinFontSource(&TestBuiltinFont);
        // With no default font, styles that have no font of their own fall through to the built-in
        // source set above.
        GUIStyle::SetDefaultFont(nullptr);
        m_State = CreateGUIState();
        // This state is not part of m_State and may hold values from another test. A control left
        // hot would keep the second button from showing its hover look.
        GetGUIPersistentState().hotControl = 0;
        GetGUIPersistentState().hoverAllowed = true;
    }
    void TearDown() override
    {
        DestroyGUIState();
        GetGUIPersistentState().hotControl = 0;
        // A failed ASSERT leaves a test before its own call that deactivates the target, so it is
        // repeated here, ahead of the base class's TearDown.
        RenderTexture::SetActive(nullptr);
        TextLayoutCache::Clear();
        SetBuiltinFontSource(nullptr);
        GUIStyle::SetDefaultFont(nullptr);
        DestroyGUIResourcesForTesting();
        s_TestBuiltinFont = nullptr;
        RenderLoopTest::TearDown();
        SetSystemFontFolders({});
        ResetOSFontMap();
    }

    // An 8 x 8 texture: a 2-texel border round a fill.
    Texture2D* MakeFrame(Rgba fill, Rgba border)
    {
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        Keep(texture);
        texture->InitTexture(8, 8, kTexFormatRGBA32, 0, 1);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                const bool edge = x < 2 || y < 2 || x >= 6 || y >= 6;
                const Rgba c = edge ? border : fill;
                uint8_t* p = texture->GetRawImageData() + (y * 8 + x) * 4;
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        texture->SetFilterMode(0);
        // The loop writes only the texture's raw data, so Apply has to come after it to pass the
        // texels on to the device.
        texture->Apply(false, false);
        return texture;
    }

    GUIStyle MakeStyle(Texture2D* normal, int alignment = 4)
    {
        GUIStyle style;
        style.m_Normal.background = normal;
        style.m_Normal.textColor = ColorRGBAf(1, 1, 1, 1);
        // Only the normal and on-normal text is made white. The other states keep the default
        // black, so a style that shows them sets their text colour itself.
        style.m_OnNormal.textColor = ColorRGBAf(1, 1, 1, 1);
        // One texel wider than the 2-texel frame that MakeFrame paints. The stretched middle is
        // then 8 - 3 - 3 = 2 texels of pure fill, and the frame keeps its width at any control
        // size.
        style.m_Border = RectOffset{3, 3, 3, 3};
        style.m_Padding = RectOffset{4, 4, 2, 2};
        style.m_Alignment = alignment;
        return style;
    }

    void ExpectFrameMatches(const char* name, const std::vector<uint8_t>& frame)
    {
        // Only the folder for drawn frames depends on the GLES version; both versions are held to
        // the same golden. The result of mkdir is not checked, so a folder that already exists is
        // no failure.
        const std::string folder = GetTestGlesApi() == 3 ? "imgui-frames-gles30" : "imgui-frames";
        mkdir(folder.c_str(), 0755);
        ::ExpectPixelsMatchGolden(
            frame, kFrameWidth, kFrameHeight, ImageRows::kBottomFirst, folder + "/" + name + ".png",
            std::string(VORNA_IMGUI_TEST_DIR) + "/Goldens/" + name + ".png", name, kGoldenFrameTolerance);
    }

    GUIState* m_State = nullptr;
};

GUIContentRecord UTF16Content(const char* text)
{
    GUIContentRecord content;
    content.text = UTF16String(text);
    return content;
}

// The controls after this see the mouse at the point.
void MoveMouse(GUIState& state, const Vector2f& position)
{
    state.GetCurrentEvent().mousePosition = position;
}
} // namespace

TEST_F(IMGUIRenderingTest, StylesDrawThroughTheControls)
{
    RenderTexture* target = CreateObjectFromCode<RenderTexture>();
    Keep(target);
    target->SetWidth(kFrameWidth);
    target->SetHeight(kFrameHeight);
    target->SetDepthFormat(0);
    target->FinishLoading(kFinishLoadingFromCode);
    ASSERT_TRUE(RenderTexture::SetActive(target));
    const float background[4] = {0.12f, 0.14f, 0.18f, 1.0f};
    m_Device->Clear(kGfxClearAll, background, 1.0f, 0);

    GUIStyle box = MakeStyle(MakeFrame({60, 64, 76, 230}, {150, 150, 170, 255}), 1);
    GUIStyle button = MakeStyle(MakeFrame({80, 100, 150, 255}, {36, 44, 80, 255}));
    button.m_Hover.background = MakeFrame({120, 150, 215, 255}, {36, 44, 80, 255});
    button.m_Hover.textColor = ColorRGBAf(1, 1, 1, 1);
    button.m_Active.background = MakeFrame({40, 56, 100, 255}, {20, 24, 50, 255});
    button.m_Active.textColor = ColorRGBAf(1, 0.85f, 0.4f, 1);
    // The fill is the same as in the normal state, so only the yellow border shows the focus.
    button.m_Focused.background = MakeFrame({80, 100, 150, 255}, {250, 200, 60, 255});
    button.m_Focused.textColor = ColorRGBAf(1, 1, 1, 1);
    GUIStyle toggle = MakeStyle(MakeFrame({200, 200, 200, 255}, {90, 90, 90, 255}), 3);
    toggle.m_Normal.textColor = ColorRGBAf(0.1f, 0.1f, 0.1f, 1);
    toggle.m_OnNormal.background = MakeFrame({70, 170, 90, 255}, {30, 90, 40, 255});
    GUIStyle label = MakeStyle(nullptr, 3);
    label.m_Padding = RectOffset{0, 0, 0, 0};
    Texture2D* icon = MakeFrame({230, 70, 60, 255}, {250, 230, 90, 255});
    // Copied after the padding is cleared, so it has none either. Being a copy, it can take an
    // image position later without changing the plain label.
    GUIStyle imageLabel = label;

    InputEvent repaint;
    repaint.type = kInputEventRepaint;
    m_State->SetCurrentEvent(repaint);
    // The state gets a pointer to this history, so it has to outlive the pass.
    ControlIDHistory history;
    m_State->GetClipStack().BeginOnGUI(m_State->GetCurrentEvent());
    m_State->BeginOnGUI(&history);

    MoveMouse(*m_State, Vector2f(-10, -10));
    // Drawn first, because it covers nearly the whole frame and the later controls go on top of
    // it.
    DoLabel(*m_State, Rectf(2, 2, 188, 124), UTF16Content("Box"), box);

    const GUIContentRecord names[4] = {UTF16Content("One"), UTF16Content("Two"), UTF16Content("Three"),
                                       UTF16Content("Four")};
    DoButtonControl(*m_State, Rectf(6, 20, 42, 22), names[0], button, 101);
    // The buttons are 42 wide and start 46 apart, at x 6, 52, 98 and 144, so x 70 falls in the
    // second and 116 in the third. The mouse moves just before the button it is meant for.
    MoveMouse(*m_State, Vector2f(70, 30));
    DoButtonControl(*m_State, Rectf(52, 20, 42, 22), names[1], button, 102);
    MoveMouse(*m_State, Vector2f(116, 30));
    // The pressed look needs both the hot control to be this id and the mouse over it. It is
    // cleared straight after, so that the controls that follow don't find another one hot.
    GetGUIPersistentState().hotControl = 103;
    DoButtonControl(*m_State, Rectf(98, 20, 42, 22), names[2], button, 103);
    GetGUIPersistentState().hotControl = 0;
    MoveMouse(*m_State, Vector2f(-10, -10));
    // Stays set for the rest of the pass, but no later control uses id 104, so only this button
    // draws as focused.
    m_State->keyboardControl = 104;
    DoButtonControl(*m_State, Rectf(144, 20, 42, 22), names[3], button, 104);

    DoToggle(*m_State, Rectf(6, 48, 60, 20), 201, false, UTF16Content("Off"), toggle);
    DoToggle(*m_State, Rectf(72, 48, 60, 20), 202, true, UTF16Content("On"), toggle);

    // A group 70 wide cuts the label's text at its right edge.
    m_State->GetClipStack().Push(m_State->GetCurrentEvent(), Rectf(6, 74, 70, 20), Vector2f(0, 0),
                                 Vector2f(0, 0), false);
    // The rect is relative to the group, so x 0 is 6 in the frame. The label would run to 156, but
    // its text stops at 76.
    DoLabel(*m_State, Rectf(0, 0, 150, 20), UTF16Content("Clipped label text"), label);
    m_State->GetClipStack().Pop(m_State->GetCurrentEvent());

    GUIContentRecord withImage = UTF16Content("Icon");
    withImage.image = icon->GetInstanceID();
    imageLabel.m_ImagePosition = kImageLeft;
    DoLabel(*m_State, Rectf(6, 100, 100, 20), withImage, imageLabel);

    m_State->EndOnGUI();
    m_State->GetClipStack().EndOnGUI(m_State->GetCurrentEvent());

    std::vector<uint8_t> frame((size_t)kFrameWidth * kFrameHeight * 4);
    // Reads the active render texture, so it has to come before SetActive(nullptr).
    ASSERT_TRUE(m_Device->CaptureScreenshot(0, 0, kFrameWidth, kFrameHeight, frame.data()));
    RenderTexture::SetActive(nullptr);
    ExpectFrameMatches("imgui-styles", frame);
}

// Text fields with the keyboard focus: a selection highlight on one line and across two, a
// cursor after the text, and a composition underlined where the cursor stands.
TEST_F(IMGUIRenderingTest, TextFieldsDrawTheirSelectionAndCursor)
{
    // The built-in textures are made once per process, maybe on another test's device: this one
    // gets the white texture the highlights draw with.
    InitializeBuiltinTextures();
    GetWhiteTexture()->UploadTexture(true);
    RenderTexture* target = CreateObjectFromCode<RenderTexture>();
    Keep(target);
    target->SetWidth(kFrameWidth);
    target->SetHeight(kFrameHeight);
    target->SetDepthFormat(0);
    target->FinishLoading(kFinishLoadingFromCode);
    ASSERT_TRUE(RenderTexture::SetActive(target));
    const float background[4] = {0.12f, 0.14f, 0.18f, 1.0f};
    m_Device->Clear(kGfxClearAll, background, 1.0f, 0);

    GUIStyle field = MakeStyle(MakeFrame({235, 235, 240, 255}, {90, 100, 130, 255}), 3);
    field.m_Normal.textColor = ColorRGBAf(0.1f, 0.1f, 0.15f, 1);
    // The four fields below are drawn with the focus flag set, so this is the frame they show. The
    // flag is passed directly, and keyboardControl isn't needed.
    field.m_Focused.background = MakeFrame({250, 250, 255, 255}, {250, 200, 60, 255});
    field.m_Focused.textColor = ColorRGBAf(0.1f, 0.1f, 0.15f, 1);
    GUIStyle area = field;
    area.m_Alignment = 0;

    InputEvent repaint;
    repaint.type = kInputEventRepaint;
    repaint.mousePosition = Vector2f(-10, -10);
    m_State->SetCurrentEvent(repaint);
    ControlIDHistory history;
    m_State->GetClipStack().BeginOnGUI(m_State->GetCurrentEvent());
    m_State->BeginOnGUI(&history);
    const ColorRGBAf cursor(0.1f, 0.1f, 0.15f, 1);
    const ColorRGBAf selection(0.5f, 0.5f, 1, 1);
    // Characters 0 to 5 are "hello"; the end index is not part of the selection.
    field.DrawWithTextSelection(*m_State, Rectf(6, 6, 180, 22), UTF16Content("hello world"), false, false,
                                false, true, false, 0, 5, cursor, selection);
    // Equal indexes mean a cursor instead of a highlight, here after the last of the five
    // characters.
    field.DrawWithTextSelection(*m_State, Rectf(6, 32, 180, 22), UTF16Content("hello"), false, false, false,
                                true, false, 5, 5, cursor, selection);
    // The line break is character 10, so 6 to 17 covers "line" at the end of the first line and
    // "second" at the start of the next.
    area.DrawWithTextSelection(*m_State, Rectf(6, 58, 180, 40), UTF16Content("first line\nsecond line"),
                               false, false, false, true, false, 6, 17, cursor, selection);
    // The composition is "pe", characters 2 to 4, and the cursor stands at its end, which is also
    // the end of the text.
    field.DrawWithTextSelection(*m_State, Rectf(6, 102, 180, 22), UTF16Content("type"), false, false, false,
                                true, true, 2, 4, cursor, selection);
    m_State->EndOnGUI();
    m_State->GetClipStack().EndOnGUI(m_State->GetCurrentEvent());

    std::vector<uint8_t> frame((size_t)kFrameWidth * kFrameHeight * 4);
    ASSERT_TRUE(m_Device->CaptureScreenshot(0, 0, kFrameWidth, kFrameHeight, frame.data()));
    RenderTexture::SetActive(nullptr);
    ExpectFrameMatches("imgui-text-fields", frame);
}
