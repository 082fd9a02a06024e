#include "Runtime/GfxDevice/GfxDevice.h"

#include "Runtime/Core/Log/LogAssert.h"

#include <atomic>

namespace
{
std::atomic<uint32_t> s_TextureIDCounter{10};
std::atomic<int> s_SecondaryIDCounter{0};
std::unique_ptr<GfxDevice> s_Device;
GfxDeviceCreator s_Creator = nullptr;
GfxDevice::FrameClock s_FrameClock = nullptr;

double ReadFrameClock()
{
    return s_FrameClock ? s_FrameClock() : 0.0;
}
} // namespace

GfxDevice::GfxDevice()
{
    m_WorldMatrix.SetIdentity();
    m_ViewMatrix.SetIdentity();
    m_ProjectionMatrix.SetIdentity();
}

GfxDevice::~GfxDevice() = default;

const DeviceDepthState* GfxDevice::CreateDepthState(const GfxDepthStateDesc& desc)
{
    for (const auto& state : m_DepthStates)
        if (state->sourceState == desc)
            return state.get();
    m_DepthStates.push_back(std::make_unique<DeviceDepthState>(DeviceDepthState{desc}));
    return m_DepthStates.back().get();
}

void GfxDevice::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_WorldMatrix = matrix;
}

void GfxDevice::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_ViewMatrix = matrix;
    m_WorldMatrix.SetIdentity();
}

void GfxDevice::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
}

void GfxDevice::GetMatrix(float out[16]) const
{
    Matrix4x4f worldView;
    MultiplyMatrices4x4(&m_ViewMatrix, &m_WorldMatrix, &worldView);
    for (int i = 0; i < 16; ++i)
        out[i] = worldView.m_Data[i];
}

void GfxDevice::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
}

void GfxDevice::GetViewport(int out[4]) const
{
    for (int i = 0; i < 4; ++i)
        out[i] = m_Viewport[i];
}

void GfxDevice::SetScissorRect(int x, int y, int width, int height)
{
    m_ScissorEnabled = true;
    m_ScissorRect[0] = x;
    m_ScissorRect[1] = y;
    m_ScissorRect[2] = width;
    m_ScissorRect[3] = height;
}

void GfxDevice::GetScissorRect(int out[4]) const
{
    for (int i = 0; i < 4; ++i)
        out[i] = m_ScissorRect[i];
}

void GfxDevice::SetBackBufferSurfaces(RenderSurfaceHandle color, RenderSurfaceHandle depth)
{
    m_BackBufferColor = color;
    m_BackBufferDepth = depth;
}

TextureID GfxDevice::CreateTextureID()
{
    return s_TextureIDCounter.fetch_add(1, std::memory_order_acq_rel) + 1;
}

void GfxDevice::RegisterNativeTexture(TextureID texture, intptr_t nativeTexture)
{
    m_NativeTextures[texture] = nativeTexture;
}

intptr_t GfxDevice::LookUpNativeTexture(TextureID texture) const
{
    auto found = m_NativeTextures.find(texture);
    return found == m_NativeTextures.end() ? 0 : found->second;
}

void GfxDevice::ResetFrameStats()
{
    const double start = m_Stats.frameStartTime;
    m_Stats = GfxDeviceStats();
    m_Stats.frameStartTime = start;
}

void GfxDevice::BeginFrameStats()
{
    m_Stats.frameStartTime = ReadFrameClock();
}

void GfxDevice::EndFrameStats()
{
    m_Stats.frameTime = ReadFrameClock() - m_Stats.frameStartTime;
}

int GfxDevice::CreateSecondaryID()
{
    return s_SecondaryIDCounter.fetch_add(1, std::memory_order_acq_rel) + 1;
}

void GfxDevice::SetFrameClock(FrameClock clock)
{
    s_FrameClock = clock;
}

GfxDevice* GetGfxDevicePtr()
{
    return s_Device.get();
}

GfxDevice& GetGfxDevice()
{
    Assert(s_Device != nullptr);
    return *s_Device;
}

GfxDevice& GetExecutingGfxDevice()
{
    return GetGfxDevice();
}

void SetGfxDevice(GfxDevice* device)
{
    s_Device.reset(device);
}

void DestroyGfxDevice()
{
    s_Device.reset();
}

void SetGfxDeviceCreator(GfxDeviceCreator creator)
{
    s_Creator = creator;
}

bool CreateGraphicsDevice()
{
    GfxDevice* device = s_Creator ? s_Creator() : nullptr;
    SetGfxDevice(device);
    return device != nullptr;
}
