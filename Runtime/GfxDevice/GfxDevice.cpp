/*
 * Holds the graphics state that does not depend on an API: the process's single device, its
 * creator and frame clock, built-in shader values for projection and vertex lights, frame
 * statistics, the texture ID map and the plugin callbacks. CreateGraphicsDevice runs the installed
 * creator and hands the result to SetGfxDevice, which owns it from then on. Vertex buffers link
 * themselves into a circular list headed by the device, and recreation and loss handling walk that
 * list. Recording calls and program creation have base versions here that only report or refuse.
 */
#include "Runtime/GfxDevice/GfxDevice.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/IGfxResourceReloader.h"
#include "Runtime/GfxDevice/Internal/BatchingState.h"
#include "Runtime/GfxDevice/ShaderErrors.h"
#include "Runtime/GfxDevice/VBO.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

namespace
{
// CreateTextureID returns the value after the increment, so the first ID handed out is 11.
std::atomic<uint32_t> s_TextureIDCounter{10};
std::atomic<int> s_SecondaryIDCounter{0};
std::unique_ptr<GfxDevice> s_GfxDevice;
GfxDeviceCreator s_GfxDeviceCreator = nullptr;
GfxDevice::FrameClock s_GfxFrameClock = nullptr;
std::vector<PluginRenderEventCallback> s_PluginRenderEventCallbacks;

// The process-wide map from texture IDs to native textures.
typedef std::unordered_map<TextureID, intptr_t> NativeTextureTable;

NativeTextureTable& GetNativeTextureTable()
{
    static NativeTextureTable table;
    return table;
}

double ReadGfxFrameClock()
{
    // Without a clock both ends of a frame read 0.0 and the frame adds no time.
    return s_GfxFrameClock ? s_GfxFrameClock() : 0.0;
}

void LogGfxRecordingUnsupported()
{
    ErrorString("GfxDevice does not support recording");
}
} // namespace

GfxDevice::GfxDevice() : m_Batching(new GfxDeviceInternal::BatchingState())
{
    ResetDeviceFlags();
}

GfxDevice::~GfxDevice()
{
    // Buffers outlive the device's list: unlink them without destroying them.
    while (m_VBOList.GetNext() && m_VBOList.GetNext() != &m_VBOList)
        m_VBOList.GetNext()->RemoveFromList();
    m_VBOList.RemoveFromList();
    delete m_Batching;
}

void GfxDevice::ResetDeviceFlags()
{
    m_Stats.ResetCounters();
    m_SavedStats.ResetCounters();
    m_ActiveRenderTexture = nullptr;
    m_InsideFrame = false;
    m_IsRecording = false;
    m_IsThreadable = false;
    m_ReservedFlag = false;
    m_FlipProjectionY = false;
    m_BackBufferDepthFormat = 0;
    // Every stage starts out pointing at the same default parameter table.
    for (const BuiltinObjectParam*& stage : m_StageObjectParams)
        stage = m_DefaultObjectParams;
    // Only the first call makes the list head; a later reset keeps the buffers already linked.
    if (!m_VBOList.IsInList())
        m_VBOList.MakeListHead();
}

void GfxDevice::SetFlipProjectionY(bool flip)
{
    // The projection is changed by negation, so applying the same setting twice would undo it.
    // Only a real change may pass this point.
    if (flip == m_FlipProjectionY)
        return;
    m_FlipProjectionY = flip;
    m_BuiltinParamValues.GetWritableVectorParam(kShaderVecProjectionParams).x = flip ? -1.0f : 1.0f;
    Matrix4x4f& projection = m_BuiltinParamValues.GetWritableMatrixParam(kShaderMatProj);
    // Negates the y scale and the y offset in place, so flipping there and back restores the exact
    // values.
    projection.Get(1, 1) = -projection.Get(1, 1);
    projection.Get(1, 3) = -projection.Get(1, 3);
}

void GfxDevice::RecordSetBlendState(const DeviceBlendState*, const Shadeline::FloatParam&,
                                    const Shadeline::PropertySheet&)
{
    LogGfxRecordingUnsupported();
}

void GfxDevice::SetWorldMatrixAndType(const Matrix4x4f& matrix, int transformType)
{
    // One packed value carries two facts: the normalisation mode in the masked bits and, in a
    // separate flag, whether an odd negative scale turns the faces round.
    SetWorldMatrix(matrix);
    SetNormalizationBackface(transformType & kNormalizationMask,
                             (transformType & kOddNegativeScaleTransform) != 0);
}

void GfxDevice::RecordSetMaterial(const Shadeline::VectorParam&, const Shadeline::VectorParam&,
                                  const Shadeline::VectorParam&, const Shadeline::VectorParam&,
                                  const Shadeline::FloatParam&, const Shadeline::PropertySheet&)
{
    LogGfxRecordingUnsupported();
}

void GfxDevice::RecordSetColor(const Shadeline::VectorParam&, const Shadeline::PropertySheet&)
{
    LogGfxRecordingUnsupported();
}

void GfxDevice::SetMaterialProperties(const MaterialPropertyBlock& block)
{
    m_MaterialProperties.CopyFrom(block);
}

// Returns null on every path. The work here is to sort the reasons: some go to the console, some
// into output's errors, and texts meant for another API are refused silently.
GpuProgram* GfxDevice::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output)
{
    switch (ClassifyGpuProgramSource(source))
    {
    case kGpuProgramSourceRetiredATI:
        PrintConsole("@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
        return nullptr;
    case kGpuProgramSourceUnknown:
        // Leaves the switch for the finer checks below; the other cases have already returned.
        break;
    default:
        // Other APIs' texts, and GLSL ES texts that only the OpenGL ES devices compile.
        return nullptr;
    }
    // This marker text is reported on the console only and adds nothing to output.
    if (source == "!!error")
    {
        PrintConsole("Shader had programs with errors, disabling subshader\n");
        return nullptr;
    }
    if (source.empty())
    {
        output.GetOrCreateErrors().AddShaderError("Empty program string", -1, false);
        return nullptr;
    }
    // Quotes at most the first 10 characters, enough to recognise the text without flooding the
    // log.
    output.GetOrCreateErrors().AddShaderError(
        FormatString("Unrecognized program string: %s ...", source.substr(0, 10).c_str()), -1, false);
    return nullptr;
}

void GfxDevice::DestroyGpuProgram(GpuProgram* program)
{
    delete program;
}

void GfxDevice::RecordEnableFog(int, const Shadeline::FloatParam&, const Shadeline::FloatParam&,
                                const Shadeline::FloatParam&, const Shadeline::VectorParam&,
                                const Shadeline::PropertySheet&)
{
    LogGfxRecordingUnsupported();
}

void GfxDevice::AddBatchingStats(int batchedTriangles, int batchedVertices, int batchedDrawCalls)
{
    m_Stats.AddBatch(batchedTriangles, batchedVertices, batchedDrawCalls, 0);
}

bool GfxDevice::IsRenderTargetSizeSupported(int width, int height) const
{
    return width <= m_MaxRenderTextureSize && height <= m_MaxRenderTextureSize;
}

TextureID GfxDevice::CreateTextureID()
{
    // fetch_add gives the old value, so 1 is added to get the new one. The atomic step keeps IDs
    // distinct when several threads ask at once.
    return s_TextureIDCounter.fetch_add(1, std::memory_order_acq_rel) + 1;
}

void GfxDevice::RegisterNativeTexture(TextureID texture, intptr_t nativeTexture)
{
    // Registering an ID again replaces its earlier native texture.
    GetNativeTextureTable()[texture] = nativeTexture;
}

intptr_t GfxDevice::LookUpNativeTexture(TextureID texture) const
{
    const auto& table = GetNativeTextureTable();
    // Uses find rather than the index operator, so looking up an unknown ID returns 0 without
    // adding an entry.
    auto found = table.find(texture);
    return found == table.end() ? 0 : found->second;
}

void GfxDevice::ForgetNativeTexture(TextureID texture)
{
    GetNativeTextureTable().erase(texture);
}

void GfxDevice::ResetFrameStats()
{
    m_Stats.ResetCounters();
}

void GfxDevice::BeginFrameStats()
{
    m_Stats.frameRunning = true;
    m_Stats.frameStartTime = ReadGfxFrameClock();
}

void GfxDevice::EndFrameStats()
{
    m_Stats.frameRunning = false;
    // Adds to the total instead of replacing it: a frame from 10.0 to 10.5 contributes 0.5, and
    // several frames add up until the counters are reset.
    m_Stats.frameTime += ReadGfxFrameClock() - m_Stats.frameStartTime;
}

void GfxDevice::SaveStats()
{
    // There is one saved set, so a second save overwrites the first and saves do not nest.
    m_SavedStats.CopyCountersFrom(m_Stats);
}

void GfxDevice::RestoreStats()
{
    m_Stats.CopyCountersFrom(m_SavedStats);
}

void GfxDevice::IssuePluginEvent(int eventID)
{
    // A copy: a callback may register or unregister others.
    const std::vector<PluginRenderEventCallback> callbacks = s_PluginRenderEventCallbacks;
    // Works through the copy, so a callback unregistered by an earlier one still gets this event,
    // and one registered meanwhile waits for the next. Each call has its own begin and end pair.
    for (PluginRenderEventCallback callback : callbacks)
    {
        BeginPluginRendering();
        callback(eventID);
        EndPluginRendering();
    }
}

int GfxDevice::CreateSecondaryID()
{
    return s_SecondaryIDCounter.fetch_add(1, std::memory_order_acq_rel) + 1;
}

// Writes four vectors per light, placed by adding the light index to the first parameter of each
// group. Positions and directions are stored in view space, using the view matrix of the moment,
// so the view must be set before the lights.
void GfxDevice::SetVertexLightParams(int light, const VertexLightData& data)
{
    if (light < 0 || light >= kMaxSupportedVertexLights)
        return;
    const Matrix4x4f& view = m_BuiltinParamValues.GetMatrixParam(kShaderMatView);
    m_BuiltinParamValues.SetVectorParam(kShaderVecLightColor0 + light, data.color);

    const Vector3f position(data.position.x, data.position.y, data.position.z);
    // For type 1 the position field holds a direction: it is rotated without translation, negated
    // and given w = 0. Other types are transformed as points with w = 1.
    if (data.type == 1)
    {
        const Vector3f direction = view.MultiplyVector3(position);
        m_BuiltinParamValues.SetVectorParam(kShaderVecLightPosition0 + light,
                                            Vector4f(-direction.x, -direction.y, -direction.z, 0.0f));
    }
    else
    {
        m_BuiltinParamValues.SetVectorParam(kShaderVecLightPosition0 + light,
                                            Vector4f(view.MultiplyPoint3(position), 1.0f));
    }

    const float rangeSquared = data.range * data.range;
    // An angle of zero or less means no cone. A fixed direction and a cosine of -1, the lowest
    // there is, take the place of the spot values.
    if (data.spotAngle <= 0.0f)
    {
        m_BuiltinParamValues.SetVectorParam(kShaderVecSpotDirection0 + light,
                                            Vector4f(0.0f, 0.0f, 1.0f, 0.0f));
        m_BuiltinParamValues.SetVectorParam(kShaderVecLightAtten0 + light,
                                            Vector4f(-1.0f, 1.0f, data.quadAtten, rangeSquared));
        return;
    }
    const Vector3f spot =
        view.MultiplyVector3(Vector3f(data.spotDirection.x, data.spotDirection.y, data.spotDirection.z));
    m_BuiltinParamValues.SetVectorParam(kShaderVecSpotDirection0 + light,
                                        Vector4f(-spot.x, -spot.y, -spot.z, 0.0f));
    // Degrees to radians. For 60 degrees, halfCos is cos 30 = 0.866 and quarterCos is cos 15 =
    // 0.966, so falloff is 1 / 0.0999, about 10.
    const float angle = data.spotAngle / 360.0f * 2.0f * 3.14159265358979323846f;
    const float halfCos = std::cos(angle / 2.0f);
    const float quarterCos = std::cos(angle / 4.0f);
    // For a very narrow cone both cosines can round to the same float; the test avoids dividing by
    // zero.
    const float falloff = quarterCos == halfCos ? 1.0f : 1.0f / (quarterCos - halfCos);
    m_BuiltinParamValues.SetVectorParam(kShaderVecLightAtten0 + light,
                                        Vector4f(halfCos, falloff, data.quadAtten, rangeSquared));
}

void GfxDevice::ReloadResources(uint32_t flags)
{
    // The three bits are independent and are handled from textures to shaders to render textures;
    // 7 does all of them.
    IGfxResourceReloader& reloader = GetGfxResourceReloader();
    if (flags & 4)
        reloader.ReloadTextures();
    if (flags & 2)
        reloader.ReparseShaders();
    if (flags & 1)
    {
        // Cleared before the release, so the device does not keep pointing at a render texture
        // that is going away.
        m_ActiveRenderTexture = nullptr;
        reloader.ReleaseRenderTextures();
    }
}

void GfxDevice::RecreateBuffers()
{
    // The list is circular, so the walk ends on reaching the head again. The cast relies on
    // LinkVBO being the way in, which accepts only VBOs. The dynamic buffer is handled separately
    // after the loop.
    for (ListElement* element = m_VBOList.GetNext(); element != &m_VBOList; element = element->GetNext())
        static_cast<VBO*>(element)->Recreate();
    GetDynamicVBO().Recreate();
}

void GfxDevice::MarkAllBuffersLost()
{
    for (ListElement* element = m_VBOList.GetNext(); element != &m_VBOList; element = element->GetNext())
        static_cast<VBO*>(element)->MarkBuffersLost();
}

void GfxDevice::LinkVBO(VBO& buffer)
{
    // Inserting before the head of a circular list appends at its end, so buffers are later
    // visited in the order they were linked.
    buffer.InsertBefore(m_VBOList);
}

void GfxDevice::UnlinkVBO(VBO& buffer)
{
    buffer.RemoveFromList();
}

void GfxDevice::SetFrameClock(FrameClock clock)
{
    s_GfxFrameClock = clock;
}

void GfxThreadableDevice::SetShadersMainThread(Shadeline::SubProgram* const*, const Shadeline::PropertySheet*)
{
    ErrorString("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}

void SetTextureAndTransform(int unit, int samplerUnit, const TexEnvBinding& binding)
{
    GfxDevice& device = GetExecutingGfxDevice();
    device.SetTexture(kShaderFragment, unit, samplerUnit, (TextureID)binding.texture, binding.GetDimension(),
                      binding.mipBias);
    // A unit beyond the texture coordinate limit still gets its texture, but has no coordinate set
    // to transform.
    if (unit >= 0 && unit < kMaxSupportedTextureCoords)
        device.SetTextureTransform(unit, binding.GetDimension(), binding.GetTexGen(),
                                   binding.IsIdentityMatrix(), binding.matrix);
}

GfxDevice& GetGfxDevice()
{
    // For callers that know a device exists; the Peek functions and HasGfxDevice are the ones to
    // use when there may be none.
    Assert(s_GfxDevice != nullptr);
    return *s_GfxDevice;
}

GfxDevice* PeekGfxDevice()
{
    return s_GfxDevice.get();
}

GfxDevice* GetGfxDevicePtr()
{
    return s_GfxDevice.get();
}

bool HasGfxDevice()
{
    return s_GfxDevice != nullptr;
}

GfxDevice& GetExecutingGfxDevice()
{
    return GetGfxDevice();
}

GfxDevice* PeekExecutingGfxDevice()
{
    return s_GfxDevice.get();
}

void SetGfxDevice(GfxDevice* device)
{
    // Takes ownership and deletes the previous device, so the pointer must not be the one already
    // held. reset stores the new pointer before deleting, so code run by the old device's
    // destructor already sees the new one.
    s_GfxDevice.reset(device);
}

void DestroyGfxDevice()
{
    // The stored pointer is null while the destructor runs, so GetGfxDevice cannot be used from
    // there.
    s_GfxDevice.reset();
}

void SetGfxDeviceCreator(GfxDeviceCreator creator)
{
    s_GfxDeviceCreator = creator;
}

bool CreateGraphicsDevice()
{
    // The old device is still alive while the creator runs. It is replaced even when creation
    // fails, which leaves no device at all.
    GfxDevice* device = s_GfxDeviceCreator ? s_GfxDeviceCreator() : nullptr;
    SetGfxDevice(device);
    DeriveLightPrePassSupport(GetDeviceCapabilities(), QueryPhysicalMemoryMB());
    return device != nullptr;
}

void RegisterPluginRenderEventCallback(PluginRenderEventCallback callback)
{
    // Null is ignored. Duplicates are kept, so a callback registered twice is called twice per
    // event.
    if (callback)
        s_PluginRenderEventCallbacks.push_back(callback);
}

void UnregisterPluginRenderEventCallback(PluginRenderEventCallback callback)
{
    auto& callbacks = s_PluginRenderEventCallbacks;
    // Removes every copy of the callback at once and keeps the order of the rest; an unknown one
    // changes nothing.
    callbacks.erase(std::remove(callbacks.begin(), callbacks.end(), callback), callbacks.end());
}
