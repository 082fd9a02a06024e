/*
 * Turns the calls made on a graphics device into lines of text, so that two runs can be compared
 * by their traces. The device overrides format their arguments through Write, which appends to
 * m_Trace, and pass the same arguments on to GfxDeviceNull, which does the actual bookkeeping.
 * Objects appear under names such as vbo#1, handed out by NameNew and kept in m_Names until the
 * object is destroyed. Calls whose line needs a result run the base method first; the others write
 * first. Draws arrive through OnDraw, and GetTraceText joins the lines.
 */
#include "Runtime/GfxDevice/RecordingGfxDevice.h"

#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/SpriteVertex.h"
#include "Runtime/GfxDevice/VBO.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

namespace
{
// Values are printed with %g, which keeps six significant digits, so 1, 0 and 0.5 give "(1 0 0.5)"
// and two floats that differ only beyond the sixth digit look the same in the trace. The pointer
// is read without a null test, so callers must pass at least count floats.
std::string TraceFloats(const float* values, int count)
{
    std::string text = "(";
    for (int i = 0; i < count; ++i)
    {
        if (i)
            text += ' ';
        text += FormatString("%g", values[i]);
    }
    return text + ")";
}

// The sixteen values come out in the order they are stored, not rearranged into rows.
std::string TraceMatrix(const Matrix4x4f& matrix)
{
    return TraceFloats(matrix.GetPtr(), 16);
}

std::string TraceIndices(const uint16_t* indices, int count)
{
    // A dash stands for both a missing pointer and a count of zero, so draws without indices still
    // fill their place in the line.
    if (!indices || count <= 0)
        return "-";
    // Long lists are cut to keep lines readable: 24 indices are printed whole, while 25 print the
    // first 24 and then ",...". Draws that differ only after the cut therefore give the same list.
    constexpr int kShown = 24;
    std::string text;
    for (int i = 0; i < count && i < kShown; ++i)
    {
        if (i)
            text += ',';
        text += FormatString("%u", indices[i]);
    }
    if (count > kShown)
        text += ",...";
    return text;
}

// FNV-1a of the bytes, so uploads can be compared without printing them.
uint32_t TraceBytesHash(const uint8_t* data, int size)
{
    // With null data or a size of zero the loop does not run and the starting value is returned,
    // so such uploads show hash=811c9dc5.
    uint32_t hash = 2166136261u;
    // The product wraps at 32 bits, which is defined for unsigned values and part of how the hash
    // works.
    for (int i = 0; data && i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    return hash;
}
} // namespace

// Each line ends in a newline, the last one too, and an empty trace gives an empty string. The
// text is put together anew on each call and m_Trace is left as it was.
std::string RecordingGfxDevice::GetTraceText() const
{
    std::string text;
    for (const std::string& line : m_Trace)
    {
        text += line;
        text += '\n';
    }
    return text;
}

// Takes printf-style arguments, so each one must match its conversion: strings go in through
// c_str(), bools are promoted to int and print as 0 or 1 with %d, and sizes need %zu. One call
// makes one entry, without a newline in it, because GetTraceText adds that.
void RecordingGfxDevice::Write(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    m_Trace.push_back(FormatStringV(format, args));
    va_end(args);
}

// Names are used in place of addresses because addresses change from run to run, while numbers
// handed out in order of first sight repeat as long as the calls do. An address already in the map
// keeps its name, whatever kind is passed this time.
std::string RecordingGfxDevice::NameNew(const char* kind, const void* object)
{
    auto found = m_Names.find(object);
    if (found != m_Names.end())
        return found->second;
    // Each kind counts by itself and a new counter starts at zero, so the first buffer is vbo#1
    // and the first surface is surface#1, even when the buffer came earlier.
    const std::string name = FormatString("%s#%d", kind, ++m_Counters[kind]);
    m_Names[object] = name;
    return name;
}

// Null gets a fixed word and uses up no number. An object seen here for the first time is named on
// the spot, so objects made by calls that are not traced can still be followed.
std::string RecordingGfxDevice::NameOf(const char* kind, const void* object)
{
    if (!object)
        return "null";
    return NameNew(kind, object);
}

void RecordingGfxDevice::InvalidateState()
{
    // The line goes in before the base call, so that lines written while the base method runs
    // would follow the call that caused them.
    Write("InvalidateState");
    GfxDeviceNull::InvalidateState();
}

void RecordingGfxDevice::BeginPluginRendering()
{
    Write("BeginPluginRendering");
    GfxDeviceNull::BeginPluginRendering();
}

void RecordingGfxDevice::EndPluginRendering()
{
    Write("EndPluginRendering");
    GfxDeviceNull::EndPluginRendering();
}

// All four colour floats are read for the trace whatever clearFlags says, so color must point at
// four values even when only depth or stencil is cleared.
void RecordingGfxDevice::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    Write("Clear flags=%u color=%s depth=%g stencil=%d", clearFlags, TraceFloats(color, 4).c_str(), depth,
          stencil);
    GfxDeviceNull::Clear(clearFlags, color, depth, stencil);
}

void RecordingGfxDevice::SetFlipProjectionY(bool flip)
{
    Write("SetFlipProjectionY %d", flip);
    GfxDeviceNull::SetFlipProjectionY(flip);
}

const DeviceBlendState* RecordingGfxDevice::CreateBlendState(const GfxBlendStateDesc& d)
{
    // The state has to exist before the line is written, since its name is looked up by the
    // returned pointer. If the base device returns one pointer for two equal descriptions, both
    // lines carry the same name.
    const DeviceBlendState* state = GfxDeviceNull::CreateBlendState(d);
    Write(
        "CreateBlendState %s src=%d dst=%d srcA=%d dstA=%d op=%d opA=%d mask=%d alphaTest=%d alphaToMask=%d",
        NameOf("blend", state).c_str(), d.srcBlend, d.dstBlend, d.srcBlendAlpha, d.dstBlendAlpha, d.blendOp,
        d.blendOpAlpha, d.writeMask, d.alphaTest, d.alphaToMask);
    return state;
}

const DeviceDepthState* RecordingGfxDevice::CreateDepthState(const GfxDepthStateDesc& d)
{
    const DeviceDepthState* state = GfxDeviceNull::CreateDepthState(d);
    Write("CreateDepthState %s write=%d func=%d", NameOf("depth", state).c_str(), d.depthWrite, d.depthFunc);
    return state;
}

const DeviceStencilState* RecordingGfxDevice::CreateStencilState(const GfxStencilStateDesc& d)
{
    const DeviceStencilState* state = GfxDeviceNull::CreateStencilState(d);
    // Each face is written as function, pass, fail and depth-fail, in that order, which is not the
    // order in which the graphics API's own call takes the three operations.
    Write("CreateStencilState %s enable=%d read=%u write=%u front=%d/%d/%d/%d back=%d/%d/%d/%d",
          NameOf("stencil", state).c_str(), d.stencilEnable, d.readMask, d.writeMask, d.funcFront,
          d.passFront, d.failFront, d.zFailFront, d.funcBack, d.passBack, d.failBack, d.zFailBack);
    return state;
}

const DeviceRasterState* RecordingGfxDevice::CreateRasterState(const GfxRasterStateDesc& d)
{
    const DeviceRasterState* state = GfxDeviceNull::CreateRasterState(d);
    Write("CreateRasterState %s cull=%d bias=%d slope=%g", NameOf("raster", state).c_str(), d.cullMode,
          d.depthBias, d.slopeDepthBias);
    return state;
}

// The reference value for the alpha test comes with the call and is not part of the state, so one
// blend name can appear with several alphaRef values. A null state is written as "null" and passed
// on.
void RecordingGfxDevice::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    Write("SetBlendState %s alphaRef=%g", NameOf("blend", state).c_str(), alphaRef);
    GfxDeviceNull::SetBlendState(state, alphaRef);
}

void RecordingGfxDevice::SetRasterState(const DeviceRasterState* state)
{
    Write("SetRasterState %s", NameOf("raster", state).c_str());
    GfxDeviceNull::SetRasterState(state);
}

void RecordingGfxDevice::SetDepthState(const DeviceDepthState* state)
{
    Write("SetDepthState %s", NameOf("depth", state).c_str());
    GfxDeviceNull::SetDepthState(state);
}

// As with the alpha reference, stencilRef is written beside the name because the state's own line,
// written at creation, does not hold it.
void RecordingGfxDevice::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    Write("SetStencilState %s ref=%d", NameOf("stencil", state).c_str(), stencilRef);
    GfxDeviceNull::SetStencilState(state, stencilRef);
}

void RecordingGfxDevice::SetSRGBWrite(bool enable)
{
    Write("SetSRGBWrite %d", enable);
    GfxDeviceNull::SetSRGBWrite(enable);
}

void RecordingGfxDevice::SetUserBackfaceMode(bool enable)
{
    Write("SetUserBackfaceMode %d", enable);
    GfxDeviceNull::SetUserBackfaceMode(enable);
}

void RecordingGfxDevice::SetGlobalDrawFlag(bool enable)
{
    Write("SetGlobalDrawFlag %d", enable);
    GfxDeviceNull::SetGlobalDrawFlag(enable);
}

// The whole matrix is written here, unlike in DynamicBatchMesh, so a change of rotation or scale
// shows up in the trace.
void RecordingGfxDevice::SetWorldMatrix(const Matrix4x4f& matrix)
{
    Write("SetWorldMatrix %s", TraceMatrix(matrix).c_str());
    GfxDeviceNull::SetWorldMatrix(matrix);
}

void RecordingGfxDevice::SetViewMatrix(const Matrix4x4f& matrix)
{
    Write("SetViewMatrix %s", TraceMatrix(matrix).c_str());
    GfxDeviceNull::SetViewMatrix(matrix);
}

void RecordingGfxDevice::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    Write("SetProjectionMatrix %s", TraceMatrix(matrix).c_str());
    GfxDeviceNull::SetProjectionMatrix(matrix);
}

void RecordingGfxDevice::SetInverseScale(float scale)
{
    Write("SetInverseScale %g", scale);
    GfxDeviceNull::SetInverseScale(scale);
}

void RecordingGfxDevice::SetNormalizationBackface(int mode, bool mirrored)
{
    Write("SetNormalizationBackface mode=%d mirrored=%d", mode, mirrored);
    GfxDeviceNull::SetNormalizationBackface(mode, mirrored);
}

void RecordingGfxDevice::SetFixedFunctionLighting(bool lightingOn, bool separateSpecular, int colorMaterial)
{
    Write("SetFixedFunctionLighting on=%d separateSpecular=%d colorMaterial=%d", lightingOn, separateSpecular,
          colorMaterial);
    GfxDeviceNull::SetFixedFunctionLighting(lightingOn, separateSpecular, colorMaterial);
}

void RecordingGfxDevice::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                     const float emissive[4], float shininess)
{
    // The c_str() pointers refer to temporary strings, which live until the end of the full
    // statement and so outlast the call to Write. Storing one of these pointers in a variable
    // first would leave it dangling.
    Write("SetMaterial ambient=%s diffuse=%s specular=%s emissive=%s shininess=%g",
          TraceFloats(ambient, 4).c_str(), TraceFloats(diffuse, 4).c_str(), TraceFloats(specular, 4).c_str(),
          TraceFloats(emissive, 4).c_str(), shininess);
    GfxDeviceNull::SetMaterial(ambient, diffuse, specular, emissive, shininess);
}

void RecordingGfxDevice::SetColor(const float color[4])
{
    Write("SetColor %s", TraceFloats(color, 4).c_str());
    GfxDeviceNull::SetColor(color);
}

void RecordingGfxDevice::SetViewport(int x, int y, int width, int height)
{
    Write("SetViewport %d %d %d %d", x, y, width, height);
    GfxDeviceNull::SetViewport(x, y, width, height);
}

void RecordingGfxDevice::SetScissorRect(int x, int y, int width, int height)
{
    Write("SetScissorRect %d %d %d %d", x, y, width, height);
    GfxDeviceNull::SetScissorRect(x, y, width, height);
}

void RecordingGfxDevice::DisableScissor()
{
    Write("DisableScissor");
    GfxDeviceNull::DisableScissor();
}

TextureCombinersHandle* RecordingGfxDevice::CreateTextureCombiners(int count,
                                                                   const Shadeline::TextureStage* stages,
                                                                   const Shadeline::PropertySheet* sheet,
                                                                   bool hasVertexColorOrLighting,
                                                                   bool usesAddSpecular)
{
    TextureCombinersHandle* handle = GfxDeviceNull::CreateTextureCombiners(
        count, stages, sheet, hasVertexColorOrLighting, usesAddSpecular);
    // Only the number of stages is written, not what they hold, so two sets of combiners with
    // equal counts differ only by name.
    Write("CreateTextureCombiners %s stages=%d", NameOf("combiners", handle).c_str(), count);
    return handle;
}

void RecordingGfxDevice::DeleteTextureCombiners(TextureCombinersHandle*& handle)
{
    // Name, Forget and base call must stay in this order. The handle is passed by reference and
    // the base method may change it, so it is read first. An allocator can also hand out the same
    // address again, and a name left in the map would then pass to an unrelated object.
    Write("DeleteTextureCombiners %s", NameOf("combiners", handle).c_str());
    Forget(handle);
    GfxDeviceNull::DeleteTextureCombiners(handle);
}

void RecordingGfxDevice::SetTextureCombiners(TextureCombinersHandle* handle,
                                             const Shadeline::PropertySheet* sheet)
{
    // The property sheet goes to the base method but leaves nothing in the line.
    Write("SetTextureCombiners %s", NameOf("combiners", handle).c_str());
    GfxDeviceNull::SetTextureCombiners(handle, sheet);
}

void RecordingGfxDevice::SetTexture(int shaderType, int unit, int samplerUnit, TextureID texture,
                                    int dimension, float mipBias)
{
    // Textures are identified by a number the caller supplies, so it is printed as it is and needs
    // no entry in m_Names.
    Write("SetTexture stage=%d unit=%d sampler=%d texture=%u dim=%d bias=%g", shaderType, unit, samplerUnit,
          texture, dimension, mipBias);
    GfxDeviceNull::SetTexture(shaderType, unit, samplerUnit, texture, dimension, mipBias);
}

void RecordingGfxDevice::SetTextureParams(TextureID texture, int dimension, int filter, int wrap,
                                          int anisoLevel, bool hasMipMaps, int colorSpace)
{
    Write("SetTextureParams texture=%u dim=%d filter=%d wrap=%d aniso=%d mips=%d colorSpace=%d", texture,
          dimension, filter, wrap, anisoLevel, hasMipMaps, colorSpace);
    GfxDeviceNull::SetTextureParams(texture, dimension, filter, wrap, anisoLevel, hasMipMaps, colorSpace);
}

void RecordingGfxDevice::SetTextureTransform(int unit, int dimension, int texGen, bool identity,
                                             const float matrix[16])
{
    // The sixteen floats are printed even when identity is true, so matrix must be readable in
    // that case as well.
    Write("SetTextureTransform unit=%d dim=%d texGen=%d identity=%d matrix=%s", unit, dimension, texGen,
          identity, TraceFloats(matrix, 16).c_str());
    GfxDeviceNull::SetTextureTransform(unit, dimension, texGen, identity, matrix);
}

void RecordingGfxDevice::SetMaterialProperties(const MaterialPropertyBlock& block)
{
    // Only the sizes are written: a block with one float and one vector shows properties=2
    // values=5. Two blocks of the same make-up but with other values give the same line.
    Write("SetMaterialProperties properties=%zu values=%zu", block.GetProperties().size(),
          block.GetValueWords().size());
    GfxDeviceNull::SetMaterialProperties(block);
}

GpuProgram* RecordingGfxDevice::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output)
{
    GpuProgram* program = GfxDeviceNull::CreateGpuProgram(source, output);
    // The kind is worked out again from the source text, so the line tells it even when no program
    // came back; the name is then "null".
    Write("CreateGpuProgram kind=%d %s", (int)ClassifyGpuProgramSource(source),
          NameOf("program", program).c_str());
    return program;
}

void RecordingGfxDevice::DestroyGpuProgram(GpuProgram* program)
{
    Write("DestroyGpuProgram %s", NameOf("program", program).c_str());
    // Forgotten before the base call for the same reason as texture combiners: once the program is
    // freed, its address may belong to something else.
    Forget(program);
    GfxDeviceNull::DestroyGpuProgram(program);
}

void RecordingGfxDevice::DestroySubProgram(Shadeline::SubProgram* subProgram)
{
    // Creation of sub-programs is not traced under this name; they get it in
    // CreateShaderParameters, or here if this is the first line to mention them.
    Write("DestroySubProgram %s", NameOf("subprogram", subProgram).c_str());
    Forget(subProgram);
    GfxDeviceNull::DestroySubProgram(subProgram);
}

void RecordingGfxDevice::DisableLights(int firstLight)
{
    Write("DisableLights %d", firstLight);
    GfxDeviceNull::DisableLights(firstLight);
}

void RecordingGfxDevice::SetLight(int light, const VertexLightData& data)
{
    // Position and colour are both printed as four floats, so the fourth component of the position
    // can be compared too.
    Write("SetLight %d type=%d position=%s color=%s range=%g spot=%g", light, data.type,
          TraceFloats(data.position.GetPtr(), 4).c_str(), TraceFloats(data.color.GetPtr(), 4).c_str(),
          data.range, data.spotAngle);
    GfxDeviceNull::SetLight(light, data);
}

void RecordingGfxDevice::SetAmbient(const float color[4])
{
    Write("SetAmbient %s", TraceFloats(color, 4).c_str());
    GfxDeviceNull::SetAmbient(color);
}

void RecordingGfxDevice::EnableFog(const DeviceFogParams& fog)
{
    // Start, end and density are written whatever the mode is, so a change in a value the mode
    // does not use still alters the trace.
    Write("EnableFog mode=%d color=%s start=%g end=%g density=%g", fog.mode,
          TraceFloats(fog.color.GetPtr(), 4).c_str(), fog.start, fog.end, fog.density);
    GfxDeviceNull::EnableFog(fog);
}

void RecordingGfxDevice::DisableFog()
{
    Write("DisableFog");
    GfxDeviceNull::DisableFog();
}

VBO* RecordingGfxDevice::CreateVBO()
{
    VBO* buffer = GfxDeviceNull::CreateVBO();
    // NameNew gives back the old name for an address it knows, so a fresh number depends on
    // DeleteVBO having called Forget for a buffer that lived at the same address.
    Write("CreateVBO %s", NameNew("vbo", buffer).c_str());
    return buffer;
}

void RecordingGfxDevice::DeleteVBO(VBO* buffer)
{
    Write("DeleteVBO %s", NameOf("vbo", buffer).c_str());
    Forget(buffer);
    GfxDeviceNull::DeleteVBO(buffer);
}

void RecordingGfxDevice::BeginSkinning(int maxSkinCount)
{
    Write("BeginSkinning %d", maxSkinCount);
    GfxDeviceNull::BeginSkinning(maxSkinCount);
}

bool RecordingGfxDevice::SkinMesh(SkinMeshInfo& skin, VBO* target)
{
    // Runs first because the line reports its result. Lines written during the base call therefore
    // come before the SkinMesh line.
    const bool queued = GfxDeviceNull::SkinMesh(skin, target);
    Write("SkinMesh %s queued=%d", NameOf("vbo", target).c_str(), queued);
    return queued;
}

void RecordingGfxDevice::EndSkinning()
{
    Write("EndSkinning");
    GfxDeviceNull::EndSkinning();
}

bool RecordingGfxDevice::BeginStaticBatching(const VertexChannelBindings& channels, int topology)
{
    // The two masks are bit sets and so are written in hexadecimal. The result is returned to the
    // caller but not written, as the line is already in the trace by then.
    Write("BeginStaticBatching topology=%d sources=0x%x targets=0x%x", topology, channels.GetSourceMask(),
          channels.GetTargetMask());
    return GfxDeviceNull::BeginStaticBatching(channels, topology);
}

void RecordingGfxDevice::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices,
                                         uint32_t firstIndexByte, uint32_t indexCount)
{
    // Offsets are written as given: firstIndexByte counts bytes of 16-bit indices, so 24 means
    // index 12. The indices themselves are not printed here.
    Write("StaticBatchMesh firstVertex=%u vertices=%u firstIndexByte=%u indices=%u", firstVertex, vertexCount,
          firstIndexByte, indexCount);
    GfxDeviceNull::StaticBatchMesh(firstVertex, vertexCount, indices, firstIndexByte, indexCount);
}

void RecordingGfxDevice::EndStaticBatching(VBO& buffer, const Matrix4x4f& matrix, int transformType,
                                           int sourceChannels)
{
    // The buffer is a reference, so its address is taken for the lookup and the name cannot come
    // out as "null".
    Write("EndStaticBatching %s transformType=%d", NameOf("vbo", &buffer).c_str(), transformType);
    GfxDeviceNull::EndStaticBatching(buffer, matrix, transformType, sourceChannels);
}

bool RecordingGfxDevice::BeginDynamicBatching(const VertexChannelBindings& channels, uint32_t channelMask,
                                              uint32_t maxVertices, uint32_t maxIndices, int topology)
{
    // The base method decides whether a batch starts, and begun=0 in the trace marks a batch that
    // was refused, so this call has to come before the line.
    const bool begun =
        GfxDeviceNull::BeginDynamicBatching(channels, channelMask, maxVertices, maxIndices, topology);
    Write("BeginDynamicBatching mask=0x%x maxVertices=%u maxIndices=%u topology=%d begun=%d", channelMask,
          maxVertices, maxIndices, topology, begun);
    return begun;
}

void RecordingGfxDevice::DynamicBatchMesh(const Matrix4x4f& matrix, const VertexBufferData& vertices,
                                          uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices,
                                          uint32_t firstIndexByte, uint32_t indexCount)
{
    // Elements 12 to 14 of the matrix hold the translation, so a matrix that moves by (2, 0, 5)
    // prints position=(2 0 5). Rotation and scale leave no mark in this line.
    Write("DynamicBatchMesh position=(%g %g %g) firstVertex=%u vertices=%u firstIndexByte=%u indices=%u",
          matrix[12], matrix[13], matrix[14], firstVertex, vertexCount, firstIndexByte, indexCount);
    GfxDeviceNull::DynamicBatchMesh(matrix, vertices, firstVertex, vertexCount, indices, firstIndexByte,
                                    indexCount);
}

void RecordingGfxDevice::EndDynamicBatching(int transformType)
{
    Write("EndDynamicBatching transformType=%d", transformType);
    GfxDeviceNull::EndDynamicBatching(transformType);
}

void RecordingGfxDevice::DynamicBatchSprite(const Matrix4x4f* matrix, const SpriteVertex* vertices,
                                            uint32_t vertexCount, const uint16_t* indices,
                                            uint32_t indexCount, uint32_t color)
{
    // The matrix may be null, which prints as position (0 0 0), the same as a matrix without
    // translation. The null itself is passed on unchanged.
    Write("DynamicBatchSprite position=(%g %g %g) vertices=%u indices=%u color=0x%08x",
          matrix ? (*matrix)[12] : 0.0f, matrix ? (*matrix)[13] : 0.0f, matrix ? (*matrix)[14] : 0.0f,
          vertexCount, indexCount, color);
    GfxDeviceNull::DynamicBatchSprite(matrix, vertices, vertexCount, indices, indexCount, color);
}

void RecordingGfxDevice::AddBatchingStats(int batchedTriangles, int batchedVertices, int batchedDrawCalls)
{
    Write("AddBatchingStats triangles=%d vertices=%d draws=%d", batchedTriangles, batchedVertices,
          batchedDrawCalls);
    GfxDeviceNull::AddBatchingStats(batchedTriangles, batchedVertices, batchedDrawCalls);
}

RenderSurfaceHandle RecordingGfxDevice::CreateRenderColorSurface(TextureID texture, int width, int height,
                                                                 int samples, int depth, int dimension,
                                                                 int format, uint32_t createFlags)
{
    RenderSurfaceHandle surface = GfxDeviceNull::CreateRenderColorSurface(
        texture, width, height, samples, depth, dimension, format, createFlags);
    // The handle is only known once the base method returns, hence the line after the call. Colour
    // and depth surfaces share the kind "surface" and so one run of numbers: a colour surface
    // followed by a depth surface gives surface#1 and surface#2.
    Write("CreateRenderColorSurface %s texture=%u %dx%d samples=%d depth=%d dim=%d format=%d flags=0x%x",
          NameNew("surface", surface).c_str(), texture, width, height, samples, depth, dimension, format,
          createFlags);
    return surface;
}

RenderSurfaceHandle RecordingGfxDevice::CreateRenderDepthSurface(TextureID texture, int width, int height,
                                                                 int samples, int dimension, int depthFormat,
                                                                 uint32_t createFlags)
{
    RenderSurfaceHandle surface = GfxDeviceNull::CreateRenderDepthSurface(
        texture, width, height, samples, dimension, depthFormat, createFlags);
    Write("CreateRenderDepthSurface %s texture=%u %dx%d samples=%d dim=%d depthFormat=%d flags=0x%x",
          NameNew("surface", surface).c_str(), texture, width, height, samples, dimension, depthFormat,
          createFlags);
    return surface;
}

void RecordingGfxDevice::DestroyRenderSurface(RenderSurfaceHandle& surface)
{
    // The surface is a reference the base method may change, so its name is read and forgotten
    // while it still holds the old handle.
    Write("DestroyRenderSurface %s", NameOf("surface", surface).c_str());
    Forget(surface);
    GfxDeviceNull::DestroyRenderSurface(surface);
}

void RecordingGfxDevice::SetRenderTargets(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                          int mipLevel, int cubeFace)
{
    // The list is built before the line is formatted, so colours not seen before get their numbers
    // ahead of the depth surface. Two targets give [surface#1,surface#2], an empty slot prints
    // "null", and a null array prints [] even if count is above zero.
    std::string names;
    for (int i = 0; colors && i < count; ++i)
        names += (i ? "," : "") + NameOf("surface", colors[i]);
    Write("SetRenderTargets colors=[%s] depth=%s mip=%d face=%d", names.c_str(),
          NameOf("surface", depth).c_str(), mipLevel, cubeFace);
    GfxDeviceNull::SetRenderTargets(count, colors, depth, mipLevel, cubeFace);
}

void RecordingGfxDevice::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination)
{
    Write("ResolveColorSurface %s -> %s", NameOf("surface", source).c_str(),
          NameOf("surface", destination).c_str());
    GfxDeviceNull::ResolveColorSurface(source, destination);
}

void RecordingGfxDevice::DiscardContents(RenderSurfaceHandle& surface)
{
    // The surface lives on after this, so its name is kept and later lines still use it.
    Write("DiscardContents %s", NameOf("surface", surface).c_str());
    GfxDeviceNull::DiscardContents(surface);
}

void RecordingGfxDevice::SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepMask)
{
    // Flags and keep mask are written separately and not combined, so the trace shows what the
    // caller asked for and not the flags that result.
    Write("SetSurfaceFlags %s flags=0x%x keep=0x%x", NameOf("surface", surface).c_str(), flags, keepMask);
    GfxDeviceNull::SetSurfaceFlags(surface, flags, keepMask);
}

void RecordingGfxDevice::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize,
                                         int width, int height, int format, int mipCount,
                                         uint32_t uploadFlags, int skipMipLevels, int usageMode,
                                         int colorSpace)
{
    // The bytes are reduced to a length and a hash. Different hashes mean different data, while
    // equal hashes only make equal data very likely. The hash reads all dataSize bytes, so a size
    // larger than the buffer would read past its end; null data is allowed.
    Write(
        "UploadTexture2D texture=%u dim=%d %dx%d format=%d mips=%d flags=0x%x skip=%d usage=%d colorSpace=%d "
        "bytes=%d hash=%08x",
        texture, dimension, width, height, format, mipCount, uploadFlags, skipMipLevels, usageMode,
        colorSpace, dataSize, TraceBytesHash(data, dataSize));
    GfxDeviceNull::UploadTexture2D(texture, dimension, data, dataSize, width, height, format, mipCount,
                                   uploadFlags, skipMipLevels, usageMode, colorSpace);
}

void RecordingGfxDevice::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize,
                                                int mipLevel, int x, int y, int width, int height, int format,
                                                int colorSpace)
{
    // The hash covers dataSize bytes from data on, in the order they lie in memory, and takes no
    // account of the rectangle's width and height.
    Write(
        "UploadTextureSubData2D texture=%u mip=%d at=%d,%d %dx%d format=%d colorSpace=%d bytes=%d hash=%08x",
        texture, mipLevel, x, y, width, height, format, colorSpace, dataSize, TraceBytesHash(data, dataSize));
    GfxDeviceNull::UploadTextureSubData2D(texture, data, dataSize, mipLevel, x, y, width, height, format,
                                          colorSpace);
}

void RecordingGfxDevice::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize,
                                           int faceDataSize, int size, int format, int mipCount,
                                           uint32_t uploadFlags, int colorSpace)
{
    // One hash covers the whole buffer, so a difference tells that some face or mip level changed,
    // but not which one.
    Write("UploadTextureCube texture=%u size=%d format=%d mips=%d flags=0x%x colorSpace=%d bytes=%d face=%d "
          "hash=%08x",
          texture, size, format, mipCount, uploadFlags, colorSpace, dataSize, faceDataSize,
          TraceBytesHash(data, dataSize));
    GfxDeviceNull::UploadTextureCube(texture, data, dataSize, faceDataSize, size, format, mipCount,
                                     uploadFlags, colorSpace);
}

void RecordingGfxDevice::UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width,
                                         int height, int depth, int format, int mipCount,
                                         uint32_t uploadFlags)
{
    Write("UploadTexture3D texture=%u %dx%dx%d format=%d mips=%d flags=0x%x bytes=%d hash=%08x", texture,
          width, height, depth, format, mipCount, uploadFlags, dataSize, TraceBytesHash(data, dataSize));
    GfxDeviceNull::UploadTexture3D(texture, data, dataSize, width, height, depth, format, mipCount,
                                   uploadFlags);
}

void RecordingGfxDevice::DeleteTexture(TextureID texture)
{
    // Nothing is forgotten here because textures are traced by number; if the caller uses the
    // number again, the trace shows it again.
    Write("DeleteTexture %u", texture);
    GfxDeviceNull::DeleteTexture(texture);
}

void RecordingGfxDevice::BeginFrame()
{
    // The lines of BeginFrame and EndFrame divide the trace into frames, which helps to find where
    // two runs part.
    Write("BeginFrame");
    GfxDeviceNull::BeginFrame();
}

void RecordingGfxDevice::EndFrame()
{
    Write("EndFrame");
    GfxDeviceNull::EndFrame();
}

void RecordingGfxDevice::PresentToDisplay()
{
    Write("PresentToDisplay");
    GfxDeviceNull::PresentToDisplay();
}

void RecordingGfxDevice::FinishRendering()
{
    Write("FinishRendering");
    GfxDeviceNull::FinishRendering();
}

void RecordingGfxDevice::ImmediateShape(float x, float y, float z, float size, int shape)
{
    Write("ImmediateShape at=(%g %g %g) size=%g shape=%d", x, y, z, size, shape);
    GfxDeviceNull::ImmediateShape(x, y, z, size, shape);
}

void RecordingGfxDevice::ImmediateBegin(int primitiveType)
{
    Write("ImmediateBegin %d", primitiveType);
    GfxDeviceNull::ImmediateBegin(primitiveType);
}

void RecordingGfxDevice::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x,
                                               int y, int width, int height)
{
    // Either handle may be null and is then written as "null"; the four numbers after the names
    // are x, y, width and height.
    Write("GrabIntoRenderTexture %s %s %d %d %d %d", NameOf("surface", color).c_str(),
          NameOf("surface", depth).c_str(), x, y, width, height);
    GfxDeviceNull::GrabIntoRenderTexture(color, depth, x, y, width, height);
}

void RecordingGfxDevice::ResetFrameStats()
{
    Write("ResetFrameStats");
    GfxDeviceNull::ResetFrameStats();
}

void RecordingGfxDevice::SaveStats()
{
    Write("SaveStats");
    GfxDeviceNull::SaveStats();
}

void RecordingGfxDevice::RestoreStats()
{
    Write("RestoreStats");
    GfxDeviceNull::RestoreStats();
}

void RecordingGfxDevice::RecreateResources()
{
    Write("RecreateResources");
    GfxDeviceNull::RecreateResources();
}

void RecordingGfxDevice::IssuePluginEvent(int eventID)
{
    Write("IssuePluginEvent %d", eventID);
    GfxDeviceNull::IssuePluginEvent(eventID);
}

void RecordingGfxDevice::SetTextureCombinersThreadable(TextureCombinersHandle* handle,
                                                       const TexEnvBinding* bindings,
                                                       const Vector4f* constantColors)
{
    // The bindings and constant colours are passed on without being written, so a change in them
    // alone does not show in the trace.
    Write("SetTextureCombinersThreadable %s", NameOf("combiners", handle).c_str());
    GfxDeviceNull::SetTextureCombinersThreadable(handle, bindings, constantColors);
}

// The three arrays run in parallel, one slot per shader type. The values are not printed, only how
// many bytes the parameter set says they take.
void RecordingGfxDevice::SetShadersThreadable(GpuProgram* programs[kShaderTypeCount],
                                              const GpuProgramParamSet* params[kShaderTypeCount],
                                              const uint8_t* values[kShaderTypeCount])
{
    std::string stages;
    for (int i = 0; i < kShaderTypeCount; ++i)
    {
        // A stage without a program is left out, and the number before the equals sign tells which
        // stages remain. Its slots in params and values are not looked at.
        if (!programs[i])
            continue;
        // A program without a parameter set counts as 0 bytes, and so does one whose values
        // pointer is null: stage 0 with 64 bytes of values reads " 0=program#1/64B", and without
        // them "/0B".
        const int bytes = params[i] ? params[i]->GetValuesSize() : 0;
        stages +=
            FormatString(" %d=%s/%dB", i, NameOf("program", programs[i]).c_str(), values[i] ? bytes : 0);
    }
    // Each stage starts with its own space, so the format has none after the name; with no
    // programs at all the line reads "SetShadersThreadable none".
    Write("SetShadersThreadable%s", stages.empty() ? " none" : stages.c_str());
    GfxDeviceNull::SetShadersThreadable(programs, params, values);
}

void RecordingGfxDevice::CreateShaderParameters(Shadeline::SubProgram* subProgram, int fogMode)
{
    // Often the first line to mention a sub-program, in which case NameOf gives it its number
    // here.
    Write("CreateShaderParameters %s fog=%d", NameOf("subprogram", subProgram).c_str(), fogMode);
    GfxDeviceNull::CreateShaderParameters(subProgram, fogMode);
}

// Receives the draws that the null buffers report. A record with vertex positions is summed up by
// its bounding box, and the others are described by buffer, channel mask and first indices. The
// base method gets the record unchanged afterwards.
void RecordingGfxDevice::OnDraw(const DrawRecord& draw)
{
    if (draw.positions && draw.vertexCount > 0)
    {
        // Both corners start at the first vertex and not at zero, or the box would always take in
        // the origin. Vertices (1 2 0) and (3 0 0) give (1 0 0)-(3 2 0).
        Vector3f low = draw.positions[0];
        Vector3f high = draw.positions[0];
        // Starts at 1 because vertex 0 is already in both corners; a single vertex gives a box
        // with equal corners.
        for (int i = 1; i < draw.vertexCount; ++i)
            for (int k = 0; k < 3; ++k)
            {
                low[k] = std::min(low[k], draw.positions[i][k]);
                high[k] = std::max(high[k], draw.positions[i][k]);
            }
        Write("%s topology=%d vertices=%d primitives=%d bounds=(%g %g %g)-(%g %g %g)", draw.kind,
              draw.topology, draw.vertexCount, draw.primitiveCount, low.x, low.y, low.z, high.x, high.y,
              high.z);
    }
    else
    {
        // Streaming chunks are reported without a VBO and so show "-" in place of a name.
        // TraceIndices reads at most the first 24 of indexCount indices, straight from the pointer
        // in the record, so that memory must still be valid at this point.
        Write("%s %s topology=%d indices=%d vertices=%d primitives=%d channels=0x%x [%s]", draw.kind,
              draw.buffer ? NameOf("vbo", draw.buffer).c_str() : "-", draw.topology, draw.indexCount,
              draw.vertexCount, draw.primitiveCount, draw.channelMask,
              TraceIndices(draw.indices, draw.indexCount).c_str());
    }
    GfxDeviceNull::OnDraw(draw);
}
