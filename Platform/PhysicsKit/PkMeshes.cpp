// Cooking, the kit's mesh objects and the exact triangle and hull ray tests.
#include "Platform/PhysicsKit/Internal/PkWorld.h"
#include "Platform/PhysicsKit/PkStream.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <LinearMath/btConvexHullComputer.h>

#include <cmath>
#include <cstring>

namespace
{
constexpr uint32_t kPkTriangleMeshMagic = 0x544B5056; // "VPKT"
constexpr uint32_t kPkConvexMeshMagic = 0x434B5056;   // "VPKC"
constexpr uint32_t kPkClothMeshMagic = 0x4C4B5056;    // "VPKL"
constexpr uint32_t kPkCookedVersion = 1;
// Bounds that keep a corrupt count from asking for absurd memory before the length check.
constexpr uint32_t kPkMaxCookedVertices = 1u << 24;
constexpr uint32_t kPkMaxCookedTriangles = 1u << 24;
constexpr uint32_t kPkCookedHeaderBytes = 20;

bool s_PkCookingInitialized = false;

Vector3f PkReadPoint(const void* base, uint32_t stride, uint32_t index)
{
    Vector3f p;
    std::memcpy(&p, static_cast<const uint8_t*>(base) + (size_t)index * stride, sizeof(p));
    return p;
}

void PkWriteCookedHeader(PkStream& stream, uint32_t magic, uint32_t flags, uint32_t vertexCount,
                         uint32_t triangleCount)
{
    stream.storeDword(magic)
        .storeDword(kPkCookedVersion)
        .storeDword(flags)
        .storeDword(vertexCount)
        .storeDword(triangleCount);
}

// A hull of the points: its vertices and, per face, the plane and a fan of triangles.
bool PkComputeHull(const Vector3f* points, uint32_t count, PkVector<Vector3f>& vertices,
                   PkVector<PkHullPlane>* planes, PkVector<uint32_t>* triangles)
{
    btConvexHullComputer computer;
    if (computer.compute(&points[0].x, (int)sizeof(Vector3f), (int)count, 0.0f, 0.0f) < 0.0f ||
        computer.faces.size() < 4)
        return false;
    vertices.clear();
    for (int i = 0; i < computer.vertices.size(); ++i)
        vertices.push_back(PkFromBt(computer.vertices[i]));
    for (int f = 0; f < computer.faces.size(); ++f)
    {
        const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[f]];
        PkVector<uint32_t> loop;
        const btConvexHullComputer::Edge* edge = first;
        do
        {
            loop.push_back((uint32_t)edge->getSourceVertex());
            edge = edge->getNextEdgeOfFace();
        } while (edge != first && loop.size() <= (size_t)computer.vertices.size());
        if (loop.size() < 3)
            continue;
        const Vector3f& a = vertices[loop[0]];
        Vector3f normal;
        for (size_t i = 1; i + 1 < loop.size() && SqrMagnitude(normal) < 1e-20f; ++i)
            normal = Cross(vertices[loop[i]] - a, vertices[loop[i + 1]] - a);
        if (SqrMagnitude(normal) < 1e-20f)
            continue;
        normal = Normalize(normal);
        if (planes != nullptr)
            planes->push_back(PkHullPlane{normal, Dot(normal, a)});
        if (triangles != nullptr)
            for (size_t i = 1; i + 1 < loop.size(); ++i)
            {
                triangles->push_back(loop[0]);
                triangles->push_back(loop[i]);
                triangles->push_back(loop[i + 1]);
            }
    }
    return true;
}

// Per candidate triangle of the search tree, the exact closest hit.
class PkClosestTriangleCallback final : public btTriangleCallback
{
  public:
    PkClosestTriangleCallback(const Vector3f& origin, const Vector3f& direction, float maxDistance)
        : m_Origin(origin), m_Direction(direction), m_Best(maxDistance)
    {
    }

    void processTriangle(btVector3* triangle, int, int triangleIndex) override
    {
        double t, u, v;
        if (!PkRaycastTriangle(PkFromBt(triangle[0]), PkFromBt(triangle[1]), PkFromBt(triangle[2]), m_Origin,
                               m_Direction, t, u, v))
            return;
        // Ties go to the lower triangle index, so the answer does not depend on the tree's order.
        if (t < m_Best || (t == m_Best && m_Found && (uint32_t)triangleIndex < m_Triangle))
        {
            m_Best = t;
            m_U = u;
            m_V = v;
            m_Triangle = (uint32_t)triangleIndex;
            m_Normal = Cross(PkFromBt(triangle[1] - triangle[0]), PkFromBt(triangle[2] - triangle[0]));
            m_Found = true;
        }
    }

    Vector3f m_Origin, m_Direction;
    double m_Best;
    double m_U = 0.0, m_V = 0.0;
    uint32_t m_Triangle = 0;
    Vector3f m_Normal;
    bool m_Found = false;
};
} // namespace

bool PkRaycastTriangle(const Vector3f& v0, const Vector3f& v1, const Vector3f& v2, const Vector3f& origin,
                       const Vector3f& direction, double& t, double& u, double& v)
{
    const double e1[3] = {(double)v1.x - v0.x, (double)v1.y - v0.y, (double)v1.z - v0.z};
    const double e2[3] = {(double)v2.x - v0.x, (double)v2.y - v0.y, (double)v2.z - v0.z};
    const double d[3] = {direction.x, direction.y, direction.z};
    const double p[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2],
                         d[0] * e2[1] - d[1] * e2[0]};
    const double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
    if (std::fabs(det) < 1e-18)
        return false;
    const double inverse = 1.0 / det;
    const double s[3] = {(double)origin.x - v0.x, (double)origin.y - v0.y, (double)origin.z - v0.z};
    u = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) * inverse;
    if (u < 0.0 || u > 1.0)
        return false;
    const double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2],
                         s[0] * e1[1] - s[1] * e1[0]};
    v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) * inverse;
    if (v < 0.0 || u + v > 1.0)
        return false;
    t = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) * inverse;
    return t >= 0.0;
}

bool PkRaycastHull(const PkVector<PkHullPlane>& planes, const Vector3f& origin, const Vector3f& direction,
                   float maxDistance, float& distance, Vector3f& normal)
{
    // Slabs of the hull's planes: the ray enters at the latest entering plane.
    double enter = 0.0, leave = maxDistance;
    Vector3f enterNormal = -direction;
    for (const PkHullPlane& plane : planes)
    {
        const double denominator = Dot(plane.normal, direction);
        const double height = (double)Dot(plane.normal, origin) - plane.distance;
        if (std::fabs(denominator) < 1e-12)
        {
            if (height > 0.0)
                return false;
            continue;
        }
        const double t = -height / denominator;
        if (denominator < 0.0)
        {
            if (t > enter)
            {
                enter = t;
                enterNormal = plane.normal;
            }
        }
        else if (t < leave)
            leave = t;
        if (enter > leave)
            return false;
    }
    distance = (float)enter;
    normal = enterNormal;
    return true;
}

// ---- Cooking -----------------------------------------------------------------------------------

bool PkInitCooking()
{
    s_PkCookingInitialized = true;
    return true;
}

void PkCloseCooking()
{
    s_PkCookingInitialized = false;
}

bool PkIsCookingInitialized()
{
    return s_PkCookingInitialized;
}

bool PkCookTriangleMesh(const PkTriangleMeshDesc& desc, PkStream& stream)
{
    if (!s_PkCookingInitialized)
    {
        PkReportError(kPkErrorInvalidOperation, "Cooking is not initialized.", __FILE__, __LINE__);
        return false;
    }
    if (!desc.IsValid())
    {
        PK_REPORT_INVALID("Cooking: the triangle mesh description is invalid.");
        return false;
    }
    if (desc.numVertices > kPkMaxCookedVertices || desc.numTriangles > kPkMaxCookedTriangles)
    {
        PK_REPORT_INVALID("Cooking: the triangle mesh is too large.");
        return false;
    }
    PkWriteCookedHeader(stream, kPkTriangleMeshMagic, 0, desc.numVertices, desc.numTriangles);
    for (uint32_t i = 0; i < desc.numVertices; ++i)
    {
        const Vector3f p = PkReadPoint(desc.points, desc.pointStrideBytes, i);
        stream.storeFloat(p.x).storeFloat(p.y).storeFloat(p.z);
    }
    const bool sixteenBit = (desc.flags & kPkMesh16BitIndices) != 0;
    const bool flip = (desc.flags & kPkMeshFlipNormals) != 0;
    for (uint32_t t = 0; t < desc.numTriangles; ++t)
    {
        const uint8_t* triangle =
            static_cast<const uint8_t*>(desc.triangles) + (size_t)t * desc.triangleStrideBytes;
        uint32_t index[3];
        for (int corner = 0; corner < 3; ++corner)
        {
            if (sixteenBit)
            {
                uint16_t value;
                std::memcpy(&value, triangle + corner * 2, 2);
                index[corner] = value;
            }
            else
                std::memcpy(&index[corner], triangle + corner * 4, 4);
        }
        // Flipped normals: the winding turns, the triangle's place in the order stays.
        if (flip)
            std::swap(index[1], index[2]);
        stream.storeDword(index[0]).storeDword(index[1]).storeDword(index[2]);
    }
    return true;
}

bool PkCookClothMesh(const PkClothMeshDesc& desc, PkStream& stream)
{
    if (!s_PkCookingInitialized)
    {
        PkReportError(kPkErrorInvalidOperation, "Cooking is not initialized.", __FILE__, __LINE__);
        return false;
    }
    if (!desc.IsValid())
    {
        PK_REPORT_INVALID("Cooking: the cloth mesh description is invalid.");
        return false;
    }
    PkWriteCookedHeader(stream, kPkClothMeshMagic, desc.flags & kPkClothMeshTearable, desc.numVertices,
                        desc.numTriangles);
    for (uint32_t i = 0; i < desc.numVertices; ++i)
    {
        const Vector3f p = PkReadPoint(desc.points, desc.pointStrideBytes, i);
        stream.storeFloat(p.x).storeFloat(p.y).storeFloat(p.z);
    }
    const bool sixteenBit = (desc.flags & kPkMesh16BitIndices) != 0;
    for (uint32_t t = 0; t < desc.numTriangles; ++t)
    {
        const uint8_t* triangle =
            static_cast<const uint8_t*>(desc.triangles) + (size_t)t * desc.triangleStrideBytes;
        for (int corner = 0; corner < 3; ++corner)
        {
            uint32_t index = 0;
            if (sixteenBit)
            {
                uint16_t value;
                std::memcpy(&value, triangle + corner * 2, 2);
                index = value;
            }
            else
                std::memcpy(&index, triangle + corner * 4, 4);
            stream.storeDword(index);
        }
    }
    return true;
}

bool PkCookConvexMesh(const PkConvexMeshDesc& desc, PkStream& stream)
{
    if (!s_PkCookingInitialized)
    {
        PkReportError(kPkErrorInvalidOperation, "Cooking is not initialized.", __FILE__, __LINE__);
        return false;
    }
    if (!desc.IsValid() || desc.numVertices > kPkMaxCookedVertices)
    {
        PK_REPORT_INVALID("Cooking: the convex mesh description is invalid.");
        return false;
    }
    PkVector<Vector3f> points;
    points.reserve(desc.numVertices);
    for (uint32_t i = 0; i < desc.numVertices; ++i)
        points.push_back(PkReadPoint(desc.points, desc.pointStrideBytes, i));
    PkVector<Vector3f> hull;
    if (!PkComputeHull(points.data(), (uint32_t)points.size(), hull, nullptr, nullptr))
    {
        PK_REPORT_INVALID("Cooking: the points of the convex mesh span no volume.");
        return false;
    }
    PkWriteCookedHeader(stream, kPkConvexMeshMagic, 0, (uint32_t)hull.size(), 0);
    for (const Vector3f& p : hull)
        stream.storeFloat(p.x).storeFloat(p.y).storeFloat(p.z);
    return true;
}

// ---- Reading cooked streams ----------------------------------------------------------------------

namespace
{
// Reads the header and the vertices; false (reported) when the stream is not a cooked mesh of
// the kind, claims more than it holds, or holds a non-finite point.
bool PkReadCookedVertices(PkStream& stream, uint32_t magic, uint32_t& triangleCount,
                          PkVector<Vector3f>& vertices, uint32_t* flags = nullptr)
{
    if (stream.getReadableBytes() < kPkCookedHeaderBytes || stream.readDword() != magic ||
        stream.readDword() != kPkCookedVersion)
    {
        PK_REPORT_INVALID("The stream is not a cooked mesh of this kind.");
        return false;
    }
    const uint32_t cookedFlags = stream.readDword();
    if (flags != nullptr)
        *flags = cookedFlags;
    const uint32_t vertexCount = stream.readDword();
    triangleCount = stream.readDword();
    const uint64_t needed = (uint64_t)vertexCount * 12 + (uint64_t)triangleCount * 12;
    if (vertexCount == 0 || vertexCount > kPkMaxCookedVertices || triangleCount > kPkMaxCookedTriangles ||
        needed > stream.getReadableBytes())
    {
        PK_REPORT_INVALID("The cooked mesh claims more data than the stream holds.");
        return false;
    }
    vertices.resize(vertexCount);
    stream.readBuffer(vertices.data(), vertexCount * 12);
    for (const Vector3f& p : vertices)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        {
            PK_REPORT_INVALID("The cooked mesh holds a point that is not finite.");
            return false;
        }
    return true;
}
} // namespace

PkTriangleMeshImpl* PkReadTriangleMesh(PkStream& stream)
{
    uint32_t triangleCount = 0;
    PkVector<Vector3f> vertices;
    if (!PkReadCookedVertices(stream, kPkTriangleMeshMagic, triangleCount, vertices))
        return nullptr;
    if (triangleCount == 0)
    {
        PK_REPORT_INVALID("The cooked triangle mesh has no triangles.");
        return nullptr;
    }
    PkVector<uint32_t> indices(triangleCount * 3);
    stream.readBuffer(indices.data(), triangleCount * 12);
    for (uint32_t index : indices)
        if (index >= vertices.size())
        {
            PK_REPORT_INVALID("The cooked triangle mesh has an index past its vertices.");
            return nullptr;
        }
    return PkNew<PkTriangleMeshImpl>(std::move(vertices), std::move(indices));
}

PkClothMeshImpl* PkReadClothMesh(PkStream& stream)
{
    uint32_t triangleCount = 0, flags = 0;
    PkVector<Vector3f> vertices;
    if (!PkReadCookedVertices(stream, kPkClothMeshMagic, triangleCount, vertices, &flags))
        return nullptr;
    if (triangleCount == 0 || vertices.size() > kPkMaxClothVertices)
    {
        PK_REPORT_INVALID("The cooked cloth mesh has no triangles or more vertices than cloth takes.");
        return nullptr;
    }
    PkVector<uint32_t> indices(triangleCount * 3);
    stream.readBuffer(indices.data(), triangleCount * 12);
    for (uint32_t index : indices)
        if (index >= vertices.size())
        {
            PK_REPORT_INVALID("The cooked cloth mesh has an index past its vertices.");
            return nullptr;
        }
    return PkNew<PkClothMeshImpl>(std::move(vertices), std::move(indices), flags & kPkClothMeshTearable);
}

PkConvexMeshImpl* PkReadConvexMesh(PkStream& stream)
{
    uint32_t triangleCount = 0;
    PkVector<Vector3f> vertices;
    if (!PkReadCookedVertices(stream, kPkConvexMeshMagic, triangleCount, vertices))
        return nullptr;
    PkConvexMeshImpl* mesh = PkNew<PkConvexMeshImpl>();
    if (!mesh->Build(vertices.data(), (uint32_t)vertices.size()))
    {
        PkDelete(mesh);
        PK_REPORT_INVALID("The cooked convex mesh spans no volume.");
        return nullptr;
    }
    return mesh;
}

// ---- Mesh objects --------------------------------------------------------------------------------

PkTriangleMeshImpl::PkTriangleMeshImpl(PkVector<Vector3f> vertices, PkVector<uint32_t> indices)
    : m_Vertices(std::move(vertices)), m_Indices(std::move(indices))
{
    for (const Vector3f& p : m_Vertices)
        m_Bounds.Include(p);
    m_Interface =
        new btTriangleIndexVertexArray((int)(m_Indices.size() / 3), reinterpret_cast<int*>(m_Indices.data()),
                                       12, (int)m_Vertices.size(), &m_Vertices[0].x, 12);
    m_BvhShape = new btBvhTriangleMeshShape(m_Interface, true, true);
    m_TriangleInfo = new btTriangleInfoMap();
    btGenerateInternalEdgeInfo(m_BvhShape, m_TriangleInfo);
}

PkTriangleMeshImpl::~PkTriangleMeshImpl()
{
    delete m_BvhShape;
    delete m_TriangleInfo;
    delete m_Interface;
}

bool PkTriangleMeshImpl::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                                 PkRaycastHit& hit) const
{
    // The tree is walked along a segment inside the mesh's box; the exact test decides.
    float enter = 0.0f, leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float margin = 1e-3f * (1.0f + std::fabs(m_Bounds.max[axis] - m_Bounds.min[axis]));
        const float lo = m_Bounds.min[axis] - margin, hi = m_Bounds.max[axis] + margin;
        if (std::fabs(direction[axis]) < 1e-12f)
        {
            if (origin[axis] < lo || origin[axis] > hi)
                return false;
            continue;
        }
        float t0 = (lo - origin[axis]) / direction[axis], t1 = (hi - origin[axis]) / direction[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = t0 > enter ? t0 : enter;
        leave = t1 < leave ? t1 : leave;
        if (enter > leave)
            return false;
    }
    PkClosestTriangleCallback callback(origin, direction, maxDistance);
    m_BvhShape->performRaycast(&callback, PkToBt(origin + direction * enter),
                               PkToBt(origin + direction * leave));
    if (!callback.m_Found)
        return false;
    hit.distance = (float)callback.m_Best;
    hit.u = (float)callback.m_U;
    hit.v = (float)callback.m_V;
    hit.faceID = callback.m_Triangle;
    hit.worldImpact = origin + direction * hit.distance;
    hit.worldNormal = SqrMagnitude(callback.m_Normal) > 0.0f ? Normalize(callback.m_Normal) : -direction;
    return true;
}

bool PkConvexMeshImpl::Build(const Vector3f* points, uint32_t count)
{
    PkVector<uint32_t> triangles;
    m_Planes.clear();
    if (!PkComputeHull(points, count, m_Vertices, &m_Planes, &triangles) || m_Planes.size() < 4)
        return false;
    m_Bounds = PkBounds();
    for (const Vector3f& p : m_Vertices)
        m_Bounds.Include(p);
    // Volume from the tetrahedra of the faces' triangles with the first vertex.
    const Vector3f& apex = m_Vertices[0];
    double volume = 0.0;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        volume += Dot(m_Vertices[triangles[t]] - apex,
                      Cross(m_Vertices[triangles[t + 1]] - apex, m_Vertices[triangles[t + 2]] - apex)) /
                  6.0;
    m_Volume = (float)std::fabs(volume);
    return m_Volume > 0.0f;
}
