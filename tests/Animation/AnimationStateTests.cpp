// Animation states: wrap arithmetic, fades, the per-update advance, speed changes and which
// events an advance fires, by wrap mode and direction.
#include "tests/Animation/LegacyAnimationFixture.h"

#include <cmath>
#include <limits>

namespace
{
// One row of the table: a time and a mode, the range they are wrapped into, and the value WrapTime
// must return. Rows differ mostly in what happens exactly at the range's end and outside it.
struct WrapCase
{
    double time;
    int mode;
    float start;
    float end;
    float wrapped;
};

TEST(AnimationStateWrap, TimesLandInTheRangeByWrapMode)
{
    // Looping takes the remainder from the range's start: 3.5 in [1, 3] is 2.5 past the start, one
    // cycle of 2 leaves 0.5, so the result is 1.5. Ping-pong has a period of twice the length and
    // reflects its second half: 2.5 in [0, 2] is 0.5 past the turn, so 1.5. Negative times follow
    // the same patterns backwards, giving 1.5 for a loop at -0.5 and 0.5 for ping-pong.
    const WrapCase cases[] = {
        {0.5, kWrapModeLoop, 0, 2, 0.5f},
        {2.0, kWrapModeLoop, 0, 2, 0.0f}, // the end is the next cycle's start
        {2.5, kWrapModeLoop, 0, 2, 0.5f},
        {-0.5, kWrapModeLoop, 0, 2, 1.5f},
        {4.0, kWrapModeLoop, 0, 2, 0.0f},
        {2.0, kWrapModePingPong, 0, 2, 2.0f},
        {2.5, kWrapModePingPong, 0, 2, 1.5f},
        {4.0, kWrapModePingPong, 0, 2, 0.0f},
        {-0.5, kWrapModePingPong, 0, 2, 0.5f},
        {2.0, kWrapModeOnce, 0, 2, 2.0f},
        {3.0, kWrapModeOnce, 0, 2, 2.0f},
        {-1.0, kWrapModeOnce, 0, 2, 0.0f},
        {3.0, kWrapModeClampForever, 0, 2, 2.0f},
        {3.0, kWrapModeDefault, 0, 2, 3.0f},
        {-1.0, kWrapModeDefault, 0, 2, -1.0f},
        {3.0, 3, 0, 2, 3.0f}, // an unknown mode leaves the time
        {3.5, kWrapModeLoop, 1, 3, 1.5f},
        {5.0, kWrapModeLoop, 1, 1, 1.0f}, // an empty range lands on its start
        {5.0, kWrapModePingPong, 1, 1, 1.0f},
    };
    for (const WrapCase& c : cases)
    {
        // The rows share one assertion, so a failure has to say which row it came from.
        SCOPED_TRACE(::testing::Message()
                     << "t " << c.time << " mode " << c.mode << " [" << c.start << ", " << c.end << "]");
        EXPECT_FLOAT_EQ(AnimationState::WrapTime(c.time, c.mode, c.start, c.end), c.wrapped);
    }
}

// Drives a single state by hand: PlayState sets up a playing clip, Step moves the clock and
// advances the state, and FiredTimes reports what the advance fired. Handlers assigned to onEvent
// run inside the advance, so they can change the state in the middle of it.
class AnimationStateTest : public LegacyAnimationTest
{
  protected:
    // A state of a clip whose one curve runs from 0 to `length`, on an Animation of its own.
    AnimationState& MakeState(int wrapMode, float length = 1.0f)
    {
        // The wrap mode is set on the clip and reaches the state from there. The returned
        // reference belongs to the Animation made here, so a second call gives a separate state
        // and leaves the first one alone.
        AnimationClip* clip = MakeClip("Clip", wrapMode);
        // The first and last keys give the state its range, here [0, length]; the tests' stop
        // times and wrap points follow from it.
        AddPositionCurve(*clip, "", {{0.0f, Vector3f(0, 0, 0)}, {length, Vector3f(length, 0, 0)}});
        animation = AddAnimation(MakeObject("Root"), {clip});
        this->clip = clip;
        return *animation->GetState("Clip");
    }
    // Enabled at full weight at time 0, the clock at 0.
    AnimationState& PlayState(int wrapMode, float length = 1.0f)
    {
        // The clock is set before the state is made because a new state takes the current clock as
        // its last global time. Starting both at 0 makes a first Step to 0.75 advance exactly 0.75
        // seconds.
        SetClock(0.0);
        AnimationState& state = MakeState(wrapMode, length);
        animation->Play("Clip", kPlayModeStopSameLayer);
        return state;
    }
    // `to` is an absolute clock time, not a duration: the state moves by the difference from its
    // last global time, scaled by its speed. Stepping to 0.75 and then 1.25 therefore advances by
    // 0.75 and then 0.5. The result tells whether the state stopped in this step.
    void Step(AnimationState& state, double to, bool* stopped = nullptr)
    {
        SetClock(to);
        const bool result = state.AdvanceTime(to, *animation);
        if (stopped != nullptr)
            *stopped = result;
    }
    std::vector<float> FiredTimes()
    {
        // Times are clip times in firing order. The record is emptied on return, so each call
        // reports just the events since the previous call.
        std::vector<float> times;
        for (const RecordedEvent& event : events)
            times.push_back(event.time);
        events.clear();
        return times;
    }

    // Both point at what the latest MakeState built. Tests add events through `clip` after the
    // state is playing, which works because the event search is still pending until the first
    // advance.
    Animation* animation = nullptr;
    AnimationClip* clip = nullptr;
};

TEST_F(AnimationStateTest, ANewStateIsStoppedAtItsStartWithAnEventSearchPending)
{
    // A clock other than 0 shows that the last global time is taken from the clock. Otherwise a
    // state made late would jump by the whole elapsed time on its first advance.
    SetClock(3.0);
    AnimationState& state = MakeState(kWrapModeLoop);
    EXPECT_FLOAT_EQ(state.GetSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(state.GetWeight(), 0.0f);
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.0f);
    EXPECT_EQ(state.GetEventIndex(), -1);
    EXPECT_EQ(state.GetEventSearch(), AnimationState::kEventSearchNeeded);
    EXPECT_FALSE(state.IsEnabled());
    EXPECT_EQ(state.GetLastGlobalTime(), 3.0);
    // A looping state has no end to stop at, which is expressed as an infinite stop time.
    EXPECT_EQ(state.GetStopTime(), std::numeric_limits<float>::infinity());
}

TEST_F(AnimationStateTest, SetTimeAtTheRangeEndWrapsByMode)
{
    for (const auto& [mode, wrapped] :
         {std::pair{kWrapModeLoop, 0.0f}, std::pair{kWrapModePingPong, 1.0f}, std::pair{kWrapModeOnce, 1.0f}})
    {
        SCOPED_TRACE(mode);
        // Each pass gets a fresh state with the range [0, 1], so 1.0 is exactly the end. Only the
        // wrapped time depends on the mode; the plain time stays as it was set.
        AnimationState& state = MakeState(mode);
        state.SetTime(1.0);
        EXPECT_FLOAT_EQ(state.GetWrappedTime(), wrapped);
        EXPECT_EQ(state.GetTime(), 1.0);
    }
}

TEST_F(AnimationStateTest, FadeRatesFollowTheirLengthAndKeepTheFasterFadeToTheSameTarget)
{
    AnimationState& state = MakeState(kWrapModeLoop);
    // The rate is the distance to the target divided by the length: from weight 0 to 1 in 0.5 s is
    // 2 per second. The next two calls would give 0.5 and 4, so the first is ignored and the
    // second is taken. No step runs in between, so the weight stays 0 throughout.
    state.StartFade(1.0f, 0.5f, false);
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 2.0f);
    // A slower fade toward the same target keeps the running rate; a faster one replaces it.
    state.StartFade(1.0f, 2.0f, false);
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 2.0f);
    state.StartFade(1.0f, 0.25f, false);
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 4.0f);
    // Up to 0.001 s is instant; no distance to go still ends in the next step.
    state.StartFade(0.5f, 0.001f, false);
    // Dividing by 0.001 would give a rate of 500; the instant case multiplies the distance of 0.5
    // by 100000 instead, giving 50000.
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 0.5f * 100000.0f);
    state.SetWeight(0.3f);
    // With weight and target both 0.3 the distance is 0, and a rate of 0 would never finish. The
    // fixed rate keeps the fade running for one more step, which matters when the fade must also
    // stop the state.
    state.StartFade(0.3f, 1.0f, true);
    EXPECT_FLOAT_EQ(state.GetFadeSpeed(), 100000.0f);
    EXPECT_TRUE(state.IsFading());
}

TEST_F(AnimationStateTest, AFadeStepsToItsTargetAndStopsTheStateWhenAsked)
{
    AnimationState& state = PlayState(kWrapModeLoop);
    // Play leaves the state at full weight, so it is lowered first to give the fade a distance to
    // cover.
    state.SetWeight(0.0f);
    state.StartFade(1.0f, 0.5f, false);
    // StepFade takes a duration, unlike Step. At 2 per second, 0.25 s moves the weight to 0.5, and
    // the following 0.5 s would carry it to 1.5 without the clamp.
    EXPECT_FALSE(state.StepFade(0.25f, false));
    EXPECT_FLOAT_EQ(state.GetWeight(), 0.5f);
    EXPECT_FALSE(state.StepFade(0.5f, false));
    EXPECT_FLOAT_EQ(state.GetWeight(), 1.0f); // clamped to the target
    EXPECT_FALSE(state.IsFading());
    EXPECT_TRUE(state.IsEnabled());

    state.SetTime(0.3);
    state.StartFade(0.0f, 1.0f, true);
    EXPECT_FALSE(state.StepFade(0.5f, false));
    // The weight is 0.5 after the first half second, and 0.6 s more takes it past 0. The result is
    // true because this fade was asked to stop the state; the fade-in above also reached its
    // target but returned false.
    EXPECT_TRUE(state.StepFade(0.6f, false));
    EXPECT_FALSE(state.IsEnabled());
    EXPECT_FLOAT_EQ(state.GetWeight(), 0.0f);
    // The position at the stop is kept separately, since the rewind has already cleared the time
    // itself.
    EXPECT_FLOAT_EQ(state.GetWrappedTimeAtStop(), 0.3f);
    EXPECT_EQ(state.GetTime(), 0.0); // stopping rewinds
}

TEST_F(AnimationStateTest, LoopingWrapsTheWrappedTimeAndKeepsCountingTheTime)
{
    AnimationState& state = PlayState(kWrapModeLoop);
    Step(state, 0.75);
    Step(state, 1.25);
    // 1.25 is one cycle of 1 plus 0.25. The plain time is never reduced by the cycle, so it still
    // tells how many cycles have passed.
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.25f);
    EXPECT_DOUBLE_EQ(state.GetTime(), 1.25);
    Step(state, 2.5);
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.5f);
    EXPECT_TRUE(state.IsEnabled());
}

TEST_F(AnimationStateTest, SpeedZeroFreezesTheTimeButNotARunningFade)
{
    AnimationState& state = PlayState(kWrapModeLoop);
    Step(state, 0.25);
    state.SetSpeed(0.0f);
    state.SetWeight(0.0f);
    state.StartFade(1.0f, 0.5f, false);
    // The fade runs on clock time, not on the state's scaled time: 0.25 s at 2 per second gives
    // 0.5, and the next 0.5 s reaches 1. Skipping the whole advance at speed 0 would leave the
    // fade hanging.
    Step(state, 0.5);
    Step(state, 1.0);
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.25f);
    EXPECT_FLOAT_EQ(state.GetWeight(), 1.0f);
    EXPECT_FALSE(state.IsFading());
}

TEST_F(AnimationStateTest, OnceModeStopsAtItsStopTimeInEitherDirection)
{
    bool stopped = false;
    AnimationState& forward = PlayState(kWrapModeOnce);
    Step(forward, 0.9, &stopped);
    EXPECT_FALSE(stopped);
    // 1.1 is past the end at 1, so the state stops, and the recorded position is clamped to 1.0
    // rather than left at 1.1.
    Step(forward, 1.1, &stopped);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(forward.IsEnabled());
    EXPECT_FLOAT_EQ(forward.GetWrappedTimeAtStop(), 1.0f);

    // This builds a new Animation and puts the clock back to 0, so the steps below count from the
    // start again.
    AnimationState& backward = PlayState(kWrapModeOnce);
    backward.SetSpeed(-1.0f);
    backward.SetTime(1.0);
    // Playing backwards turns the stop time into the range's start. From 1.0, the step to 0.9
    // leaves 0.1 and the step to 1.1 would reach -0.1, which stops the state at 0.
    EXPECT_FLOAT_EQ(backward.GetStopTime(), 0.0f);
    Step(backward, 0.9, &stopped);
    EXPECT_FALSE(stopped);
    Step(backward, 1.1, &stopped);
    EXPECT_TRUE(stopped);
    EXPECT_FLOAT_EQ(backward.GetWrappedTimeAtStop(), 0.0f);
}

TEST_F(AnimationStateTest, AFadeOutLengthStartsTheEndFadeThatLongBeforeTheEnd)
{
    AnimationState& state = PlayState(kWrapModeOnce);
    // The cross-fade is wanted here for the fade-out length it leaves on the state. Setting the
    // weight to 1 and clearing the fading flag afterwards keeps a running fade-in from mixing with
    // the end fade.
    animation->CrossFade("Clip", 0.5f, kPlayModeStopSameLayer);
    EXPECT_FLOAT_EQ(state.GetFadeOutLength(), 0.5f);
    state.SetWeight(1.0f);
    state.SetFlag(AnimationState::kFading, false);
    bool stopped = false;
    // The end fade is due at 1 - 0.5 = 0.5, so a step that ends at 0.4 must not start it.
    Step(state, 0.4, &stopped);
    EXPECT_FALSE(state.IsFading());
    // 0.1 past the fade's start: the weight moves by (0.1 + 0.2) at 2 per second.
    Step(state, 0.6, &stopped);
    EXPECT_TRUE(state.HasFlag(AnimationState::kEndFadeStarted));
    EXPECT_NEAR(state.GetWeight(), 1.0f - 0.3f * 2.0f, 1e-5f);
    // 0.25 s at 2 per second takes away 0.5, more than the 0.4 left, so the state stops at 0.85,
    // before the clip's end.
    Step(state, 0.85, &stopped);
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(state.IsEnabled());
}

TEST_F(AnimationStateTest, StopRewindsButKeepsTheWeightAndReenablingDoesNotJump)
{
    AnimationState& state = PlayState(kWrapModeLoop);
    Step(state, 0.5);
    state.Stop();
    EXPECT_EQ(state.GetTime(), 0.0);
    EXPECT_FLOAT_EQ(state.GetWeight(), 1.0f);
    EXPECT_FALSE(state.IsEnabled());
    SetClock(10.0);
    // Enabling takes the current clock as the new base. Counting from the last advance at 0.5
    // instead, the step to 10.25 would move 9.75 seconds and land at 0.75, not 0.25.
    state.SetEnabled(true);
    Step(state, 10.25);
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.25f);
}

TEST_F(AnimationStateTest, UnknownWrapModeIsLoggedOnEveryAdvanceAndMovesLikeDefault)
{
    AnimationState& state = PlayState(3);
    // The first step passes this event at 0.1, yet the test expects no event from a state whose
    // mode is unknown.
    AddEvent(*clip, 0.1f, "OnAny");
    LogCapture log;
    Step(state, 0.25);
    Step(state, 0.5);
    Step(state, 0.5); // no time passed: nothing to log
    int logged = 0;
    for (const LogCapture::Entry& entry : log.Entries())
        logged += entry.message == "Unknown wrapMode" ? 1 : 0;
    EXPECT_EQ(logged, 2);
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.5f);
    EXPECT_TRUE(events.empty());
}

TEST_F(AnimationStateTest, AnEmptyRangeLoopsInPlaceWithoutAdvancing)
{
    SetClock(0.0);
    AnimationClip* pose = MakeClip("Pose", kWrapModeLoop);
    // Both keys lie at 0.5, so the range has no length. Wrapping by a remainder would divide by
    // zero and could put NaN into the time, which is why each step checks for it.
    AddPositionCurve(*pose, "", {{0.5f, Vector3f(1, 0, 0)}, {0.5f, Vector3f(1, 0, 0)}});
    AddEvent(*pose, 0.5f, "OnPose");
    animation = AddAnimation(MakeObject("Root"), {pose});
    animation->Play("Pose", kPlayModeStopSameLayer);
    AnimationState& state = *animation->GetState("Pose");
    for (double t : {0.25, 0.5, 1.0})
    {
        Step(state, t);
        EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.5f);
        EXPECT_FALSE(std::isnan(state.GetTime()));
    }
    EXPECT_EQ(state.GetTime(), 0.0);
}

// --- Events ---

TEST_F(AnimationStateTest, LoopingFiresEachEventOncePerCycleWithTheStartAfterTheEnd)
{
    AnimationState& state = PlayState(kWrapModeLoop);
    AddEvent(*clip, 0.0f, "OnStart");
    AddEvent(*clip, 1.0f, "OnEnd");
    std::vector<std::pair<double, std::vector<float>>> fired;
    for (int i = 1; i <= 12; ++i)
    {
        // Steps of 0.25 are exact in binary, so the state lands precisely on 1.0, 2.0 and 3.0.
        // That is the hard case: one step reaches the end and begins the next cycle, and must fire
        // each of the two events once.
        Step(state, i * 0.25);
        std::vector<float> times = FiredTimes();
        if (!times.empty())
            fired.push_back({i * 0.25, times});
    }
    // The step landing on 3.0 already fires the start of the fourth cycle, so the start event
    // fires four times and the end event three.
    const std::vector<std::pair<double, std::vector<float>>> expected = {
        {0.25, {0.0f}}, {1.0, {1.0f, 0.0f}}, {2.0, {1.0f, 0.0f}}, {3.0, {1.0f, 0.0f}}};
    EXPECT_EQ(fired, expected);
}

TEST_F(AnimationStateTest, PingPongFiresAnEventAtTheEndOncePerTurn)
{
    AnimationState& state = PlayState(kWrapModePingPong);
    AddEvent(*clip, 0.5f, "OnMiddle");
    AddEvent(*clip, 1.0f, "OnEnd");
    std::vector<float> all;
    for (int i = 1; i <= 16; ++i)
    {
        // Sixteen steps of 0.25 make 4 seconds, or four half-cycles of 1 second. The turns at 1.0
        // and 3.0 land exactly on the end event, which must not fire both on arriving and on
        // leaving. The two neighbouring 0.5 entries are the passes at 1.5 and 2.5, either side of
        // the turn at the start.
        Step(state, i * 0.25);
        for (float time : FiredTimes())
            all.push_back(time);
    }
    // Four half-cycles: out, back, out, back.
    const std::vector<float> expected = {0.5f, 1.0f, 0.5f, 0.5f, 1.0f, 0.5f};
    EXPECT_EQ(all, expected);
}

TEST_F(AnimationStateTest, OnceModeFiresEventsUpToItsUnclampedTime)
{
    AnimationState& state = PlayState(kWrapModeOnce);
    AddEvent(*clip, 0.0f, "OnStart");
    AddEvent(*clip, 1.0f, "OnEnd");
    Step(state, 0.5);
    EXPECT_EQ(FiredTimes(), std::vector<float>{0.0f});
    // The step covers 0.5 to 1.2, so the event at 1.0 lies inside it and fires even though the
    // same step takes the state past its stop time.
    Step(state, 1.2);
    EXPECT_EQ(FiredTimes(), std::vector<float>{1.0f});
}

TEST_F(AnimationStateTest, AHandlerThatSetsTheTimeStopsTheRestOfTheUpdate)
{
    AnimationState& state = PlayState(kWrapModeLoop);
    AddEvent(*clip, 0.2f, "OnA");
    AddEvent(*clip, 0.4f, "OnB");
    AddEvent(*clip, 0.6f, "OnC");
    onEvent = [](AnimationState& fired, const AnimationEvent& event)
    {
        if (event.functionName == "OnA")
            fired.SetTime(0.5);
    };
    // Undisturbed, this step would fire all three events and end at 0.7. The first handler moves
    // the time to 0.5, so the advance must neither go on to the other two nor write its own end
    // time over the new one.
    Step(state, 0.7);
    EXPECT_EQ(FiredTimes(), std::vector<float>{0.2f});
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.5f); // the handler's time won
    // The clock moved on to 0.7 in the previous step, so this one adds 0.1 to the handler's 0.5
    // and arrives at 0.6. The event at 0.4 lies before the new time and is passed over.
    Step(state, 0.8);
    EXPECT_EQ(FiredTimes(), std::vector<float>{0.6f}); // searched from the new time
}

TEST_F(AnimationStateTest, SpeedZeroFromAHandlerPausesOnItsEventUntilTheNextSpeed)
{
    AnimationState& state = PlayState(kWrapModeLoop);
    AddEvent(*clip, 0.2f, "OnA");
    AddEvent(*clip, 0.4f, "OnB");
    AddEvent(*clip, 0.6f, "OnC");
    onEvent = [](AnimationState& fired, const AnimationEvent& event)
    {
        if (event.functionName == "OnB")
            fired.SetSpeed(0.0f);
    };
    // The step would end at 0.5, but the handler at 0.4 sets the speed to 0 and the time stays at
    // that event.
    Step(state, 0.5);
    EXPECT_EQ(FiredTimes(), (std::vector<float>{0.2f, 0.4f}));
    EXPECT_EQ(state.GetEventSearch(), AnimationState::kEventPaused);
    EXPECT_FLOAT_EQ(state.GetWrappedTime(), 0.4f); // sitting on the event
    Step(state, 0.7);
    EXPECT_TRUE(FiredTimes().empty());
    onEvent = nullptr;
    state.SetSpeed(1.0f);
    // The clock kept running during the pause, so only 0.25 s counts here: 0.4 becomes 0.65,
    // passing 0.6. The event at 0.4 has fired already and must not fire again.
    Step(state, 0.95);
    EXPECT_EQ(FiredTimes(), std::vector<float>{0.6f});
}

TEST_F(AnimationStateTest, AFailedSearchFiresNothingUntilTheNextWrap)
{
    AnimationState& state = PlayState(kWrapModeLoop);
    AddEvent(*clip, 0.1f, "OnA");
    AddEvent(*clip, 0.3f, "OnB");
    // This leaves the event index at the one due next, 0.3. Setting the time to 0.5 below makes
    // that index stale.
    Step(state, 0.2);
    EXPECT_EQ(FiredTimes(), std::vector<float>{0.1f});
    // Past the last event: the search finds nothing and the old index must not fire 0.3.
    state.SetTime(0.5);
    Step(state, 0.3); // wrapped 0.6
    EXPECT_TRUE(FiredTimes().empty());
    EXPECT_EQ(state.GetEventSearch(), AnimationState::kEventNoneFound);
    Step(state, 0.6); // wrapped 0.9
    EXPECT_TRUE(FiredTimes().empty());
    // The state moves from 0.9 to 1.15 and wraps to 0.15. The wrap ends the none-found state and
    // events are looked up afresh; 0.1 has been passed and 0.3 has not.
    Step(state, 0.85); // wrapped 0.15 of the next cycle
    EXPECT_EQ(FiredTimes(), std::vector<float>{0.1f});
}

TEST_F(AnimationStateTest, ReversingTheSpeedSearchesAgainAndPlaysEventsBackwards)
{
    AnimationState& state = PlayState(kWrapModeLoop);
    AddEvent(*clip, 0.2f, "OnA");
    AddEvent(*clip, 0.4f, "OnB");
    Step(state, 0.5);
    EXPECT_EQ(FiredTimes(), (std::vector<float>{0.2f, 0.4f}));
    // Going forward, the next event lies after 0.5; going backward it is the one at 0.4. An index
    // found for one direction is wrong for the other, so a change of sign asks for a new search.
    state.SetSpeed(-1.0f);
    EXPECT_EQ(state.GetEventSearch(), AnimationState::kEventSearchNeeded);
    Step(state, 0.8); // back from 0.5 to 0.2
    EXPECT_EQ(FiredTimes(), (std::vector<float>{0.4f, 0.2f}));
}
} // namespace
