/*
 * Keeps one clip's playback position and weight moving, and fires the clip's events as they are
 * passed. AdvanceTime drives each step: it adds the scaled delta to the unwrapped time, derives
 * the wrapped time, lets FireEventsOfAdvance split the step at range ends, and then runs fades.
 * The two event search bits link the setters to the event loop: a setter called from an event
 * handler changes them, and FireEventsUpTo reads them after each delivery to see that its plan is
 * out of date. Stop time, range, speed sign and wrap mode depend on one another, so each setter
 * that changes one of them recomputes the stop time.
 */
#include "Runtime/Animation/AnimationState.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEventDelivery.h"
#include "Runtime/Animation/LegacyAnimationThresholds.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Objects/GameTimeSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr float kEndless = std::numeric_limits<float>::infinity();
constexpr float kSameFadeTarget = 0.0001f;
// A rate below this would hardly move the weight, for instance when it already equals the target,
// so StartFade replaces it with the instant rate.
constexpr float kSlowestFadeRate = 0.0001f;
constexpr float kInstantFadeRate = 100000.0f;
// Just above the playing threshold (0.0001): a stopped state's final pose is full when it is
// alone and negligible next to playing states.
constexpr uint32_t kFinalPoseWeightBits = 0x38D1ECC8u;

int SignOf(float value)
{
    return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0);
}

float FinalPoseWeight()
{
    float weight;
    std::memcpy(&weight, &kFinalPoseWeightBits, sizeof(weight));
    return weight;
}

bool IsLoopingWrap(int mode)
{
    return mode == kWrapModeLoop || mode == kWrapModePingPong;
}
} // namespace

double GetAnimationGlobalTime()
{
    IGameTimeSource* time = GetGameTimeSource();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

// The range is half open: a time equal to end counts as outside, so a loop puts it at start while
// ping-pong puts it at end.
float AnimationState::WrapTime(double time, int wrapMode, float start, float end)
{
    if (time >= start && time < end)
        return static_cast<float>(time);
    if (wrapMode == kWrapModeOnce || wrapMode == kWrapModeClampForever)
        return time >= end ? end : start;
    if (!IsLoopingWrap(wrapMode))
        return static_cast<float>(time);
    const float length = end - start;
    // An empty range would divide by zero: every time lands on its start.
    if (!(length > 0.0f))
        return start;
    // With the range [1, 3] and time 3.5 the offset is 2.5. Loop gives 1 + 2.5 - 2 * 1 = 1.5,
    // ping-pong gives 1 + (2 - |2.5 - 0 - 2|) = 2.5. Using floor rather than truncation keeps
    // times before start right: 0.5 has offset -0.5 and loops to 1 - 0.5 + 2 = 2.5.
    const float offset = static_cast<float>(time - start);
    if (wrapMode == kWrapModeLoop)
        return start + offset - length * std::floor(offset / length);
    return start +
           (length - std::fabs(offset - 2.0f * length * std::floor(offset / (2.0f * length)) - length));
}

AnimationState::AnimationState() = default;

AnimationState::~AnimationState()
{
    m_Clip = nullptr;
    ReleaseCurveTable();
    // The clip's list links to a node inside this object, so the node has to leave the list before
    // the memory goes.
    m_ClipNode.RemoveFromList();
    ReleaseHandleWrapper(m_ManagedHandle);
}

void AnimationState::Init(const std::string& name, AnimationClip* clip, double globalTime, int wrapMode,
                          bool isClone)
{
    m_Clip = clip;
    m_Flags = isClone ? kIsClone : 0;
    // Without a clip (a clone of a state whose clip is gone) the record keeps no name of its own.
    if (clip != nullptr)
    {
        m_Name = name;
        clip->GetStateList().PushBack(m_ClipNode);
        RefreshFromClip();
    }
    m_Weight = 0.0f;
    m_WrappedTime = 0.0f;
    m_FadeOutLength = 0.0f;
    m_EventIndex = -1;
    m_Time = 0.0;
    m_LastGlobalTime = globalTime;
    m_Layer = 0;
    // Speed is set before SetWrapMode, which derives the stop time from its sign. The stop time
    // that RefreshFromClip computed above still used the previous speed and wrap mode.
    m_Speed = 1.0f;
    m_EffectiveSpeed = 1.0f;
    SetEventSearch(kEventSearchNeeded);
    SetWrapMode(wrapMode);
    m_WrappedTime = WrapTime(0.0, m_WrapMode, m_RangeStart, m_RangeEnd);
    m_DirtyMask = kDirtyBindings | kDirtySort;
}

// Needs a clip. Play time and wrapped time stay as they are, even when the new range no longer
// contains them.
void AnimationState::RefreshFromClip()
{
    const std::pair<float, float> range = m_Clip->GetRange();
    m_RangeStart = range.first;
    m_RangeEnd = range.second;
    SetFlag(kHasEvents, m_Clip->HasEvents());
    UpdateStopTime();
}

// Backward play ends at the start of the range: with [0, 2] and mode once, speed 1 stops at 2 and
// speed -1 at 0. Clamp forever holds its last pose without ending, so it gets an infinite stop
// time like the repeating modes.
void AnimationState::UpdateStopTime()
{
    if (m_WrapMode == kWrapModeDefault || m_WrapMode == kWrapModeOnce)
        m_StopTime = m_Speed >= 0.0f ? m_RangeEnd : m_RangeStart;
    else
        m_StopTime = m_Speed >= 0.0f ? kEndless : -kEndless;
}

void AnimationState::SetTime(double time)
{
    m_Time = time;
    m_WrappedTime = WrapTime(time, m_WrapMode, m_RangeStart, m_RangeEnd);
    // The event index belongs to the old position. The pending search also tells FireEventsUpTo
    // that a handler moved the time.
    SetEventSearch(kEventSearchNeeded);
}

// The play time is kept and only wrapped anew: time 5 in [0, 2] becomes 1 under loop and 2 under
// once.
void AnimationState::SetWrapMode(int mode)
{
    m_WrapMode = mode;
    m_WrappedTime = WrapTime(m_Time, m_WrapMode, m_RangeStart, m_RangeEnd);
    UpdateStopTime();
}

void AnimationState::SetSpeed(float speed)
{
    // A paused state stands on an event that was already delivered, so the index has to step over
    // it or it would fire twice.
    if (GetEventSearch() == kEventPaused && speed != 0.0f)
    {
        int direction = SignOf(speed);
        const float length = m_RangeEnd - m_RangeStart;
        // In odd ping-pong cycles the wrapped time runs against the play time. With [0, 2] and
        // play time 3 the cycle is floor(1.5) = 1, so a positive speed moves to the previous
        // event.
        if (m_WrapMode == kWrapModePingPong && length > 0.0f &&
            static_cast<int64_t>(std::floor((m_Time - m_RangeStart) / length)) % 2 != 0)
            direction = -direction;
        SetEventSearch(kEventIndexValid);
        m_EventIndex += direction;
    }
    else if (SignOf(m_Speed) != SignOf(speed))
        SetEventSearch(kEventSearchNeeded);
    m_Speed = speed;
    m_EffectiveSpeed = speed;
    UpdateStopTime();
}

void AnimationState::SetEnabled(bool enabled)
{
    // A state that is already on keeps its clock, so a repeated call loses no play time.
    if (enabled && !IsEnabled())
        m_LastGlobalTime = GetAnimationGlobalTime();
    SetFlag(kEnabled, enabled);
}

void AnimationState::Stop()
{
    // Has to come before the flags are cleared, since only a state that was still enabled is
    // marked for cleanup.
    if (IsEnabled() && HasFlag(kAutoCleanup))
        SetFlag(kShouldCleanup, true);
    m_Flags &= ~(kFading | kEnabled | kStopWhenFaded);
    m_Time = 0.0;
    m_WrappedTime = WrapTime(0.0, m_WrapMode, m_RangeStart, m_RangeEnd);
    SetEventSearch(kEventSearchNeeded);
}

void AnimationState::StartFade(float target, float length, bool stopWhenDone)
{
    float rate = length > kLegacyInstantFadeLength ? (target - m_Weight) / length
                                                   : (target - m_Weight) * kInstantFadeRate;
    // Asking again for the same fade can't slow it down. At weight 0.5, fading to 0 at rate -1, a
    // new request with length 1 gives only -0.5, so -1 stays. Calling this in every frame
    // therefore doesn't stretch the fade.
    if (IsFading() && std::fabs(m_FadeTarget - target) < kSameFadeTarget &&
        std::fabs(m_FadeSpeed) > std::fabs(rate))
        rate = m_FadeSpeed;
    if (std::fabs(rate) < kSlowestFadeRate)
        rate = kInstantFadeRate;
    m_FadeSpeed = rate;
    m_FadeTarget = target;
    m_Flags &= ~(kFading | kStopWhenFaded | kEndFadeStarted);
    if (stopWhenDone)
        m_Flags |= kStopWhenFaded;
    m_Flags |= kFading;
}

bool AnimationState::StepFade(float delta, bool instant)
{
    m_Weight += delta * m_FadeSpeed;
    // Only passing the target ends the fade, and the sign of the rate tells which side that is.
    // Weight 0.9 at rate 2 with delta 0.1 reaches 1.1, which is past 1 and is set back to exactly
    // 1.
    const bool done = instant || (m_FadeSpeed > 0.0f && m_Weight > m_FadeTarget) ||
                      (m_FadeSpeed <= 0.0f && m_Weight < m_FadeTarget);
    if (!done)
        return false;
    m_Weight = m_FadeTarget;
    m_Flags &= ~(kFading | kEndFadeStarted);
    if (!HasFlag(kStopWhenFaded))
        return false;
    // Saved first because Stop rewinds the wrapped time; BeginFinalPose needs the moment of
    // stopping.
    m_WrappedTimeAtStop = m_WrappedTime;
    Stop();
    return true;
}

bool AnimationState::AdvanceTime(double globalTime, Animation& component)
{
    // Subtracting as doubles before narrowing keeps small steps exact enough when the global time
    // is large.
    const float delta = static_cast<float>(globalTime - m_LastGlobalTime);
    m_LastGlobalTime = globalTime;
    const float scaled = delta * m_EffectiveSpeed;
    const float length = m_RangeEnd - m_RangeStart;
    // An empty range in loop or ping-pong mode has nowhere to go: it stays at its start.
    if (IsLoopingWrap(m_WrapMode) && !(length > 0.0f))
        m_WrappedTime = m_RangeStart;
    else if (scaled != 0.0f)
    {
        const double oldTime = m_Time;
        m_Time += scaled;
        const float candidate = m_WrappedTime + scaled;
        float newWrapped = candidate;
        bool known = true;
        switch (m_WrapMode)
        {
        case kWrapModeDefault:
            break;
        case kWrapModeOnce:
        case kWrapModeClampForever:
            newWrapped = static_cast<float>(std::clamp(m_Time, double(m_RangeStart), double(m_RangeEnd)));
            break;
        case kWrapModeLoop:
            if (candidate >= m_RangeEnd || candidate < m_RangeStart)
                newWrapped = WrapTime(m_Time, kWrapModeLoop, m_RangeStart, m_RangeEnd);
            break;
        case kWrapModePingPong:
            newWrapped = WrapTime(static_cast<float>(m_Time), kWrapModePingPong, m_RangeStart, m_RangeEnd);
            break;
        default:
            ErrorString("Unknown wrapMode");
            known = false;
            break;
        }
        const float wrappedBefore = m_WrappedTime;
        // Events fire while m_WrappedTime still holds the old position, because a pending search
        // starts from there.
        if (known && HasFlag(kHasEvents) && m_Clip != nullptr)
            FireEventsOfAdvance(oldTime, candidate, newWrapped, component);
        // A handler that set the time wins.
        if (m_WrappedTime == wrappedBefore)
            m_WrappedTime = newWrapped;
    }

    bool stopped = false;
    if (!HasFlag(kEndFadeStarted) && (m_WrapMode == kWrapModeDefault || m_WrapMode == kWrapModeOnce))
    {
        // With the range [0, 2], speed 1 and a fade-out of 0.5, the end fade is due at 1.5. At
        // time 1.6 it is 0.1 late, and StepFade catches up by that amount at once. A fade-out of 0
        // is forced to finish, so the state stops in this same step.
        const double past = m_Speed >= 0.0f ? m_Time - (m_StopTime - m_FadeOutLength)
                                            : (m_StopTime + m_FadeOutLength) - m_Time;
        if (past > 0.0)
        {
            StartFade(0.0f, m_FadeOutLength, true);
            // Set after StartFade, which clears this flag. It keeps later steps from starting the
            // end fade again.
            m_Flags |= kEndFadeStarted;
            stopped = StepFade(static_cast<float>(past), m_FadeOutLength == 0.0f);
        }
    }
    // Stop clears kFading, so a state that the end fade has just stopped skips this and still
    // reports true.
    if (IsFading())
        stopped = StepFade(delta, false);
    return stopped;
}

void AnimationState::FireEventsOfAdvance(double oldTime, float candidate, float newWrapped,
                                         Animation& component)
{
    const float start = m_RangeStart;
    const float end = m_RangeEnd;
    const float length = end - start;
    const bool forward = m_EffectiveSpeed >= 0.0f;
    const int last = static_cast<int>(m_Clip->GetEvents().size()) - 1;
    switch (m_WrapMode)
    {
    // Without wrapping, play time and clip time agree, so passing start as both cycle start and
    // time base maps an event back to its own time.
    case kWrapModeDefault:
        FireEventsUpTo(candidate, forward, component, start, start, false);
        return;
    case kWrapModeOnce:
    case kWrapModeClampForever:
        FireEventsUpTo(static_cast<float>(m_Time), forward, component, start, start, false);
        return;
    case kWrapModeLoop:
    {
        if (candidate >= end)
        {
            // The play time at which the cycle being left began. With [0, 2], a step from 3.5 to
            // 4.5 wraps to 0.5, so the base is 4.5 - 0.5 - 2 = 2, and the new cycle starts at 4.
            const double base = m_Time - (newWrapped - start) - length;
            if (FireEventsUpTo(end, true, component, start, base, false))
            {
                m_EventIndex = 0;
                SetEventSearch(kEventIndexValid);
                FireEventsUpTo(newWrapped, true, component, start, base + length, false);
            }
        }
        else if (candidate < start)
        {
            const double base = m_Time + (end - newWrapped);
            if (FireEventsUpTo(start, false, component, start, base, false))
            {
                m_EventIndex = last;
                SetEventSearch(kEventIndexValid);
                FireEventsUpTo(newWrapped, false, component, start, base - length, false);
            }
        }
        else
            FireEventsUpTo(candidate, forward, component, start, m_Time - (candidate - start), false);
        return;
    }
    case kWrapModePingPong:
    {
        // Dividing is possible because AdvanceTime returns an empty range to its start before any
        // events are fired.
        const int64_t before = static_cast<int64_t>(std::floor((oldTime - start) / length));
        const int64_t after = static_cast<int64_t>(std::floor((m_Time - start) / length));
        const bool speedBackward = m_EffectiveSpeed < 0.0f;
        const bool afterOdd = after % 2 != 0;
        if (before == after)
        {
            FireEventsUpTo(newWrapped, forward == !afterOdd, component, start, m_Time - (newWrapped - start),
                           false);
            return;
        }
        const AnimationClip::Events& events = m_Clip->GetEvents();
        const bool nowBackward = forward == afterOdd;
        if (nowBackward)
        {
            // The play time of the turn at the range's end: in [0, 2], play time 2.5 wraps to 1.5,
            // so the turn was at 2.5 - 0.5 = 2.
            const double base = speedBackward ? m_Time + (end - newWrapped) : m_Time - (end - newWrapped);
            if (FireEventsUpTo(end, true, component, end, base, speedBackward))
            {
                // An event exactly at the turn was delivered on the way there, so the way back
                // begins with its neighbour.
                m_EventIndex = !events.empty() && events.back().time == end ? last - 1 : last;
                SetEventSearch(kEventIndexValid);
                FireEventsUpTo(newWrapped, false, component, start, base, !speedBackward);
            }
        }
        else
        {
            const double base = speedBackward ? m_Time + (newWrapped - start) : m_Time - (newWrapped - start);
            if (FireEventsUpTo(start, false, component, start, base, !speedBackward))
            {
                m_EventIndex = !events.empty() && events.front().time == start ? 1 : 0;
                SetEventSearch(kEventIndexValid);
                FireEventsUpTo(newWrapped, true, component, end, base, speedBackward);
            }
        }
        return;
    }
    default:
        return;
    }
}

bool AnimationState::FireEventsUpTo(float target, bool forward, Animation& component, float cycleStart,
                                    double timeBase, bool reversed)
{
    if (m_Clip == nullptr)
        return true;
    // Relies on events sorted by time. With events at 0.5, 1 and 1.5 and wrapped time 1.2, forward
    // play finds index 2 and backward play index 1. An event exactly at the current time is found
    // in both directions.
    if (GetEventSearch() == kEventSearchNeeded)
    {
        const auto& events = m_Clip->GetEvents();
        const int count = static_cast<int>(events.size());
        int found = -1;
        if (forward)
        {
            for (int i = 0; i < count && found < 0; ++i)
                if (events[i].time >= m_WrappedTime)
                    found = i;
        }
        else
        {
            for (int i = count - 1; i >= 0 && found < 0; --i)
                if (events[i].time <= m_WrappedTime)
                    found = i;
        }
        if (found >= 0)
        {
            m_EventIndex = found;
            SetEventSearch(kEventIndexValid);
        }
        else
            SetEventSearch(kEventNoneFound);
    }
    // Nothing lies ahead until the next search or wrap; the old index would fire events that
    // were passed already.
    if (GetEventSearch() == kEventNoneFound || m_EventIndex < 0)
        return true;

    const float speedBefore = m_EffectiveSpeed;
    const float wrappedBefore = m_WrappedTime;
    // The handler may add events or lose the clip: everything is read afresh by index.
    while (m_Clip != nullptr && m_EventIndex >= 0 &&
           m_EventIndex < static_cast<int>(m_Clip->GetEvents().size()))
    {
        // A copy: a handler that adds events to the clip may move its records.
        AnimationEvent event = m_Clip->GetEvents()[m_EventIndex];
        const float eventTime = event.time;
        // An event exactly at the target still fires. On return the index stays on the first event
        // not reached, where the next advance resumes.
        if (forward ? target < eventTime : eventTime < target)
            return true;
        DeliverAnimationEvent(event, this, component);
        if (GetEventSearch() == kEventSearchNeeded)
        {
            // The same sign, or a moved wrapped time, means the handler repositioned the state.
            // Returning false keeps the caller from firing the part after a wrap.
            if (SignOf(m_EffectiveSpeed) == SignOf(speedBefore) || m_WrappedTime != wrappedBefore)
                return false;
            // Only the direction changed: continue from this event the other way.
            const double offset = static_cast<double>(eventTime) - cycleStart;
            m_Time = reversed ? timeBase - offset : timeBase + offset;
            m_WrappedTime = eventTime;
            // Stepping off the event keeps it from firing again at once. At speed 0 no direction
            // is known yet, so the index stays and SetSpeed does the step later.
            if (m_EffectiveSpeed != 0.0f)
            {
                m_EventIndex += forward ? -1 : 1;
                SetEventSearch(kEventIndexValid);
            }
            else
                SetEventSearch(kEventPaused);
            return false;
        }
        m_EventIndex += forward ? 1 : -1;
        if (m_EventIndex < 0)
            return true;
    }
    return true;
}

// Must be paired with EndFinalPose: the swap is its own inverse, and a second Begin would
// overwrite the saved weight. The enabled bit is set directly, since SetEnabled would also restart
// the clock.
void AnimationState::BeginFinalPose()
{
    std::swap(m_WrappedTime, m_WrappedTimeAtStop);
    m_SavedWeight = m_Weight;
    m_Weight = FinalPoseWeight();
    m_Flags |= kEnabled;
}

void AnimationState::EndFinalPose()
{
    std::swap(m_WrappedTime, m_WrappedTimeAtStop);
    m_Weight = m_SavedWeight;
    m_Flags &= ~kEnabled;
}

const void** AnimationState::ResetCurveTable(int count)
{
    ReleaseCurveTable();
    if (count <= 0)
        return nullptr;
    m_CurveTable = static_cast<const void**>(AllocateWithLabel(sizeof(void*) * static_cast<size_t>(count),
                                                               alignof(void*), MemoryLabel::Animation));
    std::memset(static_cast<void*>(m_CurveTable), 0, sizeof(void*) * static_cast<size_t>(count));
    m_Flags |= kOwnsCurveTable;
    return m_CurveTable;
}

void AnimationState::ReleaseCurveTable()
{
    // A table borrowed through CloneCurvesFrom lacks the flag, so it is only forgotten here and
    // not freed.
    if (HasFlag(kOwnsCurveTable))
        FreeWithLabel(static_cast<void*>(m_CurveTable), MemoryLabel::Animation);
    m_CurveTable = nullptr;
    m_Flags &= ~kOwnsCurveTable;
}

void AnimationState::CloneCurvesFrom(const AnimationState& source)
{
    ReleaseCurveTable();
    // The ownership flag stays clear, so the pointer is valid only as long as the source keeps
    // this table.
    m_CurveTable = source.m_CurveTable;
}

void AnimationState::HandleClipStateList(AnimationClip* clip, List<AnimationState>& states)
{
    if (clip != nullptr)
    {
        states.ForEach(
            [](ListNode<AnimationState>& node)
            {
                AnimationState& state = *node.GetOwner();
                state.RefreshFromClip();
                state.m_DirtyMask |= kDirtyBindings;
            });
        return;
    }
    states.ForEach(
        [](ListNode<AnimationState>& node)
        {
            AnimationState& state = *node.GetOwner();
            state.m_Clip = nullptr;
            state.SetFlag(kHasEvents, false);
            state.m_DirtyMask |= kDirtyBindings;
        });
    // Emptied only after the walk, so no node is unlinked while ForEach is still stepping through
    // the list.
    states.Clear();
}
