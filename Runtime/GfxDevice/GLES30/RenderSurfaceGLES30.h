#pragma once
// Render surfaces of the OpenGL ES 3.0 device: each knows how to attach itself to the bound
// framebuffer. Multisampled surfaces are renderbuffers (resolved by blits); textures are
// single-sampled. A dummy surface stands for a missing buffer and for the back buffer's tokens.
// The handles the engine passes around point at the RenderSurfaceBase part. Main thread.

#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDeviceGLES30;

enum RenderSurfaceKindGLES30
{
    kRenderSurfaceTexture2DGLES30 = 0,
    kRenderSurfaceTextureCubeGLES30 = 1,
    kRenderSurfaceRenderBufferGLES30 = 2,
    kRenderSurfaceRenderBufferCubeGLES30 = 3,
    kRenderSurfaceDummyGLES30 = 4,
};

class RenderSurfaceGLES30 : public RenderSurfaceBase
{
  public:
    // The device's objects are allocated under its memory label.
    VORNA_LABELLED_NEW(MemoryLabel::GfxDevice)

    virtual ~RenderSurfaceGLES30() = default;
    virtual void AttachColor(int attachmentIndex, int cubeFace) = 0;
    virtual void AttachDepth(int cubeFace) = 0;

    int kind = kRenderSurfaceDummyGLES30;
    // Sized internal format of the storage (0 for dummies).
    unsigned glFormat = 0;
    // Bit 0: invalidate the contents when the surface's framebuffer is bound next.
    int discardPending = 0;
};

class RenderTexture2DGLES30 : public RenderSurfaceGLES30
{
  public:
    // wrapExisting: the texture exists already; nothing is defined.
    RenderTexture2DGLES30(GfxDeviceGLES30& device, TextureID texture, unsigned internalFormat, int width,
                          int height, bool wrapExisting);
    // Deletes the texture through the device.
    ~RenderTexture2DGLES30() override;
    void AttachColor(int attachmentIndex, int cubeFace) override;
    void AttachDepth(int cubeFace) override;

  private:
    GfxDeviceGLES30& m_Device;
};

class RenderTextureCubeGLES30 : public RenderSurfaceGLES30
{
  public:
    RenderTextureCubeGLES30(GfxDeviceGLES30& device, TextureID texture, unsigned internalFormat, int width,
                            int height);
    ~RenderTextureCubeGLES30() override;
    // Face -1 is +X.
    void AttachColor(int attachmentIndex, int cubeFace) override;
    void AttachDepth(int cubeFace) override;

  private:
    GfxDeviceGLES30& m_Device;
};

class RenderBufferGLES30 : public RenderSurfaceGLES30
{
  public:
    // existingName 0 makes the renderbuffer (multisampled from 2 samples on); another name is
    // adopted and nothing is made.
    RenderBufferGLES30(unsigned internalFormat, int width, int height, int samples, unsigned existingName);
    ~RenderBufferGLES30() override;
    void AttachColor(int attachmentIndex, int cubeFace) override;
    void AttachDepth(int cubeFace) override;
    // The context is gone: nothing is deleted later.
    void ForgetName() { renderbuffer = 0; }

    unsigned renderbuffer = 0;
};

class RenderBufferCubeGLES30 : public RenderSurfaceGLES30
{
  public:
    RenderBufferCubeGLES30(unsigned internalFormat, int width, int height, int samples);
    ~RenderBufferCubeGLES30() override;
    void AttachColor(int attachmentIndex, int cubeFace) override;
    void AttachDepth(int cubeFace) override;

    RenderBufferGLES30* faces[6] = {};
};

class DummyRenderSurfaceGLES30 : public RenderSurfaceGLES30
{
  public:
    DummyRenderSurfaceGLES30(int width, int height);
    void AttachColor(int, int) override {}
    void AttachDepth(int) override {}
};

// The sized internal format of a render texture format (GL_RGBA8 above 19; 0 for the depth ones).
unsigned GetRenderTextureInternalFormatGLES30(int format);
// The unsized format and type 3.0 pairs with a sized internal format; false (both 0) for others.
bool GetTextureFormatAndTypeGLES30(unsigned internalFormat, unsigned& format, unsigned& type);
// Depth-and-stencil internal formats attach to the stencil point too.
bool IsDepthStencilFormatGLES30(unsigned internalFormat);
