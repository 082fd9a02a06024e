// World collisions: particles cast their steps through the engine's ray casts, into a read-only
// world of planes and spheres standing in for the physics scene (tests/Physics has them against
// the kit), and the "OnParticleCollision" messages they bring.
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Objects/AddComponent.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "tests/Particles/ParticleMessageRecorder.h"
#include "tests/Particles/ParticleTestFixture.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>

namespace
{
// Infinite planes and spheres, each with a collider and a body ID, a layer and a static flag;
// never changed while rays are cast. Counts the batches asked for.
class PlaneWorldRaycast final : public IRaycast
{
  public:
    struct Surface
    {
        bool sphere;
        Vector3f normalOrCentre;
        float distanceOrRadius;
        int32_t collider;
        int32_t body;
        int layer = 0;
        bool isStatic = true;
    };

    size_t BatchIntersect(const RaycastSegment* segments, size_t count, RaycastBatchHit* hits,
                          uint32_t layerMask, bool staticsOnly) const override
    {
        batches.fetch_add(1);
        segmentsCast.fetch_add(int(count));
        size_t written = 0;
        for (size_t i = 0; i < count; ++i)
        {
            const Vector3f d = segments[i].to - segments[i].from;
            const float length = Magnitude(d);
            if (!(length > 1e-6f))
                continue;
            const Vector3f dir = d / length;
            float best = std::numeric_limits<float>::infinity();
            for (const Surface& surface : surfaces)
            {
                if (((layerMask >> surface.layer) & 1) == 0 || (staticsOnly && !surface.isStatic))
                    continue;
                float t;
                Vector3f normal;
                if (!Cast(surface, segments[i].from, dir, t, normal) || t > length || !(t < best))
                    continue;
                best = t;
                hits[written] =
                    RaycastBatchHit{int32_t(i), RaycastInterfaceHit{segments[i].from + dir * t, normal,
                                                                    surface.collider, surface.body}};
            }
            if (std::isfinite(best))
                ++written;
        }
        return written;
    }

    std::vector<Surface> surfaces;
    mutable std::atomic<int> batches{0};
    mutable std::atomic<int> segmentsCast{0};

  private:
    static bool Cast(const Surface& s, const Vector3f& origin, const Vector3f& dir, float& t,
                     Vector3f& normal)
    {
        if (!s.sphere)
        {
            const float approach = Dot(s.normalOrCentre, dir);
            const float height = Dot(s.normalOrCentre, origin) + s.distanceOrRadius;
            if (!(approach < 0.0f) || height < 0.0f)
                return false;
            t = -height / approach;
            normal = s.normalOrCentre;
            return true;
        }
        const Vector3f offset = origin - s.normalOrCentre;
        const float b = Dot(offset, dir);
        const float c = SqrMagnitude(offset) - s.distanceOrRadius * s.distanceOrRadius;
        const float disc = b * b - c;
        if (c < 0.0f || disc < 0.0f)
            return false;
        t = -b - std::sqrt(disc);
        if (t < 0.0f)
            return false;
        normal = Normalize(origin + dir * t - s.normalOrCentre);
        return true;
    }
};

// Particle i of a resized storage at position with velocity, every array set.
void PlaceParticle(ParticleArrays& particles, size_t i, const Vector3f& position, const Vector3f& velocity)
{
    particles.position[i] = position;
    particles.velocity[i] = velocity;
    particles.animatedVelocity[i] = Vector3f::zero;
    particles.rotation[i] = 0.0f;
    particles.size[i] = 1.0f;
    particles.color[i] = ColorRGBA32(255, 255, 255, 255);
    particles.randomSeed[i] = uint32_t(i + 1);
    particles.lifetime[i] = particles.startLifetime[i] = 5.0f;
}

void AddRecorder(GameObject& gameObject)
{
    std::string error;
    ASSERT_NE(AddComponentByName(gameObject, "ParticleMessageRecorder", error), nullptr) << error;
}

class WorldCollisionTest : public ParticleSystemTest
{
  protected:
    void SetUp() override
    {
        ParticleSystemTest::SetUp();
        m_PreviousRaycast = SetIRaycast(&world);
        ParticleMessageRecorder::s_Log.clear();
    }
    void TearDown() override
    {
        SetIRaycast(m_PreviousRaycast);
        ParticleSystemTest::TearDown();
    }

    void AddGround(int32_t collider, int32_t body, float height = 0.0f)
    {
        world.surfaces.push_back({false, Vector3f(0, 1, 0), -height, collider, body});
    }
    // A world-space system whose particles fall straight down from (x, 1, 0), one a frame.
    ParticleSystem& MakeFallingSystem(int quality, const char* name = "Particles", float x = 0.0f)
    {
        ParticleSystem& system = MakeSystem(name);
        system.GetSettings().moveWithTransform = false;
        system.GetShapeModule().enabled = false;
        system.GetInitialModule().startSpeed = MakeScalarMinMaxCurve(0.0f);
        system.GetInitialModule().startLifetime = MakeScalarMinMaxCurve(5.0f);
        system.GetInitialModule().gravityModifier = 1.0f;
        TransformOf(system).SetPosition(Vector3f(x, 1, 0));
        CollisionModule& collision = system.GetCollisionModule();
        collision.enabled = true;
        collision.type = kParticleCollisionWorld;
        collision.quality = quality;
        collision.bounce = 0.5f;
        return system;
    }
    // One particle at position with velocity, then one collision update of dt.
    static void CollideOne(ParticleSystem& system, const Vector3f& position, const Vector3f& velocity,
                           float dt, int budget)
    {
        ParticleArrays& particles = system.GetParticles();
        particles.Resize(1);
        PlaceParticle(particles, 0, position, velocity);
        system.GetState().raycastBudget = budget;
        system.GetState().nextRaycastWindow = 0;
        system.GetCollisionModule().Update(system, particles, 0, dt);
    }

    PlaneWorldRaycast world;
    IRaycast* m_PreviousRaycast = nullptr;
};
} // namespace

TEST_F(WorldCollisionTest, HighRayTestsEveryStepAndBouncesAtTheCrossing)
{
    AddGround(7, 7);
    ParticleSystem& system = MakeFallingSystem(kParticleCollisionHigh);
    CollisionModule& collision = system.GetCollisionModule();
    collision.bounce = 1.0f;
    collision.PrepareUpdate(system.GetSettings(), system.GetState());
    // From (-0.05, 0.05) to (0, -0.05): crosses the ground halfway and comes back as high.
    CollideOne(system, Vector3f(0, -0.05f, 0), Vector3f(1, -2, 0), 0.05f, 0);
    const ParticleArrays& particles = system.GetParticles();
    ASSERT_EQ(particles.GetParticleCount(), 1u);
    EXPECT_NEAR(particles.position[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(particles.position[0].y, 0.05f, 1e-4f);
    EXPECT_NEAR(particles.velocity[0].y, 2.0f, 1e-5f);
    EXPECT_EQ(collision.GetLastCounters().rayTested, 1) << "High ignores the budget";
    EXPECT_EQ(collision.GetPlaneCache().GetEntryCount(), 0);

    // The frame update: every particle is cast every step, and none ends below the ground.
    system.GetParticles().Resize(0);
    system.Play();
    for (int frame = 0; frame < 60; ++frame)
    {
        // Those born in this frame are not cast; none dies.
        const int before = world.segmentsCast.load();
        const int alive = int(system.GetParticleCount());
        Frame(0.02f);
        EXPECT_EQ(world.segmentsCast.load() - before, alive) << "frame " << frame;
        for (size_t i = 0; i < system.GetParticleCount(); ++i)
            ASSERT_GE(system.GetParticles().position[i].y, 0.0f) << "frame " << frame;
    }
}

// A ray that grazes a sphere finds a surface along the step: there is no crossing to put the
// particle back to, and it goes on as it was (no NaN position).
TEST_F(WorldCollisionTest, AGrazingHitLeavesTheParticleAlone)
{
    world.surfaces.push_back({true, Vector3f(0, 0, 0), 1.0f, 7, 7});
    ParticleSystem& system = MakeFallingSystem(kParticleCollisionHigh);
    system.GetCollisionModule().PrepareUpdate(system.GetSettings(), system.GetState());
    CollideOne(system, Vector3f(0.5f, 1, 0), Vector3f(10, 0, 0), 0.1f, 0);
    const ParticleArrays& particles = system.GetParticles();
    ASSERT_EQ(particles.GetParticleCount(), 1u);
    EXPECT_EQ(system.GetCollisionModule().GetLastCounters().rayTested, 1);
    EXPECT_EQ(particles.position[0], Vector3f(0.5f, 1, 0));
    EXPECT_EQ(particles.velocity[0], Vector3f(10, 0, 0));
}

TEST_F(WorldCollisionTest, MediumAndLowServeParticlesOutsideTheWindowFromThePlaneCache)
{
    AddGround(7, 7);
    ParticleSystem& system = MakeFallingSystem(kParticleCollisionMedium);
    CollisionModule& collision = system.GetCollisionModule();
    collision.PrepareUpdate(system.GetSettings(), system.GetState());
    const Vector3f position(0.1f, -0.01f, 0.1f), velocity(0, -1, 0);

    // No budget and an empty cache: no ray, no bounce.
    CollideOne(system, position, velocity, 0.02f, 0);
    EXPECT_EQ(world.batches.load(), 0);
    EXPECT_EQ(collision.GetLastCounters().cacheServed, 1);
    EXPECT_EQ(system.GetParticles().velocity[0], velocity);

    // A budget of one: the ray finds the ground and the cache keeps the plane for the cell.
    CollideOne(system, position, velocity, 0.02f, 1);
    EXPECT_EQ(world.batches.load(), 1);
    EXPECT_EQ(collision.GetLastCounters().rayTested, 1);
    EXPECT_EQ(collision.GetPlaneCache().GetEntryCount(), 1);
    EXPECT_GT(system.GetParticles().velocity[0].y, 0.0f);
    EXPECT_EQ(system.GetState().raycastBudget, 0) << "the window used the budget up";

    // Budget 0 again: the cached plane alone bounces a particle in the same cell and direction.
    CollideOne(system, position + Vector3f(0.05f, 0, 0), velocity, 0.02f, 0);
    EXPECT_EQ(world.batches.load(), 1);
    EXPECT_EQ(collision.GetLastCounters().cacheHits, 1);
    EXPECT_GT(system.GetParticles().velocity[0].y, 0.0f);
    // A cached plane acts only on a particle crossing it in this step.
    CollideOne(system, Vector3f(0.1f, 0.5f, 0.1f), velocity, 0.02f, 0);
    EXPECT_EQ(system.GetParticles().velocity[0], velocity);

    // A level load: the planes came from colliders that went.
    CollisionModule::ForgetCachedPlanes();
    collision.PrepareUpdate(system.GetSettings(), system.GetState());
    EXPECT_EQ(collision.GetPlaneCache().GetEntryCount(), 0);
    system.GetParticles().Resize(0);
}

TEST_F(WorldCollisionTest, LowCastsRaysOnEveryFifthFrame)
{
    AddGround(7, 7, -10.0f);
    ParticleSystem& system = MakeFallingSystem(kParticleCollisionLow);
    system.GetEmissionModule().rate = MakeScalarMinMaxCurve(50.0f);
    system.Play();
    std::vector<int> castingFrames;
    for (int frame = 1; frame <= 15; ++frame)
    {
        const int before = world.batches.load();
        Frame(0.02f);
        if (world.batches.load() != before)
            castingFrames.push_back(frame);
    }
    EXPECT_EQ(castingFrames, (std::vector<int>{5, 10, 15}));
}

TEST_F(WorldCollisionTest, ABudgetedWindowMovesOnFromUpdateToUpdate)
{
    AddGround(7, 7, -10.0f);
    ParticleSystem& system = MakeFallingSystem(kParticleCollisionMedium);
    CollisionModule& collision = system.GetCollisionModule();
    ParticleArrays& particles = system.GetParticles();
    particles.Resize(10);
    for (size_t i = 0; i < 10; ++i)
        PlaceParticle(particles, i, Vector3f(float(i), 0, 0), Vector3f(0, -1, 0));
    ParticleSystemRuntimeState& state = system.GetState();
    state.nextRaycastWindow = 0;
    const int expectedStarts[] = {0, 4, 8, 0};
    for (int expected : expectedStarts)
    {
        SCOPED_TRACE(expected);
        EXPECT_EQ(state.nextRaycastWindow < 10 ? state.nextRaycastWindow : 0, expected);
        state.raycastBudget = 4;
        collision.Update(system, particles, 0, 0.02f);
        EXPECT_EQ(collision.GetLastCounters().rayTested, expected == 8 ? 2 : 4);
        EXPECT_EQ(collision.GetLastCounters().cacheServed, 10 - collision.GetLastCounters().rayTested);
        EXPECT_EQ(state.raycastBudget, expected == 8 ? 2 : 0) << "what the window left";
    }
    particles.Resize(0);
}

TEST_F(WorldCollisionTest, LocalSpaceSystemsCollideWithTheWorldWhereTheyAre)
{
    AddGround(7, 7);
    ParticleSystem& system = MakeFallingSystem(kParticleCollisionHigh);
    system.GetSettings().moveWithTransform = true;
    system.GetCollisionModule().bounce = 1.0f;
    // The system upside down, 2 above the ground: its local +y points down.
    Transform& transform = TransformOf(system);
    transform.SetPosition(Vector3f(0, 2, 0));
    transform.SetRotation(Quaternionf(0, 0, 1, 0));
    ParticleSystemRuntimeState& state = system.GetState();
    state.localToWorld = transform.GetRigidMatrix();
    InvertMatrix4x4Affine(state.localToWorld, state.worldToLocal);
    system.GetCollisionModule().PrepareUpdate(system.GetSettings(), state);
    // Local (0, 2.05) is world (0, -0.05), moving world-down.
    CollideOne(system, Vector3f(0, 2.05f, 0), Vector3f(0, 2, 0), 0.05f, 0);
    const Vector3f world = state.localToWorld.MultiplyPoint3(system.GetParticles().position[0]);
    EXPECT_NEAR(world.y, 0.05f, 1e-4f);
    EXPECT_NEAR(system.GetParticles().velocity[0].y, -2.0f, 1e-5f) << "local down is world up";
}

// The cache keeps world planes: a local-space system that moved since a plane was cached still
// meets the ground where it is, not where the system stood when the ray found it.
TEST_F(WorldCollisionTest, ALocalSpaceSystemThatMovedMeetsCachedPlanesWhereTheyAre)
{
    AddGround(7, 7);
    ParticleSystem& system = MakeFallingSystem(kParticleCollisionMedium);
    system.GetSettings().moveWithTransform = true;
    system.GetCollisionModule().bounce = 1.0f;
    ParticleSystemRuntimeState& state = system.GetState();
    const auto placeSystem = [&](float height)
    {
        Transform& transform = TransformOf(system);
        transform.SetPosition(Vector3f(0, height, 0));
        state.localToWorld = transform.GetRigidMatrix();
        InvertMatrix4x4Affine(state.localToWorld, state.worldToLocal);
        system.GetCollisionModule().PrepareUpdate(system.GetSettings(), state);
    };
    const Vector3f velocity(0, -2, 0);
    // At height 1 a ray finds the ground and the cache keeps its plane.
    placeSystem(1.0f);
    CollideOne(system, Vector3f(0.1f, -1.05f, 0.1f), velocity, 0.05f, 1);
    ASSERT_EQ(system.GetCollisionModule().GetLastCounters().rayTested, 1);
    ASSERT_GT(system.GetCollisionModule().GetPlaneCache().GetEntryCount(), 0);
    // At height 3, with no rays left, the same world cell is served from the cache.
    placeSystem(3.0f);
    CollideOne(system, Vector3f(0.1f, -3.05f, 0.1f), velocity, 0.05f, 0);
    EXPECT_EQ(system.GetCollisionModule().GetLastCounters().cacheServed, 1);
    const Vector3f world = state.localToWorld.MultiplyPoint3(system.GetParticles().position[0]);
    EXPECT_NEAR(world.y, 0.05f, 1e-4f) << "bounced off the ground at world height 0";
    EXPECT_NEAR(system.GetParticles().velocity[0].y, 2.0f, 1e-5f);
}

TEST_F(WorldCollisionTest, CollisionMessagesGoOncePerBodyPerFrameToBothObjects)
{
    GameObject* ground = MakeObject("Ground", {"Transform", "ParticleMessageRecorder", nullptr});
    GameObject* rock = MakeObject("Rock", {"Transform", "ParticleMessageRecorder", nullptr});
    const int32_t groundID = ground->GetInstanceID();
    const int32_t rockBody = rock->QueryTransform()->GetInstanceID();
    // Two colliders of one body and a second body, all under the falling particles.
    AddGround(groundID, groundID);
    world.surfaces.push_back({true, Vector3f(0, 0.2f, 0), 0.25f, rockBody + 1000, rockBody});
    world.surfaces.push_back({true, Vector3f(0.6f, 0.2f, 0), 0.25f, rockBody + 2000, rockBody});
    ParticleSystem& system = MakeFallingSystem(kParticleCollisionHigh, "Sparks");
    system.GetCollisionModule().collisionMessages = true;
    AddRecorder(*system.GetGameObject());
    system.GetEmissionModule().rate = MakeScalarMinMaxCurve(0.0f);
    system.Play();
    ParticleArrays& particles = system.GetParticles();
    const Vector3f starts[] = {
        {0, 0.52f, 0}, {0.02f, 0.52f, 0}, {0.6f, 0.52f, 0}, {3, 0.02f, 0}, {3.1f, 0.02f, 0}};
    particles.Resize(5);
    for (size_t i = 0; i < 5; ++i)
        PlaceParticle(particles, i, starts[i], Vector3f(0, -3, 0));
    std::vector<std::string> log;
    for (int frame = 0; frame < 8; ++frame)
    {
        ParticleMessageRecorder::s_Log.clear();
        Frame(0.02f);
        if (!ParticleMessageRecorder::s_Log.empty())
        {
            log.push_back("frame " + std::to_string(frame));
            log.insert(log.end(), ParticleMessageRecorder::s_Log.begin(),
                       ParticleMessageRecorder::s_Log.end());
        }
    }
    // Frame 0: the two low ones hit the ground; frame 1: three particles meet the rock's two
    // colliders, which share a body.
    const std::vector<std::string> expected = {"frame 0", "Sparks Ground", "Ground Sparks",
                                               "frame 1", "Sparks Rock",   "Rock Sparks"};
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 6), expected);
}

// A colliding system's job may start before the other systems are prepared, but not when one
// of them names it a sub-emitter: that preparation stops its own emission first, wherever the
// parent stands in the list.
TEST_F(WorldCollisionTest, AColliderNamedASubEmitterStopsEmittingBeforeItsJobRuns)
{
    AddGround(7, 7, -5.0f);
    for (const bool parentFirst : {true, false})
    {
        SCOPED_TRACE(parentFirst ? "parent listed first" : "parent listed last");
        // Without workers the jobs run as they are started: a job started too early shows.
        ParticleSystem* parent = parentFirst ? &MakeSystem("Parent") : nullptr;
        ParticleSystem& sparks = MakeFallingSystem(kParticleCollisionMedium, "Sparks");
        sparks.EnsureRenderer();
        sparks.GetEmissionModule().rate = MakeScalarMinMaxCurve(60.0f);
        sparks.Play();
        if (parent == nullptr)
            parent = &MakeSystem("Parent");
        parent->GetEmissionModule().rate = MakeScalarMinMaxCurve(0.0f);
        parent->Play();
        Frames(3, 1.0f / 30.0f);
        const size_t before = sparks.GetParticleCount();
        ASSERT_GT(before, 0u);

        parent->GetSubModule().enabled = true;
        parent->GetSubModule().subEmitterDeath = PPtr<ParticleSystem>(&sparks);
        Frame(1.0f / 30.0f);
        EXPECT_EQ(sparks.GetParticleCount(), before);
        EXPECT_TRUE(sparks.GetState().stopEmitting);
        sparks.Stop();
        sparks.Clear();
        parent->Stop();
        parent->Clear();
    }
}

TEST_F(WorldCollisionTest, AScriptDestroyingASystemWhileMessagesAreSentMissesNothing)
{
    GameObject* ground = MakeObject("Ground", {"Transform", nullptr});
    AddGround(ground->GetInstanceID(), ground->GetInstanceID());
    ParticleSystem* systems[3];
    const char* names[3] = {"A", "B", "C"};
    for (int s = 0; s < 3; ++s)
    {
        systems[s] = &MakeFallingSystem(kParticleCollisionHigh, names[s], float(s));
        systems[s]->GetCollisionModule().collisionMessages = true;
        systems[s]->GetEmissionModule().rate = MakeScalarMinMaxCurve(0.0f);
        AddRecorder(*systems[s]->GetGameObject());
        systems[s]->Play();
        ParticleArrays& particles = systems[s]->GetParticles();
        particles.Resize(1);
        PlaceParticle(particles, 0, Vector3f(float(s), 0.01f, 0), Vector3f(0, -3, 0));
    }
    // The first message destroys B, which leaves the update list (C takes its slot): C is still
    // told, and B's message is dropped with B.
    ParticleMessageRecorder::s_DestroyOnMessage = systems[1]->GetGameObject();
    Frame(0.02f);
    EXPECT_EQ(ParticleMessageRecorder::s_Log, (std::vector<std::string>{"A Ground", "C Ground"}));
}

TEST_F(WorldCollisionTest, TheCacheStartsAfreshWhenFull)
{
    AddGround(7, 7);
    ParticleSystem& system = MakeFallingSystem(kParticleCollisionMedium);
    CollisionModule& collision = system.GetCollisionModule();
    collision.voxelSize = 0.01f;
    const size_t count = CollisionModule::kMaxCachedPlanes + 100;
    ParticleArrays& particles = system.GetParticles();
    particles.Resize(count);
    // One cell each.
    for (size_t i = 0; i < count; ++i)
        PlaceParticle(particles, i, Vector3f(0.02f * float(i % 1000), -0.001f, 0.02f * float(i / 1000)),
                      Vector3f(0, -1, 0));
    system.GetState().raycastBudget = int(count);
    collision.Update(system, particles, 0, 0.02f);
    EXPECT_EQ(collision.GetLastCounters().rayTested, int(count));
    EXPECT_LE(collision.GetPlaneCache().GetEntryCount(), CollisionModule::kMaxCachedPlanes);
    EXPECT_GT(collision.GetPlaneCache().GetEntryCount(), 0);
    particles.Resize(0);
}

TEST_F(WorldCollisionTest, WorkersCastRaysAtOnceWithTheSameOutcome)
{
    AddGround(7, 7);
    world.surfaces.push_back({true, Vector3f(2, 0.5f, 0), 0.5f, 9, 9});
    auto run = [&](int workers)
    {
        std::vector<ParticleSystem*> systems;
        for (int s = 0; s < 8; ++s)
        {
            ParticleSystem& system = MakeFallingSystem(
                s % 2 == 0 ? kParticleCollisionHigh : kParticleCollisionMedium, "Worker", float(s % 4));
            system.GetSettings().randomSeed = 11u + unsigned(s);
            system.GetShapeModule().enabled = true;
            system.GetInitialModule().startSpeed = MakeScalarMinMaxCurve(2.0f);
            system.GetEmissionModule().rate = MakeScalarMinMaxCurve(200.0f);
            system.FinishLoading(0);
            system.Play();
            systems.push_back(&system);
        }
        std::unique_ptr<JobScheduler> scheduler =
            workers > 0 ? std::make_unique<JobScheduler>(workers, kJobSchedulerGroupCount) : nullptr;
        for (int frame = 0; frame < 40; ++frame)
            Frame(1.0f / 30.0f, scheduler.get(), 300);
        double sum = 0.0;
        for (ParticleSystem* system : systems)
        {
            const ParticleArrays& particles = system->GetParticles();
            for (size_t i = 0; i < particles.GetParticleCount(); ++i)
                sum +=
                    particles.position[i].x + 3.0 * particles.position[i].y + 7.0 * particles.position[i].z;
            system->Stop();
            system->Clear();
        }
        ResetParticleSystemSeeds();
        return sum;
    };
    const double alone = run(0);
    EXPECT_EQ(run(7), alone);
}
