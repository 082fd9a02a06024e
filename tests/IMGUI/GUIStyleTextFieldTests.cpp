// Text fields through a style with a static font of 10 pixels per character and per line: string
// index to pixel and back, and the highlight rectangles of selections, compositions and cursors.
#include "tests/IMGUI/IMGUITestSupport.h"

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Textures/BuiltinTextures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class GUIStyleTextFieldTest : public IMGUITest
{
  protected:
    void SetUp() override
    {
        IMGUITest::SetUp();
        InitializeBuiltinTextures();
        m_Font = &MakeStaticFont();
        m_Font->SetTexture(MakeTexture(16, 8));
        m_Style.m_Font = m_Font;
        m_Style.m_Padding = RectOffset{2, 3, 4, 5};
    }

    // The rectangles of the filled quads drawn since the mark (text chunks are not quads).
    std::vector<Rectf> QuadsSince(size_t mark) const
    {
        std::vector<Rectf> quads;
        for (size_t i = mark; i < m_Device->chunks.size(); ++i)
        {
            const GUIChunkRecorder::Chunk& chunk = m_Device->chunks[i];
            if (chunk.vertices.size() != 4)
                continue;
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const UIVertex& v : chunk.vertices)
            {
                x0 = std::min(x0, v.position.x);
                y0 = std::min(y0, v.position.y);
                x1 = std::max(x1, v.position.x);
                y1 = std::max(y1, v.position.y);
            }
            quads.push_back(Rectf(x0, y0, x1 - x0, y1 - y0));
        }
        return quads;
    }

    void DrawSelection(const GUIContentRecord& content, int first, int last, bool composition = false)
    {
        m_Style.DrawWithTextSelection(*m_State, kField, content, false, false, false, true, composition,
                                      first, last, ColorRGBAf(1, 1, 1, 1), ColorRGBAf(0.5f, 0.5f, 1, 1));
    }

    static constexpr Rectf kField{0, 0, 200, 40};
    Font* m_Font = nullptr;
    GUIStyle m_Style;
};
} // namespace

TEST_F(GUIStyleTextFieldTest, IndexAndPixelRoundTripThroughTheOffsets)
{
    const GUIContentRecord content = Content("ab\ncd");
    m_Style.m_ContentOffset = Vector2f(-7, 0);
    m_Style.m_ClipOffset = Vector2f(7, 3);
    struct Row
    {
        int index;
        Vector2f pixel;
    } rows[] = {
        {0, Vector2f(2, 7)},
        {2, Vector2f(22, 7)},
        {3, Vector2f(2, 17)},
        {5, Vector2f(22, 17)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(m_Style.GetCursorPixelPosition(*m_State, kField, content, row.index), row.pixel);
        // Anywhere in the left part of the character cell finds the index again.
        const Vector2f inside(row.pixel.x + 3, row.pixel.y + 5);
        EXPECT_EQ(m_Style.GetCursorStringIndex(*m_State, kField, content, inside), row.index);
    }
    // An empty text: the content's corner, and index 0 anywhere.
    const GUIContentRecord empty = Content("");
    EXPECT_EQ(m_Style.GetCursorPixelPosition(*m_State, kField, empty, 2), Vector2f(2, 7));
    EXPECT_EQ(m_Style.GetCursorStringIndex(*m_State, kField, empty, Vector2f(50, 10)), 0);
}

TEST_F(GUIStyleTextFieldTest, SelectionsHighlightOneRectanglePerLinePart)
{
    const GUIContentRecord content = Content("ab\ncd\nef");
    BeginPass(kInputEventRepaint);
    struct Row
    {
        const char* name;
        int first, last;
        std::vector<Rectf> quads;
    } rows[] = {
        {"one line", 0, 2, {Rectf(2, 4, 21, 10)}},
        {"three lines", 1, 7, {Rectf(12, 4, 185, 10), Rectf(2, 14, 195, 10), Rectf(2, 24, 11, 10)}},
        {"given in reverse", 7, 1, {Rectf(12, 4, 185, 10), Rectf(2, 14, 195, 10), Rectf(2, 24, 11, 10)}},
        {"up to the start of the last line", 1, 6, {Rectf(12, 4, 185, 10), Rectf(2, 14, 195, 10)}},
        {"a cursor", 4, 4, {Rectf(12, 14, 1, 10)}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const size_t mark = m_Device->chunks.size();
        DrawSelection(content, row.first, row.last);
        EXPECT_EQ(QuadsSince(mark), row.quads);
    }
    EndPass();
}

TEST_F(GUIStyleTextFieldTest, CursorsAndCompositions)
{
    BeginPass(kInputEventRepaint);
    // A cursor after the last character of a text that fills the field stays inside it.
    const GUIContentRecord full = Content("abcdefghijklmnopqrst");
    size_t mark = m_Device->chunks.size();
    m_Style.m_Padding = RectOffset{0, 0, 0, 0};
    DrawSelection(full, 20, 20);
    EXPECT_EQ(QuadsSince(mark), std::vector<Rectf>{Rectf(199, 0, 1, 10)});
    m_Style.m_Padding = RectOffset{2, 3, 4, 5};

    // A composition: an underline max(1, 0.03 x line) thick at 0.95 x line less that (12.5,
    // drawn on whole pixels), then the cursor at its end.
    const GUIContentRecord content = Content("abcd");
    mark = m_Device->chunks.size();
    DrawSelection(content, 1, 3, true);
    EXPECT_EQ(QuadsSince(mark), (std::vector<Rectf>{Rectf(12, 13, 21, 1), Rectf(32, 4, 1, 10)}));
    mark = m_Device->chunks.size();
    DrawSelection(content, 2, 2, true);
    EXPECT_EQ(QuadsSince(mark), (std::vector<Rectf>{Rectf(22, 13, 1, 1), Rectf(22, 4, 1, 10)}));

    // With the GUI disabled, no cursor, selection or underline.
    m_State->enabled = false;
    mark = m_Device->chunks.size();
    DrawSelection(content, 1, 3, true);
    m_Style.DrawCursor(*m_State, kField, content, 1, ColorRGBAf(1, 1, 1, 1));
    EXPECT_TRUE(QuadsSince(mark).empty());
    m_State->enabled = true;
    mark = m_Device->chunks.size();
    m_Style.DrawCursor(*m_State, kField, content, 1, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(QuadsSince(mark), std::vector<Rectf>{Rectf(12, 4, 1, 10)});
    EndPass();
}
