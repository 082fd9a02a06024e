#include "Runtime/Physics/RaycastTexCoord.h"

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"

Vector2f CalculateMeshRaycastTexCoord(const Mesh& mesh, float u, float v, uint32_t triangle, int selector)
{
    uint32_t corners[3];
    if (!mesh.GetTriangle(triangle, corners))
        return Vector2f(0.0f, 0.0f);
    const VertexData& data = mesh.GetVertexData();
    int set = -1;
    if (selector == 1 && data.HasChannel(kShaderChannelTexCoord1))
        set = 1;
    else if (data.HasChannel(kShaderChannelTexCoord0))
        set = 0;
    const uint32_t vertexCount = mesh.GetVertexCount();
    if (set < 0 || corners[0] >= vertexCount || corners[1] >= vertexCount || corners[2] >= vertexCount)
        return Vector2f(0.0f, 0.0f);
    dynamic_array<Vector2f> uvs(MemoryLabel::Physics);
    uvs.resize_uninitialized(vertexCount);
    mesh.GetUv(set, uvs.data());
    const float w = 1.0f - u - v;
    return Vector2f(w * uvs[corners[0]].x + u * uvs[corners[1]].x + v * uvs[corners[2]].x,
                    w * uvs[corners[0]].y + u * uvs[corners[1]].y + v * uvs[corners[2]].y);
}
