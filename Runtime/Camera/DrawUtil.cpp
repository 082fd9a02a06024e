/*
 * Draws sub-meshes straight through a mesh's vertex buffer. The matrix variants lead to
 * DrawMeshWithMatrix, which sets the view and world matrices, draws through DrawMesh and puts the
 * matrices back. DrawMesh finds the buffer for the channels, and DrawVBOSubMesh turns the
 * sub-mesh's range into the draw call.
 */
#include "Runtime/Camera/DrawUtil.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"

#include <algorithm>

void DrawUtil::DrawVBOSubMesh(VBO& buffer, const Mesh& mesh, const VertexChannelBindings& channels,
                              int subMesh)
{
    const int count = (int)mesh.GetSubMeshCount();
    // Must come before the clamp, whose upper bound would be -1 for a mesh without sub-meshes.
    if (count == 0)
        return;
    // With 3 sub-meshes, index 7 draws sub-mesh 2 and a negative index draws sub-mesh 0.
    const SubMesh& range = mesh.GetSubMesh((uint32_t)std::clamp(subMesh, 0, count - 1));
    buffer.DrawVBO(channels, range.firstByte, range.indexCount, static_cast<GfxPrimitiveType>(range.topology),
                   range.firstVertex, range.vertexCount);
}

void DrawUtil::DrawMesh(const VertexChannelBindings& channels, Mesh& mesh, int subMesh)
{
    if (VBO* buffer = mesh.GetVertexBufferForChannels(channels.GetSourceMask()))
        DrawVBOSubMesh(*buffer, mesh, channels, subMesh);
}

void DrawUtil::DrawMeshWithMatrix(const VertexChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix,
                                  int subMesh, int transformType)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (!device)
        return;
    Matrix4x4f savedView, savedWorld;
    // The sixteen values are copied instead of keeping the device's pointers, so the matrices set
    // below cannot alter what is restored.
    std::copy(device->GetViewMatrix(), device->GetViewMatrix() + 16, savedView.m_Data);
    std::copy(device->GetWorldMatrix(), device->GetWorldMatrix() + 16, savedWorld.m_Data);
    // Without a current camera the device's present view matrix stays in use.
    if (const Camera* camera = GetRenderManager().GetCurrentCamera())
        device->SetViewMatrix(camera->GetWorldToCameraMatrix());
    device->SetWorldMatrixAndType(matrix, transformType);
    // The -1 has to be handled here; passed further down, it would be clamped to 0 and draw only
    // the first sub-mesh.
    if (subMesh == -1)
    {
        for (int i = 0; i < (int)mesh.GetSubMeshCount(); ++i)
            DrawMesh(channels, mesh, i);
    }
    else
        DrawMesh(channels, mesh, subMesh);
    device->SetViewMatrix(savedView);
    device->SetWorldMatrix(savedWorld);
}

void DrawUtil::DrawMeshPositionRotation(const VertexChannelBindings& channels, Mesh& mesh,
                                        const Vector3f& position, const Quaternionf& rotation, int subMesh)
{
    Matrix4x4f matrix;
    matrix.SetTR(position, rotation);
    // Position and rotation alone bring in no scale, and go with transform type 0; DrawMeshScaled
    // passes 1 for its matrix.
    DrawMeshWithMatrix(channels, mesh, matrix, subMesh, 0);
}

void DrawUtil::DrawMeshScaled(const VertexChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix,
                              int subMesh)
{
    DrawMeshWithMatrix(channels, mesh, matrix, subMesh, 1);
}
