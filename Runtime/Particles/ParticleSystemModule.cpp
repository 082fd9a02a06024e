#include "Runtime/Particles/ParticleSystemModule.h"

bool GetModuleToSimulationMatrix(bool worldSimulation, bool inWorldSpace, const Matrix4x4f& localToWorld,
                                 Matrix4x4f& out)
{
    if (worldSimulation == inWorldSpace)
    {
        out.SetIdentity();
        return false;
    }
    if (worldSimulation)
        out = localToWorld;
    else
        InvertMatrix4x4Affine(localToWorld, out);
    return true;
}

bool GetModuleSimulationMatrices(bool worldSimulation, bool inWorldSpace, const Matrix4x4f& localToWorld,
                                 Matrix4x4f& moduleToSimulation, Matrix4x4f& simulationToModule)
{
    if (!GetModuleToSimulationMatrix(worldSimulation, inWorldSpace, localToWorld, moduleToSimulation))
    {
        simulationToModule.SetIdentity();
        return false;
    }
    InvertMatrix4x4Affine(moduleToSimulation, simulationToModule);
    return true;
}
