/*
 * Keeps a frame clock, a fixed-step clock and m_ActiveTime, a copy of whichever of the two readers
 * should see. Update moves the frame clock along the engine clock, then repeated AdvanceFixedStep
 * calls move the fixed clock towards it and switch the copy. m_ZeroTime ties game time to real
 * time: it is the engine clock reading at which game time would be zero, and it is set anew
 * whenever game time is not simply following the clock. Code that changes the frame clock must
 * also refresh the copy, or the getters keep returning old values.
 */
#include "Runtime/Services/TimeManager.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/RefusedValue.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Services/SystemInfo.h"

#include <algorithm>
#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS(TimeManager, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(TimeManager)

namespace
{
constexpr float kMinimumFixedTimestep = 0.0001f;
constexpr float kMaximumFixedTimestep = 10.0f;
constexpr float kStartDeltaTime = 0.02f;
constexpr float kMinimumElapsed = 0.00001f;
constexpr float kDefaultMaximumTimestep = 1.0f / 3.0f;
constexpr float kMaximumTimeScale = 100.0f;
} // namespace

float CalcInvDeltaTime(float deltaTime)
{
    // A delta of 0.02 gives 50. A zero or tiny delta gives 1, which avoids a division by zero or a
    // huge factor.
    return deltaTime > 0.00001f ? 1.0f / deltaTime : 1.0f;
}

TimeManager::TimeManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    // Must be set before ResetTime, which divides by the fixed delta; its default of 0 would make
    // the inverse infinite.
    m_FixedTime.deltaTime = kStartDeltaTime;
    m_FixedTime.smoothDeltaTime = kStartDeltaTime;
    ResetTime();
}

TimeManager::~TimeManager() = default;

void TimeManager::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Loaded settings outside their limits would stall the fixed-step loop (a step of 0 or less
    // never catches up, a huge scale asks for endless steps): each is logged and brought back.
    m_FixedTime.deltaTime = ClampLoadedValue(*this, "'Fixed Timestep'", m_FixedTime.deltaTime,
                                             kMinimumFixedTimestep, kMaximumFixedTimestep, kStartDeltaTime);
    // Comes after the fixed step is settled, because that step is the lower limit here. The last
    // argument never falls below it: with a step of 0.5 it is 0.5, not 1/3.
    m_MaximumTimestep =
        ClampLoadedValue(*this, "'Maximum Allowed Timestep'", m_MaximumTimestep, m_FixedTime.deltaTime,
                         kMaximumFixedTimestep, std::max(kDefaultMaximumTimestep, m_FixedTime.deltaTime));
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(m_TimeScale >= 0.0f && m_TimeScale <= kMaximumTimeScale))
    {
        LogRefusedValue(*this, "'m_TimeScale'", FormatRefusedValue(m_TimeScale), "is outside 0 to 100",
                        "1 is used");
        m_TimeScale = 1.0f;
    }
    // The inverse and the smoothed delta are not serialized, so they are derived again from the
    // loaded step.
    m_FixedTime.invDeltaTime = 1.0f / m_FixedTime.deltaTime;
    m_FixedTime.smoothDeltaTime = m_FixedTime.deltaTime;
}

void TimeManager::CheckConsistency()
{
    Super::CheckConsistency();
    // A NaN from a corrupt file would pass both comparisons of a plain clamp.
    if (!(m_FixedTime.deltaTime >= kMinimumFixedTimestep))
        m_FixedTime.deltaTime = kMinimumFixedTimestep;
    // NaN was replaced above, so std::min sees a real number. The maximum timestep is then raised
    // to at least the final step, and the negated test catches NaN there too.
    m_FixedTime.deltaTime = std::min(m_FixedTime.deltaTime, kMaximumFixedTimestep);
    if (!(m_MaximumTimestep >= m_FixedTime.deltaTime))
        m_MaximumTimestep = m_FixedTime.deltaTime;
}

void TimeManager::ResetTime()
{
    // A fresh holder also clears the smoothing weight. The fixed step, the time scale and the
    // maximum timestep are settings and survive the reset.
    m_DynamicTime = TimeHolder();
    m_DynamicTime.deltaTime = kStartDeltaTime;
    m_DynamicTime.invDeltaTime = 1.0f / kStartDeltaTime;

    m_FixedTime.curTime = 0.0;
    m_FixedTime.lastTime = 0.0;
    m_FixedTime.invDeltaTime = 1.0f / m_FixedTime.deltaTime;

    m_ActiveTime = m_DynamicTime;
    // With both flags set, the first Update only counts the frame and the second advances by a
    // nominal 0.02 times the scale. Measured time is used from the third on.
    m_FirstFrame = true;
    m_FirstFrameAfterPause = true;
    m_FirstFixedFrameAfterReset = true;
    m_FrameCount = 0;
    m_RenderFrameCount = 0;

    m_ZeroTime = GetTimeSinceStartup();
    m_StartupTime = m_ZeroTime;
    m_LevelLoadOffset = 0.0;
    m_RealtimeSinceStartup = 0.0;
    m_RealDeltaTime = 0.0;
    m_InFixedStep = false;
}

void TimeManager::ApplySmoothing(TimeHolder& time)
{
    // From 0 the weight runs 0.2, 0.36, 0.488 and on towards 1, so the blend runs 1, 0.56, 0.41
    // and on towards 0.2. The first delta after a restart is therefore taken whole, and later ones
    // count less and less.
    time.smoothingWeight = time.smoothingWeight * 0.8f + 0.2f;
    const float blend = 0.2f / time.smoothingWeight;
    time.smoothDeltaTime = blend * time.deltaTime + (1.0f - blend) * time.smoothDeltaTime;
}

void TimeManager::SetTime(double time)
{
    m_DynamicTime.lastTime = m_DynamicTime.curTime;
    m_DynamicTime.curTime = time;
    m_DynamicTime.deltaTime = static_cast<float>(time - m_DynamicTime.lastTime);
    m_DynamicTime.invDeltaTime = CalcInvDeltaTime(m_DynamicTime.deltaTime);
    ApplySmoothing(m_DynamicTime);
    m_ActiveTime = m_DynamicTime;
    // Ties the new game time to the present clock reading, so real time that was cut off is not
    // made up later. After a 2 second stall with a maximum of 1/3 at scale 1, the remaining 1.67
    // seconds are dropped.
    m_ZeroTime = GetTimeSinceStartup() - m_DynamicTime.curTime;
}

void TimeManager::Update()
{
    ++m_FrameCount;
    ++m_RenderFrameCount;
    if (m_FirstFrame)
    {
        m_FirstFrame = false;
        return;
    }
    // The real time spent paused or loading is ignored, and SetTime moves the zero time past it.
    // m_RealtimeSinceStartup is not updated on this path, so the next real delta includes the gap.
    if (m_FirstFrameAfterPause)
    {
        m_FirstFrameAfterPause = false;
        SetTime(m_DynamicTime.curTime + kStartDeltaTime * m_TimeScale);
        // Cleared after SetTime, whose smoothing has just raised it. The next measured delta then
        // replaces the nominal one completely. The active copy was already taken, so it needs the
        // same change.
        m_DynamicTime.smoothingWeight = 0.0f;
        m_ActiveTime.smoothingWeight = 0.0f;
        return;
    }

    const double clock = GetTimeSinceStartup();
    const double realtime = clock - m_StartupTime;
    m_RealDeltaTime = realtime - m_RealtimeSinceStartup;
    m_RealtimeSinceStartup = realtime;
    // Unscaled real time since the last update, since the zero time is tied anew after each scaled
    // step. The limits below apply before scaling: with a maximum of 1/3 and a scale of 2, game
    // time can move by 2/3.
    const double elapsed = (clock - m_ZeroTime) - m_DynamicTime.curTime;

    if (elapsed > m_MaximumTimestep)
        SetTime(m_DynamicTime.curTime + static_cast<double>(m_MaximumTimestep) * m_TimeScale);
    else if (elapsed < kMinimumElapsed)
        SetTime(m_DynamicTime.curTime + static_cast<double>(kMinimumElapsed) * m_TimeScale);
    else if (std::fabs(m_TimeScale - 1.0f) < 0.000001f)
    {
        // Follow the engine clock exactly; zero time stays.
        m_DynamicTime.lastTime = m_DynamicTime.curTime;
        // Taken from the clock rather than summed from deltas, so rounding errors do not build up.
        m_DynamicTime.curTime = clock - m_ZeroTime;
        m_DynamicTime.deltaTime = static_cast<float>(elapsed);
        m_DynamicTime.invDeltaTime = CalcInvDeltaTime(m_DynamicTime.deltaTime);
        ApplySmoothing(m_DynamicTime);
        m_ActiveTime = m_DynamicTime;
    }
    else
        SetTime(m_DynamicTime.curTime + elapsed * m_TimeScale);
}

bool TimeManager::AdvanceFixedStep()
{
    // With a step of 0.02 and a frame time of 0.05 after a reset, calls return true at fixed times
    // 0, 0.02 and 0.04. The next would be 0.06, so the call returns false.
    const double next = m_FixedTime.curTime + m_FixedTime.deltaTime;
    if (next > m_DynamicTime.curTime)
    {
        // The first step after a reset runs even if the frame clock has not reached it, and leaves
        // the fixed time at 0.
        if (!m_FirstFixedFrameAfterReset)
        {
            m_ActiveTime = m_DynamicTime;
            m_InFixedStep = false;
            return false;
        }
        m_FixedTime.lastTime = m_FixedTime.curTime;
    }
    else
    {
        m_FixedTime.lastTime = m_FixedTime.curTime;
        if (!m_FirstFixedFrameAfterReset)
            m_FixedTime.curTime = next;
    }
    m_ActiveTime = m_FixedTime;
    m_InFixedStep = true;
    m_FirstFixedFrameAfterReset = false;
    return true;
}

void TimeManager::SetFixedDeltaTime(float fixedDeltaTime)
{
    // NaN counts as too small.
    float value = fixedDeltaTime >= kMinimumFixedTimestep ? fixedDeltaTime : kMinimumFixedTimestep;
    value = std::min(value, kMaximumFixedTimestep);
    // Delta, smoothed delta and inverse change together, because AdvanceFixedStep copies the
    // holder as a whole. Readers of the active clock see them from the next fixed step.
    m_FixedTime.deltaTime = value;
    m_FixedTime.smoothDeltaTime = value;
    m_FixedTime.invDeltaTime = 1.0f / value;
    m_MaximumTimestep = std::max(m_MaximumTimestep, value);
}

void TimeManager::SetTimeScale(float scale)
{
    // NaN fails both comparisons, so it is refused and the old scale stays.
    if (scale >= 0.0f && scale <= kMaximumTimeScale)
        m_TimeScale = scale;
    else
        ErrorString("Time.timeScale is out of range. Needs to be between 0 and 100.");
}

double TimeManager::GetRealtimeSinceStartup() const
{
    // Reads the engine clock at the call, so the value moves on within a frame, unlike
    // m_RealtimeSinceStartup.
    return GetTimeSinceStartup() - m_StartupTime;
}

void TimeManager::OnLevelLoaded()
{
    // GetTimeSinceLevelLoad adds this to the active time: a load at 12.5 stores -12.5 and the
    // count restarts at 0. The flags keep the loading time out of game time.
    m_LevelLoadOffset = -m_DynamicTime.curTime;
    m_FirstFrame = true;
    m_FirstFrameAfterPause = true;
}

void TimeManager::DidChangePauseState()
{
    m_FirstFrameAfterPause = true;
}

TimeManager* GetTimeManagerPtr()
{
    // The slot may hold a stand-in of another class.
    return dynamic_cast<TimeManager*>(GetManagerFromTable(kTimeManagerSlot));
}

TimeManager& GetTimeManager()
{
    TimeManager* manager = GetTimeManagerPtr();
    // The manager must exist here; callers that may run without one use GetTimeManagerPtr and test
    // for null.
    Assert(manager != nullptr);
    return *manager;
}
