// The clip stack: records cut to their parents, points in and out of them, the refused matrix,
// the unbalanced-clip errors, and the projection and clip-texture matrix a repaint sets.
#include "tests/IMGUI/IMGUITestSupport.h"

#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/IMGUI/GUIClipStack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// The stack belongs to the IMGUI state and rewrites the current event as records come and go, so
// the helpers hand it that same event each time.
class GUIClipStackTest : public IMGUITest
{
  protected:
    GUIClipStack& Stack() { return m_State->GetClipStack(); }
    void Push(const Rectf& rect, const Vector2f& scroll = Vector2f(0, 0),
              const Vector2f& render = Vector2f(0, 0), bool reset = false)
    {
        Stack().Push(Event(), rect, scroll, render, reset);
    }
    // Where the device's projection puts a point of the top record, in pixels from the top left.
    Vector2f PixelOf(const Vector2f& p) const
    {
        // The matrix is column-major: elements 12, 13 and 15 hold the translation and its w term.
        Matrix4x4f projection;
        std::memcpy(projection.m_Data, m_Device->GetProjectionMatrix(), sizeof(projection.m_Data));
        const float x = projection[0] * p.x + projection[4] * p.y + projection[12];
        const float y = projection[1] * p.x + projection[5] * p.y + projection[13];
        const float w = projection[3] * p.x + projection[7] * p.y + projection[15];
        // Device coordinates run from -1 to 1 with y upwards, pixels from the top left with y
        // downwards, hence the flipped sign. An x / w of 0 lands at half the width, and a y / w of
        // 1 at pixel row 0.
        return Vector2f((x / w + 1.0f) * 0.5f * kWindowWidth, (1.0f - y / w) * 0.5f * kWindowHeight);
    }
};

// For values that went through a matrix and may carry rounding; results of plain offsets are
// mostly compared exactly.
void ExpectNear(const Vector2f& actual, const Vector2f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}
} // namespace

TEST_F(GUIClipStackTest, PushedRectsAreCutToTheirParents)
{
    BeginPass(kInputEventMouseDown, Vector2f(15, 25));
    // Beginning the pass already opens one record, so every push in these tests has a parent.
    EXPECT_EQ(Stack().GetCount(), 1);
    ExpectNear(Event().mousePosition, Vector2f(15, 25));
    Push(Rectf(10, 20, 100, 50));
    EXPECT_EQ(Stack().GetTop()->physicalRect, Rectf(10, 20, 100, 50));
    // The visible rect is in the record's own coordinates and so starts at 0, while physicalRect
    // is on the screen. The mouse follows the former: (15 - 10, 25 - 20) = (5, 5).
    EXPECT_EQ(Stack().GetVisibleRect(), Rectf(0, 0, 100, 50));
    ExpectNear(Event().mousePosition, Vector2f(5, 5));
    EXPECT_TRUE(Stack().IsMouseInClip());

    // Starting left of its parent: cut at the parent's edge, the scroll offset takes the
    // difference, so what is inside keeps its place on the screen.
    Push(Rectf(-30, 5, 50, 20));
    // Uncut, the child would span x from 10 - 30 = -20 to 30. The parent begins at 10, which
    // leaves a width of 20, and the 30 cut away become the scroll offset. The mouse at screen x 15
    // is therefore at 15 + 20 = 35 in the child.
    EXPECT_EQ(Stack().GetTop()->physicalRect, Rectf(10, 25, 20, 20));
    EXPECT_EQ(Stack().GetTop()->scrollOffset, Vector2f(-30, 0));
    EXPECT_EQ(Stack().GetVisibleRect(), Rectf(30, 0, 20, 20));
    ExpectNear(Stack().Unclip(Vector2f(0, 0)), Vector2f(-20, 25));
    ExpectNear(Event().mousePosition, Vector2f(35, 0));
    Stack().Pop(Event());

    // Wholly outside its parent: no size, and the mouse is never in it.
    Push(Rectf(500, 500, 10, 10));
    EXPECT_EQ(Stack().GetTop()->physicalRect.width, 0.0f);
    EXPECT_EQ(Stack().GetTop()->physicalRect.height, 0.0f);
    EXPECT_FALSE(Stack().IsMouseInClip());
    Stack().Pop(Event());
    Stack().Pop(Event());
    // Each pop converts the mouse back to the parent's coordinates, so balanced pops give the
    // starting position again.
    ExpectNear(Event().mousePosition, Vector2f(15, 25));
    EndPass();
}

TEST_F(GUIClipStackTest, ScrollAndRenderOffsets)
{
    BeginPass(kInputEventMouseDown);
    Push(Rectf(10, 20, 100, 50), Vector2f(-5, -8), Vector2f(2, 3), false);
    const GUIClipRecord& scrolled = *Stack().GetTop();
    EXPECT_EQ(scrolled.globalScrollOffset, Vector2f(-5, -8));
    EXPECT_EQ(scrolled.renderOffset, Vector2f(2, 3));
    // Content scrolled by (-5, -8) shows its part from (5, 8) on; the size stays that of the rect.
    EXPECT_EQ(Stack().GetVisibleRect(), Rectf(5, 8, 100, 50));
    // The child starts at (0 + 10 - 5, 0 + 20 - 8): cut at its parent's corner, its scroll offset
    // takes what was cut; with the reset flag its render offset starts from its own corner.
    Push(Rectf(0, 0, 40, 40), Vector2f(-1, -1), Vector2f(4, 4), true);
    const GUIClipRecord& reset = *Stack().GetTop();
    // The child spans x 5 to 45 and y 12 to 52; cut at 10 and 20, it keeps 35 by 32. The cut adds
    // to its own scroll: -1 - 5 = -6 and -1 - 8 = -9. With the parent's scroll the global offset
    // is (-11, -17).
    EXPECT_EQ(reset.physicalRect, Rectf(10, 20, 35, 32));
    EXPECT_EQ(reset.scrollOffset, Vector2f(-6, -9));
    EXPECT_EQ(reset.globalScrollOffset, Vector2f(-11, -17));
    // Corner plus scroll plus the offset passed in: 10 - 6 + 4 = 8 and 20 - 9 + 4 = 15. The
    // parent's (2, 3) plays no part because of the reset flag.
    EXPECT_EQ(reset.renderOffset, Vector2f(8, 15));
    Push(Rectf(0, 0, 5, 5), Vector2f(0, 0), Vector2f(1, 1), false);
    // Without the flag the offset adds to the parent's: (8 + 1, 15 + 1).
    EXPECT_EQ(Stack().GetTop()->renderOffset, Vector2f(9, 16));
    // Four records are open here, the pass's own and the three pushed; all go at once without
    // single pops.
    Stack().EndThroughException();
    EXPECT_EQ(Stack().GetCount(), 0);
    m_State->EndOnGUI();
}

TEST_F(GUIClipStackTest, PointsInAndOut)
{
    BeginPass(kInputEventMouseDown);
    Push(Rectf(10, 20, 100, 50));
    // Two of the points show that conversion does not cut: (3.5, -7) lies above the rect and (100,
    // 50) on its far corner, yet both come back unchanged.
    for (const Vector2f& p : {Vector2f(0, 0), Vector2f(3.5f, -7), Vector2f(100, 50)})
        ExpectNear(Stack().Clip(Stack().Unclip(p)), p);
    ExpectNear(Stack().Unclip(Vector2f(1, 2)), Vector2f(11, 22));

    // The matrix moves the whole GUI; one that cannot be inverted is refused.
    Matrix4x4f moved;
    moved.SetTranslate(Vector3f(100, 0, 0));
    Stack().SetMatrix(Event(), moved);
    // The matrix applies on top of the clip's offset: 1 + 10 + 100 = 111.
    ExpectNear(Stack().Unclip(Vector2f(1, 2)), Vector2f(111, 22));
    LogCapture log;
    Matrix4x4f flat;
    // Scaling z by 0 changes nothing visible in a flat GUI but leaves the matrix without an
    // inverse, which the stack needs to bring the mouse into GUI coordinates.
    flat.SetScale(Vector3f(1, 1, 0));
    Stack().SetMatrix(Event(), flat);
    EXPECT_TRUE(
        log.Contains("Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. "
                     "Did you scale by 0 on Z-axis?"));
    // The refused matrix leaves the earlier one in force: still moved by 100 in x, with its z
    // scale of 1.
    EXPECT_EQ(Stack().GetMatrix()[12], 100.0f);
    EXPECT_EQ(Stack().GetMatrix()[10], 1.0f);
    Stack().Pop(Event());
    EndPass();
    // Outside OnGUI the stack is empty.
    EXPECT_EQ(Stack().GetCount(), 0);
    // With no record to convert through, both directions give the zero point, not the point passed
    // in.
    EXPECT_EQ(Stack().Unclip(Vector2f(4, 4)), Vector2f(0, 0));
    EXPECT_EQ(Stack().Clip(Vector2f(4, 4)), Vector2f(0, 0));
}

TEST_F(GUIClipStackTest, DeltasFollowTheClipButScrollAmountsStay)
{
    InputEvent move;
    move.type = kInputEventMouseDrag;
    move.mousePosition = Vector2f(50, 60);
    move.delta = Vector2f(4, 6);
    m_State->SetCurrentEvent(move);
    Stack().BeginOnGUI(Event());
    Matrix4x4f doubled;
    doubled.SetScale(Vector3f(2, 2, 1));
    Stack().SetMatrix(Event(), doubled);
    // Doubling the GUI halves what the event reports: (50, 60) becomes (25, 30) and the drag of
    // (4, 6) becomes (2, 3).
    ExpectNear(Event().mousePosition, Vector2f(25, 30));
    ExpectNear(Event().delta, Vector2f(2, 3));
    Stack().EndOnGUI(Event());
    // The event leaves in screen coordinates again.
    ExpectNear(Event().mousePosition, Vector2f(50, 60));
    ExpectNear(Event().delta, Vector2f(4, 6));

    move.type = kInputEventScrollWheel;
    m_State->SetCurrentEvent(move);
    Stack().BeginOnGUI(Event());
    Stack().SetMatrix(Event(), doubled);
    // A wheel's delta is an amount to scroll by, not a distance on the screen, so the matrix does
    // not scale it.
    ExpectNear(Event().delta, Vector2f(4, 6));
    Stack().EndOnGUI(Event());
}

TEST_F(GUIClipStackTest, UnbalancedClipsAreReported)
{
    const char* pushingMore =
        "GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)";
    const char* poppingMore =
        "GUI Error: You are popping more GUIClips than you are pushing. Make sure they are balanced)";
    {
        // Each block captures its own log, so a message from one pass cannot satisfy the check of
        // another.
        LogCapture log;
        BeginPass(kInputEventRepaint);
        // Only the pass's own record is there. The pop is refused and the record stays, so the
        // push below is the one left open when the pass ends.
        Stack().Pop(Event());
        EXPECT_TRUE(log.Contains("Invalid GUIClip stack popping"));
        EXPECT_EQ(Stack().GetCount(), 1);
        Push(Rectf(0, 0, 10, 10));
        EndPass();
        EXPECT_TRUE(log.Contains(pushingMore));
        // One record went; the rest stays until the next pass.
        EXPECT_EQ(Stack().GetCount(), 1);
    }
    // The same leftover record goes unreported when the event has been used or is ignored.
    for (uint32_t type : {kInputEventUsed, kInputEventIgnore})
    {
        LogCapture log;
        BeginPass(type);
        Push(Rectf(0, 0, 10, 10));
        EndPass();
        EXPECT_FALSE(log.Contains(pushingMore)) << type;
    }
    {
        LogCapture log;
        BeginPass(kInputEventRepaint);
        // Emptying the stack also takes the pass's own record, so the end of the pass finds
        // nothing to pop.
        Stack().EndThroughException();
        EndPass();
        EXPECT_TRUE(log.Contains(poppingMore));
        Push(Rectf(0, 0, 10, 10));
        EXPECT_TRUE(log.Contains("GUIClip pushing empty stack not allowed."));
        EXPECT_EQ(Stack().GetCount(), 0);
    }
}

TEST_F(GUIClipStackTest, ARepaintPointsTheProjectionAtTheTopRecord)
{
    BeginPass(kInputEventRepaint);
    ExpectNear(PixelOf(Vector2f(0, 0)), Vector2f(0, 0));
    ExpectNear(PixelOf(Vector2f(320, 480)), Vector2f(320, 480));
    Push(Rectf(10, 20, 100, 50));
    ExpectNear(PixelOf(Vector2f(0, 0)), Vector2f(10, 20));
    ExpectNear(PixelOf(Vector2f(100, 50)), Vector2f(110, 70));
    Matrix4x4f doubled;
    doubled.SetScale(Vector3f(2, 2, 1));
    Stack().SetMatrix(Event(), doubled);
    // The clip's offset comes first and the scale second: ((10 + 5) * 2, (20 + 5) * 2) = (30, 50).
    ExpectNear(PixelOf(Vector2f(5, 5)), Vector2f(30, 50));
    int index = -1;
    ASSERT_TRUE(IsBuiltinMatrixParamName("_GUIClipTextureMatrix", &index));
    const Matrix4x4f& clip = m_Device->GetBuiltinParamValues().GetMatrixParam(index);
    const Matrix4x4f expected = GetGUIClipTextureMatrix(Stack().GetVisibleRect());
    // Compared byte by byte, so the repaint must have set the matrix for exactly the current
    // visible rect, as changed by both the push and the doubling.
    EXPECT_EQ(std::memcmp(clip.m_Data, expected.m_Data, sizeof(expected.m_Data)), 0);
    Stack().Pop(Event());
    EndPass();
}

TEST(GUIClipTextureMatrix, MapsTheRectOntoTheOpaqueTexels)
{
    const Matrix4x4f m = GetGUIClipTextureMatrix(Rectf(10, 20, 100, 50));
    // For this rect the x scale is 0.875 / 100 = 0.00875 and the offset 0.0625 - 10 * 0.00875 =
    // -0.025, so x = 110 gives 0.9375.
    auto map = [&m](float x, float y) { return Vector2f(m[0] * x + m[12], m[5] * y + m[13]); };
    ExpectNear(map(10, 20), Vector2f(0.0625f, 0.0625f));
    ExpectNear(map(110, 70), Vector2f(0.9375f, 0.9375f));
    EXPECT_EQ(m[10], 0.0f);
    EXPECT_EQ(m[14], 1.0f);
    EXPECT_EQ(m[15], 1.0f);
    // A rect without width or height maps every point outside, and nothing becomes NaN.
    for (const Rectf& empty : {Rectf(0, 0, 0, 10), Rectf(-5, 3, 10, 0), Rectf(0, 0, -4, -4)})
    {
        const Matrix4x4f e = GetGUIClipTextureMatrix(empty);
        for (float value : e.m_Data)
            EXPECT_TRUE(std::isfinite(value));
        // One coordinate beyond the range is enough to put the probe point (7, 7) outside.
        const float u = e[0] * 7.0f + e[12], v = e[5] * 7.0f + e[13];
        EXPECT_TRUE(u < 0.0625f || u > 0.9375f || v < 0.0625f || v > 0.9375f);
    }
}
