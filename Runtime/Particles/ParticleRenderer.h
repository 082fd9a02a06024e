#pragma once

// Draws the particles of the legacy emitter on its game object as camera-facing, stretched,
// horizontal or vertical quads, with the quad generation of the particle system's renderer:
// each particle's size (clamped to a share of the viewport), rotation (degrees) and colour, the
// material's texture over the whole quad. Its bounds follow the particles, refreshed each frame
// the emitter updates.

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Particles/ParticleGeometry.h"

class ParticleEmitter;

class ParticleRenderer : public Renderer
{
    VORNA_DECLARE_OBJECT_CLASS(ParticleRenderer, Renderer, 26)
  public:
    ParticleRenderer(MemoryLabel label, ObjectCreationMode mode);

    // The largest size not below 0; a render mode that is not a quad mode draws nothing.
    void CheckConsistency() override;
    void Reset() override;
    void UpdateTransformInfo() override;
    // Takes the particles' box (each grown by half its size).
    void UpdateRenderer() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    VORNA_DECLARE_SERIALIZE(ParticleRenderer)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    ParticleRenderSettings GetRenderSettings() const;
    // In the particles' space: world space, or the emitter's position and rotation.
    const AABB& GetParticleBounds() const { return m_Bounds; }

    int renderMode = kParticleRenderBillboard;
    float maxParticleSize = 0.25f;
    float cameraVelocityScale = 0.0f;
    float velocityScale = 0.0f;
    float lengthScale = 2.0f;

  protected:
    ~ParticleRenderer() override = default;

  private:
    ParticleEmitter* GetEmitter() const;

    AABB m_Bounds;
    bool m_WorldSpace = true;
};
VORNA_DECLARE_CLASS_REGISTRAR(ParticleRenderer)

template <class TransferFunction> void ParticleRenderer::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(renderMode, "m_RenderMode");
    transfer.Transfer(maxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(cameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(velocityScale, "m_VelocityScale");
    transfer.Transfer(lengthScale, "m_LengthScale");
}
