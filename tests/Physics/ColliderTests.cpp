#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsQueries.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "tests/Physics/PhysicsComponentFixture.h"
#include "tests/Physics/PhysicsFieldNames.h"
#include "tests/Physics/PhysicsTestMeshes.h"

#include <cmath>

TEST_F(PhysicsComponentTest, PrimitiveSizesFollowTheLossyScale)
{
    struct Row
    {
        const char* name;
        int kind; // 0 box, 1 sphere, 2 capsule
        Vector3f scale;
        Vector3f size;     // box size; sphere (radius); capsule (radius, height, direction)
        Vector3f expected; // box half extents; sphere (radius); capsule (radius, cylinder height)
    };
    const Row rows[] = {
        {"box under mirrored scale", 0, Vector3f(-1, 0.5f, 2), Vector3f(2, 4, 6), Vector3f(1, 1, 6)},
        {"sphere by the largest axis", 1, Vector3f(1, 3, 2), Vector3f(0.5f, 0, 0), Vector3f(1.5f, 0, 0)},
        {"sphere under zero scale", 1, Vector3f(0, 0, 0), Vector3f(0.5f, 0, 0), Vector3f(1e-5f, 0, 0)},
        {"capsule all caps", 2, Vector3f(1, 1, 1), Vector3f(0.5f, 1, 1), Vector3f(0.5f, 1e-5f, 0)},
        {"capsule with a cylinder", 2, Vector3f(1, 1, 1), Vector3f(0.5f, 3, 1), Vector3f(0.5f, 2, 0)},
        // The X scale grows the radius whatever the axis; the height (3) then holds only the caps.
        {"capsule scaled in X", 2, Vector3f(4, 1, 1), Vector3f(0.5f, 3, 0), Vector3f(2, 1e-5f, 0)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GameObject* object = MakeObject(row.name, Vector3f());
        object->QueryTransform()->SetLocalScale(row.scale);
        PkShape* shape = nullptr;
        if (row.kind == 0)
        {
            BoxCollider* box = AddTo<BoxCollider>(object);
            box->SetSize(row.size);
            shape = box->GetShape();
            ASSERT_NE(shape, nullptr);
            EXPECT_NEAR(Magnitude(shape->getDimensions() - row.expected), 0.0f, 1e-6f);
        }
        else if (row.kind == 1)
        {
            SphereCollider* sphere = AddTo<SphereCollider>(object);
            sphere->SetRadius(row.size.x);
            shape = sphere->GetShape();
            ASSERT_NE(shape, nullptr);
            EXPECT_NEAR(shape->getRadius(), row.expected.x, 1e-6f);
        }
        else
        {
            CapsuleCollider* capsule = AddTo<CapsuleCollider>(object);
            float radius = 0, height = 0;
            capsule->SetRadius(row.size.x);
            capsule->SetHeight(row.size.y);
            capsule->GetGlobalDimensions(radius, height);
            EXPECT_NEAR(radius, row.expected.x, 1e-6f);
            EXPECT_NEAR(height, row.expected.y, 1e-6f);
            ASSERT_NE(capsule->GetShape(), nullptr);
            EXPECT_NEAR(capsule->GetShape()->getHeight(), row.expected.y, 1e-6f);
        }
    }
}

TEST_F(PhysicsComponentTest, PrimitiveCollidersWriteTheirFieldsAfterTheBaseWithTheirVersions)
{
    GameObject* object = MakeObject("Primitives", Vector3f());
    const std::vector<std::string> base = {"m_GameObject", "m_Material", "m_IsTrigger", "m_Enabled"};
    struct Row
    {
        Object* collider;
        std::vector<std::string> own;
        int version;
    };
    const Row rows[] = {
        {AddTo<BoxCollider>(object), {"m_Size", "m_Center"}, 2},
        {AddTo<SphereCollider>(object), {"m_Radius", "m_Center"}, 2},
        {AddTo<CapsuleCollider>(object), {"m_Radius", "m_Height", "m_Direction", "m_Center"}, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.own.front());
        int version = 0;
        std::vector<std::string> expected = base;
        expected.insert(expected.end(), row.own.begin(), row.own.end());
        EXPECT_EQ(PhysicsSerializedFieldNames(*row.collider, &version), expected);
        EXPECT_EQ(version, row.version);
    }
}

TEST_F(PhysicsComponentTest, RaysPickCollidersByLayer)
{
    BoxCollider* nearBox = AddTo<BoxCollider>(MakeObject("Near", Vector3f(0, 0, 5), 11));
    SphereCollider* farSphere = AddTo<SphereCollider>(MakeObject("Far", Vector3f(0, 0, 10)));
    CapsuleCollider* capsule = AddTo<CapsuleCollider>(MakeObject("Capsule", Vector3f(20, 0, 0)));
    ASSERT_TRUE(nearBox->GetShape() != nullptr && farSphere->GetShape() != nullptr &&
                capsule->GetShape() != nullptr);
    const Vector3f origin(0, 0, 0), forward(0, 0, 1);
    RaycastHit hit;
    ASSERT_TRUE(PhysicsRaycast(origin, forward, INFINITY, hit, 0xFFFFFFFF));
    EXPECT_EQ(hit.collider, nearBox);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    ASSERT_TRUE(PhysicsRaycast(origin, forward, INFINITY, hit, ~(1u << 11)));
    EXPECT_EQ(hit.collider, farSphere);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    EXPECT_FALSE(PhysicsRaycast(origin, forward, 4.0f, hit, 0xFFFFFFFF));
    EXPECT_TRUE(PhysicsRaycastTest(origin, forward, 5.0f, 0xFFFFFFFF));
    EXPECT_FALSE(PhysicsRaycastTest(origin, forward, 100.0f, 0));
    // The capsule stands along Y: a ray from above meets its top cap.
    ASSERT_TRUE(PhysicsRaycast(Vector3f(20, 10, 0), Vector3f(0, -1, 0), INFINITY, hit, 0xFFFFFFFF));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    // A sphere swept along the ray stops at the near box.
    ASSERT_TRUE(PhysicsCapsuleCast(origin, origin, 0.25f, forward, hit, INFINITY, 0xFFFFFFFF));
    EXPECT_EQ(hit.collider, nearBox);
    EXPECT_NEAR(hit.distance, 4.25f, 1e-2f);
    EXPECT_EQ(CalculateRaycastTexCoord(nearBox, Vector2f(0.5f, 0.5f), hit.point, 0, 0).x, 0.0f);
    // An endless sweep goes a million units: a box short of that is met, one past it is not.
    BoxCollider* farBox = AddTo<BoxCollider>(MakeObject("Far Box", Vector3f(100, 0, 999000)));
    AddTo<BoxCollider>(MakeObject("Farther Box", Vector3f(200, 0, 1001000)));
    const Vector3f aside(100, 0, 0);
    ASSERT_TRUE(PhysicsCapsuleCast(aside, aside, 0.25f, forward, hit, INFINITY, 0xFFFFFFFF));
    EXPECT_EQ(hit.collider, farBox);
    EXPECT_FALSE(PhysicsCapsuleCast(aside + Vector3f(100, 0, 0), aside + Vector3f(100, 0, 0), 0.25f, forward,
                                    hit, INFINITY, 0xFFFFFFFF));
}

TEST_F(PhysicsComponentTest, ShapesFollowTransformsEnablingAndActivation)
{
    GameObject* object = MakeObject("Box", Vector3f(0, 0, 5));
    BoxCollider* box = AddTo<BoxCollider>(object);
    RaycastHit hit;
    object->QueryTransform()->SetPosition(Vector3f(0, 0, 8));
    ASSERT_TRUE(PhysicsRaycast(Vector3f(), Vector3f(0, 0, 1), INFINITY, hit, 0xFFFFFFFF));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    box->SetCenter(Vector3f(0, 0, 1));
    ASSERT_TRUE(PhysicsRaycast(Vector3f(), Vector3f(0, 0, 1), INFINITY, hit, 0xFFFFFFFF));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
    object->QueryTransform()->SetLocalScale(Vector3f(1, 1, 3));
    ASSERT_TRUE(PhysicsRaycast(Vector3f(), Vector3f(0, 0, 1), INFINITY, hit, 0xFFFFFFFF));
    EXPECT_NEAR(hit.distance, 8.0f + 3.0f - 1.5f, 1e-4f);

    PkShape* before = box->GetShape();
    box->SetEnabled(true); // the same value: nothing rebuilt
    EXPECT_EQ(box->GetShape(), before);
    box->SetEnabled(false);
    EXPECT_EQ(box->GetShape(), nullptr);
    EXPECT_FALSE(PhysicsRaycastTest(Vector3f(), Vector3f(0, 0, 1), INFINITY, 0xFFFFFFFF));
    const AABB bounds = box->GetBounds();
    EXPECT_NEAR(bounds.m_Center.z, 8.0f, 1e-6f);
    EXPECT_EQ(bounds.m_Extent.x, 0.0f);
    PkRaycastHit untouched;
    untouched.distance = 42.0f;
    EXPECT_FALSE(box->Raycast(Vector3f(), Vector3f(0, 0, 1), INFINITY, untouched));
    EXPECT_EQ(untouched.distance, 42.0f);
    box->SetEnabled(true);
    ASSERT_NE(box->GetShape(), nullptr);
    object->SetActive(false);
    EXPECT_EQ(box->GetShape(), nullptr);
    object->SetActive(true);
    EXPECT_NE(box->GetShape(), nullptr);
    // The layer follows the game object.
    object->SetLayer(9);
    EXPECT_EQ(box->GetShape()->getGroup(), 9u);
}

TEST_F(PhysicsComponentTest, TriggersMaterialsAndIllegalParameters)
{
    SphereCollider* zone = AddTo<SphereCollider>(MakeObject("Zone", Vector3f(0, 0, 5)));
    zone->SetIsTrigger(true);
    EXPECT_TRUE(zone->GetShape()->getFlag(kPkShapeTriggerEnable));
    EXPECT_FALSE(zone->GetShape()->getFlag(kPkShapeDisableRaycasting)); // rays hit triggers by default

    PhysicMaterial* ice = CreateObjectFromCode<PhysicMaterial>();
    ice->Reset();
    ice->FinishLoading(0);
    zone->SetMaterial(ice);
    EXPECT_EQ(zone->GetShape()->getMaterial(), (uint16_t)ice->GetMaterialIndex());
    EXPECT_EQ(zone->GetMaterialIndex(), ice->GetMaterialIndex());

    // A material whose kit material does not exist yet makes the description illegal.
    PhysicMaterial* pending = CreateObjectFromCode<PhysicMaterial>();
    BoxCollider* box = AddTo<BoxCollider>(MakeObject("Pending", Vector3f(5, 0, 0)));
    box->SetMaterial(pending);
    LogCapture capture;
    box->Recreate();
    EXPECT_EQ(box->GetShape(), nullptr);
    EXPECT_TRUE(capture.Contains(
        "This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it."));
    ASSERT_FALSE(capture.Entries().empty());
    EXPECT_EQ(capture.Entries().back().instanceID, box->GetInstanceID()) << "the collider as context";
    DestroyObjectImmediate(pending);
    DestroyObjectImmediate(ice);
}

// The engine's ray-cast interface: single rays and segment batches name the collider and the body
// it is on (or the collider again); batches pass through triggers, skip empty segments and may
// look at static shapes only.
TEST_F(PhysicsComponentTest, TheEngineRayCastInterfaceNamesCollidersAndTheirBodies)
{
    IRaycast* raycast = GetIRaycast();
    ASSERT_NE(raycast, nullptr) << "installed by the physics module";
    BoxCollider* wall = AddTo<BoxCollider>(MakeObject("Wall", Vector3f(0, 0, 5)));
    GameObject* ball = MakeObject("Ball", Vector3f(3, 0, 5));
    SphereCollider* sphere = AddTo<SphereCollider>(ball);
    Rigidbody* body = AddTo<Rigidbody>(ball);
    BoxCollider* trigger = AddTo<BoxCollider>(MakeObject("Trigger", Vector3f(0, 0, 2), 3));
    trigger->SetIsTrigger(true);
    const int32_t wallID = wall->GetInstanceID(), sphereID = sphere->GetInstanceID();

    RaycastInterfaceHit hit;
    ASSERT_TRUE(raycast->Raycast(Vector3f(0, 0, 0), Vector3f(0, 0, 1), INFINITY, ~(1u << 3), hit));
    EXPECT_EQ(hit.colliderInstanceID, wallID);
    EXPECT_EQ(hit.bodyInstanceID, wallID);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    ASSERT_TRUE(raycast->Raycast(Vector3f(3, 0, 0), Vector3f(0, 0, 1), INFINITY, ~0u, hit));
    EXPECT_EQ(hit.colliderInstanceID, sphereID);
    EXPECT_EQ(hit.bodyInstanceID, body->GetInstanceID());
    EXPECT_FALSE(raycast->Raycast(Vector3f(0, 0, 0), Vector3f(0, 0, 1), 4.0f, ~(1u << 3), hit));

    const RaycastSegment segments[] = {
        {7, Vector3f(0, 0, 0), Vector3f(0, 0, 10)},    // through the trigger to the wall
        {8, Vector3f(3, 0, 0), Vector3f(3, 0, 10)},    // the ball
        {9, Vector3f(0, 0, 0), Vector3f(0, 0, 4)},     // the trigger only
        {10, Vector3f(0, 0, 5), Vector3f(0, 0, 5)},    // no length
        {11, Vector3f(20, 0, 0), Vector3f(20, 0, 10)}, // nothing near
    };
    RaycastBatchHit hits[5];
    ASSERT_EQ(raycast->BatchIntersect(segments, 5, hits, ~0u, false), 2u);
    EXPECT_EQ(hits[0].segmentIndex, 0);
    EXPECT_EQ(hits[0].hit.colliderInstanceID, wallID);
    EXPECT_NEAR(hits[0].hit.point.z, 4.5f, 1e-4f);
    EXPECT_EQ(hits[1].segmentIndex, 1);
    EXPECT_EQ(hits[1].hit.colliderInstanceID, sphereID);
    EXPECT_EQ(hits[1].hit.bodyInstanceID, body->GetInstanceID());
    EXPECT_NEAR(hits[1].hit.point.z, 4.5f, 1e-3f);
    // Static shapes only: the ball's body is left out; a mask without the wall's layer finds none.
    ASSERT_EQ(raycast->BatchIntersect(segments, 5, hits, ~0u, true), 1u);
    EXPECT_EQ(hits[0].hit.colliderInstanceID, wallID);
    EXPECT_EQ(raycast->BatchIntersect(segments, 5, hits, 1u << 3, false), 0u);
    EXPECT_EQ(raycast->BatchIntersect(segments, 0, hits, ~0u, false), 0u);
}

// A mesh collider whose shape was refused stays one of its old mesh's users until it builds on
// another; it must then hear of that mesh's deletion, not the old one's.
TEST_F(PhysicsComponentTest, AMeshColliderRefusedAShapeFollowsTheMeshItBuildsOnNext)
{
    PhysicsTestMesh first = MakePhysicsTestMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}}, {0, 1, 2});
    PhysicsTestMesh second = MakePhysicsTestMesh({{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}}, {0, 1, 2});
    PhysicMaterial* pending = CreateObjectFromCode<PhysicMaterial>();
    PhysicMaterial* ice = CreateObjectFromCode<PhysicMaterial>();
    ice->Reset();
    ice->FinishLoading(0);
    MeshCollider* collider = AddTo<MeshCollider>(MakeObject("Ground", Vector3f(0, 0, 0)));
    collider->SetMaterial(pending);
    {
        LogCapture capture;
        collider->SetSharedMesh(first.get());
        ASSERT_EQ(collider->GetShape(), nullptr);
    }
    collider->SetSharedMesh(nullptr);
    collider->SetMaterial(ice);
    collider->SetSharedMesh(second.get());
    ASSERT_NE(collider->GetShape(), nullptr);
    first.reset();
    EXPECT_NE(collider->GetShape(), nullptr);
    second.reset();
    EXPECT_EQ(collider->GetShape(), nullptr);
    DestroyObjectImmediate(pending);
    DestroyObjectImmediate(ice);
}

// Settings given to a mesh collider that may have no shape are kept for when it may.
TEST_F(PhysicsComponentTest, ADisabledMeshColliderKeepsItsSettingsAndBuildsThemWhenEnabled)
{
    PhysicsTestMesh pyramid = MakePhysicsTestMesh({{0, 1, 0}, {-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}},
                                                  {0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 1, 4, 1, 2, 3, 1, 3, 4});
    MeshCollider* collider = AddTo<MeshCollider>(MakeObject("Pyramid", Vector3f()));
    collider->SetEnabled(false);
    collider->SetSharedMesh(pyramid.get());
    collider->SetConvex(true);
    EXPECT_EQ(collider->GetShape(), nullptr);
    EXPECT_EQ(collider->GetSharedMesh(), pyramid.get());
    collider->SetEnabled(true);
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_EQ(collider->GetShape()->getType(), kPkShapeConvex);
    // A scale change cooks a copy of its own instead of resizing.
    collider->GetGameObject()->QueryTransform()->SetLocalScale(Vector3f(1, 2, 1));
    EXPECT_FALSE(collider->UsesSharedKitMesh());
    EXPECT_NEAR(collider->GetBounds().m_Extent.y, 1.0f, 1e-3f);
}

// An odd number of mirrored axes would turn a cooked copy's faces inside out: they are turned back.
TEST_F(PhysicsComponentTest, AMirroredMeshColliderKeepsItsFacesOutward)
{
    PhysicsTestMesh floor =
        MakePhysicsTestMesh({{-5, 0.5f, -5}, {-5, 0.5f, 5}, {5, 0.5f, 5}, {5, 0.5f, -5}}, {0, 1, 2, 0, 2, 3});
    GameObject* object = MakeObject("Mirrored Floor", Vector3f());
    object->QueryTransform()->SetLocalScale(Vector3f(1, -1, 1));
    MeshCollider* collider = AddTo<MeshCollider>(object);
    collider->SetSharedMesh(floor.get());
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_FALSE(collider->UsesSharedKitMesh());
    // The mesh's faces point up (+y); mirrored in y they would point down, so their cooked faces
    // are turned to point the way the mirrored surface faces: down.
    RaycastHit hit;
    ASSERT_TRUE(PhysicsRaycast(Vector3f(0, -5, 0), Vector3f(0, 1, 0), INFINITY, hit, 0xFFFFFFFF));
    EXPECT_NEAR(hit.point.y, -0.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
}
