/*
 * Creates the GL storage behind each kind of render surface and attaches it to framebuffers. Two
 * tables lead from a render texture format to its GL storage: format 4 gives GL_RGB565, which
 * gives GL_RGB with GL_UNSIGNED_SHORT_5_6_5. Texture surfaces go through the device for their GL
 * names, binding and deletion, while renderbuffer surfaces call GL themselves. The attach methods
 * change whatever framebuffer is bound to GL_FRAMEBUFFER, so the caller must bind the right one
 * first.
 */
#include "Runtime/GfxDevice/GLES30/RenderSurfaceGLES30.h"

#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"

#include <algorithm>
#include <limits>

namespace
{
// Indexed by render texture format, 0 to 19. The zeros at 1 and 3 mark formats without a colour
// internal format, so a caller has to pick the storage for those by other means.
constexpr unsigned kRenderTextureInternalFormats[20] = {
    GL_RGBA8,          0,        GL_RGBA16F, 0,        GL_RGB565, GL_RGBA4, GL_RGB5_A1, GL_RGBA8, GL_RGB10_A2,
    GL_R11F_G11F_B10F, GL_RGBA8, GL_RGBA32F, GL_RG32F, GL_RG16F,  GL_R32F,  GL_R16F,    GL_R8,    GL_RGBA32I,
    GL_RG32I,          GL_R32I,
};

struct FormatPairGLES30
{
    unsigned internalFormat;
    unsigned format;
    unsigned type;
};

// glTexImage2D accepts a sized internal format only with a matching format and type, even when no
// pixels are passed. Each nonzero entry of the table above has a row here, and a format added
// there needs one too.
constexpr FormatPairGLES30 kFormatPairsGLES30[] = {
    {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
    {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE},
    {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE},
    {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
    {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
    {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV},
    {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV},
    {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
    {GL_RGBA32F, GL_RGBA, GL_FLOAT},
    {GL_RG32F, GL_RG, GL_FLOAT},
    {GL_RG16F, GL_RG, GL_HALF_FLOAT},
    {GL_R32F, GL_RED, GL_FLOAT},
    {GL_R16F, GL_RED, GL_HALF_FLOAT},
    {GL_R8, GL_RED, GL_UNSIGNED_BYTE},
    {GL_RG8, GL_RG, GL_UNSIGNED_BYTE},
    {GL_RGBA32I, GL_RGBA_INTEGER, GL_INT},
    {GL_RG32I, GL_RG_INTEGER, GL_INT},
    {GL_R32I, GL_RED_INTEGER, GL_INT},
    {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8},
    {GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV},
    {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT},
    {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT},
};

// Works on the texture currently bound to the target. The null pointer reserves level 0 without
// filling it, so its contents are undefined until something is drawn or cleared.
void DefineTextureLevel(GLenum target, unsigned internalFormat, int width, int height)
{
    unsigned format = 0, type = 0;
    GetTextureFormatAndTypeGLES30(internalFormat, format, type);
    GLES_CALL(glTexImage2D)(target, 0, (GLint)internalFormat, width, height, 0, format, type, nullptr);
}

// Texture surfaces sample complete without mip maps.
void SetSurfaceSampling(GLenum target)
{
    // GL's default minification filter reads mip maps, and only level 0 is defined here, so
    // without this the texture would be incomplete. Nearest filtering is also required by the
    // integer formats, which cannot be filtered linearly.
    GLES_CALL(glTexParameteri)(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GLES_CALL(glTexParameteri)(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    GLES_CALL(glTexParameteri)(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    GLES_CALL(glTexParameteri)(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void AttachTextureDepth(GLenum target, unsigned name, unsigned internalFormat)
{
    GLES_CALL(glFramebufferTexture2D)(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, target, name, 0);
    // A packed format holds both depth and stencil, so the same image goes to both attachment
    // points. With the depth attachment alone the framebuffer would have no stencil buffer.
    if (IsDepthStencilFormatGLES30(internalFormat))
        GLES_CALL(glFramebufferTexture2D)(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, target, name, 0);
}

// Keeps the face usable both as an offset from GL_TEXTURE_CUBE_MAP_POSITIVE_X and as an index into
// six faces: -1 becomes 0 and 9 becomes 5.
int ClampCubeFace(int face)
{
    return std::clamp(face, 0, 5);
}
} // namespace

// Only a format outside the table falls back to GL_RGBA8; formats 1 and 3 return their 0
// unchanged.
unsigned GetRenderTextureInternalFormatGLES30(int format)
{
    if (format < 0 || format >= 20)
        return GL_RGBA8;
    return kRenderTextureInternalFormats[format];
}

// Searches the pairs from the top. For an unknown internal format it returns false and sets both
// outputs to 0, so they are defined even if the caller ignores the result.
bool GetTextureFormatAndTypeGLES30(unsigned internalFormat, unsigned& format, unsigned& type)
{
    for (const FormatPairGLES30& pair : kFormatPairsGLES30)
        if (pair.internalFormat == internalFormat)
        {
            format = pair.format;
            type = pair.type;
            return true;
        }
    format = type = 0;
    return false;
}

bool IsDepthStencilFormatGLES30(unsigned internalFormat)
{
    return internalFormat == GL_DEPTH24_STENCIL8 || internalFormat == GL_DEPTH32F_STENCIL8;
}

// With wrapExisting set, only the description is recorded and the texture's storage and sampling
// state stay untouched. The device is held by reference and used again in the destructor, so it
// must outlive the surface.
RenderTexture2DGLES30::RenderTexture2DGLES30(GfxDeviceGLES30& device, TextureID texture,
                                             unsigned internalFormat, int width, int height,
                                             bool wrapExisting)
    : m_Device(device)
{
    kind = kRenderSurfaceTexture2DGLES30;
    glFormat = internalFormat;
    textureID = texture;
    this->width = width;
    this->height = height;
    if (wrapExisting)
        return;
    // The GL name must exist before SetTexture, which leaves the unit as it is for an ID without
    // one. The calls that follow would then change whichever texture was bound before.
    device.MakeGLTexture(texture);
    device.SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, std::numeric_limits<float>::infinity());
    SetSurfaceSampling(GL_TEXTURE_2D);
    DefineTextureLevel(GL_TEXTURE_2D, internalFormat, width, height);
}

RenderTexture2DGLES30::~RenderTexture2DGLES30()
{
    // Deleting through the device keeps its texture records in step with GL. Wrapped textures take
    // this path too, as the surface does not record how it was made.
    m_Device.DeleteTexture(textureID);
}

void RenderTexture2DGLES30::AttachColor(int attachmentIndex, int)
{
    // The GL name is looked up by texture ID at each attachment, not stored in the surface. The
    // unnamed face parameter has no use for a 2D texture.
    GLES_CALL(glFramebufferTexture2D)
    (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + attachmentIndex, GL_TEXTURE_2D,
     m_Device.GetGLTextureName(textureID), 0);
}

void RenderTexture2DGLES30::AttachDepth(int)
{
    AttachTextureDepth(GL_TEXTURE_2D, m_Device.GetGLTextureName(textureID), glFormat);
}

RenderTextureCubeGLES30::RenderTextureCubeGLES30(GfxDeviceGLES30& device, TextureID texture,
                                                 unsigned internalFormat, int width, int height)
    : m_Device(device)
{
    kind = kRenderSurfaceTextureCubeGLES30;
    glFormat = internalFormat;
    textureID = texture;
    this->width = width;
    this->height = height;
    device.MakeGLTexture(texture);
    device.SetTexture(kShaderFragment, 0, 0, texture, kTexDimCUBE, std::numeric_limits<float>::infinity());
    SetSurfaceSampling(GL_TEXTURE_CUBE_MAP);
    // All six faces get the same size and format, since a cube map with a missing or differing
    // face is incomplete and cannot be sampled.
    for (int face = 0; face < 6; ++face)
        DefineTextureLevel(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, internalFormat, width, height);
}

RenderTextureCubeGLES30::~RenderTextureCubeGLES30()
{
    m_Device.DeleteTexture(textureID);
}

void RenderTextureCubeGLES30::AttachColor(int attachmentIndex, int cubeFace)
{
    GLES_CALL(glFramebufferTexture2D)
    (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + attachmentIndex,
     GL_TEXTURE_CUBE_MAP_POSITIVE_X + ClampCubeFace(cubeFace), m_Device.GetGLTextureName(textureID), 0);
}

void RenderTextureCubeGLES30::AttachDepth(int cubeFace)
{
    AttachTextureDepth(GL_TEXTURE_CUBE_MAP_POSITIVE_X + ClampCubeFace(cubeFace),
                       m_Device.GetGLTextureName(textureID), glFormat);
}

// A nonzero existingName is adopted as it is: its storage is not redefined, and the format, size
// and sample count passed in must describe it. With 0 the surface makes its own renderbuffer.
RenderBufferGLES30::RenderBufferGLES30(unsigned internalFormat, int width, int height, int samples,
                                       unsigned existingName)
{
    kind = kRenderSurfaceRenderBufferGLES30;
    glFormat = internalFormat;
    this->width = width;
    this->height = height;
    this->samples = samples;
    if (existingName != 0)
    {
        renderbuffer = existingName;
        return;
    }
    GLES_CALL(glGenRenderbuffers)(1, &renderbuffer);
    GLES_CALL(glBindRenderbuffer)(GL_RENDERBUFFER, renderbuffer);
    // Sample counts 0 and 1 both mean plain storage; 4, for example, takes the multisample call.
    // The renderbuffer stays bound to GL_RENDERBUFFER afterwards.
    if (samples < 2)
        GLES_CALL(glRenderbufferStorage)(GL_RENDERBUFFER, internalFormat, width, height);
    else
        GLES3_CALL(glRenderbufferStorageMultisample)(GL_RENDERBUFFER, samples, internalFormat, width, height);
}

RenderBufferGLES30::~RenderBufferGLES30()
{
    // An adopted name is deleted as well, unless the field is 0 by then.
    if (renderbuffer != 0)
        GLES_CALL(glDeleteRenderbuffers)(1, &renderbuffer);
}

void RenderBufferGLES30::AttachColor(int attachmentIndex, int)
{
    GLES_CALL(glFramebufferRenderbuffer)
    (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + attachmentIndex, GL_RENDERBUFFER, renderbuffer);
}

void RenderBufferGLES30::AttachDepth(int)
{
    GLES_CALL(glFramebufferRenderbuffer)(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
    // As with depth textures, a packed format needs the second attachment for its stencil part.
    if (IsDepthStencilFormatGLES30(glFormat))
        GLES_CALL(glFramebufferRenderbuffer)
    (GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
}

// GL has no cube renderbuffer, so the cube is six separate renderbuffers of equal format, size and
// sample count. The surface owns them and frees them in its destructor.
RenderBufferCubeGLES30::RenderBufferCubeGLES30(unsigned internalFormat, int width, int height, int samples)
{
    kind = kRenderSurfaceRenderBufferCubeGLES30;
    glFormat = internalFormat;
    this->width = width;
    this->height = height;
    this->samples = samples;
    for (RenderBufferGLES30*& face : faces)
        face = new RenderBufferGLES30(internalFormat, width, height, samples, 0);
}

RenderBufferCubeGLES30::~RenderBufferCubeGLES30()
{
    for (RenderBufferGLES30* face : faces)
        delete face;
}

void RenderBufferCubeGLES30::AttachColor(int attachmentIndex, int cubeFace)
{
    // The face is chosen here by index, and the chosen renderbuffer ignores the face it is passed.
    // Face 7, for example, attaches the last one, faces[5].
    faces[ClampCubeFace(cubeFace)]->AttachColor(attachmentIndex, cubeFace);
}

void RenderBufferCubeGLES30::AttachDepth(int cubeFace)
{
    faces[ClampCubeFace(cubeFace)]->AttachDepth(cubeFace);
}

// Carries just a kind and a size and creates no GL object; the device uses such surfaces as its
// back-buffer tokens.
DummyRenderSurfaceGLES30::DummyRenderSurfaceGLES30(int width, int height)
{
    kind = kRenderSurfaceDummyGLES30;
    this->width = width;
    this->height = height;
}
