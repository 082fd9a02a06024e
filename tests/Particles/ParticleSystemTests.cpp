/*
 * Follows a particle system from its stored form through playing, stopping and deactivation to
 * culling. The tests take a system from MakeSystem, which is already playing, write into its
 * settings and modules directly, step it with Frame or Frames and then read its state, particle
 * count and place in the update list, where -1 means not listed. Whether a system can be simulated
 * in closed form decides if it may be culled. That answer is also stored in the state, so a module
 * change made behind the system's back has to be followed by a refresh.
 */
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/ColorModule.h"
#include "Runtime/Particles/Modules/ForceModule.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/Modules/UVModule.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Services/TimeManager.h"
#include "tests/Particles/ParticleTestFixture.h"

#include <iterator>
#include <string>
#include <vector>

TEST_F(ParticleSystemTest, TheStreamHoldsTheSettingsThenTheSixteenModulesInOrder)
{
    ParticleSystem& system = MakeSystem();
    TypeTree tree;
    BuildObjectTypeTree(system, tree, 0);
    std::vector<std::string> names, types;
    for (const TypeTree& child : tree.m_Children)
    {
        names.push_back(child.m_Name);
        types.push_back(child.m_Type);
    }
    // The order is part of the stored format. The game object and eight settings take indices 0 to
    // 8, and the sixteen modules follow at 9 to 24; the loop and the advance by 9 below rely on
    // that.
    const std::vector<std::string> expected = {"m_GameObject",
                                               "lengthInSec",
                                               "startDelay",
                                               "speed",
                                               "randomSeed",
                                               "looping",
                                               "prewarm",
                                               "playOnAwake",
                                               "moveWithTransform",
                                               "InitialModule",
                                               "ShapeModule",
                                               "EmissionModule",
                                               "SizeModule",
                                               "RotationModule",
                                               "ColorModule",
                                               "UVModule",
                                               "VelocityModule",
                                               "ForceModule",
                                               "ExternalForcesModule",
                                               "ClampVelocityModule",
                                               "SizeBySpeedModule",
                                               "RotationBySpeedModule",
                                               "ColorBySpeedModule",
                                               "CollisionModule",
                                               "SubModule"};
    EXPECT_EQ(names, expected);
    for (size_t i = 9; i < types.size(); ++i)
        EXPECT_EQ(types[i], names[i]) << "a module's node is named and typed after its class";
    auto initial = tree.m_Children.begin();
    std::advance(initial, 9);
    // Every module seems alike from outside, so the first one is opened to see that its enabled
    // flag leads its data.
    EXPECT_EQ(initial->m_Children.front().m_Name, "enabled");
}

TEST_F(ParticleSystemTest, ARoundTripKeepsEveryModulesSettings)
{
    ParticleSystem& source = MakeSystem("Source");
    source.GetSettings().lengthInSec = 3.0f;
    source.GetSettings().randomSeed = 99;
    source.GetSettings().moveWithTransform = false;
    source.GetInitialModule().maxNumParticles = 321;
    // Set against what is expected after reading: the flag does not survive the trip, and the copy
    // comes back enabled.
    source.GetInitialModule().enabled = false;
    source.GetInitialModule().startSpeed.minMaxState = kMinMaxCurveTwoScalars;
    source.GetEmissionModule().burstCount = 2;
    source.GetEmissionModule().burstTime[1] = 1.5f;
    source.GetColorModule().enabled = true;
    source.GetColorModule().gradient.maxColor = ColorRGBA32(1, 2, 3, 4);
    source.GetUVModule().enabled = true;
    source.GetUVModule().tilesX = 4;
    source.GetVelocityModule().z.scalar = 7.0f;
    source.GetForceModule().randomizePerFrame = true;
    source.GetShapeModule().angle = 12.0f;
    // Refers to the source itself, so the copy must end up with a reference to the source and not
    // to itself. The comparison goes by instance ID.
    source.GetSubModule().subEmitterDeath = PPtr<ParticleSystem>(&source);

    dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
    WriteObjectToMemory(source, bytes, 0);
    ParticleSystem& copy = MakeSystem("Copy");
    ReadObjectFromMemory(copy, bytes, 0);
    EXPECT_EQ(copy.GetSettings().lengthInSec, 3.0f);
    EXPECT_EQ(copy.GetSettings().randomSeed, 99u);
    EXPECT_FALSE(copy.GetSettings().moveWithTransform);
    EXPECT_EQ(copy.GetInitialModule().maxNumParticles, 321);
    EXPECT_TRUE(copy.GetInitialModule().enabled) << "the initial module is always written as enabled";
    EXPECT_EQ(copy.GetInitialModule().startSpeed.minMaxState, kMinMaxCurveTwoScalars);
    EXPECT_EQ(copy.GetEmissionModule().burstCount, 2);
    EXPECT_EQ(copy.GetEmissionModule().burstTime[1], 1.5f);
    EXPECT_TRUE(copy.GetColorModule().enabled);
    EXPECT_EQ(copy.GetColorModule().gradient.maxColor, ColorRGBA32(1, 2, 3, 4));
    EXPECT_EQ(copy.GetUVModule().tilesX, 4);
    EXPECT_EQ(copy.GetVelocityModule().z.scalar, 7.0f);
    EXPECT_TRUE(copy.GetForceModule().randomizePerFrame);
    EXPECT_EQ(copy.GetShapeModule().angle, 12.0f);
    EXPECT_EQ(copy.GetSubModule().subEmitterDeath.GetInstanceID(), source.GetInstanceID());
    // The source's moveWithTransform was set to false, and a system simulated in world space
    // cannot be rebuilt in closed form.
    EXPECT_FALSE(copy.CheckProceduralSupport()) << "world simulation";

    dynamic_array<uint8_t> again(MemoryLabel::TempAlloc);
    WriteObjectToMemory(copy, again, 0);
    // Ends the test on different sizes, because std::equal below is given no end for the second
    // range and would read past it.
    ASSERT_EQ(again.size(), bytes.size());
    // The game object reference differs; everything after it is the same.
    EXPECT_TRUE(std::equal(bytes.begin() + 8, bytes.end(), again.begin() + 8));
}

TEST_F(ParticleSystemTest, ReadingClampsTheSettings)
{
    const struct
    {
        // Length is held between 0.1 and 100000, while delay and speed are cut at 0 from below.
        // The second row's delay of 2 and speed of 3 lie in range and come back unchanged.
        float length, delay, speed;
        float expectedLength, expectedDelay, expectedSpeed;
    } rows[] = {
        {0.05f, -1.0f, -2.0f, 0.1f, 0.0f, 0.0f},
        {200000.0f, 2.0f, 3.0f, 100000.0f, 2.0f, 3.0f},
    };
    for (const auto& row : rows)
    {
        ParticleSystem& source = MakeSystem("Source");
        // Writing into the settings struct applies no limits, so the source keeps the raw values
        // and the limits are checked on the copy that reads them.
        source.GetSettings().lengthInSec = row.length;
        source.GetSettings().startDelay = row.delay;
        source.GetSettings().speed = row.speed;
        dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
        WriteObjectToMemory(source, bytes, 0);
        ParticleSystem& copy = MakeSystem("Copy");
        ReadObjectFromMemory(copy, bytes, 0);
        EXPECT_FLOAT_EQ(copy.GetSettings().lengthInSec, row.expectedLength);
        EXPECT_FLOAT_EQ(copy.GetSettings().startDelay, row.expectedDelay);
        EXPECT_FLOAT_EQ(copy.GetSettings().speed, row.expectedSpeed);
    }
}

TEST_F(ParticleSystemTest, AddingASystemAddsItsRendererAndPlaysOnAwake)
{
    ParticleSystem& system = MakeSystem();
    ASSERT_NE(system.GetRenderer(), nullptr);
    EXPECT_EQ(system.GetRenderer()->GetMaterialCount(), 1);
    EXPECT_EQ(system.GetRenderer()->GetRendererType(), kRendererParticleSystem);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_GE(system.GetUpdateListIndex(), 0);
    system.EnsureRenderer();
    // The transform, the system and the one renderer added with it.
    EXPECT_EQ(system.GetGameObject()->GetComponentCount(), 3) << "no second renderer";
}

TEST_F(ParticleSystemTest, PlayOnAPlayingSystemRestartsTheLoopAndItsBursts)
{
    // The stopped flag outlives a restart, so each Play starts the loop over.
    ParticleSystem& system = MakeSystem();
    // Without a steady rate the count grows only through bursts, so every restart of the loop
    // shows up as exactly 7 more particles.
    system.GetEmissionModule().rate = MakeScalarMinMaxCurve(0.0f);
    system.GetEmissionModule().burstCount = 1;
    system.GetEmissionModule().burstParticleCount[0] = 7;
    Frames(10, 0.02f);
    EXPECT_EQ(system.GetParticleCount(), 7u);
    EXPECT_NEAR(system.GetState().loopTime, 0.2f, 1e-5f);
    // Play sets the loop time back to 0 but keeps the living particles, which is why the count
    // below is 14 and not 7.
    system.Play();
    EXPECT_EQ(system.GetState().loopTime, 0.0f);
    Frame(0.02f);
    EXPECT_EQ(system.GetParticleCount(), 14u) << "the burst at 0 fires again";

    // After Stop, Play twice: both restart.
    system.Stop();
    system.Play();
    Frame(0.02f);
    system.Play();
    Frame(0.02f);
    // 14 + 7 + 7: neither Stop nor Play clears particles, and both calls to Play let the burst at
    // 0 fire once more.
    EXPECT_EQ(system.GetParticleCount(), 28u);
}

TEST_F(ParticleSystemTest, ANonLoopingSystemPlaysOnceThenLeavesTheList)
{
    ParticleSystem& system = MakeSystem();
    system.GetSettings().looping = false;
    system.GetSettings().lengthInSec = 2.0f;
    // Short enough for the last particles to die within the 30 frames (0.9375 s) run after the
    // emission ends.
    system.GetInitialModule().startLifetime = MakeScalarMinMaxCurve(0.5f);
    // Frames of 1/32 s (two exact steps each): the loop ends in the 64th.
    Frames(63, 0.03125f);
    // 63 x 0.03125 = 1.96875 s, just short of the 2 s loop. 0.03125 is a power of two, so the sum
    // carries no rounding error and frame 64 lands on 2 exactly.
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_FALSE(system.GetState().stopEmitting);
    Frame(0.03125f);
    EXPECT_TRUE(system.GetState().stopEmitting) << "the step that reaches 2 s stops the emission";
    EXPECT_GT(system.GetParticleCount(), 0u);
    EXPECT_GE(system.GetUpdateListIndex(), 0) << "listed while particles live";
    Frames(30, 0.03125f);
    EXPECT_EQ(system.GetParticleCount(), 0u);
    // Playing ends with the last particle and not with the emission; in the same way the system
    // stays in the update list until nothing is left to move.
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.GetUpdateListIndex(), -1);
}

TEST_F(ParticleSystemTest, DeactivationClearsAndDelistsAndPlayWaitsForAnActiveObject)
{
    ParticleSystem& system = MakeSystem();
    Frames(20, 0.02f);
    ASSERT_GT(system.GetParticleCount(), 0u);
    // Deactivation drops the particles at once, unlike Stop, which lets them live out their time.
    system.GetGameObject()->Deactivate();
    EXPECT_EQ(system.GetParticleCount(), 0u);
    EXPECT_EQ(system.GetUpdateListIndex(), -1);
    system.Play();
    EXPECT_EQ(system.GetUpdateListIndex(), -1) << "ignored on an inactive object";
    system.GetGameObject()->Activate();
    // The Play on the inactive object was ignored and is not remembered; activation starts the
    // system through its play-on-awake setting.
    EXPECT_TRUE(system.IsPlaying()) << "play on awake again";
}

TEST_F(ParticleSystemTest, ProceduralSupportFollowsTheSettings)
{
    ParticleSystem& system = MakeSystem();
    // CheckProceduralSupport works the answer out from the modules as they are now, while
    // IsProcedural also takes in run-time changes and the render mode.
    EXPECT_TRUE(system.CheckProceduralSupport());
    EXPECT_TRUE(system.IsProcedural());
    system.GetForceModule().enabled = true;
    system.GetForceModule().randomizePerFrame = true;
    EXPECT_FALSE(system.CheckProceduralSupport());
    // Each obstacle is taken away before the next is set, so every failing check has one cause.
    // The force module stays enabled here: a constant force is allowed, one drawn anew every frame
    // is not.
    system.GetForceModule().randomizePerFrame = false;
    EXPECT_TRUE(system.CheckProceduralSupport());
    system.GetSubModule().enabled = true;
    EXPECT_FALSE(system.CheckProceduralSupport());
    system.GetSubModule().enabled = false;
    system.GetInitialModule().startLifetime.minMaxState = kMinMaxCurveTwoScalars;
    // A lifetime picked at random between two scalars is enough to rule the closed form out.
    EXPECT_FALSE(system.CheckProceduralSupport());
    system.GetInitialModule().startLifetime.minMaxState = kMinMaxCurveScalar;

    // Switching the emission at run time blocks it until a restart.
    system.SetEmissionEnabled(false);
    EXPECT_FALSE(system.IsProcedural());
    // Play alone is not what is tested: the system is stopped first, and the restart then lifts
    // the block left by the switched emission.
    system.Stop();
    system.Play();
    EXPECT_TRUE(system.IsProcedural());
    // A stretched system is never procedural.
    RendererOf(system).SetRenderMode(kParticleRenderStretch);
    EXPECT_FALSE(system.IsProcedural());
}

// Out of sight, a system simulated in closed form drops its particles and leaves the update; in
// sight again it is fast-forwarded over the time it was away.
TEST_F(ParticleSystemTest, OutOfSightAClosedFormSystemIsCulledAndComesBackWhereItWouldBe)
{
    // Culling measures the absence on the engine's clock, so the test installs a time manager
    // whose time it sets by hand: out of sight at 10, back at 12.
    TimeManager* time = CreateObjectFromCode<TimeManager>();
    SetManagerInTable(kTimeManagerSlot, time);
    time->SetTime(10.0);
    ParticleSystem& system = MakeSystem();
    system.GetSettings().randomSeed = 3;
    // Longer than the 2.6 s simulated in all, so no particle dies and the count depends on
    // emission alone.
    system.GetInitialModule().startLifetime = MakeScalarMinMaxCurve(5.0f);
    ASSERT_TRUE(system.IsProcedural());
    Frames(30, 0.02f);
    // Lets the queued render updates finish, since the renderer has to be in the scene for the
    // visibility calls below.
    CompletePendingRenderUpdates();
    ParticleSystemRenderer& renderer = RendererOf(system);
    ASSERT_TRUE(renderer.IsInScene());
    ASSERT_GT(system.GetParticleCount(), 0u);

    renderer.RendererBecameInvisible();
    EXPECT_TRUE(system.IsCulled());
    EXPECT_EQ(system.GetParticleCount(), 0u);
    EXPECT_LT(system.GetUpdateListIndex(), 0);
    // Culling leaves the play state alone: the system counts as playing although it has no
    // particles and is not updated.
    EXPECT_TRUE(system.IsPlaying());
    // Frames run while it is culled must neither emit nor bring particles back.
    Frames(10, 0.02f);
    EXPECT_EQ(system.GetParticleCount(), 0u);

    // Away 2 s after 0.6 s of playing: 2.6 s of 10 particles a second, 5 s lifetimes.
    time->SetTime(12.0);
    renderer.RendererBecameVisible();
    EXPECT_FALSE(system.IsCulled());
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_GE(system.GetUpdateListIndex(), 0);
    // (0.6 + 2) x 10 = 26. The tolerance leaves room for one particle more or less at the edges of
    // the time span.
    EXPECT_NEAR(double(system.GetParticleCount()), 26.0, 1.5);

    renderer.RendererBecameInvisible();
    system.Play();
    EXPECT_TRUE(system.IsCulled());
    EXPECT_LT(system.GetUpdateListIndex(), 0) << "playing while culled stays culled";
    // Brings the system back into sight, so the next call that hides it is a real change.
    renderer.RendererBecameVisible();

    // Systems the closed form cannot rebuild are never culled.
    system.GetCollisionModule().enabled = true;
    // The state holds a stored answer that a direct write to a module does not update. Without
    // this refresh the culling below would go by the old one.
    system.GetState().proceduralSupport = system.CheckProceduralSupport();
    renderer.RendererBecameInvisible();
    EXPECT_FALSE(system.IsCulled());
    system.GetCollisionModule().enabled = false;
    // Support is restored first, so the stretched render mode is the one thing left that can
    // prevent culling.
    system.GetState().proceduralSupport = system.CheckProceduralSupport();
    renderer.SetRenderMode(kParticleRenderStretch);
    renderer.RendererBecameInvisible();
    EXPECT_FALSE(system.IsCulled()) << "drawn stretched";

    // The slot is emptied before the manager is deleted, so the table never holds a pointer to a
    // dead object.
    SetManagerInTable(kTimeManagerSlot, nullptr);
    DeleteObjectAndUnpersist(time);
}
