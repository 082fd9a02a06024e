#pragma once
// The device of an OpenGL ES 2.0 context: GL state cached so unchanged state sends nothing, the
// fixed-function pipeline emulated with generated programs, GLSL programs fed their built-ins
// before each draw, vertex buffers and immediate geometry drawn, the back buffer read back.
// Textures are GL textures; render textures are kept as records by the base (no GL objects yet).
// One per process, main thread, with the context current.

#include "Runtime/GfxDevice/GLES20/FixedFunctionGLES.h"
#include "Runtime/GfxDevice/GLES30/ConstantBufferCache.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class DynamicGLES2VBO;

class GfxDeviceGLES20 : public GfxDeviceNull
{
  public:
    GfxDeviceGLES20();
    ~GfxDeviceGLES20() override;

    void InvalidateState() override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetUserBackfaceMode(bool enable) override;
    void SetNormalizationBackface(int mode, bool mirrored) override;
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;

    void SetFixedFunctionLighting(bool lightingOn, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                     const float emissive[4], float shininess) override;
    void SetColor(const float color[4]) override;
    void SetViewport(int x, int y, int width, int height) override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    void DisableLights(int firstLight) override;
    void SetLight(int light, const VertexLightData& data) override;
    void SetAmbient(const float color[4]) override;

    void SetTextureCombinersThreadable(TextureCombinersHandle* handle, const TexEnvBinding* bindings,
                                       const Vector4f* constantColors) override;
    void SetShadersThreadable(GpuProgram* programs[kShaderTypeCount],
                              const GpuProgramParamSet* params[kShaderTypeCount],
                              const uint8_t* values[kShaderTypeCount]) override;
    GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) override;
    bool IsShaderActive(int) const override { return m_CurrentProgram != nullptr; }

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* buffer) override;
    DynamicVBO& GetDynamicVBO() override;

    // The back buffer is cleared when first entered (after a discard) and its depth discarded at
    // the end of the frame.
    void BeginFrame() override;
    void EndFrame() override;
    void FinishRendering() override;

    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(int primitiveType) override;
    void ImmediateEnd() override;
    // Rows bottom first, RGBA8, from the bound framebuffer (the back buffer).
    void SetTexture(int shaderType, int unit, int samplerUnit, TextureID texture, int dimension,
                    float mipBias) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                          bool hasMipMaps, int colorSpace) override;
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
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y, int width,
                               int height) override;
    // Binds the framebuffer of the active render targets when it is not bound yet.
    virtual void CommitRenderTargets();
    // How many framebuffers are cached (the back buffer's included).
    size_t GetFramebufferCount() const { return m_Framebuffers.size(); }

    // Image formats 1, 3, 4, 5 and 7; the rectangle is clipped to the image.
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba) override;
    void BeforeDrawCall(bool immediateMode) override;
    // GLSL programs get their fog variant for the mode made here.
    void CreateShaderParameters(Shadeline::SubProgram* subProgram, int fogMode) override;
    void RecreateResources() override;

    // The buffers' draw routine: attribute set-up, built-ins, the draw, the statistics.
    // vertexBuffer 0 draws from the client pointers in data; indexBuffer 0 from indices.
    void DrawIndexedGLES2(const void* const channelData[6], const uint32_t channelStrides[6],
                          const ChannelInfo channels[6], unsigned vertexBuffer, unsigned indexBuffer,
                          const VertexChannelBindings& bindings, const uint16_t* indices, uint32_t indexCount,
                          GfxPrimitiveType topology, uint32_t vertexCount);
    // The primitive of the coming draw (points change the generated program).
    void SetDrawPrimitive(int topology) { m_DrawPrimitive = topology; }
    void SetVertexColorPresent(bool present) { m_VertexColorPresent = present; }

    // How many distinct fixed-function programs were generated.
    size_t GetFFProgramCount() const { return m_FFPrograms.size(); }
    // The generated program of the current fixed-function state, made if needed (0 when its
    // texts do not compile or link).
    unsigned PrepareFFProgramForState();

  protected:
    // The OpenGL ES 3.0 device shares this one's state caches and fixed-function emulation.
    explicit GfxDeviceGLES20(int renderer);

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

    // The key under which a texture's uploaded bytes are reported to the memory profiler.
    static const void* TextureUploadMemoryKey(TextureID texture);
    // The GL target that takes a texture of the dimension's parameters (2D for unknown ones).
    virtual unsigned GetTextureParamsTarget(int dimension) const;
    // The GL name of the texture, made on first use.
    unsigned EnsureGLTexture(TextureID texture);
    // Unit 0 holds the texture; rows unpack at byte alignment.
    void BindUploadTexture(TextureID texture, int dimension);
    // Binds the name on the unit unless the unit holds it already (the active unit follows).
    void BindGLTexture(int unit, unsigned target, unsigned name);
    // Defines the levels from skip on (GL level 0 first); returns the source bytes of every level
    // read. fullTexture: levels above the maximum size are dropped and DXT decodes swapped.
    int UploadMipChainGLES20(unsigned target, const uint8_t* data, int dataSize, int width, int height,
                             int format, int mipCount, int skip, bool fullTexture, int colorSpace,
                             std::vector<uint8_t>& buffer, int& defined);
    void ApplyDepthState(bool write, int func);
    // The active first colour surface is a render texture that holds depth only: nothing may
    // write colour there.
    bool ActiveColorTargetIsDepthOnly() const;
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
    void DisableAllAttributes();
    void SetAttributeMask(uint32_t mask);
    // Before attributes are pointed or enabled outside a vertex array object (3.0 binds the
    // default array; 2.0 has only that one).
    virtual void UseDefaultVertexArray() {}
    // Points and enables the attributes of immediate vertices at base (null: offsets into the
    // bound buffer): position, colour, normal and the first texCoordUnits coordinates.
    void SetImmediateAttributes(const uint8_t* base, int texCoordUnits);
    void SetFrontFace();

    struct TextureUnitStateGLES2
    {
        uint32_t colorCombiner = ~0u;
        uint32_t alphaCombiner = ~0u;
        Vector4f envColor = Vector4f(-1, -1, -1, -1);
        int dimension = 0;
        int texGen = -1;
        bool identityMatrix = true;
        bool projected = false;
        Matrix4x4f matrix;
    };
    struct ImmediateVertexRecord
    {
        float position[3];
        float normal[3];
        uint8_t color[4];
        float texCoords[16][3];
    };
    static_assert(sizeof(ImmediateVertexRecord) == 220, "immediate vertices are 220 bytes");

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
    int m_StencilEnabled = -1;
    const DeviceStencilState* m_AppliedStencil = nullptr;
    int m_AppliedStencilRef = -1;
    int m_ScissorEnabled = -1;
    int m_AppliedViewport[4] = {-1, -1, -1, -1};
    uint32_t m_EnabledAttributes = 0;
    int m_FrontFace = -1;
    const DeviceBlendState* m_AppliedBlend = nullptr;

    // Transform and fixed-function state.
    Matrix4x4f m_World;
    int m_NormalizeMode = 0;
    bool m_Mirrored = false;
    bool m_UserBackface = false;
    bool m_Lighting = false;
    bool m_SeparateSpecular = false;
    int m_ColorMaterialMode = 255;
    bool m_VertexColorPresent = true;
    int m_DrawPrimitive = 0;
    Vector4f m_MaterialAmbient, m_MaterialDiffuse, m_MaterialSpecular, m_MaterialEmissive;
    float m_Shininess = 0.0f;
    int m_LightCount = 0;
    int m_LightTypes[4] = {1, 1, 1, 1};
    TextureUnitStateGLES2 m_Units[kMaxSupportedTextureUnits];
    int m_ActiveUnits = 0;
    Vector4f m_Color = Vector4f(1, 1, 1, 1);

    GlslGpuProgramGLES* m_CurrentProgram = nullptr;
    const GpuProgramParamSet* m_CurrentParams = nullptr;
    std::vector<uint8_t> m_CurrentValues;
    // The current values with the renderer's property block over them, for one draw.
    std::vector<uint8_t> m_OverriddenValues;

    std::map<FFProgramKey, unsigned> m_FFVertexShaders;
    std::map<FFProgramKey, unsigned> m_FFFragmentShaders;
    std::map<FFProgramKey, std::unique_ptr<FFProgram>> m_FFPrograms;
    FFProgram* m_BoundFFProgram = nullptr;

    std::vector<ImmediateVertexRecord> m_ImmediateVertices;
    ImmediateVertexRecord m_ImmediateCurrent{};
    int m_ImmediateMode = 0;
    unsigned m_QuadIndexBuffer = 0;
    unsigned m_ImmediateBuffer = 0;

    std::unique_ptr<DynamicGLES2VBO> m_DynamicVBO;

    // What GL has bound on each texture unit (known false: not sent since the state was lost).
    struct GLTextureUnit
    {
        bool known = false;
        unsigned target = 0;
        unsigned name = 0;
    };
    GLTextureUnit m_GLTextureUnits[kMaxSupportedTextureUnits];
    int m_GLActiveTextureUnit = -1;
    RenderSurfaceGLES2 m_MainColorSurface;
    RenderSurfaceGLES2 m_MainDepthSurface;
    RenderTargetSetup m_ActiveSetup{};
    RenderTargetSetup m_BoundSetup{};
    RenderTargetSetup m_LastBaseSetup{};
    bool m_RenderTargetsBound = false;
    bool m_BackBufferInitialised = false;
    // Each render-target setup's framebuffer; the main setup's is the display's.
    typedef std::map<RenderTargetSetup, unsigned> FramebufferCache;
    FramebufferCache m_Framebuffers;

    // Uniform blocks of the generated programs (filled on the OpenGL ES 3.0 device only), with
    // an ID per block name.
    ConstantBufferCache m_ConstantBuffers;

    // The fog parameter vector and colour of the last fogged draw.
    float m_FogValues[8] = {};
};

// Detects the capabilities of the current context and makes the device (null without a context).
GfxDevice* CreateGfxDeviceGLES20();
