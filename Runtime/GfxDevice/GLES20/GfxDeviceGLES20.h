#pragma once
// The device of an OpenGL ES 2.0 context. The state caches, fixed-function emulation, programs,
// textures and immediate vertices it shares with the OpenGL ES 3.0 device are its GlesDeviceCore;
// its own are the render targets (framebuffers made per binding, cached and bound lazily before the
// next clear, draw or read-back), its vertex buffers and the GL buffer immediate vertices are drawn
// from. One per process, main thread, with the context current.

#include "Runtime/GfxDevice/GLES20/GlesCoreDevice.h"

#include <map>
#include <memory>
#include <string>

class DynamicGLES2VBO;

class GfxDeviceGLES20 final : public GlesCoreDevice
{
  public:
    GfxDeviceGLES20();
    ~GfxDeviceGLES20() override;

    // ---- OpenGL ES 2.0 bodies -----------------------------------------------------------------
    // The active target is bound first.
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    // A depth-only colour target takes no colour.
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    // 2D and cube textures; any other dimension, or an ID without a GL name, binds name 0.
    void SetTexture(int shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                    float mipBias) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                          bool hasMipMaps, int colorSpace) override;
    // Volume textures do not exist here.
    void UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, int, int, uint32_t) override;
    // "!!GLES" texts become GLSL programs.
    GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) override;

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* buffer) override;
    DynamicVBO& GetDynamicVBO() override;
    DynamicGLES2VBO& GetDynamicGLES2VBO();
    // The processor skins everything on this device.
    GPUSkinningInfo* CreateGPUSkinningInfo() override { return nullptr; }
    void DeleteGPUSkinningInfo(GPUSkinningInfo*) override {}
    void SkinOnGPU(GPUSkinningInfo*, bool) override {}
    void UpdateSkinSourceData(GPUSkinningInfo*, const void*, const BoneInfluence*, bool) override {}
    void UpdateSkinBonePoses(GPUSkinningInfo*, int, const Matrix4x4f*) override {}

    // The back buffer is cleared when first entered (after a discard) and its depth discarded at
    // the end of the frame.
    void BeginFrame() override;
    void EndFrame() override;

    // Drawn from a GL buffer of the device's own; quads through a shared index list.
    void ImmediateEnd() override;
    // Rows bottom first, RGBA8, from the bound framebuffer (the back buffer).
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba) override;
    // Image formats 1, 3, 4, 5 and 7; the rectangle is clipped to the image.
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    void BeforeDrawCall(bool immediateMode) override;
    // As the shared core does, and the immediate quad index buffer goes; once the device is
    // installed, the render targets are committed again.
    void InvalidateState() override;
    void RecreateResources() override;

    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                 int depth, int dimension, int format,
                                                 uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                 int dimension, int depthFormat,
                                                 uint32_t createFlags) override;
    // Back-buffer surfaces are never freed here.
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    void SetRenderTargets(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          int cubeFace) override;
    void SetRenderTargetsWithFlags(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                   int mipLevel, int cubeFace, uint32_t flags) override;
    // Multisampled colour into a texture surface (with the framebuffer-multisample extension).
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    // Marks the surface: its contents are discarded when the device leaves it (where the driver
    // can discard) and it is cleared when next entered.
    void DiscardContents(RenderSurfaceHandle& surface) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;
    // The active colour surface's format (the back buffer's when none) where render textures
    // support it, else 0; HDR: 2 where supported, else the default.
    int GetDefaultRTFormat() const override;
    int GetDefaultHDRRTFormat() const override;
    // Stored, and sent to GL only while the active framebuffer is bound (binding sends both).
    void SetViewport(int x, int y, int width, int height) override;
    void SetScissorRect(int x, int y, int width, int height) override;

    // ---- For the device's buffers and tests ---------------------------------------------------
    // Binds the framebuffer of the active render targets when it is not bound yet.
    void CommitRenderTargets();
    // How many framebuffers are cached (the back buffer's included).
    size_t GetFramebufferCount() const { return m_Framebuffers.size(); }
    // The buffers' draw routine: attribute set-up, built-ins, the draw, the statistics.
    // vertexBuffer 0 draws from the client pointers in data; indexBuffer 0 from indices.
    void DrawIndexedGLES2(const void* const channelData[6], const uint32_t channelStrides[6],
                          const ChannelInfo channels[6], unsigned vertexBuffer, unsigned indexBuffer,
                          const VertexChannelBindings& bindings, const uint16_t* indices, uint32_t indexCount,
                          GfxPrimitiveType topology, uint32_t vertexCount);
    // Points the attributes the bindings ask for at the channels (client pointers, or offsets
    // into the bound buffer), with the fixed-function texgen inputs; absent channels are left
    // out. Caches the enabled attributes.
    void SetVertexAttributesGLES2(const VertexChannelBindings& bindings, const void* const channelData[6],
                                  const uint32_t channelStrides[6], const ChannelInfo channels[6]);
    void SetVertexColorPresent(bool present) { m_Gles.SetVertexColorPresent(present); }
    GlesDeviceCore& GetGlesCore() { return m_Gles; }

  private:
    struct RenderSurfaceGLES2 : RenderSurfaceBase
    {
        unsigned renderbuffer = 0;
        int format = 0;    // render texture format (colour) or depth format (0 none, 1 16-bit, 2 24-bit)
        int dimension = 2; // colour: 2 or 4 (cube)
        bool hasStencil = false;
        bool discardPending = false;
        bool clearPending = false;
    };
    // The binding of one moment and the key of the framebuffer cache, compared as bytes.
    struct RenderTargetSetup
    {
        RenderSurfaceBase* colors[4];
        RenderSurfaceBase* depth;
        int colorCount;
        int mipLevel;
        int cubeFace;
        int padding;
        bool operator<(const RenderTargetSetup& other) const;
        bool operator==(const RenderTargetSetup& other) const;
    };
    RenderTargetSetup MakeMainSetup();
    void InitRenderSurfaces();
    void EnsureBackBuffer();
    unsigned GetFramebufferForSetup(const RenderTargetSetup& setup);
    // Discards the attachments of the bound framebuffer (colour, depth and stencil as asked).
    void DiscardBoundAttachments(bool color, bool depth);
    void ApplyPendingDiscards(const RenderTargetSetup& leaving);
    void ApplyPendingClears(const RenderTargetSetup& entering);
    static bool SetupUsesSurface(const RenderTargetSetup& setup, const RenderSurfaceBase* surface);
    // The active first colour surface is a render texture that holds depth only: nothing may
    // write colour there.
    bool ActiveColorTargetIsDepthOnly() const;

    GlesDeviceCore m_GlesCore;
    std::unique_ptr<DynamicGLES2VBO> m_DynamicVBO;
    unsigned m_QuadIndexBuffer = 0;
    // Two framebuffer names a resolve reserves once per context.
    unsigned m_SpareFramebuffers[2] = {};

    RenderSurfaceGLES2 m_MainColorSurface;
    RenderSurfaceGLES2 m_MainDepthSurface;
    RenderTargetSetup m_ActiveSetup{};
    RenderTargetSetup m_BoundSetup{};
    // The last setup counted as a render-target change.
    RenderTargetSetup m_CountedSetup{};
    bool m_RenderTargetsBound = false;
    bool m_BackBufferInitialised = false;
    // The render texture format of the display's colour buffer (from its bit depths).
    int m_BackBufferColorFormat = 0;
    // Each render-target setup's framebuffer; the main setup's is the display's.
    typedef std::map<RenderTargetSetup, unsigned> FramebufferCache;
    FramebufferCache m_Framebuffers;
};

// Detects the capabilities of the current context and makes the device (null without a context).
GfxDevice* CreateGfxDeviceGLES20();
