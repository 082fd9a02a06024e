#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GLES2VBO.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES20/GlesCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlesPrimitives.h"
#include "Runtime/GfxDevice/GLES20/GlslProgramGLES.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/SubProgram.h"
#include "Runtime/GfxDevice/TextureStage.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Attribute locations of the fixed inputs: position 0, colour 1, normal 2, texture coordinates 3-10.
constexpr int kGLES20ColorAttribute = 1;

Matrix4x4f RescaledUpper3x3(const Matrix4x4f& m, float scale)
{
    Matrix4x4f result = m;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            result.Get(row, column) *= scale;
    return result;
}

float LengthOfFirstColumn(const Matrix4x4f& m)
{
    return std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
}
} // namespace

GfxDevice* CreateGfxDeviceGLES20()
{
    DetectCapabilitiesGLES20(GetDeviceCapabilities());
    return new GfxDeviceGLES20();
}

GfxDeviceGLES20::GfxDeviceGLES20() : GfxDeviceGLES20(kGfxRendererOpenGLES20) {}

GfxDeviceGLES20::GfxDeviceGLES20(int renderer)
{
    PrintConsole(renderer == kGfxRendererOpenGLES30 ? "Creating OpenGL ES 3.0 graphics device\n"
                                                    : "Creating OpenGLES2.0 graphics device\n");
    m_Renderer = renderer;
    m_UsesOpenGLTextureCoords = true;
    m_World.SetIdentity();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    m_MaxRenderTextureSize = caps.maxRenderTextureSize;
    ForgetCurrentGlslProgram();
    InitRenderSurfaces();
    InvalidateState();
}

GfxDeviceGLES20::~GfxDeviceGLES20()
{
    const RenderTargetSetup main = MakeMainSetup();
    for (const auto& entry : m_Framebuffers)
        if (!(entry.first == main) && entry.second != 0)
            GLES_CALL(glDeleteFramebuffers)(1, &entry.second);
    m_DynamicVBO.reset();
    if (m_QuadIndexBuffer)
        GLES_CALL(glDeleteBuffers)(1, &m_QuadIndexBuffer);
    if (m_ImmediateBuffer)
        GLES_CALL(glDeleteBuffers)(1, &m_ImmediateBuffer);
    m_FFPrograms.clear();
    for (auto& entry : m_FFVertexShaders)
        GLES_CALL(glDeleteShader)(entry.second);
    for (auto& entry : m_FFFragmentShaders)
        GLES_CALL(glDeleteShader)(entry.second);
    ForgetCurrentGlslProgram();
}

void GfxDeviceGLES20::InvalidateState()
{
    GfxDeviceNull::InvalidateState();
    m_BlendEnabled = -1;
    std::fill(std::begin(m_BlendFactors), std::end(m_BlendFactors), -1);
    m_BlendEquations[0] = m_BlendEquations[1] = -1;
    m_ColorMask = -1;
    m_AlphaFunc = 255;
    m_CullFace = -1;
    m_PolygonOffset[0] = m_PolygonOffset[1] = -1000.0f;
    m_StencilEnabled = -1;
    m_AppliedStencil = nullptr;
    m_AppliedStencilRef = -1;
    m_AppliedBlend = nullptr;
    m_ScissorEnabled = -1;
    std::fill(std::begin(m_AppliedViewport), std::end(m_AppliedViewport), -1);
    for (TextureUnitStateGLES2& unit : m_Units)
        unit = TextureUnitStateGLES2();
    for (GLTextureUnit& unit : m_GLTextureUnits)
        unit = GLTextureUnit();
    m_GLActiveTextureUnit = -1;
    m_ActiveUnits = 0;
    m_LightCount = 0;
    std::fill(std::begin(m_LightTypes), std::end(m_LightTypes), 1);
    m_Lighting = m_SeparateSpecular = false;
    m_VertexColorPresent = true;
    m_Mirrored = m_UserBackface = false;
    m_FrontFace = -1;
    SetFrontFace();
    m_CurrentProgram = nullptr;
    m_CurrentParams = nullptr;
    m_CurrentValues.clear();
    m_BoundFFProgram = nullptr;
    ForgetCurrentGlslProgram();
    m_ImmediateVertices.clear();
    m_EnabledAttributes = ~0u;
    DisableAllAttributes();
    m_DepthTest = m_DepthFunc = m_DepthWrite = -1;
    ApplyDepthState(false, kFuncDisabled);
    m_FogParams.mode = -1;

    BuiltinShaderParamValues& values = m_BuiltinParamValues;
    for (int i = kShaderVecFFMatEmission; i <= kShaderVecFFMatShininess; ++i)
        values.SetVectorParam(i, Vector4f(1, 1, 1, 1));
    values.SetVectorParam(kShaderVecFFAlphaTestRef, Vector4f(0, 0, 0, 0));
    values.SetVectorParam(kShaderVecFFFogColor, Vector4f(0, 0, 0, 0));
    values.SetVectorParam(kShaderVecFFFogParams, Vector4f(0, 0, 0, 0));
    values.SetVectorParam(kShaderVecFFColor, Vector4f(1, 1, 1, 1));
    for (int i = 0; i < 8; ++i)
        values.SetVectorParam(kShaderVecFFTextureEnvColor0 + i, Vector4f(0, 0, 0, 0));
}

void GfxDeviceGLES20::ApplyDepthState(bool write, int func)
{
    const bool test = func != kFuncDisabled;
    // A disabled test leaves the function as it was; only an unknown one (after an invalidation)
    // is set, to GL_NEVER.
    if (test)
    {
        const int glFunc = (int)TranslateCompareFunctionGL(func, kGfxStateTablesGLES20);
        if (m_DepthFunc != glFunc || m_DepthTest != 1)
        {
            GLES_CALL(glDepthFunc)((GLenum)glFunc);
            m_DepthFunc = glFunc;
        }
    }
    else if (m_DepthFunc == -1)
    {
        GLES_CALL(glDepthFunc)(GL_NEVER);
        m_DepthFunc = GL_NEVER;
    }
    if (m_DepthTest != (int)test)
    {
        if (test)
            GLES_CALL(glEnable)(GL_DEPTH_TEST);
        else
            GLES_CALL(glDisable)(GL_DEPTH_TEST);
        m_DepthTest = test;
    }
    if (m_DepthWrite != (int)write)
    {
        GLES_CALL(glDepthMask)(write ? GL_TRUE : GL_FALSE);
        m_DepthWrite = write;
    }
}

void GfxDeviceGLES20::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    CommitRenderTargets();
    GLbitfield bits = 0;
    if (clearFlags & kGfxClearColor)
    {
        if (m_ColorMask != 15)
        {
            GLES_CALL(glColorMask)(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            m_ColorMask = 15;
            m_AppliedBlend = nullptr;
        }
        GLES_CALL(glClearColor)(color[0], color[1], color[2], color[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clearFlags & kGfxClearDepth)
    {
        ApplyDepthState(true, kFuncDisabled);
        m_DepthState = nullptr;
        GLES_CALL(glClearDepthf)(depth);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (clearFlags & kGfxClearStencil)
    {
        GLES_CALL(glClearStencil)(stencil);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    if (bits)
        GLES_CALL(glClear)(bits);
}

void GfxDeviceGLES20::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    GfxDeviceNull::SetBlendState(state, alphaRef);
    if (!state || state == m_AppliedBlend)
        return;
    m_AppliedBlend = state;
    const GfxBlendStateDesc& desc = state->sourceState;
    // A new target forgets the applied state, so the mask is worked out again for it.
    const int mask = ActiveColorTargetIsDepthOnly() ? 0 : desc.writeMask & 15;
    if (mask != m_ColorMask)
    {
        GLES_CALL(glColorMask)((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
        m_ColorMask = mask;
    }
    const bool enabled = !(desc.srcBlend == kBlendOne && desc.dstBlend == kBlendZero &&
                           desc.srcBlendAlpha == kBlendOne && desc.dstBlendAlpha == kBlendZero);
    if ((int)enabled != m_BlendEnabled)
    {
        if (enabled)
            GLES_CALL(glEnable)(GL_BLEND);
        else
            GLES_CALL(glDisable)(GL_BLEND);
        m_BlendEnabled = enabled;
    }
    if (enabled)
    {
        const int factors[4] = {
            (int)TranslateBlendFactorGL(desc.srcBlend), (int)TranslateBlendFactorGL(desc.dstBlend),
            (int)TranslateBlendFactorGL(desc.srcBlendAlpha), (int)TranslateBlendFactorGL(desc.dstBlendAlpha)};
        if (std::memcmp(factors, m_BlendFactors, sizeof(factors)) != 0)
        {
            GLES_CALL(glBlendFuncSeparate)
            ((GLenum)factors[0], (GLenum)factors[1], (GLenum)factors[2], (GLenum)factors[3]);
            std::memcpy(m_BlendFactors, factors, sizeof(factors));
        }
        // Logical operations have no OpenGL ES equation: they blend as additions.
        const int equations[2] = {(int)TranslateBlendEquationGL(desc.blendOp),
                                  (int)TranslateBlendEquationGL(desc.blendOpAlpha)};
        // Min and Max need the extension; without it the equations sent before stay.
        const auto minMax = [](int op) { return op == kBlendOpMin || op == kBlendOpMax; };
        const bool sendable =
            GetDeviceCapabilities().hasBlendMinMax || !(minMax(desc.blendOp) || minMax(desc.blendOpAlpha));
        if (sendable && (equations[0] != m_BlendEquations[0] || equations[1] != m_BlendEquations[1]))
        {
            GLES_CALL(glBlendEquationSeparate)((GLenum)equations[0], (GLenum)equations[1]);
            m_BlendEquations[0] = equations[0];
            m_BlendEquations[1] = equations[1];
        }
    }
    m_AlphaFunc = desc.alphaTest;
}

void GfxDeviceGLES20::SetRasterState(const DeviceRasterState* state)
{
    GfxDeviceNull::SetRasterState(state);
    if (!state)
        return;
    const GfxRasterStateDesc& desc = state->sourceState;
    if (desc.cullMode != m_CullFace)
    {
        if (desc.cullMode == kCullOff)
            GLES_CALL(glDisable)(GL_CULL_FACE);
        else
        {
            if (m_CullFace <= kCullOff)
                GLES_CALL(glEnable)(GL_CULL_FACE);
            GLES_CALL(glCullFace)(desc.cullMode == kCullFront ? GL_FRONT : GL_BACK);
        }
        m_CullFace = desc.cullMode;
    }
    const float offset[2] = {desc.slopeDepthBias, (float)desc.depthBias};
    if (offset[0] != m_PolygonOffset[0] || offset[1] != m_PolygonOffset[1])
    {
        // The pair is sent even when it turns the offset off, so the GL values match the cache.
        GLES_CALL(glPolygonOffset)(offset[0], offset[1]);
        if (offset[0] == 0.0f && offset[1] == 0.0f)
            GLES_CALL(glDisable)(GL_POLYGON_OFFSET_FILL);
        else
            GLES_CALL(glEnable)(GL_POLYGON_OFFSET_FILL);
        m_PolygonOffset[0] = offset[0];
        m_PolygonOffset[1] = offset[1];
    }
}

void GfxDeviceGLES20::SetDepthState(const DeviceDepthState* state)
{
    GfxDeviceNull::SetDepthState(state);
    if (state)
        ApplyDepthState(state->sourceState.depthWrite, state->sourceState.depthFunc);
}

void GfxDeviceGLES20::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    GfxDeviceNull::SetStencilState(state, stencilRef);
    if (!state || (state == m_AppliedStencil && stencilRef == m_AppliedStencilRef))
        return;
    const GfxStencilStateDesc& desc = state->sourceState;
    if ((int)desc.stencilEnable != m_StencilEnabled)
    {
        if (desc.stencilEnable)
            GLES_CALL(glEnable)(GL_STENCIL_TEST);
        else
            GLES_CALL(glDisable)(GL_STENCIL_TEST);
        m_StencilEnabled = desc.stencilEnable;
    }
    if (desc.stencilEnable)
    {
        GLES_CALL(glStencilFuncSeparate)(GL_FRONT, state->glFuncFront, stencilRef, desc.readMask);
        GLES_CALL(glStencilOpSeparate)(GL_FRONT, state->glFailFront, state->glZFailFront, state->glPassFront);
        GLES_CALL(glStencilFuncSeparate)(GL_BACK, state->glFuncBack, stencilRef, desc.readMask);
        GLES_CALL(glStencilOpSeparate)(GL_BACK, state->glFailBack, state->glZFailBack, state->glPassBack);
        GLES_CALL(glStencilMaskSeparate)(GL_FRONT_AND_BACK, desc.writeMask);
    }
    m_AppliedStencil = state;
    m_AppliedStencilRef = stencilRef;
}

void GfxDeviceGLES20::SetFrontFace()
{
    const int face = (m_Mirrored != m_UserBackface) ? (int)GL_CCW : (int)GL_CW;
    if (face == m_FrontFace)
        return;
    GLES_CALL(glFrontFace)((GLenum)face);
    m_FrontFace = face;
}

void GfxDeviceGLES20::SetUserBackfaceMode(bool enable)
{
    GfxDeviceNull::SetUserBackfaceMode(enable);
    m_UserBackface = enable;
    SetFrontFace();
}

void GfxDeviceGLES20::SetNormalizationBackface(int mode, bool mirrored)
{
    GfxDeviceNull::SetNormalizationBackface(mode, mirrored);
    m_NormalizeMode = mode;
    m_Mirrored = mirrored;
    SetFrontFace();
}

void GfxDeviceGLES20::SetWorldMatrix(const Matrix4x4f& matrix)
{
    GfxDeviceNull::SetWorldMatrix(matrix);
    m_World = matrix;
}

void GfxDeviceGLES20::SetViewMatrix(const Matrix4x4f& matrix)
{
    GfxDeviceNull::SetViewMatrix(matrix);
    m_World.SetIdentity();
}

void GfxDeviceGLES20::SetFixedFunctionLighting(bool lightingOn, bool separateSpecular, int colorMaterial)
{
    GfxDeviceNull::SetFixedFunctionLighting(lightingOn, separateSpecular, colorMaterial);
    m_Lighting = lightingOn;
    m_SeparateSpecular = separateSpecular;
    m_ColorMaterialMode = colorMaterial;
}

void GfxDeviceGLES20::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                  const float emissive[4], float shininess)
{
    m_MaterialAmbient = Vector4f(ambient[0], ambient[1], ambient[2], 1.0f);
    m_MaterialDiffuse = Vector4f(diffuse[0], diffuse[1], diffuse[2], diffuse[3]);
    m_MaterialSpecular = Vector4f(specular[0], specular[1], specular[2], 1.0f);
    m_MaterialEmissive = Vector4f(emissive[0], emissive[1], emissive[2], 1.0f);
    m_Shininess = (std::isnan(shininess) ? 0.0f : std::clamp(shininess, 0.0f, 1.0f)) * 128.0f;
}

void GfxDeviceGLES20::SetColor(const float color[4])
{
    m_Color = Vector4f(color[0], color[1], color[2], color[3]);
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES20::SetViewport(int x, int y, int width, int height)
{
    GfxDeviceNull::SetViewport(x, y, width, height);
    const int viewport[4] = {x, y, width, height};
    if (std::memcmp(viewport, m_AppliedViewport, sizeof(viewport)) == 0)
        return;
    GLES_CALL(glViewport)(x, y, width, height);
    std::memcpy(m_AppliedViewport, viewport, sizeof(viewport));
}

void GfxDeviceGLES20::SetScissorRect(int x, int y, int width, int height)
{
    GfxDeviceNull::SetScissorRect(x, y, width, height);
    if (m_ScissorEnabled != 1)
    {
        GLES_CALL(glEnable)(GL_SCISSOR_TEST);
        m_ScissorEnabled = 1;
    }
    GLES_CALL(glScissor)(x, y, width, height);
}

void GfxDeviceGLES20::DisableScissor()
{
    GfxDeviceNull::DisableScissor();
    if (m_ScissorEnabled != 0)
    {
        GLES_CALL(glDisable)(GL_SCISSOR_TEST);
        m_ScissorEnabled = 0;
    }
}

void GfxDeviceGLES20::DisableLights(int firstLight)
{
    GfxDeviceNull::DisableLights(firstLight);
    m_LightCount = std::clamp(firstLight, 0, std::min(GetDeviceCapabilities().maxLights, 4));
    for (int light = m_LightCount; light < 4; ++light)
    {
        m_BuiltinParamValues.SetVectorParam(kShaderVecLightColor0 + light, Vector4f(0, 0, 0, 0));
        m_BuiltinParamValues.SetVectorParam(kShaderVecLightPosition0 + light, Vector4f(0, 0, 1, 0));
    }
}

void GfxDeviceGLES20::SetLight(int light, const VertexLightData& data)
{
    if (light < 0 || light > 3)
        return;
    GfxDeviceNull::SetLight(light, data);
    const bool spot = data.spotAngle > 0.0f && data.type != 1;
    m_LightTypes[light] = data.type == 1 ? 1 : spot ? 0 : 2;
    m_LightCount = std::max(m_LightCount, light + 1);
}

void GfxDeviceGLES20::SetAmbient(const float color[4])
{
    GfxDeviceNull::SetAmbient(color);
}

void GfxDeviceGLES20::SetTextureCombinersThreadable(TextureCombinersHandle* handle,
                                                    const TexEnvBinding* bindings,
                                                    const Vector4f* constantColors)
{
    GfxDeviceNull::SetTextureCombinersThreadable(handle, bindings, constantColors);
    const int count = handle ? std::min(handle->stageCount, GetDeviceCapabilities().maxTextureUnits) : 0;
    m_ActiveUnits = std::min(count, kMaxSupportedTextureUnits);
    for (int i = 0; i < m_ActiveUnits; ++i)
    {
        TextureUnitStateGLES2& unit = m_Units[i];
        const TexEnvBinding& binding = bindings[i];
        unit.dimension = binding.GetDimension();
        unit.texGen = binding.GetTexGen();
        unit.identityMatrix = binding.IsIdentityMatrix();
        std::memcpy(unit.matrix.GetPtr(), binding.matrix, sizeof(binding.matrix));
        if (unit.identityMatrix)
            unit.matrix.SetIdentity();
        unit.projected =
            unit.dimension == kTexDim2D && !unit.identityMatrix &&
            (unit.matrix[3] != 0 || unit.matrix[7] != 0 || unit.matrix[11] != 0 || unit.matrix[15] != 1);
        unit.envColor = constantColors ? constantColors[i] : Vector4f(0, 0, 0, 0);
        unit.colorCombiner = handle->stages ? handle->stages[i].colorCombiner : 0x01010000u;
        unit.alphaCombiner = handle->stages ? handle->stages[i].alphaCombiner : 0x01050004u;
    }
    m_CurrentProgram = nullptr;
    m_CurrentParams = nullptr;
}

void GfxDeviceGLES20::SetShadersThreadable(GpuProgram* programs[kShaderTypeCount],
                                           const GpuProgramParamSet* params[kShaderTypeCount],
                                           const uint8_t* values[kShaderTypeCount])
{
    GfxDeviceNull::SetShadersThreadable(programs, params, values);
    GpuProgram* vertex = programs[kShaderVertex];
    if (vertex && vertex->GetProgramType() == 6 && params[kShaderVertex])
    {
        m_CurrentProgram = static_cast<GlslGpuProgramGLES*>(vertex);
        m_CurrentParams = params[kShaderVertex];
        const int size = m_CurrentParams->GetValuesSize();
        if (values[kShaderVertex] && size > 0)
            m_CurrentValues.assign(values[kShaderVertex], values[kShaderVertex] + size);
        else
            m_CurrentValues.clear();
        return;
    }
    m_CurrentProgram = nullptr;
    m_CurrentParams = nullptr;
    m_CurrentValues.clear();
}

GpuProgram* GfxDeviceGLES20::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output)
{
    const GpuProgramSourceKind kind = ClassifyGpuProgramSource(source);
    if (kind != kGpuProgramSourceGLES)
        return GfxDevice::CreateGpuProgram(source, output);
    return new GlslGpuProgramGLES(GetGpuProgramSourceBody(source, kind), output);
}

VBO* GfxDeviceGLES20::CreateVBO()
{
    GLES2VBO* buffer = new GLES2VBO(*this);
    LinkVBO(*buffer);
    return buffer;
}

void GfxDeviceGLES20::DeleteVBO(VBO* buffer)
{
    if (!buffer)
        return;
    UnlinkVBO(*buffer);
    delete buffer;
}

DynamicVBO& GfxDeviceGLES20::GetDynamicVBO()
{
    if (!m_DynamicVBO)
        m_DynamicVBO = std::make_unique<DynamicGLES2VBO>(*this);
    return *m_DynamicVBO;
}

void GfxDeviceGLES20::BeginFrame()
{
    GfxDeviceNull::BeginFrame();
    m_MainColorSurface.clearPending = true;
    m_MainDepthSurface.clearPending = true;
    m_ActiveSetup = MakeMainSetup();
    m_RenderTargetsBound = false;
}

void GfxDeviceGLES20::EndFrame()
{
    if (m_RenderTargetsBound && m_BoundSetup.depth == &m_MainDepthSurface)
        DiscardBoundAttachments(false, true);
    GfxDeviceNull::EndFrame();
}

void GfxDeviceGLES20::FinishRendering()
{
    GLES_CALL(glFinish)();
}

void GfxDeviceGLES20::DisableAllAttributes()
{
    SetAttributeMask(0);
}

void GfxDeviceGLES20::SetAttributeMask(uint32_t mask)
{
    UseDefaultVertexArray();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const int count = std::min(std::max(caps.maxVertexAttribs, 3), 32);
    const uint32_t changed = mask ^ m_EnabledAttributes;
    for (int attribute = 0; attribute < count; ++attribute)
    {
        const uint32_t bit = 1u << attribute;
        if (!(changed & bit))
            continue;
        if (mask & bit)
            GLES_CALL(glEnableVertexAttribArray)((GLuint)attribute);
        else
            GLES_CALL(glDisableVertexAttribArray)((GLuint)attribute);
    }
    m_EnabledAttributes = mask;
}

void GfxDeviceGLES20::BuildFFProgramKey(FFProgramKey& key) const
{
    ResetFFProgramKey(key);
    if (m_Lighting)
    {
        key.flags |= kFFLighting;
        key.lightCount = (uint8_t)m_LightCount;
        bool allDirectional = true;
        for (int i = 0; i < m_LightCount; ++i)
        {
            key.lightTypes |= (uint32_t)(m_LightTypes[i] & 0xF) << (4 * i);
            allDirectional = allDirectional && m_LightTypes[i] == 1;
        }
        if (allDirectional)
            key.flags |= kFFAllLightsDirectional;
        if (m_SeparateSpecular)
            key.flags |= kFFSpecular;
        if (m_ColorMaterialMode == 1)
            key.flags |= kFFEmissionFromVertex;
        else if (m_ColorMaterialMode == 2)
            key.flags |= kFFAmbientDiffuseFromVertex;
        else if (m_ColorMaterialMode != 0 && m_ColorMaterialMode != 255)
            ErrorString("Unsupported color material mode");
    }
    else
        key.lightCount = 0;
    if (!m_VertexColorPresent)
        key.flags |= kFFNoVertexColor;
    key.stageCount = (uint8_t)std::min(m_ActiveUnits, 8);
    for (int k = 0; k < key.stageCount; ++k)
    {
        const TextureUnitStateGLES2& unit = m_Units[k];
        if (unit.dimension == kTexDimCUBE)
            key.cubeMask |= (uint8_t)(1u << k);
        key.colorCombiners[k] = unit.colorCombiner;
        key.alphaCombiners[k] = unit.alphaCombiner;
        key.texGenModes[k] = std::max(unit.texGen, 0);
        if (!unit.identityMatrix || unit.texGen > 0)
            key.texMatrixBits |= 1u << (2 * k);
        if (unit.projected)
            key.texMatrixBits |= 1u << (2 * k + 1);
    }
    key.fogMode = (int8_t)(m_FogParams.mode < 0 ? 0 : std::min(m_FogParams.mode, 3));
    int alpha = m_AlphaFunc;
    if (GetDeviceCapabilities().hasAlphaTestQCOM || alpha == 0 || alpha == 8 || alpha == 255)
        alpha = 0;
    key.alphaFunc = (uint8_t)alpha;
    if (m_DrawPrimitive == kPrimitivePoints)
        key.flags |= kFFPoints;
}

FFProgram* GfxDeviceGLES20::GetFFProgram(const FFProgramKey& key)
{
    auto found = m_FFPrograms.find(key);
    if (found != m_FFPrograms.end())
        return found->second.get();
    const bool es3 = m_Renderer == kGfxRendererOpenGLES30;
    const int version = es3 ? 300 : 200;
    auto shader =
        [version, es3](std::map<FFProgramKey, unsigned>& cache, const FFProgramKey& key, GLenum type)
    {
        auto cached = cache.find(key);
        if (cached != cache.end())
            return cached->second;
        const unsigned name = GLES_CALL(glCreateShader)(type);
        const std::string text = type == GL_VERTEX_SHADER ? GenerateFFVertexProgram(key, version, es3)
                                                          : GenerateFFFragmentProgram(key, version);
        CompileGlslShader(name, type == GL_VERTEX_SHADER ? 0 : 1, text);
        cache.emplace(key, name);
        return name;
    };
    const unsigned vertex = shader(m_FFVertexShaders, key, GL_VERTEX_SHADER);
    const unsigned fragment = shader(m_FFFragmentShaders, key, GL_FRAGMENT_SHADER);
    auto program =
        std::make_unique<FFProgram>(vertex, fragment, GetDeviceCapabilities().maxVertexAttribs, es3);
    FFProgram* result = program.get();
    for (const FFProgram::UniformBlock& block : result->GetUniformBlocks())
        RegisterConstantBuffer(GetUniformBlockNameID(block.name), block.size);
    m_FFPrograms.emplace(key, std::move(program));
    return result;
}

unsigned GfxDeviceGLES20::PrepareFFProgramForState()
{
    FFProgramKey key;
    BuildFFProgramKey(key);
    return GetFFProgram(key)->GetGLProgram();
}

void GfxDeviceGLES20::WriteBlockMatrix(int buffer, int offset, const float* matrix, int size, int blockSize)
{
    if (buffer < 0 || offset < 0)
        return;
    // Columns of a matrix in a block are 16 bytes apart, a 3x3 one's too.
    for (int column = 0; column < size; ++column)
    {
        if (offset + 16 * column + 4 * size > blockSize)
            return;
        m_ConstantBuffers.SetBufferData(buffer, offset + 16 * column, matrix + size * column, 4 * size);
    }
}

void GfxDeviceGLES20::SetBlockMatrix(const BuiltinObjectParam& param, const float* matrix, int size,
                                     const std::vector<FFProgram::UniformBlock>& blocks)
{
    const int block = param.constantBufferID;
    if (block < 0 || block >= (int)blocks.size())
        return;
    const FFProgram::UniformBlock& info = blocks[(size_t)block];
    const int index =
        m_ConstantBuffers.BindBufferToPoint(GetUniformBlockNameID(info.name), info.binding, info.size);
    WriteBlockMatrix(index, param.index, matrix, size, info.size);
}

void GfxDeviceGLES20::SetParamBlockMatrix(const BuiltinObjectParam& param, const float* matrix, int size,
                                          const GpuProgramParamSet& params)
{
    for (const GpuProgramParamSet::ConstantBuffer& buffer : params.GetConstantBuffers())
    {
        if (buffer.nameID != param.constantBufferID)
            continue;
        const int index = m_ConstantBuffers.BindBufferToPoint(buffer.nameID, buffer.bindIndex, buffer.size);
        WriteBlockMatrix(index, param.index, matrix, size, buffer.size);
        return;
    }
}

void GfxDeviceGLES20::SendBuiltinMatrix(const BuiltinObjectParam& param, const float* matrix, int size,
                                        const std::vector<FFProgram::UniformBlock>* blocks,
                                        const GpuProgramParamSet* paramBlocks)
{
    if (param.constantBufferID < 0)
    {
        if (size == 3)
            GLES_CALL(glUniformMatrix3fv)(param.index, 1, GL_FALSE, matrix);
        else
            GLES_CALL(glUniformMatrix4fv)(param.index, 1, GL_FALSE, matrix);
    }
    else if (blocks)
        SetBlockMatrix(param, matrix, size, *blocks);
    else if (paramBlocks)
        SetParamBlockMatrix(param, matrix, size, *paramBlocks);
}

void GfxDeviceGLES20::UploadObjectBuiltins(const BuiltinObjectParam* table, GlslUniformCache* cache,
                                           const std::vector<FFProgram::UniformBlock>* blocks,
                                           const GpuProgramParamSet* paramBlocks)
{
    Matrix4x4f worldView;
    GetMatrix(worldView.GetPtr());
    const Matrix4x4f& projection = *reinterpret_cast<const Matrix4x4f*>(GetProjectionMatrix());
    const float scale = m_NormalizeMode == 1 ? GetInverseScale().w : 1.0f;
    auto send = [&](int entry, const Matrix4x4f& value)
    {
        if (table[entry].index >= 0)
            SendBuiltinMatrix(table[entry], value.GetPtr(), 4, blocks, paramBlocks);
    };
    if (table[0].index >= 0)
    {
        Matrix4x4f mvp;
        MultiplyMatrices4x4(&projection, &worldView, &mvp);
        send(0, mvp);
    }
    send(1, worldView);
    send(2, m_World);
    if (table[3].index >= 0)
    {
        Matrix4x4f inverse;
        InvertMatrix4x4Affine(RescaledUpper3x3(m_World, scale), inverse);
        send(3, inverse);
    }
    if (table[4].index >= 0)
    {
        Matrix4x4f transposed;
        TransposeMatrix4x4(&worldView, &transposed);
        send(4, transposed);
    }
    if (table[5].index >= 0)
    {
        Matrix4x4f inverse;
        InvertMatrix4x4Affine(RescaledUpper3x3(worldView, scale), inverse);
        TransposeMatrix4x4(&inverse, &inverse);
        send(5, inverse);
    }
    for (int i = 0; i < 8; ++i)
    {
        if (table[6 + i].index < 0)
            continue;
        Matrix4x4f texture;
        texture.SetIdentity();
        if (i < m_ActiveUnits)
        {
            const TextureUnitStateGLES2& unit = m_Units[i];
            switch (unit.texGen)
            {
            case kTexGenDisabled:
            case kTexGenObject:
            case -1:
                if (!unit.identityMatrix)
                    texture = unit.matrix;
                break;
            case kTexGenSphereMap:
            {
                Matrix4x4f rotation = worldView;
                rotation[12] = rotation[13] = rotation[14] = 0.0f;
                const float length = LengthOfFirstColumn(worldView);
                Matrix4x4f sphere;
                sphere.SetIdentity();
                const float factor = length > 0.0f ? 0.5f / length : 0.0f;
                sphere[0] = factor;
                sphere[5] = factor;
                sphere[10] = 0.0f;
                sphere[12] = 0.5f;
                sphere[13] = 0.5f;
                Matrix4x4f partial;
                MultiplyMatrices4x4(&unit.matrix, &sphere, &partial);
                MultiplyMatrices4x4(&partial, &rotation, &texture);
                break;
            }
            case kTexGenEyeLinear:
                MultiplyMatrices4x4(&unit.matrix, &worldView, &texture);
                break;
            case kTexGenCubeReflect:
            case kTexGenCubeNormal:
            {
                texture = worldView;
                const float length = LengthOfFirstColumn(m_World);
                for (int column = 0; column < 3; ++column)
                    for (int row = 0; row < 3; ++row)
                        texture.Get(row, column) /= length > 0.0f ? length : 1.0f;
                texture[12] = texture[13] = texture[14] = 0.0f;
                break;
            }
            default:
                ErrorString("Unknown TexGen mode " + std::to_string(unit.texGen));
                break;
            }
        }
        send(6 + i, texture);
    }
    if (table[14].index >= 0)
    {
        const Matrix4x4f rescaled = RescaledUpper3x3(worldView, scale);
        const float normal[9] = {rescaled[0], rescaled[1], rescaled[2], rescaled[4], rescaled[5],
                                 rescaled[6], rescaled[8], rescaled[9], rescaled[10]};
        SendBuiltinMatrix(table[14], normal, 3, blocks, paramBlocks);
    }
    if (table[15].index >= 0 && cache)
        cache->Set(table[15].index, GetInverseScale().GetPtr(), std::clamp((int)table[15].rows, 1, 4), false);
}

void GfxDeviceGLES20::BeforeDrawCall(bool)
{
    CommitRenderTargets();
    BuiltinShaderParamValues& values = m_BuiltinParamValues;
    if (m_Lighting)
    {
        values.SetVectorParam(kShaderVecFFMatEmission, m_MaterialEmissive);
        values.SetVectorParam(kShaderVecFFMatAmbient, m_MaterialAmbient);
        values.SetVectorParam(kShaderVecFFMatDiffuse, m_MaterialDiffuse);
        values.SetVectorParam(kShaderVecFFMatSpecular, m_MaterialSpecular);
        values.SetVectorParam(kShaderVecFFMatShininess,
                              Vector4f(m_Shininess, m_Shininess, m_Shininess, m_Shininess));
    }
    const DeviceFogParams& fog = m_FogParams;
    if (fog.mode > 0)
    {
        values.SetVectorParam(kShaderVecFFFogColor, fog.color);
        float z = 0.0f, w = 0.0f;
        const float range = fog.end - fog.start;
        if (fog.mode == 1 && std::fabs(range) > 0.0001f)
        {
            z = -1.0f / range;
            w = fog.end / range;
        }
        values.SetVectorParam(kShaderVecFFFogParams,
                              Vector4f(fog.density * 1.2011224f, fog.density * 1.442695f, z, w));
        const float fogValues[8] = {fog.density * 1.2011224f,
                                    fog.density * 1.442695f,
                                    z,
                                    w,
                                    fog.color.x,
                                    fog.color.y,
                                    fog.color.z,
                                    fog.color.w};
        std::memcpy(m_FogValues, fogValues, sizeof(m_FogValues));
    }
    const float alphaRef = GetCurrentAlphaRef();
    values.SetVectorParam(kShaderVecFFAlphaTestRef, Vector4f(alphaRef, alphaRef, alphaRef, alphaRef));

    if (m_CurrentProgram && m_CurrentParams)
    {
        // Only programs of a context with uniform blocks have constant buffers.
        const bool blocks = !m_CurrentParams->GetConstantBuffers().empty();
        if (blocks)
            m_ConstantBuffers.ClearBindings();
        // A renderer's property block holds for its own draw only: the pass's values stay as
        // they are for the next renderer of the same pass.
        const uint8_t* drawValues = m_CurrentValues.empty() ? nullptr : m_CurrentValues.data();
        if (drawValues && !m_MaterialProperties.GetProperties().empty())
        {
            m_OverriddenValues = m_CurrentValues;
            m_CurrentParams->OverrideValues(m_MaterialProperties, m_OverriddenValues.data());
            drawValues = m_OverriddenValues.data();
        }
        m_MaterialProperties.Clear();
        m_CurrentProgram->Apply(*m_CurrentParams, drawValues, std::max(fog.mode, 0), m_FogValues,
                                blocks ? &m_ConstantBuffers : nullptr);
        UploadObjectBuiltins(m_CurrentParams->GetBuiltinParams(), nullptr, nullptr,
                             blocks ? m_CurrentParams : nullptr);
        if (blocks)
            m_ConstantBuffers.UploadAndBind();
        return;
    }
    // Fixed-function programs take the pass's state, not a renderer's properties.
    m_MaterialProperties.Clear();
    values.SetVectorParam(kShaderVecFFColor, m_Color);
    for (int i = 0; i < std::min(m_ActiveUnits, 8); ++i)
        values.SetVectorParam(kShaderVecFFTextureEnvColor0 + i, m_Units[i].envColor);
    FFProgramKey key;
    BuildFFProgramKey(key);
    FFProgram* program = GetFFProgram(key);
    m_ConstantBuffers.ClearBindings();
    program->Apply(values);
    UploadObjectBuiltins(program->GetBuiltinParams(), &program->GetUniformCache(),
                         &program->GetUniformBlocks());
    if (!program->GetUniformBlocks().empty())
        m_ConstantBuffers.UploadAndBind();
}

void GfxDeviceGLES20::DrawIndexedGLES2(const void* const channelData[6], const uint32_t channelStrides[6],
                                       const ChannelInfo channels[6], unsigned vertexBuffer,
                                       unsigned indexBuffer, const VertexChannelBindings& bindings,
                                       const uint16_t* indices, uint32_t indexCount,
                                       GfxPrimitiveType topology, uint32_t vertexCount)
{
    UseDefaultVertexArray();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    SetVertexColorPresent(channels[kShaderChannelColor].IsValid() &&
                          bindings.GetSourceForTarget(kVertexCompColor) == kShaderChannelColor);
    GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, vertexBuffer);
    uint32_t mask = 0;
    auto feed = [&](int location, int channel, bool normalizedColor)
    {
        const ChannelInfo& info = channels[channel];
        if (!info.IsValid() || location >= caps.maxVertexAttribs)
            return;
        int components = info.dimension;
        const GLenum type = GlesVertexAttribType(info.format, caps.halfFloatType, components);
        if (type == 0)
        {
            ErrorString("Vertex channel has invalid type for GLES");
            return;
        }
        const bool normalized = normalizedColor || type == GL_BYTE;
        GLES_CALL(glVertexAttribPointer)
        ((GLuint)location, components, type, normalized ? GL_TRUE : GL_FALSE,
         (GLsizei)channelStrides[channel], channelData[channel]);
        mask |= 1u << location;
    };
    const uint32_t targets = bindings.GetTargetMask();
    for (int target = kVertexCompVertex; target <= kVertexCompTexCoord7; ++target)
    {
        if (!(targets & (1u << target)) || target == kVertexCompTexCoord)
            continue;
        const int channel = bindings.GetSourceForTarget(target);
        if (channel >= kShaderChannelCount)
            continue;
        const int location = target == kVertexCompVertex   ? 0
                             : target == kVertexCompColor  ? kGLES20ColorAttribute
                             : target == kVertexCompNormal ? 2
                                                           : 3 + (target - kVertexCompTexCoord0);
        feed(location, channel, target == kVertexCompColor);
    }
    // Generated texture coordinates read the position or the normal in their unit's slot.
    if (!m_CurrentProgram)
    {
        for (int unit = 0; unit < std::min(m_ActiveUnits, 8); ++unit)
        {
            const int mode = m_Units[unit].texGen;
            if ((mode == kTexGenObject || mode == kTexGenEyeLinear) &&
                channels[kShaderChannelVertex].IsValid())
                feed(3 + unit, kShaderChannelVertex, false);
            else if ((mode == kTexGenSphereMap || mode == kTexGenCubeReflect || mode == kTexGenCubeNormal) &&
                     channels[kShaderChannelNormal].IsValid())
                feed(3 + unit, kShaderChannelNormal, false);
        }
    }
    SetAttributeMask(mask);
    SetDrawPrimitive(topology);
    BeforeDrawCall(false);
    GLES_CALL(glDrawElements)(GlesPrimitiveMode(topology), (GLsizei)indexCount, GL_UNSIGNED_SHORT, indices);
    const int primitives = GlesPrimitiveCount(topology, indexCount);
    OnDraw(DrawRecord{"DrawIndexed", topology, (int)indexCount, (int)vertexCount, primitives,
                      bindings.GetSourceMask(), indexBuffer ? nullptr : indices, nullptr, nullptr});
}

void GfxDeviceGLES20::ImmediateBegin(int primitiveType)
{
    m_ImmediateMode = primitiveType;
    m_ImmediateVertices.clear();
}

void GfxDeviceGLES20::ImmediateVertex(float x, float y, float z)
{
    const size_t count = m_ImmediateVertices.size();
    if (count > 2043 && ((m_ImmediateMode == kPrimitiveTriangles && count % 3 == 0) ||
                         (m_ImmediateMode != kPrimitiveTriangles && count % 4 == 0)))
    {
        const int mode = m_ImmediateMode;
        ImmediateEnd();
        ImmediateBegin(mode);
    }
    m_ImmediateCurrent.position[0] = x;
    m_ImmediateCurrent.position[1] = y;
    m_ImmediateCurrent.position[2] = z;
    m_ImmediateVertices.push_back(m_ImmediateCurrent);
}

void GfxDeviceGLES20::ImmediateNormal(float x, float y, float z)
{
    m_ImmediateCurrent.normal[0] = x;
    m_ImmediateCurrent.normal[1] = y;
    m_ImmediateCurrent.normal[2] = z;
}

void GfxDeviceGLES20::ImmediateColor(float r, float g, float b, float a)
{
    GfxDeviceNull::ImmediateColor(r, g, b, a);
    const float channels[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i)
    {
        const float c = channels[i];
        m_ImmediateCurrent.color[i] = c > 1.0f ? 255 : c > 0.0f ? (uint8_t)(c * 255.0f) : 0;
    }
}

void GfxDeviceGLES20::ImmediateTexCoordAll(float x, float y, float z)
{
    const int count = std::clamp(GetDeviceCapabilities().maxTexCoords, 0, 16);
    for (int i = 0; i < count; ++i)
    {
        m_ImmediateCurrent.texCoords[i][0] = x;
        m_ImmediateCurrent.texCoords[i][1] = y;
        m_ImmediateCurrent.texCoords[i][2] = z;
    }
}

void GfxDeviceGLES20::ImmediateTexCoord(int unit, float x, float y, float z)
{
    if (unit < 0 || unit > 7)
    {
        ErrorString("Invalid unit for texcoord");
        return;
    }
    m_ImmediateCurrent.texCoords[unit][0] = x;
    m_ImmediateCurrent.texCoords[unit][1] = y;
    m_ImmediateCurrent.texCoords[unit][2] = z;
}

void GfxDeviceGLES20::SetImmediateAttributes(const uint8_t* base, int texCoordUnits)
{
    UseDefaultVertexArray();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const GLsizei stride = (GLsizei)sizeof(ImmediateVertexRecord);
    // Integer arithmetic: base may be null (offsets into the bound buffer).
    const uintptr_t start = (uintptr_t)base;
    auto at = [start](uintptr_t offset) { return (const void*)(start + offset); };
    uint32_t mask = 1 | 2 | 4;
    GLES_CALL(glVertexAttribPointer)(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    GLES_CALL(glVertexAttribPointer)(2, 3, GL_FLOAT, GL_FALSE, stride, at(12));
    GLES_CALL(glVertexAttribPointer)(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(24));
    for (int unit = 0; unit < texCoordUnits && 3 + unit < caps.maxVertexAttribs; ++unit)
    {
        GLES_CALL(glVertexAttribPointer)
        ((GLuint)(3 + unit), 3, GL_FLOAT, GL_FALSE, stride, at(28 + 12 * (uintptr_t)unit));
        mask |= 1u << (3 + unit);
    }
    SetAttributeMask(mask);
}

void GfxDeviceGLES20::ImmediateEnd()
{
    const size_t count = m_ImmediateVertices.size();
    if (count == 0)
        return;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (!m_ImmediateBuffer)
        GLES_CALL(glGenBuffers)(1, &m_ImmediateBuffer);
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, m_ImmediateBuffer);
    GLES_CALL(glBufferData)
    (GL_ARRAY_BUFFER, (GLsizeiptr)(count * sizeof(ImmediateVertexRecord)), m_ImmediateVertices.data(),
     GL_STREAM_DRAW);
    if (m_ImmediateMode == kPrimitiveQuads && !m_QuadIndexBuffer)
    {
        std::vector<uint16_t> quads(1024 * 6);
        for (int q = 0; q < 1024; ++q)
        {
            const uint16_t base = (uint16_t)(4 * q);
            const uint16_t indices[6] = {(uint16_t)(base + 1), (uint16_t)(base + 2), base,
                                         (uint16_t)(base + 2), (uint16_t)(base + 3), base};
            std::memcpy(&quads[(size_t)q * 6], indices, sizeof(indices));
        }
        GLES_CALL(glGenBuffers)(1, &m_QuadIndexBuffer);
        GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
        GLES_CALL(glBufferData)
        (GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(quads.size() * 2), quads.data(), GL_STATIC_DRAW);
    }
    GLES_CALL(glBindBuffer)
    (GL_ELEMENT_ARRAY_BUFFER, m_ImmediateMode == kPrimitiveQuads ? m_QuadIndexBuffer : 0);
    SetImmediateAttributes(nullptr, std::min(caps.maxTextureUnits, 8));
    m_VertexColorPresent = true;
    m_DrawPrimitive = m_ImmediateMode == kPrimitiveLines ? kPrimitiveLines : kPrimitiveTriangles;
    BeforeDrawCall(true);
    const GLsizei n = (GLsizei)count;
    int primitives = 0;
    switch (m_ImmediateMode)
    {
    case kPrimitiveTriangleStrip:
        GLES_CALL(glDrawArrays)(GL_TRIANGLE_STRIP, 0, n);
        primitives = n >= 2 ? n - 2 : 0;
        break;
    case kPrimitiveQuads:
        GLES_CALL(glDrawElements)(GL_TRIANGLES, (n / 2) * 3, GL_UNSIGNED_SHORT, nullptr);
        primitives = n / 2;
        break;
    case kPrimitiveLines:
        GLES_CALL(glDrawArrays)(GL_LINES, 0, n);
        primitives = n / 2;
        break;
    default:
        GLES_CALL(glDrawArrays)(GL_TRIANGLES, 0, n);
        primitives = n / 3;
        break;
    }
    OnDraw(DrawRecord{"Immediate", m_ImmediateMode, 0, (int)n, primitives, 0, nullptr, nullptr, nullptr});
    GLES_CALL(glBindBuffer)(GL_ARRAY_BUFFER, 0);
    GLES_CALL(glBindBuffer)(GL_ELEMENT_ARRAY_BUFFER, 0);
    SetAttributeMask(0);
    m_ImmediateVertices.clear();
}

bool GfxDeviceGLES20::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba)
{
    if (!rgba || width <= 0 || height <= 0)
        return false;
    CommitRenderTargets();
    GLES_CALL(glPixelStorei)(GL_PACK_ALIGNMENT, 1);
    GLES_CALL(glReadPixels)(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return true;
}

void GfxDeviceGLES20::RecreateResources()
{
    GfxDeviceNull::RecreateResources();
    // A new context: the old framebuffer names mean nothing there.
    m_Framebuffers.clear();
    m_BackBufferInitialised = false;
    m_RenderTargetsBound = false;
    m_FFPrograms.clear();
    for (auto& entry : m_FFVertexShaders)
        GLES_CALL(glDeleteShader)(entry.second);
    for (auto& entry : m_FFFragmentShaders)
        GLES_CALL(glDeleteShader)(entry.second);
    m_FFVertexShaders.clear();
    m_FFFragmentShaders.clear();
    InvalidateState();
}

void GfxDeviceGLES20::CreateShaderParameters(Shadeline::SubProgram* subProgram, int fogMode)
{
    if (!subProgram)
        return;
    auto* program = dynamic_cast<GlslGpuProgramGLES*>(subProgram->GetGpuProgram());
    if (program && fogMode > 0)
        program->CreateFogVariant(fogMode, subProgram->GetParams(fogMode), subProgram->GetChannelBindings());
    else
        GfxDeviceNull::CreateShaderParameters(subProgram, fogMode);
}
