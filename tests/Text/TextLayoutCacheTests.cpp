/*
 * Checks the shared cache that turns a text request into a finished layout with its mesh. Get
 * looks for an entry with a matching key and builds one if there is none, so the tests compare
 * entry pointers and the entry count to see which happened. Entries leave in two ways: a purge
 * drops those not drawn lately, judged by the frame number the tests set, and a font atlas rebuild
 * drops the older layouts. The remaining tests read an entry's mesh, offsets and cursor positions.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Text/TextLayoutCache.h"
#include "tests/Text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Keeps the text alive next to the key that points into it. Don't copy a request: the copy's key
// would still point at the first one's units.
struct CacheRequest
{
    explicit CacheRequest(Font& font, const std::string& text = "abc") : units(text.begin(), text.end())
    {
        key.text = units.data();
        key.length = (int)units.size();
        key.font = &font;
    }
    CachedTextLayout* Get() { return TextLayoutCache::Get(key); }
    std::vector<uint16_t> units;
    TextLayoutKey key;
};
} // namespace

TEST(TextLayoutCache, MatchingRequestsShareAnEntry)
{
    TextTestScope scope;
    Font& font = scope.MakeDynamicFont({"Liberation Sans"}, 16);
    CacheRequest request(font);
    CachedTextLayout* first = request.Get();
    // The same pointer, not just an equal layout, shows that the second request was answered from
    // the cache.
    EXPECT_EQ(request.Get(), first);
    EXPECT_EQ(TextLayoutCache::GetCount(), 1);
    struct Row
    {
        const char* name;
        void (*change)(TextLayoutKey&);
    };
    // Each row changes one field of an otherwise equal key, so a field left out of the comparison
    // would make its own row return the first entry.
    const Row rows[] = {
        {"colour", [](TextLayoutKey& key) { key.color = ColorRGBA32(1, 2, 3, 4); }},
        {"font size", [](TextLayoutKey& key) { key.fontSize = 20; }},
        {"font style", [](TextLayoutKey& key) { key.fontStyle = 1; }},
        {"wrap width", [](TextLayoutKey& key) { key.wrapWidth = 100; }},
        {"tab size", [](TextLayoutKey& key) { key.tabSize = 8; }},
        {"line spacing", [](TextLayoutKey& key) { key.lineSpacing = 2; }},
        {"rich text", [](TextLayoutKey& key) { key.richText = true; }},
        {"pixel correct", [](TextLayoutKey& key) { key.pixelCorrect = true; }},
        {"anchor", [](TextLayoutKey& key) { key.anchor = 4; }},
        {"alignment", [](TextLayoutKey& key) { key.alignment = 1; }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CacheRequest changed(font);
        row.change(changed.key);
        EXPECT_NE(changed.Get(), first);
    }
    // Same length as "abc" but another last letter, so comparing lengths alone would not tell them
    // apart.
    CacheRequest other(font, "abd");
    EXPECT_NE(other.Get(), first);
    // Anchor 9 takes whichever entry comes first.
    CacheRequest any(font);
    any.key.anchor = 9;
    EXPECT_EQ(any.Get(), first);
}

TEST(TextLayoutCache, StaticFontsIgnoreSizeAndStyle)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont();
    FillTestStaticFont(font);
    CacheRequest sized(font);
    // A static font can't change size, so the override is dropped and a warning logged when the
    // entry is built.
    sized.key.fontSize = 20;
    CachedTextLayout* entry = nullptr;
    {
        LogCapture log;
        entry = sized.Get();
        EXPECT_TRUE(log.Contains("Font size and style overrides are only supported for dynamic fonts."));
    }
    // Opened after the first capture has closed, so it sees only later messages. A cached answer
    // must not repeat the warning, and a request without the override must find the same entry.
    LogCapture log;
    EXPECT_EQ(sized.Get(), entry);
    CacheRequest plain(font);
    EXPECT_EQ(plain.Get(), entry);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(TextLayoutCache, AlignmentThreeTakesTheAnchorsColumn)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont();
    FillTestStaticFont(font);
    CacheRequest request(font, "ab");
    // Anchors run in rows of three, so 5 is the right-hand column: 5 % 3 = 2. Two characters of
    // 10, aligned right, start at x = -20.
    request.key.anchor = 5;
    request.key.alignment = 3;
    CachedTextLayout* entry = request.Get();
    EXPECT_EQ(entry->GetAlignment(), 2);
    EXPECT_FLOAT_EQ(entry->GetBounds().x, -20.0f);
    // Asking for alignment 2 outright finds the same entry, so 3 is turned into a real column
    // before keys are compared.
    request.key.alignment = 2;
    EXPECT_EQ(request.Get(), entry);
    // An anchor past the table acts as 0 (upper left): the first column, and the same entry.
    CacheRequest upperLeft(font, "ab");
    upperLeft.key.alignment = 3;
    CachedTextLayout* first = upperLeft.Get();
    for (int anchor : {77, -1})
    {
        CacheRequest bad(font, "ab");
        bad.key.anchor = anchor;
        bad.key.alignment = 3;
        EXPECT_EQ(bad.Get(), first) << anchor;
    }
    EXPECT_EQ(first->GetAnchor(), 0);
    EXPECT_EQ(first->GetAlignment(), 0);
    // Upper left adds nothing to the rectangle's own x, which is 5.
    EXPECT_EQ(first->GetTextOffset(Rectf(5, 6, 100, 50)).x, 5.0f);
}

TEST(TextLayoutCache, MeshHoldsTheLayout)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont();
    FillTestStaticFont(font);
    CacheRequest request(font, "<color=red>a</color>b");
    request.key.richText = true;
    CachedTextLayout* entry = request.Get();
    Mesh* mesh = entry->GetMesh();
    ASSERT_NE(mesh, nullptr);
    // The text has 21 characters, tags included, and one more slot for the end. Tag characters
    // keep their four vertices but get no triangles, so only a and b give indices: 2 x 6 = 12.
    EXPECT_EQ(mesh->GetVertexCount(), 4u * 22u);
    EXPECT_EQ(mesh->GetIndexCount(), 12u);
    EXPECT_EQ(mesh->GetHideFlags(), kHideAndDontSave);
    std::vector<ColorRGBA32> colors(mesh->GetVertexCount());
    mesh->GetColors32(colors.data());
    // The opening tag fills slots 0 to 10, so the vertices of the letter a begin at 11 x 4.
    // Keeping slots for tags lets a character index lead straight to its vertices.
    EXPECT_EQ(colors[11 * 4], ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(entry->GetCursorPositions().size(), 22u);
    const AABB& box = mesh->GetLocalAABB();
    // Two 10-wide glyphs run from 0 to 20, so the centre is 10.
    EXPECT_FLOAT_EQ(box.m_Center.x, 10.0f);
    EXPECT_FLOAT_EQ(box.m_Extent.y, 5.0f);
}

TEST(TextLayoutCache, PurgeDeletesIdleEntriesAfterFiveFrames)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont();
    FillTestStaticFont(font);
    TextTestScope::SetFrame(10);
    CacheRequest idle(font, "idle");
    CacheRequest drawn(font, "drawn");
    idle.Get();
    // Rendering is what separates the two entries: this one is drawn in frame 10, while the other
    // is only requested. Five letters give 5 x 6 = 30 indices, and their six slots, with the end,
    // give 24 vertices.
    drawn.Get()->Render(VertexChannelBindings());
    DynamicVBO& buffer = scope.device->GetDynamicVBO();
    EXPECT_EQ(buffer.GetLastChunkVertices(), 4u * 6u);
    EXPECT_EQ(buffer.GetLastChunkIndices(), 30u);
    EXPECT_EQ(TextLayoutCache::GetCount(), 2);
    TextTestScope::SetFrame(11);
    PurgeTextLayoutCache();
    // The entry that was never drawn goes at the first purge in a later frame.
    ASSERT_EQ(TextLayoutCache::GetCount(), 1);
    EXPECT_EQ(TextLayoutCache::GetEntry(0)->GetLastUsedFrame(), 10);
    // Last used in frame 10, the entry is 5 frames old at frame 15 and still stays. At frame 16 it
    // is 6 frames old and goes.
    for (int frame = 12; frame <= 15; ++frame)
    {
        TextTestScope::SetFrame(frame);
        PurgeTextLayoutCache();
        EXPECT_EQ(TextLayoutCache::GetCount(), 1) << frame;
    }
    TextTestScope::SetFrame(16);
    PurgeTextLayoutCache();
    EXPECT_EQ(TextLayoutCache::GetCount(), 0);
}

TEST(TextLayoutCache, OffsetsAndCursors)
{
    TextTestScope scope;
    Font& font = scope.MakeStaticFont();
    FillTestStaticFont(font);
    font.SetLineSpacingField(20.0f);
    CacheRequest request(font, "ab\ncd");
    request.key.anchor = 4;
    CachedTextLayout* entry = request.Get();
    ASSERT_FLOAT_EQ(entry->GetBounds().height, 40.0f);
    const Rectf rect(0, 0, 100, 50);
    struct OffsetRow
    {
        int anchor;
        float x, y;
    };
    // The text is 40 high here; with 20 it would be (50, 15).
    const OffsetRow offsets[] = {{0, 0, 0},   {1, 50, 0}, {2, 100, 0}, {3, 0, 5},   {4, 50, 5},
                                 {5, 100, 5}, {6, 0, 10}, {7, 50, 10}, {8, 100, 10}};
    for (const OffsetRow& row : offsets)
    {
        SCOPED_TRACE(row.anchor);
        CacheRequest anchored(font, "ab\ncd");
        anchored.key.anchor = row.anchor;
        const Vector2f offset = anchored.Get()->GetTextOffset(rect);
        EXPECT_FLOAT_EQ(offset.x, row.x);
        EXPECT_FLOAT_EQ(offset.y, row.y);
    }
    // Index 4 is the letter d, since the line break counts as index 2. It stands one character
    // into the second line: 50 + 10 = 60 across and 5 + 20 = 25 down. Indices out of range are
    // clamped, so -3 acts as 0 and 99 as 5, the end of the text.
    EXPECT_FLOAT_EQ(entry->GetCursorPosition(rect, 4).x, 60.0f);
    EXPECT_FLOAT_EQ(entry->GetCursorPosition(rect, 4).y, 25.0f);
    EXPECT_FLOAT_EQ(entry->GetCursorPosition(rect, -3).x, 50.0f);
    EXPECT_FLOAT_EQ(entry->GetCursorPosition(rect, 99).x, 70.0f);
    struct IndexRow
    {
        const char* name;
        float x, y;
        int index;
    };
    // The first line covers y from 5 to 25 and the second from 25 to 45. Past the end of the first
    // line the index is 2, before the line break, so the cursor stays on that line. Below the text
    // the answer is the end, even though x = 55 lies over the letter c.
    const IndexRow indices[] = {
        {"left of the first line", -50, 10, 0},     {"on the second character", 62, 10, 1},
        {"right of the first line", 99, 10, 2},     {"left of the second line", 0, 30, 3},
        {"right of the last character", 99, 30, 5}, {"below the text", 55, 200, 5},
    };
    for (const IndexRow& row : indices)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(entry->GetCursorIndex(rect, Vector2f(row.x, row.y)), row.index);
    }
}

TEST(TextLayoutCache, AFontRebuildEmptiesTheCache)
{
    TextTestScope scope;
    // A large size, so that a few dozen glyphs are enough to put pressure on the atlas.
    Font& font = scope.MakeDynamicFont({"Liberation Sans"}, 64);
    CacheRequest request(font, "abc");
    request.Get();
    ASSERT_EQ(TextLayoutCache::GetCount(), 1);
    TextTestScope::SetFrame(2);
    std::string many;
    for (char c = 'A'; c <= 'Z'; ++c)
        many += c;
    for (char c = '0'; c <= '9'; ++c)
        many += c;
    // Doubles the text to 72 characters without adding new glyphs to the 36 already there.
    many += many;
    CacheRequest big(font, many);
    big.Get();
    // The request evicted or grew the atlas; layouts made before it went, the new one stays.
    EXPECT_EQ(TextLayoutCache::GetCount(), 1);
    CacheRequest again(font, "abc");
    again.Get();
    // The first layout of "abc" was dropped, so this request builds a new entry next to the long
    // one.
    EXPECT_EQ(TextLayoutCache::GetCount(), 2);
}
