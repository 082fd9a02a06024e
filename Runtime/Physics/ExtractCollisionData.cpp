/*
 * Copies the mesh's positions, gathers the triangles of its sub-meshes into one 16-bit index list,
 * checks every index and then welds equal positions. A false return can come after some arrays are
 * already filled, so their content counts only when the result is true.
 */
#include "Runtime/Physics/ExtractCollisionData.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/TriangleStrips.h"
#include "Runtime/Objects/VertexWelding.h"

#include <algorithm>

bool ExtractCollisionData(const Mesh& mesh, dynamic_array<Vector3f>& vertices,
                          dynamic_array<uint16_t>& indices, dynamic_array<uint16_t>& remap)
{
    const uint32_t vertexCount = mesh.GetVertexCount();
    // Tested before the access check, so an empty mesh fails without a message even when it is not
    // readable.
    if (vertexCount == 0)
        return false;
    if (!mesh.CanAccessFromScript())
    {
        ErrorStringObject(
            "CollisionMeshData couldn't be created because the mesh has been marked as non-accessible",
            mesh.GetInstanceID());
        return false;
    }
    vertices.resize_uninitialized(vertexCount);
    mesh.GetVertices(vertices.data());
    indices.clear();
    const dynamic_array<uint8_t>& buffer = mesh.GetIndexBuffer();
    for (uint32_t s = 0; s < mesh.GetSubMeshCount(); ++s)
    {
        const SubMesh& subMesh = mesh.GetSubMesh(s);
        if (subMesh.topology != kMeshTopologyTriangles && subMesh.topology != kMeshTopologyTriangleStrip)
        {
            ErrorStringObject("Failed to extract collision data: non-triangle mesh.", mesh.GetInstanceID());
            return false;
        }
        // Never past the buffer, even for a table that claims more.
        if (subMesh.firstByte >= buffer.size())
            continue;
        // firstByte counts bytes and an index takes two: a buffer of 20 bytes with firstByte 8 has
        // room for 6, so an indexCount of 9 becomes 6. The test above keeps the subtraction from
        // wrapping.
        const uint32_t count =
            std::min<uint32_t>(subMesh.indexCount, (uint32_t)((buffer.size() - subMesh.firstByte) / 2));
        const uint16_t* source = reinterpret_cast<const uint16_t*>(buffer.data() + subMesh.firstByte);
        const size_t at = indices.size();
        if (subMesh.topology == kMeshTopologyTriangles)
        {
            // Drops an unfinished last triangle: 8 indices become 6.
            const uint32_t whole = count - count % 3;
            indices.resize_uninitialized(at + whole);
            std::copy(source, source + whole, indices.data() + at);
        }
        else
        {
            // This count sizes the output that Destripify then writes, so both must agree on which
            // triangles a strip yields.
            const int triangles = CountTrianglesInStrip(source, count);
            indices.resize_uninitialized(at + (size_t)triangles * 3);
            Destripify(source, count, indices.data() + at);
        }
    }
    // An index past the vertices would let cooking read outside them.
    for (uint16_t index : indices)
        if (index >= vertexCount)
        {
            ErrorStringObject("Failed to extract collision data: an index is out of range.",
                              mesh.GetInstanceID());
            return false;
        }
    // Comes after the range check, because welding follows the indices into the vertices.
    WeldVertices(vertices, indices, remap);
    return true;
}
