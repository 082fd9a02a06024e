#include "Runtime/Physics/RaycastTexCoordTable.h"

#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/VertexChannelAccess.h"
#include "Runtime/Physics/RaycastTexCoord.h"

#include <vector>

Vector2f RaycastTexCoordTable::TexCoord(const Mesh& mesh, float u, float v, uint32_t triangle)
{
    const uint64_t version = mesh.GetContentVersion();
    if (version != m_Version)
    {
        const bool again = version == m_Seen;
        m_Seen = version;
        if (!again || !Make(mesh))
            return CalculateMeshRaycastTexCoord(mesh, u, v, triangle, 0);
    }
    if (triangle >= m_Triangles.size() || m_Triangles[triangle].hasCorners == 0)
        return Vector2f(0.0f, 0.0f);
    return WeighRaycastTexCoordCorners(m_Triangles[triangle].corners, u, v);
}

bool RaycastTexCoordTable::Make(const Mesh& mesh)
{
    // Other topologies are read through a copy of every index (which may log) per query; the
    // table would answer without that log, so they keep the direct read.
    for (const SubMesh& s : mesh.GetSubMeshes())
        if (s.topology != kMeshTopologyTriangles)
            return false;
    // The lists run on into one another as Mesh::GetTriangle reads them.
    std::vector<int> indices;
    mesh.GetTriangles(indices);
    const VertexData& data = mesh.GetVertexData();
    const bool hasSet = data.HasChannel(kShaderChannelTexCoord0);
    const uint32_t vertexCount = mesh.GetVertexCount();
    dynamic_array<Triangle> triangles(indices.size() / 3, MemoryLabel::Physics);
    for (size_t t = 0; t < triangles.size() && hasSet; ++t)
    {
        const uint32_t corners[3] = {(uint32_t)indices[t * 3], (uint32_t)indices[t * 3 + 1],
                                     (uint32_t)indices[t * 3 + 2]};
        if (corners[0] >= vertexCount || corners[1] >= vertexCount || corners[2] >= vertexCount)
            continue;
        Triangle& entry = triangles[t];
        // The same read as the mesh's direct one, converted from whatever format the set has.
        ReadVertexChannelAt(data, kShaderChannelTexCoord0, corners, 3, 2, &entry.corners[0].x);
        entry.hasCorners = 1;
    }
    m_Triangles = std::move(triangles);
    m_Version = mesh.GetContentVersion();
    return true;
}
