/*
 * Answers the renderer interface from plain member variables: setters write them, and the matching
 * getters and the queries late in the public section read them back. State objects take a longer
 * way: a create call turns a description into an immutable object, and a later set call takes that
 * object's pointer, for blend and stencil together with a reference value. Draws made through the
 * device's buffers or immediate mode meet in one virtual method, OnDraw, where a derived device
 * can see them. Work that would need real pixels or a GPU, such as skinning, resolves and
 * readback, is empty or reports failure.
 */
#pragma once

// The device that renders nothing: renderer kind 4, every program source accepted, frames
// presented at once. It keeps the state a renderer can query back (matrices, viewport, scissor,
// texture units, bound programs, state objects, render targets), counts draws in the statistics
// and keeps buffers and textures as CPU records. It reports every texture format, full
// non-power-of-two support and 3D textures. Headless runs and tests use it; the recording device
// derives from it.

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceStateCache.h"

#include <map>
#include <memory>
#include <vector>

class NullDynamicVBO;

// A derived device can read the current state objects directly, because those members are
// protected. Matrices, texture units and immediate-mode data are private, so it reaches them
// through the public getters or by overriding the virtual setters.
class GfxDeviceNull : public GfxThreadableDevice
{
  public:
    // What the device keeps of an uploaded texture.
    struct TextureRecord
    {
        int dimension = 0;
        int width = 0;
        int height = 0;
        // Starts at one rather than zero so that width * height * depth also holds for a flat
        // texture: 64 x 32 x 1 gives 2048 texels.
        int depth = 1;
        int format = 0;
        int mipCount = 0;
        int dataSize = 0;
    };
    struct TextureUnitState
    {
        TextureID texture = 0;
        int dimension = 0;
        float mipBias = 0.0f;
        int texGen = 0;
        // Starts true, in agreement with the identity matrix below, so a unit that was never given
        // a transform reads as untransformed by either field.
        bool identityMatrix = true;
        float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    };
    // One draw as the buffers and immediate mode report it.
    struct DrawRecord
    {
        const char* kind; // "DrawVBO", "DrawCustomIndexed", "DrawChunk", "Immediate"
        // Has to be read together with kind: the number comes from a different enumeration for
        // chunks, so equal values in two records name the same topology only when both are chunks
        // or neither is.
        int topology;     // GfxPrimitiveType, or the streaming render mode for chunks
        int indexCount;
        int vertexCount;
        int primitiveCount;
        uint32_t channelMask;      // streaming chunks; else the bindings' source mask
        // This pointer and the two below are plain addresses, and the record keeps nothing alive
        // through them. A handler that stores draws for later must copy the indices and positions
        // it wants instead of keeping the record alone.
        const uint16_t* indices;   // the drawn indices (null when not indexed)
        const void* buffer;        // the buffer drawn from, null for chunks and immediate mode
        const Vector3f* positions; // immediate mode: the vertices drawn
    };

    GfxDeviceNull();
    // Declared here and defined elsewhere because NullDynamicVBO is only forward declared in this
    // header. The unique_ptr member needs the complete type to delete it, so a destructor
    // defaulted inside the class would not compile for users of the header.
    ~GfxDeviceNull() override;

    void InvalidateState() override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    const DeviceBlendState* CreateBlendState(const GfxBlendStateDesc& desc) override;
    const DeviceDepthState* CreateDepthState(const GfxDepthStateDesc& desc) override;
    const DeviceStencilState* CreateStencilState(const GfxStencilStateDesc& desc) override;
    const DeviceRasterState* CreateRasterState(const GfxRasterStateDesc& desc) override;
    // The alpha reference travels beside the object, as the stencil reference does in
    // SetStencilState. The same pointer with another reference is therefore still a change: a set
    // with 0.5 after one with 0.25 must not be taken for a repeat.
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    // This setter and the two other inline flag setters below only store their value. They leave
    // m_StateChanges alone, so the change counter says nothing about them.
    void SetSRGBWrite(bool enable) override { m_SRGBWrite = enable; }
    bool GetSRGBWrite() override { return m_SRGBWrite; }
    void SetUserBackfaceMode(bool enable) override { m_UserBackfaceMode = enable; }
    void SetGlobalDrawFlag(bool enable) override { m_GlobalDrawFlag = enable; }
    bool GetGlobalDrawFlag() const override { return m_GlobalDrawFlag; }

    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetMatrix(float out[16]) override;
    // Gives out the address of the device's own matrix, not a copy. A caller that needs the old
    // value after a later SetWorldMatrix has to copy the 16 floats first.
    const float* GetWorldMatrix() const override { return m_WorldMatrix.GetPtr(); }
    const float* GetViewMatrix() const override;
    const float* GetProjectionMatrix() const override { return m_ProjectionMatrix.GetPtr(); }
    // The same pointer as GetProjectionMatrix returns: no conversion to a device clip space takes
    // place here, so code comparing the two sees identical matrices.
    const float* GetDeviceProjectionMatrix() const override { return m_ProjectionMatrix.GetPtr(); }
    void SetNormalizationBackface(int mode, bool mirrored) override;

    void SetFixedFunctionLighting(bool lightingOn, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                     const float emissive[4], float shininess) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int out[4]) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    // Clears only the flag and leaves m_ScissorRect as it was. Read IsScissorEnabled before
    // relying on GetScissorRect, since a stored rectangle alone does not mean that it applies.
    void DisableScissor() override { m_ScissorEnabled = false; }
    bool IsScissorEnabled() const override { return m_ScissorEnabled; }
    void GetScissorRect(int out[4]) const override;

    TextureCombinersHandle* CreateTextureCombiners(int count, const Shadeline::TextureStage* stages,
                                                   const Shadeline::PropertySheet* sheet,
                                                   bool hasVertexColorOrLighting,
                                                   bool usesAddSpecular) override;
    // Takes the caller's pointer by reference, so the call can change the caller's variable as
    // well as the object. Other copies of the handle are not reached by that.
    void DeleteTextureCombiners(TextureCombinersHandle*& handle) override;
    void SetTextureCombiners(TextureCombinersHandle* handle, const Shadeline::PropertySheet* sheet) override;
    void SetTexture(int shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                    float mipBias) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                          bool hasMipMaps, int colorSpace) override;
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity,
                             const float matrix[16]) override;
    void ReservedHookA(int) override {}

    // Passes both arguments on unchanged. The class name in the call makes it non-virtual; a plain
    // call would come back to this override and recurse without end.
    void SetShadersMainThread(Shadeline::SubProgram* const* subPrograms,
                              const Shadeline::PropertySheet* sheet) override
    {
        GfxThreadableDevice::SetShadersMainThread(subPrograms, sheet);
    }
    bool IsShaderActive(int shaderType) const override;
    void DestroySubProgram(Shadeline::SubProgram* subProgram) override;

    void DisableLights(int firstLight) override;
    void SetLight(int light, const VertexLightData& data) override;
    void SetAmbient(const float color[4]) override;
    void EnableFog(const DeviceFogParams& fog) override { StoreFogParams(fog); }
    void DisableFog() override;

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* buffer) override;
    DynamicVBO& GetDynamicVBO() override;
    // Null tells the caller that it gets no GPU skinning object. The four calls below ignore their
    // arguments, so the null can be handed back to them, but no vertex is ever skinned by them.
    GPUSkinningInfo* CreateGPUSkinningInfo() override { return nullptr; }
    void DeleteGPUSkinningInfo(GPUSkinningInfo*) override {}
    void SkinOnGPU(GPUSkinningInfo*, bool) override {}
    void UpdateSkinSourceData(GPUSkinningInfo*, const void*, const BoneInfluence*, bool) override {}
    void UpdateSkinBonePoses(GPUSkinningInfo*, int, const Matrix4x4f*) override {}

    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                 int depth, int dimension, int format,
                                                 uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                 int dimension, int depthFormat,
                                                 uint32_t createFlags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    void SetRenderTargets(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          int cubeFace) override;
    // Neither surface is changed, so code that resolves and then reads the destination's state
    // finds it as it was before the call.
    void ResolveColorSurface(RenderSurfaceHandle, RenderSurfaceHandle) override {}
    void DiscardContents(RenderSurfaceHandle&) override {}
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override { return m_ActiveDepthSurface; }
    void SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepMask) override;

    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width,
                         int height, int format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                         int usageMode, int colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                int y, int width, int height, int format, int colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                           int format, int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                         int depth, int format, int mipCount, uint32_t uploadFlags) override;
    void DeleteTexture(TextureID texture) override;

    bool ShouldPresentImmediately() override { return true; }
    // Opening goes through the shared OpenFrame, while closing below only drops the inside-frame
    // flag. Ending a frame does not present it: m_PresentedFrames is not touched there, and
    // PresentToDisplay is a call of its own.
    void BeginFrame() override { OpenFrame(); }
    void EndFrame() override { m_InsideFrame = false; }
    // Runs the presented-frame hook, as the OpenGL ES devices do.
    void PresentToDisplay() override;
    // The answer is constant because there is no graphics context here that could be lost.
    // FinishRendering is empty for a similar reason: no GPU work is queued that a caller could
    // wait for.
    bool IsValidState() override { return true; }
    void FinishRendering() override {}

    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(int primitiveType) override;
    void ImmediateEnd() override;
    // Nothing is rendered, so nothing can be read back.
    bool CaptureScreenshot(int, int, int, int, uint8_t*) override { return false; }
    // The image reference is left untouched on this failure, so a caller that ignores the result
    // goes on with whatever the image held before.
    bool ReadbackImage(ImageReference&, int, int, int, int, int, int) override { return false; }
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    void BeforeDrawCall(bool) override {}
    bool IsPositionNeededForTexGen(int unit) const override;
    bool IsNormalNeededForTexGen(int unit) const override;
    bool IsPositionNeededForAnyTexGen() const override;
    bool IsNormalNeededForAnyTexGen() const override;
    void RecreateResources() override;
    intptr_t GetNativeTexturePointer(TextureID texture) override { return LookUpNativeTexture(texture); }

    void SetTextureCombinersThreadable(TextureCombinersHandle* handle, const TexEnvBinding* bindings,
                                       const Vector4f* constantColors) override;
    // The bounds in these array parameters are not enforced, since the compiler treats them as
    // pointers. Each caller must supply kShaderTypeCount entries, indexed by shader type in the
    // same way across the three arrays.
    void SetShadersThreadable(GpuProgram* programs[kShaderTypeCount],
                              const GpuProgramParamSet* params[kShaderTypeCount],
                              const uint8_t* values[kShaderTypeCount]) override;
    void CreateShaderParameters(Shadeline::SubProgram* subProgram, int fogMode) override;

    // Queries of the kept state.
    const DeviceBlendState* GetCurrentBlendState() const { return m_BlendState; }
    float GetCurrentAlphaRef() const { return m_AlphaRef; }
    const DeviceDepthState* GetCurrentDepthState() const { return m_DepthState; }
    const DeviceStencilState* GetCurrentStencilState() const { return m_StencilState; }
    const DeviceRasterState* GetCurrentRasterState() const { return m_RasterState; }
    // The index is not checked: unit must lie between 0 and kMaxSupportedTextureUnits - 1. The
    // reference shows the live unit, so later texture calls change what it reads.
    const TextureUnitState& GetTextureUnit(int unit) const { return m_TextureUnits[unit]; }
    const TextureRecord* FindTexture(TextureID texture) const;
    // Points to the four live components, which later immediate-mode colour calls may overwrite;
    // copy them to compare colours across calls.
    const float* GetImmediateColor() const { return m_ImmediateColor; }
    int GetPresentedFrameCount() const { return m_PresentedFrames; }
    int GetEnabledLightCount() const { return m_EnabledLights; }
    size_t GetStateObjectCount() const;
    // How many values of the last SetBlendState/SetDepthState/... reached the "API": a repeated
    // setter sends nothing.
    int GetStateChangeCount() const { return m_StateChanges; }

    // Called by the device's buffers and immediate mode for every draw; counts it.
    virtual void OnDraw(const DrawRecord& draw);

  protected:
    // The texture unit's binding from a resolved binding (SetTextureAndTransform on this device).
    void BindTextureUnit(int unit, const TexEnvBinding& binding);

    // Raw pointers to immutable objects. The cache returns one address for equal descriptions, so
    // comparing pointers is enough to recognise a repeated state, without looking at the fields.
    // The references beside them need a comparison of their own.
    const DeviceBlendState* m_BlendState = nullptr;
    float m_AlphaRef = 0.0f;
    const DeviceDepthState* m_DepthState = nullptr;
    const DeviceStencilState* m_StencilState = nullptr;
    int m_StencilRef = 0;
    const DeviceRasterState* m_RasterState = nullptr;
    int m_StateChanges = 0;

  private:
    void ImmediateFlushVertices();

    // With the OpenGL ES 2.0 tables, so the objects read as that device's would.
    GfxDeviceStateCache m_StateCache{kGfxStateTablesGLES20};
    bool m_SRGBWrite = false;
    bool m_UserBackfaceMode = false;
    bool m_GlobalDrawFlag = false;

    Matrix4x4f m_WorldMatrix;
    Matrix4x4f m_ProjectionMatrix;
    Matrix4x4f m_WorldViewMatrix;
    // Starts true because the combined matrix above has not been worked out yet. A change to
    // either of its inputs has to raise the flag again, or a reader would be given the product of
    // old matrices.
    bool m_WorldViewStale = true;
    int m_NormalizationMode = 0;
    bool m_Mirrored = false;
    bool m_LightingOn = false;
    bool m_SeparateSpecular = false;
    int m_ColorMaterial = 0;
    int m_EnabledLights = 0;

    int m_Viewport[4] = {};
    int m_ScissorRect[4] = {};
    bool m_ScissorEnabled = false;

    TextureUnitState m_TextureUnits[kMaxSupportedTextureUnits];
    uint32_t m_TexGenPositionMask = 0;
    uint32_t m_TexGenNormalMask = 0;
    int m_ActiveTextureUnits = kMaxSupportedTextureUnits;
    // An ordered map keeps its nodes in place, so a pointer to one record survives the upload of
    // other textures and ends only when its own entry is erased.
    std::map<TextureID, TextureRecord> m_Textures;
    // Raw pointers that start null and do not keep a program alive. A program that is destroyed
    // while bound has to leave its slot, or the slot would point to freed memory.
    GpuProgram* m_BoundPrograms[kShaderTypeCount] = {};

    // Room for eight colour surfaces, so a valid index runs from 0 to 7. Slots start null, meaning
    // that no surface is set there.
    RenderSurfaceHandle m_ActiveColorSurfaces[8] = {};
    RenderSurfaceHandle m_ActiveDepthSurface = nullptr;

    // Starts at -1, before any ImmediateBegin has chosen a primitive type.
    int m_ImmediatePrimitive = -1;
    float m_ImmediateNormal[3] = {};
    // Opaque white, so vertices sent before the first colour call have a defined colour.
    float m_ImmediateColor[4] = {1, 1, 1, 1};
    float m_ImmediateTexCoords[kMaxSupportedTextureCoords][3] = {};
    // Growing the vector can move its storage, so a pointer to its elements holds only until the
    // next vertex is added.
    std::vector<Vector3f> m_ImmediateVertices;

    // Members are destroyed in reverse order of declaration, so this buffer goes before the
    // texture records and the state cache, which are still intact while its destructor runs.
    std::unique_ptr<NullDynamicVBO> m_DynamicVBO;
    int m_PresentedFrames = 0;
};
