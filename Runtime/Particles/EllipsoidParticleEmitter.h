#pragma once

// The legacy emitter's ellipsoid shape: new particles start at random points inside an
// ellipsoid about the emitter (its radii along the transform's axes, scaled with it), no nearer
// the centre than a share of the way out, with the emitter's velocity, a tangential velocity
// about the centre and the start settings of the base.

#include "Runtime/Particles/ParticleEmitter.h"

class EllipsoidParticleEmitter : public ParticleEmitter
{
    VORNA_DECLARE_OBJECT_CLASS(EllipsoidParticleEmitter, ParticleEmitter, 15)
  public:
    EllipsoidParticleEmitter(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

    // Radii not below 0, the minimum range in [0, 1].
    void CheckConsistency() override;
    void Reset() override;

    VORNA_DECLARE_SERIALIZE(EllipsoidParticleEmitter)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    Vector3f ellipsoid = Vector3f(1.0f, 1.0f, 1.0f);
    // 0 fills the ellipsoid, 1 keeps to its surface.
    float minEmitterRange = 0.0f;

  protected:
    ~EllipsoidParticleEmitter() override = default;
    void SetupParticles(dynamic_array<Particle>& particles, size_t first, const Vector3f& velocity,
                        const Matrix3x3f& orientation) override;
};
VORNA_DECLARE_CLASS_REGISTRAR(EllipsoidParticleEmitter)

template <class TransferFunction> void EllipsoidParticleEmitter::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(ellipsoid, "m_Ellipsoid");
    transfer.Transfer(minEmitterRange, "m_MinEmitterRange");
}
