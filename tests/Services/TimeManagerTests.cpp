/*
 * Drives a time manager with a hand-set clock and checks frame time, fixed steps, pause handling
 * and the limits on its settings. Each simulated frame has the same order: advance the clock, call
 * Update, then drain the fixed steps that frame owes. The first two updates after ResetTime do not
 * follow the clock: they give time 0 and then 0.02, so tests that measure real frames run both
 * beforehand. Fixed time carries over between frames, which makes the expected step counts depend
 * on the rows before them.
 */
#include "Runtime/Core/Log/LogCapture.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Services/TimeManager.h"
#include "tests/Services/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// Drains the fixed steps owed by the last Update and returns their number. During a step the
// current time reads as the fixed time; the call that returns false ends this and brings the
// frame's time back.
int RunFixedSteps(TimeManager& time)
{
    int steps = 0;
    while (time.AdvanceFixedStep())
    {
        ++steps;
        EXPECT_TRUE(time.IsInFixedStep());
        EXPECT_EQ(time.GetCurTime(), time.GetFixedTime());
        // Stops a manager that never runs out of steps. Leaving here keeps the last step open, so
        // the expectation after the loop reports it.
        if (steps > 1000)
            break;
    }
    EXPECT_FALSE(time.IsInFixedStep());
    return steps;
}

class TimeManagerTest : public ::testing::Test
{
  protected:
    // Declared before the manager, so the clock source is in place when the manager is created and
    // outlives it. The start of 100 shows that game time counts from the reset, not from the
    // clock's own zero.
    ScopedTestClock clock{100.0};
    ScopedManager<TimeManager> time{kTimeManagerSlot};
};
} // namespace

TEST_F(TimeManagerTest, FirstFramesAfterResetThenTheEngineClock)
{
    time->ResetTime();
    time->Update();
    EXPECT_EQ(time->GetCurTime(), 0.0);
    EXPECT_EQ(RunFixedSteps(*time), 1); // the extra first step, without advancing
    EXPECT_EQ(time->GetFixedTime(), 0.0);

    // The second update takes the 0.02 start step whatever the clock did, so a 5 s load adds no 5
    // s frame.
    clock.Advance(5.0);
    time->Update();
    EXPECT_NEAR(time->GetCurTime(), 0.02, 1e-9);

    clock.Advance(1.0 / 30.0);
    time->Update();
    EXPECT_NEAR(time->GetDeltaTime(), 1.0 / 30.0, 1e-6);
    EXPECT_NEAR(time->GetSmoothDeltaTime(), 1.0 / 30.0, 1e-6);
    clock.Advance(1.0 / 30.0);
    time->Update();
    EXPECT_NEAR(time->GetSmoothDeltaTime(), 1.0 / 30.0, 1e-6);
    EXPECT_EQ(time->GetFrameCount(), 4);
    EXPECT_EQ(&GetTimeManager(), &*time);
}

TEST_F(TimeManagerTest, FrameAdvanceAndFixedStepsPerFrame)
{
    time->ResetTime();
    time->Update();
    RunFixedSteps(*time);
    clock.Advance(0.5);
    time->Update(); // 0.02
    ASSERT_EQ(RunFixedSteps(*time), 1);

    // The rows run in order on one manager. Time and fixed time both start at 0.02. The 2 s frame
    // is cut to 1/3 s, giving time 0.3533, and fixed time climbs to 0.34 in 16 steps. The next
    // 0.05 gives 0.4033, so 0.36, 0.38 and 0.40 make 3 steps. The clamp comes before the scale: 1
    // s at quarter speed is 1/3 * 0.25 = 1/12.
    struct Row
    {
        const char* name;
        double frameSeconds;
        float timeScale;
        float expectedDelta;
        int expectedSteps;
    } rows[] = {
        {"a 2 s frame is clamped to the maximum timestep", 2.0, 1.0f, 1.0f / 3.0f, 16},
        {"a short frame follows the clock", 0.05, 1.0f, 0.05f, 3},
        {"half speed", 0.1, 0.5f, 0.05f, 2},
        {"a long frame at quarter speed", 1.0, 0.25f, 1.0f / 12.0f, 4},
        {"time scale zero stops time and fixed steps", 0.05, 0.0f, 0.0f, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        time->SetTimeScale(row.timeScale);
        clock.Advance(row.frameSeconds);
        const double before = time->GetCurTime();
        time->Update();
        EXPECT_NEAR(time->GetCurTime() - before, row.expectedDelta, 1e-5);
        EXPECT_NEAR(time->GetDeltaTime(), row.expectedDelta, 1e-5);
        EXPECT_EQ(RunFixedSteps(*time), row.expectedSteps);
        EXPECT_LE(time->GetFixedTime(), time->GetCurTime());
    }
    // The last row left a delta of 0, whose inverse is defined as 1 rather than infinity.
    EXPECT_EQ(time->GetInvDeltaTime(), 1.0f);
}

TEST_F(TimeManagerTest, ResumingAfterAPauseAdvancesOneStartStep)
{
    time->ResetTime();
    time->Update();
    clock.Advance(0.1);
    time->Update();
    time->SetTimeScale(2.0f);
    // After a pause change the next update ignores the 600 s on the clock and takes the 0.02 start
    // step times the scale of 2, which is 0.04. The update after that follows the clock again.
    time->DidChangePauseState();
    clock.Advance(600.0);
    const double before = time->GetCurTime();
    time->Update();
    EXPECT_NEAR(time->GetCurTime() - before, 0.04, 1e-9);
    clock.Advance(0.01);
    time->Update();
    EXPECT_NEAR(time->GetDeltaTime(), 0.02f, 1e-5);
}

TEST_F(TimeManagerTest, TimeScaleAndFixedTimestepLimits)
{
    struct ScaleRow
    {
        float requested;
        bool accepted;
    } scales[] = {{100.5f, false}, {-1.0f, false}, {100.0f, true}, {0.0f, true}, {0.5f, true}};
    for (const ScaleRow& row : scales)
    {
        SCOPED_TRACE(row.requested);
        LogCapture capture;
        const float old = time->GetTimeScale();
        // A value out of range is refused with a message and the old scale stays; it is not
        // clamped to the nearer limit.
        time->SetTimeScale(row.requested);
        EXPECT_EQ(time->GetTimeScale(), row.accepted ? row.requested : old);
        EXPECT_EQ(capture.Contains("Time.timeScale is out of range. Needs to be between 0 and 100."),
                  !row.accepted);
    }

    time->SetFixedDeltaTime(0.0f);
    EXPECT_FLOAT_EQ(time->GetFixedDeltaTime(), 0.0001f);
    EXPECT_FLOAT_EQ(time->GetMaximumDeltaTime(), 1.0f / 3.0f);
    // The maximum timestep may not be smaller than the fixed step, so clamping the step to 10 also
    // lifts the maximum from 1/3 to 10.
    time->SetFixedDeltaTime(50.0f);
    EXPECT_FLOAT_EQ(time->GetFixedDeltaTime(), 10.0f);
    EXPECT_FLOAT_EQ(time->GetMaximumDeltaTime(), 10.0f);
    EXPECT_EQ(CalcInvDeltaTime(0.0f), 1.0f);
    EXPECT_EQ(CalcInvDeltaTime(0.5f), 2.0f);
}

TEST_F(TimeManagerTest, LoadedSettingsOutsideTheirLimitsAreBroughtBack)
{
    const float nan = std::nanf("");
    // Loading treats the settings differently from each other. A timestep outside its limits moves
    // to the nearer one, and the lower limit of the maximum is the fixed step, so 0.1 with a step
    // of 0.5 becomes 0.5. A NaN step becomes 0.02, and a bad scale becomes 1, not 100.
    struct Row
    {
        const char* name;
        float fixedStep, maximumStep, scale;
        float expectedFixed, expectedMaximum, expectedScale;
        const char* message;
    } rows[] = {
        {"good values", 0.02f, 1.0f / 3.0f, 1.0f, 0.02f, 1.0f / 3.0f, 1.0f, nullptr},
        {"fixed step 0", 0.0f, 1.0f / 3.0f, 1.0f, 0.0001f, 1.0f / 3.0f, 1.0f,
         "TimeManager: 'Fixed Timestep' 0 is outside 0.0001 to 10; 0.0001 is used"},
        {"fixed step -1", -1.0f, 1.0f / 3.0f, 1.0f, 0.0001f, 1.0f / 3.0f, 1.0f,
         "TimeManager: 'Fixed Timestep' -1 is outside 0.0001 to 10; 0.0001 is used"},
        {"fixed step NaN", nan, 1.0f / 3.0f, 1.0f, 0.02f, 1.0f / 3.0f, 1.0f,
         "TimeManager: 'Fixed Timestep' nan is outside 0.0001 to 10; 0.02 is used"},
        {"huge maximum", 0.02f, 1e30f, 1.0f, 0.02f, 10.0f, 1.0f,
         "TimeManager: 'Maximum Allowed Timestep' 1e+30 is outside 0.02 to 10; 10 is used"},
        {"maximum below the step", 0.5f, 0.1f, 1.0f, 0.5f, 0.5f, 1.0f,
         "TimeManager: 'Maximum Allowed Timestep' 0.1 is outside 0.5 to 10; 0.5 is used"},
        {"huge scale", 0.02f, 1.0f / 3.0f, 1e30f, 0.02f, 1.0f / 3.0f, 1.0f,
         "TimeManager: 'm_TimeScale' 1e+30 is outside 0 to 100; 1 is used"},
        {"NaN scale", 0.02f, 1.0f / 3.0f, nan, 0.02f, 1.0f / 3.0f, 1.0f,
         "TimeManager: 'm_TimeScale' nan is outside 0 to 100; 1 is used"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ScopedManager<TimeManager> written{kTimeManagerSlot};
        dynamic_array<uint8_t> bytes(MemoryLabel::TempAlloc);
        WriteObjectToMemory(*written, bytes, 0);
        // The three settings close the manager's fields.
        ASSERT_GE(bytes.size(), 12u);
        // Overwrites the last twelve bytes, three floats in the order step, maximum, scale. This
        // gets values past the setters, which would have refused or clamped them.
        const float values[] = {row.fixedStep, row.maximumStep, row.scale};
        std::memcpy(bytes.data() + bytes.size() - 12, values, 12);
        LogCapture capture;
        ReadObjectFromMemory(*written, bytes, 0);
        written->FinishLoading(0);
        EXPECT_FLOAT_EQ(written->GetFixedDeltaTime(), row.expectedFixed);
        EXPECT_FLOAT_EQ(written->GetMaximumDeltaTime(), row.expectedMaximum);
        EXPECT_FLOAT_EQ(written->GetTimeScale(), row.expectedScale);
        if (row.message != nullptr)
            EXPECT_TRUE(capture.Contains(row.message)) << capture.ConsoleText();
        else
            EXPECT_TRUE(capture.Entries().empty()) << capture.ConsoleText();

        // However long a frame took, its fixed steps stay within the maximum allowed timestep.
        written->ResetTime();
        int steps = 0;
        // The first two frames use up the start-up updates; the count restarts each frame, so only
        // the 5 s frame is measured below. With a step of 0.0001 and a maximum of 1/3 the bound is
        // 3333 + 1 steps.
        for (double frame : {0.0, 0.1, 5.0})
        {
            clock.Advance(frame);
            written->Update();
            steps = 0;
            while (written->AdvanceFixedStep() && steps <= 200000)
                ++steps;
        }
        EXPECT_LE(
            steps,
            int(written->GetMaximumDeltaTime() * written->GetTimeScale() / written->GetFixedDeltaTime()) + 1);
    }
}
