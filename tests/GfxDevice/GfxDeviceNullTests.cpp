/*
 * Drives the null device through creation, texture IDs, frames, state objects and surfaces, and
 * checks the values it keeps, since nothing is drawn. The creator, frame clock and frame
 * presentation are process-wide hooks, so each test that installs one ends by putting back the
 * previous value or null. The frame test depends on call order: the statistics bracket surrounds
 * the frame bracket, and presenting comes last.
 */
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/IFramePresentation.h"

#include <gtest/gtest.h>

namespace
{
// Creator that succeeds. The object comes from new, and the test ends it through DestroyGfxDevice
// instead of deleting it.
GfxDevice* MakeNullDevice()
{
    return new GfxDeviceNull();
}
// Creator that fails. CreateGraphicsDevice has to turn the null result into false and leave no
// device installed.
GfxDevice* MakeNoDevice()
{
    return nullptr;
}
// Has to live at namespace scope because the clock hook is a plain function pointer and carries no
// context.
double s_Clock = 0.0;
double ReadClock()
{
    return s_Clock;
}
struct CountingPresentation : IFramePresentation
{
    void FramePresented(GfxDevice&) override { ++presented; }
    int presented = 0;
};
} // namespace

TEST(GfxDevice, CreationThroughTheInstalledCreator)
{
    SetGfxDeviceCreator(&MakeNoDevice);
    EXPECT_FALSE(CreateGraphicsDevice());
    EXPECT_EQ(GetGfxDevicePtr(), nullptr);

    SetGfxDeviceCreator(&MakeNullDevice);
    ASSERT_TRUE(CreateGraphicsDevice());
    EXPECT_EQ(GetGfxDevice().GetRenderer(), kGfxRendererNull);
    EXPECT_EQ(&GetExecutingGfxDevice(), &GetGfxDevice());
    DestroyGfxDevice();
    // A null creator is the third case: creation must report failure instead of calling through
    // it.
    SetGfxDeviceCreator(nullptr);
    EXPECT_FALSE(CreateGraphicsDevice());
}

TEST(GfxDevice, TextureIDsStartAt11AndOnlyGrow)
{
    GfxDeviceNull device;
    // The counter is process-wide: other tests of this binary may have taken IDs already.
    const TextureID first = device.CreateTextureID();
    EXPECT_GE(first, 11u);
    EXPECT_EQ(device.CreateTextureID(), first + 1);
    // Freeing must not recycle the number. If first is 11, the IDs handed out are 11, 12 and then
    // 13, although 11 is free again.
    device.FreeTextureID(first);
    EXPECT_EQ(device.CreateTextureID(), first + 2);

    device.RegisterNativeTexture(first, 77);
    // Registering the same ID twice replaces the native handle, so 78 is read back and not 77.
    device.RegisterNativeTexture(first, 78);
    EXPECT_EQ(device.GetNativeTexturePointer(first), 78);
    EXPECT_EQ(device.GetNativeTextureID(first), 78);
    device.DeleteTexture(first);
    EXPECT_EQ(device.GetNativeTexturePointer(first), 0);
    // Deleting an ID that was not created here has to return quietly; there is no result to check.
    device.DeleteTexture(999);
}

TEST(GfxDevice, FrameProtocolAndStatistics)
{
    GfxDevice::SetFrameClock(&ReadClock);
    CountingPresentation presentation;
    IFramePresentation* previousPresentation = SetFramePresentation(&presentation);
    GfxDeviceNull device;
    ASSERT_TRUE(device.IsValidState());
    EXPECT_TRUE(device.ShouldPresentImmediately());
    s_Clock = 3.0;
    device.BeginFrameStats();
    device.BeginFrame();
    EXPECT_TRUE(device.IsInsideFrame());
    device.SetRenderTargets(0, nullptr, nullptr, 0, 0);
    device.EndFrame();
    EXPECT_FALSE(device.IsInsideFrame());
    // The clock moves from 3.0 to 3.5 between the two statistics calls, giving a frame time of
    // 0.5. These values are exact in binary, so plain equality works.
    s_Clock = 3.5;
    device.EndFrameStats();
    device.PresentFrame(0);
    EXPECT_EQ(device.GetPresentedFrameCount(), 1);
    EXPECT_EQ(presentation.presented, 1);
    EXPECT_EQ(device.GetFrameStats().frameStartTime, 3.0);
    EXPECT_EQ(device.GetFrameStats().frameTime, 0.5);
    EXPECT_EQ(device.GetFrameStats().renderTargetChanges, 1);
    device.SaveStats();
    device.ResetFrameStats();
    EXPECT_EQ(device.GetFrameStats().renderTargetChanges, 0);
    device.RestoreStats();
    EXPECT_EQ(device.GetFrameStats().renderTargetChanges, 1);
    // The presentation is a local object, so the hook has to let go of it before the test returns.
    SetFramePresentation(previousPresentation);
    GfxDevice::SetFrameClock(nullptr);
}

TEST(GfxDevice, StateObjectsMatricesAndSurfaces)
{
    GfxDeviceNull device;
    GfxDepthStateDesc off;
    off.depthWrite = false;
    off.depthFunc = kFuncDisabled;
    const DeviceDepthState* a = device.CreateDepthState(off);
    EXPECT_EQ(device.CreateDepthState(off), a);
    EXPECT_NE(device.CreateDepthState(GfxDepthStateDesc()), a);
    device.SetDepthState(a);
    EXPECT_EQ(device.GetCurrentDepthState(), a);

    Matrix4x4f world;
    world.SetIdentity();
    world.m_Data[12] = 5.0f;
    device.SetWorldMatrix(world);
    Matrix4x4f view;
    view.SetIdentity();
    view.m_Data[13] = 2.0f;
    device.SetViewMatrix(view);
    EXPECT_EQ(device.GetWorldMatrix()[12], 0.0f); // the view resets the world matrix
    // Set again because the view call above discarded it. The product then holds both
    // translations: 5 in element 12 from the world and 2 in element 13 from the view.
    device.SetWorldMatrix(world);
    float worldView[16];
    device.GetMatrix(worldView);
    EXPECT_EQ(worldView[12], 5.0f);
    EXPECT_EQ(worldView[13], 2.0f);

    device.SetViewport(1, 2, 30, 40);
    int viewport[4];
    device.GetViewport(viewport);
    EXPECT_EQ(viewport[2], 30);
    device.SetScissorRect(0, 0, 8, 8);
    EXPECT_TRUE(device.IsScissorEnabled());
    device.DisableScissor();
    EXPECT_FALSE(device.IsScissorEnabled());

    RenderSurfaceHandle color = device.CreateRenderColorSurface(0, 64, 32, 1, 0, 2, 0, 0);
    RenderSurfaceHandle depth = device.CreateRenderDepthSurface(0, 64, 32, 1, 2, 1, 0);
    ASSERT_NE(color, nullptr);
    EXPECT_TRUE(color->colorSurface);
    EXPECT_FALSE(depth->colorSurface);
    device.SetBackBufferSurfaces(color, depth);
    EXPECT_EQ(device.GetBackBufferColorSurface(), color);
    // Destroying a surface also clears the caller's handle, which is why the handles are non-const
    // variables.
    device.DestroyRenderSurface(color);
    device.DestroyRenderSurface(depth);
    EXPECT_EQ(color, nullptr);
    RenderSurfaceHandle none = nullptr;
    device.DestroyRenderSurface(none);
}

TEST(GfxDevice, NullDeviceReportsEveryTextureFormat)
{
    GfxDeviceNull device;
    const GraphicsCaps& caps = device.GetGraphicsCaps();
    EXPECT_EQ(caps.npotSupport, kNPOTFull);
    EXPECT_TRUE(caps.has3DTextures);
    // A sample of indices rather than the full table; a failure prints the index concerned.
    for (int format : {1, 4, 10, 32, 47})
        EXPECT_TRUE(caps.supportsTextureFormat[format]) << format;
}
