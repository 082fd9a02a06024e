// Skinned cloth and its cloth scenes: the pool's size, its choice of a scene and its frame time;
// the component's link to its skinned renderer, fade, coefficients and the skinned vertices that
// go in, are simulated in a cloth scene's job and come back.
#include "Platform/PhysicsKit/PkSdk.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/Skinning.h"
#include "Runtime/Physics/ClothScenePool.h"
#include "Runtime/Physics/SkinnedCloth.h"
#include "tests/Physics/PhysicsFieldNames.h"
#include "tests/Physics/PhysicsTestMeshes.h"
#include "tests/Physics/RigidbodyFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

TEST(ClothScenePoolTest, PoolLengthFollowsTheProcessors)
{
    EXPECT_EQ(ClothScenePool::PoolLength(1), 1);
    EXPECT_EQ(ClothScenePool::PoolLength(2), 8);
    EXPECT_EQ(ClothScenePool::PoolLength(8), 32);
    EXPECT_EQ(ClothScenePool::PoolLength(64), 32);
}

TEST(ClothScenePoolTest, ANewClothGoesToAnEmptySceneElseTheLeastLoaded)
{
    struct Case
    {
        const char* name;
        std::vector<int> loads;
        int chosen;
    };
    const Case cases[] = {
        {"the first missing scene", {300, 200, -1, -1, -1, -1, -1, -1}, 2},
        {"the earlier of two equally loaded", {300, 200, 200}, 1},
        {"a scene without cloth at once", {300, 0, 100}, 1},
        {"no slots", {}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClothScenePool::ChooseSlot(c.loads.data(), (int)c.loads.size()), c.chosen) << c.name;
}

TEST(ClothScenePoolTest, TheFrameTimeIsSmoothedAndAZeroFrameTimeStepsNothing)
{
    EXPECT_EQ(ClothScenePool::SmoothFrameTime(0.0f, 0.05f), 0.05f) << "the first frame takes the delta";
    EXPECT_FLOAT_EQ(ClothScenePool::SmoothFrameTime(0.02f, 0.12f), 0.021f) << "a jump moves it by 1%";
    EXPECT_FLOAT_EQ(ClothScenePool::TimeScale(0.02f, 0.04f), 0.5f);
    EXPECT_EQ(ClothScenePool::TimeScale(0.02f, 0.0f), 0.0f);
    EXPECT_EQ(ClothScenePool::TimeScale(0.02f, 1e-45f), 0.0f);
}

namespace
{
// Two unit quads side by side that share an edge but keep their own vertices on it: eight mesh
// vertices over six positions.
PhysicsTestMesh MakeSkinnedQuads()
{
    const std::vector<Vector3f> positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1},
                                             {1, 0, 0}, {2, 0, 0}, {2, 0, 1}, {1, 0, 1}};
    PhysicsTestMesh mesh = MakePhysicsTestMesh(positions, {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6});
    const std::vector<Vector3f> normals(positions.size(), Vector3f(0, 1, 0));
    mesh->SetNormals(normals.data(), (uint32_t)normals.size());
    return mesh;
}

class SkinnedClothTest : public RigidbodyTest
{
  protected:
    SkinnedCloth* MakeSkinnedCloth(Mesh* mesh)
    {
        GameObject* gameObject = MakeObject("Skin", Vector3f(0, 0, 0));
        renderer = AddTo<SkinnedMeshRenderer>(gameObject);
        renderer->SetMesh(mesh);
        SkinnedCloth* cloth = AddTo<SkinnedCloth>(gameObject);
        cloth->Create();
        return cloth;
    }

    SkinnedMeshRenderer* renderer = nullptr;
};
} // namespace

TEST_F(SkinnedClothTest, ASkinnedClothSerializesItsFieldsInOrder)
{
    PhysicsTestMesh mesh = MakeSkinnedQuads();
    SkinnedCloth* cloth = MakeSkinnedCloth(mesh.get());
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
                                             "m_WorldVelocityScale",
                                             "m_WorldAccelerationScale",
                                             "m_Coefficients"};
    EXPECT_EQ(PhysicsSerializedFieldNames(*cloth), fields);
    EXPECT_EQ(cloth->GetWorldVelocityScale(), 0.5f);
    EXPECT_EQ(cloth->GetWorldAccelerationScale(), 1.0f);
}

TEST_F(SkinnedClothTest, TheClothLinksToItsRendererAndKeepsOneCoefficientPerSimulationVertex)
{
    PhysicsTestMesh mesh = MakeSkinnedQuads();
    LogCapture capture;
    SkinnedCloth* cloth = MakeSkinnedCloth(mesh.get());
    EXPECT_TRUE(capture.Entries().empty());
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    // In a cloth scene of its own, meeting nothing there.
    EXPECT_NE(GetClothScenePool().GetScene(0), nullptr);
    EXPECT_NE(GetClothScenePool().GetScene(0), GetPhysicsScene());
    EXPECT_NE(cloth->GetKitCloth()->getFlags() & kPkClothDisableCollision, 0u);
    EXPECT_EQ(renderer->GetCloth(), cloth);
    // The map reaches every vertex of the renderer; the simulation merges the shared edge.
    EXPECT_EQ(cloth->GetSimulationVertexCount(), 6u);
    ASSERT_EQ(cloth->GetRenderToSimulation().size(), 8u);
    EXPECT_EQ(cloth->GetRenderToSimulation()[4], cloth->GetRenderToSimulation()[1]);
    ASSERT_EQ(cloth->GetCoefficients().size(), 6u);
    EXPECT_EQ(cloth->GetCoefficients()[5].maxDistance, 0.05f);
    EXPECT_EQ(cloth->GetCoefficients()[5].collisionSphereRadius, 0.5f);

    // Disabling unlinks it; enabling links it again and fades the distances in from 0 over 0.1 s.
    cloth->SetEnabled(false);
    EXPECT_EQ(renderer->GetCloth(), nullptr);
    cloth->SetEnabled(true);
    EXPECT_EQ(renderer->GetCloth(), cloth);
    EXPECT_EQ(cloth->GetFade(), 0.0f);
    time->SetTime(1.0);
    time->SetTime(1.05);
    cloth->LateUpdate();
    EXPECT_NEAR(cloth->GetFade(), 0.5f, 1e-4f);
    time->SetTime(1.15);
    cloth->LateUpdate();
    EXPECT_EQ(cloth->GetFade(), 1.0f);

    // A destroyed cloth is never reached through its renderer.
    DestroyObjectImmediate(cloth);
    EXPECT_EQ(renderer->GetCloth(), nullptr);
}

TEST_F(SkinnedClothTest, SkinnedVerticesGoInThroughTheMapAndComeBackTurnedByTheRoot)
{
    PhysicsTestMesh mesh = MakeSkinnedQuads();
    SkinnedCloth* cloth = MakeSkinnedCloth(mesh.get());
    Transform* root = renderer->GetActualRootBone();
    ASSERT_NE(root, nullptr);
    root->SetRotation(Quaternionf(0.0f, 0.70710678f, 0.0f, 0.70710678f));
    // Interleaved position and normal, as a renderer's skinned buffer holds them.
    struct SkinnedVertex
    {
        Vector3f position;
        Vector3f normal;
    };
    std::vector<SkinnedVertex> skinned(8);
    for (uint32_t i = 0; i < 8; ++i)
        skinned[i] = {Vector3f((float)i, 1, 0), Vector3f(1, 0, 0)};
    cloth->SetSkinnedInput(&skinned[0].position, &skinned[0].normal, nullptr, (int)sizeof(SkinnedVertex));
    // The last vertex of a merged pair wins.
    EXPECT_EQ(cloth->GetSimulationPositions()[cloth->GetRenderToSimulation()[1]], Vector3f(4, 1, 0));

    cloth->WriteSkinnedOutput();
    for (uint32_t i : {1u, 4u, 6u})
    {
        const Vector3f simulated = i == 6 ? Vector3f(6, 1, 0) : Vector3f(4, 1, 0);
        const Vector3f expected = root->InverseTransformDirection(simulated);
        EXPECT_NEAR(skinned[i].position.x, expected.x, 1e-4f) << i;
        EXPECT_NEAR(skinned[i].position.z, expected.z, 1e-4f) << i;
        EXPECT_NEAR(skinned[i].normal.z, root->InverseTransformDirection(Vector3f(1, 0, 0)).z, 1e-4f) << i;
    }
}

TEST_F(SkinnedClothTest, ANewRendererMeshRebuildsTheClothAtTheNextInput)
{
    PhysicsTestMesh mesh = MakeSkinnedQuads();
    SkinnedCloth* cloth = MakeSkinnedCloth(mesh.get());
    PhysicsTestMesh square = MakePhysicsTestMesh({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, {0, 2, 1});
    const std::vector<Vector3f> normals(3, Vector3f(0, 1, 0));
    square->SetNormals(normals.data(), 3);
    renderer->SetMesh(square.get());
    std::vector<Vector3f> skinned(3, Vector3f(0, 2, 0));
    cloth->SetSkinnedInput(skinned.data(), nullptr, nullptr, (int)sizeof(Vector3f));
    EXPECT_EQ(cloth->GetRenderToSimulation().size(), 3u);
    EXPECT_EQ(cloth->GetCoefficients().size(), 3u);
    EXPECT_EQ(cloth->GetSimulationPositions()[0], Vector3f(0, 2, 0));
}

TEST_F(SkinnedClothTest, WithoutARendererTheClothMakesNothingAndKeepsItsCoefficients)
{
    SkinnedCloth* cloth = AddTo<SkinnedCloth>(MakeObject("Bare", Vector3f()));
    cloth->GetCoefficients().resize(3);
    cloth->Create();
    cloth->SetEnabled(false);
    cloth->SetEnabled(true);
    time->SetTime(1.0);
    time->SetTime(1.05);
    cloth->LateUpdate();
    EXPECT_EQ(cloth->GetSimulationVertexCount(), 0u);
    EXPECT_EQ(cloth->GetCoefficients().size(), 3u);
}

TEST_F(SkinnedClothTest, TheSceneForANewClothComesFromThePoolAndGoesWhenItHoldsNone)
{
    ClothScenePool& pool = GetClothScenePool();
    ASSERT_GT(pool.GetLength(), 0);
    // Scenes other tests left without cloth go first.
    pool.UpdateClothScenes(0.02f, 0.02f, Vector3f(0, -9.81f, 0));
    pool.FinishClothScenes();
    const uint32_t scenesBefore = PkGetPhysicsSdk()->getNbScenes();
    PkScene* scene = pool.GetClothScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(pool.GetScene(0), scene);
    EXPECT_EQ(pool.GetClothScene(), scene) << "a scene without cloth is taken again";
    EXPECT_EQ(PkGetPhysicsSdk()->getNbScenes(), scenesBefore + 1);
    pool.UpdateClothScenes(0.02f, 0.02f, Vector3f(0, -9.81f, 0));
    pool.FinishClothScenes();
    EXPECT_EQ(pool.GetScene(0), nullptr);
    EXPECT_EQ(PkGetPhysicsSdk()->getNbScenes(), scenesBefore);
}

TEST_F(SkinnedClothTest, TheClothSceneSimulatesTheSkinWithinItsFadedDistances)
{
    PhysicsTestMesh mesh = MakeSkinnedQuads();
    SkinnedCloth* cloth = MakeSkinnedCloth(mesh.get());
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    ClothScenePool& pool = GetClothScenePool();
    std::vector<Vector3f> skinned(8);
    // One frame of 0.02 s: the skin raised by a metre goes in, is simulated and comes back.
    auto frame = [&](double now)
    {
        time->SetTime(now);
        cloth->LateUpdate();
        std::vector<Vector3f> positions(8);
        mesh->GetVertices(positions.data());
        for (uint32_t i = 0; i < 8; ++i)
            skinned[i] = positions[i] + Vector3f(0, 1, 0);
        cloth->SetSkinnedInput(skinned.data(), nullptr, nullptr, (int)sizeof(Vector3f));
        pool.UpdateClothScenes(0.02f, 0.02f, Vector3f(0, -9.81f, 0));
        pool.FinishClothScenes();
    };
    time->SetTime(1.0);
    // Newly made, the distances are 0: the cloth is the skin.
    frame(1.0);
    for (const Vector3f& v : skinned)
        EXPECT_NEAR(v.y, 1.0f, 1e-5f);
    // Faded in over 0.1 s, gravity pulls it up to 5 cm off the skin.
    cloth->SetEnabled(false);
    cloth->SetEnabled(true);
    for (int i = 1; i <= 30; ++i)
        frame(1.0 + 0.02 * i);
    EXPECT_EQ(cloth->GetFade(), 1.0f);
    float lowest = 1.0f;
    for (const Vector3f& v : skinned)
    {
        EXPECT_LE(v.y, 1.0f + 1e-4f);
        EXPECT_GE(v.y, 0.95f - 1e-3f);
        lowest = std::min(lowest, v.y);
    }
    EXPECT_LT(lowest, 0.96f);
}

TEST_F(SkinnedClothTest, ARendererFeedingAClothIsSkinnedForItAndDrawsWhatItWritesBack)
{
    // The two quads on one bone with an identity bind pose, drawn through a recording device.
    PhysicsTestMesh mesh = MakeSkinnedQuads();
    const Matrix4x4f pose = Matrix4x4f::identity;
    mesh->SetBindposes(&pose, 1);
    std::vector<BoneInfluence> influences(8);
    for (BoneInfluence& influence : influences)
        influence.weight[0] = 1.0f;
    mesh->SetBoneWeights(influences.data(), 8);
    RecordingGfxDevice* device = new RecordingGfxDevice();
    SetGfxDevice(device);
    GameObject* bone = MakeObject("Bone", Vector3f(0, 0, 0));
    SkinnedCloth* cloth = MakeSkinnedCloth(mesh.get());
    dynamic_array<PPtr<Transform>> bones(MemoryLabel::DynamicArray);
    bones.push_back(PPtr<Transform>(bone->QueryTransform()));
    renderer->SetBones(bones);
    renderer->RendererBecameVisible();
    ASSERT_TRUE(renderer->IsInActiveList());
    ASSERT_NE(cloth->GetKitCloth(), nullptr);

    // The bone raised by a metre: the cloth gets the skin, its scene steps, the buffer gets the
    // cloth's vertices (on the skin while the distances are faded out).
    bone->QueryTransform()->SetPosition(Vector3f(0, 1, 0));
    time->SetTime(1.0);
    time->SetTime(1.02);
    manager->UpdateClothScenes();
    manager->FinishClothScenes();
    EXPECT_EQ(cloth->GetSimulationPositions()[cloth->GetRenderToSimulation()[5]], Vector3f(2, 1, 0));
    VBO* buffer = renderer->GetSkinnedVBO();
    ASSERT_NE(buffer, nullptr);
    VertexStreamMapping mapping;
    ASSERT_TRUE(buffer->MapVertexStream(mapping, 0));
    Vector3f drawn;
    std::memcpy(&drawn, static_cast<const uint8_t*>(mapping.buffer) + 5 * mapping.stride, sizeof(drawn));
    buffer->UnmapVertexStream(0);
    EXPECT_EQ(drawn, Vector3f(2, 1, 0));
    // The device's own skinning leaves a cloth's renderer alone.
    bone->QueryTransform()->SetPosition(Vector3f(0, 3, 0));
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    ASSERT_TRUE(buffer->MapVertexStream(mapping, 0));
    std::memcpy(&drawn, static_cast<const uint8_t*>(mapping.buffer) + 5 * mapping.stride, sizeof(drawn));
    buffer->UnmapVertexStream(0);
    EXPECT_EQ(drawn, Vector3f(2, 1, 0));
    // The renderer's buffer goes before the device.
    DestroyObjectImmediate(renderer->GetGameObject());
    SetGfxDevice(nullptr);
}

TEST_F(SkinnedClothTest, ARendererMeshPastSixteenBitVertexNumbersIsRefusedOnce)
{
    // Engine code may size a mesh past what files and scripts give one.
    PhysicsTestMesh mesh = MakePhysicsTestMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1});
    mesh->SetName("Cape");
    mesh->FormatVertices(70000, mesh->GetAvailableChannels());
    SkinnedCloth* cloth = nullptr;
    {
        LogCapture capture;
        cloth = MakeSkinnedCloth(mesh.get());
        EXPECT_TRUE(capture.Contains("Cloth: mesh \"Cape\" has 70000 vertices; a cloth takes at most 65535"));
    }
    EXPECT_EQ(cloth->GetKitCloth(), nullptr);
    EXPECT_TRUE(cloth->GetRenderToSimulation().empty());
    EXPECT_TRUE(cloth->GetCoefficients().empty());
    // The renderer's skinned vertices of two frames change nothing and are not refused again.
    std::vector<Vector3f> skinned(70000);
    LogCapture capture;
    cloth->SetSkinnedInput(skinned.data(), nullptr, nullptr, (int)sizeof(Vector3f));
    cloth->SetSkinnedInput(skinned.data(), nullptr, nullptr, (int)sizeof(Vector3f));
    cloth->WriteSkinnedOutput();
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(skinned[300], Vector3f());
}

TEST_F(SkinnedClothTest, TheRootBonesVelocityAndAccelerationPushTheCloth)
{
    PhysicsTestMesh mesh = MakeSkinnedQuads();
    SkinnedCloth* cloth = MakeSkinnedCloth(mesh.get());
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    cloth->SetExternalAcceleration(Vector3f(0, 1, 0));
    Transform* root = renderer->GetActualRootBone();
    ASSERT_NE(root, nullptr);
    // At rest: only the constant acceleration.
    time->SetTime(1.0);
    time->SetTime(1.02);
    cloth->LateUpdate();
    EXPECT_EQ(cloth->GetRequestedAcceleration(), Vector3f(0, 1, 0));
    EXPECT_EQ(cloth->GetKitCloth()->getExternalAcceleration(), Vector3f(0, 1, 0));
    // Setting off at 2 m/s along x from rest: -v |v| times the velocity scale, less the change
    // of the root's motion (100 m/s^2 against x) times the acceleration scale.
    root->SetPosition(Vector3f(0.04f, 0, 0));
    time->SetTime(1.04);
    cloth->LateUpdate();
    EXPECT_NEAR(cloth->GetRequestedAcceleration().x, -2.0f * 2.0f * 0.5f - 100.0f, 0.5f);
    // At that constant velocity only the velocity term stays.
    for (int frame = 3; frame <= 4; ++frame)
    {
        root->SetPosition(Vector3f(0.04f * (frame - 1), 0, 0));
        time->SetTime(1.0 + 0.02 * frame);
        cloth->LateUpdate();
    }
    const Vector3f pushed = cloth->GetRequestedAcceleration();
    EXPECT_NEAR(pushed.x, -2.0f * 2.0f * 0.5f, 0.05f);
    EXPECT_NEAR(pushed.y, 1.0f, 1e-3f);
}

// Each step scales what the cloth asked for by the fixed step over the smoothed frame time; the
// factor never multiplies the value the step before left in the kit.
TEST_F(SkinnedClothTest, EachSceneStepScalesTheRequestedAccelerationOnce)
{
    PhysicsTestMesh mesh = MakeSkinnedQuads();
    SkinnedCloth* cloth = MakeSkinnedCloth(mesh.get());
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    cloth->SetExternalAcceleration(Vector3f(0, 1, 0));
    time->SetTime(1.0);
    time->SetTime(1.02);
    cloth->LateUpdate();
    ClothScenePool& pool = GetClothScenePool();
    for (int step = 0; step < 2; ++step)
    {
        SCOPED_TRACE(step);
        pool.UpdateClothScenes(0.04f, 0.02f, Vector3f(0, -9.81f, 0));
        pool.FinishClothScenes();
        const float scale = ClothScenePool::TimeScale(0.02f, pool.GetSmoothedFrameTime());
        ASSERT_GT(scale, 0.0f);
        EXPECT_NEAR(cloth->GetKitCloth()->getExternalAcceleration().y, scale, 1e-6f);
    }
}

TEST_F(SkinnedClothTest, TheSameMeshKeepsItsKitClothAndAGrownOneGetsNewCoefficients)
{
    PhysicsTestMesh mesh = MakeSkinnedQuads();
    SkinnedCloth* cloth = MakeSkinnedCloth(mesh.get());
    PkCloth* kit = cloth->GetKitCloth();
    ASSERT_NE(kit, nullptr);
    cloth->GetCoefficients()[0].maxDistance = 0.3f;
    // Eight mesh vertices over six simulated ones: the same mesh is not made again.
    std::vector<Vector3f> skinned(8);
    mesh->GetVertices(skinned.data());
    cloth->SetSkinnedInput(skinned.data(), nullptr, nullptr, (int)sizeof(Vector3f));
    cloth->SetSkinnedInput(skinned.data(), nullptr, nullptr, (int)sizeof(Vector3f));
    EXPECT_EQ(cloth->GetKitCloth(), kit);

    // Two more vertices apart from the rest: made again, the old entries kept, new ones default.
    skinned.push_back(Vector3f(5, 0, 0));
    skinned.push_back(Vector3f(6, 0, 0));
    mesh->SetVertices(skinned.data(), (uint32_t)skinned.size());
    const std::vector<Vector3f> normals(skinned.size(), Vector3f(0, 1, 0));
    mesh->SetNormals(normals.data(), (uint32_t)normals.size());
    cloth->SetSkinnedInput(skinned.data(), nullptr, nullptr, (int)sizeof(Vector3f));
    ASSERT_EQ(cloth->GetSimulationVertexCount(), 8u);
    ASSERT_EQ(cloth->GetCoefficients().size(), 8u);
    EXPECT_EQ(cloth->GetCoefficients()[0].maxDistance, 0.3f);
    const ClothConstrainCoefficients& added = cloth->GetCoefficients()[7];
    EXPECT_EQ(added.maxDistance, 0.05f);
    EXPECT_EQ(added.maxDistanceBias, 0.0f);
    EXPECT_EQ(added.collisionSphereRadius, 0.5f);
    EXPECT_EQ(added.collisionSphereDistance, 0.0f);
}
