#pragma once
// Meshes for the physics tests, made and destroyed with the test, and a kit SDK whose errors go
// to the engine log.

#include "Platform/PhysicsKit/PkMeshes.h"
#include "Platform/PhysicsKit/PkSdk.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/Object.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

struct PhysicsTestMeshDeleter
{
    void operator()(Mesh* mesh) const { DeleteObjectAndUnpersist(mesh); }
};
typedef std::unique_ptr<Mesh, PhysicsTestMeshDeleter> PhysicsTestMesh;

inline PhysicsTestMesh MakePhysicsTestMesh(const std::vector<Vector3f>& positions,
                                           const std::vector<uint32_t>& indices,
                                           int topology = kMeshTopologyTriangles)
{
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    mesh->SetName("Physics Test Mesh");
    mesh->SetVertices(positions.data(), (uint32_t)positions.size());
    if (!indices.empty())
        mesh->SetIndices(0, indices.data(), (uint32_t)indices.size(), topology);
    return PhysicsTestMesh(mesh);
}

// The kit SDK the physics manager's class start-up made (the process has one).
class PhysicsSdkTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        sdk = PkGetPhysicsSdk();
        ASSERT_NE(sdk, nullptr);
    }

    PkSdk* sdk = nullptr;
};
