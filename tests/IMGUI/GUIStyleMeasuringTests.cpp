// Measuring content in a style with a static font of 10 pixels per character and per line, the
// content layout inside a content rect, and the text and images DrawContent puts on the device.
#include "tests/IMGUI/IMGUITestSupport.h"

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/IMGUI/GUIResources.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeGenerator.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Textures/Texture2D.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Compares what a GUIStyle measures, lays out and draws with sizes worked out by hand from the
// fixture's font, padding and small textures. The measuring calls run outside a pass, while
// drawing happens between BeginPass and EndPass and is read back from the chunks recorded by
// m_Device. Both go through TextLayoutCache, so two tests watch its entries and its epoch across
// repeated calls. The placing of image and text is also checked alone, through the static
// CalcContentLayout with plain numbers.
class GUIStyleMeasuringTest : public IMGUITest
{
  protected:
    void SetUp() override
    {
        IMGUITest::SetUp();
        m_Font = &MakeStaticFont();
        m_Font->SetTexture(MakeTexture(16, 8));
        m_Style.m_Font = m_Font;
        // Left, right, top and bottom: this adds 2 + 3 = 5 to measured widths and 4 + 5 = 9 to
        // heights, the terms that recur in the expected values.
        m_Style.m_Padding = RectOffset{2, 3, 4, 5};
    }

    Font* m_Font = nullptr;
    GUIStyle m_Style;
};
} // namespace

TEST_F(GUIStyleMeasuringTest, CalcSize)
{
    Texture2D* image = MakeTexture(20, 16);
    const GUIContentRecord text = Content("abc");
    const GUIContentRecord both = Content("abc", "", image->GetInstanceID());
    const GUIContentRecord empty;
    // Beside each other, widths add and the taller height counts: 20 + 30 = 50 by 16. Stacked,
    // heights add and the wider width counts: 30 by 16 + 10 = 26. A fixed width or height replaces
    // the whole measure, so 100 gets no padding on top.
    struct Row
    {
        const char* name;
        int imagePosition;
        float fixedWidth, fixedHeight;
        const GUIContentRecord* content;
        Vector2f size;
    } rows[] = {
        {"text", kImageLeft, 0, 0, &text, Vector2f(30 + 5, 10 + 9)},
        {"image left", kImageLeft, 0, 0, &both, Vector2f(50 + 5, 16 + 9)},
        {"image above", kImageAbove, 0, 0, &both, Vector2f(30 + 5, 26 + 9)},
        {"image only ignores the text", kImageOnly, 0, 0, &both, Vector2f(20 + 5, 16 + 9)},
        {"text only ignores the image", kTextOnly, 0, 0, &both, Vector2f(30 + 5, 10 + 9)},
        {"empty keeps one line", kImageLeft, 0, 0, &empty, Vector2f(5, 10 + 9)},
        {"fixed width", kImageLeft, 100, 0, &text, Vector2f(100, 10 + 9)},
        {"fixed size", kImageLeft, 100, 7, &text, Vector2f(100, 7)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each row sets all three fields, so nothing carries over from the row before.
        m_Style.m_ImagePosition = row.imagePosition;
        m_Style.m_FixedWidth = row.fixedWidth;
        m_Style.m_FixedHeight = row.fixedHeight;
        EXPECT_EQ(m_Style.CalcSize(*m_State, *row.content), row.size);
    }
}

TEST_F(GUIStyleMeasuringTest, CalcHeightAndMinMaxWidth)
{
    // "aa aa aa" wraps at 40 pixels into three lines, at 60 into two.
    const GUIContentRecord words = Content("aa aa aa");
    m_Style.m_WordWrap = true;
    // The width passed in includes the padding, so 45 leaves 40 for the text. "aa aa" needs 50 and
    // does not fit, which puts each word on its own line; with 60 the first two words share one.
    EXPECT_EQ(m_Style.CalcHeight(*m_State, words, 40 + 5), 30.0f + 9.0f);
    EXPECT_EQ(m_Style.CalcHeight(*m_State, words, 60 + 5), 20.0f + 9.0f);
    // With an image on the left the text wraps at the width left of the image.
    Texture2D* image = MakeTexture(20, 12);
    const GUIContentRecord withImage = Content("aa aa aa", "", image->GetInstanceID());
    // The image takes 20 of the 60 pixels, which leaves 40 and three lines. Their 30 pixels are
    // taller than the image's 12, so the text sets the height.
    EXPECT_EQ(m_Style.CalcHeight(*m_State, withImage, 60 + 5), 30.0f + 9.0f);
    m_Style.m_ImagePosition = kImageAbove;
    // Above the text the image takes no width: the text keeps 60 pixels and two lines, and the
    // heights add up to 20 + 12 + 9 = 41.
    EXPECT_EQ(m_Style.CalcHeight(*m_State, withImage, 60 + 5), 20.0f + 12.0f + 9.0f);
    m_Style.m_FixedHeight = 33;
    EXPECT_EQ(m_Style.CalcHeight(*m_State, withImage, 60), 33.0f);
    m_Style.m_FixedHeight = 0;

    float minWidth = 0, maxWidth = 0;
    const GUIContentRecord longText = Content("aaaaaaaaaa aaaaaaaaaa");
    m_Style.m_ImagePosition = kImageLeft;
    m_Style.CalcMinMaxWidth(longText, minWidth, maxWidth);
    // With wrapping, the minimum is 32 plus padding, although each word is 100 pixels wide. The
    // maximum is the unwrapped line, 21 characters or 210 pixels.
    EXPECT_EQ(minWidth, 32.0f + 5.0f);
    EXPECT_EQ(maxWidth, 210.0f + 5.0f);
    m_Style.m_WordWrap = false;
    m_Style.CalcMinMaxWidth(longText, minWidth, maxWidth);
    // Without wrapping the text cannot get narrower, so the minimum rises to the full line.
    EXPECT_EQ(minWidth, 210.0f + 5.0f);
    const GUIContentRecord shortWithImage = Content("ab", "", image->GetInstanceID());
    m_Style.CalcMinMaxWidth(shortWithImage, minWidth, maxWidth);
    EXPECT_EQ(maxWidth, 20.0f + 20.0f + 5.0f);
    m_Style.m_ImagePosition = kImageOnly;
    m_Style.CalcMinMaxWidth(shortWithImage, minWidth, maxWidth);
    EXPECT_EQ(minWidth, 20.0f + 5.0f);
    m_Style.m_FixedWidth = 70;
    m_Style.CalcMinMaxWidth(shortWithImage, minWidth, maxWidth);
    // A fixed width sets both limits and, as in CalcSize, already includes the padding.
    EXPECT_EQ(minWidth, 70.0f);
    EXPECT_EQ(maxWidth, 70.0f);
}

// Measuring and drawing an unchanged style again builds no layout: every request finds its entry.
TEST_F(GUIStyleMeasuringTest, AnUnchangedStyleHitsTheCache)
{
    m_Style.m_WordWrap = true;
    const GUIContentRecord content = Content("some words to wrap");
    // Covers the different requests a style makes: free size, height at a width, width limits, and
    // a draw inside a repaint pass.
    auto measureAndDraw = [&]()
    {
        float minWidth = 0, maxWidth = 0;
        m_Style.CalcSize(*m_State, content);
        m_Style.CalcHeight(*m_State, content, 80);
        m_Style.CalcMinMaxWidth(content, minWidth, maxWidth);
        BeginPass(kInputEventRepaint);
        m_Style.Draw(*m_State, Rectf(0, 0, 80, 40), content, false, false, false, false);
        EndPass();
    };
    // The first round fills the cache; the entries it leaves are what the second round has to
    // find.
    measureAndDraw();
    const int entries = TextLayoutCache::GetCount();
    std::vector<CachedTextLayout*> before;
    for (int i = 0; i < entries; ++i)
        before.push_back(TextLayoutCache::GetEntry(i));
    measureAndDraw();
    // Stops the test on a different count, since the loop below indexes the pointers saved from
    // the first round.
    ASSERT_EQ(TextLayoutCache::GetCount(), entries);
    // Compared by address at the same index, so the entries must also keep their order.
    for (int i = 0; i < entries; ++i)
        EXPECT_EQ(TextLayoutCache::GetEntry(i), before[i]);
}

// Callers keep measures of their own while the measure epoch stands: whatever can change a
// measure moves it, and measuring and drawing an unchanged style leave it where it was.
TEST_F(GUIStyleMeasuringTest, TheMeasureEpochMovesWithWhatMeasuresHangOn)
{
    const GUIContentRecord content = Content("abc");
    // These objects are separate from m_Font and m_Style, so their rows show that the epoch moves
    // even for a font or record the measured style does not use.
    Font& loaded = MakeStaticFont();
    Font* doomed = &MakeStaticFont();
    GUIStyle record;
    // Fetched once and read through for each row, so the address has to stay the same while the
    // value changes.
    const uint32_t* epoch = TextLayoutCache::GetMeasureEpochAddress();
    struct Row
    {
        const char* name;
        std::function<void()> change;
        bool moves;
    } rows[] = {
        {"measuring and drawing",
         [&]
         {
             float minWidth = 0, maxWidth = 0;
             m_Style.CalcSize(*m_State, content);
             m_Style.CalcHeight(*m_State, content, 80);
             m_Style.CalcMinMaxWidth(content, minWidth, maxWidth);
             BeginPass(kInputEventRepaint);
             m_Style.Draw(*m_State, Rectf(0, 0, 80, 40), content, false, false, false, false);
             EndPass();
         },
         false},
        {"an offset assigned",
         [&] {
             m_Style.AssignRectOffset(GUIStyle::kPadding, RectOffset{1, 1, 1, 1});
         },
         true},
        {"the default font set", [&] { GUIStyle::SetDefaultFont(m_Font); }, true},
        {"a font's characters set",
         [&]
         {
             // Setting the same characters again is enough to move the epoch; the data need not
             // differ.
             const dynamic_array<CharacterInfo> rects = m_Font->GetCharacterRects();
             m_Font->SetCharacterRects(rects);
         },
         true},
        {"a font loaded", [&] { loaded.FinishLoading(kFinishLoadingFromCode); }, true},
        {"a font destroyed", [&] { DeleteObjectAndUnpersist(doomed); }, true},
        {"a style record transferred",
         [&]
         {
             TypeTree tree;
             TypeTreeGenerator generator(tree, 0);
             generator.Transfer(record, "m_Style");
         },
         true},
        {"the layout cache cleared", [] { TextLayoutCache::Clear(); }, true},
    };
    // The first measure may request characters; the rows start from a measured style.
    m_Style.CalcSize(*m_State, content);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const uint32_t before = *epoch;
        row.change();
        // Only a difference counts, so a change may move the epoch by more than one step.
        EXPECT_EQ(*epoch != before, row.moves);
    }
    // The default font is shared beyond this test, so it must not go on pointing at the fixture's
    // font.
    GUIStyle::SetDefaultFont(nullptr);
}

TEST(GUIContentLayout, PlacesImageAndText)
{
    const Rectf c(10, 20, 100, 40);
    // In the first row the block is 20 + 30 = 50 wide and starts at 10 + (100 - 50) / 2 = 35. The
    // text follows the image after a gap of one pixel, at 56, and is centred on it: 30 + (20 - 10)
    // / 2 = 35.
    struct Row
    {
        const char* name;
        // Alignments count through a three by three grid row by row: 0 is upper left, 2 upper
        // right, 4 the centre and 8 lower right.
        int position, alignment;
        float iw, ih, tw, th;
        // An empty rect stands for a part that is left out. An image that must shrink keeps its
        // proportions: beside 80 pixels of text only 20 are left, so 40 by 40 becomes 20 by 20.
        Rectf image, text;
        // The gap between image and text is not counted in the block: 20 + 30 gives 50, not 51.
        float blockWidth, blockHeight;
    } rows[] = {
        {"image left, centred", kImageLeft, 4, 20, 20, 30, 10, Rectf(35, 30, 20, 20), Rectf(56, 35, 30, 10),
         50, 20},
        {"image left shrinks to fit", kImageLeft, 0, 40, 40, 80, 10, Rectf(10, 20, 20, 20),
         Rectf(31, 25, 80, 10), 100, 20},
        {"text wider than the rect: no image", kImageLeft, 0, 20, 20, 120, 10, Rectf(),
         Rectf(10, 20, 120, 10), 120, 10},
        {"image above, lower right", kImageAbove, 8, 20, 10, 30, 10, Rectf(85, 40, 20, 10),
         Rectf(80, 50, 30, 10), 30, 20},
        {"image only never grows", kImageOnly, 0, 20, 10, 30, 10, Rectf(10, 20, 20, 10), Rectf(), 20, 10},
        {"image only shrinks", kImageOnly, 0, 200, 40, 0, 0, Rectf(10, 20, 100, 20), Rectf(), 100, 20},
        {"text only", kTextOnly, 2, 20, 10, 30, 10, Rectf(), Rectf(80, 20, 30, 10), 30, 10},
        {"an unknown position", 7, 0, 20, 10, 30, 10, Rectf(), Rectf(), 0, 0},
        {"an alignment past the table acts as upper left", kTextOnly, 12, 0, 0, 30, 10, Rectf(),
         Rectf(10, 20, 30, 10), 30, 10},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const GUIContentLayout out = GUIStyle::CalcContentLayout(c, row.iw, row.ih, row.tw, row.th,
                                                                 row.position, row.alignment, Vector2f(0, 0));
        EXPECT_EQ(out.imageRect, row.image);
        EXPECT_EQ(out.textRect, row.text);
        EXPECT_EQ(out.blockWidth, row.blockWidth);
        EXPECT_EQ(out.blockHeight, row.blockHeight);
    }
}

TEST_F(GUIStyleMeasuringTest, DrawContentPlacesAndClipsTheText)
{
    Texture2D* image = MakeTexture(8, 8);
    const GUIContentRecord content = Content("abcdefghij", "", image->GetInstanceID());
    BeginPass(kInputEventRepaint);
    // The text drawn at its offset inside the content rect, the image after it.
    const size_t before = m_Device->chunks.size();
    m_Style.DrawContent(*m_State, Rectf(0, 0, 200, 30), content, m_Style.m_Normal);
    // Two chunks, one for the text and one for the image; the test stops here if they are missing,
    // since both are indexed below.
    ASSERT_EQ(m_Device->chunks.size(), before + 2);
    const GUIChunkRecorder::Chunk& text = m_Device->chunks[before];
    EXPECT_EQ(text.vertices.size(), 4u * 11u);
    // The view matrix carries the text's offset: left padding 2, image width 8 and the gap of 1
    // make 11 across, and the top padding makes 4 down.
    EXPECT_EQ(text.view[12], 2.0f + 8.0f + 1.0f);
    EXPECT_EQ(text.view[13], 4.0f);
    EXPECT_EQ(m_Device->chunks[before + 1].vertices.size(), 4u);
    // The first text drew with the clip-text material and made the clip texture.
    EXPECT_NE(GetGUIClipTextMaterial(), nullptr);
    EXPECT_NE(GetGUIClipTexture(), nullptr);

    // A clipped block whose clip rect lies outside the visible rect draws neither text nor image.
    m_Style.m_TextClipping = 1;
    // The visible rect ends at x = 40, so the block drawn at x = 60 lies wholly outside it.
    m_State->GetClipStack().Push(Event(), Rectf(0, 0, 40, 40), Vector2f(0, 0), Vector2f(0, 0), false);
    const size_t clipped = m_Device->chunks.size();
    m_Style.DrawContent(*m_State, Rectf(60, 0, 50, 30), content, m_Style.m_Normal);
    EXPECT_EQ(m_Device->chunks.size(), clipped);
    // Inside the visible rect the text draws (the image has no room left of it).
    m_Style.DrawContent(*m_State, Rectf(0, 0, 50, 30), content, m_Style.m_Normal);
    // Padding leaves 50 - 5 = 45 pixels for 100 pixels of text, so the image is dropped and only
    // the text's chunk is added.
    EXPECT_EQ(m_Device->chunks.size(), clipped + 1);
    // Takes back the rect pushed above, so the clip stack is balanced again before the pass ends.
    m_State->GetClipStack().Pop(Event());
    EndPass();
}
