// Values the 3D world cannot run with, from data or from scripts: each is refused with one message
// naming the object and the field, and a refused value on one body never reaches another.
#include "Platform/PhysicsKit/PkActor.h"
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "tests/Physics/RigidbodyFixture.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One NaN or infinite component is enough to make the vector fail.
bool Finite(const Vector3f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

using PhysicsRefusedValuesTest = RigidbodyTest;

TEST_F(PhysicsRefusedValuesTest, ScriptValuesThatAreNotFiniteReachNoBody)
{
    MakeGround();
    // The body that gets the bad values. Its unit box reaches up to y = 1, where the box of the
    // other body, centred at 1.5, rests on it.
    GameObject* hit = MakeObject("Hit", Vector3f(0, 0.5f, 0));
    Rigidbody* body = AddTo<Rigidbody>(hit);
    AddTo<BoxCollider>(hit);
    // An untouched body resting on the first one: NaN would reach it through their contact.
    GameObject* other = MakeObject("Other", Vector3f(0, 1.5f, 0));
    Rigidbody* untouched = AddTo<Rigidbody>(other);
    AddTo<BoxCollider>(other);
    // One bad call per row. The lambdas capture nothing, so they fit a plain function pointer, and
    // the message is the text to look for inside the log, not always the whole line.
    struct Row
    {
        const char* name;
        void (*apply)(Rigidbody&);
        const char* message;
    } rows[] = {
        {"velocity", [](Rigidbody& b) { b.SetVelocity(Vector3f(kNaN, 0, 0)); },
         "Rigidbody 'Hit': velocity (nan, 0, 0) is not finite; it was ignored"},
        {"angular velocity", [](Rigidbody& b) { b.SetAngularVelocity(Vector3f(0, kInf, 0)); },
         "Rigidbody 'Hit': angularVelocity (0, inf, 0) is not finite; it was ignored"},
        {"force", [](Rigidbody& b) { b.AddForce(Vector3f(0, kNaN, 0), 0); },
         "Rigidbody 'Hit': force (0, nan, 0) is not finite; it was ignored"},
        {"force position",
         [](Rigidbody& b) { b.AddForceAtPosition(Vector3f(0, 1, 0), Vector3f(kInf, 0, 0), 0); },
         "Rigidbody 'Hit': position (inf, 0, 0) is not finite; it was ignored"},
        {"mass", [](Rigidbody& b) { b.SetMass(kNaN); }, "Rigidbody 'Hit': mass nan is not finite"},
        {"move", [](Rigidbody& b) { b.MovePosition(Vector3f(kNaN, kNaN, kNaN)); },
         "Rigidbody 'Hit': position (nan, nan, nan) is not finite"},
        {"transform",
         [](Rigidbody& b) { b.GetGameObject()->QueryTransform()->SetPosition(Vector3f(0, kNaN, 0)); },
         "Transform 'Hit': position (0, nan, 0) is not finite; it was ignored"},
        {"gravity", [](Rigidbody&) { GetPhysicsManager()->SetGravity(Vector3f(0, kNaN, 0)); },
         "PhysicsManager: gravity (0, nan, 0) is not finite; it was ignored"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new capture per row, so a message from an earlier row cannot satisfy this one.
        LogCapture capture;
        row.apply(*body);
        EXPECT_TRUE(capture.Contains(row.message)) << capture.ConsoleText();
        // Exactly one entry: the bad value is reported once and sets off no further messages down
        // the line.
        EXPECT_EQ(capture.Entries().size(), 1u);
    }
    // Refused means the earlier value stays: the mass is still 1 and the gravity still -9.81.
    EXPECT_FLOAT_EQ(body->GetMass(), 1.0f);
    EXPECT_FLOAT_EQ(manager->GetGravity().y, -9.81f);
    // The steps give a bad value that had slipped in time to spread through the contact between
    // the two bodies.
    Step(20);
    EXPECT_TRUE(Finite(body->GetPosition()));
    EXPECT_TRUE(Finite(untouched->GetPosition()));
    EXPECT_TRUE(Finite(untouched->GetVelocity()));
    // It began at 1.5; staying above 1 shows that the body below still carries it.
    EXPECT_GT(untouched->GetPosition().y, 1.0f);
}

TEST_F(PhysicsRefusedValuesTest, ColliderSizesTooLargeOrNotFinite)
{
    struct Row
    {
        const char* name;
        Vector3f size;
        // Null marks a size that must be accepted; otherwise this text must appear in the log.
        const char* message;
    } rows[] = {
        {"past a float's sums", Vector3f(3e38f, 1, 1),
         "BoxCollider 'Crate': size (3e+38, 1, 1) is not finite or too large; it was ignored"},
        {"infinite", Vector3f(1, kInf, 1),
         "BoxCollider 'Crate': size (1, inf, 1) is not finite or too large"},
        {"NaN", Vector3f(1, 1, kNaN), "BoxCollider 'Crate': size (1, 1, nan) is not finite or too large"},
        {"a large floor", Vector3f(10000, 1, 10000), nullptr},
    };
    GameObject* object = MakeObject("Crate", Vector3f(0, 5, 0));
    AddTo<Rigidbody>(object);
    BoxCollider* box = AddTo<BoxCollider>(object);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each row starts from a valid size of 1, so a refused size can be seen to leave it alone.
        // It is set before the capture begins, which keeps this call out of the row's messages.
        box->SetSize(Vector3f(1, 1, 1));
        LogCapture capture;
        box->SetSize(row.size);
        // Holds for the refused rows too: a bad size leaves the collider with a shape. The 3e38 of
        // the first row is itself a finite float, but adding it to itself passes the largest one,
        // about 3.4e38.
        ASSERT_NE(box->GetShape(), nullptr);
        if (row.message == nullptr)
            EXPECT_EQ(box->GetSize().x, row.size.x);
        else
        {
            EXPECT_TRUE(capture.Contains(row.message)) << capture.ConsoleText();
            EXPECT_EQ(box->GetSize().x, 1.0f);
        }
    }

    // A scale that takes a valid size past the limit keeps the shape as it was.
    box->SetSize(Vector3f(1, 1, 1));
    LogCapture capture;
    // The size stays at 1 and only the scale changes, so the check must look at their product.
    // 1e30 is finite yet still too large, while the 10000 of the large floor was accepted.
    object->QueryTransform()->SetLocalScale(Vector3f(1e30f, 1, 1));
    EXPECT_TRUE(capture.Contains("BoxCollider 'Crate': size under the transform's scale (1e+30, 1, 1) is not "
                                 "finite or too large; the shape keeps its size"))
        << capture.ConsoleText();

    // Data that holds such a size makes a collider without a shape.
    GameObject* loaded = MakeObject("Loaded", Vector3f(0, 5, 0));
    // The scale is set before the collider is added, so unlike the case above there is no earlier
    // shape to fall back on.
    loaded->QueryTransform()->SetLocalScale(Vector3f(1e30f, 1, 1));
    capture.Clear();
    EXPECT_EQ(AddTo<BoxCollider>(loaded)->GetShape(), nullptr);
    EXPECT_TRUE(capture.Contains(
        "This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it."))
        << capture.ConsoleText();
}

TEST_F(PhysicsRefusedValuesTest, LoadedManagerValuesThatAreNotFinite)
{
    // A second manager takes the bad data, so the fixture's own never holds it.
    PhysicsManager* loaded = CreateObjectFromCode<PhysicsManager>();
    // A value that is easy to find again: the loop below searches the written bytes for it.
    manager->SetGravity(Vector3f(0, -2.5f, 0));
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*manager, bytes, 0);
    const float bad = kNaN;
    // Tries every byte offset, as the place of the field is not known, and stops while four bytes
    // are still left. The copies through memcpy are needed because a float at an odd offset may
    // not be read directly.
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (float value; std::memcpy(&value, bytes.data() + i, 4), value == -2.5f)
            std::memcpy(bytes.data() + i, &bad, 4);
    LogCapture capture;
    ReadObjectFromMemory(*loaded, bytes, 0);
    loaded->FinishLoading(0);
    // Only y was bad, but the whole vector is replaced by the default one.
    EXPECT_TRUE(
        capture.Contains("PhysicsManager: m_Gravity (0, nan, 0) is not finite; (0, -9.81, 0) is used"))
        << capture.ConsoleText();
    // The default, and not the -2.5 that was written before the bytes were changed.
    EXPECT_FLOAT_EQ(loaded->GetGravity().y, -9.81f);
    DestroyObjectImmediate(loaded);
    manager->FinishLoading(0);
}

TEST_F(PhysicsRefusedValuesTest, AColliderOnABodyWithoutAnActorGetsNoShape)
{
    // Too far out for the kit: the body gets no actor, and its collider no shape anywhere.
    GameObject* far = MakeObject("Far", Vector3f(1e16f, 0, 0));
    // Starts before the body is added, because the message comes from making the body and not from
    // the collider.
    LogCapture capture;
    Rigidbody* body = AddTo<Rigidbody>(far);
    // 1e16 is a finite position, so the component is still made; it just has no actor behind it.
    EXPECT_EQ(body->GetActor(), nullptr);
    BoxCollider* box = AddTo<BoxCollider>(far);
    // The collider does not become a static one instead: its object has a body, even if that body
    // has no actor.
    EXPECT_EQ(box->GetShape(), nullptr);
    EXPECT_TRUE(capture.Contains(
        "Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?"));
}

// Finite transforms can still add up to a place no float holds: the shape is then not put there.
TEST_F(PhysicsRefusedValuesTest, ShapePosesPastAFloatAreRefused)
{
    constexpr const char* kMessage = "Invalid parameter because it was infinity or nan.";
    // Run with and without a body on the root, so both an attached collider and a static one go
    // through the same three stages.
    for (const bool onBody : {true, false})
    {
        SCOPED_TRACE(onBody ? "on a body" : "static");
        GameObject* root = MakeObject("Root", Vector3f());
        if (onBody)
            AddTo<Rigidbody>(root);
        // Two parents' worth of offset are needed: the leaf sits at 3e38, which a float holds, and
        // moving the middle by another 3e38 makes 6e38, which it does not. Each local position is
        // finite on its own.
        GameObject* middle = MakeObject("Middle", Vector3f());
        middle->QueryTransform()->SetParent(root->QueryTransform());
        GameObject* leaf = MakeObject("Leaf", Vector3f());
        leaf->QueryTransform()->SetParent(middle->QueryTransform());
        leaf->QueryTransform()->SetLocalPosition(Vector3f(3e38f, 0, 0));

        // Moved past a float: the shape stays where it was.
        BoxCollider* moved = AddTo<BoxCollider>(leaf);
        ASSERT_NE(moved->GetShape(), nullptr);
        // A copy of the pose, to compare after the move has been refused.
        const PkPose before = moved->GetShape()->getLocalPose();
        LogCapture capture;
        middle->QueryTransform()->SetLocalPosition(Vector3f(3e38f, 0, 0));
        EXPECT_TRUE(capture.Contains(kMessage)) << capture.ConsoleText();
        ASSERT_NE(moved->GetShape(), nullptr);
        EXPECT_EQ(moved->GetShape()->getLocalPose().position.x, before.position.x);
        // The refusal does not touch the link to the body either: it is there in the first round
        // and absent in the second.
        EXPECT_EQ(moved->GetAttachedRigidbody() != nullptr, onBody);

        // Made there: no shape.
        capture.Clear();
        // The same message is expected a second time, so the capture was emptied first. This
        // collider has no earlier pose to keep and so ends up without a shape.
        SphereCollider* made = AddTo<SphereCollider>(leaf);
        EXPECT_EQ(made->GetShape(), nullptr);
        EXPECT_TRUE(capture.Contains(kMessage)) << capture.ConsoleText();

        // Back within reach, the collider builds again.
        middle->QueryTransform()->SetLocalPosition(Vector3f());
        // Switching the collider off and on makes it try to build its shape again, now at a place
        // a float can hold.
        made->SetEnabled(false);
        made->SetEnabled(true);
        EXPECT_NE(made->GetShape(), nullptr);
        // The box never lost its shape, and with the middle back at the origin its pose is the one
        // it started with.
        EXPECT_EQ(moved->GetShape()->getLocalPose().position.x, before.position.x);
        DestroyObjectImmediate(root);
    }
}
