// Births in sub-emitters, fast-forward and prewarm.
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Particles/Modules/RotationModule.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "tests/Particles/ParticleTestFixture.h"

#include <cmath>

namespace
{
// Particles standing still where they are born, without the shape's spread.
void MakeStill(ParticleSystem& system, float lifetime)
{
    // With moveWithTransform off, stored positions are world positions, so a test can compare them
    // directly with the place where the parent stood.
    system.GetSettings().moveWithTransform = false;
    system.GetShapeModule().enabled = false;
    system.GetInitialModule().startSpeed = MakeScalarMinMaxCurve(0.0f);
    system.GetInitialModule().startLifetime = MakeScalarMinMaxCurve(lifetime);
    // The cap stays far above the largest burst used here, 2000 particles; otherwise a count would
    // show the cap instead of the births.
    system.GetInitialModule().maxNumParticles = 100000;
}

// No rate, one burst of count at time 0.
void MakeBurstOnly(ParticleSystem& system, int count)
{
    system.GetEmissionModule().rate = MakeScalarMinMaxCurve(0.0f);
    system.GetEmissionModule().burstCount = 1;
    system.GetEmissionModule().burstTime[0] = 0.0f;
    // The count is stored in 16 bits, so it has to stay within 65535.
    system.GetEmissionModule().burstParticleCount[0] = uint16_t(count);
}

// Still particles of the lifetime from one burst of count.
ParticleSystem& MakeStillBurst(ParticleSystem& system, float lifetime, int count)
{
    MakeStill(system, lifetime);
    MakeBurstOnly(system, count);
    return system;
}

// Still particles of 5 s emitted at 20 a second.
ParticleSystem& MakeTrail(ParticleSystem& system)
{
    MakeStill(system, 5.0f);
    system.GetEmissionModule().rate = MakeScalarMinMaxCurve(20.0f);
    return system;
}

// Newborn particles may still sit in the staging storage after an update, so a test that asks how
// many were born adds both stores.
size_t AllParticles(ParticleSystem& system)
{
    return system.GetParticleCount() + system.GetStagingParticles().GetParticleCount();
}
} // namespace

TEST_F(ParticleSystemTest, ADeathBurstAppearsWhereTheParticleDied)
{
    ParticleSystem& parent = MakeStillBurst(MakeSystem("Rocket"), 0.1f, 1);
    TransformOf(parent).SetPosition(Vector3f(3, 2, 0));
    ParticleSystem& burst = MakeStillBurst(MakeSystem("Burst"), 1.0f, 10);
    // Stopped and emptied first, so that the ten particles and the playing state checked below can
    // only come from the parent's death event.
    burst.Stop();
    burst.Clear();
    parent.GetSubModule().enabled = true;
    // Only the second death slot is set; the first stays null and must not hide it.
    parent.GetSubModule().subEmitterDeath1 = PPtr<ParticleSystem>(&burst);
    parent.Play();
    Frame(0.02f);
    ASSERT_EQ(parent.GetParticleCount(), 1u);
    EXPECT_EQ(parent.GetSubEmitterTable(kSubEmitterDeath).size(), 0u) << "freed after the update";
    // A life of 0.1 s is about five frames of 0.02, and the bound of six more leaves room for
    // rounding. Leaving the loop in the frame of the death means the burst is checked while its
    // particles, which live 1 s, are all still there.
    for (int frame = 0; frame < 6 && parent.GetParticleCount() > 0; ++frame)
        Frame(0.02f);
    ASSERT_EQ(parent.GetParticleCount(), 0u);
    ASSERT_EQ(burst.GetParticleCount(), 10u) << "the second slot alone is a list of one";
    EXPECT_TRUE(burst.IsPlaying()) << "a sub-emitter starts with its first event";
    for (size_t i = 0; i < 10; ++i)
    {
        EXPECT_NEAR(burst.GetParticles().position[i].x, 3.0f, 1e-3f);
        EXPECT_NEAR(burst.GetParticles().position[i].y, 2.0f, 1e-3f);
    }
    // It emits only through its parent.
    Frames(5, 0.02f);
    EXPECT_EQ(burst.GetParticleCount(), 10u);
}

// Each update takes the sub-emitters' settings afresh, also when it reuses the last one's table.
TEST_F(ParticleSystemTest, SubEmittersChangedBetweenUpdatesBirthWithTheirNewSettings)
{
    ParticleSystem& parent = MakeStillBurst(MakeSystem("Rocket"), 0.05f, 1);
    ParticleSystem& first = MakeSystem("First");
    ParticleSystem& second = MakeSystem("Second");
    SubModule& module = parent.GetSubModule();
    module.enabled = true;
    struct Case
    {
        // These two fill the death slots in order; a null pointer leaves its slot empty.
        ParticleSystem* death;
        ParticleSystem* death1;
        int secondBurst;
        size_t firstBorn, secondBorn;
    };
    // The parent has one particle, so each round brings one death and each named system births its
    // burst once. In the first row that is 4 from the first and 2 from the second; in the next
    // only the second is named, with 3.
    const Case cases[] = {
        {&first, &second, 2, 4, 2},
        {&second, nullptr, 3, 0, 3}, // one entry fewer, and slot 0 names another system
        {&first, &second, 5, 4, 5},
    };
    for (const Case& c : cases)
    {
        // Both systems are reset, also the one a row leaves out: a round lasts 0.12 s and the
        // particles live 1 s, so the 4 from the first row would otherwise be counted again where 0
        // is expected.
        for (ParticleSystem* sub : {&first, &second})
        {
            MakeStill(*sub, 1.0f);
            sub->Stop();
            sub->Clear();
        }
        MakeBurstOnly(first, 4);
        MakeBurstOnly(second, c.secondBurst);
        module.subEmitterDeath = PPtr<ParticleSystem>(c.death);
        module.subEmitterDeath1 = PPtr<ParticleSystem>(c.death1);
        parent.Play();
        // Six frames make 0.12 s, more than twice the parent's life of 0.05 s but far less than
        // the 1 s its sub-emitters' particles live.
        for (int frame = 0; frame < 6; ++frame)
            Frame(0.02f);
        ASSERT_EQ(parent.GetParticleCount(), 0u);
        EXPECT_EQ(first.GetParticleCount(), c.firstBorn);
        EXPECT_EQ(second.GetParticleCount(), c.secondBorn);
    }
}

TEST_F(ParticleSystemTest, AThreadedUpdateKeepsAtMost1024EventsSimulateAll)
{
    // With 2000 particles of the same age, all deaths fall into a single update, which is what it
    // takes to exceed the limit of 1024 events.
    ParticleSystem& parent = MakeStillBurst(MakeSystem("Swarm"), 0.05f, 2000);
    // A burst of one makes the number of sparks equal to the number of events that were kept.
    ParticleSystem& sub = MakeStillBurst(MakeSystem("Sparks"), 1.0f, 1);
    parent.GetSubModule().enabled = true;
    parent.GetSubModule().subEmitterDeath = PPtr<ParticleSystem>(&sub);
    parent.Play();
    // The first frame stops short of the 0.05 s life, so nobody has died yet; the second takes the
    // whole swarm past it at once.
    Frame(0.03f);
    ASSERT_EQ(parent.GetParticleCount(), 2000u);
    Frame(0.06f);
    ASSERT_EQ(parent.GetParticleCount(), 0u);
    EXPECT_EQ(AllParticles(sub), 1024u) << "the rest of the events were dropped";

    // The sparks of the first half live 1 s and would add to the second count, so they go before
    // the parent is started again.
    sub.Clear();
    parent.Stop();
    parent.Clear();
    parent.Play();
    // Without a restart the call goes on from the Play above, and its 0.1 s cover both the burst
    // at time 0 and the deaths at 0.05 s.
    parent.Simulate(0.1f, false);
    EXPECT_EQ(parent.GetParticleCount(), 0u);
    EXPECT_EQ(AllParticles(sub), 2000u) << "nothing dropped in an immediate update";
}

TEST_F(ParticleSystemTest, FastForwardKeepsOnlyTheVisibleHistory)
{
    ParticleSystem& system = MakeSystem();
    system.GetSettings().looping = false;
    system.GetSettings().lengthInSec = 5.0f;
    system.GetInitialModule().startLifetime = MakeScalarMinMaxCurve(2.0f);
    // Emission ends at 5 s and the last particle dies by 7 s, so at 8 s there is nothing left to
    // show.
    system.Simulate(8.0f, true);
    EXPECT_EQ(system.GetParticleCount(), 0u) << "everything would be over";
    EXPECT_FALSE(system.IsPlaying());

    float time = 0.0f;
    // Particles live 2 s, so only those born after second 4 can still be seen at second 6. The
    // call moves the loop time to 4 and hands back the 2 s left to simulate; the tolerances are
    // just over one step of 0.02.
    ASSERT_TRUE(system.PrepareFastForward(time, 6.0f));
    EXPECT_NEAR(time, 2.0f, 0.021f);
    EXPECT_NEAR(system.GetState().loopTime, 4.0f, 0.021f);
    system.Simulate(6.0f, true);
    // From loop time 4 to the end at 5: one second of emission.
    EXPECT_NEAR(double(system.GetParticleCount()), 10.0, 1.0);
    EXPECT_FALSE(system.IsPlaying()) << "left paused";
    // The start lifetime less the remaining lifetime is the age, and no survivor may be older than
    // the 2 s of history.
    for (size_t i = 0; i < system.GetParticleCount(); ++i)
        EXPECT_LE(system.GetParticles().startLifetime[i] - system.GetParticles().lifetime[i], 2.0f + 1e-3f);

    // A looping system has no end, so the huge time below cannot be answered with "everything
    // would be over" as the 8 s were.
    system.GetSettings().looping = true;
    LogCapture log;
    // Around 1e9 neighbouring floats lie 64 apart, so adding a step of 0.02 s would not change the
    // time at all. The call has to give up with one message and leave the system empty.
    system.Simulate(1e9f, true);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message,
              "Precision issue while prewarming particle system - 'Duration' or 'Start "
              "Lifetime' is likely a too large value.");
    EXPECT_EQ(system.GetParticleCount(), 0u);
}

// A restarting fast-forward spends the start delay first: of 3 seconds, a delay of 1 leaves 2
// seconds of emission; a delay of 5 leaves no emission and 2 seconds of delay still to wait.
TEST_F(ParticleSystemTest, AFastForwardSpendsTheStartDelayFirst)
{
    const struct
    {
        float delay;
        double particles;
        float remainingDelay;
    } rows[] = {{1.0f, 20.0, 0.0f}, {5.0f, 0.0, 2.0f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.delay);
        ParticleSystem& system = MakeSystem("Delayed");
        // A life of 10 s outlasts the 3 s simulated, so the count equals the births: 2 s of
        // emission at ten a second give 20.
        MakeStill(system, 10.0f);
        system.GetSettings().startDelay = row.delay;
        system.Simulate(3.0f, true);
        EXPECT_NEAR(double(system.GetParticleCount()), row.particles, 1.0);
        EXPECT_FLOAT_EQ(system.GetState().remainingDelay, row.remainingDelay);
        EXPECT_FALSE(system.IsPlaying()) << "left paused";
        system.GetGameObject()->Deactivate();
    }
}

TEST_F(ParticleSystemTest, PrewarmSimulatesTheLongestLifetimeFromLoopTimeZero)
{
    ParticleSystem& system = MakeSystem();
    system.GetSettings().lengthInSec = 1.0f;
    system.GetSettings().prewarm = true;
    system.GetInitialModule().startLifetime = MakeScalarMinMaxCurve(3.0f);
    float time = 0.0f;
    // No time is asked for, yet 3 s come back: prewarming needs one full lifetime of history. That
    // is three whole loops of 1 s, so the history starts at loop time 0.
    ASSERT_TRUE(system.PrepareFastForward(time, 0.0f));
    EXPECT_NEAR(time, 3.0f, 1e-4f);
    EXPECT_EQ(system.GetState().loopTime, 0.0f);

    // A huge lifetime no longer loops adding the length: one fmod, then the precision check.
    system.GetInitialModule().startLifetime.scalar = 1e9f;
    LogCapture log;
    EXPECT_FALSE(system.PrepareFastForward(time, 0.0f));
    EXPECT_EQ(log.Entries().size(), 1u);
    // The usable lifetime has to be back before Play, which prewarms by itself and would otherwise
    // meet the precision check again.
    system.GetInitialModule().startLifetime = MakeScalarMinMaxCurve(3.0f);

    // Stopped and emptied, the system starts from nothing, so the particles counted after Play are
    // those of the prewarm.
    system.Stop();
    system.Clear();
    system.Play();
    EXPECT_NEAR(double(system.GetParticleCount()), 30.0, 2.0) << "three seconds at ten a second";
    // Three whole loops bring the loop time back to where it began; unlike Simulate, the prewarm
    // leaves the system playing.
    EXPECT_EQ(system.GetState().loopTime, 0.0f);
    EXPECT_TRUE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, SubEmitterChainsCountAndCyclesEnd)
{
    ParticleSystem& a = MakeSystem("A");
    ParticleSystem& b = MakeSystem("B");
    a.GetInitialModule().startLifetime = MakeScalarMinMaxCurve(2.0f);
    b.GetInitialModule().startLifetime = MakeScalarMinMaxCurve(3.0f);
    a.GetSubModule().enabled = true;
    a.GetSubModule().subEmitterDeath = PPtr<ParticleSystem>(&b);
    // The argument is the system's own lifetime, to which the chain adds the 3 s of its death
    // sub-emitter: 2 + 3 = 5.
    EXPECT_FLOAT_EQ(a.GetLongestSubEmitterChainLifetime(2.0f), 5.0f);
    float time = 0.0f;
    a.GetSettings().looping = false;
    // Of the 6 s asked for, only the last 5 can still matter: a particle lives 2 s and those born
    // at its death another 3.
    ASSERT_TRUE(a.PrepareFastForward(time, 6.0f));
    EXPECT_NEAR(time, 5.0f, 0.021f) << "the chain's history";

    // A -> B -> A: each system counted once.
    b.GetSubModule().enabled = true;
    b.GetSubModule().subEmitterBirth = PPtr<ParticleSystem>(&a);
    // Following the cycle without remembering the systems already met would never end; the sum
    // stays 5 because the first system is not added again.
    EXPECT_FLOAT_EQ(a.GetLongestSubEmitterChainLifetime(2.0f), 5.0f);
    a.GetSettings().looping = true;
    // The simulation too must come back from the cycle, not only the lifetime sum.
    a.Simulate(1.0f, true);
    EXPECT_GT(a.GetParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, BirthSubEmittersFollowTheirOwnRate)
{
    ParticleSystem& parent = MakeStillBurst(MakeSystem("Comet"), 1.0f, 1);
    ParticleSystem& trail = MakeTrail(MakeSystem("Trail"));
    parent.GetSubModule().enabled = true;
    parent.GetSubModule().subEmitterBirth = PPtr<ParticleSystem>(&trail);
    parent.Play();
    // The trail's particles live 5 s, so none is lost in this half second. A frame is worth 0.02 *
    // 20 = 0.4 of a particle, so fractions have to carry over from frame to frame.
    Frames(25, 0.02f);
    // Half a second of life at 20 a second.
    EXPECT_NEAR(double(AllParticles(trail)), 10.0, 1.0);
    EXPECT_EQ(parent.GetParticles().GetEmitAccumulatorCount(), 1);

    // A start delay longer than the parent's life: nothing.
    trail.Clear();
    // The 2 s delay is counted against the age of the parent's particle, which lives 1 s and
    // reaches only 0.5 s in these frames.
    trail.GetSettings().startDelay = 2.0f;
    parent.Stop();
    parent.Clear();
    parent.Play();
    Frames(25, 0.02f);
    EXPECT_EQ(AllParticles(trail), 0u);
}

TEST_F(ParticleSystemTest, TheSubModuleListsTheReferencesThatResolve)
{
    ParticleSystem& parent = MakeSystem("Parent");
    ParticleSystem& a = MakeSystem("A");
    ParticleSystem& b = MakeSystem("B");
    ParticleSystem& gone = MakeSystem("Gone");
    SubModule& module = parent.GetSubModule();
    module.subEmitterBirth1 = PPtr<ParticleSystem>(&a);
    module.subEmitterCollision = PPtr<ParticleSystem>(&gone);
    module.subEmitterCollision1 = PPtr<ParticleSystem>(&b);
    module.subEmitterDeath = PPtr<ParticleSystem>(&b);
    module.subEmitterDeath1 = PPtr<ParticleSystem>(&a);
    // Destroyed only after it was assigned, so the slot is set but its reference no longer
    // resolves.
    DestroyObjectImmediate(gone.GetGameObject());

    // Two entries are enough, since each kind of event has two slots.
    ParticleSystem* out[2] = {};
    EXPECT_EQ(module.GetBirthEmitters(out), 1) << "a null first slot with a set second";
    EXPECT_EQ(out[0], &a);
    EXPECT_EQ(module.GetCollisionEmitters(out), 1) << "a destroyed system is left out";
    EXPECT_EQ(out[0], &b);
    ASSERT_EQ(module.GetDeathEmitters(out), 2);
    EXPECT_EQ(out[0], &b);
    EXPECT_EQ(out[1], &a);
    EXPECT_EQ(module.GetSubEmitterCount(kSubEmitterCollision), 1);
    // An event type that does not exist has no sub-emitters; it must give 0 instead of reading
    // some other slots.
    EXPECT_EQ(module.GetSubEmitterCount(7), 0);

    dynamic_array<ParticleSystem*> list(MemoryLabel::DynamicArray);
    // The list starts with a stale entry to show that the call replaces the contents. Order is
    // birth, collision, death, and a system named for two events is listed twice.
    list.push_back(&parent);
    ASSERT_EQ(module.GetSubEmitters(list), 4);
    const ParticleSystem* const expected[] = {&a, &b, &b, &a};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(list[i], expected[i]) << i;
}

// Only the second birth slot set: the one entry of the table, with accumulator array 0. A
// looping sub-emitter births over the parent's whole life, one that does not only over its
// duration.
TEST_F(ParticleSystemTest, ABirthSubEmitterEmitsForItsDurationOrTheWholeLife)
{
    // At 20 a second the looping trail births 20 over the parent's 1 s, the other 5 in its own
    // 0.25 s.
    const struct
    {
        bool looping;
        double born;
    } rows[] = {{true, 20.0}, {false, 5.0}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.looping ? "looping" : "a quarter second");
        ParticleSystem& parent = MakeStillBurst(MakeSystem("Comet"), 1.0f, 1);
        ParticleSystem& trail = MakeTrail(MakeSystem("Trail"));
        trail.GetSettings().looping = row.looping;
        trail.GetSettings().lengthInSec = 0.25f;
        parent.GetSubModule().enabled = true;
        parent.GetSubModule().subEmitterBirth1 = PPtr<ParticleSystem>(&trail);
        parent.Play();
        // These 1.2 s outlast the parent's particle but not the trail's, which live 5 s, so every
        // birth is still counted.
        Frames(60, 0.02f);
        EXPECT_EQ(parent.GetParticleCount(), 0u);
        EXPECT_NEAR(double(AllParticles(trail)), row.born, 1.0);
        EXPECT_EQ(parent.GetParticles().GetEmitAccumulatorCount(), 1);
        parent.GetGameObject()->Deactivate();
        trail.GetGameObject()->Deactivate();
    }
}

TEST_F(ParticleSystemTest, ProceduralAndSteppedFastForwardsAgree)
{
    auto make = [&](const char* name)
    {
        ParticleSystem& system = MakeSystem(name);
        // Both systems share the seed and all settings, so particle i of one can be compared with
        // particle i of the other.
        system.GetSettings().randomSeed = 5;
        system.GetInitialModule().startLifetime = MakeScalarMinMaxCurve(5.0f);
        system.GetInitialModule().startSpeed = MakeScalarMinMaxCurve(2.0f);
        system.GetRotationModule().enabled = true;
        system.GetRotationModule().curve = MakeScalarMinMaxCurve(1.5f);
        system.GetVelocityModule().enabled = true;
        system.GetVelocityModule().x = MakeScalarMinMaxCurve(0.5f);
        system.GetVelocityModule().y = MakeScalarMinMaxCurve(0.0f);
        system.GetVelocityModule().z = MakeScalarMinMaxCurve(0.0f);
        return &system;
    };
    ParticleSystem& procedural = *make("Procedural");
    ParticleSystem& stepped = *make("Stepped");
    // Drawn stretched, a system is never simulated procedurally.
    RendererOf(stepped).SetRenderMode(kParticleRenderStretch);
    ASSERT_TRUE(procedural.IsProcedural());
    ASSERT_FALSE(stepped.IsProcedural());
    procedural.Simulate(2.0f, true);
    stepped.Simulate(2.0f, true);
    // Records show that the procedural path really ran; otherwise the comparison would set
    // stepping against stepping.
    EXPECT_FALSE(procedural.GetProceduralRecords().empty());
    ASSERT_EQ(procedural.GetParticleCount(), stepped.GetParticleCount());
    // About 20 particles are expected, 2 s at ten a second with none dying; the check keeps the
    // loop from passing on empty storages.
    ASSERT_GT(procedural.GetParticleCount(), 15u);
    for (size_t i = 0; i < procedural.GetParticleCount(); ++i)
    {
        SCOPED_TRACE(i);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(procedural.GetParticles().position[i][axis], stepped.GetParticles().position[i][axis],
                        1e-3f);
        EXPECT_NEAR(procedural.GetParticles().rotation[i], stepped.GetParticles().rotation[i], 1e-3f);
        EXPECT_NEAR(procedural.GetParticles().lifetime[i], stepped.GetParticles().lifetime[i], 1e-4f);
    }
}

// A procedural emission batch takes only the room maxNumParticles leaves: a burst of 10 with room
// for 4 records 4.
TEST_F(ParticleSystemTest, AProceduralBatchTakesOnlyTheRoomLeft)
{
    ParticleSystem& system = MakeSystem("Capped");
    MakeBurstOnly(system, 10);
    system.GetInitialModule().maxNumParticles = 4;
    system.GetInitialModule().startLifetime = MakeScalarMinMaxCurve(5.0f);
    ASSERT_TRUE(system.IsProcedural());
    system.Simulate(0.5f, true);
    ASSERT_EQ(system.GetProceduralRecords().size(), 1u);
    EXPECT_EQ(system.GetProceduralRecords()[0].count, 4);
    EXPECT_EQ(system.GetParticleCount(), 4u);
}

// An event ages with its parent's later sub-steps; its particles catch up in fixed steps of 0.02
// while the age allows: 0.05 s of waiting gives two steps (0.04 s of movement).
TEST_F(ParticleSystemTest, AnEventsParticlesCatchUpWithItsAge)
{
    ParticleSystem& parent = MakeStillBurst(MakeSystem("Rocket"), 0.01f, 1);
    ParticleSystem& sparks = MakeStillBurst(MakeSystem("Sparks"), 1.0f, 1);
    // Replaces the zero speed set by MakeStillBurst: at 1 unit a second, the distance moved equals
    // the time caught up.
    sparks.GetInitialModule().startSpeed = MakeScalarMinMaxCurve(1.0f);
    parent.GetSubModule().enabled = true;
    parent.GetSubModule().subEmitterDeath = PPtr<ParticleSystem>(&sparks);
    // The rocket's life of 0.01 s is shorter than this frame, yet it is still there afterwards, so
    // its death falls into the next one.
    Frame(0.02f);
    ASSERT_EQ(parent.GetParticleCount(), 1u);
    ASSERT_EQ(sparks.GetParticleCount(), 0u);
    // Three steps of 0.025: the rocket dies in the first, so its event waits 0.05 s.
    Frame(0.075f);
    EXPECT_EQ(parent.GetParticleCount(), 0u);
    ASSERT_EQ(sparks.GetParticleCount(), 1u);
    // The last 0.01 s of the wait is less than a step and is not moved; catching up the whole age
    // would give 0.05, which the tolerance tells apart.
    EXPECT_NEAR(sparks.GetParticles().position[0].z, 0.04f, 1e-5f);
}
