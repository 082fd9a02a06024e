#pragma once
// The device of an OpenGL ES 3.0 context. The state caches, fixed-function emulation, programs,
// textures and immediate vertices it shares with the OpenGL ES 2.0 device are its GlesDeviceCore;
// what 3.0 adds is its own: generated programs keep their matrices in uniform blocks (the
// constant buffers), every GL buffer comes from the buffer pool, render targets are framebuffers
// of its render surfaces, volume textures exist and skinning can run by transform feedback. One
// per process, main thread, with the context current.

#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/GfxDevice/GLES20/GlesCoreDevice.h"
#include "Runtime/GfxDevice/GLES30/ConstantBufferCache.h"
#include "Runtime/GfxDevice/GLES30/FramebufferCacheGLES30.h"

#include <memory>
#include <string>
#include <vector>

class DataBufferGLES30;
class DynamicGLES3VBO;
class RenderSurfaceGLES30;
class DummyRenderSurfaceGLES30;
struct VertexAttributeLayout;

class GfxDeviceGLES30 final : public GlesCoreDevice
{
  public:
    // The device's objects are allocated under its memory label.
    VORNA_LABELLED_NEW(MemoryLabel::GfxDevice)

    GfxDeviceGLES30();
    ~GfxDeviceGLES30() override;

    // ---- OpenGL ES 3.0 bodies -----------------------------------------------------------------
    // As on 2.0, with the vertex arrays, the current framebuffer and the quad index list forgotten.
    void InvalidateState() override;
    // Nothing is bound first; a framebuffer without colour surfaces takes no colour clear.
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    // An ID without a GL name leaves the unit as it is; volume textures bind.
    void SetTexture(int shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                    float mipBias) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                          bool hasMipMaps, int colorSpace) override;
    // Uploads through the 3.0 format table: ETC2, EAC and ASTC compressed where the context
    // samples them, other block formats decoded, formats without a GL form converted first.
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width,
                         int height, int format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                         int usage, int colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                int y, int width, int height, int format, int colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                           int format, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    // Volume textures: every level with glTexImage3D; compressed formats are refused.
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                         int depth, int format, int mipCount, uint32_t uploadFlags) override;
    // As on 2.0; on the Mali emulator a texture name is generated right after the deletion.
    void DeleteTexture(TextureID texture) override;
    void RegisterConstantBuffer(int nameID, int size) override;
    // "!!GLES3" and "!!GLES" texts become GLSL programs.
    GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) override;

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* buffer) override;
    DynamicVBO& GetDynamicVBO() override;
    // Null unless the capabilities allow skinning by transform feedback.
    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const BoneInfluence* weights,
                              bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) override;

    void BeginFrame() override;
    void EndFrame() override;
    // Short lists are drawn from client memory, long ones from a pooled buffer.
    void ImmediateEnd() override;
    void BeforeDrawCall(bool immediateMode) override;
    void RecreateResources() override;

    // Render surfaces: framebuffers made per combination of surfaces and cached, bound at once;
    // multisampled surfaces are renderbuffers resolved, grabbed and read through blits.
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                 int depth, int dimension, int format,
                                                 uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                 int dimension, int depthFormat,
                                                 uint32_t createFlags) override;
    // The device's back-buffer tokens are never freed.
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    void SetRenderTargets(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          int cubeFace) override;
    void SetRenderTargetsWithFlags(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                   int mipLevel, int cubeFace, uint32_t flags) override;
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void ResolveDepthIntoTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth) override;
    void DiscardContents(RenderSurfaceHandle& surface) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba) override;
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;

    // The display layer's back buffer: surfaces over its own texture or renderbuffers (the GL
    // objects stay the display's), its framebuffer registered for the pair, and the pair made
    // the back buffer that the device's back-buffer tokens stand for. existing: a surface whose
    // texture ID is taken again (or null). Surfaces left at the device's end are freed with it.
    RenderSurfaceHandle CreateBackBufferColorSurfaceGLES30(RenderSurfaceHandle existing, unsigned texture,
                                                           unsigned renderbuffer, int width, int height,
                                                           bool use32Bit, int samples, bool backBuffer);
    RenderSurfaceHandle CreateBackBufferDepthSurfaceGLES30(RenderSurfaceHandle existing, unsigned texture,
                                                           unsigned renderbuffer, int width, int height,
                                                           bool use24Bit, int samples, bool backBuffer);
    void DestroyBackBufferSurfaceGLES30(RenderSurfaceHandle surface);
    void RegisterSurfaceFramebufferGLES30(RenderSurfaceHandle color, RenderSurfaceHandle depth,
                                          unsigned framebuffer);
    // Binds the pair's framebuffer; the current target stays what it was.
    void SetBackBufferSurfacesGLES30(RenderSurfaceHandle color, RenderSurfaceHandle depth);
    // The framebuffer the back buffer is drawn into.
    unsigned GetBackBufferFramebuffer() const { return m_BackBufferFramebuffer; }

    // ---- For the device's buffers, surfaces, skinning and tests --------------------------------
    // Unit 0 holds the 2D texture (0: none), as the device's texture records know.
    void BindSkinningTexture(unsigned name);
    // Points the default vertex array's attributes as the layout says and enables exactly its
    // attributes (the vertex array object 0 must be bound).
    void ApplyVertexAttributeLayout(const VertexAttributeLayout& layout);
    void SetVertexColorPresent(bool present) { m_Gles.SetVertexColorPresent(present); }
    void SetDrawPrimitive(int topology) { m_Gles.SetDrawPrimitive(topology); }
    void CountDraw(int primitives, int vertices, uint64_t ticks = 0)
    {
        m_Gles.CountDraw(primitives, vertices, ticks);
    }
    // For the surfaces: the texture's GL name (0 for none), made when missing.
    unsigned GetGLTextureName(TextureID texture) const { return (unsigned)LookUpNativeTexture(texture); }
    unsigned MakeGLTexture(TextureID texture) { return m_Gles.EnsureGLTexture(texture); }
    FramebufferCacheGLES30& GetFramebufferCache() { return m_FramebufferCache; }
    // Null while the back buffer is current.
    const FramebufferGLES30* GetCurrentFramebuffer() const { return m_CurrentFramebuffer; }
    ConstantBufferCache& GetConstantBufferCache() { return m_ConstantBuffers; }
    // The shared index list of 512 quads, or null before the first quad list.
    const DataBufferGLES30* GetQuadIndexBuffer() const { return m_QuadIndexBuffer; }
    GlesDeviceCore& GetGlesCore() { return m_Gles; }

  private:
    // Defines the levels from skip on (GL level 0 first); returns the bytes recorded.
    int UploadMipChainGLES30(unsigned target, const uint8_t* data, int dataSize, int width, int height,
                             int format, int mipCount, int skip, int colorSpace, std::vector<uint8_t>& buffer,
                             int& defined);
    RenderSurfaceHandle CreateDisplaySurface(RenderSurfaceHandle existing, unsigned texture,
                                             unsigned renderbuffer, int width, int height,
                                             unsigned internalFormat, int samples, bool backBuffer);
    void BindFramebuffer(FramebufferGLES30& framebuffer);
    void BindBackBufferFramebuffer();
    void MakeBackBufferCurrent();
    // The back-buffer tokens become the active targets (counted as a render-target change).
    void CountBackBufferTargets() { ++m_Stats.renderTargetChanges; }
    bool IsCurrentTargetMultisampled() const;
    // The first present colour surface of the current framebuffer and its index.
    RenderSurfaceGLES30* GetFirstColor(int& index) const;
    bool ActiveColorTargetIsDepthOnly() const;
    unsigned GetBackBufferColorFormat() const;
    void ReadRGBA(int x, int y, int width, int height, uint8_t* rgba);

    // Before the core, which takes it at construction.
    ConstantBufferCache m_ConstantBuffers;
    GlesDeviceCore m_GlesCore;
    DataBufferGLES30* m_QuadIndexBuffer = nullptr;
    std::unique_ptr<DynamicGLES3VBO> m_DynamicVBO;
    FramebufferCacheGLES30 m_FramebufferCache;
    FramebufferGLES30* m_CurrentFramebuffer = nullptr;
    // The display's framebuffer (the one bound when the device was made).
    unsigned m_BackBufferFramebuffer = 0;
    // The tokens the base's back-buffer surfaces are.
    std::unique_ptr<DummyRenderSurfaceGLES30> m_BackBufferColorToken;
    std::unique_ptr<DummyRenderSurfaceGLES30> m_BackBufferDepthToken;
    // Surfaces made for the display layer, not yet destroyed by it.
    std::vector<std::unique_ptr<RenderSurfaceGLES30>> m_DisplaySurfaces;
};

// Detects the capabilities of the current OpenGL ES 3.0 context and makes the device.
GfxDevice* CreateGfxDeviceGLES30();
