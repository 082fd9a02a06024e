#pragma once

// The legacy emitter's mesh shape: new particles start on the vertices of a mesh (or anywhere
// on its triangles), in turn or at random, pushed out along the surface's normal, with the
// emitter's velocity and the start settings of the base. The game object's mesh filter hands
// it its mesh (through the particles module); without a mesh, particles start at the emitter.

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Particles/ParticleEmitter.h"

class Mesh;

class MeshParticleEmitter : public ParticleEmitter
{
    VORNA_DECLARE_OBJECT_CLASS(MeshParticleEmitter, ParticleEmitter, 87)
  public:
    MeshParticleEmitter(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

    // The largest normal speed not below the smallest.
    void CheckConsistency() override;
    void Reset() override;

    VORNA_DECLARE_SERIALIZE(MeshParticleEmitter)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    void SetEmitterMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }
    PPtr<Mesh> GetEmitterMesh() const { return m_Mesh; }

    // Points anywhere on the triangles rather than on the vertices.
    bool interpolateTriangles = false;
    // Vertices (or triangles) in order, from where the last emission stopped, rather than at random.
    bool systematic = false;
    float minNormalVelocity = 0.0f;
    float maxNormalVelocity = 0.0f;

  protected:
    ~MeshParticleEmitter() override = default;
    void SetupParticles(dynamic_array<Particle>& particles, size_t first, const Vector3f& velocity,
                        const Matrix3x3f& orientation) override;

  private:
    PPtr<Mesh> m_Mesh;
    // The next vertex or triangle of a systematic emission.
    uint32_t m_NextIndex = 0;
};
VORNA_DECLARE_CLASS_REGISTRAR(MeshParticleEmitter)

template <class TransferFunction> void MeshParticleEmitter::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(interpolateTriangles, "m_InterpolateTriangles");
    transfer.Transfer(systematic, "m_Systematic");
    transfer.Align();
    transfer.Transfer(minNormalVelocity, "m_MinNormalVelocity");
    transfer.Transfer(maxNormalVelocity, "m_MaxNormalVelocity");
    transfer.Transfer(m_Mesh, "m_Mesh");
}
