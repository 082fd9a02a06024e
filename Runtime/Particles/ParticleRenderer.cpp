/*
 * Draws the particle list of the emitter on the same game object by copying it into the storage
 * the shared quad generator reads. UpdateRenderer measures the particles' box and notes which
 * space they live in; UpdateTransformInfo depends on both when it derives world and local bounds.
 * Render uses neither cached value: it reads the emitter's list and space flag afresh, packs the
 * list into one temporary block, builds matrices and per-draw terms from the current camera and
 * the device's view, and hands it all to DrawParticleQuads.
 */
#include "Runtime/Particles/ParticleRenderer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Geometry/AABBTransform.h"
#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleEmitter.h"
#include "Runtime/Particles/ParticleRenderValues.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/Material.h"

#include <algorithm>

VORNA_IMPLEMENT_OBJECT_CLASS(ParticleRenderer, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(ParticleRenderer)

namespace
{
constexpr float kLegacyDegreesToRadians = 0.017453292f;

// One draw's temporary storage, freed on every way out.
struct LegacyDrawBlock
{
    void* block = nullptr;
    ~LegacyDrawBlock() { FreeWithLabel(block, MemoryLabel::TempAlloc); }
};

// renderMode is a plain serialized int, so a loaded value can lie outside the enum; such a value,
// like the mesh mode, gives false and Render draws nothing.
bool IsLegacyQuadMode(int mode)
{
    return mode == kParticleRenderBillboard || mode == kParticleRenderStretch ||
           mode == kParticleRenderHorizontalBillboard || mode == kParticleRenderVerticalBillboard;
}
} // namespace

ParticleRenderer::ParticleRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Super(kRendererLegacyParticles, label, mode), m_Bounds(AABB::zero)
{
}

void ParticleRenderer::Reset()
{
    Super::Reset();
    renderMode = kParticleRenderBillboard;
    // Matches the member's initializer in the header. ParticleRenderSettings starts at 0.5
    // instead, so the two defaults must not be mixed up.
    maxParticleSize = 0.25f;
    cameraVelocityScale = velocityScale = 0.0f;
    lengthScale = 2.0f;
    m_Bounds = AABB::zero;
}

void ParticleRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    // NaN fails the comparison as well, so it becomes 0 just as a negative size does.
    maxParticleSize = maxParticleSize > 0.0f ? maxParticleSize : 0.0f;
}

// normalDirection keeps the struct's default of 1, as this renderer has no field for it.
ParticleRenderSettings ParticleRenderer::GetRenderSettings() const
{
    ParticleRenderSettings settings;
    settings.renderMode = renderMode;
    settings.maxParticleSize = maxParticleSize;
    settings.cameraVelocityScale = cameraVelocityScale;
    settings.velocityScale = velocityScale;
    settings.lengthScale = lengthScale;
    return settings;
}

ParticleEmitter* ParticleRenderer::GetEmitter() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? static_cast<ParticleEmitter*>(
                                       gameObject->FindComponentDerivedFrom(ParticleEmitter::kClassID))
                                 : nullptr;
}

void ParticleRenderer::UpdateRenderer()
{
    ParticleEmitter* emitter = GetEmitter();
    MinMaxAABB box;
    if (emitter != nullptr)
    {
        // Kept for UpdateTransformInfo, which must know the space of m_Bounds. Without an emitter
        // the old flag stays and the box is zero.
        m_WorldSpace = emitter->worldSpaceParticles;
        for (const Particle& p : emitter->GetParticles())
        {
            // A particle of size 2 at x = 5 widens the box to 4 .. 6 on that axis.
            const float half = 0.5f * p.size;
            box.Encapsulate(p.position - Vector3f(half, half, half));
            box.Encapsulate(p.position + Vector3f(half, half, half));
        }
    }
    // Corners to centre and half extent: 4 and 6 give centre 5, extent 1. An empty list leaves the
    // box without valid corners, hence the zero box.
    m_Bounds =
        !box.IsEmpty() ? AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f) : AABB::zero;
    m_VisibleForScene = emitter != nullptr;
    BoundsChanged();
    Super::UpdateRenderer();
}

void ParticleRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    // Without a transform these stay at zero and identity, so local and world bounds coincide.
    Vector3f position = Vector3f::zero;
    Quaternionf rotation = Quaternionf::identity;
    if (Transform* transform = GetTransformForRendering())
        transform->GetPositionAndRotation(position, rotation);
    info.worldMatrix.SetTR(position, rotation);
    info.transformType = 0;
    // The matrix holds just position and rotation, so there is no scale to undo.
    info.invScale = 1.0f;
    // m_Bounds is already in the particles' own space; the bounds in the other space are derived
    // from it.
    if (m_WorldSpace)
    {
        info.worldAABB = m_Bounds;
        InverseTransformAABB(m_Bounds, position, rotation, info.localAABB);
    }
    else
    {
        info.localAABB = m_Bounds;
        TransformAABB(m_Bounds, position, rotation, info.worldAABB);
    }
}

void ParticleRenderer::Render(int, const VertexChannelBindings& channels)
{
    ParticleEmitter* emitter = GetEmitter();
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (emitter == nullptr || camera == nullptr || !HasGfxDevice() || !IsLegacyQuadMode(renderMode))
        return;
    const dynamic_array<Particle>& list = emitter->GetParticles();
    const size_t n = list.size();
    if (n == 0)
        return;

    // The list as the quad generator's storage, with its colours and sizes as render values.
    LegacyDrawBlock storage;
    // One block with three regions: the packed particle arrays, then n colours, then n sizes. With
    // n = 100 the sizes start 400 bytes after the colours, a colour being 4 bytes.
    const size_t bytes = n * (ParticleArrays::GetMaxBytesPerParticle() + sizeof(ColorRGBA32) + sizeof(float));
    storage.block = AllocateWithLabel(bytes, 16, MemoryLabel::TempAlloc);
    ParticleArrays particles;
    particles.AssignFromPacked(storage.block, n);
    uint8_t* tail = static_cast<uint8_t*>(storage.block) + n * ParticleArrays::GetMaxBytesPerParticle();
    // sheetFrames stays null, which agrees with the 1 x 1 tiles and the false passed to
    // BuildParticleRenderParams below.
    ParticleRenderValues values;
    values.capacity = n;
    values.colors = reinterpret_cast<ColorRGBA32*>(tail);
    values.sizes = reinterpret_cast<float*>(tail + n * sizeof(ColorRGBA32));
    for (size_t i = 0; i < n; ++i)
    {
        const Particle& p = list[i];
        particles.position[i] = p.position;
        particles.velocity[i] = p.velocity;
        // Written explicitly because the block comes straight from the allocator.
        particles.animatedVelocity[i] = Vector3f::zero;
        // 90 degrees become about 1.5708.
        particles.rotation[i] = p.rotation * kLegacyDegreesToRadians;
        particles.size[i] = p.size;
        particles.color[i] = p.color;
        particles.randomSeed[i] = uint32_t(i);
        particles.lifetime[i] = p.life;
        particles.startLifetime[i] = p.startLife;
        // No render modules run for these particles, so the drawn colour and size equal the stored
        // ones.
        values.colors[i] = p.color;
        values.sizes[i] = p.size;
    }

    GfxDevice& device = GetGfxDevice();
    // A copy, because DrawParticleQuads switches the device to the identity view while it draws;
    // the matrices below must come from the view before that.
    const Matrix4x4f savedView(device.GetViewMatrix());
    // Stays identity for world-space particles, which makes modelView equal to the view matrix.
    Matrix4x4f toWorld = Matrix4x4f::identity;
    if (!emitter->worldSpaceParticles)
        if (Transform* transform = GetTransformForRendering())
            toWorld = transform->GetRigidMatrix();
    Matrix4x4f modelView;
    MultiplyMatrices4x4(&savedView, &toWorld, &modelView);
    Matrix4x4f inverseView;
    InvertMatrix4x4Affine(savedView, inverseView);
    ParticleRenderParams params;
    BuildParticleRenderParams(params, GetRenderSettings(), savedView, GetParticleCameraInfo(*camera), 1, 1,
                              false);
    DrawParticleQuads(device, params, particles, values, n, modelView, inverseView, channels);
}
