// GUI textures and the textured-rectangle routine: the stored form, the screen rectangle, the
// nine-slice geometry in the device's dynamic buffer, rounding, the sheet's rebuilds and the
// tiling of padded textures.
#include "tests/GUI/GUITestSupport.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GUI/DrawGUITexture.h"
#include "Runtime/GUI/GUILayer.h"
#include "Runtime/GUI/GUITexture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Textures/Texture2D.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
class GUITextureTest : public GUITest
{
  protected:
    // For tests that draw once: a second, unwanted chunk fails the count. The reference points
    // into the device's list, so it must not be used after that list is cleared.
    const GUIChunkRecorder::Chunk& OnlyChunk() const
    {
        EXPECT_EQ(m_Device->chunks.size(), 1u);
        return m_Device->chunks.back();
    }
};
} // namespace

TEST_F(GUITextureTest, TheStoredFormIsByteExact)
{
    // A real texture is needed so that the reference can be resolved again after the read.
    Texture2D* texture = MakeTexture(8, 8);
    GUITexture& element =
        MakeGUITexture(Vector3f(0.5f, 0.5f, 0), Vector3f(1, 1, 1), Rectf(1, 2, 3, 4), texture);
    element.SetColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    element.SetBorders(5, 6, 7, 8);
    TypeTree tree;
    BuildObjectTypeTree(element, tree, 0);
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.m_Children)
        fields.push_back(child.m_Name + ":" + child.m_Type);
    EXPECT_EQ(fields, (std::vector<std::string>{"m_GameObject:PPtr<GameObject>", "m_Enabled:UInt8",
                                                "m_Texture:PPtr<Texture>", "m_Color:ColorRGBA",
                                                "m_PixelInset:Rectf", "m_LeftBorder:int", "m_RightBorder:int",
                                                "m_TopBorder:int", "m_BottomBorder:int"}));
    dynamic_array<uint8_t> written(MemoryLabel::TempAlloc);
    WriteObjectToMemory(element, written, 0);
    std::vector<uint8_t> expected(written.begin(), written.begin() + 12);        // the behaviour's fields
    // These eight bytes are taken from the output because the reference identifies an object made
    // during this run. Whether they are right is shown further down, where the copy has to find
    // the same texture.
    expected.insert(expected.end(), written.begin() + 12, written.begin() + 20); // the texture reference
    for (float value : {0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 2.0f, 3.0f, 4.0f})
        AppendStoredBytes(expected, value);
    // Borders are stored left, right, top, bottom, the order in which SetBorders takes them. Four
    // different values would reveal a swap.
    for (int32_t value : {5, 6, 7, 8})
        AppendStoredBytes(expected, value);
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), expected);

    GUITexture& copy = MakeGUITexture(Vector3f(0, 0, 0), Vector3f(1, 1, 1), Rectf());
    ReadObjectFromMemory(copy, written, 0);
    EXPECT_EQ(copy.GetTexture(), texture);
    EXPECT_EQ(copy.GetPixelInset(), Rectf(1, 2, 3, 4));
    EXPECT_EQ(copy.GetColor(), ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
    // The bottom border is the last field, so a correct value here also shows that the read stayed
    // in step through all the fields before it.
    EXPECT_EQ(copy.GetBottomBorder(), 8);
}

TEST_F(GUITextureTest, ScreenRectangleFromPositionScaleAndInset)
{
    const Rectf camera(0, 0, 320, 480);
    struct Row
    {
        const char* name;
        Vector3f position, scale;
        Rectf inset, expected;
    };
    // The position is the centre of the scaled area, and the inset is added afterwards: its x and
    // y move the corner, its width and height extend the size. In the last row the area is 160 x
    // 240 with its corner at (80 - 80, 240 - 120) = (0, 120), and the inset turns that into (4,
    // 114, 170, 240). A scale of 0 leaves only the inset around the centre (160, 240).
    for (const Row& row : {
             Row{"fills the camera", Vector3f(0.5f, 0.5f, 0), Vector3f(1, 1, 1), Rectf(),
                 Rectf(0, 0, 320, 480)},
             Row{"the inset alone", Vector3f(0.5f, 0.5f, 0), Vector3f(0, 0, 1), Rectf(-32, -32, 64, 64),
                 Rectf(128, 208, 64, 64)},
             Row{"half the camera, moved", Vector3f(0.25f, 0.5f, 0), Vector3f(0.5f, 0.5f, 1),
                 Rectf(4, -6, 10, 0), Rectf(4, 114, 170, 240)},
         })
    {
        SCOPED_TRACE(row.name);
        GUITexture& element = MakeGUITexture(row.position, row.scale, row.inset);
        EXPECT_EQ(element.GetScreenRect(camera), row.expected);
    }
}

TEST_F(GUITextureTest, RoundingGoesHalfUpWithTheGUIsConstant)
{
    struct Row
    {
        float value, rounded;
    };
    // The negative rows tell this rounding from others. -0.5 goes up to 0, where rounding halves
    // away from zero would give -1, and -2.6 goes to -3, where cutting off the fraction after
    // adding a half would give -2.
    for (const Row& row :
         {Row{10.5f, 11}, Row{10.49f, 10}, Row{-0.5f, 0}, Row{-0.6f, -1}, Row{-2.6f, -3}, Row{0.0f, 0}})
    {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(RoundGUICoordinate(row.value), row.rounded);
    }
}

TEST_F(GUITextureTest, TheNineSliceKeepsItsBordersInPixels)
{
    // Borders of 10 pixels on a 64 x 64 texture drawn into a 200 x 100 rectangle at (10.5, 20).
    Texture2D* texture = MakeTexture(64, 64);
    // With a scale of 0 and the position at the origin, the inset alone is the rectangle, so the
    // numbers below follow directly from it.
    GUITexture& element =
        MakeGUITexture(Vector3f(0, 0, 0), Vector3f(0, 0, 1), Rectf(10.5f, 20, 200, 100), texture);
    element.SetBorders(10, 10, 10, 10);
    element.RenderGUIElement(Rectf(0, 0, 320, 480));
    const GUIChunkRecorder::Chunk& chunk = OnlyChunk();
    ASSERT_EQ(chunk.vertices.size(), 16u);
    // Three position floats, two uv floats and a four-byte colour fill the 24 bytes without a gap.
    // Changing the size of the vertex stops the build here.
    static_assert(sizeof(UIVertex) == 24);
    // The left edge 10.5 is rounded to 11 and the right edge 210.5 to 211, so the width stays 200.
    // The inner columns lie 10 pixels in from these rounded edges, at 21 and 201. The rows start
    // at the lower edge, because y points up here.
    const float xs[4] = {11, 21, 201, 211}, ys[4] = {20, 30, 110, 120};
    // A border of 10 texels is 10 / 64 of the texture, however large the rectangle is. Only the
    // middle column and row stretch.
    const float us[4] = {0, 10.0f / 64, 1 - 10.0f / 64, 1}, vs[4] = {0, 10.0f / 64, 1 - 10.0f / 64, 1};
    // This test sets no colour, so the expected tint is the one the element comes with: one half
    // in all four channels, converted to bytes in the same way.
    const ColorRGBA32 tint(ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f));
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            // Vertices are stored row by row from the lower left corner, four to a row, so row 2,
            // column 1 is vertex 9.
            const UIVertex& v = chunk.vertices[4 * row + column];
            EXPECT_EQ(v.position, Vector3f(xs[column], ys[row], 0));
            EXPECT_FLOAT_EQ(v.uv.x, us[column]);
            EXPECT_FLOAT_EQ(v.uv.y, vs[row]);
            EXPECT_EQ(v.color, tint);
        }
    // Pixel space of the camera with y up, identity view.
    EXPECT_FLOAT_EQ(chunk.projection.Get(0, 0), 2.0f / 320);
    EXPECT_FLOAT_EQ(chunk.projection.Get(1, 1), 2.0f / 480);
    // The vertices already hold final pixel positions, so the view must add nothing. Comparing the
    // bytes allows no rounding difference at all.
    EXPECT_EQ(std::memcmp(chunk.view.m_Data, Matrix4x4f::identity.m_Data, sizeof(chunk.view.m_Data)), 0);
}

TEST_F(GUITextureTest, NineCellsOfTwoTrianglesEvenWithoutBorders)
{
    GUITexture& element = MakeGUITexture(Vector3f(0.5f, 0.5f, 0), Vector3f(1, 1, 1), Rectf());
    element.RenderGUIElement(Rectf(0, 0, 320, 480));
    const GUIChunkRecorder::Chunk& chunk = OnlyChunk();
    // Nine cells with two triangles of three indices each make 54. The count does not drop when
    // the borders are zero.
    ASSERT_EQ(chunk.indices.size(), 54u);
    std::vector<uint16_t> expected;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            // Here a is the lower left corner of the cell, a + 1 the corner to its right and a + 4
            // the one above it. The centre cell has a = 5 and gives 5, 9, 6 and 6, 9, 10. Rows
            // advance by 4 although there are only three cells in each, so index 3 never starts a
            // cell.
            const uint16_t a = (uint16_t)(4 * row + column);
            for (uint16_t index : {a, (uint16_t)(a + 4), (uint16_t)(a + 1), (uint16_t)(a + 1),
                                   (uint16_t)(a + 4), (uint16_t)(a + 5)})
                expected.push_back(index);
        }
    EXPECT_EQ(chunk.indices, expected);
    // With a left border of 0, the first two columns fall on the same x. The border cells remain
    // in the mesh but cover no area.
    EXPECT_EQ(chunk.vertices[1].position, chunk.vertices[0].position) << "zero-width border cells";
    EXPECT_EQ(chunk.vertices[3].position.x, 320.0f);
}

TEST_F(GUITextureTest, DrawGUITextureQuadsAndSlicesMapTheBottomOfTheSource)
{
    // Width and height differ, so dividing a border by the wrong one would give a wrong uv below.
    Texture2D* texture = MakeTexture(64, 32);
    // A plain quad of the left half of the texture: y down, so the rectangle's bottom edge (y 50)
    // shows the source's bottom.
    DrawGUITexture(Rectf(10, 20, 100, 30), texture, Rectf(0, 0, 0.5f, 1), 0, 0, 0, 0, ColorRGBA32(1, 2, 3, 4),
                   nullptr);
    ASSERT_EQ(m_Device->chunks.size(), 1u);
    // This reference is read only before the next draw, since adding a chunk may move the ones
    // already recorded.
    const GUIChunkRecorder::Chunk& quad = m_Device->chunks[0];
    ASSERT_EQ(quad.vertices.size(), 4u);
    // The two triangles share the edge between corners 1 and 2. With zero borders the routine
    // makes this four-vertex quad, while a GUITexture element keeps its 16 vertices.
    EXPECT_EQ(quad.indices, (std::vector<uint16_t>{0, 2, 1, 1, 2, 3}));
    const Vector3f corners[4] = {Vector3f(10, 50, 0), Vector3f(110, 50, 0), Vector3f(10, 20, 0),
                                 Vector3f(110, 20, 0)};
    const Vector2f uvs[4] = {Vector2f(0, 0), Vector2f(0.5f, 0), Vector2f(0, 1), Vector2f(0.5f, 1)};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(quad.vertices[i].position, corners[i]) << i;
        EXPECT_EQ(quad.vertices[i].uv, uvs[i]) << i;
        EXPECT_EQ(quad.vertices[i].color, ColorRGBA32(1, 2, 3, 4));
    }

    // With borders: rows from the bottom (y 50) up, the bottom border 4 of 32 texels.
    DrawGUITexture(Rectf(10, 20, 100, 30), texture, Rectf(0, 0, 1, 1), 8, 8, 2, 4, ColorRGBA32(1, 2, 3, 4),
                   nullptr);
    ASSERT_EQ(m_Device->chunks.size(), 2u);
    const GUIChunkRecorder::Chunk& sliced = m_Device->chunks[1];
    ASSERT_EQ(sliced.vertices.size(), 16u);
    EXPECT_EQ(sliced.indices.size(), 54u);
    // The borders were passed as left 8, right 8, top 2, bottom 4. With y down, the bottom row is
    // at 50, its border ends at 50 - 4 = 46, and the top border starts at 20 + 2 = 22. The
    // source's v still grows upwards, from 0 at y 50 to 1 at y 20.
    const float ys[4] = {50, 46, 22, 20}, vs[4] = {0, 4.0f / 32, 1 - 2.0f / 32, 1};
    const float xs[4] = {10, 18, 102, 110}, us[4] = {0, 8.0f / 64, 1 - 8.0f / 64, 1};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            const UIVertex& v = sliced.vertices[4 * row + column];
            EXPECT_EQ(v.position, Vector3f(xs[column], ys[row], 0)) << row << " " << column;
            EXPECT_FLOAT_EQ(v.uv.x, us[column]);
            EXPECT_FLOAT_EQ(v.uv.y, vs[row]);
        }
}

TEST_F(GUITextureTest, ANullTextureIsAnErrorAndDrawsNothing)
{
    LogCapture log;
    DrawGUITexture(Rectf(0, 0, 10, 10), nullptr, ColorRGBA32(255, 255, 255, 255), nullptr);
    EXPECT_TRUE(log.Contains("DrawGUITexture: texture is null"));
    EXPECT_TRUE(m_Device->chunks.empty());
    // An element without a texture draws nothing, silently.
    log.Clear();
    GUITexture& element = MakeGUITexture(Vector3f(0.5f, 0.5f, 0), Vector3f(1, 1, 1), Rectf());
    // The texture is removed explicitly, because the element is made without naming one and the
    // test must not depend on what it gets then.
    element.SetTexture(nullptr);
    element.RenderGUIElement(Rectf(0, 0, 320, 480));
    EXPECT_TRUE(m_Device->chunks.empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GUITextureTest, TheSheetIsRebuiltOnlyForColourTextureSizeAndQuality)
{
    Texture2D* texture = MakeTexture(64, 64);
    GUITexture& element = MakeGUITexture(Vector3f(0.5f, 0.5f, 0), Vector3f(1, 1, 1), Rectf(), texture);
    element.RenderGUIElement(Rectf(0, 0, 320, 480));
    // Each sheet seen is held on to, so that a rebuild cannot reuse its address.
    const Shadeline::PropertySheet* first = element.GetSheet();
    ASSERT_NE(first, nullptr);
    first->AddRef();
    element.RenderGUIElement(Rectf(0, 0, 320, 480));
    // Neither drawing again nor changing the inset may replace the sheet: the inset affects the
    // vertices, not what the sheet holds.
    element.SetPixelInset(Rectf(1, 1, 1, 1));
    EXPECT_EQ(element.GetSheet(), first);
    element.SetColor(ColorRGBAf(1, 0, 0, 1));
    // No draw comes between the new colour and this call, so the new sheet must be there without
    // one.
    const Shadeline::PropertySheet* recoloured = element.GetSheet();
    EXPECT_NE(recoloured, first);
    recoloured->AddRef();
    // The texture changes size behind the element's back, without any call to the element. The
    // draw that follows has to notice it.
    ASSERT_TRUE(texture->ResizeWithFormat(32, 64, kTexFormatRGBA32, false));
    element.RenderGUIElement(Rectf(0, 0, 320, 480));
    EXPECT_NE(element.GetSheet(), recoloured);
    // These balance the two AddRef calls and come after the last comparison, because until then
    // both addresses must stay taken.
    first->Release();
    recoloured->Release();
}

TEST_F(GUITextureTest, APaddedNonPowerOfTwoTextureTilesBelowOne)
{
    // Set before the texture is made, because the padded size is decided from this capability: 100
    // x 50 becomes 128 x 64.
    m_Device->GetGraphicsCaps().npotSupport = kNPOTNone;
    Texture2D* padded = MakeTexture(100, 50);
    ASSERT_EQ(padded->GetGLWidth(), 128);
    ASSERT_EQ(padded->GetGLHeight(), 64);
    const int mainTexST = FastPropertyName::GetID("_MainTex_ST");

    GUITexture& element = MakeGUITexture(Vector3f(0.5f, 0.5f, 0), Vector3f(1, 1, 1), Rectf(), padded);
    element.RenderGUIElement(Rectf(0, 0, 320, 480));
    const Vector4f* tiling = element.GetSheet()->FindVector(mainTexST);
    ASSERT_NE(tiling, nullptr);
    // The image fills only 100 of 128 columns and 50 of 64 rows, so both factors are 0.78125. With
    // a factor of 1 the draw would also show the padding.
    EXPECT_FLOAT_EQ(tiling->x, 100.0f / 128);
    EXPECT_FLOAT_EQ(tiling->y, 50.0f / 64);

    // The routine's binding likewise; a power-of-two texture keeps its own scale of 1.
    Shadeline::PropertySheet* sheet = new Shadeline::PropertySheet();
    BindGUITextureToSheet(*sheet, *padded);
    EXPECT_FLOAT_EQ(sheet->FindVector(mainTexST)->x, 100.0f / 128);
    // The same sheet is bound a second time, so the 0.78125 left by the padded texture must be
    // overwritten with 1 rather than kept.
    BindGUITextureToSheet(*sheet, *MakeTexture(64, 32));
    EXPECT_FLOAT_EQ(sheet->FindVector(mainTexST)->x, 1.0f);
    sheet->Release();
    // Restores full support, so that whatever uses this device next does not get padded textures.
    m_Device->GetGraphicsCaps().npotSupport = kNPOTFull;
}
