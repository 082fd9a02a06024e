/*
 * Tests the renderer scene and the culling that reads it: node storage and handles, removals put
 * off during rendering, visibility events and the per-node and frustum tests. Renderers are added
 * to one global scene, which keeps a node and a bounding box per index. A frame refreshes dirty
 * bounds, builds culling parameters from the scene's ranges and culls into an output of visible
 * indices. Removal fills the gap with the last node, so indices are not stable and the moved
 * renderer's handle has to follow. The scene is shared between tests, so the fixture empties it
 * after each one.
 */
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "tests/Camera/SceneTestRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
// A camera at the origin looking down -Z: 90 degrees, aspect 1, near 1, far 100.
CullingParameters MakeSceneTestParameters()
{
    // The camera sits at the origin without rotation, so the projection alone serves as the
    // world-to-clip matrix. The ranges are read from the scene as it is now, so call this after
    // renderers have been added or removed.
    CullingParameters parameters;
    Matrix4x4f projection;
    projection.SetPerspective(90.0f, 1.0f, 1.0f, 100.0f);
    ExtractProjectionPlanes(projection, parameters.planes);
    parameters.planeCount = 6;
    parameters.worldToClip = projection;
    parameters.ranges[0] = GetRendererScene().GetStaticRange();
    parameters.ranges[1] = GetRendererScene().GetDynamicRange();
    return parameters;
}

// The extent is half the size, so the default gives a box one unit wide.
AABB SceneTestBox(float x, float y, float z, float extent = 0.5f)
{
    return AABB(Vector3f(x, y, z), Vector3f(extent, extent, extent));
}

// One camera's culling as the render manager does it.
std::vector<int> CullSceneTestFrame(JobScheduler* scheduler = nullptr)
{
    // Moved renderers must get their new boxes before culling, or they would be tested where they
    // used to be.
    GetRendererScene().UpdateDirtyBounds();
    CullingParameters parameters = MakeSceneTestParameters();
    CullingOutput output;
    CullScene(parameters, output, scheduler);
    // Entry 1 belongs to the dynamic range, matching ranges[1]. The indices are copied because the
    // output ends with this function.
    return std::vector<int>(output.visible[1].begin(), output.visible[1].end());
}

// The scene is cleared in TearDown, before the fixture's members are destroyed, so it does not
// hold pointers to renderers that are gone.
class RendererSceneTest : public ::testing::Test
{
  protected:
    void TearDown() override { GetRendererScene().Clear(); }

    SceneTestRenderer& Make(const AABB& bounds, int layer = 0)
    {
        m_Renderers.push_back(std::make_unique<SceneTestRenderer>(bounds, layer));
        m_Renderers.back()->AddToScene();
        return *m_Renderers.back();
    }

    // The scene keeps raw pointers. Holding the renderers through unique_ptr keeps their addresses
    // fixed when the vector grows.
    std::vector<std::unique_ptr<SceneTestRenderer>> m_Renderers;
};
} // namespace

TEST_F(RendererSceneTest, RemovalMovesTheLastNodeAndUpdatesItsHandle)
{
    RendererScene& scene = GetRendererScene();
    SceneTestRenderer& a = Make(SceneTestBox(0, 0, -5));
    SceneTestRenderer& b = Make(SceneTestBox(1, 0, -5));
    SceneTestRenderer& c = Make(SceneTestBox(2, 0, -5));
    ASSERT_EQ(2, c.handle);

    // Removing index 0 of [a, b, c] moves c from 2 to 0 and gives [c, b]. The box has to move with
    // the node and c's handle changes to 0, while b stays at 1.
    EXPECT_EQ(&a, scene.RemoveRenderer(a.handle));
    EXPECT_EQ(2, scene.GetNodeCount());
    EXPECT_EQ(0, c.handle);
    EXPECT_EQ(&c, scene.GetNode(0).renderer);
    EXPECT_EQ(c.GetWorldAABB(), scene.GetBounds(0));
    EXPECT_EQ(&b, scene.GetNode(1).renderer);

    LogCapture log;
    // Handles past the end and below 0 both return null, log an error and leave the nodes alone.
    EXPECT_EQ(nullptr, scene.RemoveRenderer(7));
    EXPECT_EQ(nullptr, scene.RemoveRenderer(-1));
    EXPECT_TRUE(log.Contains("Invalid SceneHandle"));
    EXPECT_EQ(2, scene.GetNodeCount());
}

TEST_F(RendererSceneTest, AdditionsAreRefusedAndRemovalsDeferredWhileCallingOut)
{
    RendererScene& scene = GetRendererScene();
    SceneTestRenderer& a = Make(SceneTestBox(0, 0, -5));
    // While this flag is set the node array must keep its layout. An addition returns -1, and a
    // removal clears the node's renderer but leaves the node in place until the pending removals
    // are applied.
    scene.SetInsideRender(true);
    SceneTestRenderer late(SceneTestBox(0, 0, -5));
    EXPECT_EQ(-1, scene.AddRenderer(&late));
    EXPECT_EQ(&a, scene.RemoveRenderer(a.handle));
    EXPECT_EQ(1, scene.GetNodeCount());
    EXPECT_EQ(nullptr, scene.GetNode(0).renderer);
    scene.SetInsideRender(false);
    // Not seen by a camera before the removals are applied.
    EXPECT_TRUE(CullSceneTestFrame().empty());
    scene.ApplyPendingRemovals();
    EXPECT_EQ(0, scene.GetNodeCount());
}

// A pending node moved by an immediate removal stays pending; applying the removals drops it and
// nothing else, and the renderer moved into its place learns its new handle.
TEST_F(RendererSceneTest, PendingRemovalSurvivesMovesOfItsNode)
{
    RendererScene& scene = GetRendererScene();
    SceneTestRenderer& a = Make(SceneTestBox(0, 0, -5));
    SceneTestRenderer& b = Make(SceneTestBox(1, 0, -5));
    SceneTestRenderer& c = Make(SceneTestBox(2, 0, -5));

    scene.SetInsideRender(true);
    scene.RemoveRenderer(c.handle);
    // A deferred removal leaves resetting the handle to the caller. With -1 here, the check below
    // shows that moving the pending node does not write to it.
    c.handle = -1;
    scene.SetInsideRender(false);
    // An immediate removal (a script during rendering) moves the pending node into slot 0.
    scene.RemoveRenderer(a.handle);
    a.handle = -1;
    EXPECT_EQ(-1, c.handle);

    LogCapture log;
    // Dropping slot 0 moves b from 1 to 0. A list still holding the old index 2 would be out of
    // range and would log an error.
    scene.ApplyPendingRemovals();
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_EQ(1, scene.GetNodeCount());
    EXPECT_EQ(&b, scene.GetNode(0).renderer);
    EXPECT_EQ(0, b.handle);
    EXPECT_EQ(std::vector<int>{0}, CullSceneTestFrame());
}

TEST_F(RendererSceneTest, RendererRemovedDuringWillRenderObjectIsNotDrawn)
{
    RendererScene& scene = GetRendererScene();
    SceneTestRenderer& a = Make(SceneTestBox(0, 0, -5));
    SceneTestRenderer& b = Make(SceneTestBox(1, 0, -5));
    // The callback runs only for nodes with this flag, so b gets none.
    scene.GetNode(a.handle).needsWillRenderObject = 1;
    a.onWillRender = [&] { scene.RemoveRenderer(b.handle); };

    scene.UpdateDirtyBounds();
    CullingParameters parameters = MakeSceneTestParameters();
    CullingOutput output;
    CullScene(parameters, output, nullptr);
    EXPECT_EQ(1, a.willRenderCalls);
    // Both entries remain after the callback removes b, and b's entry has a null renderer. Code
    // that walks visibleObjects must check for that.
    ASSERT_EQ(2u, output.visibleObjects.size());
    EXPECT_EQ(&a, output.visibleObjects[0].renderer);
    EXPECT_EQ(nullptr, output.visibleObjects[1].renderer);
    // Removed at once after culling (during rendering): dropped from the live output too.
    scene.RemoveRenderer(a.handle);
    EXPECT_EQ(nullptr, output.visibleObjects[0].renderer);
}

// The event list is never cleared, so each row holds the full history up to that frame.
TEST_F(RendererSceneTest, VisibilityEventsOverFrames)
{
    RendererScene& scene = GetRendererScene();
    SceneTestRenderer& r = Make(SceneTestBox(0, 0, -5));
    // The camera looks down -Z, so a box at z = 50 lies behind it.
    const AABB behind = SceneTestBox(0, 0, 50);

    struct Frame
    {
        const char* name;
        bool inView;
        std::vector<std::string> events;
        bool visibleAfter;
    };
    const Frame frames[] = {
        {"enters view", true, {"visible"}, true},
        {"stays in view", true, {"visible"}, true},
        {"leaves view", false, {"visible"}, true},
        {"told at the start of the next frame", false, {"visible", "invisible"}, false},
        {"comes back", true, {"visible", "invisible", "visible"}, true},
    };
    for (const Frame& frame : frames)
    {
        SCOPED_TRACE(frame.name);
        // This starts a frame and reports what the previous one no longer saw. A renderer that
        // leaves view in one frame therefore still counts as visible until this call in the next.
        scene.NotifyBecameInvisible();
        r.SetBoundsForTest(frame.inView ? SceneTestBox(0, 0, -5) : behind);
        // Without the mark the next update would skip this node and culling would use its old box.
        scene.MarkBoundsDirty(r.handle);
        // Two cameras see it: still one event.
        CullSceneTestFrame();
        CullSceneTestFrame();
        EXPECT_EQ(frame.events, r.events);
        EXPECT_EQ(frame.visibleAfter, r.IsVisibleInScene());
    }
}

TEST_F(RendererSceneTest, NodeTests)
{
    SceneTestRenderer renderer(SceneTestBox(0, 0, -5));
    // Indexed by LOD group. A node in a group is shown when its own mask shares a bit with the
    // group's: 0x1 matches group 1 but not group 2, which has 0x2. Group 0 means no filtering, so
    // its empty mask hides nothing.
    const uint8_t lodMasks[3] = {0, 0x1, 0x2};
    struct Case
    {
        const char* name;
        int layer;
        uint32_t cullingMask;
        int lodGroup;
        uint32_t lodMask;
        LayerCullMode mode;
        float distance;
        bool pending;
        bool expected;
    };
    // The box is centred 5 units away and reaches from 4.5 to 5.5. A limit of 6 therefore holds
    // all of it and a limit of 4 none, and a limit of 0 means no limit.
    const Case cases[] = {
        {"plain", 3, 0xFFFFFFFFu, 0, 0, kLayerCullNone, 0, false, true},
        {"layer masked out", 3, ~(1u << 3), 0, 0, kLayerCullNone, 0, false, false},
        {"removal pending", 0, 0xFFFFFFFFu, 0, 0, kLayerCullNone, 0, true, false},
        {"lod level shown", 0, 0xFFFFFFFFu, 1, 0x1, kLayerCullNone, 0, false, true},
        {"lod level hidden", 0, 0xFFFFFFFFu, 2, 0x1, kLayerCullNone, 0, false, false},
        {"disabled lod group is not filtered", 0, 0xFFFFFFFFu, 0, 0x1, kLayerCullNone, 0, false, true},
        {"spherical within", 0, 0xFFFFFFFFu, 0, 0, kLayerCullSpherical, 6, false, true},
        {"spherical beyond", 0, 0xFFFFFFFFu, 0, 0, kLayerCullSpherical, 4, false, false},
        {"spherical distance 0 keeps", 0, 0xFFFFFFFFu, 0, 0, kLayerCullSpherical, 0, false, true},
        {"planar within", 0, 0xFFFFFFFFu, 0, 0, kLayerCullPlanar, 6, false, true},
        {"planar beyond", 0, 0xFFFFFFFFu, 0, 0, kLayerCullPlanar, 4, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CullingParameters parameters = MakeSceneTestParameters();
        parameters.cullingMask = c.cullingMask;
        parameters.layerCullMode = c.mode;
        parameters.layerCullDistances[c.layer] = c.distance;
        parameters.lodMasks = lodMasks;
        parameters.lodGroupCount = 3;
        SceneNode node;
        node.renderer = &renderer;
        node.layer = c.layer;
        node.lodGroupIndex = c.lodGroup;
        node.lodMask = c.lodMask;
        // The renderer pointer stays set in this case, so the pending flag alone must hide the
        // node.
        node.removalPending = c.pending ? 1 : 0;
        EXPECT_EQ(c.expected, IsNodeVisible(node, SceneTestBox(0, 0, -5), parameters));
    }
    // A layer without its own distance gets the far plane's (what a camera hands over): it culls
    // exactly there.
    CullingParameters parameters = MakeSceneTestParameters();
    parameters.layerCullMode = kLayerCullPlanar;
    parameters.layerCullDistances[0] = parameters.planes[5].distance;
    SceneNode node;
    node.renderer = &renderer;
    // Centred at 99.6, the box is kept although its back reaches 100.1. At 100.6 its front is
    // already at 100.1, past the limit of 100.
    EXPECT_TRUE(IsNodeVisible(node, SceneTestBox(0, 0, -99.6f), parameters));
    EXPECT_FALSE(IsNodeVisible(node, SceneTestBox(0, 0, -100.6f), parameters));
}

// 1,000 random boxes on random layers against a test written out corner by corner, with and
// without worker threads.
TEST_F(RendererSceneTest, CullingMatchesBruteForce)
{
    // A fixed seed repeats the same boxes on each run, so a failure can be reproduced.
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> coordinate(-120.0f, 120.0f);
    std::uniform_real_distribution<float> size(0.1f, 8.0f);
    std::uniform_int_distribution<int> layer(0, 31);
    for (int i = 0; i < 1000; ++i)
    {
        const float x = coordinate(random), y = coordinate(random), z = coordinate(random);
        Make(AABB(Vector3f(x, y, z), Vector3f(size(random), size(random), size(random))), layer(random));
    }
    // Lets through layers 0-7, 12-15, 20-23 and 28-31, so both outcomes of the layer test occur.
    const uint32_t cullingMask = 0xF0F0F0FFu;

    std::vector<int> expected;
    const CullingParameters reference = MakeSceneTestParameters();
    for (int i = 0; i < GetRendererScene().GetNodeCount(); ++i)
    {
        const AABB& box = GetRendererScene().GetBounds(i);
        Vector3f corners[8];
        box.GetCorners(corners);
        bool outside = false;
        for (int p = 0; p < 6 && !outside; ++p)
        {
            int behind = 0;
            for (const Vector3f& corner : corners)
                behind += reference.planes[p].GetDistanceToPoint(corner) < 0.0f ? 1 : 0;
            // A box is culled only if one plane has all eight corners behind it. A box whose
            // corners fall behind different planes counts as visible, even if it misses the
            // frustum.
            outside = behind == 8;
        }
        if (!outside && (cullingMask & (1u << GetRendererScene().GetNode(i).layer)) != 0)
            expected.push_back(i);
    }
    // Guards against a comparison of two empty lists, which would prove nothing.
    ASSERT_FALSE(expected.empty());

    JobScheduler scheduler(3, 4);
    // The cast gives both list entries the same type, which the braced list needs. Null culls on
    // the calling thread.
    for (JobScheduler* jobs : {static_cast<JobScheduler*>(nullptr), &scheduler})
    {
        SCOPED_TRACE(jobs != nullptr ? "workers" : "inline");
        CullingParameters parameters = MakeSceneTestParameters();
        parameters.cullingMask = cullingMask;
        CullingOutput output;
        CullNodesInFrustum(parameters, output, jobs);
        // The expected indices are in ascending order and the vectors are compared element by
        // element, so the results of the workers must be joined in node order.
        EXPECT_EQ(expected, std::vector<int>(output.visible[1].begin(), output.visible[1].end()));
    }
}
