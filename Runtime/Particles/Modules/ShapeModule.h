#pragma once

// Where and in which direction particles are born: spheres, hemispheres, cones, a box or a mesh.
// The initial module puts new particles at the emitter along its z axis; the shape moves each by
// an offset sampled on the shape and turns its velocity into the sampled direction, keeping its
// length. The mesh shape keeps copies of the mesh's vertices and of its triangles sorted by area
// (largest first), rebuilt when the mesh says it changed.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Particles/ParticleSystemModule.h"
#include "Runtime/Particles/XorShiftRandom.h"

#include <cstddef>
#include <cstdint>

class ParticleArrays;
struct ParticleSystemRuntimeState;
struct ParticleSystemSerializedState;

struct MeshShapeVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
};

struct MeshShapeTriangle
{
    float area;
    uint16_t indices[3];
};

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

// Where on the mesh of the mesh shape particles start.
enum ParticleMeshPlacement : int
{
    kParticleMeshPlacementVertex = 0,
    kParticleMeshPlacementEdge = 1,
    kParticleMeshPlacementTriangle = 2,
};

class ShapeModule : public ParticleSystemModule
{
  public:
    ShapeModule() : ParticleSystemModule(true), m_Random(0) {}
    ~ShapeModule() override { m_MeshUser.RemoveFromList(); }
    ShapeModule(const ShapeModule&) = delete;
    ShapeModule& operator=(const ShapeModule&) = delete;

    // Particles first .. count-1 of the batch the initial module just started.
    void Start(const ParticleSystemRuntimeState& state, ParticleArrays& particles,
               const Matrix4x4f& emitMatrix, size_t fromIndex);
    void CheckConsistency();
    // Load and awake: resolves the mesh, joins its users (owner gets its change messages),
    // rebuilds the caches, reseeds.
    void ResolveMesh(Object& owner, const ParticleSystemSerializedState& settings);
    void RebuildMeshCache();
    // The mesh went away: the mesh shape emits nothing until the next ResolveMesh.
    void ClearMesh();
    void Reseed(const ParticleSystemSerializedState& settings);
    const Mesh* GetCachedMesh() const { return m_CachedMesh; }
    const dynamic_array<MeshShapeVertex>& GetVertexCache() const { return m_Vertices; }
    const dynamic_array<MeshShapeTriangle>& GetTriangleCache() const { return m_Triangles; }
    float GetTotalArea() const { return m_TotalArea; }
    const XorShiftRandom& GetRandom() const { return m_Random; }
    // The shape's reach with particles flying between minDistance and maxDistance.
    void CalculateProceduralBounds(Vector3f& boxMin, Vector3f& boxMax, const Vector3f& emitterScale,
                                   float minDistance, float maxDistance) const;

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
    // ParticleMeshPlacement.
    int placementMode = kParticleMeshPlacementVertex;
    PPtr<Mesh> mesh;
    bool randomDirection = false;

  private:
    void PlaceParticle(const Matrix4x4f& emitMatrix, const Vector3f& emitterScale, ParticleArrays& particles,
                       size_t i, const Vector3f& p, Vector3f d, bool random);
    void RandomPointOnMesh(bool edge, Vector3f& outPosition, Vector3f& outNormal, ColorRGBA32& outColor);

    XorShiftRandom m_Random;
    Mesh* m_CachedMesh = nullptr;
    ListNode<Object> m_MeshUser;
    dynamic_array<MeshShapeVertex> m_Vertices{MemoryLabel::DynamicArray};
    dynamic_array<MeshShapeTriangle> m_Triangles{MemoryLabel::DynamicArray};
    float m_TotalArea = 0.0f;
};
