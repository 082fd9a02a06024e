#pragma once
// What the OpenGL ES 2.0 and 3.0 devices share, held by each as a member: the GL state shadows
// (so unchanged state sends nothing), the state objects, matrices and fixed-function state, the
// fixed-function programs generated for that state, the texture units and texture uploads, the
// bound GLSL program with its values, and the immediate-mode vertices. Each device forwards the
// operations it does like the other to it and does the rest itself (render targets, buffers,
// where immediate vertices are drawn from, binding a texture to a unit). One per device, main
// thread, with the device's context current.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/GLES20/FixedFunctionGLES.h"
#include "Runtime/GfxDevice/GfxDeviceStateCache.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BuiltinShaderParamValues;
class ConstantBufferCache;
class GfxDevice;
class GlslGpuProgramGLES;
class GpuProgram;
class GpuProgramParamSet;
class MaterialPropertyBlock;
namespace Shadeline
{
class PropertySheet;
class SubProgram;
struct TextureStage;
} // namespace Shadeline

class GlesDeviceCore
{
  public:
    // The parts of the device's base state the shared code reads and writes.
    struct BaseState
    {
        GfxDevice& device;
        BuiltinShaderParamValues& values;
        DeviceFogParams& fog;
        MaterialPropertyBlock& properties;
        GfxDeviceStats& stats;
        const Vector4f& inverseScale;
    };
    // Before attributes are pointed or enabled outside a vertex array object; null where the
    // context has none (OpenGL ES 2.0).
    typedef void (*BindDefaultVertexArrayFunction)();

    // constantBuffers: the uniform blocks of the device's programs (null on OpenGL ES 2.0, whose
    // programs have none).
    GlesDeviceCore(const BaseState& base, int renderer, ConstantBufferCache* constantBuffers,
                   BindDefaultVertexArrayFunction bindDefaultVertexArray);
    ~GlesDeviceCore();
    GlesDeviceCore(const GlesDeviceCore&) = delete;
    GlesDeviceCore& operator=(const GlesDeviceCore&) = delete;

    // ---- State ------------------------------------------------------------------------------
    // Every shadow unknown, the fixed-function built-ins reset, depth test and writes off.
    void InvalidateState();
    // The active target must be bound already.
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil);
    const DeviceBlendState* CreateBlendState(const GfxBlendStateDesc& desc);
    const DeviceDepthState* CreateDepthState(const GfxDepthStateDesc& desc);
    const DeviceStencilState* CreateStencilState(const GfxStencilStateDesc& desc);
    const DeviceRasterState* CreateRasterState(const GfxRasterStateDesc& desc);
    // depthOnlyTarget: the active colour target holds no colour, so nothing may write colour;
    // multisampledTarget: it is multisampled (a 2.0 driver quirk wants full masks there).
    void SetBlendState(const DeviceBlendState* state, float alphaRef, bool depthOnlyTarget,
                       bool multisampledTarget = false);
    // A new render target asks for the colour mask again.
    void ForgetAppliedBlend() { m_AppliedBlend = nullptr; }
    void SetRasterState(const DeviceRasterState* state);
    void SetDepthState(const DeviceDepthState* state);
    void SetStencilState(const DeviceStencilState* state, int stencilRef);
    void SetUserBackfaceMode(bool enable);
    void SetNormalizationBackface(int mode, bool mirrored);

    // ---- Matrices ---------------------------------------------------------------------------
    void SetWorldMatrix(const Matrix4x4f& matrix);
    void SetViewMatrix(const Matrix4x4f& matrix);
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void GetMatrix(float out[16]);
    const float* GetWorldMatrix() const { return m_World.GetPtr(); }
    const float* GetViewMatrix() const;
    const float* GetProjectionMatrix() const { return m_Projection.GetPtr(); }

    // ---- Fixed function, viewport and scissor -------------------------------------------------
    void SetFixedFunctionLighting(bool lightingOn, bool separateSpecular, int colorMaterial);
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                     const float emissive[4], float shininess);
    void SetColor(const float color[4]);
    // apply false: only stored (the 2.0 device sends them when its framebuffer is bound).
    void SetViewport(int x, int y, int width, int height, bool apply = true);
    void GetViewport(int out[4]) const;
    void SetScissorRect(int x, int y, int width, int height, bool apply = true);
    // The stored viewport and scissor rectangles sent again (after a framebuffer bind).
    void ApplyViewportAndScissorRect();
    void DisableScissor();
    bool IsScissorEnabled() const { return m_ScissorEnabled == 1; }
    void GetScissorRect(int out[4]) const;
    void DisableLights(int firstLight);
    void SetLight(int light, const VertexLightData& data);
    void SetAmbient(const float color[4]);
    void EnableFog(const DeviceFogParams& fog);
    void DisableFog();

    // ---- Texture combiners and texture units ---------------------------------------------------
    TextureCombinersHandle* CreateTextureCombiners(int count, const Shadeline::TextureStage* stages);
    void DeleteTextureCombiners(TextureCombinersHandle*& handle);
    void SetTextureCombiners(TextureCombinersHandle* handle, const Shadeline::PropertySheet* sheet);
    // Binds each stage's texture through the device's SetTexture.
    void SetTextureCombinersThreadable(TextureCombinersHandle* handle, const TexEnvBinding* bindings,
                                       const Vector4f* constantColors);
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16]);
    bool IsPositionNeededForTexGen(int unit) const;
    bool IsNormalNeededForTexGen(int unit) const;
    bool IsPositionNeededForAnyTexGen() const;
    bool IsNormalNeededForAnyTexGen() const;
    // A texture bound on a unit (target 0: nothing bound), as each device's SetTexture does it:
    // OpenGL ES 2.0 makes the unit active first and binds name 0 for a texture without one;
    // OpenGL ES 3.0 does nothing for a missing name or target and keeps a finite mip bias. Either
    // way a unit below the count in use that holds the name already is left as it is; otherwise
    // the count grows to the unit, which records the name and dimension.
    void SetTextureUnitGLES2(int unit, unsigned target, unsigned name, int dimension);
    void SetTextureUnitGLES3(int unit, unsigned target, unsigned name, int dimension, float mipBias);
    // Unit 0 holds a texture bound outside the units' bookkeeping (the skinning bones), so the
    // next SetTexture there binds again.
    void BindUnitZeroTexture(unsigned target, unsigned name);
    // The units in use and the texture-coordinate generation of one.
    int GetActiveUnitCount() const { return m_ActiveUnits; }
    int GetUnitTexGen(int unit) const { return m_Units[unit].texGen; }

    // ---- Textures -----------------------------------------------------------------------------
    // The GL name of the texture, made on first use.
    unsigned EnsureGLTexture(TextureID texture);
    // Unit 0 holds the texture (through the device's SetTexture); rows unpack at byte alignment.
    void BindUploadTexture(TextureID texture, int dimension);
    // The key under which a texture's uploaded bytes are reported to the memory profiler.
    static const void* TextureUploadMemoryKey(TextureID texture);
    // The start of a whole-texture upload: the previous memory record withdrawn, the GL name made
    // and bound on unit 0. Returns the memory key.
    const void* BeginTextureUpload(TextureID texture, int dimension);
    // The bytes of a level that the data still holds, or 0 after an error naming what is wrong.
    static int CheckedLevelSize(int width, int height, int format, int dataSize, int offset, int level);
    // False, with an error, when the data cannot hold six faces.
    static bool CheckCubeFaces(int dataSize, int faceDataSize);
    // The bytes of a sub-rectangle, or 0 after an error when the data is shorter.
    static int CheckedRectangleSize(int width, int height, int format, int dataSize);
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width,
                         int height, int format, int mipCount, int skipMipLevels, int colorSpace);
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                int y, int width, int height, int format, int colorSpace);
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                           int format, int mipCount, int colorSpace);
    // target: the GL target of the dimension on this device. Unit 0 is given the null texture
    // afterwards through the device's SetTexture.
    void SetTextureParams(TextureID texture, int dimension, unsigned target, int filter, int wrap,
                          int anisoLevel, bool hasMipMaps);
    // Deletes the GL texture and forgets it on every unit; false when the ID has no GL name. The
    // device forgets the ID's native texture.
    bool DeleteTexture(TextureID texture);

    // ---- Programs -----------------------------------------------------------------------------
    void SetShadersThreadable(GpuProgram* programs[kShaderTypeCount],
                              const GpuProgramParamSet* params[kShaderTypeCount],
                              const uint8_t* values[kShaderTypeCount]);
    bool IsShaderActive() const { return m_CurrentProgram != nullptr; }
    // GLSL programs get their fog variant for the mode made here.
    void CreateShaderParameters(Shadeline::SubProgram* subProgram, int fogMode);
    static void DestroySubProgram(Shadeline::SubProgram* subProgram);
    // The primitive of the coming draw (points change the generated program).
    void SetDrawPrimitive(int topology) { m_DrawPrimitive = topology; }
    void SetVertexColorPresent(bool present) { m_VertexColorPresent = present; }
    // The built-in values, the bound program or the generated one for the fixed-function state,
    // and the program's matrices. The active target must be bound already.
    void BeforeDrawCall();
    // How many distinct fixed-function programs were generated.
    size_t GetFFProgramCount() const { return m_FFPrograms.size(); }
    // The generated shaders and programs are deleted (a new context knows none of them).
    void ForgetFixedFunctionPrograms();

    // ---- Vertex attributes and immediate mode ---------------------------------------------------
    // Enables exactly the attributes of the mask.
    void SetAttributeMask(uint32_t mask);
    void ImmediateBegin(int primitiveType);
    // Draws and restarts through the device's ImmediateEnd once a list grows long.
    void ImmediateVertex(float x, float y, float z);
    void ImmediateNormal(float x, float y, float z);
    void ImmediateColor(float r, float g, float b, float a);
    void ImmediateTexCoordAll(float x, float y, float z);
    void ImmediateTexCoord(int unit, float x, float y, float z);

    struct ImmediateVertexRecord
    {
        float position[3];
        float normal[3];
        uint8_t color[4];
        float texCoords[16][3];
    };
    static_assert(sizeof(ImmediateVertexRecord) == 220, "immediate vertices are 220 bytes");
    const std::vector<ImmediateVertexRecord>& GetImmediateVertices() const { return m_ImmediateVertices; }
    int GetImmediateMode() const { return m_ImmediateMode; }
    // Points and enables the attributes of immediate vertices at base (null: offsets into the
    // bound buffer): position, colour, normal and the first texCoordUnits coordinates; the draw
    // has vertex colours and draws lines or triangles.
    void SetImmediateAttributes(const uint8_t* base, int texCoordUnits);
    // The draw of the collected vertices is counted and the list emptied.
    void FinishImmediateDraw(int primitives);
    // Draws count vertices of the bound arrays as a strip, lines or triangles (any mode but quads,
    // which each device draws from its own index list); the primitives drawn.
    static int DrawImmediateArrays(int mode, int count);

    // ---- Frames, statistics and surfaces ------------------------------------------------------------
    void CountDraw(int primitives, int vertices, uint64_t ticks = 0)
    {
        m_Stats.AddDrawCall(primitives, vertices, ticks);
    }
    // The presented-frame hook of the display layer.
    void PresentToDisplay();
    static void FinishRendering();

  private:
    // One texture unit (its values after InvalidateState as initialised here).
    struct TextureUnitStateGLES
    {
        TextureUnitStateGLES() { matrix.SetIdentity(); }
        Matrix4x4f matrix;
        Vector4f envColor = Vector4f(-1, -1, -1, -1);
        float mipBias = 1000000.0f;
        int64_t glTexture = -1; // the GL name bound on the unit; -1 unknown
        uint32_t colorCombiner = ~0u;
        uint32_t alphaCombiner = ~0u;
        int dimension = 0;
        int texGen = -1;
        bool identityMatrix = true;
        bool projected = false;
        bool needsPosition = false;
        bool needsNormal = false;
    };

    void ApplyDepthState(bool write, int func, uint32_t glFunc);
    void SetFrontFace();
    void BuildFFProgramKey(FFProgramKey& key) const;
    FFProgram* GetFFProgram(const FFProgramKey& key);
    // Matrices of a program in uniform blocks go through the constant buffers (blocks given).
    // paramBlocks: a program's set whose built-ins in blocks name their constant buffer by ID.
    void UploadObjectBuiltins(const BuiltinObjectParam* table, GlslUniformCache* cache,
                              const std::vector<FFProgram::UniformBlock>* blocks = nullptr,
                              const GpuProgramParamSet* paramBlocks = nullptr);
    void SetBlockMatrix(const BuiltinObjectParam& param, const float* matrix, int size,
                        const std::vector<FFProgram::UniformBlock>& blocks);
    void SetParamBlockMatrix(const BuiltinObjectParam& param, const float* matrix, int size,
                             const GpuProgramParamSet& params);
    // A built-in matrix in a block, or outside one with glUniformMatrix.
    void SendBuiltinMatrix(const BuiltinObjectParam& param, const float* matrix, int size,
                           const std::vector<FFProgram::UniformBlock>* blocks,
                           const GpuProgramParamSet* paramBlocks);
    void WriteBlockMatrix(int buffer, int offset, const float* matrix, int size, int blockSize);
    // Defines the levels from skip on (GL level 0 first); returns the source bytes of every level
    // read. fullTexture: levels above the maximum size are dropped and DXT decodes swapped.
    int UploadMipChain(unsigned target, const uint8_t* data, int dataSize, int width, int height, int format,
                       int mipCount, int skip, bool fullTexture, int colorSpace, std::vector<uint8_t>& buffer,
                       int& defined);
    void ActivateTextureUnit(int unit);
    // Texture units the fixed-function stages may use (the capabilities' count, at most 16).
    static int GetTextureUnitLimit();
    // After a unit's name or generation changed: the count in use covers it, an unset generation
    // becomes none, and the two masks take its flags.
    void AdoptUnitTexture(int unit, unsigned name, int dimension);
    void RefreshTexGenMasks(int unit);

    GfxDevice& m_Device;
    BuiltinShaderParamValues& m_Values;
    DeviceFogParams& m_Fog;
    MaterialPropertyBlock& m_MaterialProperties;
    GfxDeviceStats& m_Stats;
    const Vector4f& m_InverseScale;
    const int m_Renderer;
    ConstantBufferCache* const m_ConstantBuffers;
    const BindDefaultVertexArrayFunction m_BindDefaultVertexArray;

    // Each device's translation tables (they differ in the disabled compare function).
    GfxDeviceStateCache m_StateCache;
    // The alpha-test reference applied last (-1 unknown); the built-in follows it at each draw.
    float m_AlphaRef = -1.0f;

    // GL shadows (-1: unknown).
    int m_BlendEnabled = -1;
    int m_BlendFactors[4] = {-1, -1, -1, -1};
    int m_BlendEquations[2] = {-1, -1};
    int m_ColorMask = -1;
    int m_AlphaFunc = 255;
    int m_CullFace = -1;
    float m_PolygonOffset[2] = {-1000.0f, -1000.0f};
    int m_DepthTest = -1;
    int m_DepthFunc = -1;
    int m_DepthWrite = -1;
    const DeviceStencilState* m_AppliedStencil = nullptr;
    const DeviceDepthState* m_AppliedDepth = nullptr;
    const DeviceRasterState* m_AppliedRaster = nullptr;
    int m_AppliedStencilRef = -1;
    int m_ScissorEnabled = -1;
    int m_AppliedViewport[4] = {-1, -1, -1, -1};
    uint32_t m_EnabledAttributes = 0;
    int m_FrontFace = -1;
    const DeviceBlendState* m_AppliedBlend = nullptr;

    // Transform state.
    Matrix4x4f m_World;
    Matrix4x4f m_Projection;
    Matrix4x4f m_WorldView;
    bool m_WorldViewStale = true;
    int m_NormalizeMode = 0;
    bool m_Mirrored = false;
    bool m_UserBackface = false;

    // Viewport and scissor as set (whatever reached GL).
    int m_Viewport[4] = {};
    int m_ScissorRect[4] = {};

    // Fixed-function state.
    bool m_Lighting = false;
    bool m_SeparateSpecular = false;
    int m_ColorMaterialMode = 255;
    bool m_VertexColorPresent = true;
    int m_DrawPrimitive = 0;
    Vector4f m_MaterialAmbient, m_MaterialDiffuse, m_MaterialSpecular, m_MaterialEmissive;
    float m_Shininess = 0.0f;
    int m_LightCount = 0;
    int m_LightTypes[4] = {1, 1, 1, 1};
    TextureUnitStateGLES m_Units[kMaxSupportedTextureUnits];
    int m_ActiveUnits = 0;
    Vector4f m_Color = Vector4f(1, 1, 1, 1);
    // The units whose coordinate generation reads positions or normals (their two flags).
    uint32_t m_TexGenPositionMask = 0;
    uint32_t m_TexGenNormalMask = 0;

    GlslGpuProgramGLES* m_CurrentProgram = nullptr;
    const GpuProgramParamSet* m_CurrentParams = nullptr;
    std::vector<uint8_t> m_CurrentValues;
    // The current values with the renderer's property block over them, for one draw.
    std::vector<uint8_t> m_OverriddenValues;

    std::map<FFProgramKey, unsigned, FFVertexShaderLess> m_FFVertexShaders;
    std::map<FFProgramKey, unsigned, FFFragmentShaderLess> m_FFFragmentShaders;
    std::map<FFProgramKey, std::unique_ptr<FFProgram>, FFLinkedProgramLess> m_FFPrograms;

    std::vector<ImmediateVertexRecord> m_ImmediateVertices;
    ImmediateVertexRecord m_ImmediateCurrent{};
    int m_ImmediateMode = 0;

    int m_GLActiveTextureUnit = -1;

    // The fog parameter vector and colour of the last fogged draw.
    float m_FogValues[8] = {};
};
