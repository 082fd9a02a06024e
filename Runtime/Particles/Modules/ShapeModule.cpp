/*
 * Moves each newly started particle onto a shape, turns its velocity along a direction sampled
 * there, and computes the box such particles can reach. Start samples a local point and direction
 * by shape type and hands them to PlaceParticle, which writes position and velocity. The mesh
 * shape samples cached geometry, so ResolveMesh has to run before Start can place anything on a
 * mesh. All sampling draws from the one generator m_Random, so adding, dropping or reordering a
 * draw shifts the results that follow it. CalculateProceduralBounds repeats the shape geometry
 * without drawing, so the two must change together.
 */
#include "Runtime/Particles/Modules/ShapeModule.h"

#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/TriangleStrips.h"
#include "Runtime/Particles/ParticleArrays.h"
#include "Runtime/Particles/ParticleSystemState.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr float kShapeTwoPi = 6.2831855f;
constexpr float kShapePi = 3.1415927f;

// A vector of length 1e-5 or less gives zero instead of a division by almost nothing. Callers must
// accept a zero direction: in PlaceParticle it leaves the particle with zero velocity.
Vector3f NormalizeShapeDirection(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector3f::zero;
}

// Adding 1 to the mesh channel lets a shift replace the division by 255 while white stays neutral:
// 200 by 255 gives 200 * 256 >> 8 = 200, 200 by 128 gives 100, and 0 gives 0.
ColorRGBA32 MultiplyByMeshColor(ColorRGBA32 c, ColorRGBA32 m)
{
    return ColorRGBA32(uint8_t((c.r * (m.r + 1)) >> 8), uint8_t((c.g * (m.g + 1)) >> 8),
                       uint8_t((c.b * (m.b + 1)) >> 8), uint8_t((c.a * (m.a + 1)) >> 8));
}

// Clamps before scaling, so rounding error in the blend weights cannot wrap the byte; 0.5 becomes
// 127.5 and rounds to 128.
uint8_t MeshColorByte(float channel)
{
    return uint8_t(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
} // namespace

// Brings the fields into the ranges that Start and CalculateProceduralBounds work with. The range
// of type covers the cases of the switch in Start, and the radius keeps a floor of 0.01, so round
// shapes never shrink to a point, where a sphere would have no direction to give.
void ShapeModule::CheckConsistency()
{
    type = std::clamp(type, 0, 9);
    placementMode =
        std::clamp(placementMode, int(kParticleMeshPlacementVertex), int(kParticleMeshPlacementTriangle));
    angle = angle < 0.0f ? 0.0f : std::min(angle, 90.0f);
    radius = radius > 0.01f ? radius : 0.01f;
    for (float* value : {&length, &boxX, &boxY, &boxZ})
        *value = *value > 0.0f ? *value : 0.0f;
}

// A non-zero seed restarts the same sequence each time; zero asks for a fresh seed on each call.
void ShapeModule::Reseed(const ParticleSystemSerializedState& settings)
{
    m_Random.Seed(settings.randomSeed != 0 ? settings.randomSeed : NextParticleSystemSeed());
}

void ShapeModule::ResolveMesh(Object& owner, const ParticleSystemSerializedState& settings)
{
    // The node leaves the old mesh's user list before it joins another, so change messages come
    // from the current mesh only.
    m_MeshUser.RemoveFromList();
    m_MeshUser.SetOwner(&owner);
    m_CachedMesh = mesh.Dereference();
    if (m_CachedMesh != nullptr)
        m_CachedMesh->AddObjectUser(m_MeshUser);
    // The rebuild reads m_CachedMesh, so it has to follow the dereference; with a null mesh it
    // just empties the caches.
    RebuildMeshCache();
    Reseed(settings);
}

void ShapeModule::ClearMesh()
{
    m_CachedMesh = nullptr;
    m_MeshUser.RemoveFromList();
}

// Empties the caches first, so every early return leaves them empty and Start then skips the mesh
// shape. Only submesh 0 with 16-bit indices is read.
void ShapeModule::RebuildMeshCache()
{
    m_Vertices.clear();
    m_Triangles.clear();
    m_TotalArea = 0.0f;
    if (m_CachedMesh == nullptr)
        return;
    const Mesh& source = *m_CachedMesh;
    const uint32_t vertexCount = source.GetVertexCount();
    const uint16_t* indices = source.GetSubMeshBuffer16(0);
    if (source.GetSubMeshCount() == 0 || indices == nullptr || vertexCount == 0)
        return;
    const SubMesh& subMesh = source.GetSubMesh(0);
    // Only the indices the buffer really holds.
    const size_t available = (source.GetIndexBuffer().size() - subMesh.firstByte) / sizeof(uint16_t);
    const size_t indexCount = std::min<size_t>(subMesh.indexCount, available);
    std::vector<uint16_t> list;
    // The count is rounded down to whole triangles: 8 indices keep 6.
    if (subMesh.topology == kMeshTopologyTriangles)
        list.assign(indices, indices + indexCount / 3 * 3);
    else if (subMesh.topology == kMeshTopologyTriangleStrip)
    {
        // The list gets its full size beforehand because Destripify writes through a bare pointer.
        list.resize(size_t(CountTrianglesInStrip(indices, indexCount)) * 3);
        Destripify(indices, indexCount, list.data());
    }
    else
    {
        // Other topologies have no triangles to sample. Dropping the pointer also makes the
        // procedural bounds of the mesh shape an empty box at the origin, and it stays null until
        // ResolveMesh sets it again.
        m_CachedMesh = nullptr;
        return;
    }

    // These defaults stand in for channels the mesh lacks: a zero normal gives no direction, and
    // white leaves the particle's color as it was.
    std::vector<Vector3f> positions(vertexCount), normals(vertexCount, Vector3f::zero);
    std::vector<ColorRGBA32> colors(vertexCount, ColorRGBA32(255, 255, 255, 255));
    source.GetVertices(positions.data());
    const uint32_t channels = source.GetAvailableChannels();
    if (channels & (1u << kShaderChannelNormal))
        source.GetNormals(normals.data());
    if (channels & (1u << kShaderChannelColor))
        source.GetColors32(colors.data());

    m_Triangles.reserve(list.size() / 3);
    for (size_t t = 0; t + 2 < list.size(); t += 3)
    {
        const uint16_t a = list[t], b = list[t + 1], c = list[t + 2];
        // A triangle naming a vertex the mesh lacks is left out.
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount)
            continue;
        MeshShapeTriangle triangle;
        // Half the length of the cross product of two edges is the triangle's area, which becomes
        // its weight in the random choice.
        triangle.area = 0.5f * Magnitude(Cross(positions[b] - positions[a], positions[c] - positions[a]));
        triangle.indices[0] = a;
        triangle.indices[1] = b;
        triangle.indices[2] = c;
        m_TotalArea += triangle.area;
        m_Triangles.push_back(triangle);
    }
    // With the largest areas first, the linear search in RandomPointOnMesh tends to stop after few
    // steps.
    std::sort(m_Triangles.begin(), m_Triangles.end(),
              [](const MeshShapeTriangle& l, const MeshShapeTriangle& r) { return l.area > r.area; });
    m_Vertices.resize_uninitialized(vertexCount);
    for (uint32_t v = 0; v < vertexCount; ++v)
        m_Vertices[v] = MeshShapeVertex{positions[v], normals[v], colors[v]};
}

// Picks a triangle with a chance proportional to its area, then blends position, normal and color
// with the same three weights. Both caches must hold data, which Start checks before its loop. The
// blended normal is not unit length; PlaceParticle normalizes it.
void ShapeModule::RandomPointOnMesh(bool edge, Vector3f& outPosition, Vector3f& outNormal,
                                    ColorRGBA32& outColor)
{
    // The chosen triangle is the first whose running sum reaches the target: with areas 6, 3 and 1
    // and a target of 7, the sums 6 and 9 pick the second. If rounding keeps the sum below the
    // target to the end, index 0, the largest, remains.
    const float target = m_Random.Range(0.0f, m_TotalArea);
    size_t chosen = 0;
    float sum = 0.0f;
    for (size_t t = 0; t < m_Triangles.size(); ++t)
    {
        sum += m_Triangles[t].area;
        if (!(sum < target))
        {
            chosen = t;
            break;
        }
    }
    float a = m_Random.Next01(), b = m_Random.Next01();
    // Two independent weights cover a square, half of which lies outside the triangle. Folding
    // that half back keeps the points evenly spread: 0.75 and 0.5 become 0.25 and 0.5, leaving
    // 0.25 for c.
    if (a + b > 1.0f)
    {
        a = 1.0f - a;
        b = 1.0f - b;
    }
    float c = 1.0f - a - b;
    if (edge)
    {
        // One step picks the edge: odd puts the point between the first and third vertex.
        if (m_Random.Next() & 1u)
        {
            // The dropped weight is split between the other two, so the sum stays 1: weights 0.25,
            // 0.5, 0.25 become 0.5, 0, 0.5.
            a += b * 0.5f;
            c += b * 0.5f;
            b = 0.0f;
        }
        else
        {
            b += a * 0.5f;
            c += a * 0.5f;
            a = 0.0f;
        }
    }
    const MeshShapeTriangle& triangle = m_Triangles[chosen];
    const MeshShapeVertex& v0 = m_Vertices[triangle.indices[0]];
    const MeshShapeVertex& v1 = m_Vertices[triangle.indices[1]];
    const MeshShapeVertex& v2 = m_Vertices[triangle.indices[2]];
    outPosition = v0.position * a + v1.position * b + v2.position * c;
    outNormal = v0.normal * a + v1.normal * b + v2.normal * c;
    auto channel = [&](uint8_t x, uint8_t y, uint8_t z)
    { return MeshColorByte((float(x) * a + float(y) * b + float(z) * c) / 255.0f); };
    outColor =
        ColorRGBA32(channel(v0.color.r, v1.color.r, v2.color.r), channel(v0.color.g, v1.color.g, v2.color.g),
                    channel(v0.color.b, v1.color.b, v2.color.b), channel(v0.color.a, v1.color.a, v2.color.a));
}

// Takes the local point p and direction d into the space of emitMatrix. The emitter scale
// stretches only the point, not the direction. The offset is added to the position already stored,
// so it must run just once per particle.
void ShapeModule::PlaceParticle(const Matrix4x4f& emitMatrix, const Vector3f& emitterScale,
                                ParticleArrays& particles, size_t i, const Vector3f& p, Vector3f d,
                                bool random)
{
    if (random)
    {
        // A uniform height and a uniform angle spread directions evenly over the unit sphere; the
        // max keeps rounding from sending a negative value to the square root.
        const float z = m_Random.Range(-1.0f, 1.0f);
        const float phi = m_Random.Range(0.0f, kShapeTwoPi);
        const float q = std::sqrt(std::max(0.0f, 1.0f - z * z));
        d = Vector3f(q * std::cos(phi), q * std::sin(phi), z);
    }
    d = NormalizeShapeDirection(d);
    const Vector3f offset = emitMatrix.MultiplyVector3(Scale(p, emitterScale));
    particles.position[i] += offset;
    // The speed is read before the velocity is overwritten, since only the direction is to be
    // replaced.
    const float speed = Magnitude(particles.velocity[i]);
    particles.velocity[i] = emitMatrix.MultiplyVector3(d * speed);
    if (!particles.UsesAxisOfRotation())
        return;
    // The axis is perpendicular to z and the direction. When the direction is within about 6
    // degrees of z the cross product is too short, so the offset is tried, then the y axis;
    // Normalize thus never gets a vector near zero.
    Vector3f axis = Cross(Vector3f::zAxis, d);
    if (SqrMagnitude(axis) <= 0.01f)
        axis = Cross(Vector3f::zAxis, offset);
    if (SqrMagnitude(axis) <= 0.01f)
        axis = Vector3f::yAxis;
    particles.axisOfRotation[i] = Normalize(axis);
}

// Handles the particles from fromIndex to the end of the arrays. Cases that break are placed by
// the shared call after the switch; the mesh case places its own particle because it must also
// tint it.
void ShapeModule::Start(const ParticleSystemRuntimeState& state, ParticleArrays& particles,
                        const Matrix4x4f& emitMatrix, size_t fromIndex)
{
    const float a = angle / 360.0f * 2.0f * kShapePi;
    const float cosA = std::cos(a), sinA = std::sin(a);
    if (type == kParticleShapeMesh && (m_CachedMesh == nullptr || m_Vertices.empty() || m_Triangles.empty()))
        return;
    const Vector3f& scale = state.emitterScale;
    const size_t count = particles.GetParticleCount();
    for (size_t i = fromIndex; i < count; ++i)
    {
        Vector3f p, d;
        // Passing true makes PlaceParticle replace d with any direction on the sphere. The flat
        // cone and the rim reset it, because they have already drawn a random direction limited to
        // the cone.
        bool random = randomDirection;
        switch (type)
        {
        case kParticleShapeSphereVolume:
        case kParticleShapeSphereSurface:
        case kParticleShapeHemisphereVolume:
        case kParticleShapeHemisphereSurface:
        {
            const float z = m_Random.Range(-1.0f, 1.0f);
            const float phi = m_Random.Range(0.0f, kShapeTwoPi);
            const bool volume = type == kParticleShapeSphereVolume || type == kParticleShapeHemisphereVolume;
            // The cube root offsets the growth of volume with radius: a draw of 0.125 gives 0.5,
            // as half the radius holds an eighth of the volume.
            const float s = volume ? std::pow(m_Random.Next01(), 0.33333334f) : 1.0f;
            const float q = std::sqrt(std::max(0.0f, 1.0f - z * z));
            p = Vector3f(q * std::cos(phi), q * std::sin(phi), z) * (radius * s);
            // Mirroring the lower half upwards keeps the spread even without drawing again.
            if (type == kParticleShapeHemisphereVolume || type == kParticleShapeHemisphereSurface)
                p.z = std::fabs(p.z);
            d = p;
            break;
        }
        case kParticleShapeCone:
        {
            const float phi = m_Random.Range(0.0f, kShapeTwoPi);
            // The square root spreads points evenly over the disc: a draw of 0.25 gives 0.5, as
            // half the radius encloses a quarter of the area.
            const float rho = std::sqrt(m_Random.Range(0.0f, 1.0f));
            p = Vector3f(radius * rho * std::cos(phi), radius * rho * std::sin(phi), 0.0f);
            float ex = rho * std::cos(phi), ey = rho * std::sin(phi);
            if (randomDirection)
            {
                const float phi2 = m_Random.Range(0.0f, kShapeTwoPi);
                const float rho2 = std::sqrt(m_Random.Range(0.0f, 1.0f));
                ex = rho2 * std::cos(phi2);
                ey = rho2 * std::sin(phi2);
            }
            // The tilt grows with the distance from the axis: at the center the particle flies
            // straight along z, at the rim (rho 1) it leans by the full angle.
            d = Vector3f(sinA * ex, sinA * ey, cosA);
            random = false;
            break;
        }
        case kParticleShapeBox:
        {
            const float x = m_Random.Range(-boxX * 0.5f, boxX * 0.5f);
            const float y = m_Random.Range(-boxY * 0.5f, boxY * 0.5f);
            const float z = m_Random.Range(-boxZ * 0.5f, boxZ * 0.5f);
            p = Vector3f(x, y, z);
            d = Vector3f::zAxis;
            break;
        }
        case kParticleShapeConeRim:
        case kParticleShapeConeSurface:
        {
            const float phi = m_Random.Range(0.0f, kShapeTwoPi);
            const Vector3f u = NormalizeShapeDirection(Vector3f(std::cos(phi), std::sin(phi), 0.0f));
            p = Vector3f(radius * u.x, radius * u.y, 0.0f);
            if (type == kParticleShapeConeRim)
            {
                float ex = u.x, ey = u.y;
                if (randomDirection)
                {
                    const float phi2 = m_Random.Range(0.0f, kShapeTwoPi);
                    const float rho2 = std::sqrt(m_Random.Range(0.0f, 1.0f));
                    ex = rho2 * std::cos(phi2);
                    ey = rho2 * std::sin(phi2);
                }
                d = Vector3f(sinA * ex, sinA * ey, cosA);
                random = false;
            }
            else
            {
                d = Vector3f(sinA * u.x, sinA * u.y, cosA);
                const float t = m_Random.Next01();
                // The distance runs along the slanted side, so length is the slant length and not
                // the height: 5 at 25 degrees rises about 4.53.
                p += NormalizeShapeDirection(d) * (length * t);
            }
            break;
        }
        case kParticleShapeConeVolume:
        {
            const float phi = m_Random.Range(0.0f, kShapeTwoPi);
            const float rho = std::sqrt(m_Random.Range(0.0f, 1.0f));
            const Vector3f base(radius * rho * std::cos(phi), radius * rho * std::sin(phi), 0.0f);
            // Reusing the base point's phi and rho keeps the line from base to particle inside the
            // cone; a fresh draw could cross its side.
            d = Vector3f(sinA * rho * std::cos(phi), sinA * rho * std::sin(phi), cosA);
            const float t = m_Random.Next01();
            p = base + NormalizeShapeDirection(d) * (length * t);
            break;
        }
        case kParticleShapeMesh:
        {
            ColorRGBA32 color;
            if (placementMode == kParticleMeshPlacementVertex)
            {
                const MeshShapeVertex& vertex = m_Vertices[m_Random.Next() % m_Vertices.size()];
                p = vertex.position;
                d = vertex.normal;
                color = vertex.color;
            }
            else
                RandomPointOnMesh(placementMode == kParticleMeshPlacementEdge, p, d, color);
            PlaceParticle(emitMatrix, scale, particles, i, p, d, random);
            particles.color[i] = MultiplyByMeshColor(particles.color[i], color);
            continue;
        }
        default:
            // An unknown type leaves the whole batch as it was started.
            return;
        }
        PlaceParticle(emitMatrix, scale, particles, i, p, d, random);
    }
}

// Builds the box of start points, scales it, then widens it by the range of directions times the
// distances flown. The result is in the emitter's local space, as no matrix is applied.
void ShapeModule::CalculateProceduralBounds(Vector3f& boxMin, Vector3f& boxMax, const Vector3f& emitterScale,
                                            float minDistance, float maxDistance) const
{
    const float a = angle / 360.0f * 2.0f * kShapePi;
    const float sinA = std::sin(a);
    switch (type)
    {
    case kParticleShapeSphereVolume:
    case kParticleShapeSphereSurface:
        boxMin = Vector3f(-radius, -radius, -radius);
        boxMax = Vector3f(radius, radius, radius);
        break;
    case kParticleShapeHemisphereVolume:
    case kParticleShapeHemisphereSurface:
        boxMin = Vector3f(-radius, -radius, 0.0f);
        boxMax = Vector3f(radius, radius, radius);
        break;
    case kParticleShapeCone:
    case kParticleShapeConeRim:
        boxMin = Vector3f(-radius, -radius, 0.0f);
        boxMax = Vector3f(radius, radius, 0.0f);
        break;
    case kParticleShapeBox:
        boxMax = Vector3f(boxX, boxY, boxZ) * 0.5f;
        boxMin = -boxMax;
        break;
    case kParticleShapeMesh:
        if (m_CachedMesh != nullptr && m_CachedMesh->GetSubMeshCount() > 0)
        {
            const AABB& box = m_CachedMesh->GetSubMesh(0).localAABB;
            boxMin = box.GetMin();
            boxMax = box.GetMax();
        }
        else
            boxMin = boxMax = Vector3f::zero;
        break;
    default:
    {
        // Cone volume and surface land here, widening along the slant: radius 1, length 5 and 25
        // degrees give e of about 3.11 and a height of 4.53.
        const float e = radius + length * sinA;
        boxMin = Vector3f(-e, -e, 0.0f);
        boxMax = Vector3f(e, e, length * std::cos(a));
        break;
    }
    }
    boxMin = Scale(boxMin, emitterScale);
    boxMax = Scale(boxMax, emitterScale);
    const bool cone = type == kParticleShapeCone || type == kParticleShapeConeRim ||
                      type == kParticleShapeConeVolume || type == kParticleShapeConeSurface;
    Vector3f dMin(-1, -1, -1), dMax(1, 1, 1);
    // A random direction has no preferred sign, so only the size of the distances counts. The flat
    // cone and the rim still keep their directions within the cone; other shapes use the full
    // range of -1 to 1.
    if (randomDirection)
    {
        if (type == kParticleShapeCone || type == kParticleShapeConeRim)
        {
            dMin = Vector3f(-sinA, -sinA, 0.0f);
            dMax = Vector3f(sinA, sinA, 1.0f);
        }
        minDistance = std::fabs(minDistance);
        maxDistance = std::fabs(maxDistance);
    }
    else if (type == kParticleShapeHemisphereVolume || type == kParticleShapeHemisphereSurface)
        dMin.z = 0.0f;
    else if (type == kParticleShapeBox)
    {
        dMin = Vector3f::zero;
        dMax = Vector3f::zAxis;
    }
    else if (cone)
    {
        dMin = Vector3f(-sinA, -sinA, 0.0f);
        dMax = Vector3f(sinA, sinA, 1.0f);
    }
    // The start box itself always stays included. For a box shape with boxZ 1, unit scale and
    // distances 0 to 10, z runs from -0.5 to 10.5.
    for (int axis = 0; axis < 3; ++axis)
    {
        const float low = boxMin[axis], high = boxMax[axis];
        boxMin[axis] = std::min(
            {minDistance * dMin[axis], minDistance * dMax[axis], low + maxDistance * dMin[axis], low});
        boxMax[axis] = std::max(
            {high, high + maxDistance * dMax[axis], minDistance * dMin[axis], minDistance * dMax[axis]});
    }
}
