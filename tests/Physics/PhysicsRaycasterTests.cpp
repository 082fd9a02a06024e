// The engine's ray casts over the kit (what particle collisions ask from job workers), and
// particle systems colliding with the kit's colliders through them.
#include "Runtime/Core/Jobs/JobScheduler.h"
#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsRaycaster.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "tests/Physics/PhysicsComponentFixture.h"

#include <atomic>
#include <memory>
#include <vector>

namespace
{
// The installed ray casts, counting the batches asked for.
class CountingRaycast final : public IRaycast
{
  public:
    // Passes the arguments and the result through unchanged, so particles collide as they would
    // with the plain ray casts. It counts calls, not segments.
    size_t BatchIntersect(const RaycastSegment* segments, size_t count, RaycastBatchHit* hits,
                          uint32_t layerMask, bool staticsOnly) const override
    {
        batches.fetch_add(1);
        return inner.BatchIntersect(segments, count, hits, layerMask, staticsOnly);
    }

    PhysicsRaycaster inner;
    // Mutable because BatchIntersect is const, and atomic so that calls from several threads at
    // once lose no count.
    mutable std::atomic<int> batches{0};
};

class RaycasterTest : public PhysicsComponentTest
{
  protected:
    // A 10 x 1 x 10 floor whose top is y = 0, and a ball of radius 0.5 at (0, 3, 0) above it.
    void MakeScene()
    {
        floor = AddTo<BoxCollider>(MakeObject("Floor", Vector3f(0, -0.5f, 0)));
        floor->SetSize(Vector3f(10, 1, 10));
        ball = AddTo<SphereCollider>(MakeObject("Ball", Vector3f(0, 3, 0)));
        ball->SetRadius(0.5f);
    }
    // A vertical segment at z = 0. The floor reaches from x = -5 to 5, so an x beyond that misses
    // it.
    static RaycastSegment Down(float x, float fromY, float toY, int32_t index = 0)
    {
        return RaycastSegment{index, Vector3f(x, fromY, 0), Vector3f(x, toY, 0)};
    }

    PhysicsRaycaster raycaster;
    // Both pointers stay null until MakeScene has run.
    BoxCollider* floor = nullptr;
    SphereCollider* ball = nullptr;
};
} // namespace

TEST_F(RaycasterTest, BatchesFindTheNearestSolidColliderOfEachSegment)
{
    MakeScene();
    // This sphere spans y = 0.5 to 1.5, right in the path of the second segment, which runs from y
    // = 2 to -1.
    SphereCollider* trigger = AddTo<SphereCollider>(MakeObject("Trigger", Vector3f(3, 1, 0)));
    trigger->SetRadius(0.5f);
    trigger->SetIsTrigger(true);
    const RaycastSegment segments[] = {
        Down(0, 5, -1),               // the ball first
        Down(3, 2, -1),               // through the trigger to the floor
        Down(4, 2, 0.5f),             // stops short of the floor
        Down(4, 0, -1),               // starts on the floor's top face: it touches
        Down(-4, 0.5f, 0.5f - 1e-7f), // too short to cast
        Down(20, 1, -1),              // beside everything
    };
    // One slot per segment, as each segment yields at most its nearest hit.
    RaycastBatchHit hits[6];
    const size_t found = raycaster.BatchIntersect(segments, 6, hits, 0xFFFFFFFFu, false);
    // Segments 0, 1 and 3 hit. Their results are packed at the front of the array in segment
    // order, with no gap for a miss, so only the first three slots may be read.
    ASSERT_EQ(found, 3u);
    EXPECT_EQ(hits[0].segmentIndex, 0);
    // The top of the ball: centre at 3 plus radius 0.5.
    EXPECT_NEAR(hits[0].hit.point.y, 3.5f, 1e-4f);
    EXPECT_NEAR(hits[0].hit.normal.y, 1.0f, 1e-4f);
    EXPECT_EQ(hits[0].hit.colliderInstanceID, ball->GetInstanceID());
    EXPECT_EQ(hits[0].hit.bodyInstanceID, ball->GetInstanceID()) << "no body: the collider twice";
    EXPECT_EQ(hits[1].segmentIndex, 1);
    EXPECT_EQ(hits[1].hit.colliderInstanceID, floor->GetInstanceID()) << "the trigger is passed through";
    EXPECT_NEAR(hits[1].hit.point.y, 0.0f, 1e-4f);
    // Down gave all six segments the index 0, so this 3 is the segment's place in the batch and
    // not the index it carries.
    EXPECT_EQ(hits[2].segmentIndex, 3);

    // By layer: the ball's layer left out.
    ball->GetGameObject()->SetLayer(9);
    // The mask has every bit but 9. With a count of 1 only the first segment is cast, and it now
    // passes the ball and ends on the floor.
    ASSERT_EQ(raycaster.BatchIntersect(segments, 1, hits, ~(1u << 9), false), 1u);
    EXPECT_EQ(hits[0].hit.colliderInstanceID, floor->GetInstanceID());

    RaycastInterfaceHit single;
    // The single cast takes a direction and a length: from y = 5 it could reach y = -5, and it
    // meets the ball on the way.
    ASSERT_TRUE(raycaster.Raycast(Vector3f(0, 5, 0), Vector3f(0, -1, 0), 10.0f, 0xFFFFFFFFu, single));
    EXPECT_EQ(single.colliderInstanceID, ball->GetInstanceID());
    EXPECT_FALSE(raycaster.Raycast(Vector3f(20, 5, 0), Vector3f(0, -1, 0), 10.0f, 0xFFFFFFFFu, single));
}

TEST_F(RaycasterTest, BodiesNameTheirCollidersAndStaticsOnlyLeavesThemOut)
{
    MakeScene();
    // With a body on the ball's object the hit carries two different IDs, the collider's and the
    // body's, where a collider without a body gives its own for both.
    Rigidbody* body = AddTo<Rigidbody>(ball->GetGameObject());
    ASSERT_NE(body, nullptr);
    const RaycastSegment segment = Down(0, 5, -1);
    RaycastBatchHit hit;
    ASSERT_EQ(raycaster.BatchIntersect(&segment, 1, &hit, 0xFFFFFFFFu, false), 1u);
    EXPECT_EQ(hit.hit.colliderInstanceID, ball->GetInstanceID());
    EXPECT_EQ(hit.hit.bodyInstanceID, body->GetInstanceID());
    // The last argument is now true, so the same segment skips the ball and goes on to the floor,
    // whose object has no body.
    ASSERT_EQ(raycaster.BatchIntersect(&segment, 1, &hit, 0xFFFFFFFFu, true), 1u);
    EXPECT_EQ(hit.hit.colliderInstanceID, floor->GetInstanceID()) << "the body's ball is not static";
}

// A batch spread over more colliders than one query holds still tests every one of them.
TEST_F(RaycasterTest, ABatchOverMoreCollidersThanAQueryHoldsMissesNone)
{
    // Deliberately above the limit, whatever its value, so that one query cannot hold all the
    // boxes the batch covers.
    const int boxes = int(PhysicsRaycaster::kMaxCandidates) + 44;
    std::vector<RaycastSegment> segments;
    for (int i = 0; i < boxes; ++i)
    {
        // Boxes of width 1 placed 2 apart leave gaps between them, so each segment can hit only
        // its own box and a box left out shows as a missing hit.
        AddTo<BoxCollider>(MakeObject("Box", Vector3f(2.0f * float(i), 0, 0)));
        segments.push_back(
            RaycastSegment{i, Vector3f(2.0f * float(i), 2, 0), Vector3f(2.0f * float(i), -2, 0)});
    }
    std::vector<RaycastBatchHit> hits(segments.size());
    EXPECT_EQ(raycaster.BatchIntersect(segments.data(), segments.size(), hits.data(), 0xFFFFFFFFu, false),
              segments.size());
    // The last slot is filled only if no segment missed; the point is the top of a box of height 1
    // centred at y = 0.
    EXPECT_NEAR(hits.back().hit.point.y, 0.5f, 1e-4f);
}

// Run under ThreadSanitizer too: seven workers cast the same batches at once.
TEST_F(RaycasterTest, WorkersCastAtOnceAndAgreeWithOneThread)
{
    MakeScene();
    std::vector<RaycastSegment> segments;
    // x runs from -2 to 1.98, so the middle rays meet the ball and the outer ones pass it to the
    // floor. The workers thus have both kinds of hit to agree on.
    for (int i = 0; i < 200; ++i)
        segments.push_back(Down(-2.0f + 0.02f * float(i), 5, -1, i));
    std::vector<RaycastBatchHit> alone(segments.size());
    // The result of one thread, taken before any job starts, is the reference for all the jobs.
    const size_t expected =
        raycaster.BatchIntersect(segments.data(), segments.size(), alone.data(), ~0u, false);
    ASSERT_GT(expected, 0u);

    // What one job reads and writes. The raycaster and the segments are shared but only read,
    // through const pointers; each job has its own hits and count, so the jobs need no lock.
    struct Work
    {
        const PhysicsRaycaster* raycaster;
        const std::vector<RaycastSegment>* segments;
        std::vector<RaycastBatchHit> hits;
        size_t found = 0;
    };
    // The jobs get addresses of these elements, so the vector has its final size here and must not
    // grow until the group is complete. There are 28 jobs for 7 workers, which keeps several
    // casting at once.
    std::vector<Work> work(28, Work{&raycaster, &segments, {}, 0});
    JobScheduler scheduler(7, kJobSchedulerGroupCount);
    const int group = scheduler.OpenGroup(int(work.size()));
    for (Work& w : work)
        scheduler.EnqueueJob(
            group,
            [](void* data)
            {
                // The lambda captures nothing; all it needs comes through the data pointer.
                Work& w = *static_cast<Work*>(data);
                w.hits.resize(w.segments->size());
                w.found = w.raycaster->BatchIntersect(w.segments->data(), w.segments->size(), w.hits.data(),
                                                      ~0u, false);
                return 0;
            },
            &w, nullptr);
    // The results may be read only after this wait, since until then workers may still be writing
    // them.
    scheduler.CompleteGroup(group);
    for (const Work& w : work)
    {
        ASSERT_EQ(w.found, expected);
        for (size_t i = 0; i < expected; ++i)
        {
            EXPECT_EQ(w.hits[i].segmentIndex, alone[i].segmentIndex);
            // Compared without a tolerance: the same segment over the same scene must give the
            // same point on whichever thread it runs.
            EXPECT_EQ(w.hits[i].hit.point, alone[i].hit.point);
        }
    }
}

// Particles falling on the floor through the kit's ray casts, each quality at its own cadence of
// batches.
TEST_F(RaycasterTest, ParticlesBounceOffTheKitsColliders)
{
    MakeScene();
    CountingRaycast counting;
    // The particles find their ray casts through this global setting. The earlier one is kept so
    // that it can be put back at the end.
    IRaycast* previous = SetIRaycast(&counting);
    const struct
    {
        int quality;
        const char* name;
    } rows[] = {{kParticleCollisionHigh, "High"},
                {kParticleCollisionMedium, "Medium"},
                {kParticleCollisionLow, "Low"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // One unit above the floor, and far enough along x to stay clear of the ball.
        GameObject* object = MakeObject("Sparks", Vector3f(2, 1, 0));
        std::string error;
        ASSERT_NE(AddComponentByName(*object, "ParticleSystem", error), nullptr) << error;
        ParticleSystem& system =
            *static_cast<ParticleSystem*>(object->FindComponentOfExactClass(ParticleSystem::kClassID));
        system.GetSettings().moveWithTransform = false;
        system.GetInitialModule().gravityModifier = 1.0f;
        system.GetInitialModule().startSpeed = MakeScalarMinMaxCurve(0.5f);
        // At 30 a second, the 40 frames of 0.02 s (0.8 s) emit about 24 particles. A free fall of
        // 0.8 s at 9.81 is some 3.1 units, so the early ones would be well below the floor if
        // nothing stopped them.
        system.GetEmissionModule().rate = MakeScalarMinMaxCurve(30.0f);
        CollisionModule& collision = system.GetCollisionModule();
        collision.enabled = true;
        collision.type = kParticleCollisionWorld;
        collision.quality = row.quality;
        collision.bounce = 0.5f;
        system.Play();
        const int before = counting.batches.load();
        std::vector<int> castingFrames;
        // Starts at the emitter's height and keeps the lowest point of all frames, so a particle
        // that dips through the floor and comes back is still noticed.
        float lowest = 1.0f;
        for (int frame = 1; frame <= 40; ++frame)
        {
            const int start = counting.batches.load();
            ParticleUpdateFrame update;
            update.deltaTime = 0.02f;
            update.raycastBudget = 256;
            ParticleSystem::BeginUpdateAll(update);
            ParticleSystem::EndUpdateAll();
            // Read after EndUpdateAll, when the frame's update is done. A frame is listed once
            // however many batches it asked for.
            if (counting.batches.load() != start)
                castingFrames.push_back(frame);
            const ParticleArrays& particles = system.GetParticles();
            for (size_t i = 0; i < particles.GetParticleCount(); ++i)
                lowest = std::min(lowest, particles.position[i].y);
        }
        EXPECT_GT(counting.batches.load(), before);
        // Low may cast only on every fifth frame: 5, 10 and so on up to 40.
        if (row.quality == kParticleCollisionLow)
            for (int frame : castingFrames)
                EXPECT_EQ(frame % 5, 0) << frame;
        else
        {
            ASSERT_FALSE(castingFrames.empty());
            // Counts the frames from the first casting one to 40. If that is frame 2, there must
            // be 41 - 2 = 39 entries, and a single skipped frame makes the count too small.
            EXPECT_EQ(castingFrames.size(), size_t(41 - castingFrames.front()))
                << "every frame from the first with particles on";
        }
        // Medium and Low keep the planes their rays found; High keeps none.
        EXPECT_EQ(collision.GetPlaneCache().GetEntryCount() > 0, row.quality != kParticleCollisionHigh);
        // Low's cache serves cells its rays have seen; a particle landing in another one may pass.
        if (row.quality != kParticleCollisionLow)
        {
            EXPECT_GE(lowest, -0.05f) << "no particle falls through the floor";
        }
        // The update runs over all systems at once, so one left alive would add its batches to the
        // counts of the next row.
        system.Stop();
        system.Clear();
        DestroyObjectImmediate(object);
    }
    // The counting object is local to this test, so the global setting must stop pointing at it
    // before the test returns.
    SetIRaycast(previous);
}
