/*
 * Keeps a list of light halos and draws them in one dynamic triangle strip for the current camera.
 * Owners add a halo, get a handle and use it to update or remove the entry. Once loaded, the
 * manager registers itself with the render manager, whose call to RenderRenderable leads to
 * Render. There the halos are culled, faded and expanded into camera-space vertices by
 * BuildHaloVertices.
 */
#include "Runtime/Camera/HaloManager.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/HiddenMaterial.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"

#include <algorithm>
#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS(HaloManager, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(HaloManager)

namespace
{
constexpr uint32_t kHaloChannelMask = 13; // position, colour, first texture coordinate
// Handles only grow for the whole process, so no two lights ever share one.
int s_HaloNextHandle = 1;
PPtr<Material> s_HaloMaterial;

Material* GetHaloMaterial()
{
    return GetHiddenMaterial(s_HaloMaterial, "Hidden/Internal-Halo");
}

int RoundHalfUp(float value)
{
    float sum = value + 0.5f;
    if (sum < 0.0f)
        sum -= 0.99999994f;
    return static_cast<int>(sum);
}
} // namespace

HaloManager::HaloManager(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_Halos(MemoryLabel::Renderer)
{
}

// The render manager holds a plain pointer to this object, so it must be withdrawn before the
// object goes away.
HaloManager::~HaloManager()
{
    if (m_RenderableAdded)
        GetRenderManager().RemoveRenderable(this);
}

void HaloManager::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Loading can finish more than once for the same object; the flag keeps it from being
    // registered twice.
    if (!m_RenderableAdded)
    {
        GetRenderManager().AddRenderable(this, kHaloRenderQueue);
        m_RenderableAdded = true;
    }
}

// The new halo is black and on the first layer until UpdateHalo gives it real values. Handles
// start at 1, so 0 is never one.
int HaloManager::AddHalo()
{
    Halo halo;
    halo.position = Vector3f(0.0f, 0.0f, 0.0f);
    halo.color = ColorRGBA32(0, 0, 0, 255);
    halo.size = 1.0f;
    halo.handle = s_HaloNextHandle++;
    halo.layerMask = 1;
    m_Halos.push_back(halo);
    return halo.handle;
}

void HaloManager::RemoveHalo(int handle)
{
    for (size_t i = 0; i < m_Halos.size(); ++i)
        if (m_Halos[i].handle == handle)
        {
            m_Halos.erase(m_Halos.begin() + i);
            return;
        }
}

bool HaloManager::HasHalo(int handle) const
{
    for (const Halo& halo : m_Halos)
        if (halo.handle == handle)
            return true;
    return false;
}

void HaloManager::UpdateHalo(int handle, const Vector3f& position, ColorRGBA32 color, float size,
                             uint32_t layerMask)
{
    for (Halo& halo : m_Halos)
        if (halo.handle == handle)
        {
            halo.position = position;
            halo.color = color;
            halo.size = size;
            halo.layerMask = layerMask;
            return;
        }
}

// Returns the number of halos written, not vertices. Skipped halos leave no gap, and out must have
// room for count times kVerticesPerHalo vertices.
int HaloManager::BuildHaloVertices(const Halo* halos, int count, const Matrix4x4f& worldToCamera,
                                   uint32_t cullingMask, HaloVertex* out)
{
    int written = 0;
    for (int i = 0; i < count; ++i)
    {
        const Halo& halo = halos[i];
        const Vector3f p = worldToCamera.MultiplyPoint3(halo.position);
        const float s = halo.size;
        // The camera looks down negative z, so a halo of size 2 disappears once its centre is
        // nearer than 2 units.
        if (p.z > -s || (halo.layerMask & cullingMask) == 0)
            continue;
        ColorRGBA32 c = halo.color;
        if (p.z > -2.0f * s)
        {
            // Fades from full colour at twice the size to black at one size. With size 2 and z =
            // -3, f is 127.5 rounded to 128, and a channel of 200 becomes 200 * 129 >> 8 = 100.
            // Adding 1 to f lets 255 keep the colour unchanged.
            const int f = RoundHalfUp(255.0f * (-p.z / s - 1.0f));
            c.r = static_cast<uint8_t>((c.r * (f + 1)) >> 8);
            c.g = static_cast<uint8_t>((c.g * (f + 1)) >> 8);
            c.b = static_cast<uint8_t>((c.b * (f + 1)) >> 8);
            c.a = static_cast<uint8_t>((c.a * (f + 1)) >> 8);
        }
        // The centre sits a third of the size nearer the camera than the rim, making a shallow
        // cone. Culling above keeps it in front of the camera.
        const HaloVertex center{Vector3f(p.x, p.y, p.z + s / 3.0f), c, {0.5f, 0.5f}};
        const HaloVertex outer[8] = {
            {Vector3f(p.x - s, p.y, p.z), c, {0.0f, 0.5f}},
            {Vector3f(p.x - s, p.y - s, p.z), c, {0.0f, 0.0f}},
            {Vector3f(p.x, p.y - s, p.z), c, {0.5f, 0.0f}},
            {Vector3f(p.x + s, p.y - s, p.z), c, {1.0f, 0.0f}},
            {Vector3f(p.x + s, p.y, p.z), c, {1.0f, 0.5f}},
            {Vector3f(p.x + s, p.y + s, p.z), c, {1.0f, 1.0f}},
            {Vector3f(p.x, p.y + s, p.z), c, {0.5f, 1.0f}},
            {Vector3f(p.x - s, p.y + s, p.z), c, {0.0f, 1.0f}},
        };
        HaloVertex* v = out + written * kVerticesPerHalo;
        *v++ = center;
        *v++ = center;
        // Nine steps over eight rim points return to the first and close the fan. The doubled
        // centres at both ends make only empty triangles between neighbouring halos in the strip.
        // The 21 vertices written must agree with kVerticesPerHalo, the stride used above.
        for (int k = 0; k < 9; ++k)
        {
            *v++ = outer[k % 8];
            *v++ = center;
        }
        *v++ = center;
        ++written;
    }
    return written;
}

void HaloManager::RenderRenderable(const CullingOutput& output)
{
    if (const Camera* camera = GetRenderManager().GetCurrentCamera())
        Render(*camera, output);
}

void HaloManager::Render(const Camera& camera, const CullingOutput& output)
{
    if (m_Halos.empty() || output.replacementShader)
        return;
    Material* material = GetHaloMaterial();
    if (!material)
        return;
    Shader* shader = material->GetShader();
    // The cap applies to the list before culling, so halos beyond it are not considered even if
    // earlier ones turn out hidden.
    const int count = std::min(static_cast<int>(m_Halos.size()), kMaxHalosDrawn);
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& buffer = device.GetDynamicVBO();
    void* vertices = nullptr;
    if (!buffer.GetChunk(kHaloChannelMask, kVerticesPerHalo * count, 0, DynamicVBO::kDrawTriangleStrip,
                         &vertices, nullptr))
        return;
    const int written = BuildHaloVertices(m_Halos.data(), count, camera.GetWorldToCameraMatrix(),
                                          camera.GetCullingMask(), static_cast<HaloVertex*>(vertices));
    // The chunk was sized for count halos; only the part really filled is handed over, which can
    // be zero.
    buffer.ReleaseChunk(kVerticesPerHalo * written, 0);
    GfxMatrixStateSaver saved(device);
    // The vertices are already in camera space, so the view matrix must not move them again. The
    // saver restores it on return.
    device.SetViewMatrix(Matrix4x4f::identity);
    if (const VertexChannelBindings* channels = material->SetPassWithShader(0, shader, 0))
        if (written > 0)
            buffer.DrawChunk(*channels);
}

HaloManager* GetHaloManagerPtr()
{
    GameManager* manager = GetManagerFromTable(kHaloManagerSlot);
    // The class ID is checked first because the static cast below does no check of its own.
    if (!manager || manager->GetClassID() != HaloManager::kClassID)
        return nullptr;
    return static_cast<HaloManager*>(manager);
}
