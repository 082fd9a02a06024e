#pragma once

// Where and in which direction particles are born: spheres, hemispheres, cones, a box or a mesh.
// Only its settings are built so far; while enabled it leaves the new particles as the initial
// module placed them (at the emitter, along its z axis).

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Particles/ParticleSystemModule.h"

enum ParticleShapeType : int
{
    kParticleShapeSphereVolume = 0,
    kParticleShapeSphereSurface = 1,
    kParticleShapeHemisphereVolume = 2,
    kParticleShapeHemisphereSurface = 3,
    kParticleShapeCone = 4,
    kParticleShapeBox = 5,
    kParticleShapeMesh = 6,
    kParticleShapeConeRim = 7,
    kParticleShapeConeVolume = 8,
    kParticleShapeConeSurface = 9,
};

class ShapeModule : public ParticleSystemModule
{
  public:
    ShapeModule() : ParticleSystemModule(true) {}

    static const char* GetTypeString() { return "ShapeModule"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        ParticleSystemModule::SerializeFields(transfer);
        transfer.Transfer(type, "type");
        transfer.Transfer(radius, "radius");
        transfer.Transfer(angle, "angle");
        transfer.Transfer(length, "length");
        transfer.Transfer(boxX, "boxX");
        transfer.Transfer(boxY, "boxY");
        transfer.Transfer(boxZ, "boxZ");
        transfer.Transfer(placementMode, "placementMode");
        transfer.Transfer(mesh, "m_Mesh");
        transfer.Transfer(randomDirection, "randomDirection");
        transfer.Align();
    }

    int type = kParticleShapeCone;
    float radius = 1.0f;
    // Degrees.
    float angle = 25.0f;
    float length = 5.0f;
    float boxX = 1.0f;
    float boxY = 1.0f;
    float boxZ = 1.0f;
    // 0 vertices, 1 edges, 2 triangles of the mesh.
    int placementMode = 0;
    PPtr<Mesh> mesh;
    bool randomDirection = false;
};
