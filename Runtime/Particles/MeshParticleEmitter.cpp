/*
 * Places newly emitted particles on a mesh and gives them their start velocity. SetupParticles
 * copies the mesh's vertices and normals once per call, then picks a triangle point or a vertex
 * for each particle, and falls back to the local origin when there are no vertices. The push along
 * the normal and the tangential velocity are added to the velocity passed in, and SetupStartValues
 * takes the sum. Systematic picks share one running index that carries over between calls.
 */
#include "Runtime/Particles/MeshParticleEmitter.h"

#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Particles/LegacyParticleShapes.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>

VORNA_IMPLEMENT_OBJECT_CLASS(MeshParticleEmitter, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(MeshParticleEmitter)

namespace
{
// An index below count from a value in [0, 1].
uint32_t PickMeshEmitterIndex(float r, uint32_t count)
{
    // r = 1 would give count itself, so the result is capped: with count 4, r = 1 gives 3. count
    // must not be 0, or count - 1 wraps around.
    return std::min(uint32_t(r * float(count)), count - 1);
}
} // namespace

void MeshParticleEmitter::Reset()
{
    Super::Reset();
    interpolateTriangles = systematic = false;
    minNormalVelocity = maxNormalVelocity = 0.0f;
    m_NextIndex = 0;
}

void MeshParticleEmitter::CheckConsistency()
{
    Super::CheckConsistency();
    // The maximum is the one that gives way: 2 and 1 become 2 and 2.
    maxNormalVelocity = std::max(maxNormalVelocity, minNormalVelocity);
}

void MeshParticleEmitter::SetupParticles(dynamic_array<Particle>& particles, size_t first,
                                         const Vector3f& velocity, const Matrix3x3f& orientation)
{
    const Transform* transform = GetGameObject()->QueryTransform();
    const Mesh* mesh = m_Mesh;
    const uint32_t vertexCount = mesh != nullptr ? mesh->GetVertexCount() : 0;
    dynamic_array<Vector3f> vertices(MemoryLabel::TempAlloc);
    dynamic_array<Vector3f> normals(MemoryLabel::TempAlloc);
    if (vertexCount > 0)
    {
        vertices.resize_uninitialized(vertexCount);
        mesh->GetVertices(vertices.data());
        // Zero normals stand in when the mesh has no normal channel; its particles then get no
        // push from the surface.
        normals.resize(vertexCount, Vector3f::zero);
        if ((mesh->GetAvailableChannels() & (1u << kShaderChannelNormal)) != 0)
            mesh->GetNormals(normals.data());
    }
    // Zero here sends every particle to the vertex branch below.
    const uint32_t triangleCount =
        vertexCount > 0 && interpolateTriangles ? uint32_t(std::max(mesh->GetPrimitiveCount(), 0)) : 0;
    for (size_t i = first; i < particles.size(); ++i)
    {
        Vector3f point = Vector3f::zero;
        Vector3f normal = Vector3f::zero;
        uint32_t corners[3];
        // The conditions run in order, so corners is read only after GetTriangle has filled it. A
        // triangle that cannot be had, or one with a corner beyond the copied vertices, leaves the
        // particle to the vertex branch. The modulo keeps the running index in range even if the
        // mesh has changed since the last emission.
        if (triangleCount > 0 &&
            mesh->GetTriangle(systematic ? m_NextIndex++ % triangleCount
                                         : PickMeshEmitterIndex(EmissionRandom01(), triangleCount),
                              corners) &&
            corners[0] < vertexCount && corners[1] < vertexCount && corners[2] < vertexCount)
        {
            // A point evenly over the triangle: the square's far half folded back.
            float u = EmissionRandom01();
            float v = EmissionRandom01();
            if (u + v > 1.0f)
            {
                // For example, u = 0.8 and v = 0.6 become 0.2 and 0.4, which leaves w = 0.4;
                // without the fold w would be negative and the point outside the triangle.
                u = 1.0f - u;
                v = 1.0f - v;
            }
            const float w = 1.0f - u - v;
            point = vertices[corners[0]] * w + vertices[corners[1]] * u + vertices[corners[2]] * v;
            normal = normals[corners[0]] * w + normals[corners[1]] * u + normals[corners[2]] * v;
        }
        else if (vertexCount > 0)
        {
            const uint32_t k = systematic ? m_NextIndex++ % vertexCount
                                          : PickMeshEmitterIndex(EmissionRandom01(), vertexCount);
            point = vertices[k];
            normal = normals[k];
        }
        const float length = Magnitude(normal);
        // Blended normals are shorter than unit length and may cancel out. A near-zero one becomes
        // exactly zero, which removes both the normal push and the tangential velocity.
        normal = length > 1e-6f ? normal / length : Vector3f::zero;
        const float speed = minNormalVelocity + (maxNormalVelocity - minNormalVelocity) * EmissionRandom01();
        const Vector3f push = normal * speed + TangentialVelocity(normal, tangentVelocity);
        Particle& p = particles[i];
        // In world space the point is transformed and the push is turned by orientation; otherwise
        // both stay in the emitter's space. The velocity argument is added as it comes in either
        // case.
        p.position = worldSpaceParticles ? transform->TransformPoint(point) : point;
        SetupStartValues(p, velocity + (worldSpaceParticles ? orientation.MultiplyVector3(push) : push));
    }
}
