// The OpenGL ES devices' shared state and code: matrices, fixed-function state, texture units
// and immediate-mode vertices. The state objects are in GlesDeviceCoreState.cpp; the bound
// program, the generated fixed-function programs and the built-in values before each draw in
// GlesDeviceCorePrograms.cpp; textures in GlesDeviceCoreTextures.cpp.

#include "Runtime/GfxDevice/GLES20/GlesDeviceCore.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GLES20/GlesDrawTracer.h"
#include "Runtime/GfxDevice/GLES20/GlslProgramGLES.h"
#include "Runtime/GfxDevice/GLES30/ConstantBufferCache.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/IFramePresentation.h"
#include "Runtime/GfxDevice/IShaderProperties.h"
#include "Runtime/GfxDevice/SubProgram.h"
#include "Runtime/GfxDevice/TextureCombinerScratch.h"
#include "Runtime/GfxDevice/TextureStage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace
{
// Object and eye linear coordinates are computed from the vertex position, so the mesh has to
// supply it.
bool GlesTexGenNeedsPosition(int texGen)
{
    return texGen == kTexGenObject || texGen == kTexGenEyeLinear;
}

// Sphere and cube modes work from the normal. No mode is in both sets, so a unit asks for a
// position or a normal but not both.
bool GlesTexGenNeedsNormal(int texGen)
{
    return texGen == kTexGenSphereMap || texGen == kTexGenCubeReflect || texGen == kTexGenCubeNormal;
}
} // namespace

// The renderer value picks the state tables here and the allocator for combiner handles later. The
// matrices start as identity so that a draw or a GetMatrix before the first setter has defined
// numbers to work with.
GlesDeviceCore::GlesDeviceCore(const BaseState& base, int renderer, ConstantBufferCache* constantBuffers,
                               BindDefaultVertexArrayFunction bindDefaultVertexArray)
    : m_Device(base.device), m_Values(base.values), m_Fog(base.fog), m_MaterialProperties(base.properties),
      m_Stats(base.stats), m_InverseScale(base.inverseScale), m_Renderer(renderer),
      m_ConstantBuffers(constantBuffers), m_BindDefaultVertexArray(bindDefaultVertexArray),
      m_StateCache(renderer == kGfxRendererOpenGLES30 ? kGfxStateTablesGLES30 : kGfxStateTablesGLES20)
{
    m_World.SetIdentity();
    m_Projection.SetIdentity();
    m_WorldView.SetIdentity();
    ForgetCurrentGlslProgram();
}

GlesDeviceCore::~GlesDeviceCore()
{
    ForgetFixedFunctionPrograms();
    ForgetCurrentGlslProgram();
}

// Overwrites the cached GL values with ones real state does not take, such as -1 or 255, so that
// the next setter finds a difference and sends its value. Front face, vertex attributes and depth
// are sent right here instead. Call it after foreign code has used the context, otherwise setters
// would skip calls on the strength of stale records.
void GlesDeviceCore::InvalidateState()
{
    m_AlphaRef = -1.0f;
    m_BlendEnabled = -1;
    std::fill(std::begin(m_BlendFactors), std::end(m_BlendFactors), -1);
    m_BlendEquations[0] = m_BlendEquations[1] = -1;
    m_ColorMask = -1;
    m_AlphaFunc = 255;
    m_CullFace = -1;
    m_PolygonOffset[0] = m_PolygonOffset[1] = -1000.0f;
    // The applied blend, stencil and raster objects stay: applying them again sends nothing.
    m_AppliedStencilRef = -1;
    // The depth object is dropped, because the ApplyDepthState call further down puts a depth
    // state in place that did not come from it.
    m_AppliedDepth = nullptr;
    m_ScissorEnabled = -1;
    std::fill(std::begin(m_AppliedViewport), std::end(m_AppliedViewport), -1);
    for (TextureUnitStateGLES& unit : m_Units)
        unit = TextureUnitStateGLES();
    m_GLActiveTextureUnit = -1;
    std::fill(std::begin(m_Viewport), std::end(m_Viewport), 0);
    std::fill(std::begin(m_ScissorRect), std::end(m_ScissorRect), 0);
    // With no active units, the "already bound" test in the SetTextureUnit functions fails for
    // each unit, so the next texture is bound even if its name is the same.
    m_ActiveUnits = 0;
    m_TexGenPositionMask = m_TexGenNormalMask = 0;
    m_LightCount = 0;
    std::fill(std::begin(m_LightTypes), std::end(m_LightTypes), 1);
    m_Lighting = m_SeparateSpecular = false;
    m_VertexColorPresent = true;
    m_Mirrored = m_UserBackface = false;
    m_FrontFace = -1;
    // m_FrontFace is -1 and matches neither winding, so this call does reach GL. Both flags were
    // just cleared, which gives GL_CW.
    SetFrontFace();
    m_CurrentProgram = nullptr;
    m_CurrentParams = nullptr;
    m_CurrentValues.clear();
    ForgetCurrentGlslProgram();
    m_ImmediateVertices.clear();
    // Claiming that all attributes are enabled makes the mask differ from 0 in each bit, so none
    // is taken as already off.
    m_EnabledAttributes = ~0u;
    SetAttributeMask(0);
    // The cached depth values must be unknown before ApplyDepthState, or it could take them as
    // matching and leave GL unchanged.
    m_DepthTest = m_DepthFunc = m_DepthWrite = -1;
    ApplyDepthState(false, kFuncDisabled, GL_NEVER);
    // Unknown until the next pass sets fog.
    m_Fog.mode = -1;
    m_Fog.color = Vector4f(-1.0f, -1.0f, -1.0f, -1.0f);
    m_Fog.start = m_Fog.end = m_Fog.density = -1.0f;

    BuiltinShaderParamValues& values = m_Values;
    // Relies on the material parameters having consecutive indices from emission to shininess; a
    // new enumerator between them would be set to ones too.
    for (int i = kShaderVecFFMatEmission; i <= kShaderVecFFMatShininess; ++i)
        values.SetVectorParam(i, Vector4f(1, 1, 1, 1));
    values.SetVectorParam(kShaderVecFFAlphaTestRef, Vector4f(0, 0, 0, 0));
    values.SetVectorParam(kShaderVecFFFogColor, Vector4f(0, 0, 0, 0));
    values.SetVectorParam(kShaderVecFFFogParams, Vector4f(0, 0, 0, 0));
    values.SetVectorParam(kShaderVecFFColor, Vector4f(1, 1, 1, 1));
    // The eight environment colours are addressed as an offset from the first, so their indices
    // must stay consecutive as well.
    for (int i = 0; i < 8; ++i)
        values.SetVectorParam(kShaderVecFFTextureEnvColor0 + i, Vector4f(0, 0, 0, 0));
}

// Collects the requested buffers and clears them with one glClear. GL applies write masks and the
// scissor test to clears, so masks are opened first where needed, while an enabled scissor still
// limits the cleared area. With none of the three flags set, nothing is sent.
void GlesDeviceCore::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    GLbitfield bits = 0;
    if (clearFlags & kGfxClearColor)
    {
        // 15 is all four channel bits. A narrower mask left by a blend state would keep the clear
        // from reaching some channels.
        if (m_ColorMask != 15)
        {
            GLES_CALL(glColorMask)(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            m_ColorMask = 15;
            // The mask no longer matches the applied blend object, so it is forgotten; otherwise
            // setting the same object again could be skipped and the full mask would stay.
            m_AppliedBlend = nullptr;
        }
        GLES_CALL(glClearColor)(color[0], color[1], color[2], color[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clearFlags & kGfxClearDepth)
    {
        // The clear's own depth state replaces the applied one.
        m_AppliedDepth = nullptr;
        // Depth is cleared only while the depth mask is on, hence true here where InvalidateState
        // passes false.
        ApplyDepthState(true, kFuncDisabled, GL_NEVER);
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

void GlesDeviceCore::SetFrontFace()
{
    // Each flag flips the winding and two flips cancel out: neither gives CW, one alone gives CCW,
    // and a mirrored object in user backface mode gives CW again.
    const int face = (m_Mirrored != m_UserBackface) ? (int)GL_CCW : (int)GL_CW;
    if (face == m_FrontFace)
        return;
    GLES_CALL(glFrontFace)((GLenum)face);
    m_FrontFace = face;
}

void GlesDeviceCore::SetUserBackfaceMode(bool enable)
{
    m_UserBackface = enable;
    SetFrontFace();
}

// The mode is just stored, while the mirrored flag acts at once through the front face. It is kept
// apart from the user flag so that either can change without losing the other.
void GlesDeviceCore::SetNormalizationBackface(int mode, bool mirrored)
{
    m_NormalizeMode = mode;
    m_Mirrored = mirrored;
    SetFrontFace();
}

void GlesDeviceCore::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_World = matrix;
    // The product is left to GetMatrix, so several world changes between two reads cost one
    // multiplication.
    m_WorldViewStale = true;
}

// Stores the view and derives the view-projection matrix from the projection in force at this
// moment. SetProjectionMatrix does not redo that product, so a new projection has to be set before
// the view.
void GlesDeviceCore::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_Values.SetMatrixParam(kShaderMatView, matrix);
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(&m_Projection, &matrix, &viewProjection);
    m_Values.SetMatrixParam(kShaderMatViewProj, viewProjection);
    // A new view starts with an identity world matrix; a world matrix set before this call is lost
    // and must be set again.
    m_World.SetIdentity();
    m_WorldViewStale = true;
}

void GlesDeviceCore::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_Projection = matrix;
    m_Values.SetMatrixParam(kShaderMatProj, matrix);
}

void GlesDeviceCore::GetMatrix(float out[16])
{
    if (m_WorldViewStale)
    {
        // View times world, so a vertex passes through the world matrix first. The view is read
        // from the built-in values, which hold the core's copy of it.
        MultiplyMatrices4x4(&m_Values.GetMatrixParam(kShaderMatView), &m_World, &m_WorldView);
        m_WorldViewStale = false;
    }
    std::memcpy(out, m_WorldView.GetPtr(), sizeof(float) * 16);
}

const float* GlesDeviceCore::GetViewMatrix() const
{
    return m_Values.GetMatrixParam(kShaderMatView).GetPtr();
}

void GlesDeviceCore::SetFixedFunctionLighting(bool lightingOn, bool separateSpecular, int colorMaterial)
{
    m_Lighting = lightingOn;
    m_SeparateSpecular = separateSpecular;
    m_ColorMaterialMode = colorMaterial;
}

void GlesDeviceCore::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                 const float emissive[4], float shininess)
{
    // Alpha is taken from the diffuse colour alone; ambient, specular and emissive get 1 whatever
    // the caller passes.
    m_MaterialAmbient = Vector4f(ambient[0], ambient[1], ambient[2], 1.0f);
    m_MaterialDiffuse = Vector4f(diffuse[0], diffuse[1], diffuse[2], diffuse[3]);
    m_MaterialSpecular = Vector4f(specular[0], specular[1], specular[2], 1.0f);
    m_MaterialEmissive = Vector4f(emissive[0], emissive[1], emissive[2], 1.0f);
    // Maps 0..1 to an exponent of 0..128: 0.5 gives 64, and 2 is clamped to give 128. NaN is
    // tested first because clamp would let it through.
    m_Shininess = (std::isnan(shininess) ? 0.0f : std::clamp(shininess, 0.0f, 1.0f)) * 128.0f;
}

void GlesDeviceCore::SetColor(const float color[4])
{
    m_Color = Vector4f(color[0], color[1], color[2], color[3]);
    // The colour also becomes the current immediate colour, so vertices sent afterwards carry it
    // without their own ImmediateColor call.
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

// Remembers the viewport in any case, but sends it only if apply is set and GL does not have it
// yet. With apply false, GetViewport already reports the new values while GL keeps the old ones
// until ApplyViewportAndScissorRect.
void GlesDeviceCore::SetViewport(int x, int y, int width, int height, bool apply)
{
    const int viewport[4] = {x, y, width, height};
    std::memcpy(m_Viewport, viewport, sizeof(viewport));
    if (!apply || std::memcmp(viewport, m_AppliedViewport, sizeof(viewport)) == 0)
        return;
    GLES_CALL(glViewport)(x, y, width, height);
    std::memcpy(m_AppliedViewport, viewport, sizeof(viewport));
}

void GlesDeviceCore::GetViewport(int out[4]) const
{
    std::memcpy(out, m_Viewport, sizeof(m_Viewport));
}

// Sends both rectangles without comparing, which catches up on calls made with apply false. It
// does not switch the scissor test on or off.
void GlesDeviceCore::ApplyViewportAndScissorRect()
{
    GLES_CALL(glViewport)(m_Viewport[0], m_Viewport[1], m_Viewport[2], m_Viewport[3]);
    std::memcpy(m_AppliedViewport, m_Viewport, sizeof(m_Viewport));
    GLES_CALL(glScissor)(m_ScissorRect[0], m_ScissorRect[1], m_ScissorRect[2], m_ScissorRect[3]);
}

void GlesDeviceCore::SetScissorRect(int x, int y, int width, int height, bool apply)
{
    m_ScissorRect[0] = x;
    m_ScissorRect[1] = y;
    m_ScissorRect[2] = width;
    m_ScissorRect[3] = height;
    // Tests against 1, so the unknown value -1 also leads to glEnable. The test is enabled even if
    // apply is false and the rectangle is sent later.
    if (m_ScissorEnabled != 1)
    {
        GLES_CALL(glEnable)(GL_SCISSOR_TEST);
        m_ScissorEnabled = 1;
    }
    if (apply)
        GLES_CALL(glScissor)(x, y, width, height);
}

// Leaves m_ScissorRect alone, so GetScissorRect still returns the last rectangle while the test is
// off.
void GlesDeviceCore::DisableScissor()
{
    if (m_ScissorEnabled != 0)
    {
        GLES_CALL(glDisable)(GL_SCISSOR_TEST);
        m_ScissorEnabled = 0;
    }
}

void GlesDeviceCore::GetScissorRect(int out[4]) const
{
    std::memcpy(out, m_ScissorRect, sizeof(m_ScissorRect));
}

void GlesDeviceCore::DisableLights(int firstLight)
{
    // The slots below firstLight stay active, up to four or the device limit if that is lower.
    // With firstLight 2 and a limit of 8, the count becomes 2 and slots 2 and 3 are reset below.
    m_LightCount = std::clamp(firstLight, 0, std::min(GetDeviceCapabilities().maxLights, 4));
    for (int light = m_LightCount; light < 4; ++light)
    {
        // Unused slots turn black, so a shader that sums all four lights gets nothing from them.
        // The position has w = 0, a direction along z, and so is not a zero vector.
        m_Values.SetVectorParam(kShaderVecLightColor0 + light, Vector4f(0, 0, 0, 0));
        m_Values.SetVectorParam(kShaderVecLightPosition0 + light, Vector4f(0, 0, 1, 0));
    }
}

void GlesDeviceCore::SetLight(int light, const VertexLightData& data)
{
    // There are four slots; a higher index is dropped silently, so callers may pass more lights
    // than fit.
    if (light < 0 || light > 3)
        return;
    // The light's own type (0 spot, 1 directional, 2 point); DisableLights sets the count.
    m_LightTypes[light] = data.type;
    m_Device.SetVertexLightParams(light, data);
}

void GlesDeviceCore::SetAmbient(const float color[4])
{
    m_Values.SetVectorParam(kShaderVecLightModelAmbient, Vector4f(color[0], color[1], color[2], color[3]));
}

void GlesDeviceCore::EnableFog(const DeviceFogParams& fog)
{
    m_Fog = fog;
}

void GlesDeviceCore::DisableFog()
{
    // Colour, start and end keep their old values; mode 0 marks the fog as off.
    m_Fog.mode = 0;
    m_Fog.density = 0.0f;
}

TextureCombinersHandle* GlesDeviceCore::CreateTextureCombiners(int count,
                                                               const Shadeline::TextureStage* stages)
{
    // Texture coordinates take attributes 3 and up.
    if (count < 0 || count + 3 >= GetDeviceCapabilities().maxVertexAttribs)
        return nullptr;
    // The 3.0 device allocates its device records with the device's label, the 2.0 device on the
    // plain heap.
    TextureCombinersHandle* handle =
        m_Renderer == kGfxRendererOpenGLES30
            ? new (LabelledNew(sizeof(TextureCombinersHandle), MemoryLabel::GfxDevice,
                               alignof(TextureCombinersHandle))) TextureCombinersHandle()
            : new TextureCombinersHandle();
    handle->stageCount = count;
    // Only the pointer is kept, so the stage array must live as long as the handle is in use.
    handle->stages = stages;
    return handle;
}

void GlesDeviceCore::DeleteTextureCombiners(TextureCombinersHandle*& handle)
{
    if (!handle)
        return;
    // Must mirror the choice in CreateTextureCombiners: memory from the labelled allocator needs
    // an explicit destructor call and FreeWithLabel, and using delete on it would hand it to the
    // wrong heap.
    if (m_Renderer == kGfxRendererOpenGLES30)
    {
        handle->~TextureCombinersHandle();
        FreeWithLabel(handle, MemoryLabel::GfxDevice);
    }
    else
        delete handle;
    handle = nullptr;
}

// Resolves each stage's texture, matrix and constant colour from the sheet into scratch arrays,
// then lets the threadable variant apply them. Stages beyond the unit limit are neither resolved
// nor applied.
void GlesDeviceCore::SetTextureCombiners(TextureCombinersHandle* handle,
                                         const Shadeline::PropertySheet* sheet)
{
    if (!handle)
        return;
    const int count = std::min(handle->stageCount, GetTextureUnitLimit());
    TextureCombinerScratch scratch(count);
    IShaderProperties& properties = GetShaderProperties();
    for (int i = 0; i < count; ++i)
    {
        const Shadeline::TextureStage& stage = handle->stages[i];
        // PrepareTextureBinding fills these two as well, but only the binding and the colour are
        // carried on from here.
        PropertySource source;
        PropertySource scaleOffsetSource;
        properties.PrepareTextureBinding(sheet, stage.textureProperty, kTexDimAny, stage.matrixProperty,
                                         scratch.Binding(i), source, scaleOffsetSource);
        scratch.Color(i) = stage.constantColor.Evaluate(sheet);
    }
    SetTextureCombinersThreadable(handle, scratch.Bindings(), scratch.Colors());
}

// Binds the textures of all stages, records their combiners and turns off what the remaining units
// asked for. Both arrays are read up to the clamped stage count; constantColors may be null, which
// gives zero colours.
void GlesDeviceCore::SetTextureCombinersThreadable(TextureCombinersHandle* handle,
                                                   const TexEnvBinding* bindings,
                                                   const Vector4f* constantColors)
{
    const int count = handle ? std::clamp(handle->stageCount, 0, GetTextureUnitLimit()) : 0;
    // AdoptUnitTexture can only raise this count, so a switch to fewer stages takes effect here.
    m_ActiveUnits = count;
    for (int i = 0; i < count; ++i)
    {
        // SetTextureAndTransform on this device: the texture, and for units 0-7 its transform.
        const TexEnvBinding& binding = bindings[i];
        m_Device.SetTexture(kShaderFragment, i, i, (TextureID)binding.texture, binding.GetDimension(),
                            binding.mipBias);
        if (i < kMaxSupportedTextureCoords)
            m_Device.SetTextureTransform(i, binding.GetDimension(), binding.GetTexGen(),
                                         binding.IsIdentityMatrix(), binding.matrix);
        TextureUnitStateGLES& unit = m_Units[i];
        unit.envColor = constantColors ? constantColors[i] : Vector4f(0, 0, 0, 0);
        // A handle without a stage array gets these fixed combiner words instead of values read
        // from a stage.
        unit.colorCombiner = handle->stages ? handle->stages[i].colorCombiner : 0x01010000u;
        unit.alphaCombiner = handle->stages ? handle->stages[i].alphaCombiner : 0x01050004u;
    }
    // The "any texgen" queries look at the masks and not at the active count, so a bit left by a
    // former stage would go on demanding positions or normals.
    for (int i = count; i < GetTextureUnitLimit(); ++i)
    {
        m_TexGenPositionMask &= ~(1u << i);
        m_TexGenNormalMask &= ~(1u << i);
    }
    // Combiners and a bound program exclude each other; forgetting the program leaves the next
    // draw to the fixed-function path.
    m_CurrentProgram = nullptr;
    m_CurrentParams = nullptr;
    ActivateTextureUnit(0);
}

int GlesDeviceCore::GetTextureUnitLimit()
{
    // The upper bound keeps unit indices inside m_Units and the per-unit bit masks, however many
    // units the hardware reports.
    return std::clamp(GetDeviceCapabilities().maxTextureUnits, 0, kMaxSupportedTextureUnits);
}

// Records how a unit derives its coordinates and sends nothing to GL. Units outside the table are
// ignored.
void GlesDeviceCore::SetTextureTransform(int unit, int dimension, int texGen, bool identity,
                                         const float matrix[16])
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnits)
        return;
    TextureUnitStateGLES& state = m_Units[unit];
    state.texGen = texGen;
    state.needsPosition = GlesTexGenNeedsPosition(texGen);
    state.needsNormal = GlesTexGenNeedsNormal(texGen);
    // A null matrix counts as identity, which also keeps the copy below from reading it.
    state.identityMatrix = identity || !matrix;
    if (state.identityMatrix)
        state.matrix.SetIdentity();
    else
        std::memcpy(state.matrix.GetPtr(), matrix, sizeof(float) * 16);
    const Matrix4x4f& m = state.matrix;
    // Elements 3, 7, 11 and 15 form the bottom row. If it is (0, 0, 0, 1), as with plain scale and
    // offset, w stays 1 and no divide is needed; a perspective matrix with -1 in element 11 makes
    // the lookup projected.
    state.projected = dimension == kTexDim2D && !state.identityMatrix &&
                      (m[3] != 0 || m[7] != 0 || m[11] != 0 || m[15] != 1);
    RefreshTexGenMasks(unit);
}

// Keeps one bit for each unit in step with its record, so the "any" queries need no loop. Unit 2,
// for instance, owns bit 4. Call it after each change to the unit's needs.
void GlesDeviceCore::RefreshTexGenMasks(int unit)
{
    const uint32_t bit = 1u << unit;
    const TextureUnitStateGLES& state = m_Units[unit];
    m_TexGenPositionMask = state.needsPosition ? (m_TexGenPositionMask | bit) : (m_TexGenPositionMask & ~bit);
    m_TexGenNormalMask = state.needsNormal ? (m_TexGenNormalMask | bit) : (m_TexGenNormalMask & ~bit);
}

bool GlesDeviceCore::IsPositionNeededForTexGen(int unit) const
{
    // A unit past the active count may still hold flags from earlier combiners, so the count is
    // checked before the record is read.
    if (unit < 0 || unit >= m_ActiveUnits || IsShaderActive())
        return false;
    return m_Units[unit].needsPosition;
}

bool GlesDeviceCore::IsNormalNeededForTexGen(int unit) const
{
    if (unit < 0 || unit >= m_ActiveUnits || IsShaderActive())
        return false;
    return m_Units[unit].needsNormal;
}

bool GlesDeviceCore::IsPositionNeededForAnyTexGen() const
{
    return m_TexGenPositionMask != 0 && !IsShaderActive();
}

bool GlesDeviceCore::IsNormalNeededForAnyTexGen() const
{
    return m_TexGenNormalMask != 0 && !IsShaderActive();
}

void GlesDeviceCore::ActivateTextureUnit(int unit)
{
    // After InvalidateState the cached unit is -1, which equals no real unit, so the first call
    // goes through.
    if (m_GLActiveTextureUnit == unit)
        return;
    GLES_CALL(glActiveTexture)(GL_TEXTURE0 + unit);
    m_GLActiveTextureUnit = unit;
}

// Records a texture as bound, without binding it. Both SetTextureUnit functions end here so that
// their "already bound" tests see the same record.
void GlesDeviceCore::AdoptUnitTexture(int unit, unsigned name, int dimension)
{
    m_ActiveUnits = std::max(m_ActiveUnits, unit + 1);
    TextureUnitStateGLES& state = m_Units[unit];
    state.glTexture = name;
    state.dimension = dimension;
    // -1 marks a unit whose generation mode was not set yet; it becomes mode 0 once the unit has a
    // texture.
    if (state.texGen == -1)
        state.texGen = 0;
    // Needed even if the flags did not change: a unit returning to use may have had its mask bits
    // cleared when the combiners shrank.
    RefreshTexGenMasks(unit);
}

void GlesDeviceCore::SetTextureUnitGLES2(int unit, unsigned target, unsigned name, int dimension)
{
    // Comes before the early return, so the unit is the active one afterwards even if the texture
    // was already bound.
    ActivateTextureUnit(unit);
    // The name is widened to a signed 64-bit value, so a negative record cannot match a large
    // unsigned name.
    if (unit < m_ActiveUnits && m_Units[unit].glTexture == (int64_t)name)
        return;
    if (target != 0)
        GLES_CALL(glBindTexture)(target, name);
    AdoptUnitTexture(unit, name, dimension);
}

// Differs from the 2.0 variant in two ways: a zero name or target is ignored and leaves the
// earlier texture in place, and the active unit changes only if something is bound.
void GlesDeviceCore::SetTextureUnitGLES3(int unit, unsigned target, unsigned name, int dimension,
                                         float mipBias)
{
    if (name == 0 || target == 0)
        return;
    if (unit < m_ActiveUnits && m_Units[unit].glTexture == (int64_t)name)
        return;
    ActivateTextureUnit(unit);
    GLES_CALL(glBindTexture)(target, name);
    AdoptUnitTexture(unit, name, dimension);
    // Infinity stands for "no bias given" and keeps the value already recorded for the unit.
    if (mipBias != std::numeric_limits<float>::infinity())
        m_Units[unit].mipBias = mipBias;
}

void GlesDeviceCore::BindUnitZeroTexture(unsigned target, unsigned name)
{
    ActivateTextureUnit(0);
    GLES_CALL(glBindTexture)(target, name);
    // The record must follow the bind. If unit 0 were recorded with texture 5 while 9 is bound, a
    // later request for 5 would be skipped and the draw would sample 9.
    m_Units[0].glTexture = name;
}

void GlesDeviceCore::ImmediateBegin(int primitiveType)
{
    m_ImmediateMode = primitiveType;
    // Drops vertices not yet drawn, but keeps the current colour, normal and coordinates for the
    // new batch.
    m_ImmediateVertices.clear();
}

void GlesDeviceCore::ImmediateVertex(float x, float y, float z)
{
    const size_t count = m_ImmediateVertices.size();
    // Flushes a full batch at a primitive boundary, before the new vertex is stored. Triangles
    // break at 2046 vertices (682 triangles), the first multiple of 3 above 2043; other modes
    // break at 2044.
    if (count > 2043 && ((m_ImmediateMode == kPrimitiveTriangles && count % 3 == 0) ||
                         (m_ImmediateMode != kPrimitiveTriangles && count % 4 == 0)))
    {
        // Read before ImmediateEnd, so the new batch continues in the same mode whatever that call
        // leaves in the member.
        const int mode = m_ImmediateMode;
        m_Device.ImmediateEnd();
        ImmediateBegin(mode);
    }
    m_ImmediateCurrent.position[0] = x;
    m_ImmediateCurrent.position[1] = y;
    m_ImmediateCurrent.position[2] = z;
    // Stores a copy of the whole current record, so attributes not set again carry over from the
    // vertex before.
    m_ImmediateVertices.push_back(m_ImmediateCurrent);
}

void GlesDeviceCore::ImmediateNormal(float x, float y, float z)
{
    m_ImmediateCurrent.normal[0] = x;
    m_ImmediateCurrent.normal[1] = y;
    m_ImmediateCurrent.normal[2] = z;
}

void GlesDeviceCore::ImmediateColor(float r, float g, float b, float a)
{
    const float channels[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i)
    {
        const float c = channels[i];
        // Truncates and does not round, so 0.5 becomes 127. NaN fails both comparisons and ends up
        // as 0, which avoids an undefined conversion to an integer.
        m_ImmediateCurrent.color[i] = c > 1.0f ? 255 : c > 0.0f ? (uint8_t)(c * 255.0f) : 0;
    }
}

void GlesDeviceCore::ImmediateTexCoordAll(float x, float y, float z)
{
    // The clamp bounds the index into the record whatever the device reports; coordinates beyond
    // the reported count keep their old values.
    const int count = std::clamp(GetDeviceCapabilities().maxTexCoords, 0, 16);
    for (int i = 0; i < count; ++i)
    {
        m_ImmediateCurrent.texCoords[i][0] = x;
        m_ImmediateCurrent.texCoords[i][1] = y;
        m_ImmediateCurrent.texCoords[i][2] = z;
    }
}

void GlesDeviceCore::ImmediateTexCoord(int unit, float x, float y, float z)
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

// Describes the immediate record to GL: position at byte 0, normal at 12, colour at 24 and
// coordinates from 28 on, 12 bytes each, so unit 2 starts at 52. These offsets must match
// ImmediateVertexRecord. Base is either the address of the vertices or an offset into the bound
// buffer.
void GlesDeviceCore::SetImmediateAttributes(const uint8_t* base, int texCoordUnits)
{
    // Must precede the pointer calls, because GL stores attribute pointers in whichever vertex
    // array object is bound at the time.
    if (m_BindDefaultVertexArray)
        m_BindDefaultVertexArray();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const GLsizei stride = (GLsizei)sizeof(ImmediateVertexRecord);
    // Integer arithmetic: base may be null (offsets into the bound buffer).
    const uintptr_t start = (uintptr_t)base;
    auto at = [start](uintptr_t offset) { return (const void*)(start + offset); };
    uint32_t mask = 1 | 2 | 4;
    GLES_CALL(glVertexAttribPointer)(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    GLES_CALL(glVertexAttribPointer)(2, 3, GL_FLOAT, GL_FALSE, stride, at(12));
    // Attribute 1 is the colour and 2 the normal, the reverse of their order in the record.
    // GL_TRUE scales the bytes from 0..255 to 0..1.
    GLES_CALL(glVertexAttribPointer)(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(24));
    // Units without an attribute left are skipped: with 8 attributes, units 0 to 4 fit.
    for (int unit = 0; unit < texCoordUnits && 3 + unit < caps.maxVertexAttribs; ++unit)
    {
        GLES_CALL(glVertexAttribPointer)
        ((GLuint)(3 + unit), 3, GL_FLOAT, GL_FALSE, stride, at(28 + 12 * (uintptr_t)unit));
        mask |= 1u << (3 + unit);
    }
    // With two coordinate units the mask is 7 + 8 + 16 = 31; attributes outside it are switched
    // off so that no stale pointer is read.
    SetAttributeMask(mask);
    m_VertexColorPresent = true;
    m_DrawPrimitive = m_ImmediateMode == kPrimitiveLines ? kPrimitiveLines : kPrimitiveTriangles;
}

void GlesDeviceCore::FinishImmediateDraw(int primitives)
{
    // Counted before the list is cleared, as the vertex number comes from its size.
    CountDraw(primitives, (int)m_ImmediateVertices.size());
    m_ImmediateVertices.clear();
}

// Draws from the first vertex and returns the number of whole primitives, the figure
// FinishImmediateDraw takes. A strip of 4 gives 2 triangles, 5 line vertices give 2 lines, and 7
// triangle vertices give 2; modes without their own case are drawn as a triangle list.
int GlesDeviceCore::DrawImmediateArrays(int mode, int count)
{
    switch (mode)
    {
    case kPrimitiveTriangleStrip:
        GLES_CALL(glDrawArrays)(GL_TRIANGLE_STRIP, 0, count);
        // A strip shorter than 2 would otherwise give a negative count.
        return count >= 2 ? count - 2 : 0;
    case kPrimitiveLines:
        GLES_CALL(glDrawArrays)(GL_LINES, 0, count);
        return count / 2;
    default:
        GLES_CALL(glDrawArrays)(GL_TRIANGLES, 0, count);
        return count / 3;
    }
}

void GlesDeviceCore::PresentToDisplay()
{
    NoteGlesDrawTraceFramePresented();
    GetFramePresentation().FramePresented(m_Device);
}

void GlesDeviceCore::FinishRendering()
{
    // Blocks until GL has completed the commands issued so far, so it costs a full stall of the
    // calling thread.
    GLES_CALL(glFinish)();
}
