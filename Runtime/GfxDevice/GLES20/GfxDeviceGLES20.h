#pragma once
// The device of an OpenGL ES 2.0 context. The state caches, fixed-function emulation, programs,
// textures and immediate vertices it shares with the OpenGL ES 3.0 device are its GlesDeviceCore;
// its own are the render targets (framebuffers made per binding, cached and bound lazily before the
// next clear, draw or read-back), its vertex buffers and the GL buffer immediate vertices are drawn
// from. One per process, main thread, with the context current.

#include "Runtime/GfxDevice/GLES20/GlesDeviceCore.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <map>
#include <memory>
#include <string>

class DynamicGLES2VBO;

class GfxDeviceGLES20 final : public GfxThreadableDevice
{
  public:
    GfxDeviceGLES20();
    ~GfxDeviceGLES20() override;

    // ---- Done as the OpenGL ES 3.0 device does them -----------------------------------------
    void InvalidateState() override { m_Gles.InvalidateState(); }
    const DeviceBlendState* CreateBlendState(const GfxBlendStateDesc& desc) override
    {
        return m_Gles.CreateBlendState(desc);
    }
    const DeviceDepthState* CreateDepthState(const GfxDepthStateDesc& desc) override
    {
        return m_Gles.CreateDepthState(desc);
    }
    const DeviceStencilState* CreateStencilState(const GfxStencilStateDesc& desc) override
    {
        return m_Gles.CreateStencilState(desc);
    }
    const DeviceRasterState* CreateRasterState(const GfxRasterStateDesc& desc) override
    {
        return m_Gles.CreateRasterState(desc);
    }
    void SetRasterState(const DeviceRasterState* state) override { m_Gles.SetRasterState(state); }
    void SetDepthState(const DeviceDepthState* state) override { m_Gles.SetDepthState(state); }
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override
    {
        m_Gles.SetStencilState(state, stencilRef);
    }
    void SetSRGBWrite(bool enable) override { m_Gles.SetSRGBWrite(enable); }
    bool GetSRGBWrite() override { return m_Gles.GetSRGBWrite(); }
    void SetUserBackfaceMode(bool enable) override { m_Gles.SetUserBackfaceMode(enable); }
    void SetGlobalDrawFlag(bool enable) override { m_Gles.SetGlobalDrawFlag(enable); }
    bool GetGlobalDrawFlag() const override { return m_Gles.GetGlobalDrawFlag(); }
    void SetWorldMatrix(const Matrix4x4f& matrix) override { m_Gles.SetWorldMatrix(matrix); }
    void SetViewMatrix(const Matrix4x4f& matrix) override { m_Gles.SetViewMatrix(matrix); }
    void SetProjectionMatrix(const Matrix4x4f& matrix) override { m_Gles.SetProjectionMatrix(matrix); }
    void GetMatrix(float out[16]) override { m_Gles.GetMatrix(out); }
    const float* GetWorldMatrix() const override { return m_Gles.GetWorldMatrix(); }
    const float* GetViewMatrix() const override { return m_Gles.GetViewMatrix(); }
    const float* GetProjectionMatrix() const override { return m_Gles.GetProjectionMatrix(); }
    const float* GetDeviceProjectionMatrix() const override { return m_Gles.GetProjectionMatrix(); }
    void SetNormalizationBackface(int mode, bool mirrored) override
    {
        m_Gles.SetNormalizationBackface(mode, mirrored);
    }
    void SetFixedFunctionLighting(bool lightingOn, bool separateSpecular, int colorMaterial) override
    {
        m_Gles.SetFixedFunctionLighting(lightingOn, separateSpecular, colorMaterial);
    }
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                     const float emissive[4], float shininess) override
    {
        m_Gles.SetMaterial(ambient, diffuse, specular, emissive, shininess);
    }
    void SetColor(const float color[4]) override { m_Gles.SetColor(color); }
    void SetViewport(int x, int y, int width, int height) override
    {
        m_Gles.SetViewport(x, y, width, height);
    }
    void GetViewport(int out[4]) const override { m_Gles.GetViewport(out); }
    void SetScissorRect(int x, int y, int width, int height) override
    {
        m_Gles.SetScissorRect(x, y, width, height);
    }
    void DisableScissor() override { m_Gles.DisableScissor(); }
    bool IsScissorEnabled() const override { return m_Gles.IsScissorEnabled(); }
    void GetScissorRect(int out[4]) const override { m_Gles.GetScissorRect(out); }
    TextureCombinersHandle* CreateTextureCombiners(int count, const Shadeline::TextureStage* stages,
                                                   const Shadeline::PropertySheet*, bool, bool) override
    {
        return m_Gles.CreateTextureCombiners(count, stages);
    }
    void DeleteTextureCombiners(TextureCombinersHandle*& handle) override
    {
        m_Gles.DeleteTextureCombiners(handle);
    }
    void SetTextureCombiners(TextureCombinersHandle* handle, const Shadeline::PropertySheet* sheet) override
    {
        m_Gles.SetTextureCombiners(handle, sheet);
    }
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity,
                             const float matrix[16]) override
    {
        m_Gles.SetTextureTransform(unit, dimension, texGen, identity, matrix);
    }
    void ReservedHookA(int) override {}
    bool IsShaderActive(int) const override { return m_Gles.IsShaderActive(); }
    void DestroySubProgram(Shadeline::SubProgram* subProgram) override
    {
        GlesDeviceCore::DestroySubProgram(subProgram);
    }
    void DisableLights(int firstLight) override { m_Gles.DisableLights(firstLight); }
    void SetLight(int light, const VertexLightData& data) override { m_Gles.SetLight(light, data); }
    void SetAmbient(const float color[4]) override { m_Gles.SetAmbient(color); }
    void EnableFog(const DeviceFogParams& fog) override { m_Gles.EnableFog(fog); }
    void DisableFog() override { m_Gles.DisableFog(); }
    void SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepMask) override
    {
        GlesDeviceCore::SetSurfaceFlags(surface, flags, keepMask);
    }
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width,
                         int height, int format, int mipCount, uint32_t, int skipMipLevels, int,
                         int colorSpace) override
    {
        m_Gles.UploadTexture2D(texture, dimension, data, dataSize, width, height, format, mipCount,
                               skipMipLevels, colorSpace);
    }
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                int y, int width, int height, int format, int colorSpace) override
    {
        m_Gles.UploadTextureSubData2D(texture, data, dataSize, mipLevel, x, y, width, height, format,
                                      colorSpace);
    }
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                           int format, int mipCount, uint32_t, int colorSpace) override
    {
        m_Gles.UploadTextureCube(texture, data, dataSize, faceDataSize, size, format, mipCount, colorSpace);
    }
    void DeleteTexture(TextureID texture) override
    {
        if (m_Gles.DeleteTexture(texture))
            ForgetNativeTexture(texture);
    }
    bool ShouldPresentImmediately() override { return true; }
    void PresentToDisplay() override { m_Gles.PresentToDisplay(); }
    bool IsValidState() override { return true; }
    void FinishRendering() override { GlesDeviceCore::FinishRendering(); }
    void ImmediateVertex(float x, float y, float z) override { m_Gles.ImmediateVertex(x, y, z); }
    void ImmediateNormal(float x, float y, float z) override { m_Gles.ImmediateNormal(x, y, z); }
    void ImmediateColor(float r, float g, float b, float a) override { m_Gles.ImmediateColor(r, g, b, a); }
    void ImmediateTexCoordAll(float x, float y, float z) override { m_Gles.ImmediateTexCoordAll(x, y, z); }
    void ImmediateTexCoord(int unit, float x, float y, float z) override
    {
        m_Gles.ImmediateTexCoord(unit, x, y, z);
    }
    void ImmediateBegin(int primitiveType) override { m_Gles.ImmediateBegin(primitiveType); }
    bool IsPositionNeededForTexGen(int unit) const override { return m_Gles.IsPositionNeededForTexGen(unit); }
    bool IsNormalNeededForTexGen(int unit) const override { return m_Gles.IsNormalNeededForTexGen(unit); }
    bool IsPositionNeededForAnyTexGen() const override { return m_Gles.IsPositionNeededForAnyTexGen(); }
    bool IsNormalNeededForAnyTexGen() const override { return m_Gles.IsNormalNeededForAnyTexGen(); }
    intptr_t GetNativeTexturePointer(TextureID texture) override { return LookUpNativeTexture(texture); }
    void SetTextureCombinersThreadable(TextureCombinersHandle* handle, const TexEnvBinding* bindings,
                                       const Vector4f* constantColors) override
    {
        m_Gles.SetTextureCombinersThreadable(handle, bindings, constantColors);
    }
    void SetShadersThreadable(GpuProgram* programs[kShaderTypeCount],
                              const GpuProgramParamSet* params[kShaderTypeCount],
                              const uint8_t* values[kShaderTypeCount]) override
    {
        m_Gles.SetShadersThreadable(programs, params, values);
    }
    void CreateShaderParameters(Shadeline::SubProgram* subProgram, int fogMode) override
    {
        m_Gles.CreateShaderParameters(subProgram, fogMode);
    }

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

    GlesDeviceCore m_Gles;
    std::unique_ptr<DynamicGLES2VBO> m_DynamicVBO;
    unsigned m_QuadIndexBuffer = 0;
    unsigned m_ImmediateBuffer = 0;

    RenderSurfaceGLES2 m_MainColorSurface;
    RenderSurfaceGLES2 m_MainDepthSurface;
    RenderTargetSetup m_ActiveSetup{};
    RenderTargetSetup m_BoundSetup{};
    // The last setup counted as a render-target change.
    RenderTargetSetup m_CountedSetup{};
    bool m_RenderTargetsBound = false;
    bool m_BackBufferInitialised = false;
    // Each render-target setup's framebuffer; the main setup's is the display's.
    typedef std::map<RenderTargetSetup, unsigned> FramebufferCache;
    FramebufferCache m_Framebuffers;
};

// Detects the capabilities of the current context and makes the device (null without a context).
GfxDevice* CreateGfxDeviceGLES20();
