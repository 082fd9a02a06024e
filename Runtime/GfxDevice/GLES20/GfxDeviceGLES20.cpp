/*
 * Draws through OpenGL ES 2.0 by recording state first and sending it to GL late. Frame and target
 * changes only update the active setup; clears, draws and read-backs call CommitRenderTargets,
 * which binds the matching framebuffer. Mesh buffers draw through DrawIndexedGLES2 and immediate
 * vertices through ImmediateEnd, and both point the attributes, then call BeforeDrawCall, then
 * issue the GL draw. Cached state and programs live in the shared core, m_Gles. After the context
 * is replaced, RecreateResources must run before other drawing, because the GL names held here
 * belong to one context.
 */
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/GLES20/GLES2VBO.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES20/GlesCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlesPrimitives.h"
#include "Runtime/GfxDevice/GLES20/GlslProgramGLES.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/SubProgram.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Attribute locations of the fixed inputs: position 0, colour 1, normal 2, texture coordinates 3-10.
constexpr int kGLES20ColorAttribute = 1;
} // namespace

GfxDevice* CreateGfxDeviceGLES20()
{
    // Detection has to come first: the constructor reads the detected sRGB support and render
    // texture limit.
    DetectCapabilitiesGLES20(GetDeviceCapabilities());
    return new GfxDeviceGLES20();
}

// The base is constructed before m_GlesCore, so the reference it receives names an object that
// does not exist yet; the base constructor may keep it but not use it.
GfxDeviceGLES20::GfxDeviceGLES20()
    : GlesCoreDevice(m_GlesCore),
      m_GlesCore(GlesDeviceCore::BaseState{*this, m_BuiltinParamValues, m_FogParams, m_MaterialProperties,
                                           m_Stats, m_InverseScale},
                 kGfxRendererOpenGLES20, nullptr, nullptr)
{
    PrintConsole("Creating OpenGLES2.0 graphics device\n");
    // Comes before the assignments below so that they have the last word.
    ResetDeviceFlags();
    m_IsThreadable = true;
    m_Renderer = kGfxRendererOpenGLES20;
    m_UsesOpenGLTextureCoords = true;
    // Formats the context cannot sample are converted or decoded on upload.
    m_Caps.SupportAllTextureFormats();
    // Linear rendering samples and writes sRGB textures, which the context has only with the
    // sRGB formats.
    m_Caps.hasLinearColorSpace = GetDeviceCapabilities().hasSRGB;
    m_MaxRenderTextureSize = GetDeviceCapabilities().maxRenderTextureSize;
    InitRenderSurfaces();
    InvalidateState();
}

GfxDeviceGLES20::~GfxDeviceGLES20()
{
    const RenderTargetSetup main = MakeMainSetup();
    // The main setup's entry is the display's framebuffer, which the device does not own, so it is
    // passed over along with entries whose name is 0.
    for (const auto& entry : m_Framebuffers)
        if (!(entry.first == main) && entry.second != 0)
            GLES_CALL(glDeleteFramebuffers)(1, &entry.second);
    // Released by hand while the whole device is still alive, since the streaming buffer was
    // constructed with a reference to it.
    m_DynamicVBO.reset();
    if (m_QuadIndexBuffer)
        GLES_CALL(glDeleteBuffers)(1, &m_QuadIndexBuffer);
    // The two names are reserved together, so testing the first answers for both.
    if (m_SpareFramebuffers[0])
        GLES_CALL(glDeleteFramebuffers)(2, m_SpareFramebuffers);
}

void GfxDeviceGLES20::InvalidateState()
{
    m_Gles.InvalidateState();
    if (m_QuadIndexBuffer)
        GLES_CALL(glDeleteBuffers)(1, &m_QuadIndexBuffer);
    // Zero makes the next immediate quad draw build the index list again.
    m_QuadIndexBuffer = 0;
    // The constructor also comes through here, before the device is installed; the targets are
    // committed only once there is an installed device.
    if (HasGfxDevice())
        CommitRenderTargets();
}

void GfxDeviceGLES20::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    // glClear acts on whichever framebuffer is bound, so a target chosen but not yet bound would
    // otherwise be missed and the previous one cleared.
    CommitRenderTargets();
    m_Gles.Clear(clearFlags, color, depth, stencil);
}

void GfxDeviceGLES20::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    // Only the first colour surface decides whether the target counts as multisampled; with no
    // colour surface, or with one sample, the answer is false.
    const RenderSurfaceBase* color = m_ActiveSetup.colorCount > 0 ? m_ActiveSetup.colors[0] : nullptr;
    m_Gles.SetBlendState(state, alphaRef, ActiveColorTargetIsDepthOnly(), color && color->samples > 1);
}

void GfxDeviceGLES20::SetTexture(int, int unit, int, TextureID texture, int dimension, float)
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnits)
        return;
    // Only 2D and cube textures exist on this device; other dimensions bind nothing.
    const unsigned target = dimension == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP
                            : dimension == kTexDim2D ? GL_TEXTURE_2D
                                                     : 0u;
    m_Gles.SetTextureUnitGLES2(unit, target, (unsigned)LookUpNativeTexture(texture), dimension);
}

void GfxDeviceGLES20::SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                                       bool hasMipMaps, int)
{
    m_Gles.SetTextureParams(texture, dimension,
                            dimension == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, filter, wrap,
                            anisoLevel, hasMipMaps);
}

void GfxDeviceGLES20::UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, int, int, uint32_t)
{
    ErrorString("3D textures are not supported by OpenGLES!");
}

GpuProgram* GfxDeviceGLES20::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output)
{
    // Sources of any other kind go to the base class, which also fills in the output for them.
    const GpuProgramSourceKind kind = ClassifyGpuProgramSource(source);
    if (kind != kGpuProgramSourceGLES)
        return GfxDevice::CreateGpuProgram(source, output);
    return new GlslGpuProgramGLES(GetGpuProgramSourceBody(source, kind), output);
}

VBO* GfxDeviceGLES20::CreateVBO()
{
    GLES2VBO* buffer = new GLES2VBO(*this);
    LinkVBO(*buffer);
    return buffer;
}

void GfxDeviceGLES20::DeleteVBO(VBO* buffer)
{
    if (!buffer)
        return;
    // Undoes the link made in CreateVBO, and must precede the delete so that the device is not
    // left linked to freed memory.
    UnlinkVBO(*buffer);
    delete buffer;
}

DynamicVBO& GfxDeviceGLES20::GetDynamicVBO()
{
    return GetDynamicGLES2VBO();
}

DynamicGLES2VBO& GfxDeviceGLES20::GetDynamicGLES2VBO()
{
    // Made on first use, so a device that never streams vertices never allocates it.
    if (!m_DynamicVBO)
        m_DynamicVBO = std::make_unique<DynamicGLES2VBO>(*this);
    return *m_DynamicVBO;
}

void GfxDeviceGLES20::BeginFrame()
{
    OpenFrame();
    m_MainColorSurface.clearPending = true;
    m_MainDepthSurface.clearPending = true;
    m_ActiveSetup = MakeMainSetup();
    // Nothing is bound here. Dropping the flag makes the next commit bind the main setup, even if
    // its framebuffer was the last one used, and the pending clears wait for that moment.
    m_RenderTargetsBound = false;
}

void GfxDeviceGLES20::EndFrame()
{
    // The discard acts on the bound framebuffer, so it is made only if that one holds the main
    // depth surface; otherwise a render texture could lose its depth. Colour is kept because it is
    // the finished picture.
    if (m_RenderTargetsBound && m_BoundSetup.depth == &m_MainDepthSurface)
        DiscardBoundAttachments(false, true);
    m_InsideFrame = false;
}

void GfxDeviceGLES20::BeforeDrawCall(bool)
{
    CommitRenderTargets();
    m_Gles.BeforeDrawCall();
}

// The caller must already have bound GL_ARRAY_BUFFER: glVertexAttribPointer records the buffer
// bound at the time of the call, and with buffer 0 it takes channelData as client addresses
// instead of offsets.
void GfxDeviceGLES20::SetVertexAttributesGLES2(const VertexChannelBindings& bindings,
                                               const void* const channelData[6],
                                               const uint32_t channelStrides[6],
                                               const ChannelInfo channels[6])
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    uint32_t mask = 0;
    auto feed = [&](int location, int channel, bool normalizedColor)
    {
        const ChannelInfo& info = channels[channel];
        // A skipped input leaves its bit out of the mask, so a draw with missing channels goes on
        // without them.
        if (!info.IsValid() || location >= caps.maxVertexAttribs)
            return;
        int components = info.dimension;
        const GLenum type = GlesVertexAttribType(info.format, caps.halfFloatType, components);
        if (type == 0)
        {
            ErrorString("Vertex channel has invalid type for GLES");
            return;
        }
        // Normalizing scales integers to the unit range: a colour byte of 255 reaches the shader
        // as 1.0, and a signed byte of 127 in any channel also becomes 1.0. Float data is
        // unaffected by the flag.
        const bool normalized = normalizedColor || type == GL_BYTE;
        GLES_CALL(glVertexAttribPointer)
        ((GLuint)location, components, type, normalized ? GL_TRUE : GL_FALSE,
         (GLsizei)channelStrides[channel], channelData[channel]);
        // One bit per location: position, colour and the first texture coordinate set bits 0, 1
        // and 3, giving a mask of 11.
        mask |= 1u << location;
    };
    const uint32_t targets = bindings.GetTargetMask();
    for (int target = kVertexCompVertex; target <= kVertexCompTexCoord7; ++target)
    {
        if (!(targets & (1u << target)) || target == kVertexCompTexCoord)
            continue;
        const int channel = bindings.GetSourceForTarget(target);
        if (channel >= kShaderChannelCount)
            continue;
        // Texture coordinate targets follow on from location 3, so kVertexCompTexCoord2 lands on 3
        // + 2 = 5. Programs must bind their inputs to the same numbers.
        const int location = target == kVertexCompVertex   ? 0
                             : target == kVertexCompColor  ? kGLES20ColorAttribute
                             : target == kVertexCompNormal ? 2
                                                           : 3 + (target - kVertexCompTexCoord0);
        feed(location, channel, target == kVertexCompColor);
    }
    // Generated texture coordinates read the position or the normal in their unit's slot.
    if (!m_Gles.IsShaderActive())
    {
        // Runs after the loop above, so a generated input replaces the mesh's own coordinates at
        // that location: unit 2 takes over location 5. If the needed source is not in the
        // bindings, what the loop set stays. The cap of 8 matches locations 3 to 10.
        for (int unit = 0; unit < std::min(m_Gles.GetActiveUnitCount(), 8); ++unit)
        {
            const int mode = m_Gles.GetUnitTexGen(unit);
            const uint32_t sources = bindings.GetSourceMask();
            if ((mode == kTexGenObject || mode == kTexGenEyeLinear) &&
                (sources & (1u << kShaderChannelVertex)))
                feed(3 + unit, kShaderChannelVertex, false);
            else if ((mode == kTexGenSphereMap || mode == kTexGenCubeReflect || mode == kTexGenCubeNormal) &&
                     (sources & (1u << kShaderChannelNormal)))
                feed(3 + unit, kShaderChannelNormal, false);
        }
    }
    m_Gles.SetAttributeMask(mask);
}

void GfxDeviceGLES20::DrawIndexedGLES2(const void* const channelData[6], const uint32_t channelStrides[6],
                                       const ChannelInfo channels[6], unsigned vertexBuffer,
                                       unsigned indexBuffer, const VertexChannelBindings& bindings,
                                       const uint16_t* indices, uint32_t indexCount,
                                       GfxPrimitiveType topology, uint32_t vertexCount)
{
    // Colour counts as present only when it comes from the mesh's own colour channel; a binding
    // that feeds the colour target from another channel does not qualify.
    m_Gles.SetVertexColorPresent(channels[kShaderChannelColor].IsValid() &&
                                 bindings.GetSourceForTarget(kVertexCompColor) == kShaderChannelColor);
    // Both bindings are made on each draw, including 0, since a leftover buffer would turn client
    // pointers into offsets.
    GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, vertexBuffer);
    SetVertexAttributesGLES2(bindings, channelData, channelStrides, channels);
    m_Gles.SetDrawPrimitive(topology);
    // The draw time encloses the built-in upload and the GL call.
    const uint64_t start = GetGfxTicks();
    BeforeDrawCall(false);
    // With an index buffer bound, indices is a byte offset into it. Indices are 16-bit, so a draw
    // can reach vertices 0 to 65535.
    GLES_CALL(glDrawElements)(GlesPrimitiveMode(topology), (GLsizei)indexCount, GL_UNSIGNED_SHORT, indices);
    m_Stats.AddDrawCall(GlesPrimitiveCount(topology, indexCount), (int)vertexCount, GetGfxTicks() - start);
}

void GfxDeviceGLES20::ImmediateEnd()
{
    const std::vector<GlesDeviceCore::ImmediateVertexRecord>& vertices = m_Gles.GetImmediateVertices();
    const size_t count = vertices.size();
    if (count == 0)
        return;
    const int mode = m_Gles.GetImmediateMode();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // Client memory of the streaming buffer, or one of its GL buffers.
    DynamicGLES2VBO& shared = GetDynamicGLES2VBO();
    const int size = (int)(count * sizeof(GlesDeviceCore::ImmediateVertexRecord));
    void* memory = shared.LockSharedBufferGLES(GL_ARRAY_BUFFER, size, false);
    if (!memory)
    {
        ErrorString("No memory for the immediate-mode vertices");
        // The batch is begun again in the same mode; the finishing step is skipped, so nothing is
        // counted as drawn.
        m_Gles.ImmediateBegin(mode);
        return;
    }
    std::memcpy(memory, vertices.data(), (size_t)size);
    // A result of 0 means the vertices stayed in client memory; memory is then still read by the
    // draw below and must remain valid until it is done.
    const unsigned vertexBuffer = shared.UnlockSharedBufferGLES(size, false);
    // Built on the first quad draw and kept until InvalidateState or the destructor deletes it.
    if (mode == kPrimitiveQuads && !m_QuadIndexBuffer)
    {
        std::vector<uint16_t> quads(1024 * 6);
        for (int q = 0; q < 1024; ++q)
        {
            // Quad 1 has base 4 and gives 5, 6, 4 and 6, 7, 4: two triangles with the winding of
            // the quad. The last base is 4092, so the highest index, 4095, fits 16 bits.
            const uint16_t base = (uint16_t)(4 * q);
            const uint16_t indices[6] = {(uint16_t)(base + 1), (uint16_t)(base + 2), base,
                                         (uint16_t)(base + 2), (uint16_t)(base + 3), base};
            std::memcpy(&quads[(size_t)q * 6], indices, sizeof(indices));
        }
        GLES_CALL(glGenBuffers)(1, &m_QuadIndexBuffer);
        GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
        GLES_CALL(glBufferData)
        (GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(quads.size() * 2), quads.data(), GL_STATIC_DRAW);
    }
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, vertexBuffer);
    GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, mode == kPrimitiveQuads ? m_QuadIndexBuffer : 0);
    // Must follow the array buffer binding: a null base makes the attribute pointers offsets into
    // the bound buffer.
    m_Gles.SetImmediateAttributes(vertexBuffer ? nullptr : static_cast<const uint8_t*>(memory),
                                  std::clamp(caps.maxTextureUnits, 0, 16));
    BeforeDrawCall(true);
    const GLsizei n = (GLsizei)count;
    // Right for quads, where 8 vertices make 4 triangles; the other modes replace it with the
    // count their draw returns.
    int primitives = n / 2;
    if (mode == kPrimitiveQuads)
        GLES_CALL(glDrawElements)(GL_TRIANGLES, (n / 2) * 3, GL_UNSIGNED_SHORT, nullptr);
    else
        primitives = GlesDeviceCore::DrawImmediateArrays(mode, n);
    // Unbound so that later client pointers are not taken as offsets into these buffers.
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, 0);
    GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_Gles.SetAttributeMask(0);
    m_Gles.FinishImmediateDraw(primitives);
}

bool GfxDeviceGLES20::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba)
{
    if (!rgba || width <= 0 || height <= 0)
        return false;
    CommitRenderTargets();
    // Rows are written without padding, so rgba must hold width * height * 4 bytes: a 2 by 2
    // capture takes 16.
    GLES_CALL(glPixelStorei)(GL_PACK_ALIGNMENT, 1);
    GLES_CALL(glReadPixels)(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return true;
}

void GfxDeviceGLES20::RecreateResources()
{
    // The owners supply their buffers' data again; the streaming buffer makes its own.
    MarkAllBuffersLost();
    GetDynamicVBO().Recreate();
    ReloadResources(4 | 2 | 1);
    InvalidateState();
    // A new context: the old framebuffer names mean nothing there.
    m_Framebuffers.clear();
    // Set to zero without a delete, as the same numbers may name other objects in the new context.
    m_SpareFramebuffers[0] = m_SpareFramebuffers[1] = 0;
    m_BackBufferInitialised = false;
    m_RenderTargetsBound = false;
    m_Gles.ForgetFixedFunctionPrograms();
    // Comes after the cache and the bound flag are reset, so that its commit looks up a
    // framebuffer for the new context instead of relying on the old binding.
    InvalidateState();
}
