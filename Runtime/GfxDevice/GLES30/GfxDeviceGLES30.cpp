/*
 * Implements the OpenGL ES 3.0 device by passing most state to the shared GLES core and adding
 * vertex array binding, pooled buffers, cached framebuffers and transform-feedback skinning.
 * Capabilities are detected first; the constructor reads them and takes the bound framebuffer as
 * the back buffer. Meshes made here call back into the device while drawing, for state and for
 * layouts without a vertex array. Immediate vertices gather in the core until ImmediateEnd draws
 * them. InvalidateState drops tracked state, and RecreateResources forgets old GL names before
 * buffers are made again.
 */
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"

#include "Runtime/Core/Log/Console.h"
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

// Given to the shared core as a function pointer, so that the core can leave a mesh's vertex array
// without knowing about vertex arrays itself.
void BindDefaultVertexArrayGLES30()
{
    BindVertexArrayGLES3(0);
}

// Gives 0 for a dimension without a GL target here; SetTexture passes that on to the core as it
// is.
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
    // Must come first: the constructor reads the sRGB support and the render texture limit from
    // these capabilities.
    DetectCapabilitiesGLES30(GetDeviceCapabilities());
    return new GfxDeviceGLES30();
}

// The base class receives a reference to m_GlesCore before that member is constructed, so its
// constructor may keep the reference but not use the object.
GfxDeviceGLES30::GfxDeviceGLES30()
    : GlesCoreDevice(m_GlesCore),
      m_GlesCore(GlesDeviceCore::BaseState{*this, m_BuiltinParamValues, m_FogParams, m_MaterialProperties,
                                           m_Stats, m_InverseScale},
                 kGfxRendererOpenGLES30, &m_ConstantBuffers, &BindDefaultVertexArrayGLES30)
{
    PrintConsole("Creating OpenGL ES 3.0 graphics device\n");
    ResetDeviceFlags();
    m_IsThreadable = true;
    m_Renderer = kGfxRendererOpenGLES30;
    m_UsesOpenGLTextureCoords = true;
    // Formats the context cannot sample are converted or decoded on upload.
    m_Caps.SupportAllTextureFormats();
    // Linear rendering samples and writes sRGB textures, which the context has only with the
    // sRGB formats.
    m_Caps.hasLinearColorSpace = GetDeviceCapabilities().hasSRGB;
    m_MaxRenderTextureSize = GetDeviceCapabilities().maxRenderTextureSize;
    InvalidateState();
    // The display's framebuffer is bound when the device is made.
    GLint framebuffer = 0;
    // The name is asked for rather than taken to be 0, since a platform may display through a
    // framebuffer object of its own.
    GLES_CALL(glGetIntegerv)(GL_FRAMEBUFFER_BINDING, &framebuffer);
    m_BackBufferFramebuffer = (unsigned)framebuffer;
    // The tokens stand for the back buffer's colour and depth and have no size of their own. The
    // device owns them; SetBackBufferSurfaces gets plain pointers.
    m_BackBufferColorToken = std::make_unique<DummyRenderSurfaceGLES30>(0, 0);
    m_BackBufferColorToken->colorSurface = true;
    m_BackBufferColorToken->backBuffer = true;
    m_BackBufferDepthToken = std::make_unique<DummyRenderSurfaceGLES30>(0, 0);
    m_BackBufferDepthToken->colorSurface = false;
    m_BackBufferDepthToken->backBuffer = true;
    SetBackBufferSurfaces(m_BackBufferColorToken.get(), m_BackBufferDepthToken.get());
    CountBackBufferTargets();
    InvalidateState();
}

// Needs the context to be current, as GL objects are released and a framebuffer is bound on the
// way.
GfxDeviceGLES30::~GfxDeviceGLES30()
{
    // What the display did not destroy goes now, its GL objects left to the display.
    while (!m_DisplaySurfaces.empty())
        DestroyBackBufferSurfaceGLES30(m_DisplaySurfaces.back().get());
    ReleaseTransformFeedbackPrograms();
    m_Gles.ForgetFixedFunctionPrograms();
    m_ConstantBuffers.Clear();
    m_DynamicVBO.reset();
    if (m_QuadIndexBuffer)
        m_QuadIndexBuffer->Release();
    m_QuadIndexBuffer = nullptr;
    // Leaves the display's own framebuffer bound, as the constructor found it.
    GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, m_BackBufferFramebuffer);
}

// Makes the device stop relying on what it believes is bound, so that state is sent to GL again.
// Needed whenever GL state may have changed behind the trackers.
void GfxDeviceGLES30::InvalidateState()
{
    ResetVertexArrayBindingGLES3();
    m_Gles.InvalidateState();
    // The back buffer counts as current again, without a GL call.
    m_CurrentFramebuffer = nullptr;
    // The quad list is rebuilt from a pooled buffer on the next quad draw.
    if (m_QuadIndexBuffer)
        m_QuadIndexBuffer->Release();
    m_QuadIndexBuffer = nullptr;
}

void GfxDeviceGLES30::SetTexture(int, int unit, int, TextureID texture, int dimension, float mipBias)
{
    // Units outside the supported range are ignored.
    if (unit < 0 || unit >= kMaxSupportedTextureUnits)
        return;
    // An ID without a GL name leaves the unit as it is (the 2.0 device binds name 0).
    m_Gles.SetTextureUnitGLES3(unit, GLES30TextureTarget(dimension), (unsigned)LookUpNativeTexture(texture),
                               dimension, mipBias);
}

void GfxDeviceGLES30::DeleteTexture(TextureID texture)
{
    // If the core reports nothing deleted, the ID keeps its native entry.
    if (!m_Gles.DeleteTexture(texture))
        return;
    ForgetNativeTexture(texture);
    // The Mali emulator needs a name generated after each deletion; it stays unused.
    if (GetDeviceCapabilities().isMaliEmulator)
    {
        GLuint unused = 0;
        GLES_CALL(glGenTextures)(1, &unused);
    }
}

void GfxDeviceGLES30::RegisterConstantBuffer(int nameID, int size)
{
    m_ConstantBuffers.FindOrCreateBuffer(nameID, size);
}

GpuProgram* GfxDeviceGLES30::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output)
{
    // GLSL ES 1.00 texts compile on a 3.0 context as well.
    const GpuProgramSourceKind kind = ClassifyGpuProgramSource(source);
    // Other kinds of source go to the base class. The kind is also needed below to find where the
    // program text begins.
    if (kind != kGpuProgramSourceGLES3 && kind != kGpuProgramSourceGLES)
        return GfxDevice::CreateGpuProgram(source, output);
    return new GlslGpuProgramGLES(GetGpuProgramSourceBody(source, kind), output);
}

// The order matters: GLES3VBO::Recreate takes its buffers from the pool, so the pool has to forget
// the lost context's names before the buffers are recreated.
void GfxDeviceGLES30::RecreateResources()
{
    // A new context: the old names mean nothing there.
    if (m_QuadIndexBuffer)
        m_QuadIndexBuffer->Release();
    // Cleared before the pool forgets its buffers, so that InvalidateState below does not release
    // the old one a second time.
    m_QuadIndexBuffer = nullptr;
    DataBufferPoolGLES30::Get().ForgetAll();
    m_FramebufferCache.ForgetAll();
    RecreateBuffers();
    ReloadResources(4 | 2 | 1);
    InvalidateState();
    m_Gles.ForgetFixedFunctionPrograms();
    InvalidateState();
    m_CurrentFramebuffer = nullptr;
}

VBO* GfxDeviceGLES30::CreateVBO()
{
    GLES3VBO* buffer = new GLES3VBO(*this);
    // Linked so that the device can reach the mesh when resources are recreated; DeleteVBO takes
    // it out again before deletion, or the device would keep a dangling pointer.
    LinkVBO(*buffer);
    return buffer;
}

void GfxDeviceGLES30::DeleteVBO(VBO* buffer)
{
    if (!buffer)
        return;
    UnlinkVBO(*buffer);
    delete buffer;
}

// Made on first use and kept until the device is destroyed.
DynamicVBO& GfxDeviceGLES30::GetDynamicVBO()
{
    if (!m_DynamicVBO)
        m_DynamicVBO = std::make_unique<DynamicGLES3VBO>(*this);
    return *m_DynamicVBO;
}

// Null tells the caller that the context cannot skin this way. The skinning calls below accept
// that null.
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

// The frame's last call has to run the queue even when it brings no skin of its own, or skins
// queued earlier in the frame would be left waiting.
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

// Goes through the core so that its record of unit 0 stays in step with GL.
void GfxDeviceGLES30::BindSkinningTexture(unsigned name)
{
    m_Gles.BindUnitZeroTexture(GL_TEXTURE_2D, name);
}

// Array 0 is bound first because attribute pointers are stored in the bound vertex array;
// otherwise they would overwrite a mesh's cached one. The core is then told which attributes are
// enabled.
void GfxDeviceGLES30::ApplyVertexAttributeLayout(const VertexAttributeLayout& layout)
{
    BindVertexArrayGLES3(0);
    PointVertexAttributesGLES3(layout, false);
    m_Gles.SetAttributeMask(layout.enabledMask);
}

void GfxDeviceGLES30::BeforeDrawCall(bool)
{
    m_Gles.BeforeDrawCall();
}

void GfxDeviceGLES30::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    // The core is also told whether the active colour target is depth-only, which the blend state
    // alone does not show.
    m_Gles.SetBlendState(state, alphaRef, ActiveColorTargetIsDepthOnly());
}

// Draws the collected vertices, from client memory if they are few and from a pooled buffer if
// not. With no vertices it returns before touching any state.
void GfxDeviceGLES30::ImmediateEnd()
{
    const std::vector<GlesDeviceCore::ImmediateVertexRecord>& collected = m_Gles.GetImmediateVertices();
    const size_t count = collected.size();
    if (count == 0)
        return;
    const int mode = m_Gles.GetImmediateMode();
    DataBufferPoolGLES30& pool = DataBufferPoolGLES30::Get();
    const size_t bytes = count * sizeof(GlesDeviceCore::ImmediateVertexRecord);
    DataBufferGLES30* vertices = nullptr;
    const uint8_t* base = reinterpret_cast<const uint8_t*>(collected.data());
    if (bytes >= kImmediatePooledBytes)
    {
        vertices = pool.AcquireBuffer((int)bytes, kDataBufferDynamicVertices);
        vertices->EnsureStorage((int)bytes);
        vertices->Upload(0, (int)bytes, collected.data());
        // With a GL buffer bound, attribute pointers are offsets into it, so the base becomes 0
        // instead of a client address.
        base = nullptr;
    }
    // Built once and reused by later quad draws until InvalidateState releases it. The highest
    // index is 4 * 511 + 3 = 2047, well within 16 bits.
    if (mode == kPrimitiveQuads && !m_QuadIndexBuffer)
    {
        std::vector<uint16_t> quads((size_t)kImmediateQuads * 6);
        for (int q = 0; q < kImmediateQuads; ++q)
        {
            // Quad 1 starts at vertex 4 and gives the triangles 5, 6, 4 and 6, 7, 4.
            const uint16_t first = (uint16_t)(4 * q);
            const uint16_t indices[6] = {(uint16_t)(first + 1), (uint16_t)(first + 2), first,
                                         (uint16_t)(first + 2), (uint16_t)(first + 3), first};
            std::memcpy(&quads[(size_t)q * 6], indices, sizeof(indices));
        }
        m_QuadIndexBuffer = pool.AcquireBuffer((int)(quads.size() * 2), kDataBufferStaticIndices);
        m_QuadIndexBuffer->RecreateStorage((int)(quads.size() * 2), quads.data());
    }
    // Client-side vertex pointers are allowed only with array 0, and the index buffer bound below
    // would otherwise be stored in a mesh's array.
    BindVertexArrayGLES3(0);
    // Name 0 makes GL read the pointers as client memory.
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, vertices ? vertices->GetName() : 0);
    // Attributes 3 to 10: every texture coordinate, whatever the unit count.
    m_Gles.SetImmediateAttributes(base, 8);
    BeforeDrawCall(true);
    const GLsizei n = (GLsizei)count;
    // Right for quads, where 4 vertices make 2 triangles; the other modes replace it with the
    // count from DrawImmediateArrays.
    int primitives = n / 2;
    if (mode == kPrimitiveQuads)
    {
        GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer->GetName());
        GLES_CALL(glDrawElements)(GL_TRIANGLES, (GLsizei)(bytes / 880) * 6, GL_UNSIGNED_SHORT, nullptr);
        GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, 0);
        m_QuadIndexBuffer->RecordUse();
    }
    else
        primitives = GlesDeviceCore::DrawImmediateArrays(mode, n);
    // Nothing may stay enabled or bound here, as the pointers can lead into the collected vertices
    // or a buffer about to be released.
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, 0);
    m_Gles.SetAttributeMask(0);
    if (vertices)
    {
        // The use is recorded before the release, so the buffer goes back to the pool already
        // marked by this draw.
        vertices->RecordUse();
        vertices->Release();
    }
    m_Gles.FinishImmediateDraw(primitives);
}
