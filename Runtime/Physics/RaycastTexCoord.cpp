/*
 * Reads the UVs of a triangle's three corners from the mesh and blends them by the hit's
 * barycentric pair; a missing triangle or channel gives (0, 0).
 */
#include "Runtime/Physics/RaycastTexCoord.h"

#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/VertexChannelAccess.h"

Vector2f CalculateMeshRaycastTexCoord(const Mesh& mesh, float u, float v, uint32_t triangle, int selector)
{
    uint32_t corners[3];
    if (!mesh.GetTriangle(triangle, corners))
        return Vector2f(0.0f, 0.0f);
    const VertexData& data = mesh.GetVertexData();
    int set = -1;
    // Selector 1 falls back to the first set when the mesh lacks the second.
    if (selector == 1 && data.HasChannel(kShaderChannelTexCoord1))
        set = 1;
    else if (data.HasChannel(kShaderChannelTexCoord0))
        set = 0;
    const uint32_t vertexCount = mesh.GetVertexCount();
    // Corner indices are checked against the vertex count before they are used to read vertex
    // data.
    if (set < 0 || corners[0] >= vertexCount || corners[1] >= vertexCount || corners[2] >= vertexCount)
        return Vector2f(0.0f, 0.0f);
    // Only the three corners: a whole UV copy per ray costs megabytes on a large mesh.
    const int channel = set == 1 ? kShaderChannelTexCoord1 : kShaderChannelTexCoord0;
    Vector2f uvs[3];
    static_assert(sizeof(uvs) == 6 * sizeof(float), "the corners' pairs lie packed");
    // Three corners of two floats each are written through a pointer to the first float, which is
    // why the pairs must be packed.
    ReadVertexChannelAt(data, channel, corners, 3, 2, &uvs[0].x);
    return WeighRaycastTexCoordCorners(uvs, u, v);
}
