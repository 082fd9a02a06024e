/*
 * Fades and draws lens flares for cameras that have a brightness entry. A slot is taken with
 * AddFlare and filled with UpdateFlare; RenderFlares first moves the camera's brightness values by
 * view and ray tests, then builds camera-space quads for the lit slots. The brightness arrays run
 * parallel to m_Slots, so adding a slot extends each camera's array as well. RemoveFlare only
 * marks a slot free, which keeps the other handles valid.
 */
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Modules/IPhysics.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/HiddenMaterial.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Services/TimeManager.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Textures/Texture.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t kFlareChannelMask = 13; // position, colour, first texture coordinate
FlareManager* s_FlareManager = nullptr;
PPtr<Material> s_FlareMaterial;

Material* GetFlareMaterial()
{
    return GetHiddenMaterial(s_FlareMaterial, "Hidden/Internal-Flare");
}

// Intensity can push a channel above 1, and without the clamp the value would not fit the byte;
// 0.5 gives 127.
uint8_t FlareColorByte(float value)
{
    // Truncated, not rounded.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f);
}
} // namespace

FlareManager::FlareManager() : m_Slots(MemoryLabel::Renderer) {}

FlareManager::~FlareManager() = default;

FlareManager& GetFlareManager()
{
    if (!s_FlareManager)
        s_FlareManager = NewWithLabel<FlareManager>(MemoryLabel::Renderer);
    return *s_FlareManager;
}

void FlareManager::Clear()
{
    m_Slots.clear();
    m_Brightness.clear();
}

// Takes the lowest free slot before growing the list. A reused slot starts dark for each camera,
// so the new flare does not take over the old one's brightness; its other fields stay until
// UpdateFlare writes them.
int FlareManager::AddFlare()
{
    for (size_t i = 0; i < m_Slots.size(); ++i)
        if (!m_Slots[i].used)
        {
            m_Slots[i].used = true;
            for (auto& camera : m_Brightness)
                camera.second[i] = 0.0f;
            return static_cast<int>(i);
        }
    m_Slots.push_back(FlareSlot());
    for (auto& camera : m_Brightness)
        camera.second.push_back(0.0f);
    return static_cast<int>(m_Slots.size() - 1);
}

void FlareManager::UpdateFlare(int handle, Flare* flare, const Vector3f& position, bool infinite,
                               float strength, const ColorRGBAf& color, float fadeSpeed, uint32_t layerMask,
                               uint32_t ignoreMask)
{
    if (handle < 0 || handle >= static_cast<int>(m_Slots.size()))
        return;
    FlareSlot& slot = m_Slots[handle];
    slot.flareID = flare ? flare->GetInstanceID() : 0;
    slot.position = position;
    slot.infinite = infinite;
    slot.strength = strength;
    slot.color = color;
    slot.fadeSpeed = fadeSpeed;
    slot.layerMask = layerMask;
    slot.ignoreMask = ignoreMask;
}

void FlareManager::RemoveFlare(int handle)
{
    if (handle >= 0 && handle < static_cast<int>(m_Slots.size()))
        m_Slots[handle].used = false;
}

void FlareManager::AddCamera(int32_t cameraID)
{
    dynamic_array<float>& brightness = m_Brightness[cameraID];
    brightness.clear();
    brightness.resize(m_Slots.size(), 0.0f);
}

void FlareManager::RemoveCamera(int32_t cameraID)
{
    m_Brightness.erase(cameraID);
}

float FlareManager::GetBrightness(int32_t cameraID, int handle) const
{
    auto found = m_Brightness.find(cameraID);
    if (found == m_Brightness.end() || handle < 0 || handle >= static_cast<int>(found->second.size()))
        return -1.0f;
    return found->second[handle];
}

// Moves each brightness one step toward 1 or 0. With a fade speed of 3 and a time step of 0.02 the
// step is 0.06, so a flare comes up fully in 17 calls; it goes down at half that rate, 0.03 a
// call, in 34.
void FlareManager::UpdateVisibility(const Camera& camera, float deltaTime)
{
    auto found = m_Brightness.find(camera.GetInstanceID());
    if (found == m_Brightness.end() || m_Slots.empty())
        return;
    dynamic_array<float>& brightness = found->second;
    const Vector3f cameraPosition = camera.GetPosition();
    for (size_t i = 0; i < m_Slots.size() && i < brightness.size(); ++i)
    {
        const FlareSlot& slot = m_Slots[i];
        // A slot whose layers are all ignored keeps its brightness untouched. Both masks of a new
        // FlareSlot are full, so it is passed over here until UpdateFlare sets them.
        if (!slot.used || (slot.layerMask & ~slot.ignoreMask) == 0)
            continue;
        const float step = slot.fadeSpeed * deltaTime;
        float target = 0.0f;
        bool inView;
        Vector3f rayDirection;
        float rayLength;
        if (slot.infinite)
        {
            // For an infinite flare the position is a direction leading away from the light: the
            // point tested and the ray both go against it.
            const Vector3f p = camera.WorldToViewportPoint(cameraPosition - slot.position);
            inView = p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f;
            rayDirection = -slot.position;
            rayLength = 10000.0f;
        }
        else
        {
            const Vector3f p = camera.WorldToViewportPoint(slot.position);
            inView = p.z < camera.GetFar() && p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f;
            rayDirection = slot.position - cameraPosition;
            // The ray ends at the flare, so a collider behind it does not hide it.
            rayLength = Magnitude(rayDirection);
        }
        if (inView)
        {
            const float length = Magnitude(rayDirection);
            const Vector3f unit = length > 0.0f ? rayDirection / length : Vector3f(0.0f, 0.0f, 1.0f);
            const bool hit = GetPhysics().RaycastTest(cameraPosition, unit, rayLength, ~slot.ignoreMask);
            target = hit ? 0.0f : 1.0f;
        }
        float& b = brightness[i];
        if (target > b)
            b = std::min(b + step, 1.0f);
        else if (target < b)
            b = std::max(b - 0.5f * step, 0.0f);
    }
}

// Needs room in out for 4 vertices per element, and a fresh half texel in the flare. Fog dims the
// intensity first, and the dimmed value then drives both zoom and colour.
int FlareManager::BuildFlareVertices(const Flare& flare, const Vector3f& position, float intensity,
                                     const ColorRGBAf& slotColor, float fogFactor, FlareVertex* out)
{
    const float x = position.x, y = position.y, z = position.z;
    const float lengthSq = x * x + y * y;
    Vector3f d(1.0f, 0.0f, 0.0f);
    if (lengthSq > 0.00001f)
    {
        const float length = std::sqrt(lengthSq);
        d = Vector3f(x / length, y / length, 0.0f);
    }
    float I = intensity;
    if (flare.GetUseFog())
        I *= 1.0f - fogFactor;
    int written = 0;
    for (const FlareElement& element : flare.GetElements())
    {
        const Rectf rect = flare.GetImageRect(element.m_ImageIndex);
        const float u0 = rect.x, u1 = rect.x + rect.width;
        const float vTop = 1.0f - rect.y, vBottom = 1.0f - (rect.y + rect.height);
        const float k = element.m_Zoom ? I * 0.01f : 0.01f;
        // Scaling by depth cancels the perspective divide, so distance does not change the size on
        // screen. At z = 10, size 0.5 and intensity 1, h is 0.05. It takes the sign of z, which
        // decides the side each texture coordinate lands on.
        const float h = element.m_Size * z * k;
        float A = h, B = h;
        if (element.m_Rotate)
        {
            // Turns the quad so that a corner points along the line through the screen centre.
            // 1.4, about the square root of 2, keeps the half diagonal: for d = (1, 0) the corners
            // lie 1.4 * h out on the axes.
            A = 1.4f * h * d.x;
            B = 1.4f * h * d.y;
        }
        // An m_Position of 1.5 puts the element at -0.5 * x, on the far side of the centre.
        const float cx = (1.0f - element.m_Position) * x, cy = (1.0f - element.m_Position) * y;
        ColorRGBAf c;
        if (element.m_UseLightColor)
        {
            c = ColorRGBAf(element.m_Color.r * slotColor.r, element.m_Color.g * slotColor.g,
                           element.m_Color.b * slotColor.b, element.m_Color.a * slotColor.a);
            // Without m_Fade an element in the light's colour keeps its full colour while the
            // flare fades, and only m_Zoom can shrink it. An element with its own colour fades
            // regardless.
            if (element.m_Fade)
                c = ColorRGBAf(c.r * I, c.g * I, c.b * I, c.a * I);
        }
        else
            c = ColorRGBAf(element.m_Color.r * I, element.m_Color.g * I, element.m_Color.b * I,
                           element.m_Color.a * I);
        const ColorRGBA32 color(FlareColorByte(c.r), FlareColorByte(c.g), FlareColorByte(c.b),
                                FlareColorByte(c.a));
        out[written++] = FlareVertex{Vector3f(cx - A, cy - B, z), color, {u1, vTop}};
        out[written++] = FlareVertex{Vector3f(cx + B, cy - A, z), color, {u0, vTop}};
        out[written++] = FlareVertex{Vector3f(cx + A, cy + B, z), color, {u0, vBottom}};
        out[written++] = FlareVertex{Vector3f(cx - B, cy + A, z), color, {u1, vBottom}};
    }
    return written;
}

void FlareManager::DrawFlare(const Flare& flare, const Vector3f& position, float intensity,
                             const ColorRGBAf& color)
{
    // GetImageRect only reads the half texel, so the cache has to be brought up to date before the
    // quads are built.
    const_cast<Flare&>(flare).RefreshHalfTexel();
    const int elements = static_cast<int>(flare.GetElements().size());
    if (elements == 0)
        return;
    const RenderSettings* settings = GetRenderSettingsPtr();
    const float fog = settings ? settings->CalculateFogFactor(position.z) : 0.0f;
    DynamicVBO& buffer = GetGfxDevice().GetDynamicVBO();
    void* vertices = nullptr;
    if (!buffer.GetChunk(kFlareChannelMask, 4 * elements, 0, DynamicVBO::kDrawQuads, &vertices, nullptr))
        return;
    const int written =
        BuildFlareVertices(flare, position, intensity, color, fog, static_cast<FlareVertex*>(vertices));
    buffer.ReleaseChunk(written, 0);
    if (m_CurrentChannels)
        buffer.DrawChunk(*m_CurrentChannels);
}

void FlareManager::RenderFlares()
{
    const Camera* camera = GetRenderManager().GetCurrentCamera();
    if (!camera)
        return;
    const TimeManager* time = GetTimeManagerPtr();
    // With no time manager the step is zero, so brightness holds and lit flares still draw.
    RenderFlares(*camera, time ? time->GetDeltaTime() : 0.0f);
}

void FlareManager::RenderFlares(const Camera& camera, float deltaTime)
{
    Material* material = GetFlareMaterial();
    Shader* shader = material ? material->GetShader() : nullptr;
    if (!material || !shader)
        return;
    // Brightness moves by one step for each call, so drawing a camera twice with the same delta
    // time fades its flares twice as fast.
    UpdateVisibility(camera, deltaTime);
    auto found = m_Brightness.find(camera.GetInstanceID());
    if (found == m_Brightness.end())
        return;
    const dynamic_array<float>& brightness = found->second;

    GfxDevice& device = GetGfxDevice();
    GfxMatrixStateSaver saved(device);
    // The vertices are built in camera space already, so the view transform has to be identity
    // while they draw.
    device.SetViewMatrix(Matrix4x4f::identity);
    const Matrix4x4f& worldToCamera = camera.GetWorldToCameraMatrix();
    const Texture* previousTexture = nullptr;
    m_CurrentChannels = nullptr;
    for (size_t i = 0; i < m_Slots.size() && i < brightness.size(); ++i)
    {
        const FlareSlot& slot = m_Slots[i];
        if (!slot.used || brightness[i] <= 0.0f)
            continue;
        const Flare* flare = PPtr<Flare>(slot.flareID);
        Texture* texture = flare ? flare->GetTexture() : nullptr;
        if (!texture)
            continue;
        Vector3f position;
        // An infinite flare is placed against its direction at twice the near distance; straight
        // ahead that is beyond the near plane, so the quad is not clipped away.
        if (slot.infinite)
            position = worldToCamera.MultiplyVector3(slot.position) * (-2.0f * camera.GetNear());
        else
            position = worldToCamera.MultiplyPoint3(slot.position);
        // The pass is set up again only when the texture changes, so textures in the order A, A,
        // B, A need three set-ups. The texture goes into the global sheet first, so that the pass
        // finds it there.
        if (texture != previousTexture)
        {
            if (Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet())
                sheet->SetTexture(FastPropertyName::GetID("_FlareTexture"), texture);
            m_CurrentChannels = material->SetPassWithShader(0, shader, 0);
            previousTexture = texture;
        }
        DrawFlare(*flare, position, brightness[i] * slot.strength, slot.color);
    }
    m_CurrentChannels = nullptr;
}
