/*
 * Behaves as a graphics device without drawing: it tracks state, sizes and counts on the CPU where
 * a real device would submit work. State setters compare with what was set last and count changes,
 * and InvalidateState makes the device forget that tracked state. Texture combiners and shader
 * programs replace one another, and the texture generation queries answer from whichever was set
 * last. Immediate-mode calls gather vertices until ImmediateEnd passes them to OnDraw, which only
 * adds to the statistics. Buffers, surfaces and combiner handles come from the labelled allocator
 * and must go back through the matching method here.
 */
#include "Runtime/GfxDevice/GfxDeviceNull.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GfxStateValues.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/IFramePresentation.h"
#include "Runtime/GfxDevice/IShaderProperties.h"
#include "Runtime/GfxDevice/Internal/NullBuffers.h"
#include "Runtime/GfxDevice/SubProgram.h"
#include "Runtime/GfxDevice/TextureCombinerScratch.h"
#include "Runtime/GfxDevice/TextureStage.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
// Vertex attributes of the device; fixed-function texture coordinates use attributes 3 and up.
constexpr int kNullDeviceVertexAttribs = 16;
// Immediate mode draws and restarts once more than this many vertices are collected.
constexpr int kImmediateFlushVertexCount = 2043;

// Builds the surface in labelled memory with placement new, so it must be ended by
// DestroyRenderSurface, which calls the destructor and frees with the same label, and not by a
// plain delete.
RenderSurfaceHandle MakeNullSurface(TextureID texture, int width, int height, int samples, bool color)
{
    void* memory = LabelledNew(sizeof(RenderSurfaceBase), MemoryLabel::GfxDevice, alignof(RenderSurfaceBase));
    RenderSurfaceBase* surface = new (memory) RenderSurfaceBase();
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->samples = samples;
    surface->colorSurface = color;
    return surface;
}

bool TexGenNeedsPosition(int texGen)
{
    return texGen == kTexGenObject || texGen == kTexGenEyeLinear;
}

bool TexGenNeedsNormal(int texGen)
{
    return texGen == kTexGenSphereMap || texGen == kTexGenCubeReflect || texGen == kTexGenCubeNormal;
}
} // namespace

GfxDeviceNull::GfxDeviceNull()
{
    // Comes first, so that the flags and capabilities set below stand whatever the reset does.
    ResetDeviceFlags();
    m_Renderer = kGfxRendererNull;
    m_Caps.SupportAllTextureFormats();
    m_IsThreadable = true;
    m_UsesOpenGLTextureCoords = true;
    // The matrices are set here because InvalidateState leaves them alone.
    m_WorldMatrix.SetIdentity();
    m_ProjectionMatrix.SetIdentity();
    m_WorldViewMatrix.SetIdentity();
    InvalidateState();
}

GfxDeviceNull::~GfxDeviceNull() = default;

// Returns the tracked state to its defaults without freeing anything: state objects stay in the
// cache and texture records in their table. Matrices, viewport and scissor are left as they are.
void GfxDeviceNull::InvalidateState()
{
    m_BlendState = nullptr;
    m_DepthState = nullptr;
    m_StencilState = nullptr;
    m_RasterState = nullptr;
    m_AlphaRef = 0.0f;
    m_StencilRef = 0;
    BuiltinShaderParamValues& values = m_BuiltinParamValues;
    values.SetVectorParam(kShaderVecFFColor, Vector4f(1.0f, 1.0f, 1.0f, 1.0f));
    for (int i = 0; i < kMaxSupportedTextureCoords; ++i)
        values.SetVectorParam(kShaderVecFFTextureEnvColor0 + i, Vector4f());
    // Relies on the material parameters from emission to shininess having consecutive numbers; a
    // parameter put between them would be set to ones as well.
    for (int i = kShaderVecFFMatEmission; i <= kShaderVecFFMatShininess; ++i)
        values.SetVectorParam(i, Vector4f(1.0f, 1.0f, 1.0f, 1.0f));
    values.SetVectorParam(kShaderVecFFAlphaTestRef, Vector4f());
    values.SetVectorParam(kShaderVecFFFogColor, Vector4f());
    values.SetVectorParam(kShaderVecFFFogParams, Vector4f());
    for (TextureUnitState& unit : m_TextureUnits)
        unit = TextureUnitState();
    // Must be cleared along with the texture units, since the masks are derived from their texture
    // generation modes.
    m_TexGenPositionMask = m_TexGenNormalMask = 0;
    std::fill(std::begin(m_BoundPrograms), std::end(m_BoundPrograms), nullptr);
}

// Draws nothing, but forgets the depth state. The next SetDepthState with the earlier state is
// then applied and not skipped as a repeat.
void GfxDeviceNull::Clear(uint32_t, const float[4], float, int)
{
    // Depth ends up with the test off and writes on, as after a real clear.
    m_DepthState = nullptr;
}

// The state cache owns the objects made here and in the three methods below, so callers receive a
// pointer they must not delete.
const DeviceBlendState* GfxDeviceNull::CreateBlendState(const GfxBlendStateDesc& desc)
{
    return m_StateCache.CreateBlendState(desc);
}

const DeviceDepthState* GfxDeviceNull::CreateDepthState(const GfxDepthStateDesc& desc)
{
    return m_StateCache.CreateDepthState(desc);
}

const DeviceStencilState* GfxDeviceNull::CreateStencilState(const GfxStencilStateDesc& desc)
{
    return m_StateCache.CreateStencilState(desc);
}

const DeviceRasterState* GfxDeviceNull::CreateRasterState(const GfxRasterStateDesc& desc)
{
    return m_StateCache.CreateRasterState(desc);
}

size_t GfxDeviceNull::GetStateObjectCount() const
{
    return m_StateCache.GetObjectCount();
}

void GfxDeviceNull::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    // Both values have to match: the same state object with another alpha reference still has to
    // update the shader parameter.
    if (state == m_BlendState && alphaRef == m_AlphaRef)
        return;
    m_BlendState = state;
    m_AlphaRef = alphaRef;
    m_BuiltinParamValues.SetVectorParam(kShaderVecFFAlphaTestRef, Vector4f(alphaRef, 0.0f, 0.0f, 0.0f));
    ++m_StateChanges;
}

void GfxDeviceNull::SetRasterState(const DeviceRasterState* state)
{
    // Unlike the other setters, null is never skipped here: setting null twice counts two changes.
    if (state == m_RasterState && state)
        return;
    m_RasterState = state;
    ++m_StateChanges;
}

void GfxDeviceNull::SetDepthState(const DeviceDepthState* state)
{
    if (state == m_DepthState)
        return;
    m_DepthState = state;
    ++m_StateChanges;
}

void GfxDeviceNull::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    // The reference value is not part of the state object, so a change of it alone counts as a
    // state change.
    if (state == m_StencilState && stencilRef == m_StencilRef)
        return;
    m_StencilState = state;
    m_StencilRef = stencilRef;
    ++m_StateChanges;
}

// Only marks the combined matrix as stale; GetMatrix multiplies when someone asks, so a run of
// world matrices costs no multiplications.
void GfxDeviceNull::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_WorldMatrix = matrix;
    m_WorldViewStale = true;
}

// Also resets the world matrix to identity, so the view has to be set before the world matrix of
// an object. The view-projection product uses the projection stored at this moment.
void GfxDeviceNull::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_BuiltinParamValues.SetMatrixParam(kShaderMatView, matrix);
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(&m_ProjectionMatrix, &matrix, &viewProjection);
    m_BuiltinParamValues.SetMatrixParam(kShaderMatViewProj, viewProjection);
    m_WorldMatrix.SetIdentity();
    m_WorldViewStale = true;
}

// Stores the projection for the next SetViewMatrix, which is where the combined view-projection
// parameter is computed.
void GfxDeviceNull::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
    m_BuiltinParamValues.SetMatrixParam(kShaderMatProj, matrix);
}

// Returns view times world, recomputed only if one of them was set since the last call.
void GfxDeviceNull::GetMatrix(float out[16])
{
    if (m_WorldViewStale)
    {
        MultiplyMatrices4x4(&m_BuiltinParamValues.GetMatrixParam(kShaderMatView), &m_WorldMatrix,
                            &m_WorldViewMatrix);
        m_WorldViewStale = false;
    }
    std::memcpy(out, m_WorldViewMatrix.GetPtr(), sizeof(float) * 16);
}

// The pointer leads into the parameter storage, so its contents change with the next
// SetViewMatrix; copy the values to keep them.
const float* GfxDeviceNull::GetViewMatrix() const
{
    return m_BuiltinParamValues.GetMatrixParam(kShaderMatView).GetPtr();
}

void GfxDeviceNull::SetNormalizationBackface(int mode, bool mirrored)
{
    m_NormalizationMode = mode;
    m_Mirrored = mirrored;
}

void GfxDeviceNull::SetFixedFunctionLighting(bool lightingOn, bool separateSpecular, int colorMaterial)
{
    m_LightingOn = lightingOn;
    m_SeparateSpecular = separateSpecular;
    m_ColorMaterial = colorMaterial;
}

void GfxDeviceNull::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                const float emissive[4], float shininess)
{
    BuiltinShaderParamValues& values = m_BuiltinParamValues;
    values.SetVectorParam(kShaderVecFFMatAmbient, Vector4f(ambient[0], ambient[1], ambient[2], ambient[3]));
    values.SetVectorParam(kShaderVecFFMatDiffuse, Vector4f(diffuse[0], diffuse[1], diffuse[2], diffuse[3]));
    values.SetVectorParam(kShaderVecFFMatSpecular,
                          Vector4f(specular[0], specular[1], specular[2], specular[3]));
    values.SetVectorParam(kShaderVecFFMatEmission,
                          Vector4f(emissive[0], emissive[1], emissive[2], emissive[3]));
    // NaN is tested first because a clamp would let it through: its comparisons with the limits
    // are all false.
    const float clamped = std::isnan(shininess) ? 0.0f : std::clamp(shininess, 0.0f, 1.0f);
    // The input range 0 to 1 becomes an exponent from 0 to 128, so 0.5 gives 64. It is stored in
    // all four components.
    const float exponent = clamped * 128.0f;
    values.SetVectorParam(kShaderVecFFMatShininess, Vector4f(exponent, exponent, exponent, exponent));
}

void GfxDeviceNull::SetColor(const float color[4])
{
    m_BuiltinParamValues.SetVectorParam(kShaderVecFFColor, Vector4f(color[0], color[1], color[2], color[3]));
    // The immediate-mode colour follows as well, rounded to byte steps there, while the shader
    // parameter above keeps the exact values.
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceNull::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
}

void GfxDeviceNull::GetViewport(int out[4]) const
{
    std::memcpy(out, m_Viewport, sizeof(m_Viewport));
}

// Also turns the scissor test on, so there is no separate call needed to enable it.
void GfxDeviceNull::SetScissorRect(int x, int y, int width, int height)
{
    m_ScissorEnabled = true;
    m_ScissorRect[0] = x;
    m_ScissorRect[1] = y;
    m_ScissorRect[2] = width;
    m_ScissorRect[3] = height;
}

void GfxDeviceNull::GetScissorRect(int out[4]) const
{
    std::memcpy(out, m_ScissorRect, sizeof(m_ScissorRect));
}

TextureCombinersHandle* GfxDeviceNull::CreateTextureCombiners(int count,
                                                              const Shadeline::TextureStage* stages,
                                                              const Shadeline::PropertySheet*, bool, bool)
{
    // Each stage needs a vertex attribute from number 3 upwards. With 16 attributes 12 stages are
    // accepted, since 12 + 3 = 15, and 13 are refused with null.
    if (count < 0 || count + 3 >= kNullDeviceVertexAttribs)
        return nullptr;
    TextureCombinersHandle* handle = new (
        LabelledNew(sizeof(TextureCombinersHandle), MemoryLabel::GfxDevice, alignof(TextureCombinersHandle)))
        TextureCombinersHandle();
    handle->stageCount = count;
    // The stage array is kept by pointer, so it must outlive the handle: SetTextureCombiners reads
    // it again each time.
    handle->stages = stages;
    return handle;
}

// Accepts null and clears the caller's handle, so a second call with the same variable does
// nothing.
void GfxDeviceNull::DeleteTextureCombiners(TextureCombinersHandle*& handle)
{
    if (!handle)
        return;
    handle->~TextureCombinersHandle();
    FreeWithLabel(handle, MemoryLabel::GfxDevice);
    handle = nullptr;
}

// Resolves the stages' textures and colours against the property sheet into scratch arrays, then
// passes plain values on. The second half needs neither the sheet nor the stage array.
void GfxDeviceNull::SetTextureCombiners(TextureCombinersHandle* handle, const Shadeline::PropertySheet* sheet)
{
    if (!handle)
        return;
    const int count = std::min(handle->stageCount, kMaxSupportedTextureUnits);
    // Holds the bindings and colours for count stages only until this call returns, so
    // SetTextureCombinersThreadable must not keep the pointers.
    TextureCombinerScratch scratch(count);
    IShaderProperties& properties = GetShaderProperties();
    for (int i = 0; i < count; ++i)
    {
        const Shadeline::TextureStage& stage = handle->stages[i];
        PropertySource source;
        PropertySource scaleOffsetSource;
        properties.PrepareTextureBinding(sheet, stage.textureProperty, kTexDimAny, stage.matrixProperty,
                                         scratch.Binding(i), source, scaleOffsetSource);
        scratch.Color(i) = stage.constantColor.Evaluate(sheet);
    }
    SetTextureCombinersThreadable(handle, scratch.Bindings(), scratch.Colors());
}

void GfxDeviceNull::SetTexture(int, int unit, int, TextureID texture, int dimension, float mipBias)
{
    // Units out of range are ignored without a message.
    if (unit < 0 || unit >= kMaxSupportedTextureUnits)
        return;
    TextureUnitState& state = m_TextureUnits[unit];
    state.texture = texture;
    state.dimension = dimension;
    state.mipBias = mipBias;
}

void GfxDeviceNull::SetTextureParams(TextureID texture, int dimension, int, int, int, bool, int)
{
    // Looks the texture up without creating a record, so parameters for an unknown texture have no
    // effect.
    auto found = m_Textures.find(texture);
    if (found != m_Textures.end())
        found->second.dimension = dimension;
}

// Stores the unit's matrix and texture generation mode and keeps one bit per unit in two masks, so
// the queries need not walk the units.
void GfxDeviceNull::SetTextureTransform(int unit, int, int texGen, bool identity, const float matrix[16])
{
    if (unit < 0 || unit >= kMaxSupportedTextureCoords)
        return;
    TextureUnitState& state = m_TextureUnits[unit];
    state.texGen = texGen;
    state.identityMatrix = identity;
    std::memcpy(state.matrix, matrix, sizeof(state.matrix));
    const uint32_t bit = 1u << unit;
    // The bit is set or cleared on every call, so a mode that needs no position also removes what
    // an earlier mode left. Unit 2 owns bit 4.
    m_TexGenPositionMask =
        TexGenNeedsPosition(texGen) ? (m_TexGenPositionMask | bit) : (m_TexGenPositionMask & ~bit);
    m_TexGenNormalMask = TexGenNeedsNormal(texGen) ? (m_TexGenNormalMask | bit) : (m_TexGenNormalMask & ~bit);
}

bool GfxDeviceNull::IsShaderActive(int shaderType) const
{
    return shaderType >= 0 && shaderType < kShaderTypeCount && m_BoundPrograms[shaderType] != nullptr;
}

void GfxDeviceNull::DestroySubProgram(Shadeline::SubProgram* subProgram)
{
    delete subProgram;
}

// Keeps the lights below firstLight and turns off the rest. The value is a count, so 0 turns them
// all off.
void GfxDeviceNull::DisableLights(int firstLight)
{
    m_EnabledLights = std::clamp(firstLight, 0, kMaxSupportedVertexLights);
}

void GfxDeviceNull::SetLight(int light, const VertexLightData& data)
{
    if (light < 0 || light > 3)
        return;
    SetVertexLightParams(light, data);
    // Only ever raises the count, and lights below the new one count as enabled too: after
    // DisableLights(0), setting light 2 gives 3. DisableLights is what lowers it.
    m_EnabledLights = std::max(m_EnabledLights, light + 1);
}

void GfxDeviceNull::SetAmbient(const float color[4])
{
    m_BuiltinParamValues.SetVectorParam(kShaderVecLightModelAmbient,
                                        Vector4f(color[0], color[1], color[2], color[3]));
}

void GfxDeviceNull::DisableFog()
{
    m_FogParams.mode = 0;
    m_FogParams.density = 0.0f;
}

VBO* GfxDeviceNull::CreateVBO()
{
    NullVBO* buffer =
        new (LabelledNew(sizeof(NullVBO), MemoryLabel::GfxDevice, alignof(NullVBO))) NullVBO(*this);
    // Linking puts the buffer among those the device knows, so DeleteVBO has to unlink it before
    // the memory goes.
    LinkVBO(*buffer);
    return buffer;
}

void GfxDeviceNull::DeleteVBO(VBO* buffer)
{
    if (!buffer)
        return;
    UnlinkVBO(*buffer);
    // The destructor is called through the base class and the memory is freed separately, matching
    // the placement new in CreateVBO.
    buffer->~VBO();
    FreeWithLabel(buffer, MemoryLabel::GfxDevice);
}

// Created on first use, so a device that never streams geometry does not pay for the buffer. Later
// calls return the same object.
DynamicVBO& GfxDeviceNull::GetDynamicVBO()
{
    if (!m_DynamicVBO)
        m_DynamicVBO = std::make_unique<NullDynamicVBO>(*this);
    return *m_DynamicVBO;
}

RenderSurfaceHandle GfxDeviceNull::CreateRenderColorSurface(TextureID texture, int width, int height,
                                                            int samples, int, int, int, uint32_t)
{
    return MakeNullSurface(texture, width, height, samples, true);
}

RenderSurfaceHandle GfxDeviceNull::CreateRenderDepthSurface(TextureID texture, int width, int height,
                                                            int samples, int, int, uint32_t)
{
    return MakeNullSurface(texture, width, height, samples, false);
}

// Drops the surface from the active targets before freeing it, so GetActiveRenderColorSurface
// cannot return a dead pointer. The caller's handle is cleared last.
void GfxDeviceNull::DestroyRenderSurface(RenderSurfaceHandle& surface)
{
    if (!surface)
        return;
    for (RenderSurfaceHandle& active : m_ActiveColorSurfaces)
        if (active == surface)
            active = nullptr;
    if (m_ActiveDepthSurface == surface)
        m_ActiveDepthSurface = nullptr;
    surface->~RenderSurfaceBase();
    FreeWithLabel(surface, MemoryLabel::GfxDevice);
    surface = nullptr;
}

void GfxDeviceNull::SetRenderTargets(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int,
                                     int)
{
    // Counts outside 0 to 8 are clamped. With a count of 2, slots 0 and 1 are taken from the array
    // and slots 2 to 7 become null, so no target of an earlier call stays active.
    const int kept = std::clamp(count, 0, 8);
    for (int i = 0; i < 8; ++i)
        m_ActiveColorSurfaces[i] = i < kept && colors ? colors[i] : nullptr;
    m_ActiveDepthSurface = depth;
    ++m_Stats.renderTargetChanges;
}

RenderSurfaceHandle GfxDeviceNull::GetActiveRenderColorSurface(int index)
{
    return index >= 0 && index < 8 ? m_ActiveColorSurfaces[index] : nullptr;
}

void GfxDeviceNull::SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepMask)
{
    // Bits in keepMask survive and the new flags are added: flags 6 with keepMask 2 and new flags
    // 1 give 3.
    if (surface)
        surface->flags = (int)(((uint32_t)surface->flags & keepMask) | flags);
}

void GfxDeviceNull::UploadTexture2D(TextureID texture, int dimension, const uint8_t*, int dataSize, int width,
                                    int height, int format, int mipCount, uint32_t, int skipMipLevels, int,
                                    int)
{
    TextureRecord& record = m_Textures[texture];
    // At least one mip level is left whatever the caller asks to skip, and a mip count of 0 skips
    // nothing.
    const int skip = std::clamp(skipMipLevels, 0, std::max(mipCount - 1, 0));
    // Records the size after skipping: 256 by 2 with 9 levels and 2 skipped becomes 64 by 1 with 7
    // levels, the height being held at 1. The data size stays that of the whole upload.
    record = TextureRecord{dimension,
                           std::max(width >> skip, 1),
                           std::max(height >> skip, 1),
                           1,
                           format,
                           std::max(mipCount - skip, 1),
                           dataSize};
    // The texture's own ID serves as its native handle, since there is no device object behind it.
    RegisterNativeTexture(texture, (intptr_t)texture);
}

void GfxDeviceNull::UploadTextureSubData2D(TextureID, const uint8_t*, int, int, int, int, int, int, int, int)
{
    // The texture keeps its record: a sub-rectangle changes only pixels.
}

void GfxDeviceNull::UploadTextureCube(TextureID texture, const uint8_t*, int dataSize, int, int size,
                                      int format, int mipCount, uint32_t, int)
{
    // An upload to a known ID replaces the whole record, so an ID may change its dimension from
    // one upload to the next.
    m_Textures[texture] = TextureRecord{kTexDimCUBE, size, size, 1, format, mipCount, dataSize};
    RegisterNativeTexture(texture, (intptr_t)texture);
}

void GfxDeviceNull::UploadTexture3D(TextureID texture, const uint8_t*, int dataSize, int width, int height,
                                    int depth, int format, int mipCount, uint32_t)
{
    m_Textures[texture] = TextureRecord{kTexDim3D, width, height, depth, format, mipCount, dataSize};
    RegisterNativeTexture(texture, (intptr_t)texture);
}

void GfxDeviceNull::DeleteTexture(TextureID texture)
{
    // Units still holding the texture are reset first, so no unit refers to an ID whose record is
    // gone.
    for (TextureUnitState& unit : m_TextureUnits)
        if (unit.texture == texture)
            unit.texture = 0;
    m_Textures.erase(texture);
    ForgetNativeTexture(texture);
}

// Returns null for an unknown ID. The pointer leads to the record in the table, so it must not be
// used after DeleteTexture for that ID.
const GfxDeviceNull::TextureRecord* GfxDeviceNull::FindTexture(TextureID texture) const
{
    auto found = m_Textures.find(texture);
    return found == m_Textures.end() ? nullptr : &found->second;
}

void GfxDeviceNull::PresentToDisplay()
{
    // Counted before the presentation is told, so code called from there already sees the new
    // number.
    ++m_PresentedFrames;
    GetFramePresentation().FramePresented(*this);
}

void GfxDeviceNull::ImmediateVertex(float x, float y, float z)
{
    // Outside a valid primitive type vertices are dropped, because ImmediateBegin stored -1.
    if (m_ImmediatePrimitive < 0)
        return;
    const int perPrimitive = m_ImmediatePrimitive == kPrimitiveTriangles ? 3 : 4;
    const int collected = (int)m_ImmediateVertices.size();
    // Splits long runs between whole primitives. Triangles are drawn once 2046 vertices are
    // collected, the first multiple of 3 above 2043; the other types at 2044, a multiple of 4. The
    // vertex passed in then starts the next run.
    if (collected > kImmediateFlushVertexCount && collected % perPrimitive == 0)
    {
        const int primitive = m_ImmediatePrimitive;
        ImmediateEnd();
        ImmediateBegin(primitive);
    }
    m_ImmediateVertices.push_back(Vector3f(x, y, z));
}

void GfxDeviceNull::ImmediateNormal(float x, float y, float z)
{
    m_ImmediateNormal[0] = x;
    m_ImmediateNormal[1] = y;
    m_ImmediateNormal[2] = z;
}

void GfxDeviceNull::ImmediateColor(float r, float g, float b, float a)
{
    const float color[4] = {r, g, b, a};
    // Goes through a byte and back, so the colour is kept in steps of 1/255: byte 51 is read back
    // as 0.2.
    for (int i = 0; i < 4; ++i)
        m_ImmediateColor[i] = UnitFloatToByte(color[i]) / 255.0f;
}

void GfxDeviceNull::ImmediateTexCoordAll(float x, float y, float z)
{
    for (auto& coord : m_ImmediateTexCoords)
    {
        coord[0] = x;
        coord[1] = y;
        coord[2] = z;
    }
}

void GfxDeviceNull::ImmediateTexCoord(int unit, float x, float y, float z)
{
    // A bad unit is reported and changes nothing, whereas ImmediateTexCoordAll writes every unit.
    if (unit < 0 || unit >= kMaxSupportedTextureCoords)
    {
        ErrorString("Invalid unit for texcoord");
        return;
    }
    m_ImmediateTexCoords[unit][0] = x;
    m_ImmediateTexCoords[unit][1] = y;
    m_ImmediateTexCoords[unit][2] = z;
}

void GfxDeviceNull::ImmediateBegin(int primitiveType)
{
    // Accepts the types from triangles to lines, which relies on their order in the enum. Another
    // type stores -1, which makes the vertex and end calls do nothing.
    m_ImmediatePrimitive =
        primitiveType >= kPrimitiveTriangles && primitiveType <= kPrimitiveLines ? primitiveType : -1;
    m_ImmediateVertices.clear();
}

void GfxDeviceNull::ImmediateEnd()
{
    if (m_ImmediatePrimitive < 0)
        return;
    const int count = (int)m_ImmediateVertices.size();
    // An empty run issues no draw and so leaves the statistics alone.
    if (count > 0)
    {
        BeforeDrawCall(true);
        // The record points at the collected vertices, so they are cleared only after OnDraw has
        // returned.
        OnDraw(DrawRecord{"Immediate", m_ImmediatePrimitive, 0, count,
                          GetPrimitiveCount(count, m_ImmediatePrimitive), 0, nullptr, nullptr,
                          m_ImmediateVertices.data()});
    }
    m_ImmediateVertices.clear();
}

void GfxDeviceNull::GrabIntoRenderTexture(RenderSurfaceHandle, RenderSurfaceHandle, int, int, int, int)
{
    // No pixels are copied; the grab only shows up in the statistics as a change of target.
    ++m_Stats.renderTargetChanges;
}

bool GfxDeviceNull::IsPositionNeededForTexGen(int unit) const
{
    // With a vertex program bound, fixed-function texture generation plays no part, so the answer
    // is no. The limit of 32 keeps the shift below within the mask's width.
    if (unit < 0 || unit >= m_ActiveTextureUnits || unit >= 32 || IsShaderActive(kShaderVertex))
        return false;
    return (m_TexGenPositionMask & (1u << unit)) != 0;
}

bool GfxDeviceNull::IsNormalNeededForTexGen(int unit) const
{
    if (unit < 0 || unit >= m_ActiveTextureUnits || unit >= 32 || IsShaderActive(kShaderVertex))
        return false;
    return (m_TexGenNormalMask & (1u << unit)) != 0;
}

bool GfxDeviceNull::IsPositionNeededForAnyTexGen() const
{
    // Looks at the whole mask without the active unit count. That works for combiners because
    // SetTextureCombinersThreadable clears the bits of units it does not use.
    return m_TexGenPositionMask != 0 && !IsShaderActive(kShaderVertex);
}

bool GfxDeviceNull::IsNormalNeededForAnyTexGen() const
{
    return m_TexGenNormalMask != 0 && !IsShaderActive(kShaderVertex);
}

void GfxDeviceNull::RecreateResources()
{
    RecreateBuffers();
    ReloadResources(4 | 2 | 1);
    // Comes last, so that state set while buffers and resources were being restored is forgotten
    // too.
    InvalidateState();
}

void GfxDeviceNull::BindTextureUnit(int unit, const TexEnvBinding& binding)
{
    SetTexture(kShaderFragment, unit, unit, (TextureID)binding.texture, binding.GetDimension(),
               binding.mipBias);
    // There may be more texture units than coordinate sets; units beyond those get a texture but
    // no transform.
    if (unit < kMaxSupportedTextureCoords)
        SetTextureTransform(unit, binding.GetDimension(), binding.GetTexGen(), binding.IsIdentityMatrix(),
                            binding.matrix);
}

// Applies resolved bindings and switches the device to fixed function. It takes only plain values,
// so it does not need the property sheet that SetTextureCombiners evaluated.
void GfxDeviceNull::SetTextureCombinersThreadable(TextureCombinersHandle* handle,
                                                  const TexEnvBinding* bindings,
                                                  const Vector4f* constantColors)
{
    if (!handle)
        return;
    const int count = std::clamp(handle->stageCount, 0, kMaxSupportedTextureUnits);
    m_ActiveTextureUnits = count;
    for (int i = 0; i < count; ++i)
    {
        BindTextureUnit(i, bindings[i]);
        if (i < kMaxSupportedTextureCoords)
            m_BuiltinParamValues.SetVectorParam(kShaderVecFFTextureEnvColor0 + i, constantColors[i]);
    }
    // Units above the count may still carry bits from an earlier, longer set. With 2 stages only
    // bits 0 and 1 can remain.
    for (int i = count; i < kMaxSupportedTextureCoords; ++i)
    {
        m_TexGenPositionMask &= ~(1u << i);
        m_TexGenNormalMask &= ~(1u << i);
    }
    // Combiners replace programs: with the vertex slot empty, the texture generation queries start
    // answering from the masks again.
    std::fill(std::begin(m_BoundPrograms), std::end(m_BoundPrograms), nullptr);
}

void GfxDeviceNull::SetShadersThreadable(GpuProgram* programs[kShaderTypeCount],
                                         const GpuProgramParamSet* [kShaderTypeCount],
                                         const uint8_t* [kShaderTypeCount])
{
    // The programs are kept by pointer and null entries empty their slot, so the call replaces the
    // whole set.
    for (int i = 0; i < kShaderTypeCount; ++i)
        m_BoundPrograms[i] = programs[i];
    // Programs may read any unit, so the limit left by the last combiners is lifted.
    m_ActiveTextureUnits = kMaxSupportedTextureUnits;
}

void GfxDeviceNull::CreateShaderParameters(Shadeline::SubProgram* subProgram, int fogMode)
{
    // Nothing to reflect without a compiler: the set is used as built.
    if (subProgram)
        subProgram->GetParams(fogMode).FinalizeIfNeeded();
}

// Draws end here as numbers: only the primitive and vertex counts are used, and the data pointers
// in the record are not read.
void GfxDeviceNull::OnDraw(const DrawRecord& draw)
{
    m_Stats.AddDrawCall(draw.primitiveCount, draw.vertexCount, 0);
}
