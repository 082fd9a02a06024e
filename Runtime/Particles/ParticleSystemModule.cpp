/*
 * Relates a module's space to the simulation's and world bounds to local ones; each inversion
 * treats its matrix as affine.
 */
#include "Runtime/Particles/ParticleSystemModule.h"

#include "Runtime/Core/Geometry/AABBTransform.h"

bool GetModuleToSimulationMatrix(bool worldSimulation, bool inWorldSpace, const Matrix4x4f& localToWorld,
                                 Matrix4x4f& out)
{
    // Equal flags mean one shared space, so callers may skip the multiplication on false; out is
    // still set for those that don't.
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

void ModuleBoundsToLocalSpace(Vector3f& boxMin, Vector3f& boxMax, const Matrix4x4f& localToWorld)
{
    Matrix4x4f inverse;
    InvertMatrix4x4Affine(localToWorld, inverse);
    // AABB takes centre and half size: -1 and 3 on an axis give centre 1 and extent 2.
    AABB box((boxMin + boxMax) * 0.5f, (boxMax - boxMin) * 0.5f), out;
    TransformAABBByMatrixCorners(box, inverse, out);
    boxMin = out.GetMin();
    boxMax = out.GetMax();
}
