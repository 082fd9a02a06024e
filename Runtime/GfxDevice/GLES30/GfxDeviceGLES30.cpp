#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlslProgramGLES.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GLES30/DynamicGLES3VBO.h"
#include "Runtime/GfxDevice/GLES30/GLES3VBO.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"
#include "Runtime/GfxDevice/GLES30/GlesCapabilitiesGLES30.h"
#include "Runtime/GfxDevice/GLES30/RenderSurfaceGLES30.h"
#include "Runtime/GfxDevice/GLES30/TransformFeedbackProgram.h"
#include "Runtime/GfxDevice/GLES30/TransformFeedbackSkinningInfo.h"
#include "Runtime/GfxDevice/GLES30/VertexAttributeLayoutGLES30.h"
#include "Runtime/GfxDevice/GpuProgram.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Quads of the shared index list; ImmediateVertex flushes longer lists before they get there.
constexpr int kImmediateQuads = 512;
// Immediate lists of this many bytes or more are drawn from a pooled buffer.
constexpr size_t kImmediatePooledBytes = 2048;

GLenum GLES30TextureTarget(int dimension)
{
    switch (dimension)
    {
    case kTexDim2D:
        return GL_TEXTURE_2D;
    case kTexDim3D:
        return GL_TEXTURE_3D;
    case kTexDimCUBE:
        return GL_TEXTURE_CUBE_MAP;
    default:
        return 0;
    }
}
} // namespace

GfxDevice* CreateGfxDeviceGLES30()
{
    DetectCapabilitiesGLES30(GetDeviceCapabilities());
    return new GfxDeviceGLES30();
}

GfxDeviceGLES30::GfxDeviceGLES30() : GfxDeviceGLES20(kGfxRendererOpenGLES30)
{
    // The display's framebuffer is bound when the device is made.
    GLint framebuffer = 0;
    GLES_CALL(glGetIntegerv)(GL_FRAMEBUFFER_BINDING, &framebuffer);
    m_BackBufferFramebuffer = (unsigned)framebuffer;
    m_BackBufferColor = std::make_unique<DummyRenderSurfaceGLES30>(0, 0);
    m_BackBufferColor->colorSurface = true;
    m_BackBufferColor->backBuffer = true;
    m_BackBufferDepth = std::make_unique<DummyRenderSurfaceGLES30>(0, 0);
    m_BackBufferDepth->colorSurface = false;
    m_BackBufferDepth->backBuffer = true;
    SetBackBufferSurfaces(m_BackBufferColor.get(), m_BackBufferDepth.get());
    RenderSurfaceHandle backColor = m_BackBufferColor.get();
    GfxDeviceNull::SetRenderTargets(1, &backColor, m_BackBufferDepth.get(), 0, -1);
    InvalidateState();
}

GfxDeviceGLES30::~GfxDeviceGLES30()
{
    // What the display did not destroy goes now, its GL objects left to the display.
    while (!m_DisplaySurfaces.empty())
        DestroyBackBufferSurfaceGLES30(m_DisplaySurfaces.back().get());
    ReleaseTransformFeedbackPrograms();
    m_DynamicVBO30.reset();
    if (m_QuadIndexBuffer30)
        m_QuadIndexBuffer30->Release();
    m_QuadIndexBuffer30 = nullptr;
    GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, m_BackBufferFramebuffer);
}

void GfxDeviceGLES30::InvalidateState()
{
    ResetVertexArrayBindingGLES3();
    GfxDeviceGLES20::InvalidateState();
    // The back buffer counts as current again, without a GL call.
    m_CurrentFramebuffer = nullptr;
    // The quad list is rebuilt from a pooled buffer on the next quad draw.
    if (m_QuadIndexBuffer30)
        m_QuadIndexBuffer30->Release();
    m_QuadIndexBuffer30 = nullptr;
}

void GfxDeviceGLES30::SetTexture(int shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                                 float mipBias)
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnits)
        return;
    // An ID without a GL name leaves the unit as it is (the 2.0 device binds name 0).
    const unsigned name = (unsigned)LookUpNativeTexture(texture);
    const GLenum target = GLES30TextureTarget(dimension);
    if (name == 0 || target == 0)
        return;
    GfxDeviceNull::SetTexture(shaderType, unit, samplerUnit, texture, dimension, mipBias);
    BindGLTexture(unit, target, name);
}

void GfxDeviceGLES30::RegisterConstantBuffer(int nameID, int size)
{
    m_ConstantBuffers.FindOrCreateBuffer(nameID, size);
}

GpuProgram* GfxDeviceGLES30::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output)
{
    // GLSL ES 1.00 texts compile on a 3.0 context as well.
    const GpuProgramSourceKind kind = ClassifyGpuProgramSource(source);
    if (kind != kGpuProgramSourceGLES3 && kind != kGpuProgramSourceGLES)
        return GfxDevice::CreateGpuProgram(source, output);
    return new GlslGpuProgramGLES(GetGpuProgramSourceBody(source, kind), output);
}

void GfxDeviceGLES30::RecreateResources()
{
    // A new context: the old names mean nothing there.
    if (m_QuadIndexBuffer30)
        m_QuadIndexBuffer30->Release();
    m_QuadIndexBuffer30 = nullptr;
    DataBufferPoolGLES30::Get().ForgetAll();
    m_FramebufferCache.ForgetAll();
    GfxDeviceGLES20::RecreateResources();
    m_CurrentFramebuffer = nullptr;
}

VBO* GfxDeviceGLES30::CreateVBO()
{
    GLES3VBO* buffer = new GLES3VBO(*this);
    LinkVBO(*buffer);
    return buffer;
}

DynamicVBO& GfxDeviceGLES30::GetDynamicVBO()
{
    if (!m_DynamicVBO30)
        m_DynamicVBO30 = std::make_unique<DynamicGLES3VBO>(*this);
    return *m_DynamicVBO30;
}

GPUSkinningInfo* GfxDeviceGLES30::CreateGPUSkinningInfo()
{
    if (!GetDeviceCapabilities().hasTransformFeedbackSkinning)
        return nullptr;
    return new TransformFeedbackSkinningInfo(*this);
}

void GfxDeviceGLES30::DeleteGPUSkinningInfo(GPUSkinningInfo* info)
{
    delete info;
}

void GfxDeviceGLES30::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame)
{
    if (info)
        info->SkinOnGPU(lastThisFrame);
    else if (lastThisFrame)
        TransformFeedbackSkinningInfo::RunQueue();
}

void GfxDeviceGLES30::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices,
                                           const BoneInfluence* weights, bool dirty)
{
    if (info)
        info->UpdateSourceData(vertices, weights, dirty);
}

void GfxDeviceGLES30::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses)
{
    if (info)
        info->UpdateSourceBones(boneCount, poses);
}

void GfxDeviceGLES30::BindSkinningTexture(unsigned name)
{
    BindGLTexture(0, GL_TEXTURE_2D, name);
}

void GfxDeviceGLES30::UseDefaultVertexArray()
{
    BindVertexArrayGLES3(0);
}

void GfxDeviceGLES30::ApplyVertexAttributeLayout(const VertexAttributeLayout& layout)
{
    BindVertexArrayGLES3(0);
    PointVertexAttributesGLES3(layout, false);
    SetAttributeMask(layout.enabledMask);
}

void GfxDeviceGLES30::ImmediateEnd()
{
    const size_t count = m_ImmediateVertices.size();
    if (count == 0)
        return;
    DataBufferPoolGLES30& pool = DataBufferPoolGLES30::Get();
    const size_t bytes = count * sizeof(ImmediateVertexRecord);
    DataBufferGLES30* vertices = nullptr;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(m_ImmediateVertices.data());
    if (bytes >= kImmediatePooledBytes)
    {
        vertices = pool.AcquireBuffer((int)bytes, kDataBufferDynamicVertices);
        vertices->EnsureStorage((int)bytes);
        vertices->Upload(0, (int)bytes, m_ImmediateVertices.data());
        base = nullptr;
    }
    if (m_ImmediateMode == kPrimitiveQuads && !m_QuadIndexBuffer30)
    {
        std::vector<uint16_t> quads((size_t)kImmediateQuads * 6);
        for (int q = 0; q < kImmediateQuads; ++q)
        {
            const uint16_t first = (uint16_t)(4 * q);
            const uint16_t indices[6] = {(uint16_t)(first + 1), (uint16_t)(first + 2), first,
                                         (uint16_t)(first + 2), (uint16_t)(first + 3), first};
            std::memcpy(&quads[(size_t)q * 6], indices, sizeof(indices));
        }
        m_QuadIndexBuffer30 = pool.AcquireBuffer((int)(quads.size() * 2), kDataBufferStaticIndices);
        m_QuadIndexBuffer30->RecreateStorage((int)(quads.size() * 2), quads.data());
    }
    BindVertexArrayGLES3(0);
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, vertices ? vertices->GetName() : 0);
    // Attributes 3 to 10: every texture coordinate, whatever the unit count.
    SetImmediateAttributes(base, 8);
    m_VertexColorPresent = true;
    m_DrawPrimitive = m_ImmediateMode == kPrimitiveLines ? kPrimitiveLines : kPrimitiveTriangles;
    BeforeDrawCall(true);
    const GLsizei n = (GLsizei)count;
    int primitives = 0;
    switch (m_ImmediateMode)
    {
    case kPrimitiveTriangleStrip:
        GLES_CALL(glDrawArrays)(GL_TRIANGLE_STRIP, 0, n);
        primitives = n >= 2 ? n - 2 : 0;
        break;
    case kPrimitiveQuads:
        GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer30->GetName());
        GLES_CALL(glDrawElements)(GL_TRIANGLES, (GLsizei)(bytes / 880) * 6, GL_UNSIGNED_SHORT, nullptr);
        GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, 0);
        m_QuadIndexBuffer30->RecordUse();
        primitives = n / 2;
        break;
    case kPrimitiveLines:
        GLES_CALL(glDrawArrays)(GL_LINES, 0, n);
        primitives = n / 2;
        break;
    default:
        GLES_CALL(glDrawArrays)(GL_TRIANGLES, 0, n);
        primitives = n / 3;
        break;
    }
    OnDraw(DrawRecord{"Immediate", m_ImmediateMode, 0, (int)n, primitives, 0, nullptr, nullptr, nullptr});
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, 0);
    SetAttributeMask(0);
    if (vertices)
    {
        vertices->RecordUse();
        vertices->Release();
    }
    m_ImmediateVertices.clear();
}
