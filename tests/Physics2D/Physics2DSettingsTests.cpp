/*
 * Follows the 2D settings from their setters and stored bytes to the places that use them: the
 * world, new fixtures and the layer matrix. Some tests change the fixture's settings and look at
 * Box2D directly. Others write an object to memory, alter its bytes and load them into a second
 * object, which brings in values the setters would not store. The material tests at the end use
 * the same two ways and need no fixture.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Modules/IPhysics2D.h"
#include "Runtime/Modules/PlayerLoopModuleHooks.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "tests/Physics2D/Physics2DFixture.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <cstring>

using Physics2DSettingsTest = Physics2DTest;

TEST_F(Physics2DSettingsTest, StartUpMakesTheWorldAndTheRecordFillsTheHookSlots)
{
    // The world and its ground body come from start-up; the fixture does not make them.
    ASSERT_NE(GetPhysics2DWorld(), nullptr);
    ASSERT_NE(GetStaticGroundBody(), nullptr);
    EXPECT_EQ(GetStaticGroundBody()->GetType(), b2_staticBody);
    // The scripting host's 2D collisions are answered (a null record makes none).
    EXPECT_EQ(GetPhysics2D().ConvertNativeCollision2DToMono(nullptr), nullptr);
    EXPECT_NE(GetPlayerLoopModuleHooks().slots[kPhysics2DInterpolationHook], nullptr);
    EXPECT_NE(GetPlayerLoopModuleHooks().slots[kPhysics2DSimulationHook], nullptr);
}

TEST_F(Physics2DSettingsTest, ConsistencyClampsIterationsAndTuning)
{
    Physics2DSettings::Tuning tuning;
    // This value is within its limits and must pass unchanged, while the next two lie outside
    // theirs.
    tuning.maxAngularCorrection = 8.0f;
    tuning.timeToSleep = -3.0f;
    tuning.linearSleepTolerance = 5e6f;
    settings->SetTuning(tuning);
    // The negative time is raised to 0.0001, and the tolerance of 5e6 is lowered to 1e6.
    EXPECT_FLOAT_EQ(settings->GetTuning().timeToSleep, 0.0001f);
    EXPECT_FLOAT_EQ(settings->GetTuning().linearSleepTolerance, 1000000.0f);
    // The setting is in degrees: 8 * 0.017453292 is about 0.1396 radians.
    EXPECT_NEAR(settings->GetTuning().maxAngularCorrection * 0.017453292f, 0.1396f, 1e-4f);
    // The iteration counts are not part of the tuning, so they keep their defaults.
    EXPECT_EQ(settings->GetVelocityIterations(), 8);
    EXPECT_EQ(settings->GetPositionIterations(), 3);
}

TEST_F(Physics2DSettingsTest, VelocityThresholdReachesNewFixtures)
{
    Physics2DSettings::Tuning tuning;
    tuning.velocityThreshold = 3.5f;
    settings->SetTuning(tuning);
    EXPECT_FLOAT_EQ(GetPhysics2DVelocityThreshold(), 3.5f);
    GameObject* box = MakeObject("Box", Vector3f());
    // Added after the threshold was changed, because the value is taken up when a fixture is made.
    const b2Fixture* fixture = AddTo<BoxCollider2D>(box)->GetFixtures()[0];
    EXPECT_FLOAT_EQ(fixture->GetRestitutionThreshold(), 3.5f);
}

TEST_F(Physics2DSettingsTest, LayerCollisionReadsOneEntryAndRefusesOutOfRangeLayers)
{
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(3, 17));
    settings->IgnoreLayerCollision(3, 17, true);
    EXPECT_TRUE(settings->GetIgnoreLayerCollision(3, 17));
    EXPECT_TRUE(settings->GetIgnoreLayerCollision(17, 3));
    // Names the pair the other way round from the call that set it; both orders mean the same
    // pair.
    settings->IgnoreLayerCollision(17, 3, false);
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(3, 17));

    LogCapture capture;
    // Layers run from 0 to 31, so 32 is the first one refused. The answer is false, along with a
    // message.
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(32, 0));
    EXPECT_TRUE(capture.Contains("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and 31"));
}

TEST_F(Physics2DSettingsTest, ALoadedMatrixCollidesOnMissingEntriesAndKeepsAPairApartFromEitherSide)
{
    // The matrix is the last field: a count, then one 32-bit entry per layer.
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*settings, bytes, 0);
    // Guards the subtraction below, which would wrap round on a buffer shorter than the matrix: 4
    // bytes of count and 128 of entries.
    ASSERT_GE(bytes.size(), size_t(4 + 32 * 4));
    // The offset of entry 0; the count lies in the four bytes before it.
    const size_t entries = bytes.size() - 32 * 4;
    // Takes bytes.data() anew at each call, so it still works after the buffer is refilled below,
    // as long as the layout is the same. A set bit j in entry i means that layers i and j collide.
    auto entry = [&](int layer) { return reinterpret_cast<uint32_t*>(bytes.data() + entries + 4 * layer); };
    *entry(17) &= ~(1u << 3); // only entry 17 keeps layer 3 apart
    *entry(2) &= ~(1u << 20);
    // Cut the stored matrix to its first 16 entries.
    const int32_t shortCount = 16;
    // The count must match the shortened data, or the reader would expect 32 entries where 16 are
    // left.
    std::memcpy(bytes.data() + entries - 4, &shortCount, 4);
    bytes.resize(entries + 16 * 4);

    Physics2DSettings* loaded = CreateObjectFromCode<Physics2DSettings>();
    ReadObjectFromMemory(*loaded, bytes, 0);
    EXPECT_FALSE(loaded->GetIgnoreLayerCollision(3, 17)) << "entry 17 was cut, so it collides";
    // Both sides of this pair are the same missing entry, so the default of colliding applies.
    EXPECT_FALSE(loaded->GetIgnoreLayerCollision(25, 25));
    // Entry 2 is among the 16 that were kept, and its bit 20 was cleared.
    EXPECT_TRUE(loaded->GetIgnoreLayerCollision(2, 20));
    EXPECT_TRUE(loaded->GetIgnoreLayerCollision(20, 2)) << "a missing entry takes the kept one's answer";
    DestroyObjectImmediate(loaded);

    // The whole matrix, with one pair apart in one entry only.
    bytes.clear();
    WriteObjectToMemory(*settings, bytes, 0);
    *entry(17) &= ~(1u << 3);
    loaded = CreateObjectFromCode<Physics2DSettings>();
    ReadObjectFromMemory(*loaded, bytes, 0);
    // Entry 3 still has bit 17 set, but one cleared side is enough to keep the pair apart.
    EXPECT_TRUE(loaded->GetIgnoreLayerCollision(3, 17));
    EXPECT_TRUE(loaded->GetIgnoreLayerCollision(17, 3));
    // The neighbouring bit was not touched, so this pair still collides.
    EXPECT_FALSE(loaded->GetIgnoreLayerCollision(3, 16));
    DestroyObjectImmediate(loaded);
}

TEST_F(Physics2DSettingsTest, GravityWakesSleepingBodiesUnlessItIsZero)
{
    GameObject* object = MakeObject("Body", Vector3f());
    Rigidbody2D* body = AddTo<Rigidbody2D>(object);
    ASSERT_NE(body->GetBody(), nullptr);
    // Put to sleep by hand, so that a later wake can only come from the gravity change.
    body->GetBody()->SetAwake(false);
    settings->SetGravity(Vector2f(0, 0));
    // Zero gravity gives a resting body no reason to move, so it sleeps on, though the world has
    // taken the new value.
    EXPECT_FALSE(body->GetBody()->IsAwake());
    EXPECT_EQ(GetPhysics2DWorld()->GetGravity().y, 0.0f);
    settings->SetGravity(Vector2f(1, -5));
    EXPECT_TRUE(body->GetBody()->IsAwake());
    EXPECT_EQ(GetPhysics2DWorld()->GetGravity().x, 1.0f);
}

TEST(PhysicsMaterial2DTest, FrictionAndBouncinessAreClamped)
{
    PhysicsMaterial2D* material = CreateObjectFromCode<PhysicsMaterial2D>();
    // Friction is held at 0 or above, and bounciness at 1 or below.
    material->SetFriction(-1.0f);
    material->SetBounciness(1.5f);
    EXPECT_EQ(material->GetFriction(), 0.0f);
    EXPECT_EQ(material->GetBounciness(), 1.0f);
    // NaN compares false with any bound, so a clamp made of plain comparisons can let it through;
    // here it must end as 0.
    material->SetFriction(NAN);
    EXPECT_EQ(material->GetFriction(), 0.0f);
    DestroyObjectImmediate(material);
}

TEST(PhysicsMaterial2DTest, ALoadedMaterialIsBroughtIntoItsLimits)
{
    PhysicsMaterial2D* written = CreateObjectFromCode<PhysicsMaterial2D>();
    written->SetFriction(0.25f);
    written->SetBounciness(0.5f);
    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(*written, bytes, 0);
    DestroyObjectImmediate(written);
    // The two values are the last fields, friction first.
    const float outside[2] = {-1.0f, 1.5f};
    ASSERT_GE(bytes.size(), sizeof(outside));
    // Writes over the last eight bytes: friction at size - 8 and bounciness at size - 4. The
    // setters would have clamped these values before they could be stored.
    std::memcpy(bytes.data() + bytes.size() - sizeof(outside), outside, sizeof(outside));
    PhysicsMaterial2D* loaded = CreateObjectFromCode<PhysicsMaterial2D>();
    ReadObjectFromMemory(*loaded, bytes, 0);
    // The limits are checked only after this call, which follows the read.
    loaded->CheckConsistency();
    EXPECT_EQ(loaded->GetFriction(), 0.0f);
    EXPECT_EQ(loaded->GetBounciness(), 1.0f);
    DestroyObjectImmediate(loaded);
}
