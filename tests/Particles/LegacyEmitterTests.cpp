// The legacy emitter family through test-only concrete classes: a point emitter that records
// what its shape is handed, an animator and a world collider, on game objects of their own.
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Particles/ParticleAnimator.h"
#include "Runtime/Particles/ParticleEmitter.h"
#include "Runtime/Particles/WorldParticleCollider.h"
#include "tests/Particles/ParticleMessageRecorder.h"
#include "tests/Particles/ParticleTestFixture.h"

#include <cmath>
#include <limits>

// Particles at the emitter's position with its velocity, sizeMax and lifeMax, white.
class TestPointEmitter : public ParticleEmitter
{
    VORNA_DECLARE_OBJECT_CLASS(TestPointEmitter, ParticleEmitter, 204)
  public:
    TestPointEmitter(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}
    // Counts the calls to SetupParticles, so a test can tell a frame that made particles from one
    // that only added to the accumulator.
    int setups = 0;
    Matrix3x3f orientation;

  protected:
    // Protected, so a test cannot put an emitter on the stack or delete it directly; it goes with
    // its game object.
    ~TestPointEmitter() override = default;
    // Receives the array already grown to its new size. The new particles are those from first to
    // the end, and all of them get the one velocity handed in, so a test can read it back from any
    // of them.
    void SetupParticles(dynamic_array<Particle>& particles, size_t first, const Vector3f& velocity,
                        const Matrix3x3f& shapeOrientation) override
    {
        ++setups;
        orientation = shapeOrientation;
        // In local space positions are relative to the emitter, so the origin is zero there;
        // adding the transform's position would count it twice.
        const Vector3f origin =
            worldSpaceParticles ? GetGameObject()->QueryTransform()->GetPosition() : Vector3f::zero;
        for (size_t i = first; i < particles.size(); ++i)
            particles[i] = Particle{origin, velocity, sizeMax, 0.0f,
                                    0.0f,   lifeMax,  lifeMax, ColorRGBA32(255, 255, 255, 255)};
    }
};
// Registered as a concrete class so that MakeEmitter can have it created from the string
// "TestPointEmitter".
VORNA_IMPLEMENT_OBJECT_CLASS(TestPointEmitter, kConcreteClass)

class TestAnimator : public ParticleAnimator
{
    // Adds no behaviour to its base: it exists to be a concrete class that Add can create by name,
    // as does TestWorldCollider.
    VORNA_DECLARE_OBJECT_CLASS(TestAnimator, ParticleAnimator, 206)
  public:
    TestAnimator(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

  protected:
    ~TestAnimator() override = default;
};
VORNA_IMPLEMENT_OBJECT_CLASS(TestAnimator, kConcreteClass)

class TestWorldCollider : public WorldParticleCollider
{
    VORNA_DECLARE_OBJECT_CLASS(TestWorldCollider, WorldParticleCollider, 209)
  public:
    TestWorldCollider(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

  protected:
    ~TestWorldCollider() override = default;
};
VORNA_IMPLEMENT_OBJECT_CLASS(TestWorldCollider, kConcreteClass)

namespace
{
// The ground y = 0 facing up, its collider on the game object named.
class GroundRaycast final : public IRaycast
{
  public:
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, uint32_t,
                 RaycastInterfaceHit& hit) const override
    {
        // Written as a negated comparison so that a NaN direction is refused along with level and
        // rising rays. A ray that starts under the ground misses too, so a particle already below
        // y = 0 is hit only if its ray starts from where it came from.
        if (!(direction.y < 0.0f) || origin.y < 0.0f)
            return false;
        // From y = 0.06 straight down with a unit direction, t = -0.06 / -1 = 0.06. It compares
        // with maxDistance as a length only while the direction is a unit vector.
        const float t = -origin.y / direction.y;
        if (t > maxDistance)
            return false;
        hit = RaycastInterfaceHit{origin + direction * t, Vector3f(0, 1, 0), collider, collider};
        return true;
    }
    // The tests put the instance ID of the ground's Transform here, not that of its game object.
    int32_t collider = 0;
};

class LegacyEmitterTest : public ParticleSystemTest
{
  protected:
    void SetUp() override
    {
        ParticleSystemTest::SetUp();
        ParticleEmitter::ResetRandomGenerators();
    }
    // Creates the component through its registered class name, as the engine does, not with new. A
    // failure is reported by EXPECT because ASSERT needs a function that returns void.
    template <class T> T& Add(GameObject& gameObject)
    {
        std::string error;
        Component* component = AddComponentByName(gameObject, T::GetClassStringStatic(), error);
        EXPECT_NE(component, nullptr) << error;
        return *static_cast<T*>(component);
    }
    // Leaves emission off, so a test can finish its settings before it calls SetEmit. The tests
    // pass the same minimum and maximum, which leaves a choice of rate between them no room to
    // vary.
    TestPointEmitter& MakeEmitter(float minEmission, float maxEmission, float lifeMax)
    {
        GameObject* gameObject = MakeObject("Emitter", {"Transform", "TestPointEmitter", nullptr});
        auto& emitter = *static_cast<TestPointEmitter*>(
            gameObject->FindComponentOfExactClass(TestPointEmitter::kClassID));
        emitter.SetMinEmission(minEmission);
        emitter.SetMaxEmission(maxEmission);
        emitter.lifeMax = lifeMax;
        emitter.sizeMax = 0.2f;
        return emitter;
    }
};
} // namespace

TEST_F(LegacyEmitterTest, EmissionCarriesItsFractionFromFrameToFrame)
{
    // 10 a second for 0.016 s adds 0.16 a frame: 0.96 after six frames, 1.12 in the seventh, which
    // emits one particle and keeps 0.12.
    TestPointEmitter& emitter = MakeEmitter(10, 10, 1);
    emitter.SetEmit(true);
    EXPECT_EQ(ParticleEmitter::GetListedCount(), 1);
    std::vector<size_t> counts;
    for (int frame = 0; frame < 10; ++frame)
    {
        ParticleEmitter::UpdateAll(0.016f);
        counts.push_back(emitter.GetParticles().size());
    }
    EXPECT_EQ(counts, (std::vector<size_t>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1}))
        << "one particle, in the seventh frame";
    // The 0.12 left over grows by 0.16 in each of the last three frames: 0.28, 0.44, 0.60.
    EXPECT_NEAR(emitter.GetEmissionAccumulator(), 0.6f, 1e-5f);
    EXPECT_EQ(emitter.setups, 1);

    // A frame too short does nothing; an emitter switched off keeps its place in the list.
    ParticleEmitter::UpdateAll(0.00005f);
    // At 10 a second those 0.00005 s would have added 0.0005, fifty times the tolerance, so the
    // check does notice a frame that was not skipped.
    EXPECT_NEAR(emitter.GetEmissionAccumulator(), 0.6f, 1e-5f);
    emitter.SetEmit(false);
    EXPECT_EQ(ParticleEmitter::GetListedCount(), 1);
}

TEST_F(LegacyEmitterTest, EmitOnceFillsItsCapacityWhenEmpty)
{
    // The burst is the rate times lifeMax, 20.4, with the fraction dropped. The frame length plays
    // no part: 0.02 s at this rate would be only 0.4 of a particle.
    TestPointEmitter& emitter = MakeEmitter(20.4f, 20.4f, 1);
    emitter.emitOnce = true;
    emitter.SetEmit(true);
    ParticleEmitter::UpdateAll(0.02f);
    EXPECT_EQ(emitter.GetParticles().size(), 20u);
    ParticleEmitter::UpdateAll(0.02f);
    EXPECT_EQ(emitter.GetParticles().size(), 20u) << "none while particles remain";
    // Emptying the array by hand stands for the particles dying out, which is what lets the next
    // burst through.
    emitter.GetParticles().clear();
    ParticleEmitter::UpdateAll(0.02f);
    EXPECT_EQ(emitter.GetParticles().size(), 20u);
}

TEST_F(LegacyEmitterTest, ScriptBurstsAndTheListFollowActivity)
{
    TestPointEmitter& emitter = MakeEmitter(0, 0, 1);
    // Emit2 works at once, without SetEmit or an update, and is not held to rate times lifeMax,
    // which is 0 here.
    emitter.Emit2(3);
    EXPECT_EQ(emitter.GetParticles().size(), 3u);
    emitter.Emit2(0);
    emitter.Emit2(-5);
    EXPECT_EQ(emitter.GetParticles().size(), 3u) << "no count, no particle";
    // The limit is on the total and not on the call: the three particles already there count
    // towards it.
    emitter.Emit2(100000);
    EXPECT_EQ(emitter.GetParticles().size(), ParticleEmitter::kMaxParticles);

    // Switched on while its game object is inactive: not listed, so never updated.
    emitter.GetGameObject()->SetActive(false);
    emitter.SetEmit(true);
    EXPECT_EQ(ParticleEmitter::GetListedCount(), 0);
}

TEST_F(LegacyEmitterTest, TheAnimatorAgesColoursAndPushesParticles)
{
    TestPointEmitter& emitter = MakeEmitter(0, 0, 1);
    TestAnimator& animator = Add<TestAnimator>(*emitter.GetGameObject());
    // Key 0 is the colour at birth and key 4 the colour at death, so a particle's remaining life
    // walks the table backwards.
    const ColorRGBA32 keys[5] = {
        {200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}, {10, 10, 10, 10}, {0, 0, 0, 0}};
    for (int k = 0; k < 5; ++k)
        animator.colorKeys[k] = keys[k];
    animator.animateColor = true;
    animator.damping = 0.5f;
    animator.force = Vector3f(0, -10, 0);
    dynamic_array<Particle>& particles = emitter.GetParticles();
    // A dying particle first: the last takes its index in the same pass.
    particles.push_back(Particle{Vector3f::zero, Vector3f::zero, 1, 0, 0, 0.01f, 1.0f, ColorRGBA32()});
    // This one has angular velocity 1, and its life lies a hair above startLife. It is expected to
    // age by one frame although it changes index during the pass.
    particles.push_back(
        Particle{Vector3f::zero, Vector3f(2, 0, 0), 1, 0, 1, 1.0f + 1e-6f, 1.0f, ColorRGBA32()});
    emitter.SetEmit(true);
    ParticleEmitter::UpdateAll(0.02f);
    ASSERT_EQ(particles.size(), 1u);
    const Particle& p = particles[0];
    EXPECT_NEAR(p.life, 0.98f, 1e-5f);
    // Near birth: almost all key 0, a 256th of key 1.
    const float t = std::fmin(p.life * 4.0f, 4.0f - 1e-5f);
    // With life 0.98, t is 3.92 and f is int(0.92 * 255 + 0.5) = 235. Red is 47000 >> 8 = 183;
    // green is 200 - 184 = 16, since the shift rounds the negative product down. The cap just
    // below 4 keeps t in the quarter between keys 1 and 0, and f at 255 or less.
    const int f = int((t - 3.0f) * 255.0f + 0.5f);
    EXPECT_EQ(p.color.r, uint8_t(0 + ((200 * f) >> 8)));
    EXPECT_EQ(p.color.g, uint8_t(200 + ((-200 * f) >> 8)));
    // Damping is the fraction of speed kept per second, so a frame keeps 0.5^0.02, about 0.986,
    // and 2 becomes about 1.972.
    EXPECT_NEAR(p.velocity.x, 2.0f * std::pow(0.5f, 0.02f), 1e-5f);
    // Exactly force times dt: the force is added after the damping, or it would read about -0.197.
    EXPECT_NEAR(p.velocity.y, -0.2f, 1e-5f);
    EXPECT_NEAR(p.rotation, 0.02f, 1e-6f);
    // The bounds enclose the particles' centres after the move; the size of 1 does not widen them.
    EXPECT_NEAR(emitter.GetState().boundsMax.x, p.position.x, 1e-6f);

    // Colour keys at birth and just before death.
    particles[0].life = particles[0].startLife = 1.0f;
    // The extra 0.02 is what the next update takes off, which brings the life back to a full 1
    // when the colour is worked out.
    particles[0].life += 0.02f;
    animator.force = Vector3f::zero;
    ParticleEmitter::UpdateAll(0.02f);
    EXPECT_EQ(particles[0].color.r, uint8_t((200 * 255) >> 8)) << "key 0 weighs 255/256 at birth";
    // Leaves a life of 0.0001 after ageing, so the particle survives the frame; t is then 0.0004
    // and the weight of key 3 rounds to 0.
    particles[0].life = 0.02f + 1e-4f;
    ParticleEmitter::UpdateAll(0.02f);
    EXPECT_EQ(particles[0].color.a, 0) << "key 4 at death";

    // Self-destruct once the emitter has emitted and stopped.
    ParticleEmitterState state;
    // A request needs both halves: the emitter has emitted, and it is no longer emitting. A fresh
    // state fails on the first.
    animator.selfDestruct = kParticleAnimatorSelfDestructRequested;
    EXPECT_FALSE(animator.ShouldSelfDestruct(state));
    state.hasEmitted = true;
    EXPECT_TRUE(animator.ShouldSelfDestruct(state));
    state.emitting = true;
    EXPECT_FALSE(animator.ShouldSelfDestruct(state));
    // state.emitting is still true here: once armed, an active emitter no longer holds the answer
    // back.
    animator.selfDestruct = kParticleAnimatorSelfDestructArmed;
    EXPECT_TRUE(animator.ShouldSelfDestruct(state));
}

TEST_F(LegacyEmitterTest, TheWorldColliderBouncesKillsAndTellsBothSides)
{
    // Both game objects carry a recorder, because each side of a collision is sent its own
    // message.
    GameObject* ground = MakeObject("Ground", {"Transform", "ParticleMessageRecorder", nullptr});
    GroundRaycast raycast;
    raycast.collider = ground->QueryTransform()->GetInstanceID();
    IRaycast* previous = SetIRaycast(&raycast);
    TestPointEmitter& emitter = MakeEmitter(0, 0, 1);
    Add<ParticleMessageRecorder>(*emitter.GetGameObject());
    TestWorldCollider& collider = Add<TestWorldCollider>(*emitter.GetGameObject());
    // Bounce scales the whole reflected velocity, not just the part along the normal: (1, -4)
    // becomes (0.5, 2), a speed of about 2.06. The second particle leaves with speed 1, below
    // killSpeed 1.5, although it arrived with 2, so the test for slowness is made after the
    // bounce.
    collider.bounce = 0.5f;
    collider.lifeLossPerHit = 0.25f;
    collider.killSpeed = 1.5f;
    collider.notifyCollisions = true;
    dynamic_array<Particle>& particles = emitter.GetParticles();
    // Moving down through the ground in this frame's step: bounces, or dies of slowness.
    particles.push_back(
        Particle{Vector3f(0, -0.02f, 0), Vector3f(1, -4, 0), 0.2f, 0, 0, 1, 1, ColorRGBA32()});
    particles.push_back(
        Particle{Vector3f(1, -0.01f, 0), Vector3f(0, -2, 0), 0.2f, 0, 0, 1, 1, ColorRGBA32()});
    particles.push_back(Particle{Vector3f(2, 5, 0), Vector3f(0, -1, 0), 0.2f, 0, 0, 1, 1, ColorRGBA32()});
    emitter.SetEmit(true);
    // The log is static and shared by all recorders, so it is emptied just before the update under
    // test.
    ParticleMessageRecorder::s_Log.clear();
    ParticleEmitter::UpdateAll(0.02f);
    // Put back before the first ASSERT, which would leave the function early and let the global
    // interface point at a local object that is gone.
    SetIRaycast(previous);
    ASSERT_EQ(particles.size(), 2u) << "the slow one died at the hit";
    EXPECT_NEAR(particles[0].velocity.y, 2.0f, 1e-5f);
    EXPECT_NEAR(particles[0].velocity.x, 0.5f, 1e-5f);
    // The particle is set down 0.51 of its size above the hit, 0.102, just clear of the surface if
    // half its size is taken as its radius.
    EXPECT_NEAR(particles[0].position.y, 0.51f * 0.2f, 1e-5f);
    // Only the loss for the hit is taken: there is no animator on this object, so the frame itself
    // ages nothing.
    EXPECT_NEAR(particles[0].life, 0.75f, 1e-6f);
    EXPECT_EQ(particles[1].position, Vector3f(2, 5, 0)) << "the far one took the dead one's place untouched";
    // Two hits with two messages each: the hit that kills its particle is reported like the other.
    EXPECT_EQ(ParticleMessageRecorder::s_Log, (std::vector<std::string>{"Emitter Ground", "Ground Emitter",
                                                                        "Emitter Ground", "Ground Emitter"}));
}

TEST_F(LegacyEmitterTest, TheShapeGetsTheEmittersVelocityAndOrientation)
{
    TestPointEmitter& emitter = MakeEmitter(10, 10, 1);
    Transform& transform = *emitter.GetGameObject()->QueryTransform();
    // A quarter turn about y, with the angle in radians. It takes the local x velocity off its
    // axis, so a missing rotation cannot pass unnoticed.
    transform.SetRotation(EulerToQuaternion(Vector3f(0.0f, 1.5707964f, 0.0f)));
    emitter.SetLocalVelocity(Vector3f(1, 0, 0));
    emitter.worldStartVelocity = Vector3f(0, 1, 0);
    emitter.emitterMotionScale = 2.0f;
    emitter.SetEmit(true);
    dynamic_array<Particle>& particles = emitter.GetParticles();

    // World space: turned by the rotation, plus the world velocity and the emitter's motion
    // ((0, 0, 1) in a frame of 0.5 s, scaled by 2).
    transform.SetPosition(Vector3f(0, 0, 1));
    ParticleEmitter::UpdateAll(0.5f);
    // 10 a second for 0.5 s.
    ASSERT_EQ(particles.size(), 5u);
    const Vector3f turned = transform.TransformDirection(Vector3f(1, 0, 0));
    // One unit in 0.5 s is 2 a second, and emitterMotionScale doubles it to 4.
    const Vector3f moving = turned + Vector3f(0, 1, 0) + Vector3f(0, 0, 4);
    EXPECT_LT(Magnitude(particles[0].velocity - moving), 1e-5f);
    EXPECT_LT(Magnitude(emitter.orientation.MultiplyVector3(Vector3f(1, 0, 0)) - turned), 1e-5f);

    // A pending reset puts both positions at the emitter: no motion, and it is cleared.
    emitter.pendingPositionReset = true;
    transform.SetPosition(Vector3f(0, 0, 3));
    ParticleEmitter::UpdateAll(0.5f);
    ASSERT_EQ(particles.size(), 10u);
    // Looks at the last particle, as the first five keep their old velocity. Without the reset the
    // move of 2 units would have added 8 along z.
    EXPECT_LT(Magnitude(particles[9].velocity - (turned + Vector3f(0, 1, 0))), 1e-5f);
    EXPECT_FALSE(emitter.pendingPositionReset);

    // A script's burst has no motion either.
    transform.SetPosition(Vector3f(0, 0, 5));
    emitter.Emit2(1);
    EXPECT_LT(Magnitude(particles.back().velocity - (turned + Vector3f(0, 1, 0))), 1e-5f);

    // Local space: the local velocity as it is, the world one turned into the emitter's space,
    // and no orientation.
    emitter.worldSpaceParticles = false;
    emitter.Emit2(1);
    // The rotation is about y, so the world velocity (0, 1, 0) stays as it is when turned into
    // local space, and the sum is close to (1, 1, 0).
    const Vector3f local = Vector3f(1, 0, 0) + transform.InverseTransformDirection(Vector3f(0, 1, 0));
    EXPECT_LT(Magnitude(particles.back().velocity - local), 1e-5f);
    EXPECT_EQ(emitter.orientation.MultiplyVector3(Vector3f(1, 0, 0)), Vector3f(1, 0, 0));
}

TEST_F(LegacyEmitterTest, EmissionIsBoundByItsCapacity)
{
    struct Case
    {
        const char* name;
        float emission;
        float lifeMax;
        float dt;
        // The particle counts expected after the first and after the second update of the same
        // length.
        size_t first;
        size_t second;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        // Room for lifeMax's worth (rounded up): 1000 a second for half a millisecond is one.
        {"room for one", 1000, 0.0005f, 1, 1, 1},
        {"at most 16250", 1e6f, 1, 0.5f, 8125, ParticleEmitter::kMaxParticles},
        // A script may set what the consistency step never lets through.
        {"negative", -5, 1, 1, 0, 0},
        {"NaN", nan, 1, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestPointEmitter& emitter = MakeEmitter(c.emission, c.emission, c.lifeMax);
        emitter.SetEmit(true);
        ParticleEmitter::UpdateAll(c.dt);
        EXPECT_EQ(emitter.GetParticles().size(), c.first);
        ParticleEmitter::UpdateAll(c.dt);
        EXPECT_EQ(emitter.GetParticles().size(), c.second);
        // A NaN that got into the accumulator would stay through every later addition, and the
        // emitter could not recover even with a valid rate.
        EXPECT_FALSE(std::isnan(emitter.GetEmissionAccumulator()));
        // UpdateAll runs over the listed emitters, so this one is taken out before the next case
        // updates its own.
        emitter.GetGameObject()->SetActive(false);
    }
}

TEST_F(LegacyEmitterTest, TheAnimatorSpinsGrowsStopsAndSelfDestructs)
{
    TestPointEmitter& emitter = MakeEmitter(0, 0, 2);
    TestAnimator& animator = Add<TestAnimator>(*emitter.GetGameObject());
    animator.worldSpinAxis = Vector3f(0, 1, 0);
    animator.growthRate = 1.0f;
    dynamic_array<Particle>& particles = emitter.GetParticles();
    particles.push_back(Particle{Vector3f::zero, Vector3f(1, 0, 0), 1, 0, 0, 1, 1, ColorRGBA32()});
    emitter.SetEmit(true);
    ParticleEmitter::UpdateAll(0.1f);
    // Turned about y by (axis * dt) x velocity, then moved; twice the size per second.
    const Vector3f velocity = Vector3f(1, 0, 0) + Cross(Vector3f(0, 0.1f, 0), Vector3f(1, 0, 0));
    EXPECT_LT(Magnitude(particles[0].velocity - velocity), 1e-6f);
    EXPECT_LT(Magnitude(particles[0].position - velocity * 0.1f), 1e-6f);
    EXPECT_NEAR(particles[0].size, std::pow(2.0f, 0.1f), 1e-5f);
    // Taken from the emitter's sizeMax 0.2 and lifeMax 2, doubled twice, and not from the
    // hand-made particle of size 1.
    EXPECT_NEAR(emitter.GetState().maxGrownSize, 0.2f * 4.0f, 1e-5f) << "grown over the largest life";

    // Stopped: nothing moves or ages.
    animator.stopped = true;
    // A copy, since a reference would follow the array and compare the particle with itself.
    const Particle before = particles[0];
    ParticleEmitter::UpdateAll(0.1f);
    EXPECT_EQ(particles[0].position, before.position);
    EXPECT_EQ(particles[0].life, before.life);
    animator.stopped = false;

    // Asked to self-destruct: armed once the emitter has had particles, and the game object
    // goes once they are all dead.
    DelayedCallManager* calls = CreateObjectFromCode<DelayedCallManager>();
    // The manager must be in its slot before the self-destruct is asked for, as the deletion is
    // queued there.
    SetManagerInTable(kDelayedCallManagerSlot, calls);
    const int32_t id = emitter.GetGameObject()->GetInstanceID();
    animator.selfDestruct = kParticleAnimatorSelfDestructRequested;
    ParticleEmitter::UpdateAll(0.1f);
    EXPECT_EQ(animator.selfDestruct, kParticleAnimatorSelfDestructArmed);
    EXPECT_EQ(calls->GetCallCount(), 0u);
    // Less than one frame of 0.1 s, so the next update kills the last particle.
    particles[0].life = 0.05f;
    ParticleEmitter::UpdateAll(0.1f);
    EXPECT_TRUE(particles.empty());
    ParticleEmitter::UpdateAll(0.1f);
    EXPECT_EQ(calls->GetCallCount(), 1u);
    // The update of the emitters only queued the deletion; the game object goes here. From this
    // line on emitter, animator and particles refer to destroyed objects, which is why the ID was
    // read earlier.
    calls->Update(kRunDynamicFrameRate);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
    // The slot is cleared first, so that the table does not point at a deleted manager.
    SetManagerInTable(kDelayedCallManagerSlot, nullptr);
    DeleteObjectAndUnpersist(calls);
}

TEST_F(LegacyEmitterTest, TheWorldColliderWorksInTheEmittersSpaceAndNeedsRayCasts)
{
    GameObject* ground = MakeObject("Ground", {"Transform", nullptr});
    GroundRaycast raycast;
    raycast.collider = ground->QueryTransform()->GetInstanceID();
    TestPointEmitter& emitter = MakeEmitter(0, 0, 1);
    emitter.worldSpaceParticles = false;
    emitter.GetGameObject()->QueryTransform()->SetPosition(Vector3f(0, 1, 0));
    // Left at its defaults, under which a particle comes back at full speed: -4 becomes 4 below.
    Add<TestWorldCollider>(*emitter.GetGameObject());
    dynamic_array<Particle>& particles = emitter.GetParticles();
    // y = -1.01 locally is just below the ground in the world.
    particles.push_back(
        Particle{Vector3f(0, -1.01f, 0), Vector3f(0, -4, 0), 0.2f, 0, 0, 1, 1, ColorRGBA32()});
    emitter.SetEmit(true);

    // The interface that was in place is returned by this call. The later SetIRaycast returns the
    // null set here, so its result is dropped.
    IRaycast* previous = SetIRaycast(nullptr);
    ParticleEmitter::UpdateAll(0.02f);
    EXPECT_EQ(particles[0].velocity, Vector3f(0, -4, 0)) << "no ray casts, no collisions";

    SetIRaycast(&raycast);
    // With no animator the particle has not moved, so the same one meets the ground now.
    ParticleEmitter::UpdateAll(0.02f);
    SetIRaycast(previous);
    // In the world the particle is put at 0.102 above the ground; with the emitter at y = 1 that
    // is -0.898 locally.
    EXPECT_NEAR(particles[0].velocity.y, 4.0f, 1e-5f);
    EXPECT_NEAR(particles[0].position.y, -1.0f + 0.51f * 0.2f, 1e-5f)
        << "the hit moved back into local space";
}
