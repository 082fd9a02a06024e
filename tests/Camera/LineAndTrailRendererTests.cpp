/*
 * Draws line and trail renderers into a chunk-capturing device and checks the strip vertices,
 * scene bounds and recorded points that come out. The fixture makes a camera at the origin
 * current, because Render builds its strips relative to the current camera. Changes to a component
 * reach the scene or the trail's point list in CompletePendingRenderUpdates, so a test calls it
 * between a change and the check. The trail tests also install their own time and delayed-call
 * managers, which lets them set the clock and choose when delayed calls run.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/LineRenderer.h"
#include "Runtime/Camera/TrailRenderer.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Services/TimeManager.h"
#include "tests/Camera/RendererTestFixture.h"

#include <cstring>

namespace
{
// A strip vertex as the chunk holds it.
LineStripVertex StripVertexAt(const ChunkCapturingDevice::Chunk& chunk, size_t index)
{
    LineStripVertex vertex;
    // The chunk holds plain bytes, so the vertex is copied out instead of being read through a
    // cast pointer, which could break alignment and aliasing rules. The index counts vertices, not
    // bytes, and is not range-checked: callers first check the chunk's size.
    std::memcpy(&vertex, chunk.vertices.data() + index * sizeof(LineStripVertex), sizeof(vertex));
    return vertex;
}

class LineAndTrailTest : public RendererTestFixture
{
  protected:
    void SetUp() override
    {
        RendererTestFixture::SetUp();
        // Looking down +z from the origin: camera space has z negated.
        m_Camera = &MakeComponentObject<Camera>("camera", "Camera");
        // Render takes its view from this current camera. LineSegmentAlongTheViewGetsZeroWidth
        // sets it to null again to show that drawing then adds no chunk.
        GetRenderManager().SetCurrentCamera(m_Camera);
    }

    // Binds shader channels 0, 2 and 3. Their bits, 1 + 4 + 8, make the channel mask 0x0D that
    // LineStripWidthsUVsAndColours expects.
    VertexChannelBindings StripBindings() const
    {
        VertexChannelBindings channels;
        channels.Bind(0, 0);
        channels.Bind(2, 0);
        channels.Bind(3, 0);
        return channels;
    }

    Camera* m_Camera = nullptr;
};

// Owns a time manager and a delayed-call manager and keeps them in the manager table for the
// length of a scope. As a local of the test body it ends before the fixture's TearDown runs.
class ScopedTrailManagers
{
  public:
    ScopedTrailManagers()
        : m_Time(CreateObjectFromCode<TimeManager>()), m_Calls(CreateObjectFromCode<DelayedCallManager>())
    {
        SetManagerInTable(kTimeManagerSlot, m_Time);
        SetManagerInTable(kDelayedCallManagerSlot, m_Calls);
    }
    ~ScopedTrailManagers()
    {
        // The slots are emptied before the managers are deleted, so the table never points at a
        // deleted object.
        SetManagerInTable(kTimeManagerSlot, nullptr);
        SetManagerInTable(kDelayedCallManagerSlot, nullptr);
        DeleteObjectAndUnpersist(m_Calls);
        DeleteObjectAndUnpersist(m_Time);
    }
    TimeManager& Time() { return *m_Time; }
    DelayedCallManager& Calls() { return *m_Calls; }

  private:
    TimeManager* m_Time;
    DelayedCallManager* m_Calls;
};
} // namespace

TEST_F(LineAndTrailTest, LineJoinsTheSceneWithTwoPointsAndReportsBadCounts)
{
    LineRenderer& line = MakeComponentObject<LineRenderer>("line", "LineRenderer");
    CompletePendingRenderUpdates();
    // Reset gives the two default points.
    EXPECT_TRUE(line.IsInScene());
    // One point makes no segment, so the line leaves the scene; a second point brings it back.
    // Membership changes in the update pass, which is why one follows each new count.
    line.SetVertexCount(1);
    CompletePendingRenderUpdates();
    EXPECT_FALSE(line.IsInScene());
    line.SetVertexCount(2);
    CompletePendingRenderUpdates();
    EXPECT_TRUE(line.IsInScene());

    {
        LogCapture log;
        // A negative count does not leave the old count of 2 in place: the error is logged and the
        // line ends up with no points.
        line.SetVertexCount(-3);
        EXPECT_TRUE(
            log.Contains("LineRenderer.SetVertexCount: Vertex count can't be set to negative value!"));
        EXPECT_EQ(line.GetVertexCount(), 0);
    }
    // Back to two points, so that 1 is the last valid index and the calls below miss the range by
    // one on either side, with 2 and -1. Each refused call logs its own entry and leaves the count
    // and point 1 alone.
    line.SetVertexCount(2);
    line.SetPosition(1, Vector3f(4, 0, 0));
    {
        LogCapture log;
        line.SetPosition(2, Vector3f(9, 9, 9));
        line.SetPosition(-1, Vector3f(9, 9, 9));
        EXPECT_EQ(log.Entries().size(), 2u);
        EXPECT_TRUE(log.Contains("LineRenderer.SetPosition index out of bounds!"));
    }
    EXPECT_EQ(line.GetVertexCount(), 2);
    EXPECT_EQ(line.GetPosition(1), Vector3f(4, 0, 0));
}

TEST_F(LineAndTrailTest, LineBoundsInWorldOrLocalSpace)
{
    LineRenderer& line = MakeComponentObject<LineRenderer>("line", "LineRenderer");
    // The offset of the object is what tells the two modes apart: world-space points ignore it,
    // local points move with it.
    line.GetGameObject()->QueryTransform()->SetPosition(Vector3f(10, 0, 0));
    line.SetVertexCount(2);
    line.SetPosition(0, Vector3f(0, 0, 0));
    line.SetPosition(1, Vector3f(2, 2, 0));
    CompletePendingRenderUpdates();
    ASSERT_TRUE(line.IsInScene());
    // The box is centre and extent: points (0, 0, 0) and (2, 2, 0) give (1, 1, 0) for both. In
    // local space the centre moves to 10 + 1 = 11 and the extent stays.
    EXPECT_EQ(GetRendererScene().GetBounds(line.GetSceneHandle()),
              AABB(Vector3f(1, 1, 0), Vector3f(1, 1, 0)));
    line.SetUseWorldSpace(false);
    CompletePendingRenderUpdates();
    EXPECT_EQ(GetRendererScene().GetBounds(line.GetSceneHandle()),
              AABB(Vector3f(11, 1, 0), Vector3f(1, 1, 0)));
}

TEST_F(LineAndTrailTest, LineStripWidthsUVsAndColours)
{
    LineRenderer& line = MakeComponentObject<LineRenderer>("line", "LineRenderer");
    line.SetVertexCount(3);
    // Across the view: the side vector is the view's y axis.
    line.SetPosition(0, Vector3f(0, 0, 5));
    line.SetPosition(1, Vector3f(1, 0, 5));
    line.SetPosition(2, Vector3f(2, 0, 5));
    // The width runs evenly from 1 at the first point to 3 at the last, so the middle point is 2
    // wide. The rows below hold half of that: 0.5, 1 and 1.5.
    line.SetWidth(1, 3);
    line.SetColors(ColorRGBAf(1, 0, 0, 1), ColorRGBAf(0, 0, 1, 0));
    line.Render(0, StripBindings());
    ASSERT_EQ(m_Device->chunks.size(), 1u);
    const ChunkCapturingDevice::Chunk& chunk = m_Device->chunks[0];
    EXPECT_EQ(chunk.mode, DynamicVBO::kDrawTriangleStrip);
    EXPECT_EQ(chunk.channelMask, 0x0Du);
    // Each point gives two vertices, one on either side of the line, so three points give six.
    ASSERT_EQ(chunk.vertices.size(), 6 * sizeof(LineStripVertex));
    struct Row
    {
        float half;
        float u;
        ColorRGBA32 color;
    };
    // u is the point's index over the last index: 0, 1/2, 1. The middle colour lies halfway
    // between opaque red and transparent blue, and 127.5 rounds up to 128 in red, blue and alpha.
    const Row rows[] = {{0.5f, 0.0f, ColorRGBA32(255, 0, 0, 255)},
                        {1.0f, 0.5f, ColorRGBA32(128, 0, 128, 128)},
                        {1.5f, 1.0f, ColorRGBA32(0, 0, 255, 0)}};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        // Vertices 2i and 2i + 1 belong to point i, with v = 1 on the first and v = 0 on the
        // second. The distance between them is the full width, hence the factor of one half below.
        const LineStripVertex first = StripVertexAt(chunk, 2 * i);
        const LineStripVertex second = StripVertexAt(chunk, 2 * i + 1);
        EXPECT_NEAR(Magnitude(second.position - first.position) * 0.5f, rows[i].half, 1e-5f);
        EXPECT_EQ(first.uv, Vector2f(rows[i].u, 1.0f));
        EXPECT_EQ(second.uv, Vector2f(rows[i].u, 0.0f));
        EXPECT_EQ(first.color, rows[i].color);
        EXPECT_EQ(second.color, rows[i].color);
    }
    // Built in camera space, drawn with the camera's inverse as the world matrix.
    EXPECT_EQ(m_Device->CountTrace("SetWorldMatrix"), 1);
}

TEST_F(LineAndTrailTest, LineSegmentAlongTheViewGetsZeroWidth)
{
    LineRenderer& line = MakeComponentObject<LineRenderer>("line", "LineRenderer");
    line.SetVertexCount(2);
    // Both points lie on the view axis, so the segment has no direction across the view. A side
    // vector made by dividing by that zero length would not be finite, which the loop below rules
    // out.
    line.SetPosition(0, Vector3f(0, 0, 2));
    line.SetPosition(1, Vector3f(0, 0, 8));
    line.SetWidth(2, 2);
    line.Render(0, StripBindings());
    ASSERT_EQ(m_Device->chunks.size(), 1u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(std::isfinite(StripVertexAt(m_Device->chunks[0], i).position.x));
    // The width asked for is 2, yet both vertices of the point coincide.
    EXPECT_EQ(StripVertexAt(m_Device->chunks[0], 0).position, StripVertexAt(m_Device->chunks[0], 1).position);

    // Without a current camera nothing is drawn.
    GetRenderManager().SetCurrentCamera(nullptr);
    line.Render(0, StripBindings());
    EXPECT_EQ(m_Device->chunks.size(), 1u);
}

TEST_F(LineAndTrailTest, TrailRecordsPointsByDistanceAndExpiresThem)
{
    ScopedTrailManagers managers;
    TrailRenderer& trail = MakeComponentObject<TrailRenderer>("trail", "TrailRenderer");
    Transform& transform = *trail.GetGameObject()->QueryTransform();
    // The steps share one trail, so their order matters. Lifetime and minimum distance are the
    // component's defaults. The points are recorded at 0 s and 2 s: at 5.0 s the first is exactly
    // 5 s old and stays, at 5.5 s it goes, and at 7.5 s the second is 5.5 s old and goes too.
    struct Step
    {
        const char* name;
        double time;
        Vector3f position; // moved there first when it differs from the last
        size_t points;
    };
    const Step steps[] = {
        {"the first update records the start", 0.0, Vector3f(0, 0, 0), 1},
        {"a move of 0.05 adds nothing", 1.0, Vector3f(0.05f, 0, 0), 1},
        {"a move of 0.2 from the last point adds one", 2.0, Vector3f(0.2f, 0, 0), 2},
        {"standing still adds nothing", 3.0, Vector3f(0.2f, 0, 0), 2},
        {"5 s after the first point it is still there", 5.0, Vector3f(0.2f, 0, 0), 2},
        {"past 5 s it is gone", 5.5, Vector3f(0.2f, 0, 0), 1},
        {"and so is the second", 7.5, Vector3f(0.2f, 0, 0), 0},
    };
    // Differs from the first step's position, so that step sets the transform as well.
    Vector3f last(-1, -1, -1);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        managers.Time().SetTime(step.time);
        if (step.position != last)
            transform.SetPosition(step.position);
        last = step.position;
        CompletePendingRenderUpdates();
        EXPECT_EQ(trail.GetPoints().size(), step.points);
        // The trail stays queued even when the object stands still, because points have to expire
        // with time alone.
        EXPECT_TRUE(trail.IsInUpdateList());
    }
}

TEST_F(LineAndTrailTest, TrailDrawsHeadAtTheObjectAndTailTowardsTheLastColour)
{
    ScopedTrailManagers managers;
    TrailRenderer& trail = MakeComponentObject<TrailRenderer>("trail", "TrailRenderer");
    Transform& transform = *trail.GetGameObject()->QueryTransform();
    transform.SetPosition(Vector3f(0, 0, 5));
    CompletePendingRenderUpdates();
    managers.Time().SetTime(1.0);
    transform.SetPosition(Vector3f(1, 0, 5));
    CompletePendingRenderUpdates();
    ASSERT_EQ(trail.GetPoints().size(), 2u);
    // Moved a little since, not far enough for a point: the head still follows.
    transform.SetPosition(Vector3f(1.05f, 0, 5));
    // No update pass runs after the last move, so the recorded point is still at x = 1. The 1.05
    // checked below can therefore only come from the transform as Render reads it.
    trail.Render(0, StripBindings());
    ASSERT_EQ(m_Device->chunks.size(), 1u);
    const ChunkCapturingDevice::Chunk& chunk = m_Device->chunks[0];
    ASSERT_EQ(chunk.vertices.size(), 4 * sizeof(LineStripVertex));
    const LineStripVertex head = StripVertexAt(chunk, 0);
    const LineStripVertex tail = StripVertexAt(chunk, 2);
    EXPECT_EQ(head.color, ColorRGBA32(255, 255, 255, 255));
    // 255/256 of the way from entry 3 to entry 4: 255 + floor(-255 x 255 / 256) = 0.
    EXPECT_EQ(tail.color, ColorRGBA32(255, 255, 255, 0));
    // Head in camera space at x = -1.05 (the camera's x axis is flipped by its view).
    const Vector3f headCentre = (StripVertexAt(chunk, 0).position + StripVertexAt(chunk, 1).position) * 0.5f;
    EXPECT_NEAR(std::fabs(headCentre.x), 1.05f, 1e-5f);
}

TEST_F(LineAndTrailTest, TrailAutodestructsOnceItDies)
{
    ScopedTrailManagers managers;
    TrailRenderer& trail = MakeComponentObject<TrailRenderer>("trail", "TrailRenderer");
    trail.SetAutodestruct(true);
    GameObject* gameObject = trail.GetGameObject();
    // The ID is kept because the pointer must not be used once the object is destroyed; looking
    // the ID up then gives null.
    const int32_t id = gameObject->GetInstanceID();
    Transform& transform = *gameObject->QueryTransform();
    CompletePendingRenderUpdates();
    // One point only so far: never had a trail, so it lives on.
    managers.Time().SetTime(10.0);
    CompletePendingRenderUpdates();
    // Delayed calls run only when the test asks for it here, so the lookup that follows shows
    // whether the trail had queued its own destruction.
    managers.Calls().Update(~0);
    ASSERT_NE(Object::IDToPointer(id), nullptr);
    managers.Time().SetTime(11.0);
    transform.SetPosition(Vector3f(3, 0, 0));
    CompletePendingRenderUpdates();
    ASSERT_EQ(trail.GetPoints().size(), 1u); // the first point expired, the new one stays
    // Half a second after the point at 11 s, so both points are alive together. From here on the
    // object has had a trail and may destroy itself when the trail ends.
    managers.Time().SetTime(11.5);
    transform.SetPosition(Vector3f(6, 0, 0));
    CompletePendingRenderUpdates();
    ASSERT_EQ(trail.GetPoints().size(), 2u);
    // The points from 11 s and 11.5 s are now 19 s and 18.5 s old, so the update pass drops both.
    managers.Time().SetTime(30.0);
    CompletePendingRenderUpdates();
    managers.Calls().Update(~0);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
}
