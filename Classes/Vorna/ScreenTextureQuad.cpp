/*
 * Draws one textured rectangle in pixel coordinates, making its small program on the first draw
 * and keeping it for later ones. The program belongs to the device that made it, so a draw on
 * another device releases it first and makes a new one. A draw sets its own blend, depth and
 * raster states and the three matrices, and afterwards unbinds only the program; the states and
 * matrices are not put back.
 */
#include "Classes/Vorna/ScreenTextureQuad.h"

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"

#include <cstring>

namespace
{
const char* const kScreenTextureQuadProgram =
    "!!GLES\n"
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
} // namespace

ScreenTextureQuad::ScreenTextureQuad() = default;

ScreenTextureQuad::~ScreenTextureQuad()
{
    Release();
}

void ScreenTextureQuad::Release()
{
    // The program is deleted only while the device that made it is still the current one;
    // otherwise the pointer is just dropped, as there is no such device to delete it under.
    if (m_Device && HasGfxDevice() && GetGfxDevicePtr() == m_Device)
        delete m_Program;
    m_Program = nullptr;
    m_ProgramOutput.reset();
    m_Device = nullptr;
}

void ScreenTextureQuad::Draw(GfxDevice& device, TextureID texture, float x, float y, float width,
                             float height, int targetW, int targetH, bool topRowFirst)
{
    auto* threadable = dynamic_cast<GfxThreadableDevice*>(&device);
    if (!threadable)
        return;
    if (m_Device != &device)
        Release();
    m_Device = &device;
    if (!m_ProgramOutput)
    {
        // The output is kept even when no usable program comes back, so a failed attempt is not
        // repeated at every draw, only after Release or a change of device.
        m_ProgramOutput = std::make_unique<CreateGpuProgramOutput>();
        m_Program = device.CreateGpuProgram(kScreenTextureQuadProgram, *m_ProgramOutput);
    }
    if (!m_Program || !m_Program->IsSupported() || !m_ProgramOutput->GetChannelBindings())
        return;
    device.SetBlendState(device.CreateBlendState(GfxBlendStateDesc()), 0.0f);
    device.SetDepthState(device.CreateDepthState(GfxDepthStateDesc{false, {}, kFuncDisabled}));
    device.SetRasterState(device.CreateRasterState(GfxRasterStateDesc{kCullOff, 0, 0.0f}));
    Matrix4x4f projection, identity;
    projection.SetOrtho(0, (float)targetW, 0, (float)targetH, -1, 1);
    identity.SetIdentity();
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
    GpuProgram* programs[kShaderTypeCount] = {nullptr, m_Program};
    const GpuProgramParamSet* params[kShaderTypeCount] = {nullptr, m_ProgramOutput->GetParams()};
    const uint8_t* values[kShaderTypeCount] = {};
    threadable->SetShadersThreadable(programs, params, values);
    device.SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, 0.0f);
    DynamicVBO& dynamic = device.GetDynamicVBO();
    void* memory = nullptr;
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
    if (dynamic.GetChunk(mask, 4, 0, DynamicVBO::kDrawQuads, &memory, nullptr))
    {
        const float x0 = x, y0 = y, x1 = x + width, y1 = y + height;
        // With topRowFirst, v runs from 1 at the rectangle's bottom to 0 at its top; without it,
        // from 0 to 1.
        const float bottom = topRowFirst ? 1.0f : 0.0f, top = 1.0f - bottom;
        // Five floats a vertex: x, y, z, u, v. This must match the channels in mask, since the
        // array is copied into the chunk as it is.
        const float quad[4][5] = {
            {x0, y0, 0, 0, bottom}, {x1, y0, 0, 1, bottom}, {x1, y1, 0, 1, top}, {x0, y1, 0, 0, top}};
        std::memcpy(memory, quad, sizeof(quad));
        dynamic.ReleaseChunk(4, 0);
        dynamic.DrawChunk(*m_ProgramOutput->GetChannelBindings());
    }
    GpuProgram* none[kShaderTypeCount] = {};
    const GpuProgramParamSet* noParams[kShaderTypeCount] = {};
    threadable->SetShadersThreadable(none, noParams, values);
}
