// Render surfaces of the OpenGL ES 2.0 device: colour and depth surfaces as GL textures or
// renderbuffers, combined into framebuffers made once per binding and cached, bound lazily before
// the next clear, draw or read-back; the back buffer is the framebuffer bound when the device was
// first used.

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES20/GlesCapabilities.h"
#include "Runtime/GfxDevice/ITextureImages.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace
{
// GL extension tokens that the core ES 2.0 headers do not define, written as plain values so no
// extension header is needed.
constexpr GLenum kRenderSurfaceSrgbAlphaExt = 0x8C42;
constexpr GLenum kRenderSurfaceDepth24Oes = 0x81A6;
constexpr GLenum kRenderSurfaceDepth24Stencil8Oes = 0x88F0;
constexpr GLenum kRenderSurfaceDepthStencilOes = 0x84F9;
constexpr GLenum kRenderSurfaceTextureCompareModeExt = 0x884C;
constexpr GLenum kRenderSurfaceTextureCompareFuncExt = 0x884D;
constexpr GLenum kRenderSurfaceCompareRefToTextureExt = 0x884E;
constexpr GLenum kRenderSurfaceUnsignedInt248Oes = 0x84FA;

constexpr GLenum kRenderSurfaceRedExt = 0x1903;
constexpr GLenum kRenderSurfaceRgExt = 0x8227;
constexpr GLenum kRenderSurfaceDepth16NonlinearNV = 0x8E2C;

// GL format and type of a colour render texture format; false for formats without colour here.
bool GetRenderSurfaceColorFormat(int format, bool srgb, GLenum& glFormat, GLenum& type)
{
    // The half-float type token is not the same in the OES extension and in later GL versions, so
    // it is taken from the capabilities rather than fixed here.
    const GLenum halfFloat = GetDeviceCapabilities().halfFloatType;
    switch (format)
    {
    case 0:
        // Only format 0 has an sRGB variant; for every other format the srgb argument has no
        // effect.
        glFormat = srgb ? kRenderSurfaceSrgbAlphaExt : GL_RGBA;
        type = GL_UNSIGNED_BYTE;
        return true;
    case 2:
        glFormat = GL_RGBA;
        type = halfFloat;
        return true;
    case 4:
        glFormat = GL_RGB;
        type = GL_UNSIGNED_SHORT_5_6_5;
        return true;
    case 5:
        glFormat = GL_RGBA;
        type = GL_UNSIGNED_SHORT_4_4_4_4;
        return true;
    case 6:
        glFormat = GL_RGBA;
        type = GL_UNSIGNED_SHORT_5_5_5_1;
        return true;
    case 11:
        glFormat = GL_RGBA;
        type = GL_FLOAT;
        return true;
    // Formats 12 and 13 share a layout and differ only in type: 12 gives GL_FLOAT, 13 the
    // half-float type. Formats 14 and 15 follow the same pattern with the single-channel layout.
    case 12:
    case 13:
        glFormat = kRenderSurfaceRgExt;
        type = format == 12 ? GL_FLOAT : halfFloat;
        return true;
    case 14:
    case 15:
        glFormat = kRenderSurfaceRedExt;
        type = format == 14 ? GL_FLOAT : halfFloat;
        return true;
    case 16:
        glFormat = kRenderSurfaceRedExt;
        type = GL_UNSIGNED_BYTE;
        return true;
    // Formats 1 and 3 would land here too, so CreateRenderColorSurface tests for depth-only
    // formats before it calls this function.
    default:
        return false;
    }
}

// Surfaces of these formats hold no colour image: CreateRenderColorSurface gives them neither
// texture storage nor a renderbuffer, and GetFramebufferForSetup leaves their colour attachment
// empty.
bool IsDepthOnlyRenderSurfaceFormat(int format)
{
    return format == 1 || format == 3;
}

// The colour, depth and stencil tokens name the buffers of framebuffer 0 in a discard; framebuffer
// objects use the GL_*_ATTACHMENT tokens instead. DiscardBoundAttachments picks between the two
// sets.
constexpr GLenum kRenderSurfaceColorExt = 0x1800;
constexpr GLenum kRenderSurfaceDepthExt = 0x1801;
constexpr GLenum kRenderSurfaceStencilExt = 0x1802;
constexpr GLenum kRenderSurfaceReadFramebufferApple = 0x8CA8;
constexpr GLenum kRenderSurfaceDrawFramebufferApple = 0x8CA9;

typedef void(GL_APIENTRY* RenderSurfaceDiscardFunction)(GLenum target, GLsizei count,
                                                        const GLenum* attachments);

// The entry point is looked up on the first call and the result is kept, a null one included, so
// callers must test it before use.
RenderSurfaceDiscardFunction GetRenderSurfaceDiscard()
{
    static RenderSurfaceDiscardFunction s_Discard =
        reinterpret_cast<RenderSurfaceDiscardFunction>(LookupGLEntryPoint("glDiscardFramebufferEXT"));
    return s_Discard;
}

typedef void(GL_APIENTRY* RenderSurfaceDrawBuffersFunction)(GLsizei count, const GLenum* buffers);

RenderSurfaceDrawBuffersFunction GetRenderSurfaceDrawBuffers()
{
    static RenderSurfaceDrawBuffersFunction s_DrawBuffers =
        reinterpret_cast<RenderSurfaceDrawBuffersFunction>(LookupGLEntryPoint("glDrawBuffersNV"));
    return s_DrawBuffers;
}

// A renderbuffer's storage: multisampled through the context's multisample extension when more
// than one sample is asked for and the context has one.
void AllocateRenderSurfaceStorage(GLenum format, int samples, int width, int height)
{
    // The storage goes to whichever renderbuffer is bound to GL_RENDERBUFFER, so the caller has to
    // bind its own first.
    const auto storage = GetGlesMultisampleEntryPoints().renderbufferStorageMultisample;
    if (samples > 1 && GetDeviceCapabilities().hasMultisample && storage)
        storage(GL_RENDERBUFFER, samples, format, width, height);
    else
        GLES_CALL(glRenderbufferStorage)(GL_RENDERBUFFER, format, width, height);
}
} // namespace

// Gives the framebuffer cache its key order by comparing raw bytes; the order means nothing beyond
// being consistent. Padding and unused colour slots take part, so every setup must be zeroed with
// memset before its fields are filled, or equal setups could get two framebuffers. Surfaces are
// compared by address, so cached entries must be gone before a surface's memory is reused.
bool GfxDeviceGLES20::RenderTargetSetup::operator<(const RenderTargetSetup& other) const
{
    return std::memcmp(this, &other, sizeof(RenderTargetSetup)) < 0;
}

bool GfxDeviceGLES20::RenderTargetSetup::operator==(const RenderTargetSetup& other) const
{
    return std::memcmp(this, &other, sizeof(RenderTargetSetup)) == 0;
}

// The result is the cache key under which EnsureBackBuffer stores the display's framebuffer. Code
// that switches back to the display must match it byte for byte, with mip level 0 and cube face
// -1, since any other value makes a different key.
GfxDeviceGLES20::RenderTargetSetup GfxDeviceGLES20::MakeMainSetup()
{
    RenderTargetSetup setup;
    std::memset(&setup, 0, sizeof(setup));
    setup.colors[0] = &m_MainColorSurface;
    setup.depth = &m_MainDepthSurface;
    setup.colorCount = 1;
    setup.cubeFace = -1;
    return setup;
}

// Only records the starting state; the display's framebuffer name and bit depths are asked of GL
// later, in EnsureBackBuffer.
void GfxDeviceGLES20::InitRenderSurfaces()
{
    m_MainColorSurface.backBuffer = true;
    m_MainColorSurface.colorSurface = true;
    m_MainDepthSurface.backBuffer = true;
    m_MainDepthSurface.colorSurface = false;
    SetBackBufferSurfaces(&m_MainColorSurface, &m_MainDepthSurface);
    // Three setups are tracked: the active one is what was last asked for, the bound one is what
    // was last committed to GL, and the counted one is the last one entered in the render-target
    // statistics. Active and bound differ between SetRenderTargets and the next commit.
    m_ActiveSetup = MakeMainSetup();
    m_BoundSetup = m_ActiveSetup;
    m_CountedSetup = m_ActiveSetup;
    m_RenderTargetsBound = false;
}

// Must run before this class binds a framebuffer of its own, because it takes the current binding
// to be the display's. That name need not be 0, as some platforms present through a framebuffer
// object.
void GfxDeviceGLES20::EnsureBackBuffer()
{
    if (m_BackBufferInitialised)
        return;
    m_BackBufferInitialised = true;
    GLint framebuffer = 0;
    GLES_CALL(glGetIntegerv)(GL_FRAMEBUFFER_BINDING, &framebuffer);
    // Storing the name under the main setup makes GetFramebufferForSetup find it like any cached
    // entry, so no framebuffer is created for the display.
    m_Framebuffers[MakeMainSetup()] = (unsigned)framebuffer;
    GLint bits[4] = {};
    GLES_CALL(glGetIntegerv)(GL_RED_BITS, &bits[0]);
    GLES_CALL(glGetIntegerv)(GL_GREEN_BITS, &bits[1]);
    GLES_CALL(glGetIntegerv)(GL_BLUE_BITS, &bits[2]);
    GLES_CALL(glGetIntegerv)(GL_ALPHA_BITS, &bits[3]);
    auto is = [&bits](int r, int g, int b, int a)
    { return bits[0] == r && bits[1] == g && bits[2] == b && bits[3] == a; };
    // Only exact matches count: 5, 6, 5, 0 bits give format 4, while 8, 8, 8, 8 or any other mix
    // falls through to 0.
    m_BackBufferColorFormat = is(4, 4, 4, 4) ? 5 : is(5, 6, 5, 0) ? 4 : is(5, 5, 5, 1) ? 6 : 0;
    GLint depthBits = 0;
    GLES_CALL(glGetIntegerv)(GL_DEPTH_BITS, &depthBits);
    // No depth bits give 0, exactly 16 give 1, and any other depth, such as 24, gives 2.
    m_MainDepthSurface.format = depthBits == 0 ? 0 : depthBits == 16 ? 1 : 2;
    m_BackBufferDepthFormat = m_MainDepthSurface.format;
}

int GfxDeviceGLES20::GetDefaultRTFormat() const
{
    const auto* color = m_ActiveSetup.colorCount > 0
                            ? static_cast<const RenderSurfaceGLES2*>(m_ActiveSetup.colors[0])
                            : nullptr;
    // A depth-only target has no colour format to offer: the display's is the default then.
    const int format = color && !color->backBuffer && !IsDepthOnlyRenderSurfaceFormat(color->format)
                           ? color->format
                           : m_BackBufferColorFormat;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // The range test comes first because the format indexes the capability table. A 5:6:5 display
    // offers format 4, for example, but the result is 0 if the table does not list 4 as supported.
    return format >= 0 && format < DeviceCapabilities::kRenderTextureFormatCount &&
                   caps.renderTextureFormats[format]
               ? format
               : 0;
}

int GfxDeviceGLES20::GetDefaultHDRRTFormat() const
{
    return GetDeviceCapabilities().renderTextureFormats[2] ? 2 : GetDefaultRTFormat();
}

// The flag says whether the active targets are already bound in GL. While they are not,
// CommitRenderTargets applies the viewport and scissor rectangle after it has bound them.
void GfxDeviceGLES20::SetViewport(int x, int y, int width, int height)
{
    m_Gles.SetViewport(x, y, width, height, m_RenderTargetsBound);
}

void GfxDeviceGLES20::SetScissorRect(int x, int y, int width, int height)
{
    m_Gles.SetScissorRect(x, y, width, height, m_RenderTargetsBound);
}

// Returns null when the format is unsupported or the size is not positive. On success the surface
// takes over the texture: DestroyRenderSurface deletes it along with the surface.
RenderSurfaceHandle GfxDeviceGLES20::CreateRenderColorSurface(TextureID texture, int width, int height,
                                                              int samples, int, int dimension, int format,
                                                              uint32_t createFlags)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (!caps.hasRenderTextures || format < 0 || format >= DeviceCapabilities::kRenderTextureFormatCount ||
        !caps.renderTextureFormats[format] || width <= 0 || height <= 0)
        return nullptr;
    GLenum glFormat = 0, type = 0;
    const bool depthOnly = IsDepthOnlyRenderSurfaceFormat(format);
    // Bit 4 of the flags asks for sRGB; without the capability the surface is made with the plain
    // format instead of failing.
    if (!depthOnly &&
        !GetRenderSurfaceColorFormat(format, (createFlags & 4) != 0 && caps.hasSRGB, glFormat, type))
        return nullptr;
    // Labelled memory with placement new: it has to be released by an explicit destructor call and
    // FreeWithLabel under the same label, as DestroyRenderSurface does.
    void* memory =
        LabelledNew(sizeof(RenderSurfaceGLES2), MemoryLabel::GfxDevice, alignof(RenderSurfaceGLES2));
    RenderSurfaceGLES2* surface = new (memory) RenderSurfaceGLES2();
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    // Keeps the count between 1 and the device's limit: with a limit of 4, a request for 8 gives 4
    // and a request for 0 gives 1. A reported limit of 0 is treated as 1.
    surface->samples = std::max(1, std::min(samples, std::max(caps.maxSamples, 1)));
    surface->flags = (int)createFlags;
    surface->colorSurface = true;
    surface->format = format;
    surface->dimension = dimension;
    // A depth-only surface stops here, with its size and format recorded but no GL storage behind
    // it.
    if (depthOnly)
        return surface;
    if (!texture)
    {
        // Without a texture: a renderbuffer, 8-bit RGBA or 5:6:5.
        GLES_CALL(glGenRenderbuffers)(1, &surface->renderbuffer);
        GLES_CALL(glBindRenderbuffer)(GL_RENDERBUFFER, surface->renderbuffer);
        AllocateRenderSurfaceStorage(format == 4 ? GL_RGB565 : 0x8058 /* RGBA8_OES */, surface->samples,
                                     width, height);
        return surface;
    }
    // The texture needs a GL name and has to be bound through slot 0 before the calls below, which
    // act on the bound texture.
    m_Gles.EnsureGLTexture(texture);
    SetTexture(kShaderFragment, 0, 0, texture, dimension, std::numeric_limits<float>::infinity());
    if (dimension == kTexDimCUBE)
    {
        // The six face targets are consecutive values, so adding the face index selects each one.
        // All six need storage of the same size and format for the cube map to be complete.
        for (int face = 0; face < 6; ++face)
            GLES_CALL(glTexImage2D)
        (GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, glFormat, width, height, 0, glFormat, type, nullptr);
    }
    else
    {
        // GL's default minifying filter reads mip maps, which would leave a texture with only
        // level 0 incomplete. Core ES 2.0 also demands edge clamping and no mip filter for sizes
        // that are not powers of two.
        GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        GLES_CALL(glTexImage2D)(GL_TEXTURE_2D, 0, glFormat, width, height, 0, glFormat, type, nullptr);
    }
    // Nothing has been drawn yet, so this call serves to allocate the smaller levels; their
    // contents are made later, when CommitRenderTargets leaves the surface.
    if (createFlags & 2)
        GLES_CALL(glGenerateMipmap)(dimension == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D);
    return surface;
}

// Makes a depth texture when one is passed, otherwise a renderbuffer, or no storage at all for
// depth format 0 without a texture. The storage format depends on what the device supports, so a
// request for format 2 can end up with 16 bits and no stencil.
RenderSurfaceHandle GfxDeviceGLES20::CreateRenderDepthSurface(TextureID texture, int width, int height,
                                                              int samples, int, int depthFormat,
                                                              uint32_t createFlags)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (!caps.hasRenderTextures || width <= 0 || height <= 0)
        return nullptr;
    void* memory =
        LabelledNew(sizeof(RenderSurfaceGLES2), MemoryLabel::GfxDevice, alignof(RenderSurfaceGLES2));
    RenderSurfaceGLES2* surface = new (memory) RenderSurfaceGLES2();
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->samples = std::max(1, std::min(samples, std::max(caps.maxSamples, 1)));
    surface->flags = (int)createFlags;
    surface->colorSurface = false;
    surface->format = depthFormat;
    // These 16-bit defaults hold unless a branch below replaces them. Format 2 tries packed depth
    // and stencil first, then plain 24-bit depth; failing both, it is treated like format 1.
    GLenum renderbufferFormat = GL_DEPTH_COMPONENT16, textureFormat = GL_DEPTH_COMPONENT,
           textureType = GL_UNSIGNED_SHORT;
    if (depthFormat == 2 && caps.hasPackedDepthStencil)
    {
        renderbufferFormat = kRenderSurfaceDepth24Stencil8Oes;
        textureFormat = kRenderSurfaceDepthStencilOes;
        textureType = kRenderSurfaceUnsignedInt248Oes;
        // The one place where a surface gains a stencil part; GetFramebufferForSetup relies on it
        // to decide whether anything goes to the stencil attachment.
        surface->hasStencil = true;
    }
    else if (depthFormat == 2 && caps.hasDepth24)
    {
        renderbufferFormat = kRenderSurfaceDepth24Oes;
        textureType = GL_UNSIGNED_INT;
    }
    else if (caps.hasDepthNonlinear)
        renderbufferFormat = kRenderSurfaceDepth16NonlinearNV;
    if (texture)
    {
        m_Gles.EnsureGLTexture(texture);
        SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, std::numeric_limits<float>::infinity());
        GLES_CALL(glTexImage2D)
        (GL_TEXTURE_2D, 0, textureFormat, width, height, 0, textureFormat, textureType, nullptr);
        GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A native shadow map compares on sampling, as shadow samplers expect.
        if ((createFlags & 8) != 0 && caps.hasShadowSamplers)
        {
            GLES_CALL(glTexParameteri)
            (GL_TEXTURE_2D, kRenderSurfaceTextureCompareModeExt, kRenderSurfaceCompareRefToTextureExt);
            GLES_CALL(glTexParameteri)(GL_TEXTURE_2D, kRenderSurfaceTextureCompareFuncExt, GL_LEQUAL);
        }
        // Empties slot 0 again, so the new depth texture does not stay bound for sampling.
        SetTexture(kShaderFragment, 0, 0, 0, kTexDim2D, std::numeric_limits<float>::infinity());
        return surface;
    }
    // With no storage the renderbuffer name stays 0, and attaching 0 later means the framebuffer
    // has no depth buffer.
    if (depthFormat == 0)
        return surface;
    GLES_CALL(glGenRenderbuffers)(1, &surface->renderbuffer);
    GLES_CALL(glBindRenderbuffer)(GL_RENDERBUFFER, surface->renderbuffer);
    AllocateRenderSurfaceStorage(renderbufferFormat, surface->samples, width, height);
    return surface;
}

// Returns the cached framebuffer for a setup or builds one. A miss leaves the new framebuffer
// bound while a hit binds nothing, so callers must do their own bind afterwards and read any
// binding they want to restore beforehand.
unsigned GfxDeviceGLES20::GetFramebufferForSetup(const RenderTargetSetup& setup)
{
    auto found = m_Framebuffers.find(setup);
    if (found != m_Framebuffers.end())
        return found->second;
    GLuint framebuffer = 0;
    GLES_CALL(glGenFramebuffers)(1, &framebuffer);
    GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, framebuffer);
    // Colour i goes to attachment i; beyond the first only the draw-buffers extension draws.
    const int colorCount = std::clamp(setup.colorCount, 0, 4);
    GLenum drawBuffers[4] = {GL_NONE, GL_NONE, GL_NONE, GL_NONE};
    for (int i = 0; i < colorCount; ++i)
    {
        auto* color = static_cast<RenderSurfaceGLES2*>(setup.colors[i]);
        if (!color)
            continue;
        const GLenum attachment = GL_COLOR_ATTACHMENT0 + i;
        const unsigned name = (unsigned)LookUpNativeTexture(color->textureID);
        // Entry i may only be attachment i or GL_NONE, so gaps keep their place: surfaces in slots
        // 0 and 2 give attachment 0, none, attachment 2.
        drawBuffers[i] = attachment;
        // A surface without a GL texture is attached by its renderbuffer. A depth-only one has
        // renderbuffer 0, which leaves the attachment empty, and its draw buffer is switched off
        // below.
        if (name == 0 || IsDepthOnlyRenderSurfaceFormat(color->format))
        {
            GLES_CALL(glFramebufferRenderbuffer)
            (GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, color->renderbuffer);
            if (color->renderbuffer == 0)
                drawBuffers[i] = GL_NONE;
            continue;
        }
        // A cube face of -1, meaning none chosen, is clamped to 0 and so selects the positive X
        // face.
        const GLenum target = color->dimension == kTexDimCUBE
                                  ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + std::clamp(setup.cubeFace, 0, 5)
                                  : GL_TEXTURE_2D;
        const auto attachMultisampled = GetGlesMultisampleEntryPoints().framebufferTexture2DMultisample;
        // Multisampled attachment is used for 2D textures only; cube faces get the plain
        // attachment whatever their sample count.
        if (target == GL_TEXTURE_2D && color->samples > 1 && GetDeviceCapabilities().hasTextureMultisample &&
            attachMultisampled)
            attachMultisampled(GL_FRAMEBUFFER, attachment, target, name, setup.mipLevel, color->samples);
        else
            GLES_CALL(glFramebufferTexture2D)(GL_FRAMEBUFFER, attachment, target, name, setup.mipLevel);
    }
    // The draw-buffer list is part of the framebuffer object's state, so setting it once at
    // creation is enough.
    if (GetDeviceCapabilities().hasNVDrawBuffers && colorCount > 0)
        if (RenderSurfaceDrawBuffersFunction drawBuffersFunction = GetRenderSurfaceDrawBuffers())
            drawBuffersFunction(colorCount, drawBuffers);
    if (setup.depth)
    {
        auto* depth = static_cast<RenderSurfaceGLES2*>(setup.depth);
        const bool stencil = depth->hasStencil && GetDeviceCapabilities().hasPackedDepthStencil;
        const unsigned name = (unsigned)LookUpNativeTexture(depth->textureID);
        if (name != 0)
        {
            // Depth textures have only level 0, so the setup's mip level is not used here.
            GLES_CALL(glFramebufferTexture2D)(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, name, 0);
            // A packed texture is attached at both the depth and the stencil point. Name 0
            // detaches, so a surface without stencil leaves that point empty.
            GLES_CALL(glFramebufferTexture2D)
            (GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
             stencil && GetDeviceCapabilities().hasDepthStencilTextures ? name : 0, 0);
        }
        else
        {
            GLES_CALL(glFramebufferRenderbuffer)
            (GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth->renderbuffer);
            GLES_CALL(glFramebufferRenderbuffer)
            (GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil ? depth->renderbuffer : 0);
        }
    }
    m_Framebuffers[setup] = framebuffer;
    return framebuffer;
}

// Records the wanted targets and leaves the bind to CommitRenderTargets, unless the device asks
// for immediate binding. Several changes in a row with no drawing between them therefore cost one
// framebuffer bind.
void GfxDeviceGLES20::SetRenderTargets(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                       int mipLevel, int cubeFace)
{
    RenderTargetSetup setup;
    // Clears padding and unused slots, which the bytewise comparison below and the framebuffer
    // cache both read.
    std::memset(&setup, 0, sizeof(setup));
    count = std::clamp(count, 0, 4);
    for (int i = 0; i < count; ++i)
        setup.colors[i] = colors ? colors[i] : nullptr;
    setup.depth = depth;
    setup.colorCount = count;
    setup.mipLevel = mipLevel;
    setup.cubeFace = cubeFace;
    if (setup == m_ActiveSetup)
        return;
    ++m_Stats.renderTargetChanges;
    m_CountedSetup = setup;
    EnsureBackBuffer();
    // Discards act on the framebuffer GL has bound, so they must come before the switch. They use
    // the bound setup, not the active one, because the active one may never have been committed.
    ApplyPendingDiscards(m_BoundSetup);
    m_ActiveSetup = setup;
    m_RenderTargetsBound = false;
    if (GetDeviceCapabilities().bindRenderTargetsImmediately)
        CommitRenderTargets();
    m_Gles.ForgetAppliedBlend();
}

// The flags argument is ignored; the call behaves exactly like SetRenderTargets.
void GfxDeviceGLES20::SetRenderTargetsWithFlags(int count, RenderSurfaceHandle* colors,
                                                RenderSurfaceHandle depth, int mipLevel, int cubeFace,
                                                uint32_t)
{
    SetRenderTargets(count, colors, depth, mipLevel, cubeFace);
}

// Brings GL in line with the active setup: bind, then viewport and scissor, then pending clears,
// and last the mip maps of the surface just left. Returns at once if the targets are already
// bound.
void GfxDeviceGLES20::CommitRenderTargets()
{
    if (m_RenderTargetsBound)
        return;
    // Set before the work starts, because the clear made by ApplyPendingClears is itself an
    // operation that commits targets and would otherwise come back in here.
    m_RenderTargetsBound = true;
    // Has to be read before the bound setup is overwritten on the next line.
    RenderSurfaceBase* previous = m_BoundSetup.colorCount > 0 ? m_BoundSetup.colors[0] : nullptr;
    m_BoundSetup = m_ActiveSetup;
    EnsureBackBuffer();
    GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, GetFramebufferForSetup(m_ActiveSetup));
    m_Gles.ApplyViewportAndScissorRect();
    ApplyPendingClears(m_ActiveSetup);
    // Leaving a surface that wants its mip maps made from what was drawn.
    if (previous && !previous->backBuffer && (previous->flags & 0x82) == 0x82 && previous->textureID)
    {
        auto* surface = static_cast<RenderSurfaceGLES2*>(previous);
        SetTexture(kShaderFragment, 0, 0, surface->textureID, surface->dimension,
                   std::numeric_limits<float>::infinity());
        GLES_CALL(glGenerateMipmap)(surface->dimension == kTexDimCUBE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D);
    }
}

// Compares addresses only. The surface must not be null, since null would match any setup without
// a depth surface.
bool GfxDeviceGLES20::SetupUsesSurface(const RenderTargetSetup& setup, const RenderSurfaceBase* surface)
{
    if (setup.depth == surface)
        return true;
    for (int i = 0; i < setup.colorCount; ++i)
        if (setup.colors[i] == surface)
            return true;
    return false;
}

// Frees a surface with its texture, its renderbuffer and every cached framebuffer that uses it,
// then sets the handle to null. If the surface is still active or bound, the device is first moved
// to another target. A back-buffer handle is left as it is.
void GfxDeviceGLES20::DestroyRenderSurface(RenderSurfaceHandle& handle)
{
    if (!handle)
        return;
    // Back-buffer surfaces belong to the device (or the shell): never freed here.
    if (handle->backBuffer)
    {
        InvalidateState();
        return;
    }
    auto* surface = static_cast<RenderSurfaceGLES2*>(handle);
    if (surface->textureID)
        DeleteTexture(surface->textureID);
    GLint remembered = 0;
    GLES_CALL(glGetIntegerv)(GL_FRAMEBUFFER_BINDING, &remembered);
    for (auto it = m_Framebuffers.begin(); it != m_Framebuffers.end();)
    {
        // The main setup's entry is never removed, because its framebuffer was found at start-up,
        // not created by this class.
        if (SetupUsesSurface(it->first, surface) && !(it->first == MakeMainSetup()))
        {
            GLuint framebuffer = it->second;
            // Nothing of the surface stays attached, even where the driver keeps the name alive.
            GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, framebuffer);
            for (int i = 0; i < it->first.colorCount; ++i)
                GLES_CALL(glFramebufferTexture2D)
            (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, 0, 0);
            GLES_CALL(glFramebufferRenderbuffer)(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
            GLES_CALL(glFramebufferRenderbuffer)(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
            GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, (GLuint)remembered);
            // Deleting the bound framebuffer would make GL fall back to 0, which need not be the
            // display. If framebuffer 5 is bound and deleted while the display is 1, the loop ends
            // with 1 as the one to restore.
            if ((GLint)framebuffer == remembered)
                remembered = (GLint)m_Framebuffers[MakeMainSetup()];
            GLES_CALL(glDeleteFramebuffers)(1, &framebuffer);
            // Erasing invalidates the iterator, so the loop continues from the one erase returns
            // and advances by hand only in the other branch.
            it = m_Framebuffers.erase(it);
        }
        else
            ++it;
    }
    GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, (GLuint)remembered);
    if (SetupUsesSurface(m_ActiveSetup, surface))
    {
        ErrorString("RenderTexture warning: Destroying active render texture. Switching to main context.");
        m_ActiveSetup = MakeMainSetup();
        m_RenderTargetsBound = false;
        // CommitRenderTargets still reads the surface that was bound before, so this has to happen
        // while the surface's memory is valid.
        CommitRenderTargets();
    }
    else if (SetupUsesSurface(m_BoundSetup, surface))
    {
        // Here another setup is active but was not yet committed. Resetting the bound setup to the
        // main one keeps the commit from treating the dying surface as the one being left.
        m_BoundSetup = MakeMainSetup();
        m_RenderTargetsBound = false;
        CommitRenderTargets();
    }
    // Leaving the destroyed surface's target for the one that stays counts as a change.
    if (SetupUsesSurface(m_CountedSetup, surface))
    {
        ++m_Stats.renderTargetChanges;
        m_CountedSetup = m_ActiveSetup;
    }
    // Surfaces backed by a texture, and those without storage, have no renderbuffer to delete.
    if (surface->renderbuffer)
        GLES_CALL(glDeleteRenderbuffers)(1, &surface->renderbuffer);
    surface->~RenderSurfaceGLES2();
    FreeWithLabel(surface, MemoryLabel::GfxDevice);
    handle = nullptr;
    InvalidateState();
}

bool GfxDeviceGLES20::ActiveColorTargetIsDepthOnly() const
{
    const auto* color = m_ActiveSetup.colorCount > 0
                            ? static_cast<const RenderSurfaceGLES2*>(m_ActiveSetup.colors[0])
                            : nullptr;
    return color != nullptr && !color->backBuffer && IsDepthOnlyRenderSurfaceFormat(color->format);
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderColorSurface(int index)
{
    // An index outside the active colour count gives null; DiscardContents relies on this when a
    // setup has no colour surface.
    return index >= 0 && index < m_ActiveSetup.colorCount ? m_ActiveSetup.colors[index] : nullptr;
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderDepthSurface()
{
    return m_ActiveSetup.depth;
}

void GfxDeviceGLES20::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle, int x, int y,
                                            int width, int height)
{
    if (!color || color->backBuffer || !color->textureID)
        return;
    // A grab into a render texture counts as a render-target change.
    ++m_Stats.renderTargetChanges;
    // The copy reads from the bound framebuffer, so the active targets have to be bound first;
    // they are the source of the grab.
    CommitRenderTargets();
    SetTexture(kShaderFragment, 0, 0, color->textureID, kTexDim2D, std::numeric_limits<float>::infinity());
    GLES_CALL(glPixelStorei)(GL_UNPACK_ALIGNMENT, 1);
    // Clipped to the target: GL refuses a copy that overruns the texture.
    width = std::min(width, color->width);
    height = std::min(height, color->height);
    // An empty rectangle copies nothing, though the change has already been counted and the
    // targets committed. A grab of 1024 by 768 into a 512 by 512 surface copies 512 by 512 pixels
    // starting at x, y.
    if (width > 0 && height > 0)
        GLES_CALL(glCopyTexSubImage2D)(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
}

// Reads the active target as 8-bit RGBA and converts it into the image at the given position. All
// checks come before any GL call, so a false from them leaves the GL state and the image
// untouched.
bool GfxDeviceGLES20::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height,
                                    int destX, int destY)
{
    const ITextureImages& images = GetTextureImages();
    TextureImageLayout layout;
    if (!images.GetImageLayout(image, layout))
        return false;
    if (layout.format != 1 && layout.format != 3 && layout.format != 4 && layout.format != 5 &&
        layout.format != 7)
        return false;
    // The rectangle is clipped to the image: a larger one would write past its pixels.
    if (destX < 0 || destY < 0 || destX >= layout.width || destY >= layout.height)
        return false;
    // With an image 256 wide and destX at 200, a request for 100 columns is cut to 56. The range
    // check above ensures at least one column and row remain available.
    width = std::min(width, layout.width - destX);
    height = std::min(height, layout.height - destY);
    if (width <= 0 || height <= 0)
        return false;
    CommitRenderTargets();
    // Rows must be packed without padding, as the row size of width * 4 passed to Convert says.
    GLES_CALL(glPixelStorei)(GL_PACK_ALIGNMENT, 1);
    // The cast comes first so that the whole product is computed in size_t and a large rectangle
    // cannot overflow int.
    std::vector<uint8_t> rgba((size_t)width * height * 4);
    // RGBA with unsigned bytes is the pair that ES 2.0 accepts for every normalised colour buffer,
    // which is why the image's own format is reached by conversion.
    GLES_CALL(glReadPixels)(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The row size of a single pixel is the size of that pixel in bytes.
    const int bytesPerPixel = images.RowBytes(1, layout.format);
    uint8_t* destination = layout.data + (size_t)destY * layout.rowBytes + (size_t)destX * bytesPerPixel;
    return images.Convert(4, width, height, width * 4, rgba.data(), layout.format, layout.rowBytes,
                          destination);
}

// Tells GL that the named contents of the bound framebuffer are no longer needed, after which they
// are undefined. It must be called before another framebuffer is bound.
void GfxDeviceGLES20::DiscardBoundAttachments(bool color, bool depth)
{
    RenderSurfaceDiscardFunction discard = GetRenderSurfaceDiscard();
    if (!discard || !GetDeviceCapabilities().hasDiscardFramebuffer || (!color && !depth))
        return;
    GLint bound = 0;
    GLES_CALL(glGetIntegerv)(GL_FRAMEBUFFER_BINDING, &bound);
    // The short tokens are valid only for framebuffer 0. A display that is itself a framebuffer
    // object has a nonzero name and takes the attachment tokens.
    const bool system = bound == 0 && m_BoundSetup.colorCount > 0 && m_BoundSetup.colors[0] &&
                        m_BoundSetup.colors[0]->backBuffer;
    GLenum attachments[3];
    GLsizei count = 0;
    if (color)
        attachments[count++] = system ? kRenderSurfaceColorExt : GL_COLOR_ATTACHMENT0;
    if (depth)
    {
        attachments[count++] = system ? kRenderSurfaceDepthExt : GL_DEPTH_ATTACHMENT;
        attachments[count++] = system ? kRenderSurfaceStencilExt : GL_STENCIL_ATTACHMENT;
    }
    discard(GL_FRAMEBUFFER, count, attachments);
}

// Carries out what DiscardContents marked on the first colour surface and the depth surface. The
// leaving setup's framebuffer must still be bound.
void GfxDeviceGLES20::ApplyPendingDiscards(const RenderTargetSetup& leaving)
{
    auto* color = leaving.colorCount > 0 ? static_cast<RenderSurfaceGLES2*>(leaving.colors[0]) : nullptr;
    auto* depth = static_cast<RenderSurfaceGLES2*>(leaving.depth);
    const bool discardColor = color && color->discardPending;
    const bool discardDepth = depth && depth->discardPending;
    // The marks are cleared even where the device cannot discard, so they do not linger until a
    // later switch.
    if (color)
        color->discardPending = false;
    if (depth)
        depth->discardPending = false;
    DiscardBoundAttachments(discardColor, discardDepth);
}

// Runs once the entering framebuffer is bound and clears surfaces whose old contents were given
// up. Only the first colour surface and the depth surface are examined.
void GfxDeviceGLES20::ApplyPendingClears(const RenderTargetSetup& entering)
{
    auto* color = entering.colorCount > 0 ? static_cast<RenderSurfaceGLES2*>(entering.colors[0]) : nullptr;
    auto* depth = static_cast<RenderSurfaceGLES2*>(entering.depth);
    uint32_t flags = 0;
    if (color && color->clearPending)
        flags |= kGfxClearColor;
    if (depth && depth->clearPending)
        flags |= kGfxClearDepth | kGfxClearStencil;
    if (color)
        color->clearPending = false;
    if (depth)
        depth->clearPending = false;
    // The pending marks are already gone at this point, so a device without the capability simply
    // skips the clear.
    if (flags != 0 && GetDeviceCapabilities().hasClearAfterDiscard)
    {
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        Clear(flags, black, 1.0f, 0);
    }
}

// Makes no GL call: it only marks the surface, and the next target switch or commit acts on the
// marks.
void GfxDeviceGLES20::DiscardContents(RenderSurfaceHandle& handle)
{
    if (!handle)
        return;
    auto* surface = static_cast<RenderSurfaceGLES2*>(handle);
    // A colour surface counts as active only in slot 0, the slot that the discard and clear code
    // looks at.
    const bool active = surface->colorSurface ? GetActiveRenderColorSurface(0) == handle
                                              : GetActiveRenderDepthSurface() == handle;
    // A discard can only reach the framebuffer that is bound, so a surface that is not active gets
    // no discard mark. It may still be marked for a clear when it is next bound.
    surface->discardPending = active && GetDeviceCapabilities().hasDiscardFramebuffer;
    surface->clearPending = GetDeviceCapabilities().hasClearAfterDiscard;
}

// Resolves the multisampled colour of the active target into the destination's texture. The source
// is only checked for a renderbuffer; the pixels come from the framebuffer bound after the commit,
// so the source has to be part of the active setup.
void GfxDeviceGLES20::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination)
{
    if (!m_SpareFramebuffers[0])
        GLES_CALL(glGenFramebuffers)(2, m_SpareFramebuffers);
    if (!source || !destination)
        return;
    if (!source->colorSurface || !destination->colorSurface)
    {
        WarningString("RenderTexture: Resolving non-color surfaces.");
        return;
    }
    auto* from = static_cast<RenderSurfaceGLES2*>(source);
    auto* to = static_cast<RenderSurfaceGLES2*>(destination);
    if (LookUpNativeTexture(to->textureID) == 0 || from->renderbuffer == 0)
    {
        WarningString("RenderTexture: Resolving NULL buffers.");
        return;
    }
    const auto resolve = GetGlesMultisampleEntryPoints().resolveMultisampleFramebuffer;
    if (!GetDeviceCapabilities().hasAppleMultisample || !resolve)
        return;
    CommitRenderTargets();
    auto* boundDepth = static_cast<RenderSurfaceGLES2*>(m_BoundSetup.depth);
    // Depth takes no part in the resolve, so a pending depth discard is done now, while its
    // framebuffer is still bound for both reading and drawing.
    if (boundDepth && boundDepth->discardPending)
    {
        DiscardBoundAttachments(false, true);
        boundDepth->discardPending = false;
    }
    // Describes the destination alone, so its framebuffer is cached like any other and is deleted
    // when the destination is destroyed.
    RenderTargetSetup target;
    std::memset(&target, 0, sizeof(target));
    target.colors[0] = destination;
    target.colorCount = 1;
    target.cubeFace = -1;
    GLint sourceFramebuffer = 0;
    // Read before the next call, which may create a framebuffer and leave it bound.
    GLES_CALL(glGetIntegerv)(GL_FRAMEBUFFER_BINDING, &sourceFramebuffer);
    const GLuint targetFramebuffer = GetFramebufferForSetup(target);
    // The resolve reads from the read framebuffer and writes to the draw framebuffer, so the two
    // are bound separately.
    GLES_CALL(glBindFramebuffer)(kRenderSurfaceDrawFramebufferApple, targetFramebuffer);
    GLES_CALL(glBindFramebuffer)(kRenderSurfaceReadFramebufferApple, (GLuint)sourceFramebuffer);
    resolve();
    // Binding to GL_FRAMEBUFFER sets both the read and the draw binding again, and the discard
    // below then acts on the source.
    GLES_CALL(glBindFramebuffer)(GL_FRAMEBUFFER, (GLuint)sourceFramebuffer);
    DiscardBoundAttachments(true, false);
    // The colour has just been discarded, so the mark is dropped to keep the next target switch
    // from doing it again.
    if (auto* boundColor =
            m_BoundSetup.colorCount > 0 ? static_cast<RenderSurfaceGLES2*>(m_BoundSetup.colors[0]) : nullptr)
        boundColor->discardPending = false;
}
