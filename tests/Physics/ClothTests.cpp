#include "Platform/PhysicsKit/PkScene.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Physics/ClothRandom.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "Runtime/Physics/SphereCollider.h"
#include "tests/Physics/PhysicsFieldNames.h"
#include "tests/Physics/PhysicsTestMeshes.h"
#include "tests/Physics/RigidbodyFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// A flat square of 2 x 2 quads in the x-z plane, with normals up unless asked otherwise.
PhysicsTestMesh MakeClothTestSquare(bool withNormals)
{
    std::vector<Vector3f> positions;
    for (int z = 0; z <= 2; ++z)
        for (int x = 0; x <= 2; ++x)
            positions.push_back(Vector3f((float)x, 0, (float)z));
    std::vector<uint32_t> indices;
    for (uint32_t z = 0; z < 2; ++z)
        for (uint32_t x = 0; x < 2; ++x)
        {
            const uint32_t i = z * 3 + x;
            indices.insert(indices.end(), {i, i + 3, i + 1, i + 1, i + 3, i + 4});
        }
    PhysicsTestMesh mesh = MakePhysicsTestMesh(positions, indices);
    if (withNormals)
    {
        const std::vector<Vector3f> normals(positions.size(), Vector3f(0, 1, 0));
        mesh->SetNormals(normals.data(), (uint32_t)normals.size());
    }
    return mesh;
}

class ClothTest : public RigidbodyTest
{
  protected:
    InteractiveCloth* MakeCloth(Mesh* mesh, const Vector3f& position)
    {
        InteractiveCloth* cloth = AddTo<InteractiveCloth>(MakeObject("Cloth", position));
        cloth->SetMesh(mesh);
        return cloth;
    }
};
} // namespace

TEST_F(ClothTest, AnInteractiveClothSerializesItsFieldsInOrder)
{
    PhysicsTestMesh mesh = MakeClothTestSquare(true);
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f());
    const std::vector<std::string> fields = {"m_GameObject",
                                             "m_Enabled",
                                             "m_BendingStiffness",
                                             "m_StretchingStiffness",
                                             "m_Damping",
                                             "m_Thickness",
                                             "m_UseGravity",
                                             "m_SelfCollision",
                                             "m_ExternalAcceleration",
                                             "m_RandomAcceleration",
                                             "m_Mesh",
                                             "m_Friction",
                                             "m_Density",
                                             "m_Pressure",
                                             "m_CollisionResponse",
                                             "m_AttachmentTearFactor",
                                             "m_AttachmentResponse",
                                             "m_TearFactor",
                                             "m_AttachedColliders"};
    EXPECT_EQ(PhysicsSerializedFieldNames(*cloth), fields);
    EXPECT_EQ(cloth->GetThickness(), 0.2f);
    EXPECT_EQ(cloth->GetStretchingStiffness(), 1.0f);
    EXPECT_TRUE(cloth->GetUseGravity());
    EXPECT_EQ(cloth->GetFriction(), 0.5f);
    EXPECT_EQ(cloth->GetAttachmentTearFactor(), 0.5f);
    EXPECT_EQ(cloth->GetAttachmentResponse(), 0.2f);
}

TEST_F(ClothTest, TheKitRefusesClothAndTheComponentStaysWithoutOne)
{
    PhysicsTestMesh mesh = MakeClothTestSquare(true);
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f(10, 5, 0));
    cloth->SetTearFactor(0.5f);
    LogCapture capture;
    cloth->Create();
    EXPECT_TRUE(capture.Contains("createCloth: this physics kit simulates no cloth."));
    EXPECT_EQ(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(GetPhysicsScene()->getNbCloths(), 0u);
    // The simulation data was made in world space, with room for tearing.
    ASSERT_EQ(cloth->GetSimulationVertexCount(), 9u);
    EXPECT_EQ(cloth->GetSimulationPositions()[4].x, 11.0f);
    EXPECT_EQ(cloth->GetSimulationPositions()[4].y, 5.0f);
    EXPECT_EQ(cloth->GetSimulationNormals()[4].y, 1.0f);
    EXPECT_EQ(cloth->GetSimulationPositions().size(), 18u);
    EXPECT_EQ(cloth->GetSimulationIndices().size(), 48u);
    // What the kit would have been given.
    PkClothDesc desc;
    cloth->FillClothDesc(desc);
    EXPECT_EQ(desc.tearFactor, 1.5f);
    EXPECT_EQ(desc.attachmentTearFactor, 1.5f);
    EXPECT_NE(desc.flags & kPkClothTearable, 0u);
    EXPECT_EQ(desc.flags & kPkClothPressure, 0u);
    // Attachments need a kit cloth; no collider counts as attached.
    GameObject* post = MakeObject("Post", Vector3f(10, 6, 0));
    SphereCollider* collider = AddTo<SphereCollider>(post);
    EXPECT_FALSE(cloth->AttachToCollider(collider, false, true));
    EXPECT_TRUE(cloth->AttachToCollider(nullptr, false, true));
    Step(3);
    EXPECT_EQ(cloth->GetKitCloth(), nullptr);
}

TEST_F(ClothTest, AMeshWithoutNormalsWarnsAndUnreadableMeshesMakeNoCloth)
{
    PhysicsTestMesh bare = MakeClothTestSquare(false);
    InteractiveCloth* cloth = MakeCloth(bare.get(), Vector3f());
    LogCapture capture;
    cloth->Create();
    EXPECT_TRUE(capture.Contains("Cloth simulation requires normals!"));
    EXPECT_EQ(cloth->GetSimulationNormals()[0], Vector3f());
    // Without a mesh nothing is prepared.
    cloth->SetMesh(nullptr);
    cloth->Create();
    EXPECT_EQ(cloth->GetSimulationVertexCount(), 0u);
}

TEST_F(ClothTest, OutOfRangeSettingsAreClampedWithTheirError)
{
    PhysicsTestMesh mesh = MakeClothTestSquare(true);
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f());
    struct Row
    {
        const char* name;
        std::function<void(float)> set;
        std::function<float()> get;
        float value, stored;
        const char* error; // null: none
    } rows[] = {
        {"thickness 0", [&](float v) { cloth->SetThickness(v); }, [&] { return cloth->GetThickness(); }, 0.0f,
         0.0f, "value must be greater than 0"},
        {"bending -1", [&](float v) { cloth->SetBendingStiffness(v); },
         [&] { return cloth->GetBendingStiffness(); }, -1.0f, 0.0f,
         "value must be greater than or equal to 0"},
        {"bending 2", [&](float v) { cloth->SetBendingStiffness(v); },
         [&] { return cloth->GetBendingStiffness(); }, 2.0f, 1.0f,
         "value must be smaller than or equal to 1"},
        {"stretching 0", [&](float v) { cloth->SetStretchingStiffness(v); },
         [&] { return cloth->GetStretchingStiffness(); }, 0.0f, 0.0f, "value must be greater than 0"},
        {"damping 0.5", [&](float v) { cloth->SetDamping(v); }, [&] { return cloth->GetDamping(); }, 0.5f,
         0.5f, nullptr},
        {"friction 3", [&](float v) { cloth->SetFriction(v); }, [&] { return cloth->GetFriction(); }, 3.0f,
         1.0f, "value must be smaller than or equal to 1"},
        {"density -2", [&](float v) { cloth->SetDensity(v); }, [&] { return cloth->GetDensity(); }, -2.0f,
         0.0f, "value must be greater than 0"},
        {"pressure -1", [&](float v) { cloth->SetPressure(v); }, [&] { return cloth->GetPressure(); }, -1.0f,
         0.0f, "value must be greater than or equal to 0"},
        {"tear factor -1", [&](float v) { cloth->SetTearFactor(v); }, [&] { return cloth->GetTearFactor(); },
         -1.0f, 0.0f, "value must be greater than or equal to 0"},
        {"attachment response 1.5", [&](float v) { cloth->SetAttachmentResponse(v); },
         [&] { return cloth->GetAttachmentResponse(); }, 1.5f, 1.0f,
         "value must be smaller than or equal to 1"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LogCapture capture;
        row.set(row.value);
        EXPECT_EQ(row.get(), row.stored);
        const auto entries = capture.Entries();
        ASSERT_EQ(entries.size(), row.error != nullptr ? 1u : 0u);
        if (row.error != nullptr)
        {
            EXPECT_EQ(entries[0].message, row.error);
        }
    }
    // A change asks the next fixed step to wake the cloth.
    EXPECT_TRUE(cloth->GetWakeUp());
    cloth->FixedUpdate();
    EXPECT_FALSE(cloth->GetWakeUp());
}

TEST_F(ClothTest, TheRandomAccelerationIsWithinItsAmplitudeAndRestartsWithTheSeed)
{
    PhysicsTestMesh mesh = MakeClothTestSquare(true);
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f());
    cloth->SetExternalAcceleration(Vector3f(0, 2, 0));
    EXPECT_EQ(cloth->DrawAcceleration(), Vector3f(0, 2, 0));
    cloth->SetRandomAcceleration(Vector3f(1, 0, 0));
    ClothRandom::Reseed();
    std::vector<float> first;
    float low = 1.0f, high = -1.0f;
    for (int i = 0; i < 200; ++i)
    {
        const Vector3f a = cloth->DrawAcceleration();
        EXPECT_GT(a.x, -1.0f);
        EXPECT_LE(a.x, 1.0f);
        EXPECT_EQ(a.y, 2.0f);
        EXPECT_EQ(a.z, 0.0f);
        low = std::min(low, a.x);
        high = std::max(high, a.x);
        first.push_back(a.x);
    }
    EXPECT_LT(low, -0.8f);
    EXPECT_GT(high, 0.8f);
    ClothRandom::Reseed();
    for (float x : first)
        EXPECT_EQ(cloth->DrawAcceleration().x, x);
}

TEST_F(ClothTest, PauseRequestsCountUntilEachIsUndone)
{
    PhysicsTestMesh mesh = MakeClothTestSquare(true);
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f());
    cloth->SetEnabled(false);
    cloth->SetSuspended(true);
    EXPECT_EQ(cloth->GetPauseCount(), 2);
    cloth->SetEnabled(true);
    EXPECT_EQ(cloth->GetPauseCount(), 1);
    cloth->SetSuspended(false);
    EXPECT_EQ(cloth->GetPauseCount(), 0);
    // Storing the same value again asks nothing.
    cloth->SetEnabled(true);
    EXPECT_EQ(cloth->GetPauseCount(), 0);
}
