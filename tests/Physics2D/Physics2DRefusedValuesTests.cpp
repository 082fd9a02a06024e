// Values the 2D world cannot run with, from data or from scripts: each is refused or brought back
// with one message naming the object and the field, and no body is left NaN.
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "tests/Physics2D/Physics2DFixture.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Replaces the first occurrence of a value's bytes in a serialized object.
template <class T> void PatchFirst(dynamic_array<uint8_t>& bytes, T from, T to)
{
    // Compares at each byte offset, so a field needs no alignment. Adding the size to i, rather
    // than subtracting it from the length, keeps the test right for buffers shorter than T.
    for (size_t i = 0; i + sizeof(T) <= bytes.size(); ++i)
        if (std::memcmp(bytes.data() + i, &from, sizeof(T)) == 0)
        {
            std::memcpy(bytes.data() + i, &to, sizeof(T));
            return;
        }
    // Reached only when no match was found. The failure is not fatal, so the caller goes on with
    // unchanged bytes.
    ADD_FAILURE() << "value not found";
}
} // namespace

using Physics2DRefusedValuesTest = Physics2DTest;

TEST_F(Physics2DRefusedValuesTest, LoadedSettingsOutsideTheirLimits)
{
    // Each row gives the values to store, the values expected after loading and the one message
    // expected. A null message means that nothing may be logged.
    struct Row
    {
        const char* name;
        float gravityY;
        int32_t velocityIterations;
        float expectedGravityY;
        int expectedIterations;
        const char* message;
    } rows[] = {
        {"NaN gravity", kNaN, 8, -9.81f, 8,
         "Physics2DSettings: m_Gravity (0, nan) is not finite; (0, -9.81) is used"},
        {"endless iterations", -9.81f, 2147483647, -9.81f, 100,
         "Physics2DSettings: m_VelocityIterations 2147483647 is outside 1 to 100; 100 is used"},
        {"no iterations", -9.81f, 0, -9.81f, 1,
         "Physics2DSettings: m_VelocityIterations 0 is outside 1 to 100; 1 is used"},
        {"good values", -3.0f, 12, -3.0f, 12, nullptr},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A second settings object that is not put in the manager slot; the fixture's own serves
        // as the source of good bytes.
        Physics2DSettings* loaded = CreateObjectFromCode<Physics2DSettings>();
        dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
        WriteObjectToMemory(*settings, bytes, 0);
        // Relies on the fixture's defaults of -9.81 and 8 being in the stream. A row that keeps a
        // default writes the same bytes back.
        PatchFirst(bytes, -9.81f, row.gravityY);
        // The first four bytes that read as 8 must be m_VelocityIterations, so a field of that
        // value stored earlier would be patched in its place.
        PatchFirst(bytes, int32_t(8), row.velocityIterations);
        // Starts after the write, so only messages from reading and finishing the load are caught.
        LogCapture capture;
        ReadObjectFromMemory(*loaded, bytes, 0);
        loaded->FinishLoading(0);
        EXPECT_FLOAT_EQ(loaded->GetGravity().y, row.expectedGravityY);
        EXPECT_EQ(loaded->GetVelocityIterations(), row.expectedIterations);
        if (row.message != nullptr)
            EXPECT_TRUE(capture.Contains(row.message)) << capture.ConsoleText();
        else
            EXPECT_TRUE(capture.Entries().empty()) << capture.ConsoleText();
        DestroyObjectImmediate(loaded);
        settings->FinishLoading(0); // the world's gravity back to the fixture's
    }
}

TEST_F(Physics2DRefusedValuesTest, ScriptValuesThatAreNotFinite)
{
    GameObject* object = MakeObject("Crate", Vector3f(0, 2, 0));
    Rigidbody2D* body = AddTo<Rigidbody2D>(object);
    AddTo<BoxCollider2D>(object);
    // A known good value, which the refused calls below must leave as it is.
    body->SetVelocity(Vector2f(1, 0));
    struct Row
    {
        const char* name;
        // The lambdas capture nothing and so convert to plain function pointers; kNaN and kInf are
        // namespace constants and need no capture.
        void (*apply)(Rigidbody2D&);
        const char* message;
    } rows[] = {
        {"velocity", [](Rigidbody2D& b) { b.SetVelocity(Vector2f(kNaN, 0)); },
         "Rigidbody2D 'Crate': velocity (nan, 0) is not finite; it was ignored"},
        {"angular velocity", [](Rigidbody2D& b) { b.SetAngularVelocity(kInf); },
         "Rigidbody2D 'Crate': angularVelocity inf is not finite; it was ignored"},
        {"force", [](Rigidbody2D& b) { b.AddForce(Vector2f(0, -kInf), kForceMode2DImpulse); },
         "Rigidbody2D 'Crate': force (0, -inf) is not finite; it was ignored"},
        {"mass", [](Rigidbody2D& b) { b.SetMass(kNaN); }, "Rigidbody2D 'Crate': mass nan is not finite"},
        {"drag", [](Rigidbody2D& b) { b.SetLinearDrag(kNaN); },
         "Rigidbody2D 'Crate': drag nan is not finite"},
        {"gravity", [](Rigidbody2D&) { GetPhysics2DSettings()->SetGravity(Vector2f(kNaN, 0)); },
         "Physics2DSettings: gravity (nan, 0) is not finite; it was ignored"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        LogCapture capture;
        row.apply(*body);
        EXPECT_TRUE(capture.Contains(row.message)) << capture.ConsoleText();
        // Exactly one entry: the refusal must not be followed by further messages about the same
        // value.
        EXPECT_EQ(capture.Entries().size(), 1u);
    }
    // Checked before stepping, since the simulation would change the velocity. The values are
    // those from before the rows ran.
    EXPECT_FLOAT_EQ(body->GetVelocity().x, 1.0f);
    EXPECT_FLOAT_EQ(body->GetMass(), 1.0f);
    EXPECT_FLOAT_EQ(settings->GetGravity().y, -9.81f);
    // A NaN or infinity that had slipped into the body would spread to its position during these
    // steps.
    Step(5);
    const Vector3f position = object->QueryTransform()->GetPosition();
    EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y));
}

TEST_F(Physics2DRefusedValuesTest, BodyBeyondWhatAFloatHoldsStartsAtTheOrigin)
{
    // Each placement is finite; together they are not.
    GameObject* parent = MakeObject("Far", Vector3f(3e38f, 0, 0));
    GameObject* child = MakeObject("Farther", Vector3f());
    child->QueryTransform()->SetParent(parent->QueryTransform());
    // The world position is 3e38 + 3e38 = 6e38, above the largest float of about 3.4e38, so it
    // becomes infinity.
    child->QueryTransform()->SetLocalPosition(Vector3f(3e38f, 0, 0));
    LogCapture capture;
    Rigidbody2D* body = AddTo<Rigidbody2D>(child);
    // The refused position does not cost the object its body; only the placement is replaced.
    ASSERT_NE(body->GetBody(), nullptr);
    EXPECT_TRUE(capture.Contains(
        "Rigidbody2D 'Farther': position (inf, 0, 0) is not finite; the body starts at the origin"))
        << capture.ConsoleText();
    EXPECT_EQ(body->GetBody()->GetPosition().x, 0.0f);
}

TEST_F(Physics2DRefusedValuesTest, LoadedBodyFieldsThatAreNotFinite)
{
    GameObject* object = MakeObject("Loaded", Vector3f());
    Rigidbody2D* body = AddTo<Rigidbody2D>(object);
    // Gives the field a value that PatchFirst can look for in the bytes.
    body->SetLinearDrag(0.25f);
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*body, bytes, 0);
    PatchFirst(bytes, 0.25f, kNaN);
    // Without the old body, the one checked below must have been built from the loaded fields.
    body->DestroyBody();
    LogCapture capture;
    ReadObjectFromMemory(*body, bytes, 0);
    body->FinishLoading(0);
    EXPECT_TRUE(capture.Contains("Rigidbody2D 'Loaded': m_LinearDrag nan is not finite; 0 is used"))
        << capture.ConsoleText();
    ASSERT_NE(body->GetBody(), nullptr);
    // The damping of the Box2D body is read, not the component's field, to show that NaN did not
    // get through to the simulation.
    EXPECT_EQ(body->GetBody()->GetLinearDamping(), 0.0f);
}
