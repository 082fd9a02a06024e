/*
 * Exercises camera registration and render order, rect and point conversions, projection, culling
 * and related shader and serialization state, using real scene objects on a device that records
 * its calls. Tests build cameras through the fixture, drive the shared render manager or the
 * camera itself, then compare camera lists, recorded viewport lines or numbers worked out by hand.
 * The render manager, renderer scene, device and manager table are global, so a test has to undo
 * what it adds to them. The fixture resets the first three after a test, but objects living on a
 * test's stack must leave the scene and the listener list before the test returns.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/RenderTexture.h"
#include "tests/Camera/SceneTestRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Compares component by component with an absolute tolerance. Callers pass a looser 1e-2 for some
// results measured in pixels, where values run to several hundred and a float round trip loses
// more.
void ExpectCameraVectorNear(const Vector3f& expected, const Vector3f& actual, float tolerance = 1e-3f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

class CameraTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The device has to be current before a test creates cameras or textures. The 1024 x 768
        // window is the base of the pixel numbers expected below, for example 0.5 of the width is
        // 512.
        m_Device = new RecordingGfxDevice();
        SetGfxDevice(m_Device);
        GetRenderManager().SetWindowRect(Rectf(0, 0, 1024, 768));
    }

    void TearDown() override
    {
        // A test may have destroyed a kept object already, which would leave its pointer dangling.
        // The stored instance ID is looked up first, and the pointer is used only if the ID still
        // resolves.
        for (size_t i = 0; i < m_Objects.size(); ++i)
            if (Object::IDToPointer(m_ObjectIDs[i]) != nullptr)
                DestroyObjectImmediate(m_Objects[i]);
        // Runs after the kept objects are gone and while the device is still set, so destroying
        // cameras and textures happens with the scene, manager and device in place.
        GetRendererScene().Clear();
        ResetRenderManager();
        SetGfxDevice(nullptr);
    }

    // A camera at the origin looking along its transform's forward axis (+Z), enabled; the
    // viewport x tells cameras apart in the device trace.
    Camera& MakeCamera(const char* name, float depth, float viewportX = 0.0f)
    {
        // The component list is variadic in style and ends with nullptr. The camera is reached
        // through its game object, and it is the game object that is kept for destruction, not the
        // camera.
        GameObject* gameObject = CreateGameObjectWithComponents(name, {"Transform", "Camera", nullptr});
        Keep(gameObject);
        Camera& camera = *static_cast<Camera*>(gameObject->FindComponentOfExactClass(Camera::kClassID));
        // A width of 0.1 gives 102.4 pixels of 1024, traced as 102. Tests that need the whole
        // target set the rect again themselves.
        camera.SetNormalizedViewportRect(Rectf(viewportX, 0, 0.1f, 1));
        camera.SetDepth(depth);
        return camera;
    }

    // Appends to two parallel vectors, so index i in both means the same object. TearDown depends
    // on that pairing; add objects through here, not to one vector alone.
    void Keep(Object* object)
    {
        m_Objects.push_back(object);
        m_ObjectIDs.push_back(object->GetInstanceID());
    }

    RenderTexture* MakeRenderTexture(int width, int height)
    {
        RenderTexture* texture = CreateObjectFromCode<RenderTexture>();
        Keep(texture);
        texture->Reset();
        texture->SetWidth(width);
        texture->SetHeight(height);
        return texture;
    }

    // Resolves the stored references to plain pointers and keeps the list's order, so a single
    // vector comparison checks both membership and sorting.
    std::vector<Camera*> Listed(const RenderManager::CameraList& list)
    {
        std::vector<Camera*> cameras;
        for (const PPtr<Camera>& entry : list)
            cameras.push_back(entry);
        return cameras;
    }

    // The viewports the cameras set while rendering, in order.
    std::vector<std::string> RenderedViewports()
    {
        std::vector<std::string> viewports;
        for (const std::string& line : m_Device->GetTrace())
            if (line.rfind("SetViewport", 0) == 0)
                viewports.push_back(line.substr(12));
        m_Device->ClearTrace();
        return viewports;
    }

    RecordingGfxDevice* m_Device = nullptr;
    std::vector<Object*> m_Objects;
    std::vector<int32_t> m_ObjectIDs;
};
} // namespace

TEST_F(CameraTest, CamerasAreOrderedByDepthThenByEnabling)
{
    Camera& a = MakeCamera("a", 0);
    Camera& b = MakeCamera("b", -1);
    Camera& c = MakeCamera("c", 0);
    Camera& d = MakeCamera("d", 0);
    const RenderManager& manager = GetRenderManager();
    // b comes first with depth -1; a, c and d share depth 0 and keep the order in which they were
    // created, since creation also enabled them.
    EXPECT_EQ((std::vector<Camera*>{&b, &a, &c, &d}), Listed(manager.GetOnscreenCameras()));

    // Re-enabling puts a camera last among equals; a depth change re-registers at once.
    a.SetEnabled(false);
    a.SetEnabled(true);
    EXPECT_EQ((std::vector<Camera*>{&b, &c, &d, &a}), Listed(manager.GetOnscreenCameras()));
    d.SetDepth(-2);
    EXPECT_EQ((std::vector<Camera*>{&d, &b, &c, &a}), Listed(manager.GetOnscreenCameras()));
    // A disabled camera's depth change does not register it.
    c.SetEnabled(false);
    c.SetDepth(5);
    EXPECT_EQ((std::vector<Camera*>{&d, &b, &a}), Listed(manager.GetOnscreenCameras()));
    // The disabled c is not counted, which leaves d, b and a.
    EXPECT_EQ(3, manager.GetAllCamerasCount());

    // A target texture moves the camera to the off-screen list.
    RenderTexture* texture = MakeRenderTexture(64, 32);
    b.SetTargetTexture(texture);
    EXPECT_EQ((std::vector<Camera*>{&d, &a}), Listed(manager.GetOnscreenCameras()));
    EXPECT_EQ((std::vector<Camera*>{&b}), Listed(manager.GetOffscreenCameras()));
    // The rect is now measured on the 64 x 32 texture instead of the window, and is not rounded:
    // 0.1 of 64 is 6.4.
    EXPECT_EQ(Rectf(0, 0, 6.4f, 32), b.GetPixelRect());
}

// Cameras enabled, disabled, added and removed by a script while the loop runs (here from
// OnWillRenderObject during the first camera's culling).
TEST_F(CameraTest, RegistrationChangesDuringALoop)
{
    Camera& first = MakeCamera("first", 0, 0.0f);
    Camera& later = MakeCamera("later", 1, 0.2f);
    Camera& added = MakeCamera("added", 2, 0.4f);
    Camera& flicker = MakeCamera("flicker", 3, 0.6f);
    added.SetEnabled(false);
    flicker.SetEnabled(false);

    SceneTestRenderer renderer(AABB(Vector3f(0, 0, 5), Vector3f(1, 1, 1)));
    renderer.AddToScene();
    // Asks for the will-render callback on this scene node; the lambda below hangs on it.
    GetRendererScene().GetNode(renderer.handle).needsWillRenderObject = 1;
    // The callback can run for each camera that sees the renderer and again in later loops. The
    // flag limits the changes to the first call; setting it back to true arms the callback once
    // more.
    bool once = true;
    renderer.onWillRender = [&]
    {
        if (!once)
            return;
        once = false;
        later.SetEnabled(false);  // skipped for the rest of this loop
        added.SetEnabled(true);   // rendered from the next loop on
        flicker.SetEnabled(true); // added and removed again: stays unregistered
        flicker.SetEnabled(false);
    };

    GetRenderManager().RenderCameras();
    // Only the first camera, at x = 0, has drawn: the one at 0.2 was dropped before its turn and
    // the one at 0.4 has to wait.
    EXPECT_EQ((std::vector<std::string>{"0 0 102 768"}), RenderedViewports());
    EXPECT_EQ((std::vector<Camera*>{&first, &added}), Listed(GetRenderManager().GetOnscreenCameras()));
    GetRenderManager().RenderCameras();
    // The added camera now draws too. Its x is 0.4 * 1024 = 409.6, traced as 410.
    EXPECT_EQ((std::vector<std::string>{"0 0 102 768", "410 0 102 768"}), RenderedViewports());

    // Removed and added again within a loop: registered, in depth order.
    renderer.onWillRender = [&]
    {
        if (!once)
            return;
        once = false;
        later.SetEnabled(true);
        later.SetEnabled(false);
        later.SetEnabled(true);
    };
    once = true;
    GetRenderManager().RenderCameras();
    EXPECT_EQ((std::vector<Camera*>{&first, &later, &added}),
              Listed(GetRenderManager().GetOnscreenCameras()));
    // The renderer is a local and its lambda refers to other locals, so the scene must let go of
    // it here; TearDown clears the scene only after they are gone.
    GetRendererScene().RemoveRenderer(renderer.handle);
}

namespace
{
// A render-object listener that records its call and may make another leave or join.
struct RenderObjectListener
{
    std::vector<int>* calls = nullptr;
    int id = 0;
    RenderObjectListener* removes = nullptr;
    RenderObjectListener* adds = nullptr;

    static void Call(void* user)
    {
        RenderObjectListener& self = *static_cast<RenderObjectListener*>(user);
        // Recorded before the list is changed, so the calls vector shows the order in which
        // listeners were reached.
        self.calls->push_back(self.id);
        if (self.removes != nullptr)
            GetRenderManager().RemoveOnRenderObject(&Call, self.removes);
        if (self.adds != nullptr)
            GetRenderManager().AddOnRenderObject(&Call, self.adds);
    }
};
} // namespace

TEST_F(CameraTest, RenderObjectListenersOfAPassAreTheOnesAtItsStart)
{
    std::vector<int> calls;
    RenderObjectListener first{&calls, 1}, second{&calls, 2}, late{&calls, 3};
    first.removes = &second;
    first.adds = &late;
    RenderManager& manager = GetRenderManager();
    manager.AddOnRenderObject(&RenderObjectListener::Call, &first);
    manager.AddOnRenderObject(&RenderObjectListener::Call, &second);
    // The second left during the pass and the late one joined it: neither is called.
    manager.InvokeOnRenderObjectCallbacks();
    EXPECT_EQ(calls, std::vector<int>{1});
    // Without this the second pass would remove and add again, and the result would no longer show
    // just the effect of the first pass.
    first.removes = first.adds = nullptr;
    calls.clear();
    manager.InvokeOnRenderObjectCallbacks();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    // The listeners are locals, so the manager must not keep their addresses past this test. The
    // second one needs no removal, as it left during the first pass.
    manager.RemoveOnRenderObject(&RenderObjectListener::Call, &first);
    manager.RemoveOnRenderObject(&RenderObjectListener::Call, &late);
}

TEST_F(CameraTest, ViewportIsRestoredAfterOffscreenCameras)
{
    Camera& offscreen = MakeCamera("offscreen", 0);
    RenderTexture* texture = MakeRenderTexture(64, 32);
    offscreen.SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    offscreen.SetTargetTexture(texture);

    const int before[4] = {10, 20, 300, 400};
    // These numbers differ from both the window and the texture, so a viewport left over from
    // either would show up in the final comparison.
    GetRenderManager().SetCurrentViewport(before);
    GetRenderManager().RenderOffscreenCameras();
    // The camera drew into its target (binding the texture may set its viewport as well).
    const std::vector<std::string> viewports = RenderedViewports();
    // Stops the test if nothing was drawn; the loop below would otherwise pass on an empty list.
    ASSERT_FALSE(viewports.empty());
    for (const std::string& viewport : viewports)
        EXPECT_EQ("0 0 64 32", viewport);
    // Unlike the viewport, the current camera is not put back: after the pass it is still the
    // off-screen camera.
    EXPECT_EQ(Object::IDToPointer(offscreen.GetInstanceID()), GetRenderManager().GetCurrentCamera());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(before[i], GetRenderManager().GetCurrentViewport()[i]);
}

TEST_F(CameraTest, PixelRectAspectAndValidity)
{
    Camera& camera = MakeCamera("camera", 0);
    struct Case
    {
        const char* name;
        Rectf viewport;
        Rectf pixels;
        float aspect;
        bool valid;
    };
    // The rect is scaled by the window and then cut at its edge. In the second row x = 0.75 * 1024
    // = 768, which leaves 256 of the 1024 pixels asked for, and the aspect follows the cut size:
    // 256 / 384 = 0.6667. A rect starting outside keeps its x of 1536 but gets width 0, and with
    // it aspect 0 and no rendering.
    const Case cases[] = {
        {"right half", {0.5f, 0, 0.5f, 1}, {512, 0, 512, 768}, 0.6667f, true},
        {"beyond the window is clipped", {0.75f, 0.5f, 1, 1}, {768, 384, 256, 384}, 0.6667f, true},
        {"outside the window", {1.5f, 0, 1, 1}, {1536, 0, 0, 768}, 0.0f, false},
        {"zero size", {0, 0, 0, 1}, {0, 0, 0, 768}, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        camera.SetNormalizedViewportRect(c.viewport);
        EXPECT_EQ(c.pixels, camera.GetPixelRect());
        EXPECT_NEAR(c.aspect, camera.GetAspect(), 1e-4f);
        EXPECT_EQ(c.valid, camera.IsValidToRender());
    }
    // An explicit aspect survives window changes.
    camera.SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    camera.SetAspect(2.0f);
    GetRenderManager().SetWindowRect(Rectf(0, 0, 100, 100));
    EXPECT_EQ(2.0f, camera.GetAspect());
    camera.ResetAspect();
    // After the reset the aspect follows the window again: 100 / 100 = 1.
    EXPECT_EQ(1.0f, camera.GetAspect());
}

TEST_F(CameraTest, PointConversions)
{
    Camera& camera = MakeCamera("camera", 0);
    camera.SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    camera.GetGameObject()->QueryTransform()->SetPosition(Vector3f(1, 2, 3));
    // At depth 0 the pixel makes no difference: a perspective view shrinks to the camera's own
    // position there. The reverse has no answer, so the same point yields a zero vector and sets
    // the flag to false.
    ExpectCameraVectorNear(Vector3f(1, 2, 3), camera.ScreenToWorldPoint(Vector3f(100, 200, 0)));
    bool projected = true;
    ExpectCameraVectorNear(Vector3f(0, 0, 0), camera.WorldToScreenPoint(Vector3f(1, 2, 3), &projected));
    EXPECT_FALSE(projected);
    // The centre of the screen, 10 units ahead.
    ExpectCameraVectorNear(Vector3f(512, 384, 10), camera.WorldToScreenPoint(Vector3f(1, 2, 13)));
    ExpectCameraVectorNear(Vector3f(1, 2, 13), camera.ScreenToWorldPoint(Vector3f(512, 384, 10)));
    // A corner pixel also tests the field of view and aspect, which cancel out at the screen's
    // centre.
    const Vector3f corner = camera.ScreenToWorldPoint(Vector3f(0, 0, 5));
    ExpectCameraVectorNear(Vector3f(0, 0, 5), camera.WorldToScreenPoint(corner), 1e-2f);
    ExpectCameraVectorNear(Vector3f(0.5f, 0.5f, 10), camera.WorldToViewportPoint(Vector3f(1, 2, 13)));
    const Ray ray = camera.ScreenPointToRay(Vector3f(512, 384, 0));
    ExpectCameraVectorNear(Vector3f(0, 0, 1), ray.direction);
    // The ray starts on the near plane, not at the camera: z = 3 plus a near distance of 0.3.
    ExpectCameraVectorNear(Vector3f(1, 2, 3.3f), ray.origin);
}

// The conversions keep the inverted matrices between calls: each change of pose or projection
// between two calls must show in the second.
TEST_F(CameraTest, PointConversionsFollowEveryChangeOfTheCamera)
{
    Camera& camera = MakeCamera("camera", 0);
    camera.SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    Transform& pose = *camera.GetGameObject()->QueryTransform();
    pose.SetPosition(Vector3f(1, 2, 3));
    // These two calls fill whatever the conversions keep, in both directions, before the first
    // change. A stale matrix would then give the old point in the loop.
    ExpectCameraVectorNear(Vector3f(1, 2, 13), camera.ScreenToWorldPoint(Vector3f(512, 384, 10)));
    ExpectCameraVectorNear(Vector3f(512, 384, 10), camera.WorldToScreenPoint(Vector3f(1, 2, 13)));
    struct Change
    {
        const char* name;
        void (*apply)(Camera&, Transform&);
        Vector3f centreAtTen;
    };
    // The rows build on one another and must stay in this order. The move puts the camera at (-4,
    // 0, 0); the quarter turn, given in radians, makes ten units ahead (-4 + 10, 0, 0) = (6, 0,
    // 0). Switching to orthographic leaves the centre point where it was, so there the corner
    // check below does the real work.
    const Change changes[] = {
        {"moved", [](Camera&, Transform& t) { t.SetPosition(Vector3f(-4, 0, 0)); }, Vector3f(-4, 0, 10)},
        {"turned to +x",
         [](Camera&, Transform& t) { t.SetRotation(EulerToQuaternion(Vector3f(0, 1.5707964f, 0))); },
         Vector3f(6, 0, 0)},
        {"orthographic", [](Camera& c, Transform&) { c.SetOrthographic(true); }, Vector3f(6, 0, 0)},
        {"back to perspective, turned back",
         [](Camera& c, Transform& t)
         {
             c.SetOrthographic(false);
             t.SetRotation(EulerToQuaternion(Vector3f(0, 0, 0)));
         },
         Vector3f(-4, 0, 10)},
    };
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.name);
        c.apply(camera, pose);
        ExpectCameraVectorNear(c.centreAtTen, camera.ScreenToWorldPoint(Vector3f(512, 384, 10)), 1e-3f);
        ExpectCameraVectorNear(Vector3f(512, 384, 10), camera.WorldToScreenPoint(c.centreAtTen), 1e-2f);
        // Off the centre: the corner's point goes back to the same pixel.
        const Vector3f corner = camera.ScreenToWorldPoint(Vector3f(0, 0, 5));
        ExpectCameraVectorNear(Vector3f(0, 0, 5), camera.WorldToScreenPoint(corner), 1e-2f);
    }
}

TEST_F(CameraTest, FarPlaneWidthSpansTheViewAtTheFarClip)
{
    Camera& camera = MakeCamera("camera", 0);
    camera.SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    camera.SetFov(60.0f);
    camera.SetFar(100.0f);
    const float aspect = 1024.0f / 768.0f;
    // Full width is twice the far distance times the tangent of half the vertical angle, times the
    // aspect: 2 * 100 * 0.57735 * 1.3333, about 153.96.
    EXPECT_NEAR(2.0f * 100.0f * std::tan(30.0f * 3.14159265f / 180.0f) * aspect, camera.GetFarPlaneWidth(),
                0.05f);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5.0f);
    // The orthographic size is half the height, so 5 gives a height of 10 and a width of about
    // 13.33, whatever the far distance.
    EXPECT_NEAR(10.0f * aspect, camera.GetFarPlaneWidth(), 0.01f);
}

TEST_F(CameraTest, CameraOrWindowRectIsOnTheTargetFromItsOrigin)
{
    Camera& camera = MakeCamera("camera", 0);
    camera.SetNormalizedViewportRect(Rectf(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(Rectf(512, 0, 512, 768), GetCameraOrWindowRect(&camera));
    GetRenderManager().SetWindowRect(Rectf(10, 20, 640, 480));
    // With no camera the window's size is used but its offset of 10, 20 is dropped.
    EXPECT_EQ(Rectf(0, 0, 640, 480), GetCameraOrWindowRect(nullptr));
}

// An orthographic camera's screen points lie on parallel rays: the pixel's place on the view
// plane at any depth, and a ray straight along the view.
TEST_F(CameraTest, OrthographicPointConversions)
{
    Camera& camera = MakeCamera("camera", 0);
    camera.SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(3.84f);
    camera.GetGameObject()->QueryTransform()->SetPosition(Vector3f(1, 2, -10));
    // 1024 x 768 pixels over 10.24 x 7.68 units: one unit is 100 pixels.
    ExpectCameraVectorNear(Vector3f(1, 2, 0), camera.ScreenToWorldPoint(Vector3f(512, 384, 10)));
    // Pixel 812 is 300 right of the centre, so x = 1 + 3 = 4; pixel 184 is 200 below it, so y = 2
    // - 2 = 0; depth 5 from z = -10 gives -5.
    ExpectCameraVectorNear(Vector3f(4, 0, -5), camera.ScreenToWorldPoint(Vector3f(812, 184, 5)));
    ExpectCameraVectorNear(Vector3f(812, 184, 5), camera.WorldToScreenPoint(Vector3f(4, 0, -5)), 1e-2f);
    const Ray ray = camera.ScreenPointToRay(Vector3f(812, 184, 0));
    ExpectCameraVectorNear(Vector3f(0, 0, 1), ray.direction);
    ExpectCameraVectorNear(Vector3f(4, 0, -10 + camera.GetNear()), ray.origin);
}

TEST_F(CameraTest, ProjectionAndConsistency)
{
    Camera& camera = MakeCamera("camera", 0);
    Matrix4x4f custom;
    custom.SetOrtho(-1, 1, -1, 1, 0.5f, 20);
    camera.SetProjectionMatrix(custom);
    // A custom matrix wins over the field of view, yet the new angle is stored: the reset below
    // must produce a perspective matrix with 30 degrees.
    camera.SetFov(30);
    EXPECT_EQ(0, std::memcmp(custom.GetPtr(), camera.GetProjectionMatrix().GetPtr(), sizeof(float) * 16));
    // Near and far are recovered from the custom matrix itself, as the camera's own clip settings
    // were not touched.
    EXPECT_NEAR(0.5f, camera.GetProjectionNear(), 1e-4f);
    EXPECT_NEAR(20.0f, camera.GetProjectionFar(), 1e-3f);
    camera.ResetProjectionMatrix();
    Matrix4x4f expected;
    expected.SetPerspective(30, camera.GetAspect(), camera.GetNear(), camera.GetFar());
    EXPECT_EQ(0, std::memcmp(expected.GetPtr(), camera.GetProjectionMatrix().GetPtr(), sizeof(float) * 16));

    struct Case
    {
        const char* name;
        bool orthographic;
        float nearClip, farClip, expectedNear, expectedFar;
    };
    // Perspective cannot work with a near plane at 0, so it is raised to 0.01, while orthographic
    // may keep 0. In both cases far ends up 0.01 beyond near when it was not in front of it: 0.02
    // and 0.01.
    const Case cases[] = {
        {"perspective near 0", false, 0, 0, 0.01f, 0.02f},
        {"orthographic keeps near 0", true, 0, 0, 0, 0.01f},
        {"valid planes kept", false, 0.3f, 100, 0.3f, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        camera.SetOrthographic(c.orthographic);
        camera.SetNear(c.nearClip);
        camera.SetFar(c.farClip);
        camera.CheckConsistency();
        EXPECT_NEAR(c.expectedNear, camera.GetNear(), 1e-6f);
        EXPECT_NEAR(c.expectedFar, camera.GetFar(), 1e-6f);
    }
}

// The layer mask is a node of its own, as the level texts write it.
TEST_F(CameraTest, CullingMaskSerializesAsABitField)
{
    Camera& camera = MakeCamera("camera", 0);
    camera.SetCullingMask(0x120u);
    TypeTree tree;
    BuildObjectTypeTree(camera, tree, 0);
    const TypeTree* mask = TypeTree::FindChildByPath(tree, "m_CullingMask");
    ASSERT_NE(nullptr, mask);
    EXPECT_EQ("BitField", mask->m_Type);
    EXPECT_EQ(2, mask->m_Version);
    const TypeTree* bits = TypeTree::FindChildByPath(tree, "m_CullingMask.m_Bits");
    ASSERT_NE(nullptr, bits);
    EXPECT_EQ("unsigned int", bits->m_Type);

    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(camera, bytes, 0);
    // Wipes the mask between writing and reading, so that 0x120 can only come back from the bytes.
    camera.SetCullingMask(0);
    ReadObjectFromMemory(camera, bytes, 0);
    EXPECT_EQ(0x120u, camera.GetCullingMask());
}

// View depth in, the same depth out as z, x and y spread by the half-angle of the view.
TEST_F(CameraTest, ViewportToCameraPointKeepsTheDepth)
{
    Camera& camera = MakeCamera("camera", 0);
    camera.SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    camera.SetAspect(1.0f);
    camera.SetFov(90.0f);
    // At 90 degrees the tangent of the half-angle is 1, so with aspect 1 the view reaches as far
    // sideways as it is deep. Viewport x = 0 is the left edge, and at depth 3 that is -3. The
    // depth stays positive in front of the camera.
    ExpectCameraVectorNear(Vector3f(0, 0, 5), camera.ViewportToCameraPoint(Vector3f(0.5f, 0.5f, 5)));
    ExpectCameraVectorNear(Vector3f(2, 2, 2), camera.ViewportToCameraPoint(Vector3f(1, 1, 2)));
    ExpectCameraVectorNear(Vector3f(-3, 0, 3), camera.ViewportToCameraPoint(Vector3f(0, 0.5f, 3)));
}

// Reflection shaders get the camera's frame with its up axis turned over.
TEST_F(CameraTest, TheReflectionMatrixIsTheCameraFrameUpsideDown)
{
    Camera& camera = MakeCamera("camera", 0);
    Transform& transform = *camera.GetGameObject()->QueryTransform();
    transform.SetPosition(Vector3f(1, 2, 3));
    transform.SetRotation(EulerToQuaternion(Vector3f(0.3f, 1.1f, 0.0f)));
    // Publishes the camera's values to the global property sheet, which is where the matrix is
    // read back from.
    camera.SetupShaderParams();
    const Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet();
    ASSERT_NE(sheet, nullptr);
    int count = 0;
    const float* reflection = sheet->FindMatrix(FastPropertyName::GetID("_Reflection"), count);
    ASSERT_NE(reflection, nullptr);
    ASSERT_EQ(count, 16);
    const Matrix4x4f& cameraToWorld = transform.GetLocalToWorldMatrix();
    // The sheet's floats are stored column after column, hence column * 4 + row. Column 1 holds
    // the up axis, so only its sign is turned; the position in column 3 stays as it is.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(reflection[column * 4 + row],
                        cameraToWorld.Get(row, column) * (column == 1 ? -1.0f : 1.0f), 1e-5f)
                << row << ", " << column;
}

// The time a camera's clear takes goes to the device's statistics; no clear, no time.
TEST_F(CameraTest, ClearingAddsToTheClearTime)
{
    Camera& camera = MakeCamera("camera", 0);
    GfxDeviceStats& stats = m_Device->GetFrameStats();
    // Starts from zero so the first check shows that a camera without a clear adds nothing at all.
    stats.clearTime = 0;
    camera.SetClearFlags(kClearNothing);
    camera.ClearScreen(false);
    EXPECT_EQ(stats.clearTime, 0u);
    camera.SetClearFlags(kClearSolidColor);
    camera.ClearScreen(false);
    EXPECT_GT(stats.clearTime, 0u);
}

TEST_F(CameraTest, SecondDisplayCameraDisablesItself)
{
    Camera& camera = MakeCamera("camera", 0);
    // The camera is switched off while its display changes, so that it is the enabling with
    // display 1 already set that gets refused.
    camera.SetEnabled(false);
    camera.SetTargetDisplay(1);
    camera.SetEnabled(true);
    EXPECT_FALSE(camera.GetEnabled());
    EXPECT_TRUE(GetRenderManager().GetOnscreenCameras().empty());
}

TEST_F(CameraTest, CullingThroughTheCamera)
{
    Camera& camera = MakeCamera("camera", 0);
    camera.SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    camera.SetFar(50);
    // One renderer passes and the others each fail for one reason: behind the camera, past the far
    // plane at 50, or on layer 4, which the mask leaves out. The last stands at the same place as
    // the visible one, so position cannot explain its absence.
    SceneTestRenderer ahead(AABB(Vector3f(0, 0, 10), Vector3f(1, 1, 1)));
    SceneTestRenderer behind(AABB(Vector3f(0, 0, -10), Vector3f(1, 1, 1)));
    SceneTestRenderer beyondFar(AABB(Vector3f(0, 0, 60), Vector3f(1, 1, 1)));
    SceneTestRenderer maskedOut(AABB(Vector3f(0, 0, 10), Vector3f(1, 1, 1)), 4);
    for (SceneTestRenderer* renderer : {&ahead, &behind, &beyondFar, &maskedOut})
        renderer->AddToScene();
    camera.SetCullingMask(~(1u << 4));
    {
        CullingOutput output;
        camera.Cull(output);
        ASSERT_TRUE(output.culled);
        ASSERT_EQ(1u, output.visibleObjects.size());
        EXPECT_EQ(&ahead, output.visibleObjects[0].renderer);
        EXPECT_EQ(ahead.GetWorldAABB(), output.visibleObjects[0].transformInfo.worldAABB);
    }
    {
        // Culling without a replacement of its own takes the camera's.
        Shader* replacement = CreateObjectFromCode<Shader>();
        Keep(replacement);
        camera.SetReplacementShader(replacement, "RenderType");
        CullingOutput output;
        camera.Cull(output);
        EXPECT_EQ(replacement, output.replacementShader);
        EXPECT_TRUE(output.replacementTagGiven);
        // Takes the replacement off the camera again so it does not carry over into the last cull.
        camera.SetReplacementShader(nullptr, "");
    }
    // A camera that cannot render leaves its output unculled.
    camera.SetNormalizedViewportRect(Rectf(0, 0, 0, 0));
    CullingOutput output;
    camera.Cull(output);
    EXPECT_FALSE(output.culled);
    // The renderers are locals, so the scene has to drop them before they go out of scope.
    GetRendererScene().Clear();
}

TEST_F(CameraTest, NearAndFarCullingPlanesComeFromTheTransform)
{
    Camera& camera = MakeCamera("camera", 0);
    camera.GetGameObject()->QueryTransform()->SetPosition(Vector3f(1, 2, 3));
    camera.SetNear(0.5f);
    camera.SetFar(40);
    Plane planes[6];
    float layerBase = 0;
    camera.CalculateFrustumPlanes(camera.GetWorldToClipMatrix(), 40, planes, layerBase, false);
    // Looking along +Z from z = 3: near at z = 3.5, far at z = 43, exactly.
    EXPECT_EQ(Vector3f(0, 0, 1), planes[4].normal);
    EXPECT_EQ(-3.5f, planes[4].distance);
    EXPECT_EQ(Vector3f(0, 0, -1), planes[5].normal);
    EXPECT_EQ(43.0f, planes[5].distance);
    // The base for layer distances is the camera's position along its view direction, here just
    // its z of 3.
    EXPECT_EQ(3.0f, layerBase);
}

// Forward cameras take one lightmap unless dual lightmaps are used in forward too; their shadow
// maps then leave lightmapped casters out. The other paths always keep them.
TEST_F(CameraTest, SingleLightmapFollowsThePathAndTheLightmapSettings)
{
    LightmapSettings* lightmaps = CreateObjectFromCode<LightmapSettings>();
    Keep(lightmaps);
    // The camera is not handed the settings directly; culling finds them through this table slot,
    // so they must be in place before the first cull.
    SetManagerInTable(kLightmapSettingsSlot, lightmaps);
    Camera& camera = MakeCamera("camera", 0);
    struct Row
    {
        int path, lightmapsMode;
        bool dualInForward, expected;
    };
    // Forward drops to one lightmap if either the mode is not dual or the forward switch is off,
    // so both must be set to get false. The third row shows that the switch alone is not enough.
    const Row rows[] = {
        {kRenderPathForward, kDualLightmapsMode, false, true},
        {kRenderPathForward, kDualLightmapsMode, true, false},
        {kRenderPathForward, 0, true, true},
        {kRenderPathVertexLit, kDualLightmapsMode, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.path * 100 + row.lightmapsMode * 10 + row.dualInForward);
        camera.SetRenderingPath(row.path);
        lightmaps->SetLightmapsMode(row.lightmapsMode);
        lightmaps->SetUseDualLightmapsInForward(row.dualInForward);
        CullingOutput output;
        camera.Cull(output);
        ASSERT_TRUE(output.culled);
        EXPECT_EQ(row.expected, output.cullingParameters.singleLightmap);
    }
    // Empties the slot before TearDown destroys the settings object, so the table does not hold a
    // dead pointer for later tests.
    SetManagerInTable(kLightmapSettingsSlot, nullptr);
}
