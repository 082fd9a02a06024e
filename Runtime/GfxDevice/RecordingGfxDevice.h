/*
 * Turns device calls into lines of text while the class still acts as a GfxDeviceNull to its
 * callers. Calls arrive through the virtual overrides, and their lines gather in one vector that
 * the caller reads, joins into a single string or empties between runs. Objects that live at
 * varying addresses appear under a kind and a number, for which a map from address to name and a
 * set of counters are kept. Names and counters outlive a cleared trace, so the text of a later
 * pass depends on what was created before it.
 */
#pragma once

// A null device that also writes every operation that changes state or draws, one line each, in
// a stable text form: render loops and batching can be compared with golden draw traces before
// a GPU context exists. Queries are not written. State objects, surfaces, buffers and texture
// combiners are named by their creation order ("blend#1", "surface#2", "vbo#1", "combiners#1"),
// floats with %g. It does not set the recording flag of the device: the Record* operations keep
// their base behaviour.

#include "Runtime/GfxDevice/GfxDeviceNull.h"

#include <map>
#include <string>
#include <vector>

// The overrides repeat the base signatures, and the override keyword makes the build fail if one
// of them drifts, where it would otherwise become a new function that base callers never reach.
// Nothing declared here locks the vector or the maps, so calls on one device must not overlap,
// including those to the operations with Threadable in their names.
class RecordingGfxDevice : public GfxDeviceNull
{
  public:
    // A new device starts with an empty trace and empty maps, so numbering is per device: two
    // devices given the same calls can be compared although their objects lie at different
    // addresses.
    RecordingGfxDevice() = default;

    // Returns the live vector, not a copy. Later operations show up through the same reference,
    // and iterators or references to single lines can become invalid when the vector grows or is
    // cleared. Copy it to keep a snapshot.
    const std::vector<std::string>& GetTrace() const { return m_Trace; }
    // The trace, each line followed by a line feed.
    std::string GetTraceText() const;
    // Empties the lines but leaves m_Names and m_Counters alone, so living objects keep their
    // names. If blend#1 and blend#2 exist when the trace is cleared, the next new one is blend#3,
    // not blend#1. Use a fresh device where numbering has to restart.
    void ClearTrace() { m_Trace.clear(); }

    void InvalidateState() override;
    void BeginPluginRendering() override;
    void EndPluginRendering() override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetFlipProjectionY(bool flip) override;
    const DeviceBlendState* CreateBlendState(const GfxBlendStateDesc& desc) override;
    const DeviceDepthState* CreateDepthState(const GfxDepthStateDesc& desc) override;
    const DeviceStencilState* CreateStencilState(const GfxStencilStateDesc& desc) override;
    const DeviceRasterState* CreateRasterState(const GfxRasterStateDesc& desc) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool enable) override;
    void SetUserBackfaceMode(bool enable) override;
    void SetGlobalDrawFlag(bool enable) override;
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void SetInverseScale(float scale) override;
    void SetNormalizationBackface(int mode, bool mirrored) override;
    void SetFixedFunctionLighting(bool lightingOn, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                     const float emissive[4], float shininess) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    TextureCombinersHandle* CreateTextureCombiners(int count, const Shadeline::TextureStage* stages,
                                                   const Shadeline::PropertySheet* sheet,
                                                   bool hasVertexColorOrLighting,
                                                   bool usesAddSpecular) override;
    // The handle is a reference to the caller's pointer, so the call can change it. The address
    // serves as the key in m_Names, so it has to be read before anything overwrites the pointer.
    void DeleteTextureCombiners(TextureCombinersHandle*& handle) override;
    void SetTextureCombiners(TextureCombinersHandle* handle, const Shadeline::PropertySheet* sheet) override;
    void SetTexture(int shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                    float mipBias) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                          bool hasMipMaps, int colorSpace) override;
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity,
                             const float matrix[16]) override;
    void SetMaterialProperties(const MaterialPropertyBlock& block) override;
    // Programs are not among the named kinds. A line that printed the pointer would differ from
    // run to run and could not match a golden trace.
    GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) override;
    void DestroyGpuProgram(GpuProgram* program) override;
    void DestroySubProgram(Shadeline::SubProgram* subProgram) override;
    void DisableLights(int firstLight) override;
    void SetLight(int light, const VertexLightData& data) override;
    void SetAmbient(const float color[4]) override;
    void EnableFog(const DeviceFogParams& fog) override;
    void DisableFog() override;
    VBO* CreateVBO() override;
    // Once a buffer is gone the allocator may hand its address to another object, so a name must
    // not stay tied to that address after deletion.
    void DeleteVBO(VBO* buffer) override;
    void BeginSkinning(int maxSkinCount) override;
    bool SkinMesh(SkinMeshInfo& skin, VBO* target) override;
    void EndSkinning() override;
    // The result can steer the caller: another value may change which batching calls follow, and
    // with them the trace.
    bool BeginStaticBatching(const VertexChannelBindings& channels, int topology) override;
    void StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices,
                         uint32_t firstIndexByte, uint32_t indexCount) override;
    void EndStaticBatching(VBO& buffer, const Matrix4x4f& matrix, int transformType,
                           int sourceChannels) override;
    bool BeginDynamicBatching(const VertexChannelBindings& channels, uint32_t channelMask,
                              uint32_t maxVertices, uint32_t maxIndices, int topology) override;
    void DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices, uint32_t firstVertex,
                          uint32_t vertexCount, const uint16_t* indices, uint32_t firstIndexByte,
                          uint32_t indexCount) override;
    void EndDynamicBatching(int transformType) override;
    // The matrix is a pointer here, while DynamicBatchMesh takes a reference, so the type allows
    // null.
    void DynamicBatchSprite(const Matrix4x4f* matrix, const SpriteVertex* vertices, uint32_t vertexCount,
                            const uint16_t* indices, uint32_t indexCount, uint32_t color) override;
    void AddBatchingStats(int batchedTriangles, int batchedVertices, int batchedDrawCalls) override;
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                 int depth, int dimension, int format,
                                                 uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                 int dimension, int depthFormat,
                                                 uint32_t createFlags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    void SetRenderTargets(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          int cubeFace) override;
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void DiscardContents(RenderSurfaceHandle& surface) override;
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
    void BeginFrame() override;
    void EndFrame() override;
    void PresentToDisplay() override;
    void FinishRendering() override;
    void ImmediateShape(float x, float y, float z, float size, int shape) override;
    void ImmediateBegin(int primitiveType) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    void ResetFrameStats() override;
    void SaveStats() override;
    void RestoreStats() override;
    void RecreateResources() override;
    void IssuePluginEvent(int eventID) override;
    void SetTextureCombinersThreadable(TextureCombinersHandle* handle, const TexEnvBinding* bindings,
                                       const Vector4f* constantColors) override;
    void SetShadersThreadable(GpuProgram* programs[kShaderTypeCount],
                              const GpuProgramParamSet* params[kShaderTypeCount],
                              const uint8_t* values[kShaderTypeCount]) override;
    void CreateShaderParameters(Shadeline::SubProgram* subProgram, int fogMode) override;
    void OnDraw(const DrawRecord& draw) override;

  private:
    // The attribute lets GCC and Clang check the arguments against the format. Its indices are 2
    // and 3 because the hidden this pointer counts as argument 1. A std::string must go in as
    // c_str(). With %g a float keeps six significant digits, so 1234567 is written as 1.23457e+06
    // and smaller differences vanish from the trace.
    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Returns by value, so NameOf(...).c_str() is good inside a single Write call, but the pointer
    // dangles if stored beyond that statement.
    std::string NameOf(const char* kind, const void* object);
    std::string NameNew(const char* kind, const void* object);
    // Erasing an address that has no entry does nothing. The counters stay as they are, so a
    // number is not given back: after vbo#1 is forgotten, the next buffer is vbo#2 even at the
    // same address.
    void Forget(const void* object) { m_Names.erase(object); }

    // One entry per line, without the line feed, which GetTraceText adds. It grows until
    // ClearTrace is called.
    std::vector<std::string> m_Trace;
    // Keys are plain addresses that are neither owned nor dereferenced. All kinds share the map,
    // so an address holds one name at a time. Its order follows the addresses and varies between
    // runs, so walking it must not decide the order of trace lines.
    std::map<const void*, std::string> m_Names;
    // Keyed by kind, so each kind counts on its own: a first buffer is vbo#1 however many blend
    // states came before. A kind not yet seen starts from 0 when read through operator[].
    std::map<std::string, int> m_Counters;
};
