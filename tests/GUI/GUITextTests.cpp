// GUI text: the stored form, its font and material choice, where it is drawn (the placement
// matrix) and the rectangle it reports, also on a camera that covers part of the window.
#include "tests/GUI/GUITestSupport.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GUI/GUILayer.h"
#include "Runtime/GUI/GUIText.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextServices.h"

#include <gtest/gtest.h>

namespace
{
// TestBuiltinFont reads this on each call, so a test switches the built-in font on by storing a
// pointer here. It is null at the start of each test because TearDown clears it.
Font* s_BuiltinFont = nullptr;
Font* TestBuiltinFont()
{
    return s_BuiltinFont;
}

class GUITextTest : public GUITest
{
  protected:
    void TearDown() override
    {
        // Cleared before the base class tears down, so that a lookup made during or after that
        // step gets null instead of a font from a finished test.
        s_BuiltinFont = nullptr;
        GUITest::TearDown();
    }
    // The placement of the last draw: translation and the two scales of the view matrix.
    struct Placement
    {
        float x, y, sx, sy;
    };
    // Reads the matrix of the newest recorded chunk: column 3 holds the translation and the
    // diagonal holds the scales. A test must have drawn something before it calls this.
    Placement LastPlacement() const
    {
        EXPECT_FALSE(m_Device->chunks.empty());
        const Matrix4x4f& m = m_Device->chunks.back().view;
        return Placement{m.Get(0, 3), m.Get(1, 3), m.Get(0, 0), m.Get(1, 1)};
    }
};
} // namespace

TEST_F(GUITextTest, TheStoredFormIsByteExact)
{
    GUIText& text = MakeGUIText("Hi!", Vector3f(0, 0, 0));
    // The null font and the material left unset are what make the sixteen reference bytes below
    // zero.
    text.SetFont(nullptr);
    text.anchor = 4;
    text.alignment = 2;
    text.pixelOffset = Vector2f(1.5f, -2);
    text.lineSpacing = 1.25f;
    text.tabSize = 8;
    text.SetFontSize(12);
    text.fontStyle = 1;
    text.color = ColorRGBA32(10, 20, 30, 40);
    text.pixelCorrect = false;
    text.richText = true;
    TypeTree tree;
    BuildObjectTypeTree(text, tree, 0);
    EXPECT_EQ(tree.m_Version, 3);
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.m_Children)
        fields.push_back(child.m_Name + ":" + child.m_Type);
    // The order matters as much as the names, because the fields are written one after another in
    // this order. The byte comparison below follows the same list.
    EXPECT_EQ(fields,
              (std::vector<std::string>{"m_GameObject:PPtr<GameObject>", "m_Enabled:UInt8", "m_Text:string",
                                        "m_Anchor:SInt16", "m_Alignment:SInt16", "m_PixelOffset:Vector2f",
                                        "m_LineSpacing:float", "m_TabSize:float", "m_Font:PPtr<Font>",
                                        "m_Material:PPtr<Material>", "m_FontSize:int", "m_FontStyle:int",
                                        "m_Color:ColorRGBA", "m_PixelCorrect:bool", "m_RichText:bool"}));
    dynamic_array<uint8_t> written(MemoryLabel::TempAlloc);
    WriteObjectToMemory(text, written, 0);
    // The first 12 bytes are copied from the output, so this test does not check them: an 8-byte
    // reference to the game object, then the one-byte enabled flag filled up to four bytes.
    std::vector<uint8_t> expected(written.begin(), written.begin() + 12);
    // The length counts the three characters only. The zero after them brings the text to four
    // bytes, so that the next field starts on a multiple of four.
    AppendStoredBytes<int32_t>(expected, 3);
    for (uint8_t c : {'H', 'i', '!', '\0'})
        expected.push_back(c);
    // Anchor and alignment take two bytes each and fill four together, so no padding comes before
    // the floats.
    AppendStoredBytes<int16_t>(expected, 4);
    AppendStoredBytes<int16_t>(expected, 2);
    for (float value : {1.5f, -2.0f, 1.25f, 8.0f})
        AppendStoredBytes(expected, value);
    for (int i = 0; i < 16; ++i) // no font, no material
        expected.push_back(0);
    AppendStoredBytes<int32_t>(expected, 12);
    AppendStoredBytes<int32_t>(expected, 1);
    // Four colour bytes, then pixelCorrect as 0 and richText as 1. The form ends right there at 70
    // bytes, with no padding after the two flags.
    for (int c : {10, 20, 30, 40, 0, 1})
        expected.push_back(c);
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), expected);

    // The copy starts with an empty text, so the values checked below can only match if the read
    // put them there.
    GUIText& copy = MakeGUIText("", Vector3f(0, 0, 0));
    ReadObjectFromMemory(copy, written, 0);
    EXPECT_EQ(copy.GetText(), "Hi!");
    EXPECT_EQ(copy.anchor, 4);
    EXPECT_EQ(copy.pixelOffset, Vector2f(1.5f, -2));
    EXPECT_EQ(copy.color, ColorRGBA32(10, 20, 30, 40));
    EXPECT_FALSE(copy.pixelCorrect);
    EXPECT_TRUE(copy.richText);
}

TEST_F(GUITextTest, PixelCorrectTextIsSnappedAndMirrored)
{
    // "abc": 30 x 10 pixels. Placed at (0.5, 0.5) with the offset (10, -3) on 320 x 480.
    struct Row
    {
        const char* name;
        int anchor, alignment;
        float advance, x, y;
    };
    // The position gives (0.5 x 320 + 10, 0.5 x 480 - 3) = (170, 237). The middle centre anchor
    // moves the block left by 15 and up by 5, to (155, 242). Centred lines start from the middle
    // of the block: with an advance of 11 that is 170 + 16.5 = 186.5, which is snapped to 187.
    // Right-aligned lines start from its right edge, 170 + 30 = 200.
    for (const Row& row :
         {Row{"upper left", 0, 0, 10, 170, 237}, Row{"middle centre", 4, 0, 10, 155, 242},
          Row{"odd width, centred lines", 0, 1, 11, 187, 237}, Row{"right lines", 0, 2, 10, 200, 237}})
    {
        SCOPED_TRACE(row.name);
        // Without this, a row that draws nothing would be checked against the chunk of the row
        // before it.
        m_Device->chunks.clear();
        GUIText& text = MakeGUIText("abc", Vector3f(0.5f, 0.5f, 0), &MakeStaticFont(row.advance));
        text.pixelOffset = Vector2f(10, -3);
        text.anchor = (int16_t)row.anchor;
        text.alignment = (int16_t)row.alignment;
        text.RenderGUIElement(Rectf(0, 0, 320, 480));
        const Placement placement = LastPlacement();
        EXPECT_EQ(placement.x, row.x);
        EXPECT_EQ(placement.y, row.y);
        EXPECT_EQ(placement.sx, 1.0f);
        // The projection has y up while lines of text run down, so the glyphs are mirrored by a
        // scale of -1.
        EXPECT_EQ(placement.sy, -1.0f);
        EXPECT_FLOAT_EQ(m_Device->chunks.back().projection.Get(0, 0), 2.0f / 320);
    }
}

TEST_F(GUITextTest, UnsnappedTextScalesWithTheTransformAndIgnoresThePixelOffset)
{
    GUIText& text = MakeGUIText("abc", Vector3f(0.25f, 0.75f, 0), &MakeStaticFont(11));
    text.pixelCorrect = false;
    // An offset this large would show at once: the expected x and y below leave no room for it.
    text.pixelOffset = Vector2f(50, 50);
    text.alignment = 1;
    // The two scales differ, so mixing up the axes would change sx and sy.
    text.GetGameObject()->QueryTransform()->SetLocalScale(Vector3f(2, 3, 1));
    text.RenderGUIElement(Rectf(0, 0, 320, 480));
    // sx = 2 x 1 x 0.05, sy = -3 x 1 x 0.05; the centred 33-pixel block moves by exactly 16.5.
    const Placement placement = LastPlacement();
    EXPECT_FLOAT_EQ(placement.sx, 0.1f);
    EXPECT_FLOAT_EQ(placement.sy, -0.15f);
    // The half pixel survives here, where the pixel-correct case rounds it away. The result is
    // 0.25 + 1.65 = 1.9 in viewport units.
    EXPECT_FLOAT_EQ(placement.x, 0.25f + 16.5f * 0.1f);
    EXPECT_FLOAT_EQ(placement.y, 0.75f);
    // Viewport units: orthographic 0..1.
    EXPECT_FLOAT_EQ(m_Device->chunks.back().projection.Get(0, 0), 2.0f);
}

TEST_F(GUITextTest, TheScreenRectangleOfAnEmptyOrPlacedText)
{
    GUIText& text = MakeGUIText("abc", Vector3f(0.5f, 0.5f, 0));
    text.pixelOffset = Vector2f(10, -3);
    // The position works out to (170, 237), which is the top of the text. The rectangle is given
    // from its lower edge, so y is 237 - 10 = 227.
    EXPECT_EQ(text.GetScreenRect(Rectf(0, 0, 320, 480)), Rectf(170, 227, 30, 10));
    // From here the offset (10, -3) no longer counts: x is 0.5 x 320 = 160, and the top is 0.5 x
    // 480 = 240, which puts the lower edge at 240 - 480 = -240.
    text.pixelCorrect = false;
    text.GetGameObject()->QueryTransform()->SetLocalScale(Vector3f(2, 2, 1));
    // sx = 0.1: 30 x 0.1 x 320 wide; sy = -0.1: 10 x 0.1 x 480 high, below the position.
    EXPECT_EQ(text.GetScreenRect(Rectf(0, 0, 320, 480)), Rectf(160, -240, 960, 480));
    text.SetText("");
    EXPECT_EQ(text.GetScreenRect(Rectf(0, 0, 320, 480)), Rectf(0, 0, 0, 0));
    // Nothing was drawn earlier in this test, so an empty chunk list shows that this call drew
    // nothing.
    text.RenderGUIElement(Rectf(0, 0, 320, 480));
    EXPECT_TRUE(m_Device->chunks.empty());
}

// The text is drawn in the camera's pixels but tested in the window's: on a camera over the right
// half of the window, only the left part of what is drawn is hit.
TEST_F(GUITextTest, OnAPartialViewportTheHitRectangleUsesTheWindow)
{
    // The camera covers window pixels 160 to 320 across and the full height, so only x differs
    // between camera and window.
    Camera& camera = MakeCamera(Rectf(0.5f, 0, 0.5f, 1));
    GUILayer& layer = LayerOf(camera);
    GUIText& text = MakeGUIText("abc", Vector3f(0.5f, 0.5f, 0));
    layer.Render();
    // Drawn from camera pixel 80, window pixel 240, 30 wide.
    ASSERT_FALSE(m_Device->chunks.empty());
    EXPECT_EQ(LastPlacement().x, 80.0f);
    EXPECT_EQ(text.GetScreenRect(camera.GetPixelRect()), Rectf(160, 230, 30, 10));
    // Window x 245 lies 85 pixels into a camera 160 wide, which maps to 85 / 160 x 320 = 170,
    // inside 160 to 190. The hits therefore end at window x 255, although the text is drawn up to
    // 270.
    EXPECT_EQ(layer.HitTest(Vector3f(245, 235, 0)), &text);
    EXPECT_EQ(layer.HitTest(Vector3f(265, 235, 0)), nullptr) << "drawn there, but maps to window x 210";
}

TEST_F(GUITextTest, MissingFontsAndMaterialsComeFromTheBuiltInFont)
{
    Font& builtin = MakeStaticFont();
    Material* builtinMaterial = PPtr<Material>(builtin.GetDefaultMaterialID()).Dereference();
    GUIText& text = MakeGUIText("abc", Vector3f(0.5f, 0.5f, 0));
    Font& own = MakeStaticFont();
    // An ID of 0 leaves this font without a material, so the text has to turn to the built-in font
    // even though it has a font of its own.
    own.SetDefaultMaterialID(0);
    text.SetFont(&own);
    Font* font = nullptr;
    Material* material = nullptr;
    LogCapture log;
    // Without the built-in font a text that needs it has nothing to draw with.
    text.GetFontAndMaterial(font, material);
    // The text's own font is not returned alone: when no material can be found, both results are
    // null.
    EXPECT_EQ(font, nullptr);
    EXPECT_EQ(material, nullptr);
    EXPECT_TRUE(log.Contains("Couldn't load default font!"));
    text.RenderGUIElement(Rectf(0, 0, 320, 480));
    EXPECT_TRUE(m_Device->chunks.empty());

    s_BuiltinFont = &builtin;
    // This test does not take the source out again. The null stored in TearDown makes it answer
    // with no font afterwards.
    SetBuiltinFontSource(&TestBuiltinFont);
    text.GetFontAndMaterial(font, material);
    EXPECT_EQ(font, &own) << "its own font";
    EXPECT_EQ(material, builtinMaterial) << "with the built-in font's material";
    Material* ownMaterial = Material::CreateMaterial(m_FontShader, 0);
    Keep(ownMaterial);
    // The reverse case: the material is the text's own and only the font is missing, so each of
    // the two is filled in separately.
    text.SetFont(nullptr);
    text.SetMaterial(ownMaterial);
    text.GetFontAndMaterial(font, material);
    EXPECT_EQ(font, &builtin);
    EXPECT_EQ(material, ownMaterial);

    // Now the text has neither font nor material, and the built-in font has lost its material too.
    // The font comes back null although the built-in font itself is still there.
    builtin.SetDefaultMaterialID(0);
    log.Clear();
    text.SetMaterial(nullptr);
    text.GetFontAndMaterial(font, material);
    EXPECT_EQ(font, nullptr);
    EXPECT_TRUE(log.Contains("Couldn't load default font material!"));
}
