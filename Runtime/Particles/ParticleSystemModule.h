#pragma once

// The base of the sixteen modules of a particle system. A module keeps its settings in its own
// fields and its state (a random generator, say); the particle data it reads and writes are the
// system's ParticleArrays. The system owns its modules and calls them at fixed points:
//
//   hook             caller                                      modules
//   transfer         the system's transfer, one child node each  all, in the system's order
//   consistency      right after each module's transfer          Initial, Shape, Emission, UV,
//                                                                ClampVelocity, the by-speed
//                                                                ones, Collision
//   awake / reseed   FinishLoading, restarts                     Initial, Shape
//   start            new particles first .. count-1              Initial, then Shape
//   step             once per sub-step, in the order Initial,    Initial (always), Rotation,
//                    Rotation, Velocity, Force, ExternalForces,  Velocity, Force, ...
//                    ClampVelocity, RotationBySpeed
//   after-step       after integration: Sub, then Collision      Sub, Collision
//   render values    the renderer's colours, sizes and frames    Color, ColorBySpeed, Size,
//                                                                SizeBySpeed, UV
//   emission count   per step                                    Emission
//
// Every module serializes its switch first: "enabled" (bool), then alignment to four bytes.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"

class ParticleSystemModule
{
  public:
    explicit ParticleSystemModule(bool enabledByDefault) : enabled(enabledByDefault) {}
    virtual ~ParticleSystemModule() = default;
    ParticleSystemModule(const ParticleSystemModule&) = default;
    ParticleSystemModule& operator=(const ParticleSystemModule&) = default;

    bool GetEnabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }

    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(enabled, "enabled");
        transfer.Align();
    }

    bool enabled;
};

// The matrix that carries a module's vectors into the simulation space: when the module's space
// (inWorldSpace) differs from the simulation's (worldSimulation: the system does not move with
// its transform), the local-to-world matrix for a world simulation, else its inverse, and true;
// the identity and false when they agree.
bool GetModuleToSimulationMatrix(bool worldSimulation, bool inWorldSpace, const Matrix4x4f& localToWorld,
                                 Matrix4x4f& out);
// The same matrix and its inverse (simulation to module).
bool GetModuleSimulationMatrices(bool worldSimulation, bool inWorldSpace, const Matrix4x4f& localToWorld,
                                 Matrix4x4f& moduleToSimulation, Matrix4x4f& simulationToModule);
// A world-space module's procedural bounds brought into the system's local space: the box
// through the inverse of the local-to-world matrix, by its corners.
void ModuleBoundsToLocalSpace(Vector3f& boxMin, Vector3f& boxMax, const Matrix4x4f& localToWorld);
