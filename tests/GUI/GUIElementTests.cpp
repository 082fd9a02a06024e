// The element registry with its queued changes, the layer's drawing order and its hit test, and
// the elements' half-open rectangles, on GUI textures whose rectangles come from their insets.
#include "tests/GUI/GUITestSupport.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/GUI/GUIElementRegistry.h"
#include "Runtime/GUI/GUILayer.h"
#include "Runtime/GUI/GUITexture.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

#include <gtest/gtest.h>

namespace
{
class GUIElementTest : public GUITest
{
  protected:
    // A texture of scale 0 whose inset alone is its rectangle in camera pixels, at depth z.
    GUITexture& MakeRect(const Rectf& rect, float z = 0.0f)
    {
        return MakeGUITexture(Vector3f(0, 0, z), Vector3f(0, 0, 1), rect);
    }
    // The x of each drawn element's first vertex, in drawing order.
    std::vector<float> DrawnLeftEdges() const
    {
        std::vector<float> edges;
        for (const GUIChunkRecorder::Chunk& chunk : m_Device->chunks)
            edges.push_back(chunk.vertices.empty() ? -1.0f : chunk.vertices[0].position.x);
        return edges;
    }
};
} // namespace

TEST_F(GUIElementTest, ChangesWaitForALayerToRenderAndTheLastRequestWins)
{
    Camera& camera = MakeCamera();
    GUILayer& layer = LayerOf(camera);
    GUITexture& shown = MakeRect(Rectf(10, 10, 20, 20));
    // Enabled and disabled again before any render: never drawn, never hit.
    GUITexture& toggled = MakeRect(Rectf(50, 50, 20, 20));
    toggled.SetEnabled(false);
    EXPECT_EQ(layer.HitTest(Vector3f(15, 15, 0)), nullptr) << "not taken in before a render";
    EXPECT_EQ(GetGUIElementRegistry().GetPending().size(), 3u);
    layer.Render();
    EXPECT_EQ(DrawnLeftEdges(), (std::vector<float>{10.0f}));
    EXPECT_EQ(layer.HitTest(Vector3f(15, 15, 0)), &shown);
    EXPECT_EQ(layer.HitTest(Vector3f(55, 55, 0)), nullptr);
    EXPECT_TRUE(GetGUIElementRegistry().GetPending().empty());

    // A hit test does not take queued changes in: the disabled element is still hit.
    shown.SetEnabled(false);
    EXPECT_EQ(layer.HitTest(Vector3f(15, 15, 0)), &shown);
    layer.Render();
    EXPECT_EQ(layer.HitTest(Vector3f(15, 15, 0)), nullptr);
    // A destroyed element leaves the set at the next render.
    toggled.SetEnabled(true);
    layer.Render();
    EXPECT_TRUE(GetGUIElementRegistry().IsRegistered(toggled.GetInstanceID()));
    DestroyObjectImmediate(toggled.GetGameObject());
    layer.Render();
    EXPECT_TRUE(GetGUIElementRegistry().GetRegistered().empty());
}

TEST_F(GUIElementTest, TheQueueStaysBoundedWithoutALayerRendering)
{
    Camera& camera = MakeCamera();
    GUITexture& a = MakeRect(Rectf(10, 10, 20, 20));
    GUITexture& b = MakeRect(Rectf(40, 10, 20, 20));
    for (int i = 0; i < 10000; ++i)
    {
        a.SetEnabled(i % 2 == 0);
        b.SetEnabled(i % 3 == 0);
    }
    EXPECT_LE(GetGUIElementRegistry().GetPending().size(), 64u);
    // The last requests: a disabled (i = 9999 is odd), b enabled (9999 = 3 x 3333).
    LayerOf(camera).Render();
    EXPECT_FALSE(GetGUIElementRegistry().IsRegistered(a.GetInstanceID()));
    EXPECT_TRUE(GetGUIElementRegistry().IsRegistered(b.GetInstanceID()));
}

TEST_F(GUIElementTest, RectanglesAreHalfOpenOnTheirRightAndTopEdges)
{
    Camera& camera = MakeCamera();
    GUITexture& element = MakeRect(Rectf(100, 200, 50, 40));
    const Rectf cameraRect = camera.GetPixelRect();
    struct Row
    {
        float x, y;
        bool inside;
    };
    for (const Row& row : {Row{100, 200, true}, Row{149.99f, 239.99f, true}, Row{150, 220, false},
                           Row{120, 240, false}, Row{99.99f, 220, false}, Row{120, 199.99f, false}})
    {
        SCOPED_TRACE(testing::Message() << row.x << ", " << row.y);
        EXPECT_EQ(element.HitTest(Vector2f(row.x, row.y), cameraRect), row.inside);
    }
}

TEST_F(GUIElementTest, TheLayerHitsOnlyInsideItsViewportAndNeverOnLayerTwo)
{
    Camera& camera = MakeCamera();
    GUILayer& layer = LayerOf(camera);
    GUITexture& whole = MakeRect(Rectf(0, 0, 320, 480));
    GUITexture& ignored = MakeRect(Rectf(0, 0, 100, 100), 5.0f);
    ignored.GetGameObject()->SetLayer(2);
    layer.Render();
    EXPECT_EQ(m_Device->chunks.size(), 2u) << "layer 2 is drawn";
    EXPECT_EQ(layer.HitTest(Vector3f(50, 50, 0)), &whole) << "but never hit";
    EXPECT_EQ(layer.HitTest(Vector3f(319.5f, 479.5f, 0)), &whole);
    EXPECT_EQ(layer.HitTest(Vector3f(320, 10, 0)), nullptr) << "viewport x of exactly 1";
    EXPECT_EQ(layer.HitTest(Vector3f(10, 480, 0)), nullptr) << "viewport y of exactly 1";
    EXPECT_EQ(layer.HitTest(Vector3f(-1, 10, 0)), nullptr);

    // A culled layer is neither drawn nor hit.
    whole.GetGameObject()->SetLayer(5);
    camera.SetCullingMask(~(1u << 5));
    m_Device->chunks.clear();
    layer.Render();
    EXPECT_EQ(m_Device->chunks.size(), 1u);
    EXPECT_EQ(layer.HitTest(Vector3f(50, 50, 0)), nullptr);
}

TEST_F(GUIElementTest, OfOverlappingTexturesTheGreaterDepthIsHitAndDrawnLast)
{
    Camera& camera = MakeCamera();
    GUILayer& layer = LayerOf(camera);
    GUITexture& front = MakeRect(Rectf(10, 10, 100, 100), 2.0f);
    GUITexture& back = MakeRect(Rectf(20, 20, 100, 100), 1.0f);
    layer.Render();
    EXPECT_EQ(DrawnLeftEdges(), (std::vector<float>{20.0f, 10.0f}));
    EXPECT_EQ(layer.HitTest(Vector3f(50, 50, 0)), &front);
    EXPECT_EQ(layer.HitTest(Vector3f(115, 115, 0)), &back);

    // Of equal depths the smaller instance ID wins (the later made has the smaller one).
    back.GetGameObject()->QueryTransform()->SetLocalPosition(Vector3f(0, 0, 2));
    ASSERT_LT(back.GetInstanceID(), front.GetInstanceID());
    EXPECT_EQ(layer.HitTest(Vector3f(50, 50, 0)), &back);
}

TEST_F(GUIElementTest, DepthIsTheLocalZ)
{
    Camera& camera = MakeCamera();
    GUILayer& layer = LayerOf(camera);
    GUITexture& child = MakeRect(Rectf(10, 10, 10, 10), 1.0f);
    MakeRect(Rectf(30, 30, 10, 10), 2.0f);
    GameObject* parent = CreateGameObjectWithComponents("Parent", {"Transform", nullptr});
    Keep(parent);
    parent->QueryTransform()->SetLocalPosition(Vector3f(0, 0, 50));
    child.GetGameObject()->QueryTransform()->SetParent(parent->QueryTransform(), 0);
    layer.Render();
    EXPECT_EQ(DrawnLeftEdges(), (std::vector<float>{10.0f, 30.0f})) << "the parent's z plays no part";
}
