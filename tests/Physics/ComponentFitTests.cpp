// New colliders and joint anchors fit themselves to what their game object's mesh covers.
#include "Runtime/Camera/MeshFilter.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/RaycastCollider.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Physics/WheelCollider.h"
#include "tests/Physics/PhysicsComponentFixture.h"

namespace
{
// Shares one mesh between the objects of a test, so every fitted component sees the same bounds.
class ComponentFitTest : public PhysicsComponentTest
{
  protected:
    void TearDown() override
    {
        // The base tears down first, so the mesh outlives whatever that teardown still does with
        // the fitted objects.
        PhysicsComponentTest::TearDown();
        DestroyObjectImmediate(mesh);
    }

    // With a mesh filter over a mesh whose bounds have centre (0.5, 1, 0) and extents (1, 2, 3).
    GameObject* MakeObject(bool withMesh)
    {
        // The qualified call is needed: the one-argument overload here hides the base's MakeObject
        // by name.
        GameObject* gameObject = PhysicsComponentTest::MakeObject("fitted", Vector3f(0, 10, 0));
        if (!withMesh)
            return gameObject;
        if (mesh == nullptr)
        {
            mesh = CreateObjectFromCode<Mesh>();
            // The first two points are opposite corners: in y, (-1 + 3) / 2 = 1 gives the centre
            // and (3 + 1) / 2 = 2 the extent. The third lies inside and changes nothing.
            const Vector3f points[] = {Vector3f(-0.5f, -1, -3), Vector3f(1.5f, 3, 3), Vector3f(0, 0, 0)};
            mesh->SetVertices(points, 3);
            mesh->RecalculateBounds();
        }
        // The filter must be in place before the caller adds a collider or joint, since the test
        // reads the fitted values right after adding.
        AddTo<MeshFilter>(gameObject)->SetSharedMesh(PPtr<Mesh>(mesh));
        return gameObject;
    }

    // Stays null until the first object with a mesh is asked for.
    Mesh* mesh = nullptr;
};

TEST_F(ComponentFitTest, NewCollidersTakeTheMeshBoundsAndDefaultsWithoutAMesh)
{
    const Vector3f centre(0.5f, 1, 0);
    for (bool withMesh : {true, false})
    {
        SCOPED_TRACE(withMesh ? "with a mesh" : "without a mesh");
        BoxCollider* box = AddTo<BoxCollider>(MakeObject(withMesh));
        // The size is twice the extents, and exact comparison works because these bounds have no
        // rounding in binary.
        EXPECT_EQ(box->GetSize(), withMesh ? Vector3f(2, 4, 6) : Vector3f(1, 1, 1));
        EXPECT_EQ(box->GetCenter(), withMesh ? centre : Vector3f());

        SphereCollider* sphere = AddTo<SphereCollider>(MakeObject(withMesh));
        // 3 is the largest extent, the one in z.
        EXPECT_EQ(sphere->GetRadius(), withMesh ? 3.0f : 0.5f);
        EXPECT_EQ(sphere->GetCenter(), withMesh ? centre : Vector3f());

        CapsuleCollider* capsule = AddTo<CapsuleCollider>(MakeObject(withMesh));
        EXPECT_EQ(capsule->GetRadius(), withMesh ? 3.0f : 0.5f);
        // The full y size, 2 * 2, kept although it is less than twice the radius.
        EXPECT_EQ(capsule->GetHeight(), withMesh ? 4.0f : 1.0f);
        EXPECT_EQ(capsule->GetCenter(), withMesh ? centre : Vector3f());
        EXPECT_EQ(capsule->GetDirection(), 1);

        RaycastCollider* ray = AddTo<RaycastCollider>(MakeObject(withMesh));
        EXPECT_EQ(ray->GetLength(), withMesh ? 2.0f : 1.0f);
        EXPECT_EQ(ray->GetCenter(), withMesh ? centre : Vector3f());

        WheelCollider* wheel = AddTo<WheelCollider>(MakeObject(withMesh));
        EXPECT_EQ(wheel->GetRadius(), withMesh ? 2.0f : 1.0f);
        // A tenth of the radius, which has no exact binary form, hence the tolerant comparison.
        EXPECT_FLOAT_EQ(wheel->GetSuspensionDistance(), withMesh ? 0.2f : 0.1f);
        EXPECT_EQ(wheel->GetCenter(), withMesh ? centre : Vector3f());

        // The controller reaches from its pivot: radius and half height to the far side.
        CharacterController* controller = AddTo<CharacterController>(MakeObject(withMesh));
        EXPECT_EQ(controller->GetRadius(), withMesh ? 3.0f : 0.5f);
        // In y the far side is 1 + 2 = 3 from the pivot, doubled to 6; the centre therefore stays
        // at zero.
        EXPECT_EQ(controller->GetHeight(), withMesh ? 6.0f : 2.0f);
        EXPECT_EQ(controller->GetCenter(), Vector3f());

        HingeJoint* joint = AddTo<HingeJoint>(MakeObject(withMesh));
        // The anchor sits at the top of the bounds, 1 + 2 = 3, but keeps x at 0 rather than the
        // centre's 0.5.
        EXPECT_EQ(joint->GetAnchor(), withMesh ? Vector3f(0, 3, 0) : Vector3f());
    }
}
} // namespace
