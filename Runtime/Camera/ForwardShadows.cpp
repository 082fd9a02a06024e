/*
 * Gathers, during one run of the forward loop, the lights whose shadows are wanted and a world box
 * around the objects receiving from each, then draws one map per light and binds it for the object
 * passes. Begin decides whether the run has shadows, AddObject is fed the list entries, and
 * RenderMaps turns the gathered boxes into textures. Only after that do Receives, SetupBasePass
 * and SetupAddLight have anything to hand out. Lights are matched by the address of their
 * ActiveLight, so those objects must stay in place from AddObject until the last pass is set up.
 * Release, which the destructor also calls, ends the run.
 */
#include "Runtime/Camera/ForwardShadows.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/ForwardLights.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RenderLoopTrace.h"
#include "Runtime/Camera/ScreenSpaceShadows.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Camera/ShadowKeywords.h"
#include "Runtime/Camera/ShadowMaps.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempBufferPool.h"

#include <string>

namespace
{
// Moves each face outwards by amount, so a size grows by twice that: a flat box from y 0 to y 0
// becomes -0.01 to 0.01 with amount 0.01.
void Enlarge(MinMaxAABB& bounds, float amount)
{
    const Vector3f grow(amount, amount, amount);
    bounds.m_Min = bounds.m_Min - grow;
    bounds.m_Max = bounds.m_Max + grow;
}

void GrowBy(MinMaxAABB& bounds, const AABB& box)
{
    bounds.Encapsulate(box.GetMin());
    bounds.Encapsulate(box.GetMax());
}

// Tolerates both a null entry and an entry without its Light, so callers can pass an object's main
// light unchecked. Shadow type 0 counts as no shadow.
bool CastsShadows(const ActiveLight* light)
{
    return light != nullptr && light->light != nullptr && light->light->GetShadowType() != 0;
}

const char* LightTypeName(int type)
{
    return type == kLightSpot ? "spot" : type == kLightDirectional ? "directional" : "point";
}
} // namespace

ForwardShadows::ForwardShadows() : m_MainReceivers(MemoryLabel::TempAlloc), m_Records(MemoryLabel::TempAlloc)
{
}

ForwardShadows::~ForwardShadows()
{
    Release();
}

void ForwardShadows::Begin(bool opaque, const CullingOutput& output, const Camera& camera)
{
    const RenderLoopSettings& settings = GetRenderLoopSettings();
    m_Camera = &camera;
    // Every condition must hold. The cull data is copied only in that case, so other methods test
    // m_Enabled or m_AnyShadows before they read m_Data.
    m_Enabled = opaque && output.hasShadowCullData && DeviceSupportsShadows() && settings.shadows != 0 &&
                settings.shadowDistance > 0.0f;
    // Only a device that collects the main light's shadow in screen space needs the receivers.
    m_Collects = m_Enabled && GetDeviceCapabilities().collectsScreenSpaceShadows;
    if (m_Enabled)
        m_Data = output.shadowCullData;
}

void ForwardShadows::AddObject(uint32_t entryIndex, const VisibleNode& node, const ForwardLightsBlock& block,
                               const Shadeline::SubShader& subShader)
{
    const AABB& bounds = node.transformInfo.worldAABB;
    if (!m_Enabled || node.renderer == nullptr || !IsInShadowRange(m_Data, bounds))
        return;
    // Noted before the receive-shadows test below, so an object in range that receives nothing is
    // still listed for the screen-space collection.
    if (m_Collects)
        m_MainReceivers.push_back(entryIndex);
    if (!node.renderer->GetReceiveShadows())
        return;
    if (CastsShadows(block.mainLight))
    {
        // The first shadowed main light met becomes the one for the whole run. Objects with a
        // different main light do not widen its box, and SetupBasePass later refuses them.
        if (m_MainShadowLight == nullptr)
            m_MainShadowLight = block.mainLight;
        if (block.mainLight == m_MainShadowLight)
            GrowBy(m_MainReceiverBounds, bounds);
    }
    // Additive passes that cannot sample shadows need no map, so such an object neither creates a
    // record nor widens one.
    if (!subShader.ForwardAddPassesSupportShadows())
        return;
    for (int i = 0; i < block.pixelLightCount; ++i)
    {
        const ActiveLight* light = block.GetPixelLights()[i];
        if (!CastsShadows(light))
            continue;
        ShadowLightRecord* found = nullptr;
        for (ShadowLightRecord& record : m_Records)
            if (record.light == light)
                found = &record;
        // One record serves all objects a light reaches; a further object only extends the box.
        // The distance test below is therefore made only while the light has no record.
        if (found != nullptr)
        {
            GrowBy(found->bounds, bounds);
            continue;
        }
        // Directional lights get no record here, so as additive lights they are drawn without a
        // shadow.
        if (light->type == kLightDirectional)
            continue;
        // Camera space looks down negative z, hence the sign. A light 60 units ahead with range 10
        // starts to reach at 50 and is dropped when the shadow distance is 40; one behind the
        // camera has a negative depth and stays.
        const float depth =
            -m_Camera->GetWorldToCameraMatrix().MultiplyPoint3(light->light->GetWorldPosition()).z;
        if (depth - light->light->GetRange() > m_Data.shadowDistance)
            continue;
        ShadowLightRecord& record = m_Records.emplace_back();
        record.light = light;
        GrowBy(record.bounds, bounds);
    }
}

// Draws one light's map and leaves the texture and first matrix in the record. The texture may
// come back null, which the set-up methods treat as no shadow. Passing collectFor, done for the
// main light alone, also allows the map to be turned into a screen-space texture.
void ForwardShadows::RenderForwardShadowMap(ShadowLightRecord& record, RenderLoopState* collectFor,
                                            const dynamic_array<RenderQueueEntry>* list, bool clear)
{
    const Light& light = *record.light->light;
    SetShadowKeywords(light.GetType(), light.GetShadowType(), false, m_Soft);
    GetGfxDevice().SetViewMatrix(m_Camera->GetWorldToCameraMatrix());
    ShadowLightCullData data(m_Data);
    Matrix4x4f matrices[4];
    matrices[0] = record.matrix;
    record.texture = RenderShadowMap(data, *record.light, record.bounds, matrices);
    record.matrix = matrices[0];
    if (record.texture != nullptr && IsRenderLoopTracing())
        TraceRenderLoopLine(std::string("shadowmap ") + LightTypeName(light.GetType()) + " " +
                            std::to_string(record.texture->GetWidth()) + "x" +
                            std::to_string(record.texture->GetHeight()) +
                            (record.texture->GetColorFormat() == 3   ? " native"
                             : record.texture->GetColorFormat() == 1 ? " depth"
                                                                     : " cube") +
                            " cascades=" + std::to_string(data.cascadeCount));
    if (collectFor != nullptr && m_Collects && record.texture != nullptr &&
        light.GetType() == kLightDirectional)
    {
        // The keywords chosen for drawing the map had the screen-space flag off; the collection
        // needs it on.
        SetShadowKeywords(light.GetType(), light.GetShadowType(), true, m_Soft);
        ScreenSpaceShadowInput input;
        input.list = list;
        input.receivers = &m_MainReceivers;
        input.light = &light;
        input.matrices = matrices;
        input.cascades = &data;
        input.soft = m_Soft;
        input.dualLightmaps = m_DualLightmaps;
        input.clear = clear;
        RenderTexture* map = record.texture;
        // From here the record holds what the collection returned. If that is the map itself,
        // m_MainScreenSpace stays false and the base pass samples the map directly.
        record.texture = CollectScreenSpaceShadows(*collectFor, map, input);
        m_MainScreenSpace = record.texture != map;
    }
    SetShadowsOffKeywords();
}

void ForwardShadows::RenderMaps(RenderLoopState& state, const dynamic_array<RenderQueueEntry>& list,
                                bool clear, RenderTexture* prePassScreenShadow)
{
    // Done before the early return, so a run without shadows also starts with the keywords off and
    // the flags cleared.
    SetShadowsOffKeywords();
    m_AnyShadows = false;
    m_MainScreenSpace = false;
    if (!m_Enabled)
        return;
    m_Soft = AreSoftShadowsEnabled();
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    m_DualLightmaps = lightmaps != nullptr && lightmaps->UseDualLightmapsInForward();
    m_AnyShadows = m_MainShadowLight != nullptr || !m_Records.empty();
    if (m_MainShadowLight != nullptr)
    {
        m_Main.light = m_MainShadowLight;
        if (m_Collects && prePassScreenShadow != nullptr)
        {
            // The pre-pass collected this light's shadow on the screen already.
            m_Main.texture = prePassScreenShadow;
            m_MainScreenSpace = true;
            m_MainBorrowed = true;
        }
        else
        {
            // The enlarged box is a copy, while the records below have their own boxes enlarged in
            // place. The margin keeps a single flat receiver from giving a box without thickness.
            m_Main.bounds = m_MainReceiverBounds;
            Enlarge(m_Main.bounds, 0.01f);
            RenderForwardShadowMap(m_Main, &state, &list, clear);
        }
    }
    for (ShadowLightRecord& record : m_Records)
    {
        Enlarge(record.bounds, 0.01f);
        RenderForwardShadowMap(record, nullptr, nullptr, false);
    }
    if (m_AnyShadows)
    {
        // Drawing the maps changed the view matrix and the target, so the camera sets up its own
        // again before objects are drawn.
        const_cast<Camera*>(m_Camera)->SetupRender(kRenderFlagSetRenderTarget);
        SetShadowsOffKeywords();
    }
}

bool ForwardShadows::Receives(const BaseRenderer& renderer, const AABB& bounds) const
{
    return m_AnyShadows && renderer.GetReceiveShadows() && IsInShadowRange(m_Data, bounds);
}

bool ForwardShadows::SetupBasePass(const ForwardLightsBlock& block, bool receives)
{
    // The light comparison matters because there is one main map per run: an object lit by another
    // main light must not sample it.
    if (!receives || m_Main.texture == nullptr || block.mainLight != m_Main.light)
        return false;
    const Light& light = *m_Main.light->light;
    SetupShadowReceiverParams(*m_Camera, light, m_Main.texture, m_Main.matrix, false);
    // Devices that do not collect in screen space sample the main light's map directly.
    SetShadowKeywords(light.GetType(), light.GetShadowType(), m_MainScreenSpace, m_Soft);
    return true;
}

// Finds the light's map by searching the records. A light that AddObject left out, or whose map
// was not drawn, gives false and no receiver state is set.
bool ForwardShadows::SetupAddLight(const ActiveLight& active, bool receives)
{
    if (!receives || !CastsShadows(&active))
        return false;
    const ShadowLightRecord* record = nullptr;
    for (const ShadowLightRecord& candidate : m_Records)
        if (candidate.light == &active)
            record = &candidate;
    if (record == nullptr || record->texture == nullptr)
        return false;
    const Light& light = *active.light;
    SetupShadowReceiverParams(*m_Camera, light, record->texture, record->matrix, false);
    SetShadowKeywords(light.GetType(), light.GetShadowType(), false, m_Soft);
    return true;
}

void ForwardShadows::Release()
{
    TempBufferPool* pool = GetTempBufferPool();
    auto release = [pool](ShadowLightRecord& record)
    {
        if (record.texture != nullptr && pool != nullptr)
            pool->ReleaseTempBuffer(record.texture);
        record.texture = nullptr;
    };
    // A borrowed texture is forgotten before the release below, otherwise it would go back to the
    // pool here and again from the render loop. Textures are nulled as they are released, so a
    // second call finds nothing to give back.
    if (m_MainBorrowed)
        m_Main.texture = nullptr;
    m_MainBorrowed = false;
    release(m_Main);
    for (ShadowLightRecord& record : m_Records)
        release(record);
}
