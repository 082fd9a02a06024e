#pragma once
// The device of an OpenGL ES 3.0 context. The state caches, fixed-function emulation, programs,
// textures and immediate vertices it shares with the OpenGL ES 2.0 device are its GlesDeviceCore;
// what 3.0 adds is its own: generated programs keep their matrices in uniform blocks (the
// constant buffers), every GL buffer comes from the buffer pool, render targets are framebuffers
// of its render surfaces, volume textures exist and skinning can run by transform feedback. One
// per process, main thread, with the context current.

#include "Runtime/GfxDevice/GLES20/GlesDeviceCore.h"
#include "Runtime/GfxDevice/GLES30/ConstantBufferCache.h"
#include "Runtime/GfxDevice/GLES30/FramebufferCacheGLES30.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <memory>
#include <string>
#include <vector>

class DataBufferGLES30;
class DynamicGLES3VBO;
class RenderSurfaceGLES30;
class DummyRenderSurfaceGLES30;
struct VertexAttributeLayout;

class GfxDeviceGLES30 final : public GfxThreadableDevice
{
  public:
    GfxDeviceGLES30();
    ~GfxDeviceGLES30() override;

    // ---- Done as the OpenGL ES 2.0 device does them -----------------------------------------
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
    // Volume textures: every level with glTexImage3D; compressed formats are refused.
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                         int depth, int format, int mipCount, uint32_t uploadFlags) override;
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
    void CountDraw(int primitives, int vertices) { m_Gles.CountDraw(primitives, vertices); }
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
    GlesDeviceCore m_Gles;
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
