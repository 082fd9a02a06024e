#pragma once

// Velocity over lifetime, one curve per axis, in local or world space: added to the step's
// animated velocity (cleared by the initial module each step), so it never accumulates; the
// procedural form adds the curves' integral over the particle's age to the position.

#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleArrays;
struct ParticleSystemRuntimeState;
struct ParticleSystemSerializedState;
struct Vector3f;

class VelocityModule : public ParticleSystemModule
{
  public:
    VelocityModule() : ParticleSystemModule(false) {}

    static const char* GetTypeString() { return "VelocityModule"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        ParticleSystemModule::SerializeFields(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
    }

    void Update(const ParticleSystemSerializedState& settings, const ParticleSystemRuntimeState& state,
                ParticleArrays& particles, size_t fromIndex, size_t toIndex) const;
    void UpdateProcedural(const ParticleSystemSerializedState& settings,
                          const ParticleSystemRuntimeState& state, ParticleArrays& particles) const;
    // The box (min, max corners) the curves move a particle within over time seconds; a world
    // module's box is taken into the space of matrix's inverse.
    void CalculateProceduralBounds(Vector3f& boxMin, Vector3f& boxMax, const Matrix4x4f& matrix,
                                   float time) const;

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    bool inWorldSpace = false;
};
