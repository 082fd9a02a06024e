/*
 * Runs rigid bodies through the physics manager and checks how they fall, land, take forces and
 * settings, and pass poses to and from their transforms. The tests build objects with the
 * fixture's MakeObject and AddTo, and time passes only when Step calls the manager's FixedUpdate,
 * 0.02 s at a time. Many checks come right after a setter with no step between, because the change
 * has to reach the kit actor at once. Some tests switch gravity off to get exact speeds and set it
 * again on their last line.
 */
#include "Platform/PhysicsKit/PkActor.h"
#include "Platform/PhysicsKit/PkMeshes.h"
#include "Platform/PhysicsKit/PkShape.h"
#include "Platform/PhysicsKit/PkTypes.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Objects/RootMotionData.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Physics/PhysicsTestMeshes.h"
#include "tests/Physics/RigidbodyFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace
{
// Lists the names of the object's direct children in its type tree, in the order they are written;
// the fields inside a child are not walked.
std::vector<std::string> RigidbodyFieldNames(Object& object)
{
    TypeTree tree;
    BuildObjectTypeTree(object, tree, 0);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    return names;
}
} // namespace

TEST_F(RigidbodyTest, SerializedFieldsInOrder)
{
    GameObject* box = MakeObject("Box", Vector3f());
    Rigidbody* body = AddTo<Rigidbody>(box);
    // Comparing whole vectors checks the order and the number of fields along with the names.
    const std::vector<std::string> expected = {"m_GameObject",  "m_Mass",        "m_Drag",
                                               "m_AngularDrag", "m_UseGravity",  "m_IsKinematic",
                                               "m_Interpolate", "m_Constraints", "m_CollisionDetection"};
    EXPECT_EQ(RigidbodyFieldNames(*body), expected);
}

TEST_F(RigidbodyTest, ABoxDroppedOnTheGroundFallsAndComesToRest)
{
    MakeGround();
    GameObject* box = MakeObject("Box", Vector3f(0, 3, 0));
    AddTo<BoxCollider>(box);
    Rigidbody* body = AddTo<Rigidbody>(box);
    ASSERT_NE(body->GetActor(), nullptr);
    BoxCollider* collider = static_cast<BoxCollider*>(box->FindComponentDerivedFrom(BoxCollider::kClassID));
    // The collider was there before the body, so adding the body has to bring the existing shape
    // over to it.
    EXPECT_EQ(collider->GetAttachedRigidbody(), body);
    // 0.2 s of falling covers about 0.2 m, so the box is still well above the ground.
    Step(10);
    const float afterTen = box->QueryTransform()->GetPosition().y;
    EXPECT_LT(afterTen, 3.0f);
    EXPECT_LT(body->GetVelocity().y, 0.0f);
    // Six seconds: less than one for the fall, the rest to settle and go to sleep.
    Step(300);
    EXPECT_NEAR(box->QueryTransform()->GetPosition().y, 0.5f, 0.05f);
    EXPECT_TRUE(body->IsSleeping());
}

// A box dropped flat lands flat and stays where it fell, on a ground box and on ground meshes
// alike: against a triangle the kit found one closest point a step, so a box landing on a mesh
// tipped over it (a small box from 5 m turned over, a large one from 20 m slid 2.6 m).
TEST_F(RigidbodyTest, ABoxDroppedFlatLandsFlatOnABoxAndOnAMesh)
{
    // Two triangles over 40 by 40 m, wound so that their normals point up at the box.
    PhysicsTestMesh quad =
        MakePhysicsTestMesh({{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}}, {0, 1, 2, 0, 2, 3});
    // A grid of 1 m cells, two triangles each.
    std::vector<Vector3f> positions;
    std::vector<uint32_t> indices;
    const int cells = 20;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            positions.push_back(Vector3f(float(x - cells / 2), 0.0f, float(z - cells / 2)));
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
        {
            // Corners of the cell in rows of cells + 1 vertices: the first cell has a = 0, b = 1,
            // c = 21 and d = 22. Both triangles face up, like the quad's.
            const uint32_t a = uint32_t(z * (cells + 1) + x), b = a + 1, c = a + cells + 1, d = c + 1;
            indices.insert(indices.end(), {a, c, d, a, d, b});
        }
    PhysicsTestMesh grid = MakePhysicsTestMesh(positions, indices);
    struct Drop
    {
        const char* name;
        int ground; // 0 a ground box, 1 a one-quad mesh, 2 a grid mesh
        // height is that of the box's centre at the start, not of its underside.
        float size, height, yaw;
        Vector3f at;
    };
    const Drop drops[] = {
        {"a small box from 5 m on a box", 0, 0.5f, 5.0f, 0.0f, Vector3f(0.3f, 0, -0.2f)},
        {"a large box from 20 m on a box", 0, 3.0f, 20.0f, 0.0f, Vector3f(0.3f, 0, -0.2f)},
        {"a small box from 5 m on a quad", 1, 0.5f, 5.0f, 0.0f, Vector3f(0.3f, 0, -0.2f)},
        {"a large box from 20 m on a quad", 1, 3.0f, 20.0f, 0.0f, Vector3f(0.3f, 0, -0.2f)},
        {"a box from 3 m inside a grid cell", 2, 1.0f, 3.0f, 0.0f, Vector3f(0.3f, 0, -0.2f)},
        {"a turned box from 3 m over a grid vertex", 2, 1.0f, 3.0f, 0.5f, Vector3f(0, 0, 0)},
    };
    for (const Drop& drop : drops)
    {
        SCOPED_TRACE(drop.name);
        GameObject* floor = nullptr;
        if (drop.ground == 0)
        {
            MakeGround();
            // MakeGround returns nothing, so the ground is picked up as the newest object in the
            // fixture's list. No other object may be made in between.
            floor = gameObjects.back();
        }
        else
        {
            floor = MakeObject("GroundMesh", Vector3f());
            AddTo<MeshCollider>(floor)->SetSharedMesh(drop.ground == 1 ? quad.get() : grid.get());
        }
        GameObject* box = MakeObject("Box", drop.at + Vector3f(0, drop.height, 0));
        // Turned before the collider and the body are added, so that both start out in the final
        // pose.
        box->QueryTransform()->SetRotation(EulerToQuaternion(Vector3f(0.0f, drop.yaw, 0.0f)));
        AddTo<BoxCollider>(box)->SetSize(Vector3f(drop.size, drop.size, drop.size));
        Rigidbody* body = AddTo<Rigidbody>(box);
        // The box's up axis keeps pointing up through the landing: no tilt beyond half a degree.
        float lowestUp = 1.0f;
        // Six seconds are enough for the longest fall, about two, and for coming to rest. The tilt
        // is taken after each step, because a box that tips and drops back flat would look right
        // at the end.
        for (int step = 0; step < 300; ++step)
        {
            Step(1);
            // The height of the turned up axis is the cosine of the tilt: 1 when upright, less the
            // further the box leans.
            lowestUp = std::min(
                lowestUp, RotateVectorByQuat(box->QueryTransform()->GetRotation(), Vector3f(0, 1, 0)).y);
        }
        EXPECT_GT(lowestUp, std::cos(0.5f * 3.14159265f / 180.0f));
        const Vector3f position = box->QueryTransform()->GetPosition();
        EXPECT_NEAR(position.x, drop.at.x, 0.01f);
        EXPECT_NEAR(position.z, drop.at.z, 0.01f);
        EXPECT_NEAR(position.y, 0.5f * drop.size, 0.05f);
        EXPECT_TRUE(body->IsSleeping());
        // Box and ground both go, so that the next drop does not land on what this one left
        // behind.
        DestroyObjectImmediate(box);
        DestroyObjectImmediate(floor);
    }
}

namespace
{
// A flat square grid of cells of the given size, two triangles each, centred on the origin.
PhysicsTestMesh MakeFlatGrid(float cell, float extent)
{
    // Rounded, not cut off: 2 / 0.05 in floats may come out just under 40 and would otherwise lose
    // a row of cells.
    const int cells = int(extent / cell + 0.5f);
    std::vector<Vector3f> positions;
    std::vector<uint32_t> indices;
    // cells / 2 is a whole-number division, so the grid is centred only for an even count, as the
    // sizes used below give: 40, 20, 8 and 2. Five cells would run from -2 to 3.
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            positions.push_back(Vector3f(float(x - cells / 2) * cell, 0.0f, float(z - cells / 2) * cell));
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
        {
            const uint32_t a = uint32_t(z * (cells + 1) + x), b = a + 1, c = a + cells + 1, d = c + 1;
            indices.insert(indices.end(), {a, c, d, a, d, b});
        }
    return MakePhysicsTestMesh(positions, indices);
}
} // namespace

// A small box that falls fast sinks centimetres into the ground within one step. On a mesh of
// triangles smaller than the box, each triangle under its rim overlapped its side faces less than
// its depth, so it pushed the box sideways, and the four points the pair kept came from whichever
// triangles came first: the box tipped (40 degrees at 5 m/s on 5 cm triangles) or slid away, and
// one whose centre sank past the surface fell through. It lands as flat as on a ground box.
TEST_F(RigidbodyTest, AFastSmallBoxLandsFlatOnSmallTriangles)
{
    struct Drop
    {
        float cell; // 0: a ground box
        float size, speed;
    };
    // The first entry lands on a ground box, to hold the meshes to the same limits as a plain
    // primitive.
    const Drop drops[] = {
        {0.0f, 0.2f, 10.0f}, {0.05f, 0.2f, 2.0f},  {0.05f, 0.2f, 5.0f}, {0.05f, 0.2f, 10.0f},
        {0.05f, 0.5f, 5.0f}, {0.05f, 0.5f, 10.0f}, {0.1f, 0.2f, 10.0f}, {0.1f, 0.5f, 5.0f},
        {0.25f, 0.2f, 5.0f}, {0.25f, 0.5f, 10.0f}, {1.0f, 0.2f, 10.0f},
    };
    for (const Drop& drop : drops)
    {
        SCOPED_TRACE(testing::Message()
                     << "cell " << drop.cell << " box " << drop.size << " at " << drop.speed << " m/s");
        // Declared outside the branch so that the mesh lives until the end of this round, after
        // the floor that uses it has been destroyed.
        PhysicsTestMesh grid;
        GameObject* floor = nullptr;
        if (drop.cell == 0.0f)
        {
            MakeGround();
            floor = gameObjects.back();
        }
        else
        {
            grid = MakeFlatGrid(drop.cell, 2.0f);
            floor = MakeObject("GroundMesh", Vector3f());
            AddTo<MeshCollider>(floor)->SetSharedMesh(grid.get());
        }
        // Off the grid's lines, so that the box's rim crosses triangles.
        const Vector3f at(0.013f, 0, -0.021f);
        // The underside starts 0.3 m up. At 10 m/s a step covers about 0.2 m, so the underside
        // would go from 0.3 to 0.1 and then to about -0.1, half the height of the small box.
        GameObject* box = MakeObject("Box", at + Vector3f(0, 0.5f * drop.size + 0.3f, 0));
        AddTo<BoxCollider>(box)->SetSize(Vector3f(drop.size, drop.size, drop.size));
        Rigidbody* body = AddTo<Rigidbody>(box);
        // Set after the body is made, so that the box already has its full speed on the first
        // step.
        body->SetVelocity(Vector3f(0, -drop.speed, 0));
        float lowestUp = 1.0f;
        for (int step = 0; step < 200; ++step)
        {
            Step(1);
            lowestUp = std::min(
                lowestUp, RotateVectorByQuat(box->QueryTransform()->GetRotation(), Vector3f(0, 1, 0)).y);
        }
        EXPECT_GT(lowestUp, std::cos(0.5f * 3.14159265f / 180.0f));
        const Vector3f position = box->QueryTransform()->GetPosition();
        // Half the sideways drift that the slower drops above are allowed.
        EXPECT_NEAR(position.x, at.x, 0.005f);
        EXPECT_NEAR(position.z, at.z, 0.005f);
        EXPECT_NEAR(position.y, 0.5f * drop.size, 0.01f);
        EXPECT_TRUE(body->IsSleeping());
        DestroyObjectImmediate(box);
        DestroyObjectImmediate(floor);
    }
}

// Meeting triangles face to face is for boxes that moved into them: a box pushed along a mesh
// floor into a low step is stopped by the step's wall, not lifted onto its top.
TEST_F(RigidbodyTest, ABoxSlidingIntoAMeshStepStopsAtItsWall)
{
    // Floor at y = 0 up to x = 1, a 5 cm step, its top beyond.
    const float step = 0.05f;
    // Vertices 0 to 3 are the floor, 2 to 5 the wall at x = 1 and 4 to 7 the top. The wall's
    // triangles are wound to face -x, the side the box comes from.
    PhysicsTestMesh mesh = MakePhysicsTestMesh({{-3, 0, -2},
                                                {-3, 0, 2},
                                                {1, 0, 2},
                                                {1, 0, -2},
                                                {1, step, -2},
                                                {1, step, 2},
                                                {3, step, 2},
                                                {3, step, -2}},
                                               {0, 1, 2, 0, 2, 3, 3, 2, 5, 3, 5, 4, 4, 5, 6, 4, 6, 7});
    GameObject* floor = MakeObject("GroundMesh", Vector3f());
    AddTo<MeshCollider>(floor)->SetSharedMesh(mesh.get());
    GameObject* box = MakeObject("Box", Vector3f(0, 0.25f, 0));
    AddTo<BoxCollider>(box)->SetSize(Vector3f(0.5f, 0.5f, 0.5f));
    Rigidbody* body = AddTo<Rigidbody>(box);
    // Lets the box settle on the floor first, so that the push starts from a resting contact.
    Step(20);
    body->SetVelocity(Vector3f(4, 0, 0));
    Step(150);
    const Vector3f position = box->QueryTransform()->GetPosition();
    // The box is 0.5 wide, so its front face meets the wall with the centre at 1 - 0.25 = 0.75;
    // one centimetre of overlap is allowed.
    EXPECT_LT(position.x, 1.0f - 0.25f + 0.01f);
    // On top of the step the centre would be at 0.25 + 0.05 = 0.30, well outside the tolerance.
    EXPECT_NEAR(position.y, 0.25f, 0.01f);
    DestroyObjectImmediate(box);
    DestroyObjectImmediate(floor);
}

TEST_F(RigidbodyTest, AColliderOnAChildPutsItsShapeOnTheParentsBody)
{
    GameObject* parent = MakeObject("Parent", Vector3f(0, 5, 0));
    Rigidbody* body = AddTo<Rigidbody>(parent);
    GameObject* child = MakeObject("Child", Vector3f(1, 5, 0));
    // Parented before the sphere is added, so that the new collider finds the body above it.
    child->QueryTransform()->SetParent(parent->QueryTransform());
    SphereCollider* sphere = AddTo<SphereCollider>(child);
    ASSERT_EQ(sphere->GetAttachedRigidbody(), body);
    // The parent has no collider of its own, so the sphere's is the one shape on the actor.
    EXPECT_EQ(body->GetActor()->getNbShapes(), 1u);
    // The shape sits one unit off the body's origin, wherever the actor is.
    EXPECT_NEAR(sphere->GetShape()->getGlobalPose().position.x, 1.0f, 1e-4f);
    Step(5);
    EXPECT_NEAR(sphere->GetShape()->getGlobalPose().position.x, 1.0f, 1e-3f);
    // The child has no body; it must come down because its parent's transform does.
    EXPECT_NEAR(child->QueryTransform()->GetPosition().y, parent->QueryTransform()->GetPosition().y, 1e-4f);
    EXPECT_LT(parent->QueryTransform()->GetPosition().y, 5.0f);
}

TEST_F(RigidbodyTest, RemovingTheBodyLeavesItsCollidersStatic)
{
    GameObject* box = MakeObject("Box", Vector3f(0, 3, 0));
    BoxCollider* collider = AddTo<BoxCollider>(box);
    Rigidbody* body = AddTo<Rigidbody>(box);
    ASSERT_EQ(collider->GetAttachedRigidbody(), body);
    // Destroys the component alone. The collider and its game object stay, and the shape has to
    // move to an actor that does not fall.
    DestroyObjectImmediate(body);
    ASSERT_NE(collider->GetShape(), nullptr);
    EXPECT_EQ(collider->GetAttachedRigidbody(), nullptr);
    EXPECT_FALSE(collider->GetShape()->getActor().isDynamic());
    Step(5);
    // Five steps of gravity would show at once on a body that was still dynamic.
    EXPECT_FLOAT_EQ(box->QueryTransform()->GetPosition().y, 3.0f);
}

TEST_F(RigidbodyTest, SettingsReachTheActor)
{
    GameObject* box = MakeObject("Box", Vector3f(0, 3, 0));
    AddTo<BoxCollider>(box);
    Rigidbody* body = AddTo<Rigidbody>(box);
    // Fetched once: the setters below have to change this actor in place.
    PkActor* actor = body->GetActor();
    body->SetMass(4.0f);
    EXPECT_FLOAT_EQ(actor->getMass(), 4.0f);
    // A mass of zero is raised to the minimum instead of being stored.
    body->SetMass(0.0f);
    EXPECT_FLOAT_EQ(body->GetMass(), Rigidbody::kMinimumMass);
    body->SetDrag(0.5f);
    EXPECT_FLOAT_EQ(actor->getLinearDamping(), 0.5f);
    body->SetUseGravity(false);
    EXPECT_TRUE(actor->readBodyFlag(kPkBodyDisableGravity));
    body->SetConstraints(0xFF);
    // Bits 1 to 6 are kept and the others dropped: 0xFF & 0x7E = 0x7E.
    EXPECT_EQ(body->GetConstraints(), 0x7E);
    EXPECT_TRUE(actor->readBodyFlag(kPkBodyFrozenRotY));
    body->SetFreezeRotation(false);
    // Bits 0x70 are the three rotation freezes; clearing them from 0x7E leaves the position
    // freezes, 0x0E.
    EXPECT_EQ(body->GetConstraints(), 0x0E);
    body->SetIsKinematic(true);
    EXPECT_TRUE(actor->readBodyFlag(kPkBodyKinematic));
    {
        // Lives in a block of its own so that just the messages of this one call are counted.
        LogCapture capture;
        // 7 is no valid mode: the setter logs one message and the body ends up with discrete
        // detection.
        body->SetCollisionDetection(7);
        EXPECT_EQ(capture.Entries().size(), 1u);
    }
    EXPECT_EQ(body->GetCollisionDetection(), kRigidbodyCollisionDiscrete);
}

TEST_F(RigidbodyTest, ForcesAndVelocities)
{
    // With no gravity the push alone makes the speed.
    manager->SetGravity(Vector3f());
    GameObject* ball = MakeObject("Ball", Vector3f());
    AddTo<SphereCollider>(ball);
    Rigidbody* body = AddTo<Rigidbody>(ball);
    // A mass other than 1 keeps the four modes apart: a push of 10 gives 0.1, 5, 10 and 0.2 m/s.
    // With mass 1 force would equal acceleration, and impulse would equal velocity change.
    body->SetMass(2.0f);
    struct Row
    {
        const char* name;
        int mode;
        float expectedSpeed; // after one step of 0.02 s with a push of 10 along x
    };
    const Row rows[] = {
        {"force", kPkForce, 10.0f / 2.0f * 0.02f},
        {"impulse", kPkImpulse, 10.0f / 2.0f},
        {"velocity change", kPkVelocityChange, 10.0f},
        {"acceleration", kPkAcceleration, 10.0f * 0.02f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each row starts from rest, or the speeds would add up.
        body->SetVelocity(Vector3f());
        body->AddForce(Vector3f(10, 0, 0), row.mode);
        Step(1);
        EXPECT_NEAR(body->GetVelocity().x, row.expectedSpeed, 1e-3f);
        // What other modules (an audio source) read of the game object's body.
        Vector3f asked;
        ASSERT_TRUE(GetPhysics().GetRigidbodyVelocity(*ball, asked));
        EXPECT_EQ(asked, body->GetVelocity());
    }
    Vector3f none;
    // An object without a body is answered with false, not with a velocity of zero.
    EXPECT_FALSE(GetPhysics().GetRigidbodyVelocity(*MakeObject("Still", Vector3f()), none));
    // A kinematic body takes no force.
    body->SetVelocity(Vector3f());
    body->SetIsKinematic(true);
    // This mode would give 10 m/s whatever the mass, so a force that slipped through could not be
    // missed.
    body->AddForce(Vector3f(10, 0, 0), kPkVelocityChange);
    Step(1);
    EXPECT_FLOAT_EQ(body->GetVelocity().x, 0.0f);
    manager->SetGravity(Vector3f(0, -9.81f, 0));
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsADynamicBodyAndDrivesAKinematicOne)
{
    manager->SetGravity(Vector3f());
    GameObject* box = MakeObject("Box", Vector3f());
    AddTo<BoxCollider>(box);
    Rigidbody* body = AddTo<Rigidbody>(box);
    box->QueryTransform()->SetPosition(Vector3f(4, 0, 0));
    // No step in between: a dynamic body takes the new position straight from the transform.
    EXPECT_NEAR(body->GetPosition().x, 4.0f, 1e-5f);
    EXPECT_FALSE(body->IsDrivenByTransform());
    body->SetIsKinematic(true);
    box->QueryTransform()->SetPosition(Vector3f(6, 0, 0));
    // A kinematic body takes the position as a target instead and gets there in the next step.
    EXPECT_TRUE(body->IsDrivenByTransform());
    Step(1);
    EXPECT_NEAR(body->GetPosition().x, 6.0f, 1e-4f);
    EXPECT_NEAR(box->QueryTransform()->GetPosition().x, 6.0f, 1e-4f);
    manager->SetGravity(Vector3f(0, -9.81f, 0));
}

TEST_F(RigidbodyTest, InterpolationBlendsBetweenTheLastTwoPoses)
{
    manager->SetGravity(Vector3f());
    GameObject* ball = MakeObject("Ball", Vector3f());
    AddTo<SphereCollider>(ball);
    Rigidbody* body = AddTo<Rigidbody>(ball);
    body->SetInterpolation(kRigidbodyInterpolate);
    body->SetVelocity(Vector3f(10, 0, 0));
    Step(1); // clears the teleport flag
    // The second step leaves two poses that both come from the simulation, 10 * 0.02 = 0.2 apart.
    Step(1);
    // The node holds the pose from before the last step, while the body is already at the newer
    // one.
    const float previous = body->GetInterpolationNode()->position.x;
    const float current = body->GetPosition().x;
    ASSERT_NEAR(current - previous, 0.2f, 1e-3f);
    // Halfway from the last fixed step to the next one.
    time->SetTime(time->GetFixedTime() + 0.01);
    // 0.01 s into a step of 0.02 s is a blend of one half.
    manager->Interpolate();
    EXPECT_NEAR(ball->QueryTransform()->GetPosition().x, (previous + current) * 0.5f, 1e-3f);
    // Puts the body's real pose back on the transform in place of the blended one.
    manager->ResetInterpolatedTransforms();
    EXPECT_NEAR(ball->QueryTransform()->GetPosition().x, current, 1e-4f);
    // A teleported body is left where it was put until the next step.
    ball->QueryTransform()->SetPosition(Vector3f(-5, 0, 0));
    // Had the teleport not been noticed, the blend would pull the ball back towards its old path.
    manager->Interpolate();
    EXPECT_NEAR(ball->QueryTransform()->GetPosition().x, -5.0f, 1e-4f);
    manager->SetGravity(Vector3f(0, -9.81f, 0));
}

// The manager's interpolated poses are for the eye only: a kinematic body does not take one as
// the target it moves to.
TEST_F(RigidbodyTest, AnInterpolatedKinematicBodyKeepsItsOwnTarget)
{
    GameObject* crate = MakeObject("Crate", Vector3f());
    AddTo<BoxCollider>(crate);
    Rigidbody* body = AddTo<Rigidbody>(crate);
    body->SetIsKinematic(true);
    body->SetInterpolation(kRigidbodyInterpolate);
    Step(1); // clears the teleport flag
    body->MovePosition(Vector3f(1, 0, 0));
    Step(1);
    ASSERT_NEAR(body->GetPosition().x, 1.0f, 1e-4f);
    time->SetTime(time->GetFixedTime() + 0.01);
    manager->Interpolate();
    // The blend is seen on the transform, halfway from 0 to 1, while the body itself stays at 1.
    EXPECT_NEAR(crate->QueryTransform()->GetPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(body->GetPosition().x, 1.0f, 1e-4f);
    // If the blended 0.5 had been taken as a target, this step would move the body back to it.
    Step(1);
    EXPECT_NEAR(body->GetPosition().x, 1.0f, 1e-4f);
    // A script moving the transform afterwards still drives it.
    manager->ResetInterpolatedTransforms();
    crate->QueryTransform()->SetPosition(Vector3f(2, 0, 0));
    EXPECT_TRUE(body->IsDrivenByTransform());
}

TEST_F(RigidbodyTest, MassPropertiesFollowShapesThatMoveOrGrow)
{
    GameObject* cart = MakeObject("Cart", Vector3f(0, 5, 0));
    AddTo<BoxCollider>(cart)->SetSize(Vector3f(1, 1, 1));
    Rigidbody* body = AddTo<Rigidbody>(cart);
    body->SetMass(2.0f);
    GameObject* load = MakeObject("Load", Vector3f());
    load->QueryTransform()->SetParent(cart->QueryTransform());
    load->QueryTransform()->SetLocalPosition(Vector3f(1, 0, 0));
    AddTo<BoxCollider>(load)->SetSize(Vector3f(1, 1, 1));
    // Two boxes of equal size share the mass evenly, so the centre lies midway between 0 and 1.
    ASSERT_NEAR(body->GetCenterOfMass().x, 0.5f, 1e-4f);

    // The child moving carries the centre with it.
    load->QueryTransform()->SetLocalPosition(Vector3f(3, 0, 0));
    // The same midpoint with the load at 3: (0 + 3) / 2 = 1.5. The mass is shared out anew but its
    // sum stays at 2.
    EXPECT_NEAR(body->GetCenterOfMass().x, 1.5f, 1e-4f);
    EXPECT_NEAR(body->GetMass(), 2.0f, 1e-6f);

    // Growing every shape spreads the same mass wider.
    const float before = body->GetInertiaTensor().y;
    cart->QueryTransform()->SetLocalScale(Vector3f(2, 2, 2));
    // At the same mass, inertia grows with the square of the lengths, so doubling them makes it
    // four times as large; asking for three leaves room for rounding.
    EXPECT_GT(body->GetInertiaTensor().y, before * 3.0f);
    EXPECT_NEAR(body->GetMass(), 2.0f, 1e-6f);
}

TEST_F(RigidbodyTest, ClearingAConstraintWakesTheBodyAndFreezingRotationKeepsThePositionFreezes)
{
    GameObject* box = MakeObject("Box", Vector3f(0, 3, 0));
    AddTo<BoxCollider>(box);
    Rigidbody* body = AddTo<Rigidbody>(box);
    body->SetConstraints(0x02 | 0x20);
    // Put to sleep by hand, so that the two calls below show which kind of change wakes the body.
    body->Sleep();
    body->SetConstraints(0x02 | 0x20 | 0x04);
    EXPECT_TRUE(body->IsSleeping()) << "adding a freeze";
    // Drops 0x20 and 0x04. A body that was held may now be free to move, so it has to wake; adding
    // a freeze gives it no such reason.
    body->SetConstraints(0x02);
    EXPECT_FALSE(body->IsSleeping()) << "clearing one";
    body->SetFreezeRotation(true);
    // Freezing rotation adds 0x70 and leaves the position freeze 0x02 as it is.
    EXPECT_EQ(body->GetConstraints(), 0x02 | 0x70);
    body->SetFreezeRotation(false);
    EXPECT_EQ(body->GetConstraints(), 0x02);
}

TEST_F(RigidbodyTest, TriggerOnlyBodiesKeepUnitMassPropertiesAndASetCentreStays)
{
    GameObject* ghost = MakeObject("Ghost", Vector3f(0, 3, 0));
    BoxCollider* trigger = AddTo<BoxCollider>(ghost);
    trigger->SetSize(Vector3f(4, 1, 1));
    // Off centre and long in x, so that a trigger wrongly counted would show in both the centre of
    // mass and the inertia.
    trigger->SetCenter(Vector3f(2, 0, 0));
    trigger->SetIsTrigger(true);
    Rigidbody* body = AddTo<Rigidbody>(ghost);
    body->SetMass(3.0f);
    EXPECT_FLOAT_EQ(body->GetMass(), 3.0f);
    // With no solid shape to work from, the centre stays at the body's origin and the inertia at
    // 1, while the mass is still the one that was set.
    EXPECT_EQ(body->GetCenterOfMass(), Vector3f());
    EXPECT_EQ(body->GetInertiaTensor(), Vector3f(1, 1, 1));

    // A solid shape places the centre; once a script sets it, a new mass leaves it alone.
    trigger->SetIsTrigger(false);
    // Turning solid is enough to bring the box into the mass properties, and its centre is at x =
    // 2.
    EXPECT_NEAR(body->GetCenterOfMass().x, 2.0f, 1e-4f);
    body->SetCenterOfMass(Vector3f(0, -1, 0));
    // Read after the centre is set, so that the change of mass alone is what the comparison below
    // sees.
    const Vector3f inertia = body->GetInertiaTensor();
    body->SetMass(6.0f);
    EXPECT_FLOAT_EQ(body->GetMass(), 6.0f);
    EXPECT_EQ(body->GetCenterOfMass(), Vector3f(0, -1, 0));
    EXPECT_EQ(body->GetInertiaTensor(), inertia);
}

TEST_F(RigidbodyTest, ADeactivatedBodyKeepsItsStateInTheInactiveScene)
{
    manager->SetGravity(Vector3f());
    GameObject* ball = MakeObject("Ball", Vector3f());
    // Two small spheres on children 0.5 apart, there before the body, which must gather both
    // shapes when it is added.
    for (int i = 0; i < 2; ++i)
    {
        GameObject* part = MakeObject("Part", Vector3f(0.5f * i, 0, 0));
        part->QueryTransform()->SetParent(ball->QueryTransform());
        AddTo<SphereCollider>(part)->SetRadius(0.1f);
    }
    Rigidbody* body = AddTo<Rigidbody>(ball);
    ASSERT_EQ(body->GetActor()->getNbShapes(), 2u);
    body->SetVelocity(Vector3f(1, 2, 3));
    ball->SetActive(false);
    // The actor outlives the deactivation: it is found in the inactive scene, so the body's state
    // has somewhere to stay.
    ASSERT_NE(body->GetActor(), nullptr);
    EXPECT_FALSE(body->IsInMainScene());
    EXPECT_EQ(&body->GetActor()->getScene(), GetInactivePhysicsScene());
    ball->SetActive(true);
    ASSERT_TRUE(body->IsInMainScene());
    // Compared exactly, since no step has run that could have changed the velocity.
    EXPECT_EQ(body->GetVelocity(), Vector3f(1, 2, 3));
    // The count shows that the way out and back neither lost a shape nor added one twice.
    EXPECT_EQ(body->GetActor()->getNbShapes(), 2u);
    manager->SetGravity(Vector3f(0, -9.81f, 0));
}

TEST_F(RigidbodyTest, RootMotionMovesAKinematicBodyAndGivesADynamicOneItsVelocity)
{
    GameObject* walker = MakeObject("Walker", Vector3f(0, 1, 0));
    AddTo<BoxCollider>(walker);
    Rigidbody* body = AddTo<Rigidbody>(walker);
    time->SetTime(1.0);
    // The second call makes the frame 0.02 s long. Root motion is a distance per frame, so 0.1
    // becomes 0.1 / 0.02 = 5 m/s and 0.04 becomes 2 m/s.
    time->SetTime(1.02);
    // A quarter turn about the y axis.
    const Quaternionf turned(0.0f, 0.70710678f, 0.0f, 0.70710678f);
    RootMotionData motion;
    motion.deltaPosition = Vector3f(0.1f, 0.04f, 0);
    motion.targetRotation = turned;
    motion.gravityWeight = 0.25f;
    body->SetVelocity(Vector3f(0, -4, 0));
    body->ApplyRootMotion(motion);
    EXPECT_TRUE(motion.applied);
    // 5 m/s forward; up: a quarter of the body's own fall and three quarters of the motion's 2 m/s.
    EXPECT_NEAR(body->GetVelocity().x, 5.0f, 1e-4f);
    // 0.25 * -4 + 0.75 * 2 = 0.5.
    EXPECT_NEAR(body->GetVelocity().y, 0.25f * -4.0f + 0.75f * 2.0f, 1e-4f);
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared and its sign ignored.
    EXPECT_NEAR(std::fabs(Dot(body->GetRotation(), turned)), 1.0f, 1e-5f);
    // A record already used changes nothing.
    body->SetVelocity(Vector3f());
    // motion.applied is already true, so the velocity just set to zero has to stay.
    body->ApplyRootMotion(motion);
    EXPECT_EQ(body->GetVelocity(), Vector3f());

    body->SetIsKinematic(true);
    RootMotionData moved;
    moved.deltaPosition = Vector3f(0, 0, 2);
    body->ApplyRootMotion(moved);
    EXPECT_TRUE(moved.applied);
    // The position changes at once, without a step.
    EXPECT_NEAR(body->GetPosition().z, 2.0f, 1e-5f);
    // The rotation is set, not added: the quarter turn from the first record is gone, as the new
    // record leaves its target rotation at its default.
    EXPECT_NEAR(std::fabs(Dot(body->GetRotation(), Quaternionf::identity)), 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ContinuousBodiesGiveTheirPrimitivesHalfSizeSkeletons)
{
    struct Row
    {
        const char* name;
        // A std::function and not a plain function pointer, because the lambdas capture the
        // fixture to call AddTo.
        std::function<Collider*(GameObject*)> add;
        uint32_t vertices, triangles;
        Vector3f first; // the first skeleton vertex
    };
    // The skeletons are half the size of their shapes. The box's half extents 1, 2, 3 become 0.5,
    // 1, 1.5, and the sphere's radius 2 becomes 1. The capsule keeps its caps' centres at 6 / 2 -
    // 1 = 2 from the middle and halves the radius, so its lowest point is at -2 - 0.5 = -2.5.
    const Row rows[] = {
        {"box",
         [&](GameObject* o)
         {
             BoxCollider* box = AddTo<BoxCollider>(o);
             box->SetSize(Vector3f(2, 4, 6));
             return box;
         },
         8, 12, Vector3f(0.5f, -1, -1.5f)},
        {"sphere",
         [&](GameObject* o)
         {
             SphereCollider* sphere = AddTo<SphereCollider>(o);
             sphere->SetRadius(2);
             return sphere;
         },
         6, 8, Vector3f(0, -1, 0)},
        {"capsule",
         [&](GameObject* o)
         {
             CapsuleCollider* capsule = AddTo<CapsuleCollider>(o);
             capsule->SetRadius(1);
             capsule->SetHeight(6);
             return capsule;
         },
         10, 16, Vector3f(0, -0.5f - 2, 0)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        GameObject* object = MakeObject(row.name, Vector3f(0, 10, 0));
        Rigidbody* body = AddTo<Rigidbody>(object);
        Collider* collider = row.add(object);
        ASSERT_NE(collider->GetShape(), nullptr);
        EXPECT_EQ(collider->GetShape()->getCCDSkeleton(), nullptr) << "discrete: none";
        // The shape exists already, so changing the mode has to give it a skeleton afterwards.
        body->SetCollisionDetection(kRigidbodyCollisionContinuous);
        PkCcdSkeleton* skeleton = collider->GetShape()->getCCDSkeleton();
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(skeleton->getVertexCount(), row.vertices);
        EXPECT_EQ(skeleton->getTriangleCount(), row.triangles);
        // Skeleton vertices are in the shape's own space: the object's height of 10 does not
        // appear in them.
        EXPECT_NEAR(Magnitude(skeleton->getVertices()[0] - row.first), 0.0f, 1e-5f);
        // Every edge of the closed mesh is shared by exactly two triangles.
        std::map<std::pair<uint32_t, uint32_t>, int> edges;
        const uint32_t* t = skeleton->getTriangles();
        for (uint32_t i = 0; i < row.triangles; ++i)
            for (int k = 0; k < 3; ++k)
            {
                const uint32_t a = t[i * 3 + k], b = t[i * 3 + (k + 1) % 3];
                // The smaller index goes first, so that both directions of an edge count under one
                // key. A gap in the mesh would leave a count of 1.
                ++edges[{std::min(a, b), std::max(a, b)}];
            }
        for (const auto& edge : edges)
            EXPECT_EQ(edge.second, 2) << edge.first.first << "-" << edge.first.second;
        // A scale change builds a new skeleton of the new size.
        object->QueryTransform()->SetLocalScale(Vector3f(2, 2, 2));
        // Shape and skeleton are asked for again, since pointers from before the scale change may
        // no longer be good.
        ASSERT_NE(collider->GetShape()->getCCDSkeleton(), nullptr);
        EXPECT_NEAR(Magnitude(collider->GetShape()->getCCDSkeleton()->getVertices()[0] - row.first * 2.0f),
                    0.0f, 1e-4f);
    }
}

TEST_F(RigidbodyTest, ASizeSetterRecomputesTheBodysMassEvenForTheSameSize)
{
    GameObject* crate = MakeObject("Crate", Vector3f(0, 5, 0));
    BoxCollider* box = AddTo<BoxCollider>(crate);
    Rigidbody* body = AddTo<Rigidbody>(crate);
    const float small = body->GetInertiaTensor().x;
    box->SetSize(Vector3f(3, 3, 3));
    // At the same mass a box three times as large has nine times the inertia, so four is a wide
    // margin.
    EXPECT_GT(body->GetInertiaTensor().x, small * 4.0f);
    // A script's inertia is replaced again when the same size is set.
    body->GetActor()->setMassSpaceInertiaTensor(Vector3f(1, 1, 1));
    // Setting an equal size must not be skipped as no change, or the inertia written straight to
    // the actor would stay at 1.
    box->SetSize(Vector3f(3, 3, 3));
    EXPECT_GT(body->GetInertiaTensor().x, 1.0f);
}
