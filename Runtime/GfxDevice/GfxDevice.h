#pragma once

// The one rendering device of the process. Every subsystem that draws reaches the graphics API
// only through it. The operations below keep their fixed order; pure ones are provided by every
// device, the others have the base default described beside them. Main thread only, except
// CreateTextureID and CreateSecondaryID (atomic) and the skinning jobs (workers).
//
// Sections: set-up and state objects; matrices; fixed function and viewport; texture combiners
// and textures; programs; lights and fog; buffers, skinning and batching; render surfaces; texture
// IDs and uploads; frames; immediate mode and readback; statistics and resources; reserved.
//
// Calling order: a frame is IsValidState (else HandleInvalidState), BeginFrame when not inside a
// frame, rendering, EndFrame, PresentFrame(0); a draw is the four state setters, programs,
// textures, SetWorldMatrixAndType, then the buffer's draw (which calls BeforeDrawCall first).

#include "Runtime/Core/Containers/ListElement.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/GfxDevice/VertexBufferTypes.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

class CreateGpuProgramOutput;
class DynamicVBO;
class GpuProgram;
class GpuProgramParamSet;
class RenderTexture;
class SkinMeshInfo;
class VBO;
struct GPUSkinningInfo;
struct SpriteVertex;
namespace Shadeline
{
class PropertySheet;
class SubProgram;
struct FloatParam;
struct VectorParam;
struct TextureStage;
} // namespace Shadeline
namespace GfxDeviceInternal
{
struct BatchingState;
}

class GfxDevice
{
  public:
    GfxDevice();
    virtual ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // ---- Set-up and state objects ---------------------------------------------------------
    // Forget every cached state so the next setters reach the API again; reset the
    // fixed-function built-ins (constant colour white, environment colours zero, material terms
    // one, alpha reference and fog values zero).
    virtual void InvalidateState() = 0;
    // Around a native plug-in's render callback.
    virtual void BeginPluginRendering() { InvalidateState(); }
    virtual void EndPluginRendering() { InvalidateState(); }
    virtual void SetOpaqueUserPointer(void* pointer) { m_OpaqueUserPointer = pointer; }
    // Clears the parts of the active target named by the flags, whatever the masks are.
    virtual void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) = 0;
    // Records the flag, sets _ProjectionParams.x to -1 (flipped) or 1 and flips the Y scale
    // and offset of glstate_matrix_projection; nothing when the flag is unchanged.
    virtual void SetFlipProjectionY(bool flip);
    // Equal descriptions give the same object for the device's lifetime.
    virtual const DeviceBlendState* CreateBlendState(const GfxBlendStateDesc& desc) = 0;
    virtual const DeviceDepthState* CreateDepthState(const GfxDepthStateDesc& desc) = 0;
    virtual const DeviceStencilState* CreateStencilState(const GfxStencilStateDesc& desc) = 0;
    virtual const DeviceRasterState* CreateRasterState(const GfxRasterStateDesc& desc) = 0;
    // Recording form of SetBlendState (used while the recording flag is set).
    virtual void RecordSetBlendState(const DeviceBlendState* state, const Shadeline::FloatParam& alphaRef,
                                     const Shadeline::PropertySheet& sheet);
    // Nothing is sent when state and reference equal the current ones.
    virtual void SetBlendState(const DeviceBlendState* state, float alphaRef) = 0;
    // Null forgets the current state.
    virtual void SetRasterState(const DeviceRasterState* state) = 0;
    virtual void SetDepthState(const DeviceDepthState* state) = 0;
    virtual void SetStencilState(const DeviceStencilState* state, int stencilRef) = 0;
    virtual void SetSRGBWrite(bool enable) = 0;
    virtual bool GetSRGBWrite() = 0;
    virtual void SetUserBackfaceMode(bool enable) = 0;
    virtual void SetGlobalDrawFlag(bool enable) = 0;
    virtual bool GetGlobalDrawFlag() const = 0;

    // ---- Matrices -----------------------------------------------------------------------
    // SetWorldMatrix, then SetNormalizationBackface (type AND 3, bit 2).
    virtual void SetWorldMatrixAndType(const Matrix4x4f& matrix, int transformType);
    virtual void SetWorldMatrix(const Matrix4x4f& matrix) = 0;
    // Also vorna_MatrixV, vorna_MatrixVP = projection x view, and a world matrix of identity.
    virtual void SetViewMatrix(const Matrix4x4f& matrix) = 0;
    // Also glstate_matrix_projection.
    virtual void SetProjectionMatrix(const Matrix4x4f& matrix) = 0;
    // The world-view matrix (view x world), recomputed only when stale.
    virtual void GetMatrix(float out[16]) = 0;
    virtual const float* GetWorldMatrix() const = 0;
    virtual const float* GetViewMatrix() const = 0;
    virtual const float* GetProjectionMatrix() const = 0;
    virtual const float* GetDeviceProjectionMatrix() const = 0;
    // Stores (0, 0, 0, scale).
    virtual void SetInverseScale(float scale) { m_InverseScale = Vector4f(0.0f, 0.0f, 0.0f, scale); }
    virtual void SetNormalizationBackface(int mode, bool mirrored) = 0;

    // ---- Fixed function and viewport ------------------------------------------------------
    virtual void SetFixedFunctionLighting(bool lightingOn, bool separateSpecular, int colorMaterial) = 0;
    virtual void
    RecordSetMaterial(const Shadeline::VectorParam& ambient, const Shadeline::VectorParam& diffuse,
                      const Shadeline::VectorParam& specular, const Shadeline::VectorParam& emissive,
                      const Shadeline::FloatParam& shininess, const Shadeline::PropertySheet& sheet);
    // Shininess is clamped to 0..1 and multiplied by 128.
    virtual void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                             const float emissive[4], float shininess) = 0;
    virtual void RecordSetColor(const Shadeline::VectorParam& color, const Shadeline::PropertySheet& sheet);
    // Also the current immediate-mode colour.
    virtual void SetColor(const float color[4]) = 0;
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void GetViewport(int out[4]) const = 0;
    virtual void SetScissorRect(int x, int y, int width, int height) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual void GetScissorRect(int out[4]) const = 0;

    // ---- Texture combiners and textures ------------------------------------------------------
    // Null when the stages cannot be drawn.
    virtual TextureCombinersHandle* CreateTextureCombiners(int count, const Shadeline::TextureStage* stages,
                                                           const Shadeline::PropertySheet* sheet,
                                                           bool hasVertexColorOrLighting,
                                                           bool usesAddSpecular) = 0;
    // Frees the record and clears the handle.
    virtual void DeleteTextureCombiners(TextureCombinersHandle*& handle) = 0;
    virtual void SetTextureCombiners(TextureCombinersHandle* handle,
                                     const Shadeline::PropertySheet* sheet) = 0;
    // Nothing is sent when the unit already holds the texture.
    virtual void SetTexture(int shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                            float mipBias) = 0;
    virtual void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                                  bool hasMipMaps, int colorSpace) = 0;
    virtual void SetTextureTransform(int unit, int dimension, int texGen, bool identity,
                                     const float matrix[16]) = 0;
    virtual void ReservedHookA(int) = 0;
    // Copies the block's records and values into the device's current block.
    virtual void SetMaterialProperties(const MaterialPropertyBlock& block);

    // ---- Programs ---------------------------------------------------------------------
    // Recognises the text's kind, prints or records the messages of texts no device runs, and
    // returns null for every text this base cannot compile (the OpenGL ES devices make their GLSL
    // programs for "!!GLES" and "!!GLES3" texts).
    virtual GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output);
    virtual void SetShadersMainThread(Shadeline::SubProgram* const* subPrograms,
                                      const Shadeline::PropertySheet* sheet) = 0;
    virtual bool IsShaderActive(int shaderType) const = 0;
    virtual void DestroySubProgram(Shadeline::SubProgram* subProgram) = 0;
    // Null is allowed.
    virtual void DestroyGpuProgram(GpuProgram* program);
    virtual void RegisterConstantBuffer(int, int) {}

    // ---- Lights and fog ------------------------------------------------------------------
    // Lights from this index on are off (clamped to the light limit).
    virtual void DisableLights(int firstLight) = 0;
    // Indices above 3 are ignored.
    virtual void SetLight(int light, const VertexLightData& data) = 0;
    virtual void SetAmbient(const float color[4]) = 0;
    virtual void RecordEnableFog(int fogMode, const Shadeline::FloatParam& start,
                                 const Shadeline::FloatParam& end, const Shadeline::FloatParam& density,
                                 const Shadeline::VectorParam& color, const Shadeline::PropertySheet& sheet);
    virtual void EnableFog(const DeviceFogParams& fog) = 0;
    virtual void DisableFog() = 0;

    // ---- Buffers, skinning and batching ------------------------------------------------------
    // Links the new buffer at the end of the device's buffer list.
    virtual VBO* CreateVBO() = 0;
    virtual void DeleteVBO(VBO* buffer) = 0;
    // The device's single streaming buffer, made on first use.
    virtual DynamicVBO& GetDynamicVBO() = 0;
    virtual void BeginSkinning(int maxSkinCount);
    // Maps the target's first stream and queues a job; false (the record released) when it
    // cannot be mapped. The record must live until EndSkinning.
    virtual bool SkinMesh(SkinMeshInfo& skin, VBO* target);
    virtual void EndSkinning();
    virtual bool BeginStaticBatching(const VertexChannelBindings& channels, int topology);
    virtual void StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices,
                                 uint32_t firstIndexByte, uint32_t indexCount);
    virtual void EndStaticBatching(VBO& buffer, const Matrix4x4f& matrix, int transformType,
                                   int sourceChannels);
    virtual bool BeginDynamicBatching(const VertexChannelBindings& channels, uint32_t channelMask,
                                      uint32_t maxVertices, uint32_t maxIndices, int topology);
    virtual void DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices,
                                  uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices,
                                  uint32_t firstIndexByte, uint32_t indexCount);
    virtual void EndDynamicBatching(int transformType);
    virtual void DynamicBatchSprite(const Matrix4x4f* matrix, const SpriteVertex* vertices,
                                    uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount,
                                    uint32_t color);
    // One batch drawn outside the device.
    virtual void AddBatchingStats(int batchedTriangles, int batchedVertices, int batchedDrawCalls);
    // Null when the device cannot skin on the GPU.
    virtual GPUSkinningInfo* CreateGPUSkinningInfo() = 0;
    virtual void DeleteGPUSkinningInfo(GPUSkinningInfo* info) = 0;
    virtual void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) = 0;
    virtual void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices,
                                      const BoneInfluence* weights, bool dirty) = 0;
    virtual void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) = 0;

    // ---- Render surfaces --------------------------------------------------------------------
    virtual RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height,
                                                         int samples, int depth, int dimension, int format,
                                                         uint32_t createFlags) = 0;
    virtual RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height,
                                                         int samples, int dimension, int depthFormat,
                                                         uint32_t createFlags) = 0;
    // Null does nothing; the handle is cleared.
    virtual void DestroyRenderSurface(RenderSurfaceHandle& surface) = 0;
    // Counts a render-target change.
    virtual void SetRenderTargets(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                  int mipLevel, int cubeFace) = 0;
    virtual void SetRenderTargetsWithFlags(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                           int mipLevel, int cubeFace, uint32_t)
    {
        SetRenderTargets(count, colors, depth, mipLevel, cubeFace);
    }
    virtual void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) = 0;
    virtual void DiscardContents(RenderSurfaceHandle& surface) = 0;
    virtual void MarkActiveTarget() {}
    virtual void MarkSurface(RenderSurfaceHandle) {}
    virtual void ResolveDepthIntoTexture(RenderSurfaceHandle, RenderSurfaceHandle) {}
    virtual RenderSurfaceHandle GetActiveRenderColorSurface(int index) = 0;
    virtual RenderSurfaceHandle GetActiveRenderDepthSurface() = 0;
    virtual RenderSurfaceHandle GetBackBufferColorSurface() { return m_BackBufferColor; }
    virtual RenderSurfaceHandle GetBackBufferDepthSurface() { return m_BackBufferDepth; }
    virtual void SetBackBufferColorSurface(RenderSurfaceHandle surface) { m_BackBufferColor = surface; }
    virtual void SetBackBufferDepthSurface(RenderSurfaceHandle surface) { m_BackBufferDepth = surface; }
    // Neither size above the largest render texture.
    virtual bool IsRenderTargetSizeSupported(int width, int height) const;
    virtual void SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepMask) = 0;

    // ---- Texture IDs and uploads --------------------------------------------------------------
    // A new ID (the first is 11); IDs are never reused. Any thread.
    virtual TextureID CreateTextureID();
    virtual void FreeTextureID(TextureID) {}
    virtual intptr_t ResolveExternalTexture(intptr_t native) { return native; }
    // Records (or replaces) the native texture of an ID.
    virtual void RegisterNativeTexture(TextureID texture, intptr_t nativeTexture);
    // Creates or replaces a 2D texture with its mip chain; data holds dataSize bytes.
    virtual void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize,
                                 int width, int height, int format, int mipCount, uint32_t uploadFlags,
                                 int skipMipLevels, int usageMode, int colorSpace) = 0;
    virtual void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel,
                                        int x, int y, int width, int height, int format, int colorSpace) = 0;
    // Six faces of faceDataSize bytes each.
    virtual void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize,
                                   int size, int format, int mipCount, uint32_t uploadFlags,
                                   int colorSpace) = 0;
    virtual void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                 int depth, int format, int mipCount, uint32_t uploadFlags) = 0;
    // Forgets the texture in every unit holding it and in the native table; unknown IDs do
    // nothing.
    virtual void DeleteTexture(TextureID texture) = 0;
    virtual std::pair<int, int> ReservedPairQuery() { return {1, 1}; }
    virtual void ReservedHookB(int) {}

    // ---- Frames -----------------------------------------------------------------------
    virtual bool ShouldPresentImmediately() = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentToDisplay() = 0;
    virtual void PresentFrame(int) { PresentToDisplay(); }
    virtual bool IsValidState() = 0;
    virtual bool HandleInvalidState() { return true; }
    virtual void ReservedHookC(int) {}
    // Blocks until the GPU has finished all submitted work.
    virtual void FinishRendering() = 0;
    virtual uint32_t InsertCPUFence() { return 0; }
    virtual uint32_t GetNextCPUFence() { return 0; }
    virtual void WaitOnCPUFence(uint32_t) {}
    virtual void NotifyDisplayHookA(int) {}
    virtual void NotifyDisplayHookB(int) {}

    // ---- Immediate mode and readback ---------------------------------------------------------
    // A marker shape at a point: 0 a cube of half-edge size, 1 a dodecahedron whose inscribed
    // sphere has radius size; anything else logs "Unknown ImmediateShape".
    virtual void ImmediateShape(float x, float y, float z, float size, int shape);
    virtual void ImmediateVertex(float x, float y, float z) = 0;
    virtual void ImmediateNormal(float x, float y, float z) = 0;
    // Each channel clamped to 0..1.
    virtual void ImmediateColor(float r, float g, float b, float a) = 0;
    virtual void ImmediateTexCoordAll(float x, float y, float z) = 0;
    // Units 0..7; others log "Invalid unit for texcoord".
    virtual void ImmediateTexCoord(int unit, float x, float y, float z) = 0;
    virtual void ImmediateBegin(int primitiveType) = 0;
    virtual void ImmediateEnd() = 0;
    virtual bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba) = 0;
    virtual bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                               int destY) = 0;
    virtual void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y,
                                       int width, int height) = 0;
    // Right before every draw: uploads the values the bound programs need.
    virtual void BeforeDrawCall(bool immediateMode) = 0;
    virtual void ReservedHookD(int) {}
    virtual bool IsPositionNeededForTexGen(int unit) const = 0;
    virtual bool IsNormalNeededForTexGen(int unit) const = 0;
    virtual bool IsPositionNeededForAnyTexGen() const = 0;
    virtual bool IsNormalNeededForAnyTexGen() const = 0;
    virtual void ReservedHookE(int) {}

    // ---- Statistics and resources --------------------------------------------------------------
    virtual void ResetFrameStats();
    virtual void BeginFrameStats();
    virtual void EndFrameStats();
    virtual void SaveStats();
    virtual void RestoreStats();
    virtual void ReservedHookF(int) {}
    virtual void RecreateResources() = 0;
    virtual int GetDefaultRTFormat() const { return 0; }
    virtual int GetDefaultHDRRTFormat() const { return 2; }
    virtual int ReservedQueryA() { return 0; }
    // 0 when the ID has no native texture.
    virtual intptr_t GetNativeTexturePointer(TextureID) { return 0; }
    virtual intptr_t GetNativeTextureID(TextureID texture) { return LookUpNativeTexture(texture); }
    // Each registered render-event callback with the ID, between Begin- and EndPluginRendering.
    virtual void IssuePluginEvent(int eventID);
    virtual int CreateSecondaryID();
    virtual void FreeSecondaryID(int) {}

    // ---- Reserved ---------------------------------------------------------------------
    virtual void ReservedHookG(int) {}
    virtual void ReservedHookH(int) {}
    virtual void ReservedHookI(int) {}
    virtual void ReservedHookJ(int) {}
    virtual void ReservedHookK(int) {}
    virtual void ReservedHookL(int) {}
    virtual int ReservedQueryB() { return 0; }
    virtual void ReservedHookM(int) {}
    virtual void ReservedHookN(int) {}
    virtual void ReservedHookO(int) {}
    virtual void ReservedHookP(int) {}
    virtual void ReservedHookQ(int) {}
    virtual void ReservedHookR(int) {}
    virtual void ReservedHookS(int) {}
    virtual void ReservedHookT(int) {}
    virtual void ReservedHookU(int) {}
    virtual void ReservedHookV(int) {}
    // 1 before the second rendering of a frame drawn twice, 0 afterwards.
    virtual void SetStereoTarget(int) {}
    virtual int ReservedQueryC() { return 0; }
    virtual int SetCameraTargetDisplay(int) { return 0; }

    // ---- Non-virtual services ------------------------------------------------------------------
    bool GetFlipProjectionY() const { return m_FlipProjectionY; }
    // A sprite keeps the handle of the batch its geometry went into and gives it back when it goes;
    // neither OpenGL ES device keeps batches, so the handle is 0 and giving it back does nothing.
    int32_t GetBatchHandle() const { return 0; }
    void ReleaseBatchHandle(int32_t) {}
    // Writes the built-in vectors of light i (0-3) from the record, in view space.
    void SetVertexLightParams(int light, const VertexLightData& data);
    // Flag 4 re-uploads textures, 2 re-parses shaders, 1 releases render textures (in that order).
    void ReloadResources(uint32_t flags);
    // Every listed buffer re-creates its GPU objects, then the streaming buffer.
    void RecreateBuffers();
    // Every listed buffer forgets its GPU objects.
    void MarkAllBuffersLost();
    // The capacity of the static-batch index buffer.
    uint32_t GetStaticBatchIndexCapacity() const;
    // Bytes the dynamic batch keeps of last frame's objects to copy instead of transforming again.
    size_t GetDynamicBatchKeptBytes() const;

    int GetRenderer() const { return m_Renderer; }
    bool IsInsideFrame() const { return m_InsideFrame; }
    bool IsRecording() const { return m_IsRecording; }
    bool IsThreadable() const { return m_IsThreadable; }
    bool UsesOpenGLTextureCoords() const { return m_UsesOpenGLTextureCoords; }
    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    const GfxDeviceStats& GetFrameStats() const { return m_Stats; }
    const GfxDeviceStats& GetSavedStats() const { return m_SavedStats; }
    BuiltinShaderParamValues& GetBuiltinParamValues() { return m_BuiltinParamValues; }
    const BuiltinShaderParamValues& GetBuiltinParamValues() const { return m_BuiltinParamValues; }
    const DeviceFogParams& GetFogParams() const { return m_FogParams; }
    // The per-draw vector "vorna_Scale": (0, 0, LOD fade, inverse scale).
    const Vector4f& GetInverseScale() const { return m_InverseScale; }
    // The LOD fade of the object drawn next, after SetInverseScale.
    void SetPerDrawFade(float fade) { m_InverseScale.z = fade; }
    const MaterialPropertyBlock& GetCurrentMaterialProperties() const { return m_MaterialProperties; }
    RenderTexture* GetActiveRenderTexture() const { return m_ActiveRenderTexture; }
    void SetActiveRenderTexture(RenderTexture* texture) { m_ActiveRenderTexture = texture; }
    int GetBackBufferDepthFormat() const { return m_BackBufferDepthFormat; }
    void* GetOpaqueUserPointer() const { return m_OpaqueUserPointer; }
    // Both back-buffer surfaces at once (the display layer's entry).
    void SetBackBufferSurfaces(RenderSurfaceHandle color, RenderSurfaceHandle depth)
    {
        SetBackBufferColorSurface(color);
        SetBackBufferDepthSurface(depth);
    }
    // The live buffer objects, in creation order.
    ListElement& GetVBOList() { return m_VBOList; }
    // The largest render-texture side (the capabilities' limit).
    int GetMaxRenderTextureSize() const { return m_MaxRenderTextureSize; }
    // What the texture code reads: sizes, non-power-of-two support, 3D textures, formats.
    const GraphicsCaps& GetGraphicsCaps() const { return m_Caps; }
    GraphicsCaps& GetGraphicsCaps() { return m_Caps; }

    // The engine clock the frame statistics read; set once by the platform layer.
    typedef double (*FrameClock)();
    static void SetFrameClock(FrameClock clock);

  protected:
    // Zeroes both statistics' counters, the active render texture, the flags, the flip flag and
    // the back-buffer depth format; points the per-stage references at the default table.
    void ResetDeviceFlags();
    intptr_t LookUpNativeTexture(TextureID texture) const;
    void ForgetNativeTexture(TextureID texture);
    // Links a new buffer at the end of the list / unlinks it.
    void LinkVBO(VBO& buffer);
    void UnlinkVBO(VBO& buffer);
    // What every BeginFrame does first: the frame is open and the dynamic batch's copies of last
    // frame's objects are matched from the first again.
    void OpenFrame();
    // Sets the fog record (DisableFog: mode 0 and density 0).
    void StoreFogParams(const DeviceFogParams& fog) { m_FogParams = fog; }

    BuiltinShaderParamValues m_BuiltinParamValues;
    Vector4f m_InverseScale;
    DeviceFogParams m_FogParams;
    GfxDeviceStats m_Stats;
    GfxDeviceStats m_SavedStats;
    bool m_InsideFrame = false;
    bool m_IsRecording = false;
    bool m_IsThreadable = false;
    bool m_ReservedFlag = false;
    RenderTexture* m_ActiveRenderTexture = nullptr;
    BuiltinObjectParam m_DefaultObjectParams[kBuiltinObjectParamTableSize];
    const BuiltinObjectParam* m_StageObjectParams[kShaderTypeCount] = {};
    MaterialPropertyBlock m_MaterialProperties;
    bool m_FlipProjectionY = false;
    int m_Renderer = kGfxRendererNull;
    bool m_UsesOpenGLTextureCoords = false;
    bool m_ReservedCoordsFlag = false;
    void* m_OpaqueUserPointer = nullptr;
    int m_BackBufferDepthFormat = 0;
    RenderSurfaceHandle m_BackBufferColor = nullptr;
    RenderSurfaceHandle m_BackBufferDepth = nullptr;
    ListElement m_VBOList;
    int m_MaxRenderTextureSize = 16384;
    GraphicsCaps m_Caps;

  private:
    GfxDeviceInternal::BatchingState* m_Batching;
};

// A device whose programs are bound through pre-filled parameter buffers (the shader runtime's
// program binding) instead of SetShadersMainThread.
class GfxThreadableDevice : public GfxDevice
{
  public:
    GfxThreadableDevice() { m_IsThreadable = true; }

    // Logs "Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead".
    void SetShadersMainThread(Shadeline::SubProgram* const* subPrograms,
                              const Shadeline::PropertySheet* sheet) override;

    virtual void ReservedHookW(int) {}
    virtual bool IsThreadableReady() const { return true; }
    // Binds the fixed-function stages from resolved bindings and constant colours.
    virtual void SetTextureCombinersThreadable(TextureCombinersHandle* handle, const TexEnvBinding* bindings,
                                               const Vector4f* constantColors) = 0;
    // Programs, parameter sets and filled value buffers of the six stages (null where empty).
    virtual void SetShadersThreadable(GpuProgram* programs[kShaderTypeCount],
                                      const GpuProgramParamSet* params[kShaderTypeCount],
                                      const uint8_t* values[kShaderTypeCount]) = 0;
    virtual void CreateShaderParameters(Shadeline::SubProgram* subProgram, int fogMode) = 0;
    virtual int ReservedQueryD() { return 0; }
};

// On the executing device: SetTexture (fragment stage, the binding's texture, dimension from
// bits 0-3, mip bias), then for units 0-7 SetTextureTransform (texgen from bits 4-7, identity
// from bit 8, the matrix).
void SetTextureAndTransform(int unit, int samplerUnit, const TexEnvBinding& binding);

// The process-wide device. GetGfxDevice and PeekGfxDevice return the same pointer (the first
// asserts it is set); the executing device is the device, as rendering runs on the main thread.
GfxDevice& GetGfxDevice();
GfxDevice* PeekGfxDevice();
GfxDevice* GetGfxDevicePtr();
bool HasGfxDevice();
GfxDevice& GetExecutingGfxDevice();
GfxDevice* PeekExecutingGfxDevice();
// Takes ownership; replaces (and destroys) any earlier device. Null clears it.
void SetGfxDevice(GfxDevice* device);
void DestroyGfxDevice();

// Makes the main display's device through the installed creator (the platform layer's
// CreateDeviceForMainContext) and stores it; false when none could be made.
typedef GfxDevice* (*GfxDeviceCreator)();
void SetGfxDeviceCreator(GfxDeviceCreator creator);
bool CreateGraphicsDevice();

// Native plug-ins' render-event callbacks, run by IssuePluginEvent in registration order.
typedef void (*PluginRenderEventCallback)(int eventID);
void RegisterPluginRenderEventCallback(PluginRenderEventCallback callback);
void UnregisterPluginRenderEventCallback(PluginRenderEventCallback callback);
