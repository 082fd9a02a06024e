/*
 * Exercises the interactive cloth from its settings through the kit cloth that Create makes to the
 * simulation and render arrays the tests read back. A test builds a mesh in code, configures the
 * component, and calls Create, which cooks the mesh and fills the arrays in world space.
 * FixedUpdate then hands accelerations to the kit, and Step advances the scene, whose output lands
 * in the simulation arrays. Tests that tear a cloth alternate the two calls. The cloths share the
 * fixture's physics scene, so the tests also compare its cloth count and the SDK's count of cooked
 * meshes.
 */
#include "Platform/PhysicsKit/PkScene.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Physics/ClothRandom.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "Runtime/Physics/SphereCollider.h"
#include "tests/Physics/PhysicsFieldNames.h"
#include "tests/Physics/PhysicsTestMeshes.h"
#include "tests/Physics/RigidbodyFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A flat square of 2 x 2 quads in the x-z plane, with normals up unless asked otherwise.
PhysicsTestMesh MakeClothTestSquare(bool withNormals)
{
    // Vertex z * 3 + x lies at (x, 0, z), so the tests can name vertices by number: 0 is the
    // corner at the origin, 4 the middle at (1, 0, 1) and 8 the far corner at (2, 0, 2).
    std::vector<Vector3f> positions;
    for (int z = 0; z <= 2; ++z)
        for (int x = 0; x <= 2; ++x)
            positions.push_back(Vector3f((float)x, 0, (float)z));
    std::vector<uint32_t> indices;
    for (uint32_t z = 0; z < 2; ++z)
        for (uint32_t x = 0; x < 2; ++x)
        {
            // Each quad gives two triangles wound to face up, like the normals. The last quad has
            // i = 4 and gives 4, 7, 5 and 5, 7, 8. Four quads make 8 triangles and 24 indices, the
            // counts the tests expect.
            const uint32_t i = z * 3 + x;
            indices.insert(indices.end(), {i, i + 3, i + 1, i + 1, i + 3, i + 4});
        }
    PhysicsTestMesh mesh = MakePhysicsTestMesh(positions, indices);
    // Left out, the mesh has no normals at all, which is the case that makes Create log its
    // warning.
    if (withNormals)
    {
        const std::vector<Vector3f> normals(positions.size(), Vector3f(0, 1, 0));
        mesh->SetNormals(normals.data(), (uint32_t)normals.size());
    }
    return mesh;
}

// Adds only the making of a cloth to the rigidbody fixture, which supplies the scene, the physics
// manager, the object helpers and Step.
class ClothTest : public RigidbodyTest
{
  protected:
    // Create is left to the caller, because the tear factor, attachments and layer have to be set
    // first in the tests that check what Create does with them. Until then the component has no
    // kit cloth.
    InteractiveCloth* MakeCloth(Mesh* mesh, const Vector3f& position)
    {
        InteractiveCloth* cloth = AddTo<InteractiveCloth>(MakeObject("Cloth", position));
        cloth->SetMesh(mesh);
        return cloth;
    }
};
} // namespace

// The whole list is compared, so a field that is added, dropped, renamed or moved fails here. The
// attachments come last, and the byte layout test below relies on that.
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

TEST_F(ClothTest, AttachmentsAreStoredAsReferenceAndTwoBytesEachWithoutPadding)
{
    PhysicsTestMesh mesh = MakeClothTestSquare(true);
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f());
    // The same cloth is written twice, without and with attachments. The other fields cancel out
    // in the difference of the sizes, which leaves only the bytes of the attachments.
    dynamic_array<uint8_t> bare(MemoryLabel::DynamicArray), attached(MemoryLabel::DynamicArray);
    WriteObjectToMemory(*cloth, bare, 0);
    ClothAttachment attachment;
    attachment.m_TwoWayInteraction = true;
    cloth->GetAttachedColliders().push_back(attachment);
    cloth->GetAttachedColliders().push_back(attachment);
    WriteObjectToMemory(*cloth, attached, 0);
    // Two of (file, path, two-way, tearable): 4 + 4 + 1 + 1 bytes each.
    ASSERT_EQ(attached.size() - bare.size(), 20u);
    // The attachment list is the last field, so the last 10 bytes are the second attachment. Its
    // two flags follow the 8 bytes of the reference, at offsets 8 and 9. Padding after either
    // element would shift them or change the total of 20.
    const uint8_t* second = attached.data() + attached.size() - 10;
    EXPECT_EQ(second[8], 1) << "two-way";
    EXPECT_EQ(second[9], 0) << "tearable";
}

TEST_F(ClothTest, TheKitMakesTheClothFromTheMeshInWorldSpace)
{
    PhysicsTestMesh mesh = MakeClothTestSquare(true);
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f(10, 5, 0));
    // A tear factor above zero has to be in place before Create, since it decides both the
    // tearable flag and the size of the arrays checked below.
    cloth->SetTearFactor(0.5f);
    LogCapture capture;
    cloth->Create();
    EXPECT_TRUE(capture.Entries().empty());
    PkCloth* kit = cloth->GetKitCloth();
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(GetPhysicsScene()->getNbCloths(), 1u);
    EXPECT_EQ(kit->getUserData(), cloth);
    EXPECT_EQ(kit->getNumberOfParticles(), 9u);
    EXPECT_TRUE(kit->getClothMesh()->isTearable());
    EXPECT_EQ(kit->getClothMesh()->getTriangleCount(), 8u);
    // The simulation data was made in world space, with room for tearing.
    ASSERT_EQ(cloth->GetSimulationVertexCount(), 9u);
    // Vertex 4 is (1, 0, 1) in the mesh; with the object at (10, 5, 0) it becomes (11, 5, 1).
    EXPECT_EQ(cloth->GetSimulationPositions()[4].x, 11.0f);
    EXPECT_EQ(cloth->GetSimulationPositions()[4].y, 5.0f);
    EXPECT_EQ(cloth->GetSimulationNormals()[4].y, 1.0f);
    // The arrays hold twice what the mesh needs: 18 positions for 9 vertices and 48 indices for
    // 24. Their size is therefore room, not the number in use; GetSimulationVertexCount gives
    // that.
    EXPECT_EQ(cloth->GetSimulationPositions().size(), 18u);
    EXPECT_EQ(cloth->GetSimulationIndices().size(), 48u);
    // The factors reach the kit one above the settings.
    EXPECT_EQ(kit->getTearFactor(), 1.5f);
    EXPECT_EQ(kit->getAttachmentTearFactor(), 1.5f);
    EXPECT_NE(kit->getFlags() & kPkClothTearable, 0u);
    EXPECT_EQ(kit->getFlags() & kPkClothPressure, 0u);
    EXPECT_NE(kit->getFlags() & kPkClothGravity, 0u);

    // Made again, the old kit cloth and its mesh go.
    const uint32_t meshes = PkGetPhysicsSdk()->getNbClothMeshes();
    cloth->Create();
    EXPECT_EQ(GetPhysicsScene()->getNbCloths(), 1u);
    EXPECT_EQ(PkGetPhysicsSdk()->getNbClothMeshes(), meshes);
    cloth->Cleanup();
    EXPECT_EQ(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(GetPhysicsScene()->getNbCloths(), 0u);
    EXPECT_EQ(PkGetPhysicsSdk()->getNbClothMeshes(), meshes - 1);
}

TEST_F(ClothTest, AClothFallsAndDrapesOverTheScenesColliders)
{
    // The ball's centre is straight below the middle vertex of the cloth, which starts at (1, 1,
    // 1), so the cloth settles evenly and the middle stays near x = 1.
    GameObject* ball = MakeObject("Ball", Vector3f(1, 0, 1));
    AddTo<SphereCollider>(ball)->SetRadius(0.5f);
    PhysicsTestMesh mesh = MakeClothTestSquare(true);
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f(0, 1, 0));
    cloth->SetThickness(0.05f);
    cloth->Create();
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    Step(50);
    EXPECT_EQ(cloth->GetWrittenVertexCount(), 9u) << "the kit wrote the step's vertices";
    // The middle rests a thickness over the ball; the corners fell past its top.
    const dynamic_array<Vector3f>& positions = cloth->GetSimulationPositions();
    // The top of the ball is at 0.5, and the thickness of 0.05 puts the resting vertex at 0.55.
    EXPECT_NEAR(positions[4].y, 0.55f, 0.01f);
    EXPECT_NEAR(positions[4].x, 1.0f, 0.05f);
    EXPECT_LT(positions[0].y, 0.3f);

    // A layer that does not collide with the ball's lets the cloth through.
    InteractiveCloth* other = MakeCloth(mesh.get(), Vector3f(0, 1, 0));
    // The layer and the ignored pair are both set before Create, so the second cloth is made under
    // them. The ball keeps layer 0.
    other->GetGameObject()->SetLayer(8);
    manager->IgnoreLayerCollision(8, 0, true);
    other->Create();
    Step(50);
    // Fifty steps of 0.02 s are one second, in which a free fall covers nearly 5 m. A cloth caught
    // by the ball would still be above zero.
    EXPECT_LT(other->GetSimulationPositions()[4].y, -1.0f);
}

TEST_F(ClothTest, AttachmentsHoldTheClothOnItsColliders)
{
    // The vertices are 1 m apart and the sphere's radius is 0.2, so only vertex 0, which starts at
    // the sphere's centre, lies inside it.
    GameObject* post = MakeObject("Post", Vector3f(0, 1, 0));
    SphereCollider* collider = AddTo<SphereCollider>(post);
    collider->SetRadius(0.2f);
    PhysicsTestMesh mesh = MakeClothTestSquare(true);
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f(0, 1, 0));
    cloth->SetThickness(0.05f);
    // Without a kit cloth nothing can be attached; no collider always counts as attached.
    EXPECT_FALSE(cloth->AttachToCollider(collider, false, false));
    EXPECT_TRUE(cloth->AttachToCollider(nullptr, false, true));
    ClothAttachment attachment;
    attachment.m_Collider = collider;
    // Create works through this list, so the entry has to be there first. The earlier direct call
    // to AttachToCollider left nothing behind, as there was no kit cloth to attach to.
    cloth->GetAttachedColliders().push_back(attachment);
    cloth->Create();
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetKitCloth()->getNbAttachedParticles(), 1u) << "the corner inside the ball";
    // The request to wake stays set until a FixedUpdate takes it, and this test has not called one
    // yet.
    EXPECT_TRUE(cloth->GetWakeUp());
    Step(50);
    const dynamic_array<Vector3f>& positions = cloth->GetSimulationPositions();
    // The attached corner keeps its starting height of 1 while the rest falls, so the tolerance
    // can be tight.
    EXPECT_NEAR(positions[0].y, 1.0f, 1e-3f);
    EXPECT_LT(positions[8].y, 0.0f) << "the far corner hangs below it";
}

TEST_F(ClothTest, SettingsReachTheKitCloth)
{
    PhysicsTestMesh mesh = MakeClothTestSquare(true);
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f());
    cloth->Create();
    PkCloth* kit = cloth->GetKitCloth();
    ASSERT_NE(kit, nullptr);
    // Each row changes one setting and then asks the kit for its effect. The rows share one cloth
    // and run in order: "no bending" undoes the row before it, and the pressure of 2 is still
    // expected after the table.
    struct Row
    {
        const char* name;
        std::function<void()> set;
        std::function<bool()> reached;
    } rows[] = {
        {"thickness", [&] { cloth->SetThickness(0.3f); },
         [&] { return kit->getThickness() == 0.3f && kit->getSelfCollisionThickness() == 0.3f; }},
        {"bending", [&] { cloth->SetBendingStiffness(0.5f); },
         [&] { return kit->getBendingStiffness() == 0.5f && (kit->getFlags() & kPkClothBending) != 0; }},
        {"no bending", [&] { cloth->SetBendingStiffness(0.0f); },
         [&] { return (kit->getFlags() & kPkClothBending) == 0; }},
        {"stretching", [&] { cloth->SetStretchingStiffness(0.6f); },
         [&] { return kit->getStretchingStiffness() == 0.6f; }},
        {"damping", [&] { cloth->SetDamping(0.25f); },
         [&] { return kit->getDampingCoefficient() == 0.25f && (kit->getFlags() & kPkClothDamping) != 0; }},
        {"no gravity", [&] { cloth->SetUseGravity(false); },
         [&] { return (kit->getFlags() & kPkClothGravity) == 0; }},
        {"self-collision", [&] { cloth->SetSelfCollision(true); },
         [&] { return (kit->getFlags() & kPkClothSelfCollision) != 0; }},
        {"friction", [&] { cloth->SetFriction(0.8f); }, [&] { return kit->getFriction() == 0.8f; }},
        {"pressure", [&] { cloth->SetPressure(2.0f); },
         [&] { return kit->getPressure() == 2.0f && (kit->getFlags() & kPkClothPressure) != 0; }},
        {"collision response", [&] { cloth->SetCollisionResponse(0.5f); },
         [&] {
             // A response above zero also turns on the two-way flag; at the default of 0 the flag
             // is clear.
             return kit->getCollisionResponseCoefficient() == 0.5f && (kit->getFlags() & kPkClothTwoWay) != 0;
         }},
        {"attachment tear factor", [&] { cloth->SetAttachmentTearFactor(2.0f); },
         [&] { return kit->getAttachmentTearFactor() == 3.0f; }},
        {"attachment response", [&] { cloth->SetAttachmentResponse(0.7f); },
         [&] { return kit->getAttachmentResponseCoefficient() == 0.7f; }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        row.set();
        EXPECT_TRUE(row.reached());
        // The rows read through the pointer taken before the loop, so they hold only while the
        // setters keep the same kit cloth.
        EXPECT_EQ(cloth->GetKitCloth(), kit) << "changed in place";
    }
    // Tearability and density are fixed when the kit makes the cloth: it is made again.
    cloth->SetTearFactor(1.0f);
    // From here on the kit cloth is fetched anew for each check, because the pointer taken at the
    // start belongs to the cloth that was replaced.
    EXPECT_NE(cloth->GetKitCloth()->getFlags() & kPkClothTearable, 0u);
    EXPECT_EQ(cloth->GetKitCloth()->getTearFactor(), 2.0f);
    EXPECT_EQ(GetPhysicsScene()->getNbCloths(), 1u);
    cloth->SetDensity(3.0f);
    EXPECT_EQ(cloth->GetKitCloth()->getDensity(), 3.0f);
    EXPECT_EQ(cloth->GetKitCloth()->getPressure(), 2.0f) << "a new kit cloth keeps the settings";
    EXPECT_EQ(GetPhysicsScene()->getNbCloths(), 1u);
}

TEST_F(ClothTest, TheFixedStepHandsTheAccelerationsToTheKit)
{
    PhysicsTestMesh mesh = MakeClothTestSquare(true);
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f());
    // With gravity off, the external acceleration is the only thing that moves the cloth, so the
    // distance can be calculated.
    cloth->SetUseGravity(false);
    cloth->Create();
    cloth->SetExternalAcceleration(Vector3f(0, 2, 0));
    // The setter only stores the acceleration; FixedUpdate passes it on. The kit then keeps it, so
    // one call serves all 25 steps below.
    cloth->FixedUpdate();
    EXPECT_EQ(cloth->GetKitCloth()->getExternalAcceleration(), Vector3f(0, 2, 0));
    Step(25);
    // Half a second at 2 m/s^2, integrated in steps of 0.02 s: a quarter metre and a bit.
    EXPECT_NEAR(cloth->GetSimulationPositions()[4].y, 0.25f * 1.04f, 0.005f);
    cloth->SetRandomAcceleration(Vector3f(1, 0, 0));
    cloth->FixedUpdate();
    // The random part has an amplitude on x only, so y still shows the external 2 while x holds
    // the draw.
    const Vector3f drawn = cloth->GetKitCloth()->getExternalAcceleration();
    EXPECT_EQ(drawn.y, 2.0f);
    EXPECT_GT(std::fabs(drawn.x), 0.0f);
    EXPECT_LE(std::fabs(drawn.x), 1.0f);
}

TEST_F(ClothTest, APausedClothIsStaticAndCollisionFreeUntilItResumes)
{
    PhysicsTestMesh mesh = MakeClothTestSquare(true);
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f(0, 5, 0));
    cloth->Create();
    PkCloth* kit = cloth->GetKitCloth();
    ASSERT_NE(kit, nullptr);
    cloth->SetEnabled(false);
    EXPECT_TRUE(kit->isSleeping());
    // Both flags have to be set together, so the masked value is compared with the pair; a test
    // for non-zero would pass with just one of them.
    EXPECT_EQ(kit->getFlags() & (kPkClothStatic | kPkClothDisableCollision),
              (uint32_t)(kPkClothStatic | kPkClothDisableCollision));
    Step(10);
    EXPECT_EQ(cloth->GetSimulationPositions()[4].y, 5.0f);
    cloth->SetEnabled(true);
    EXPECT_FALSE(kit->isSleeping());
    EXPECT_EQ(kit->getFlags() & (kPkClothStatic | kPkClothDisableCollision), 0u);
    Step(10);
    EXPECT_LT(cloth->GetSimulationPositions()[4].y, 5.0f);
}

TEST_F(ClothTest, ATornClothLosesItsPressureAndItsNewVerticesLookLikeTheirParents)
{
    // A strip of 2 x 8 quads with texture coordinates, hung by its first row from a box and torn
    // by a hard pull.
    std::vector<Vector3f> positions;
    std::vector<Vector2f> uvs;
    // Every vertex gets its own pair of coordinates, u in steps of 0.5 and v in steps of 0.125, so
    // that a pair found later names one mesh vertex.
    for (int z = 0; z <= 8; ++z)
        for (int x = 0; x <= 2; ++x)
        {
            positions.push_back(Vector3f(0.1f * x, 0, 0.1f * z));
            uvs.push_back(Vector2f(0.5f * x, 0.125f * z));
        }
    std::vector<uint32_t> indices;
    for (uint32_t z = 0; z < 8; ++z)
        for (uint32_t x = 0; x < 2; ++x)
        {
            const uint32_t i = z * 3 + x;
            indices.insert(indices.end(), {i, i + 3, i + 1, i + 1, i + 3, i + 4});
        }
    PhysicsTestMesh mesh = MakePhysicsTestMesh(positions, indices);
    const std::vector<Vector3f> normals(positions.size(), Vector3f(0, 1, 0));
    mesh->SetNormals(normals.data(), (uint32_t)normals.size());
    mesh->SetUv(0, uvs.data(), (uint32_t)uvs.size());
    // The box reaches from -0.1 to 0.3 in x and from -0.05 to 0.05 in z. That takes in the three
    // vertices of the row at z = 0 and leaves out the next row at z = 0.1.
    GameObject* holder = MakeObject("Holder", Vector3f(0.1f, 1, 0));
    BoxCollider* box = AddTo<BoxCollider>(holder);
    box->SetSize(Vector3f(0.4f, 0.1f, 0.1f));
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f(0, 1, 0));
    cloth->SetThickness(0.01f);
    cloth->SetTearFactor(0.3f);
    cloth->SetPressure(1.0f);
    ClothAttachment attachment;
    attachment.m_Collider = box;
    cloth->GetAttachedColliders().push_back(attachment);
    cloth->Create();
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_NE(cloth->GetKitCloth()->getFlags() & kPkClothPressure, 0u);
    cloth->SetExternalAcceleration(Vector3f(0, -400, 0));
    // The loop stops at the first tear and gives up after 30 steps, so a cloth that does not tear
    // fails the assertion below and does not hang the test.
    for (int i = 0; i < 30 && !cloth->IsTorn(); ++i)
    {
        cloth->FixedUpdate();
        Step(1);
    }
    // The loop ends on a Step, so the output of the last one has not been through a fixed step
    // yet. This call gives it one before the flags are read.
    cloth->FixedUpdate();
    ASSERT_TRUE(cloth->IsTorn());
    EXPECT_EQ(cloth->GetKitCloth()->getFlags() & kPkClothPressure, 0u);
    cloth->SetPressure(1.0f);
    EXPECT_EQ(cloth->GetKitCloth()->getFlags() & kPkClothPressure, 0u) << "a torn cloth stays open";

    // Brings the render data up to date with the torn cloth before the counts and coordinates are
    // compared.
    cloth->ProcessMeshData();
    const uint32_t known = cloth->GetSimulationVertexCount();
    // The mesh has 3 x 9 = 27 vertices, so numbers from 27 up were made by tearing. No two mesh
    // vertices share a position, which is why the render count equals the simulation count.
    ASSERT_GT(known, 27u);
    EXPECT_EQ(cloth->GetRenderVertexCount(), known);
    ASSERT_EQ(cloth->GetUV0().size(), known);
    // Each new vertex carries the coordinates of the mesh vertex it was torn from (every mesh
    // vertex has its own) and is drawn where it is simulated.
    const dynamic_array<Vector2f>& uv = cloth->GetUV0();
    for (uint32_t v = 27; v < known; ++v)
    {
        // The match has to be exact: coordinates blended from two neighbours, such as u = 0.25,
        // are not in the list and would fail.
        EXPECT_NE(std::find(uvs.begin(), uvs.end(), uv[v]), uvs.end()) << v;
        EXPECT_EQ(cloth->GetRenderPositions()[v], cloth->GetSimulationPositions()[v]);
    }
    EXPECT_GT(cloth->GetRenderIndexCount(), 0u);
}

TEST_F(ClothTest, AnEmptyWorldWithClothIsNotRebuilt)
{
    PhysicsTestMesh mesh = MakeClothTestSquare(true);
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f());
    cloth->Create();
    PkScene* scene = GetPhysicsScene();
    // With no actors, the cloth is all that can keep the scene from counting as empty.
    ASSERT_EQ(scene->getNbActors(), 0u);
    manager->RebuildSceneIfEmpty();
    EXPECT_EQ(GetPhysicsScene(), scene) << "the cloth's scene stays";
    Step(2);
    // The cloth goes on simulating in the kept scene: all nine vertices are written.
    EXPECT_EQ(cloth->GetWrittenVertexCount(), 9u);
}

TEST_F(ClothTest, AMeshWithoutNormalsWarnsAndUnreadableMeshesMakeNoCloth)
{
    PhysicsTestMesh bare = MakeClothTestSquare(false);
    InteractiveCloth* cloth = MakeCloth(bare.get(), Vector3f());
    LogCapture capture;
    cloth->Create();
    EXPECT_TRUE(capture.Contains("Cloth simulation requires normals!"));
    // Missing normals are not computed from the triangles; the array holds zero vectors.
    EXPECT_EQ(cloth->GetSimulationNormals()[0], Vector3f());
    // Without a mesh nothing is prepared.
    cloth->SetMesh(nullptr);
    cloth->Create();
    // The second Create also drops the data of the first cloth, so no old vertices remain once the
    // mesh is gone.
    EXPECT_EQ(cloth->GetSimulationVertexCount(), 0u);
}

TEST_F(ClothTest, OutOfRangeSettingsAreClampedWithTheirError)
{
    PhysicsTestMesh mesh = MakeClothTestSquare(true);
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f());
    // The value is what the setter is given and stored is what the getter returns afterwards: a
    // bending of 2 comes back as 1, a density of -2 as 0. No kit cloth exists in this test, so the
    // setters have to work without one.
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
        // A new capture for each row keeps the messages of earlier rows out of the count.
        LogCapture capture;
        row.set(row.value);
        EXPECT_EQ(row.get(), row.stored);
        const auto entries = capture.Entries();
        // Exactly one message is expected for a value out of range and none for a good one. The
        // assertion also guards the access to the first entry below.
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
    // Without a random amplitude the draw is exactly the external acceleration.
    EXPECT_EQ(cloth->DrawAcceleration(), Vector3f(0, 2, 0));
    cloth->SetRandomAcceleration(Vector3f(1, 0, 0));
    // Restarts the sequence right before the recorded draws, so that the replay below begins from
    // the same state.
    ClothRandom::Reseed();
    std::vector<float> first;
    // The two start at the opposite ends of the range, so any draw inside it replaces them.
    float low = 1.0f, high = -1.0f;
    for (int i = 0; i < 200; ++i)
    {
        const Vector3f a = cloth->DrawAcceleration();
        // The range is open below and closed above: -1 is never drawn, 1 may be.
        EXPECT_GT(a.x, -1.0f);
        EXPECT_LE(a.x, 1.0f);
        EXPECT_EQ(a.y, 2.0f);
        EXPECT_EQ(a.z, 0.0f);
        low = std::min(low, a.x);
        high = std::max(high, a.x);
        first.push_back(a.x);
    }
    // The extremes have to come near both ends, so draws of one sign only, or at half the
    // amplitude, would fail.
    EXPECT_LT(low, -0.8f);
    EXPECT_GT(high, 0.8f);
    // The replay compares exact values and makes one draw for each recorded one. Any other draw in
    // between would shift the sequence.
    ClothRandom::Reseed();
    for (float x : first)
        EXPECT_EQ(cloth->DrawAcceleration().x, x);
}

TEST_F(ClothTest, PauseRequestsCountUntilEachIsUndone)
{
    PhysicsTestMesh mesh = MakeClothTestSquare(true);
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f());
    // Disabling and suspending each add a request, so the count goes 1, 2, 1, 0, and the cloth is
    // free only when both are undone.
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

TEST_F(ClothTest, TornTrianglesOfARenderCopyTakeTheNewVertices)
{
    // The strip of two columns of 8 quads, each column with vertices of its own on the middle
    // line (other texture coordinates there): a render copy of 36 vertices over 27 positions.
    std::vector<Vector3f> positions;
    std::vector<Vector2f> uvs;
    std::vector<uint32_t> indices;
    for (int column = 0; column < 2; ++column)
    {
        // The second column starts at vertex 18, after the 2 x 9 vertices of the first.
        const uint32_t base = (uint32_t)positions.size();
        for (int z = 0; z <= 8; ++z)
            for (int x = 0; x <= 1; ++x)
            {
                // The middle line is x = 1 of the first column and x = 0 of the second. Both give
                // exactly 0.1, so the 9 pairs merge and 36 vertices become 27, while u is 0.5 on
                // one side and 0.6 on the other.
                positions.push_back(Vector3f(0.1f * (column + x), 0, 0.1f * z));
                uvs.push_back(Vector2f(column == 0 ? 0.5f * x : 0.6f + 0.4f * x, 0.125f * z));
            }
        for (uint32_t z = 0; z < 8; ++z)
        {
            // For the second column and z = 0, i is 18 and the triangles are 18, 20, 19 and 19,
            // 20, 21. No triangle uses vertices of both columns, so the strip holds together only
            // through the merged positions.
            const uint32_t i = base + z * 2;
            indices.insert(indices.end(), {i, i + 2, i + 1, i + 1, i + 2, i + 3});
        }
    }
    PhysicsTestMesh mesh = MakePhysicsTestMesh(positions, indices);
    const std::vector<Vector3f> normals(positions.size(), Vector3f(0, 1, 0));
    mesh->SetNormals(normals.data(), (uint32_t)normals.size());
    mesh->SetUv(0, uvs.data(), (uint32_t)uvs.size());
    GameObject* holder = MakeObject("Holder", Vector3f(0.1f, 1, 0));
    BoxCollider* box = AddTo<BoxCollider>(holder);
    box->SetSize(Vector3f(0.4f, 0.1f, 0.1f));
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f(0, 1, 0));
    cloth->SetThickness(0.01f);
    cloth->SetTearFactor(0.3f);
    ClothAttachment attachment;
    attachment.m_Collider = box;
    cloth->GetAttachedColliders().push_back(attachment);
    cloth->Create();
    // The rest of the test depends on the separate render copy; without the map it would repeat
    // the test of the plain strip.
    ASSERT_TRUE(cloth->HasRenderMap());
    ASSERT_EQ(cloth->GetRenderVertexCount(), 36u);
    cloth->SetExternalAcceleration(Vector3f(0, -400, 0));
    for (int i = 0; i < 30 && !cloth->IsTorn(); ++i)
    {
        cloth->FixedUpdate();
        Step(1);
    }
    cloth->ProcessMeshData();
    ASSERT_TRUE(cloth->IsTorn());
    // Every vertex that tearing adds to the simulation adds one render vertex, so both counts grow
    // by the same number.
    const uint32_t added = cloth->GetSimulationVertexCount() - 27;
    EXPECT_EQ(cloth->GetRenderVertexCount(), 36 + added);
    // Every corner of a drawn triangle is a render vertex of the simulation vertex the kit's
    // triangle has at that place, and sits where it is simulated.
    const dynamic_array<uint16_t>& simulation = cloth->GetSimulationIndices();
    // The two index arrays run in parallel: entry i of each is the same corner of the same
    // triangle, once as a render vertex and once as a simulation vertex.
    const uint16_t* drawn = cloth->GetRenderIndices();
    // Two columns of 8 quads give 32 triangles and 96 indices. Tearing gives corners new vertices
    // but adds no triangles, so the number stays.
    ASSERT_EQ(cloth->GetRenderIndexCount(), 96u);
    for (uint32_t i = 0; i < 96; ++i)
    {
        EXPECT_EQ(cloth->GetRenderToSimulation()[drawn[i]], simulation[i]) << i;
        EXPECT_EQ(cloth->GetRenderPositions()[drawn[i]], cloth->GetSimulationPositions()[simulation[i]]) << i;
    }
}

TEST_F(ClothTest, ANewClothTakesItsDefaultsAndResetRestoresThem)
{
    PhysicsTestMesh mesh = MakeClothTestSquare(true);
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f());
    // Run once on the new component and once after Reset, so both are held to the same values.
    auto expectDefaults = [&](const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(cloth->GetBendingStiffness(), 0.0f);
        EXPECT_EQ(cloth->GetStretchingStiffness(), 1.0f);
        EXPECT_EQ(cloth->GetDamping(), 0.0f);
        EXPECT_EQ(cloth->GetThickness(), 0.2f);
        EXPECT_TRUE(cloth->GetUseGravity());
        EXPECT_FALSE(cloth->GetSelfCollision());
        EXPECT_EQ(cloth->GetExternalAcceleration(), Vector3f());
        EXPECT_EQ(cloth->GetRandomAcceleration(), Vector3f());
        EXPECT_EQ(cloth->GetFriction(), 0.5f);
        EXPECT_EQ(cloth->GetDensity(), 1.0f);
        EXPECT_EQ(cloth->GetPressure(), 0.0f);
        EXPECT_EQ(cloth->GetCollisionResponse(), 0.0f);
        EXPECT_EQ(cloth->GetTearFactor(), 0.0f);
        EXPECT_EQ(cloth->GetAttachmentTearFactor(), 0.5f);
        EXPECT_EQ(cloth->GetAttachmentResponse(), 0.2f);
    };
    expectDefaults("constructed");

    // With the defaults: an untearable cloth from a tearable cooked mesh, with room for the
    // mesh's own vertices only; no pressure, bending, damping or two-way flags.
    cloth->Create();
    PkCloth* kit = cloth->GetKitCloth();
    ASSERT_NE(kit, nullptr);
    EXPECT_TRUE(kit->getClothMesh()->isTearable());
    EXPECT_EQ(kit->getFlags() & (kPkClothTearable | kPkClothPressure | kPkClothBending | kPkClothDamping |
                                 kPkClothTwoWay | kPkClothSelfCollision),
              0u);
    EXPECT_NE(kit->getFlags() & kPkClothGravity, 0u);
    // Without tearing the arrays fit the mesh exactly, 9 positions and 24 indices, where a
    // tearable cloth from the same mesh gets 18 and 48.
    EXPECT_EQ(cloth->GetSimulationPositions().size(), 9u);
    EXPECT_EQ(cloth->GetSimulationIndices().size(), 24u);
    EXPECT_EQ(kit->getFriction(), 0.5f);
    EXPECT_EQ(kit->getDensity(), 1.0f);
    EXPECT_EQ(kit->getThickness(), 0.2f);
    EXPECT_EQ(kit->getAttachmentTearFactor(), 1.5f);
    EXPECT_EQ(kit->getAttachmentResponseCoefficient(), 0.2f);

    // Each value set here differs from its default, so one that Reset left alone would show. The
    // kit cloth exists throughout, so Reset is also tried on a live cloth.
    cloth->SetBendingStiffness(0.5f);
    cloth->SetDamping(0.5f);
    cloth->SetThickness(0.4f);
    cloth->SetSelfCollision(true);
    cloth->SetExternalAcceleration(Vector3f(1, 2, 3));
    cloth->SetRandomAcceleration(Vector3f(1, 1, 1));
    cloth->SetFriction(0.1f);
    cloth->SetPressure(2.0f);
    cloth->SetCollisionResponse(0.3f);
    cloth->SetAttachmentTearFactor(3.0f);
    cloth->SetAttachmentResponse(0.9f);
    cloth->Reset();
    expectDefaults("reset");
}

TEST_F(ClothTest, AMeshTheKitCannotCookLeavesNoClothAndSaysSo)
{
    // A position that is not a number: extraction takes it, cooking refuses it.
    PhysicsTestMesh mesh = MakePhysicsTestMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, std::nanf("")}}, {0, 2, 1});
    const std::vector<Vector3f> normals(3, Vector3f(0, 1, 0));
    mesh->SetNormals(normals.data(), 3);
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f());
    // Taken before Create, so that an equal count afterwards shows the failed cooking left no mesh
    // behind.
    const uint32_t meshes = PkGetPhysicsSdk()->getNbClothMeshes();
    LogCapture capture;
    cloth->Create();
    EXPECT_TRUE(capture.Contains("Failed cooking cloth"));
    EXPECT_EQ(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(GetPhysicsScene()->getNbCloths(), 0u);
    EXPECT_EQ(PkGetPhysicsSdk()->getNbClothMeshes(), meshes);
}

namespace
{
// Rows of 256 vertices with one triangle over the first three. Scripts and files give a mesh
// at most 65,535 vertices; engine code may size one past that.
PhysicsTestMesh MakeClothTestRows(uint32_t n)
{
    std::vector<Vector3f> positions;
    // Vertex i lies at (i % 256, 0, i / 256), so vertex 256 starts the second row at (0, 0, 1) and
    // the triangle 0, 256, 1 faces up. The triangle needs n to be at least 257.
    for (uint32_t i = 0; i < std::min(n, 65535u); ++i)
        positions.push_back(Vector3f((float)(i % 256), 0, (float)(i / 256)));
    PhysicsTestMesh mesh = MakePhysicsTestMesh(positions, {0, 256, 1});
    mesh->SetName("Wide Cloth");
    const std::vector<Vector3f> normals(positions.size(), Vector3f(0, 1, 0));
    mesh->SetNormals(normals.data(), (uint32_t)normals.size());
    // Reached only for n above 65,535, where the list was cut short; the mesh is then grown to n
    // vertices with the channels it already has.
    if (n > positions.size())
        mesh->FormatVertices(n, mesh->GetAvailableChannels());
    return mesh;
}
} // namespace

TEST_F(ClothTest, AMeshPastSixteenBitVertexNumbersIsRefusedByName)
{
    // One more than the limit, so this is the smallest mesh that is refused.
    PhysicsTestMesh mesh = MakeClothTestRows(65536);
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f());
    LogCapture capture;
    cloth->Create();
    EXPECT_TRUE(
        capture.Contains("Cloth: mesh \"Wide Cloth\" has 65536 vertices; a cloth takes at most 65535"));
    // The refusal leaves nothing half made: no kit cloth, and no simulation or render vertices.
    EXPECT_EQ(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetSimulationVertexCount(), 0u);
    EXPECT_EQ(cloth->GetRenderVertexCount(), 0u);
}

TEST_F(ClothTest, TearingRoomStopsWhere16BitVertexNumbersEnd)
{
    // 33,000 vertices, tearable: twice as many would pass 65,535.
    PhysicsTestMesh mesh = MakeClothTestRows(33000);
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f());
    cloth->SetTearFactor(0.5f);
    LogCapture capture;
    cloth->Create();
    EXPECT_FALSE(capture.Contains("Cloth: mesh"));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetSimulationVertexCount(), 33000u);
    // Doubling would give 66,000, so the room is cut to 65,535. The cloth is still made and only
    // has less room to tear: 32,535 new vertices and not 33,000.
    EXPECT_EQ(cloth->GetSimulationPositions().size(), 65535u);
}

TEST_F(ClothTest, MergedVerticesTakeTheirNormalsThroughTheMapWithoutARenderCopy)
{
    // Mesh vertex 3 lies on vertex 1 with the same (absent) texture coordinates: the cloth is
    // drawn from its simulation arrays, yet its vertex 3 is mesh vertex 4.
    PhysicsTestMesh mesh =
        MakePhysicsTestMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}}, {0, 2, 1, 3, 2, 4});
    // All five normals differ, so each result shows which mesh vertex it came from.
    const std::vector<Vector3f> normals = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}};
    mesh->SetNormals(normals.data(), (uint32_t)normals.size());
    InteractiveCloth* cloth = MakeCloth(mesh.get(), Vector3f());
    cloth->Create();
    ASSERT_FALSE(cloth->HasRenderMap());
    ASSERT_EQ(cloth->GetSimulationVertexCount(), 4u);
    EXPECT_EQ(cloth->GetSimulationNormals()[1], Vector3f(-1, 0, 0)) << "the last of the merged pair";
    // Taking the normal by the cloth's own vertex number would read mesh vertex 3 and give (-1, 0,
    // 0).
    EXPECT_EQ(cloth->GetSimulationNormals()[3], Vector3f(0, -1, 0)) << "mesh vertex 4's";
}
