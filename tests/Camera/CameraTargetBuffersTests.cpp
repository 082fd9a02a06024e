// A camera's own target buffers: surfaces of render textures drawn into without a target texture,
// one to four colour surfaces at once, the face of a cube map, what a change of target does to the
// camera lists, and the surfaces that are refused or freed since they were given.

#include "tests/Camera/RenderLoopTestSupport.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Modules/ICameras.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Textures/ClearRenderTarget.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempBufferPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Neither colour is black, which the tests clear to beforehand, so a pixel tells whether the
// camera's clear, the cube or nothing reached it.
const ColorRGBAf kBuffersBackground(0.3f, 0.1f, 0.4f, 1.0f);
const ColorRGBAf kBuffersCubeColor(0.2f, 0.9f, 0.3f, 1.0f);

bool IsNearColor(const uint8_t* pixel, const ColorRGBAf& color)
{
    const float channels[3] = {color.r, color.g, color.b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(pixel[i]) - int(channels[i] * 255.0f + 0.5f)) > kRenderGoldenTolerance)
            return false;
    return true;
}

// Keeps the order of the list, so comparing the result checks the drawing order as well as which
// cameras are registered. The cameras in the list must be alive.
std::vector<std::string> CameraNames(const RenderManager::CameraList& cameras)
{
    std::vector<std::string> names;
    for (const PPtr<Camera>& camera : cameras)
        names.push_back(camera->GetGameObject()->GetName());
    return names;
}

// Gives a test its own camera module and buffer pool, and helpers that make targets, clear them
// and read them back. Reading or clearing a texture ends with no render texture active, so checks
// on the active target belong before those calls.
class CameraTargetBuffersTest : public RenderLoopTest
{
  protected:
    void SetUp() override
    {
        RenderLoopTest::SetUp();
        // A fatal failure in the base only returns from the base's function, so it has to be
        // looked for here before anything is built on that setup.
        if (HasFatalFailure())
            return;
        CreateTempBufferPool();
        // The module that was installed before is kept, so that TearDown can put it back.
        m_PreviousCameras = SetCameras(&m_Cameras);
        m_Flat = MakeMaterial(MakeShader("Shader \"Test/Flat\" { Properties { _Color (\"Color\", Color) = "
                                         "(1, 1, 1, 1) } SubShader { Pass { Color [_Color] } } }"),
                              kBuffersCubeColor);
    }
    void TearDown() override
    {
        // No texture may be active while the textures are released. The pool and the camera module
        // go next, and the base, which was set up first, is torn down last.
        RenderTexture::SetActive(nullptr);
        // Looked up by ID because a test may have deleted its texture. The lookup then gives null
        // and the entry is skipped, where a stored pointer would dangle.
        for (const int32_t id : m_TargetIDs)
            if (Object* texture = Object::IDToPointer(id))
                static_cast<RenderTexture*>(texture)->Release();
        if (TempBufferPool* pool = GetTempBufferPool())
            pool->DestroyAll();
        DestroyTempBufferPool();
        SetCameras(m_PreviousCameras);
        RenderLoopTest::TearDown();
    }

    // The texture is created at once because the tests take its colour and depth surfaces before
    // anything is drawn. Size, depth format and dimension must therefore be set before Create.
    RenderTexture* MakeTarget(int width, int height, int dimension = kTexDim2D)
    {
        RenderTexture* texture = CreateObjectFromCode<RenderTexture>();
        Keep(texture);
        texture->Reset();
        texture->SetWidth(width);
        texture->SetHeight(height);
        texture->SetDepthFormat(2);
        texture->SetDimension(dimension);
        texture->FinishLoading(kFinishLoadingFromCode);
        m_TargetIDs.push_back(texture->GetInstanceID());
        EXPECT_TRUE(texture->Create());
        return texture;
    }

    // Looks from z = -3 at the origin, where the cube stands, so the middle of the picture shows
    // the cube and the corners show the background.
    Camera& MakeTargetCamera(const char* name)
    {
        Camera& camera = MakeCamera(name, Vector3f(0, 0, -3), Vector3f(0, 0, 0));
        camera.SetBackgroundColor(kBuffersBackground);
        return camera;
    }

    // What the texture (the face of a cube) holds, bottom row first.
    std::vector<uint8_t> ReadTexture(RenderTexture& texture, int face = -1)
    {
        // Four bytes a pixel, row after row: a 48x32 texture gives 6144 bytes, and pixel (x, y)
        // starts at (y * 48 + x) * 4.
        std::vector<uint8_t> pixels((size_t)texture.GetWidth() * texture.GetHeight() * 4);
        RenderTexture::SetActive(&texture, 0, face);
        m_Device->CaptureScreenshot(0, 0, texture.GetWidth(), texture.GetHeight(), pixels.data());
        RenderTexture::SetActive(nullptr);
        return pixels;
    }

    // Fills colour and depth of the texture, or of one cube face, without a camera, so that a
    // later read can tell drawn pixels from untouched ones.
    void ClearTexture(RenderTexture& texture, const ColorRGBAf& color, int face = -1)
    {
        RenderTexture::SetActive(&texture, 0, face);
        const float rgba[4] = {color.r, color.g, color.b, color.a};
        ClearRenderTarget(kGfxClearAll, rgba, 1.0f, 0);
        RenderTexture::SetActive(nullptr);
    }

    // Clears whatever the device has active, so no render texture may be set when this is called.
    void ClearBackBuffer(const ColorRGBAf& color)
    {
        const float rgba[4] = {color.r, color.g, color.b, color.a};
        m_Device->Clear(kGfxClearAll, rgba, 1.0f, 0);
    }

    // Passes no target texture but names the texture as the owner of its surfaces. The assertion
    // ends only this helper, so after a failure the calling test goes on.
    static void SetBuffersOf(Camera& camera, RenderTexture& texture)
    {
        // The colours are passed as an array, and the address of this local serves as an array of
        // one.
        RenderSurfaceHandle color = texture.GetColorSurface();
        ASSERT_TRUE(camera.SetTargetBuffers(nullptr, 1, &color, texture.GetDepthSurface(), &texture));
    }

    CurrentCameraRects m_Cameras;
    ICameras* m_PreviousCameras = nullptr;
    Material* m_Flat = nullptr;
    // Instance IDs of the textures made by MakeTarget, which outlive the objects themselves.
    std::vector<int32_t> m_TargetIDs;
};
} // namespace

TEST_F(CameraTargetBuffersTest, ACameraDrawsIntoTheSurfacesItIsGiven)
{
    // The same view drawn through a target texture and through that texture's surfaces; the
    // textures are smaller than the window so that a viewport of the window would show.
    MakeCube("Cube", Vector3f(0, 0, 0), m_Flat, 1.2f);
    RenderTexture* viaTexture = MakeTarget(48, 32);
    RenderTexture* viaBuffers = MakeTarget(48, 32);
    // Both cameras come from the same helper and so share view and background. Any difference
    // between the two pictures comes from the way the target was given.
    Camera& textureCamera = MakeTargetCamera("Texture");
    textureCamera.SetTargetTexture(viaTexture);
    Camera& buffersCamera = MakeTargetCamera("Buffers");
    SetBuffersOf(buffersCamera, *viaBuffers);

    EXPECT_EQ(CameraNames(GetRenderManager().GetOffscreenCameras()), std::vector<std::string>{"Texture"});
    EXPECT_EQ(CameraNames(GetRenderManager().GetOnscreenCameras()), std::vector<std::string>{"Buffers"})
        << "without a target texture the camera stays among the on-screen ones";
    EXPECT_FALSE(buffersCamera.RendersDirectlyToBackBuffer(false));
    // The rectangle and the aspect follow the surfaces and not the window: 48 / 32 = 1.5.
    const Rectf rect = buffersCamera.GetPixelRect();
    EXPECT_EQ(rect.width, 48.0f);
    EXPECT_EQ(rect.height, 32.0f);
    EXPECT_FLOAT_EQ(buffersCamera.GetAspect(), 1.5f);

    // Black here lets the check at the end tell whether the buffers camera drew into the window
    // instead.
    ClearBackBuffer(ColorRGBAf(0, 0, 0, 1));
    CompletePendingRenderUpdates();
    // The texture camera is in the off-screen list and the buffers camera in the on-screen one, so
    // both passes are needed. The on-screen pass runs last, so the device state checked next is
    // the one left by the buffers camera.
    GetRenderManager().RenderOffscreenCameras();
    GetRenderManager().RenderCameras();
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), viaBuffers->GetColorSurface());
    EXPECT_EQ(m_Device->GetActiveRenderDepthSurface(), viaBuffers->GetDepthSurface());
    EXPECT_EQ(RenderTexture::GetActive(), viaBuffers) << "the owning texture is active with its surfaces";
    int viewport[4];
    m_Device->GetViewport(viewport);
    EXPECT_EQ(viewport[2], 48);
    EXPECT_EQ(viewport[3], 32);

    // Reading sets the active texture to null, so this has to follow the checks of the active
    // surfaces and viewport above.
    const std::vector<uint8_t> expected = ReadTexture(*viaTexture);
    const std::vector<uint8_t> drawn = ReadTexture(*viaBuffers);
    ASSERT_EQ(drawn.size(), expected.size());
    // Counting the bytes that differ gives one failure with a total instead of thousands of
    // separate ones.
    int different = 0;
    for (size_t i = 0; i < drawn.size(); ++i)
        different += std::abs(int(drawn[i]) - int(expected[i])) > kRenderGoldenTolerance;
    EXPECT_EQ(different, 0);
    EXPECT_TRUE(IsNearColor(&drawn[0], kBuffersBackground)) << "cleared to the background";
    // Row 16 of 32 and column 24 of 48, which is byte 3168.
    EXPECT_TRUE(IsNearColor(&drawn[(16 * 48 + 24) * 4], kBuffersCubeColor)) << "the cube in the middle";
    const std::vector<uint8_t> screen = ReadFrame();
    EXPECT_TRUE(IsNearColor(&screen[(32 * kRenderGoldenWidth + 48) * 4], ColorRGBAf(0, 0, 0, 1)))
        << "nothing reached the back buffer";

    // Without an owning texture no texture is active, yet the viewport is the surfaces'.
    RenderTexture* bare = MakeTarget(48, 32);
    // With the earlier cameras disabled, the state left after the frame can only be that of the
    // bare camera.
    textureCamera.SetEnabled(false);
    buffersCamera.SetEnabled(false);
    Camera& bareCamera = MakeTargetCamera("Bare");
    RenderSurfaceHandle bareColor = bare->GetColorSurface();
    ASSERT_TRUE(bareCamera.SetTargetBuffers(nullptr, 1, &bareColor, bare->GetDepthSurface(), nullptr));
    RenderFrame();
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(0), bareColor);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    m_Device->GetViewport(viewport);
    EXPECT_EQ(viewport[2], 48);
    EXPECT_EQ(viewport[3], 32);
    const std::vector<uint8_t> bareDrawn = ReadTexture(*bare);
    EXPECT_TRUE(IsNearColor(&bareDrawn[0], kBuffersBackground));
    EXPECT_TRUE(IsNearColor(&bareDrawn[(16 * 48 + 24) * 4], kBuffersCubeColor));
}

// Draws on one face through either way of giving a target and checks that the other five faces are
// untouched.
TEST_F(CameraTargetBuffersTest, ACubeMapTargetIsDrawnOnTheCameraFace)
{
    if (!GetDeviceCapabilities().hasCubeRenderTextures)
        GTEST_SKIP() << "the device has no cube render textures";
    struct Row
    {
        const char* name;
        bool buffers;
        int face;
    };
    // Face 0 has its own row because it must count as a chosen face; the value that stands for
    // none is -1.
    const Row rows[] = {{"target buffers", true, 3}, {"target texture", false, 5}, {"first face", true, 0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new cube for each row, so faces drawn by an earlier row can't be mistaken for this
        // one's.
        RenderTexture* cube = MakeTarget(16, 16, kTexDimCUBE);
        for (int face = 0; face < 6; ++face)
            ClearTexture(*cube, ColorRGBAf(0, 0, 0, 1), face);
        Camera& camera = MakeTargetCamera(row.name);
        if (row.buffers)
            SetBuffersOf(camera, *cube);
        else
            camera.SetTargetTexture(cube);
        ASSERT_TRUE(camera.SetTargetCubeFace(row.face));
        // A camera with target buffers is drawn with the on-screen cameras and one with a target
        // texture with the off-screen ones. Running both passes lets one loop serve both kinds of
        // row.
        RenderFrame();
        GetRenderManager().RenderOffscreenCameras();
        for (int face = 0; face < 6; ++face)
        {
            SCOPED_TRACE(face);
            const std::vector<uint8_t> pixels = ReadTexture(*cube, face);
            // The two checks together pin down the colour of each face: the chosen one must be the
            // background and the others still black. A face holding some third colour fails one of
            // them.
            EXPECT_EQ(IsNearColor(&pixels[0], kBuffersBackground), face == row.face);
            EXPECT_EQ(IsNearColor(&pixels[0], ColorRGBAf(0, 0, 0, 1)), face != row.face);
        }
        // Cameras live until the end of the test, so this one is taken out before the next row
        // draws.
        camera.SetEnabled(false);
    }
}

TEST_F(CameraTargetBuffersTest, SeveralColourSurfacesAreDrawnAtOnce)
{
    if (GetDeviceCapabilities().maxRenderTargets < 2)
        GTEST_SKIP() << "the device draws into one colour surface at a time";
    RenderTexture* first = MakeTarget(32, 32);
    RenderTexture* second = MakeTarget(32, 32);
    // Black first, so the background found in the second texture must come from this camera's
    // clear.
    ClearTexture(*second, ColorRGBAf(0, 0, 0, 1));
    Camera& camera = MakeTargetCamera("Both");
    RenderSurfaceHandle colors[2] = {first->GetColorSurface(), second->GetColorSurface()};
    // Both colours share the depth surface of the first texture, which fits because the sizes are
    // equal.
    ASSERT_TRUE(camera.SetTargetBuffers(nullptr, 2, colors, first->GetDepthSurface(), first));
    EXPECT_EQ(camera.GetTargetBuffers().GetCount(), 2);
    RenderFrame();
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(1), second->GetColorSurface());
    // The vector returned by ReadTexture lives until the end of the whole expression, so the
    // pointer into it is still valid during the comparison.
    EXPECT_TRUE(IsNearColor(&ReadTexture(*first)[0], kBuffersBackground));
    EXPECT_TRUE(IsNearColor(&ReadTexture(*second)[0], kBuffersBackground))
        << "the clear reaches every colour surface";
}

// Makes refused calls on a camera that already has good buffers, and checks after each that one
// error was logged and the old buffers are still there.
TEST_F(CameraTargetBuffersTest, BadTargetBuffersAreRefusedAndTheOldOnesKept)
{
    RenderTexture* target = MakeTarget(48, 32);
    RenderTexture* other = MakeTarget(48, 32);
    RenderTexture* small = MakeTarget(16, 16);
    RenderSurfaceHandle color = target->GetColorSurface();
    RenderSurfaceHandle depth = target->GetDepthSurface();
    RenderSurfaceHandle backColor = m_Device->GetBackBufferColorSurface();
    RenderSurfaceHandle backDepth = m_Device->GetBackBufferDepthSurface();
    // A surface no render texture owns, as a freed one would be.
    RenderSurfaceBase stray;
    stray.width = 48;
    stray.height = 32;
    const int limit = GetDeviceCapabilities().maxRenderTargets;

    // One refused call: the arguments, and a part of the message it must log. The count is
    // separate from the vector because some rows need the two to disagree.
    struct Row
    {
        const char* name;
        int count;
        std::vector<RenderSurfaceHandle> colors;
        RenderSurfaceHandle depth;
        std::string message;
    };
    std::vector<Row> rows = {
        {"no colour buffer", 0, {color}, depth, "the colour buffer count is 0, not 1 to 4"},
        {"five colour buffers", 5, {color, color, color, color, color}, depth, "count is 5, not 1 to 4"},
        {"no array", 1, {}, depth, "no colour buffers were given"},
        {"a null colour buffer", 2, {color, nullptr}, depth, "colour buffer 1 is null"},
        {"a null depth buffer", 1, {color}, nullptr, "the depth buffer is null"},
        {"colour as depth", 1, {color}, color, "the depth buffer is a colour surface"},
        {"depth as colour", 1, {depth}, depth, "colour buffer 0 is a depth surface"},
        {"sizes differ",
         1,
         {color},
         small->GetDepthSurface(),
         "the depth buffer is 16x16 but colour buffer 0 is 48x32"},
        {"back-buffer colour", 1, {backColor}, depth, "the depth buffer is not the back buffer's"},
        {"back-buffer depth", 1, {color}, backDepth, "the depth buffer is the back buffer's"},
        {"two back-buffer colours",
         2,
         {backColor, backColor},
         backDepth,
         "the back buffer has one colour buffer"},
        {"a stray surface", 1, {&stray}, depth, "colour buffer 0 belongs to no render texture"},
    };
    // The general range of 1 to 4 is checked too, so this message can appear only where the device
    // takes fewer than 4. With a limit of 2 the row passes 3 colours. They are the same surface,
    // yet the limit must be what is reported, not the repeat.
    if (limit < 4)
        rows.push_back({"more than the device takes", limit + 1,
                        std::vector<RenderSurfaceHandle>(limit + 1, color), depth,
                        "more colour buffers (" + std::to_string(limit + 1) + ")"});
    // On a device with a single colour surface, two colours would already exceed the limit, so the
    // repeat could not be tested.
    if (limit >= 2)
        rows.push_back({"a repeated colour buffer",
                        2,
                        {color, color},
                        depth,
                        "colour buffer 1 repeats colour buffer 0"});

    Camera& camera = MakeTargetCamera("Camera");
    // The camera starts with the surfaces of one texture while the refused calls name another as
    // owner, so a call that changed anything would show in the checks below.
    SetBuffersOf(camera, *other);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new capture for each row, so the single entry expected belongs to this call alone.
        LogCapture log;
        // An empty vector is passed as a null array, which is the case that the row without an
        // array tests.
        EXPECT_FALSE(camera.SetTargetBuffers(
            nullptr, row.count, row.colors.empty() ? nullptr : row.colors.data(), row.depth, target));
        const std::vector<LogCapture::Entry> entries = log.Entries();
        // Fatal, because the lines below index the first entry.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].type, kLogTypeError);
        EXPECT_EQ(entries[0].instanceID, camera.GetInstanceID());
        EXPECT_NE(entries[0].message.find(row.message), std::string::npos) << entries[0].message;
        EXPECT_EQ(camera.GetTargetBuffers().GetColor(0), other->GetColorSurface())
            << "the old target is kept";
        EXPECT_EQ(camera.GetTargetBuffers().GetOwner(), other);
    }
    // Just outside the range on both sides: 6 is one past the last face, and -2 is one below the
    // -1 that means no face.
    for (const int face : {-2, 6})
    {
        LogCapture log;
        EXPECT_FALSE(camera.SetTargetCubeFace(face));
        EXPECT_TRUE(log.Contains("Camera target cube face " + std::to_string(face) + " refused"));
    }
    EXPECT_EQ(camera.GetTargetCubeFace(), -1);
    // Drawing once more shows that the kept buffers are still usable and not merely still
    // reported.
    RenderFrame();
    EXPECT_TRUE(IsNearColor(&ReadTexture(*other)[0], kBuffersBackground))
        << "the camera still draws into its buffers";
}

// Gives a camera good surfaces, frees them in two ways, and checks that the camera falls back to
// the window instead of using the stale handles.
TEST_F(CameraTargetBuffersTest, SurfacesFreedSinceSendTheCameraToTheBackBuffer)
{
    struct Row
    {
        const char* name;
        bool destroy;
    };
    for (const Row& row : {Row{"released", false}, Row{"destroyed", true}})
    {
        SCOPED_TRACE(row.name);
        RenderTexture* target = MakeTarget(48, 32);
        Camera& camera = MakeTargetCamera(row.name);
        SetBuffersOf(camera, *target);
        // After the deletion the target pointer dangles, so nothing below may use it. The checks
        // go through the camera.
        if (row.destroy)
            DeleteObjectAndUnpersist(target);
        else
            target->Release();
        EXPECT_EQ(camera.GetTargetBuffers().GetLiveColor(), nullptr);
        EXPECT_EQ(camera.GetTargetRect(true).width, float(kRenderGoldenWidth)) << "the window again";
        camera.ResetAspect();
        // Black first, so the background read afterwards must have been drawn in this frame.
        ClearBackBuffer(ColorRGBAf(0, 0, 0, 1));
        RenderFrame();
        EXPECT_EQ(RenderTexture::GetActive(), nullptr);
        EXPECT_TRUE(IsNearColor(&ReadFrame()[0], kBuffersBackground)) << "drawn into the back buffer";
        // Left enabled, this camera would fill the back buffer with the same background in the
        // next row and hide a failure there.
        camera.SetEnabled(false);
    }
}

// Uses the order of equal-depth cameras to see registration: a camera that registers again goes to
// the end of its list, and one that does not keeps its place.
TEST_F(CameraTargetBuffersTest, ANewTargetRegistersTheCameraAgain)
{
    RenderTexture* a = MakeTarget(32, 32);
    RenderTexture* b = MakeTarget(32, 32);
    RenderSurfaceHandle backColor = m_Device->GetBackBufferColorSurface();
    RenderSurfaceHandle backDepth = m_Device->GetBackBufferDepthSurface();
    Camera& x = MakeTargetCamera("X");
    Camera& y = MakeTargetCamera("Y");
    const RenderManager& manager = GetRenderManager();
    using Names_ = std::vector<std::string>;
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(CameraNames(manager.GetOnscreenCameras()), (Names_{"X", "Y"}));

    // The back buffer again, or the same surfaces again: nothing changes, so X keeps its place
    // among the cameras of equal depth.
    EXPECT_TRUE(x.SetTargetBuffers(nullptr, 1, &backColor, backDepth, nullptr));
    x.SetTargetTexture(nullptr);
    EXPECT_EQ(CameraNames(manager.GetOnscreenCameras()), (Names_{"X", "Y"}));
    // X had the back buffer and now gets other surfaces, so it moves behind Y. Doing the same to Y
    // then puts X in front again.
    SetBuffersOf(x, *a);
    EXPECT_EQ(CameraNames(manager.GetOnscreenCameras()), (Names_{"Y", "X"})) << "registered again";
    SetBuffersOf(y, *b);
    EXPECT_EQ(CameraNames(manager.GetOnscreenCameras()), (Names_{"X", "Y"}));
    SetBuffersOf(x, *a);
    EXPECT_EQ(CameraNames(manager.GetOnscreenCameras()), (Names_{"X", "Y"})) << "the same surfaces";

    // A target texture moves the camera to the off-screen list; the same texture again, whatever
    // the surfaces, changes nothing; none brings it back with the back buffer.
    RenderSurfaceHandle colorB = b->GetColorSurface();
    // The target texture is a but the surfaces belong to b. The list is chosen by the target
    // texture, while the colour reported is that of the surfaces.
    EXPECT_TRUE(x.SetTargetBuffers(a, 1, &colorB, b->GetDepthSurface(), b));
    EXPECT_EQ(CameraNames(manager.GetOffscreenCameras()), (Names_{"X"}));
    EXPECT_EQ(x.GetTargetBuffers().GetColor(0), colorB);
    x.SetTargetTexture(a);
    EXPECT_EQ(x.GetTargetBuffers().GetColor(0), colorB) << "the same texture keeps what it had";
    // Coming back from the off-screen list, X joins the on-screen one at the end, behind Y.
    x.SetTargetTexture(nullptr);
    EXPECT_EQ(CameraNames(manager.GetOnscreenCameras()), (Names_{"Y", "X"}));
    EXPECT_TRUE(manager.GetOffscreenCameras().empty());
    EXPECT_EQ(x.GetTargetBuffers().GetColor(0), nullptr) << "the back buffer";
    EXPECT_EQ(x.GetTargetBuffers().GetOwner(), nullptr);

    // Disabled, a camera takes a new target without joining a list.
    y.SetEnabled(false);
    // Y left the list when it was disabled. New surfaces would register an enabled camera again,
    // but here X must stay alone.
    SetBuffersOf(y, *a);
    EXPECT_EQ(CameraNames(manager.GetOnscreenCameras()), (Names_{"X"}));
}
