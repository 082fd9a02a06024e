#include "Classes/Vorna/MovieView.h"

#include "Classes/Vorna/MoviePlayerController.h"
#include "Platform/Media/MediaSource.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/Textures/Image/TextureFormat.h"

#include <algorithm>
#include <cstring>

namespace
{
const char* const kMovieViewProgram = "!!GLES\n"
                                      "#ifdef VERTEX\n"
                                      "attribute vec4 _glesVertex;\n"
                                      "attribute vec4 _glesMultiTexCoord0;\n"
                                      "uniform mat4 glstate_matrix_mvp;\n"
                                      "varying vec2 uv;\n"
                                      "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = "
                                      "_glesMultiTexCoord0.xy; }\n"
                                      "#endif\n"
                                      "#ifdef FRAGMENT\n"
                                      "uniform sampler2D _MainTex;\n"
                                      "varying vec2 uv;\n"
                                      "void main() { gl_FragColor = texture2D(_MainTex, uv); }\n"
                                      "#endif\n";

constexpr int kFilterBilinear = 1;
constexpr int kWrapClamp = 1;

} // namespace

MovieRect ComputeMovieRect(int scalingMode, float movieW, float movieH, float screenW, float screenH)
{
    MovieRect rect;
    if (movieW <= 0.0f || movieH <= 0.0f || screenW <= 0.0f || screenH <= 0.0f)
        return rect;
    float width = screenW, height = screenH;
    switch (scalingMode)
    {
    case kMovieScalingNone:
        width = movieW;
        height = movieH;
        break;
    case kMovieScalingFill:
        break;
    case kMovieScalingAspectFill:
    {
        const float scale = std::max(screenW / movieW, screenH / movieH);
        width = movieW * scale;
        height = movieH * scale;
        break;
    }
    default:
    {
        const float scale = std::min(screenW / movieW, screenH / movieH);
        width = movieW * scale;
        height = movieH * scale;
        break;
    }
    }
    rect.x = (screenW - width) * 0.5f;
    rect.y = (screenH - height) * 0.5f;
    rect.width = width;
    rect.height = height;
    return rect;
}

MovieView::~MovieView()
{
    Release();
}

void MovieView::Release()
{
    const bool deviceLives = m_Device && HasGfxDevice() && GetGfxDevicePtr() == m_Device;
    if (deviceLives && m_Texture)
        m_Device->DeleteTexture(m_Texture);
    if (deviceLives)
        delete m_Program;
    m_Program = nullptr;
    m_ProgramOutput.reset();
    m_Device = nullptr;
    m_Texture = 0;
    m_TextureWidth = m_TextureHeight = 0;
    m_UploadedFrame = -1;
}

void MovieView::Draw(GfxDevice& device, const MediaFrame* frame, int frameNumber,
                     const ColorRGBAf& background, int scalingMode, int width, int height)
{
    if (m_Device != &device)
        Release();
    m_Device = &device;
    RenderSurfaceHandle color = device.GetBackBufferColorSurface();
    device.SetRenderTargets(1, &color, device.GetBackBufferDepthSurface(), 0, -1);
    device.SetViewport(0, 0, width, height);
    device.DisableScissor();
    const float clear[4] = {background.r, background.g, background.b, background.a};
    device.Clear(kGfxClearColor | kGfxClearDepth, clear, 1.0f, 0);
    if (!frame || frame->width <= 0 || frame->height <= 0 ||
        frame->bgra.size() != (size_t)frame->width * (size_t)frame->height * 4)
        return;
    if (!m_Texture)
        m_Texture = device.CreateTextureID();
    if (frameNumber != m_UploadedFrame || frame->width != m_TextureWidth || frame->height != m_TextureHeight)
    {
        device.UploadTexture2D(m_Texture, kTexDim2D, frame->bgra.data(), (int)frame->bgra.size(),
                               frame->width, frame->height, kTexFormatBGRA32, 1, 0, 0, 0, 0);
        device.SetTextureParams(m_Texture, kTexDim2D, kFilterBilinear, kWrapClamp, 1, false, 0);
        m_TextureWidth = frame->width;
        m_TextureHeight = frame->height;
        m_UploadedFrame = frameNumber;
    }
    const MovieRect rect =
        ComputeMovieRect(scalingMode, (float)frame->width, (float)frame->height, (float)width, (float)height);
    DrawTexturedRect(rect, width, height);
}

void MovieView::DrawTexturedRect(const MovieRect& rect, int width, int height)
{
    GfxDevice& device = *m_Device;
    auto* threadable = dynamic_cast<GfxThreadableDevice*>(&device);
    if (!threadable)
        return;
    if (!m_ProgramOutput)
    {
        m_ProgramOutput = std::make_unique<CreateGpuProgramOutput>();
        m_Program = device.CreateGpuProgram(kMovieViewProgram, *m_ProgramOutput);
    }
    if (!m_Program || !m_Program->IsSupported() || !m_ProgramOutput->GetChannelBindings())
        return;
    device.SetBlendState(device.CreateBlendState(GfxBlendStateDesc()), 0.0f);
    device.SetDepthState(device.CreateDepthState(GfxDepthStateDesc{false, {}, kFuncDisabled}));
    device.SetRasterState(device.CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
    Matrix4x4f projection, identity;
    projection.SetOrtho(0, (float)width, 0, (float)height, -1, 1);
    identity.SetIdentity();
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
    GpuProgram* programs[kShaderTypeCount] = {nullptr, m_Program};
    const GpuProgramParamSet* params[kShaderTypeCount] = {nullptr, m_ProgramOutput->GetParams()};
    const uint8_t* values[kShaderTypeCount] = {};
    threadable->SetShadersThreadable(programs, params, values);
    device.SetTexture(kShaderFragment, 0, 0, m_Texture, kTexDim2D, 0.0f);
    DynamicVBO& dynamic = device.GetDynamicVBO();
    void* memory = nullptr;
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
    if (dynamic.GetChunk(mask, 4, 0, DynamicVBO::kDrawQuads, &memory, nullptr))
    {
        // The frame's rows run top down: its first row is at the rectangle's top.
        const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
        const float quad[4][5] = {{x0, y0, 0, 0, 1}, {x1, y0, 0, 1, 1}, {x1, y1, 0, 1, 0}, {x0, y1, 0, 0, 0}};
        std::memcpy(memory, quad, sizeof(quad));
        dynamic.ReleaseChunk(4, 0);
        dynamic.DrawChunk(*m_ProgramOutput->GetChannelBindings());
    }
    GpuProgram* none[kShaderTypeCount] = {};
    const GpuProgramParamSet* noParams[kShaderTypeCount] = {};
    threadable->SetShadersThreadable(none, noParams, values);
}
