/*
 * Forwards device calls through m_Gles to the shared core, and answers requests without an effect
 * here with empty bodies or constants. Some calls come back: while applying combiners or flushing
 * a full immediate batch, the core calls SetTexture, SetTextureTransform or ImmediateEnd on its
 * device. Matrix setters depend on order, because the core's SetViewMatrix reads the current
 * projection and resets the world matrix: set projection, then view, then world. Native texture
 * lookups are the exception to the forwarding, as they use functions called on the device itself.
 */
#pragma once
// What the OpenGL ES 2.0 and 3.0 devices do alike, done by their GlesDeviceCore: state objects,
// matrices, fixed-function state, texture combiners and uploads, the bound program and immediate
// vertices. Each device owns its core (made after the members it needs) and hands it here, where
// only the reference is kept until the device is gone.

#include "Runtime/GfxDevice/GLES20/GlesDeviceCore.h"
#include "Runtime/GfxDevice/GfxDevice.h"

// The class adds no state beyond the reference, so a derived device can mix these overrides with
// its own. An override placed here changes both devices at once; behaviour that differs between
// them belongs in the derived class or behind the core's renderer value.
class GlesCoreDevice : public GfxThreadableDevice
{
  public:
    // Besides forgetting cached values, the core sends a few defaults at once (front face,
    // attribute mask, depth state), so this needs a current GL context.
    void InvalidateState() override { m_Gles.InvalidateState(); }
    // A plug-in's GL calls follow the device's; only afterwards is the state forgotten.
    void BeginPluginRendering() override {}
    // Render targets keep the GL row order on these devices: no flipped projection, ever.
    void SetFlipProjectionY(bool) override {}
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
    // Neither request has a GL side on these devices.
    void SetSRGBWrite(bool) override {}
    // Constant because SetSRGBWrite above discards its argument; a caller that saves and restores
    // the value always gets false back.
    bool GetSRGBWrite() override { return false; }
    void SetUserBackfaceMode(bool enable) override { m_Gles.SetUserBackfaceMode(enable); }
    void SetGlobalDrawFlag(bool) override {}
    bool GetGlobalDrawFlag() const override { return false; }
    void SetWorldMatrix(const Matrix4x4f& matrix) override { m_Gles.SetWorldMatrix(matrix); }
    void SetViewMatrix(const Matrix4x4f& matrix) override { m_Gles.SetViewMatrix(matrix); }
    void SetProjectionMatrix(const Matrix4x4f& matrix) override { m_Gles.SetProjectionMatrix(matrix); }
    // Gives view times world, which the core multiplies on demand after either matrix changed;
    // that is why this getter is not const.
    void GetMatrix(float out[16]) override { m_Gles.GetMatrix(out); }
    const float* GetWorldMatrix() const override { return m_Gles.GetWorldMatrix(); }
    // The pointer leads into the core's built-in shader values and not to a copy, so its contents
    // change with the next SetViewMatrix.
    const float* GetViewMatrix() const override { return m_Gles.GetViewMatrix(); }
    const float* GetProjectionMatrix() const override { return m_Gles.GetProjectionMatrix(); }
    // Same matrix as GetProjectionMatrix: with no flip there is no separate device version to
    // keep.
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
    // The property sheet and both flags are dropped, since properties are looked up when the
    // combiners are applied. The result is null when the stages would need more vertex attributes
    // than the device allows, so callers must check it.
    TextureCombinersHandle* CreateTextureCombiners(int count, const Shadeline::TextureStage* stages,
                                                   const Shadeline::PropertySheet*, bool, bool) override
    {
        return m_Gles.CreateTextureCombiners(count, stages);
    }
    // Takes the handle by reference because the core sets the caller's pointer to null; a second
    // call with the same variable then does nothing.
    void DeleteTextureCombiners(TextureCombinersHandle*& handle) override
    {
        m_Gles.DeleteTextureCombiners(handle);
    }
    // Resolves textures and colours from the sheet on the spot, then follows the same path as
    // SetTextureCombinersThreadable. A null handle leaves the current state as it is.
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
    // The shader type is ignored: the core has one answer for the whole bound program, not one for
    // each stage.
    bool IsShaderActive(int) const override { return m_Gles.IsShaderActive(); }
    // A static call, so destroying a subprogram does not go through this device's own core
    // instance.
    void DestroySubProgram(Shadeline::SubProgram* subProgram) override
    {
        GlesDeviceCore::DestroySubProgram(subProgram);
    }
    void DisableLights(int firstLight) override { m_Gles.DisableLights(firstLight); }
    // Sets the parameters of one slot without raising the number of active lights; that number
    // comes from DisableLights, so both calls are needed to light with a new slot.
    void SetLight(int light, const VertexLightData& data) override { m_Gles.SetLight(light, data); }
    void SetAmbient(const float color[4]) override { m_Gles.SetAmbient(color); }
    void EnableFog(const DeviceFogParams& fog) override { m_Gles.EnableFog(fog); }
    void DisableFog() override { m_Gles.DisableFog(); }
    // A surface keeps the flags it was made with (its automatic mip maps among them).
    void SetSurfaceFlags(RenderSurfaceHandle, uint32_t, uint32_t) override {}
    // The two unnamed arguments go no further than this signature; the core gets the skipped mip
    // level count and colour space, but not those.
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
        // The native pointer entry is dropped only if the core reports true, so a false result
        // leaves the entry in place for GetNativeTexturePointer.
        if (m_Gles.DeleteTexture(texture))
            ForgetNativeTexture(texture);
    }
    bool ShouldPresentImmediately() override { return true; }
    void PresentToDisplay() override { m_Gles.PresentToDisplay(); }
    bool IsValidState() override { return true; }
    void FinishRendering() override { GlesDeviceCore::FinishRendering(); }
    // May draw: when the core's batch is full it calls ImmediateEnd on the device before storing
    // this vertex. Colour, normal and texture coordinates must be set before the vertex they
    // belong to.
    void ImmediateVertex(float x, float y, float z) override { m_Gles.ImmediateVertex(x, y, z); }
    void ImmediateNormal(float x, float y, float z) override { m_Gles.ImmediateNormal(x, y, z); }
    void ImmediateColor(float r, float g, float b, float a) override { m_Gles.ImmediateColor(r, g, b, a); }
    void ImmediateTexCoordAll(float x, float y, float z) override { m_Gles.ImmediateTexCoordAll(x, y, z); }
    void ImmediateTexCoord(int unit, float x, float y, float z) override
    {
        m_Gles.ImmediateTexCoord(unit, x, y, z);
    }
    void ImmediateBegin(int primitiveType) override { m_Gles.ImmediateBegin(primitiveType); }
    // These four queries answer false while a shader is active, since texture coordinate
    // generation belongs to the fixed-function path.
    bool IsPositionNeededForTexGen(int unit) const override { return m_Gles.IsPositionNeededForTexGen(unit); }
    bool IsNormalNeededForTexGen(int unit) const override { return m_Gles.IsNormalNeededForTexGen(unit); }
    bool IsPositionNeededForAnyTexGen() const override { return m_Gles.IsPositionNeededForAnyTexGen(); }
    bool IsNormalNeededForAnyTexGen() const override { return m_Gles.IsNormalNeededForAnyTexGen(); }
    intptr_t GetNativeTexturePointer(TextureID texture) override { return LookUpNativeTexture(texture); }
    // Takes bindings and colours already resolved, one for each stage, so no property sheet is
    // read here. A null handle switches all units off, unlike in SetTextureCombiners.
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

  protected:
    // If the core is a member of the derived device, it is not yet constructed when this runs,
    // because bases are built before members. Binding the reference is allowed then, but calling
    // through it is not; the same holds in this class's destructor, which runs after the core is
    // gone.
    explicit GlesCoreDevice(GlesDeviceCore& core) : m_Gles(core) {}

    // Not owned. Derived devices reach the shared state through it as well, and being a reference
    // it cannot be pointed at another core later.
    GlesDeviceCore& m_Gles;
};
