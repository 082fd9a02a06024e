#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkHeightField.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/PhysicsQueries.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Physics/TerrainCollider.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Terrain/TerrainData.h"
#include "tests/Physics/RigidbodyFixture.h"
#include "tests/Terrain/TerrainTestData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Hills around a plateau: stored 8000 inside 10..22 on both axes of a 33 x 33 grid, rising to the
// borders outside it.
int PlateauHeight(int x, int z)
{
    const int dx = x < 10 ? 10 - x : (x > 22 ? x - 22 : 0);
    const int dz = z < 10 ? 10 - z : (z > 22 ? z - 22 : 0);
    return 8000 + 150 * dx * dx + 300 * dz + 20 * ((x * 7 + z * 3) % 5) * (dx + dz);
}

class TerrainColliderTest : public RigidbodyTest
{
  protected:
    void TearDown() override
    {
        RigidbodyTest::TearDown();
        if (data != nullptr)
            DestroyObjectImmediate(data);
    }
    TerrainCollider* MakeTerrain(const Vector3f& position,
                                 const Vector3f& scale = Vector3f(2, 32766.0f / 1000, 3))
    {
        data = MakeTerrainData(1, &PlateauHeight, scale);
        terrain = MakeObject("Terrain", position);
        TerrainCollider* collider = AddTo<TerrainCollider>(terrain);
        collider->SetTerrainData(data->GetInstanceID());
        return collider;
    }

    TerrainData* data = nullptr;
    GameObject* terrain = nullptr;
};
} // namespace

TEST_F(TerrainColliderTest, HeightFieldShapeIsDescribedFromTheHeightmap)
{
    TerrainCollider* collider = MakeTerrain(Vector3f(-10, 1, -5), Vector3f(2, 50, 3));
    ASSERT_NE(collider->GetShape(), nullptr);
    PkShapeDesc desc;
    ASSERT_TRUE(collider->MakeHeightFieldShapeDesc(desc));
    EXPECT_EQ(desc.type, kPkShapeHeightField);
    EXPECT_EQ(desc.shapeFlags, 0x120008u);
    EXPECT_EQ(desc.density, 1.0f);
    EXPECT_EQ(desc.mass, -1.0f);
    EXPECT_EQ(desc.skinWidth, -1.0f);
    EXPECT_EQ(desc.heightField, data->GetHeightmap().GetHeightFieldIfMade());
    EXPECT_FLOAT_EQ(desc.heightScale, 50.0f / 32766.0f);
    EXPECT_FLOAT_EQ(desc.rowScale, 2.0f);
    EXPECT_FLOAT_EQ(desc.columnScale, 3.0f);
    EXPECT_EQ(desc.materialIndexHighBits, 0);
    EXPECT_EQ(desc.holeMaterial, 1);
    EXPECT_EQ(desc.meshFlags, 1u);
    EXPECT_FLOAT_EQ(collider->GetInverseSize().x, 1.0f / 64);
    EXPECT_FLOAT_EQ(collider->GetInverseSize().y, 1.0f / 50);
    EXPECT_FLOAT_EQ(collider->GetInverseSize().z, 1.0f / 96);
    // The field's samples are the heightmap's: rows along x, columns along z.
    PkHeightField* field = desc.heightField;
    EXPECT_EQ(field->getNbRows(), 33u);
    EXPECT_EQ(field->getHeight(30, 4), PlateauHeight(30, 4));
    EXPECT_EQ(data->GetHeightmap().GetUserCount(), 1);

    // The shape sits at the transform's position and ignores its rotation.
    terrain->QueryTransform()->SetRotation(Quaternionf(0.3826834f, 0, 0, 0.9238795f));
    terrain->QueryTransform()->SetPosition(Vector3f(4, 2, 6));
    const PkPose pose = collider->GetShape()->getGlobalPose();
    EXPECT_EQ(pose.position, Vector3f(4, 2, 6));
    EXPECT_FLOAT_EQ(pose.rotation.w, 1.0f);

    TypeTree tree;
    BuildObjectTypeTree(*collider, tree, 0);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    EXPECT_EQ(names, (std::vector<std::string>{"m_GameObject", "m_IsTrigger", "m_Enabled", "m_TerrainData",
                                               "m_CreateTreeColliders"}));
}

// A ray down through the shape meets the terrain where its own interpolation puts it, and a
// ball dropped on the plateau comes to rest on it.
TEST_F(TerrainColliderTest, GroundIsWhereTheHeightmapSaysAndABallRestsOnIt)
{
    const Vector3f origin(-10, 1, -5);
    TerrainCollider* collider = MakeTerrain(origin);
    ASSERT_NE(collider->GetShape(), nullptr);
    const Heightmap& map = data->GetHeightmap();
    const Vector3f size = map.WorldSize();
    for (const Vector3f& local : {Vector3f(2.7f, 0, 4.1f), Vector3f(50.3f, 0, 80.9f),
                                  Vector3f(61.0f, 0, 1.4f), Vector3f(5.5f, 0, 5.2f)})
    {
        const float expected = origin.y + map.BlendedHeightAt(local.x / size.x, local.z / size.z);
        PkRay ray{Vector3f(origin.x + local.x, 200, origin.z + local.z), Vector3f(0, -1, 0)};
        PkRaycastHit hit;
        ASSERT_TRUE(collider->GetShape()->raycast(ray, 400, hit)) << local.x << ", " << local.z;
        EXPECT_NEAR(hit.worldImpact.y, expected, 2e-3f) << local.x << ", " << local.z;
        // Its texture coordinate is the point across the terrain.
        const Vector2f uv = CalculateRaycastTexCoord(collider, Vector2f(hit.u, hit.v), hit.worldImpact, 0, 0);
        EXPECT_NEAR(uv.x, local.x / size.x, 1e-5f);
        EXPECT_NEAR(uv.y, local.z / size.z, 1e-5f);
    }

    GameObject* ball = MakeObject("Ball", Vector3f(origin.x + 32, 40, origin.z + 48));
    SphereCollider* sphere = AddTo<SphereCollider>(ball);
    sphere->SetRadius(0.5f);
    Rigidbody* body = AddTo<Rigidbody>(ball);
    Step(400);
    const float ground = origin.y + map.BlendedHeightAt(32 / size.x, 48 / size.z);
    EXPECT_NEAR(ball->QueryTransform()->GetPosition().y, ground + 0.5f, 0.03f);
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(TerrainColliderTest, ShapesGoBeforeTheHeightFieldAndOnlyOnDestruction)
{
    const int fieldsBefore = PkGetHeightFieldCount();
    TerrainCollider* collider = MakeTerrain(Vector3f::zero);
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_EQ(PkGetHeightFieldCount(), fieldsBefore + 1);
    // Only the going-away flag alone takes the shape away.
    MessageData both = MessageData::FromInt(256 | 8);
    terrain->SendEngineMessage(kOnTerrainChanged, both);
    EXPECT_NE(collider->GetShape(), nullptr);
    MessageData going = MessageData::FromInt(256);
    terrain->SendEngineMessage(kOnTerrainChanged, going);
    EXPECT_EQ(collider->GetShape(), nullptr);
    EXPECT_EQ(data->GetHeightmap().GetUserCount(), 0);

    // New heights rebuild a linked collider's shape; destroying the data drops it first.
    collider->SetTerrainData(data->GetInstanceID());
    PkShape* first = collider->GetShape();
    ASSERT_NE(first, nullptr);
    data->GetHeightmap().RebuildColliderShapes();
    EXPECT_NE(collider->GetShape(), nullptr);
    EXPECT_EQ(data->GetHeightmap().GetUserCount(), 1);
    DestroyObjectImmediate(data);
    data = nullptr;
    EXPECT_EQ(collider->GetShape(), nullptr);
    EXPECT_EQ(PkGetHeightFieldCount(), fieldsBefore);
    // With its data gone the collider makes no shape.
    collider->SetTerrainData(collider->GetTerrainDataID());
    EXPECT_EQ(collider->GetShape(), nullptr);
}

TEST_F(TerrainColliderTest, TreeCapsulesAndTheirFailure)
{
    struct Case
    {
        float widthScale, heightScale, radius, height, expectedRadius, expectedHeight;
    } cases[] = {
        {1, 1, 0.5f, 4, 0.5f, 3},
        {-2, 1, 0.5f, 4, 1, 2},         // the width's magnitude counts
        {1, 1, 1, 1, 1, 1e-5f},         // caps longer than the tree: the smallest height
        {1, -3, 0.25f, 2, 0.25f, 5.5f}, // a negative height scale counts by its magnitude
    };
    for (const Case& c : cases)
    {
        const TreeColliderCapsule capsule = TerrainCollider::MakeTreeCapsule(
            Vector3f(1, 2, 3), c.widthScale, c.heightScale, c.radius, c.height, Vector3f(1, 1, 0));
        EXPECT_FLOAT_EQ(capsule.radius, c.expectedRadius) << c.widthScale;
        EXPECT_FLOAT_EQ(capsule.height, c.expectedHeight) << c.widthScale;
        EXPECT_FLOAT_EQ(capsule.position.x, 1 + c.widthScale);
        EXPECT_FLOAT_EQ(capsule.position.y, 2 + c.heightScale);
    }

    TerrainCollider* collider = MakeTerrain(Vector3f::zero);
    const TreeColliderCapsule good[] = {{Vector3f(5, 1, 5), 0.5f, 2, 0}, {Vector3f(9, 1, 5), 0.5f, 2, 3}};
    EXPECT_TRUE(collider->CreateTreeActors(good));
    EXPECT_EQ(collider->GetTreeShapeCount(), 2u);
    EXPECT_EQ(collider->GetShape() != nullptr, true);
    // A tree the scene cannot place: the message, and every tree actor of the collider goes.
    const TreeColliderCapsule bad[] = {{Vector3f(1, 1, 1), 0.5f, 2, 0}, {Vector3f(NAN, 1, 1), 0.5f, 2, 0}};
    LogCapture log;
    EXPECT_FALSE(collider->CreateTreeActors(bad));
    EXPECT_TRUE(
        log.Contains("Could not create tree colliders. Maybe there are more Trees then PhysX can handle?"));
    EXPECT_EQ(collider->GetTreeShapeCount(), 0u);
    EXPECT_NE(collider->GetShape(), nullptr);
}

// Trees as the sample level grows them: an inactive prefab with a trunk-high capsule on its pivot,
// one without a capsule and a prototype whose prefab is gone.
TEST_F(TerrainColliderTest, TreesWithACapsuleOnTheirPrefabStandInTheWay)
{
    const Vector3f origin(-10, 1, -5);
    TerrainCollider* collider = MakeTerrain(origin);
    const Heightmap& map = data->GetHeightmap();
    const Vector3f size = map.WorldSize();

    GameObject* tree = MakeObject("Tree", Vector3f(0, 300, 0), 5);
    tree->SetActive(false);
    CapsuleCollider* capsule = AddTo<CapsuleCollider>(tree);
    capsule->SetRadius(0.3f);
    capsule->SetHeight(6);
    capsule->SetCenter(Vector3f(0, 3, 0));
    GameObject* bush = MakeObject("Bush", Vector3f(0, 300, 0));
    bush->SetActive(false);
    GameObject* gone = MakeObject("Gone", Vector3f(0, 300, 0));

    TreeDatabase& trees = data->GetTreeDatabase();
    trees.GetPrototypes().resize(3);
    trees.GetPrototypes()[0].prefab = PPtr<GameObject>(tree);
    trees.GetPrototypes()[1].prefab = PPtr<GameObject>(bush);
    trees.GetPrototypes()[2].prefab = PPtr<GameObject>(gone);
    DestroyObjectImmediate(gone);
    // On the plateau, standing on the ground: (u, v, prototype, width scale, height scale).
    struct Planted
    {
        float u, v;
        int prototype;
        float width, height;
    } planted[] = {
        {0.5f, 0.5f, 0, 1, 1}, {0.4f, 0.6f, 1, 1, 1}, {0.6f, 0.4f, 2, 1, 1}, {0.45f, 0.4f, 0, 2, 0.5f}};
    for (const Planted& p : planted)
    {
        TreeInstance instance;
        instance.position = Vector3f(p.u, map.BlendedHeightAt(p.u, p.v) / size.y, p.v);
        instance.index = p.prototype;
        instance.widthScale = p.width;
        instance.heightScale = p.height;
        trees.GetInstances().push_back(instance);
    }
    auto world = [&](const Planted& p)
    {
        return Vector3f(origin.x + p.u * size.x, origin.y + map.BlendedHeightAt(p.u, p.v),
                        origin.z + p.v * size.z);
    };

    data->GetHeightmap().RebuildColliderShapes();
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_EQ(collider->GetTreeShapeCount(), 2u);
    std::vector<TreeColliderCapsule> capsules;
    collider->GatherTreeCapsules(capsules);
    ASSERT_EQ(capsules.size(), 2u);
    EXPECT_FLOAT_EQ(capsules[1].radius, 0.6f);
    EXPECT_FLOAT_EQ(capsules[1].height, 3 - 2 * 0.6f);
    EXPECT_EQ(capsules[0].layer, 5);

    // A ray along x at mid-trunk height meets the trunk's side; over its top or where the
    // prefab has no capsule it meets nothing.
    const Vector3f first = world(planted[0]);
    RaycastHit hit;
    ASSERT_TRUE(PhysicsRaycast(first + Vector3f(-5, 3, 0), Vector3f(1, 0, 0), 10, hit, ~0u));
    EXPECT_EQ(hit.collider, collider);
    EXPECT_NEAR(hit.point.x, first.x - 0.3f, 1e-3f);
    EXPECT_FALSE(PhysicsRaycastTest(first + Vector3f(-5, 6.5f, 0), Vector3f(1, 0, 0), 10, ~0u));
    EXPECT_FALSE(PhysicsRaycastTest(first + Vector3f(-5, 3, 0), Vector3f(1, 0, 0), 10, ~(1u << 5)));
    for (int other : {1, 2})
        EXPECT_FALSE(
            PhysicsRaycastTest(world(planted[other]) + Vector3f(-5, 1, 0), Vector3f(1, 0, 0), 10, ~0u))
            << other;

    // A ball dropped onto the trunk's top comes to rest on it, not on the ground.
    GameObject* ball = MakeObject("Ball", first + Vector3f(0, 12, 0));
    AddTo<SphereCollider>(ball)->SetRadius(0.5f);
    AddTo<Rigidbody>(ball);
    Step(200);
    EXPECT_NEAR(ball->QueryTransform()->GetPosition().y, first.y + 6.5f, 0.05f);

    // Without tree colliders the trunks go with the next shape.
    collider->SetCreateTreeColliders(false);
    data->GetHeightmap().RebuildColliderShapes();
    EXPECT_NE(collider->GetShape(), nullptr);
    EXPECT_EQ(collider->GetTreeShapeCount(), 0u);
}
