/*
 * Draws a two-part mesh through DrawUtil on a recording device and reads back from the device's
 * trace which index counts went out. Sub-mesh 0 has six indices and sub-mesh 1 has three, so the
 * counts alone tell the two apart. The trace is cleared before each draw, which keeps one check's
 * draws out of the next.
 */
#include "Runtime/Camera/DrawUtil.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/DestroyObject.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The index counts the recorded draws used, in order.
std::string DrawUtilIndexCounts(const RecordingGfxDevice& device)
{
    std::string counts;
    for (const std::string& line : device.GetTrace())
    {
        const size_t at = line.find("indices=");
        // The 8 is the length of "indices=", so a line holding "indices=6 " adds "6;". With no
        // space after the number, substr stops at the end of the line.
        if (at != std::string::npos)
            counts += line.substr(at + 8, line.find(' ', at) - at - 8) + ";";
    }
    return counts;
}
} // namespace

TEST(DrawUtil, SubMeshesPastTheLastDrawTheLast)
{
    RecordingGfxDevice* device = new RecordingGfxDevice();
    SetGfxDevice(device);
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    const Vector3f points[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh->SetVertices(points, 4);
    mesh->SetSubMeshCount(2);
    const uint32_t first[6] = {0, 1, 2, 0, 2, 3};
    const uint32_t second[3] = {0, 1, 2};
    mesh->SetIndices(0, first, 6, kMeshTopologyTriangles);
    mesh->SetIndices(1, second, 3, kMeshTopologyTriangles);
    VertexChannelBindings channels;

    device->ClearTrace();
    DrawUtil::DrawMesh(channels, *mesh, 7);
    EXPECT_EQ(DrawUtilIndexCounts(*device), "3;") << "sub-mesh 1";

    device->ClearTrace();
    Matrix4x4f matrix;
    matrix.SetIdentity();
    DrawUtil::DrawMeshWithMatrix(channels, *mesh, matrix, -1, 0);
    EXPECT_EQ(DrawUtilIndexCounts(*device), "6;3;") << "every sub-mesh";

    device->ClearTrace();
    DrawUtil::DrawMeshPositionRotation(channels, *mesh, Vector3f(1, 2, 3), Quaternionf(0, 0, 0, 1), 0);
    EXPECT_EQ(DrawUtilIndexCounts(*device), "6;");
    // A draw that left its matrix behind would show the position's x of 1 here.
    EXPECT_FLOAT_EQ(device->GetWorldMatrix()[12], 0.0f) << "the world matrix is put back";

    DestroyObjectImmediate(mesh);
    SetGfxDevice(nullptr);
}
