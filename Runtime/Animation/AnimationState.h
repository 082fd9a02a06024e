#pragma once
// The playback record of one clip on one Animation component: its unwrapped and wrapped time,
// speed, weight, layer, wrap mode, fade and the position of the next event to fire. The
// component owns its states; the managed AnimationState is a thin handle on one of them, which
// the state detaches when it goes (later calls on the handle raise "GetRef").
//
// Times: `time` counts play time without wrapping; the wrapped time is where curves are sampled.
// The wrap of a time t into the clip range [start, end]: t itself inside [start, end); modes 1
// (once) and 8 (clamp forever) clamp; 2 (loop) and 4 (ping-pong) repeat; any other mode leaves
// t. An empty range (start = end) wraps every time to start and never advances in loop and
// ping-pong mode. Fades run on unscaled time. Main thread only.

#include "Runtime/Core/Containers/ListNode.h"
#include "Runtime/Mono/ScriptingTypes.h"

#include <cstdint>
#include <string>

class Animation;
class AnimationClip;

// VornaEngine.WrapMode, shared by clips, states and curves.
enum AnimationWrapMode : int
{
    kWrapModeDefault = 0,
    kWrapModeOnce = 1,
    kWrapModeLoop = 2,
    kWrapModePingPong = 4,
    kWrapModeClampForever = 8,
};

class AnimationState
{
  public:
    enum Flags : uint16_t
    {
        kFading = 0x1,
        kEnabled = 0x2,
        kStopWhenFaded = 0x4,
        kAutoCleanup = 0x8,
        kOwnsCurveTable = 0x10,
        kEndFadeStarted = 0x20,
        kShouldCleanup = 0x40,
        kHasEvents = 0x80,
        kIsClone = 0x100,
        kEventSearchMask = 0x600,
        // Deleting the state was asked for while its component was busy (walking its states or
        // writing a pose); the component deletes it when it is done.
        kDeletionRequested = 0x800,
    };
    // The two-bit event search state (within kEventSearchMask).
    enum EventSearch : uint16_t
    {
        kEventIndexValid = 0,
        kEventSearchNeeded = 0x200,
        // A search found nothing: no event fires until the next search or wrap.
        kEventNoneFound = 0x400,
        // Stopped exactly on an event with speed 0; the next non-zero speed moves past it.
        kEventPaused = 0x600,
    };
    // The component's dirty bits, which a state collects until the next update or Sample.
    enum DirtyBits : int
    {
        kDirtyBindings = 1,
        kDirtySort = 2,
    };

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Resets the record for the clip (which may be null): time 0, weight 0, speed 1, layer 0,
    // disabled, an event search pending, both dirty bits set.
    void Init(const std::string& name, AnimationClip* clip, double globalTime, int wrapMode, bool isClone);

    // --- Time ---
    void SetTime(double time);
    double GetTime() const { return m_Time; }
    float GetWrappedTime() const { return m_WrappedTime; }
    void SetWrapMode(int mode);
    int GetWrapMode() const { return m_WrapMode; }
    void SetSpeed(float speed);
    float GetSpeed() const { return m_Speed; }
    // A synced layer's override of the speed that advances the time; the user speed stays.
    void SetEffectiveSpeed(float speed) { m_EffectiveSpeed = speed; }
    float GetEffectiveSpeed() const { return m_EffectiveSpeed; }
    float GetStopTime() const { return m_StopTime; }
    float GetRangeStart() const { return m_RangeStart; }
    float GetRangeEnd() const { return m_RangeEnd; }
    double GetLastGlobalTime() const { return m_LastGlobalTime; }

    // --- Weight, layer, playing ---
    float GetWeight() const { return m_Weight; }
    void SetWeight(float weight) { m_Weight = weight; }
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer) { m_Layer = layer; }
    bool IsEnabled() const { return (m_Flags & kEnabled) != 0; }
    // Turning a stopped state on restarts its clock here, so the time it spent off is not played.
    void SetEnabled(bool enabled);
    // Off, rewound to 0 (the weight stays); a queued clone that stops is marked for deletion.
    void Stop();
    bool IsFading() const { return (m_Flags & kFading) != 0; }
    float GetFadeTarget() const { return m_FadeTarget; }
    float GetFadeSpeed() const { return m_FadeSpeed; }
    float GetFadeOutLength() const { return m_FadeOutLength; }
    void SetFadeOutLength(float length) { m_FadeOutLength = length; }
    void StartFade(float target, float length, bool stopWhenDone);
    // True when the fade reached its target and stopped the state.
    bool StepFade(float delta, bool instant);

    // The per-update step to the global time: advances the time by the scaled delta with the
    // wrap mode, fires the events passed (the component's game object's scripts receive them),
    // runs the end fade-out of once and default states and the running fade. True when a fade
    // stopped the state in this step.
    bool AdvanceTime(double globalTime, Animation& component);

    // --- Events ---
    int GetEventIndex() const { return m_EventIndex; }
    uint16_t GetEventSearch() const { return m_Flags & kEventSearchMask; }
    // Fires the clip's events from the event index towards the target time; false when a
    // handler changed the time or the direction (the rest then waits for the next advance).
    bool FireEventsUpTo(float target, bool forward, Animation& component, float cycleStart, double timeBase,
                        bool reversed);

    // --- Flags and bookkeeping for the component ---
    uint16_t GetFlags() const { return m_Flags; }
    bool HasFlag(uint16_t flag) const { return (m_Flags & flag) != 0; }
    void SetFlag(uint16_t flag, bool on) { m_Flags = on ? (m_Flags | flag) : (m_Flags & ~flag); }
    int TakeDirtyMask()
    {
        const int mask = m_DirtyMask;
        m_DirtyMask = 0;
        return mask;
    }
    void AddDirtyMask(int mask) { m_DirtyMask |= mask; }
    float GetWrappedTimeAtStop() const { return m_WrappedTimeAtStop; }
    // The final pose of a state that stopped by fading out: it is sampled at the moment it
    // stopped with a weight just above the playing threshold, then put back.
    void BeginFinalPose();
    void EndFinalPose();

    // --- Curves ---
    // One curve per bound curve of the component (null where the clip animates nothing there);
    // the curve types follow the binding kinds (AnimationCurveVec3 for position and scale,
    // AnimationCurveQuat for rotation, AnimationCurve for the others).
    const void* const* GetCurveTable() const { return m_CurveTable; }
    // A new zero-filled table of `count` entries that the state owns.
    const void** ResetCurveTable(int count);
    void ReleaseCurveTable();
    // A queued clone plays from its source's table without owning it.
    void CloneCurvesFrom(const AnimationState& source);

    AnimationClip* GetClip() const { return m_Clip; }
    const std::string& GetName() const { return m_Name; }
    const std::string& GetParentName() const { return m_ParentName; }
    void SetParentName(const std::string& name) { m_ParentName = name; }
    bool IsClone() const { return HasFlag(kIsClone); }

    // The managed handle's GC handle (0 while there is none).
    ScriptingGCHandle& GetManagedHandle() { return m_ManagedHandle; }

    // The clip's state-list handler: a changed clip (clip set) refreshes the range and the
    // events of every state of the list and marks its bindings dirty; a destroyed one (null)
    // leaves each state without a clip, then empties the list.
    static void HandleClipStateList(AnimationClip* clip, List<AnimationState>& states);

    // The wrapped time of t in [start, end] under the wrap mode.
    static float WrapTime(double time, int wrapMode, float start, float end);

  private:
    void RefreshFromClip();
    void UpdateStopTime();
    void SetEventSearch(uint16_t search) { m_Flags = (m_Flags & ~kEventSearchMask) | search; }
    // Fires what the advance passed, by wrap mode; oldTime is the time before the step.
    void FireEventsOfAdvance(double oldTime, float candidate, float newWrapped, Animation& component);

    ScriptingGCHandle m_ManagedHandle = 0;
    const void** m_CurveTable = nullptr;
    float m_Weight = 0.0f;
    float m_WrappedTime = 0.0f;
    double m_Time = 0.0;
    double m_LastGlobalTime = 0.0;
    int m_Layer = 0;
    float m_Speed = 1.0f;
    float m_EffectiveSpeed = 1.0f;
    float m_StopTime = 0.0f;
    float m_FadeOutLength = 0.0f;
    float m_FadeTarget = 0.0f;
    uint16_t m_Flags = 0;
    int m_EventIndex = -1;
    int m_DirtyMask = 0;
    int m_WrapMode = 0;
    float m_FadeSpeed = 0.0f;
    float m_WrappedTimeAtStop = 0.0f;
    float m_SavedWeight = 0.0f;
    float m_RangeStart = 0.0f;
    float m_RangeEnd = 0.0f;
    AnimationClip* m_Clip = nullptr;
    ListNode<AnimationState> m_ClipNode{this};
    std::string m_Name;
    std::string m_ParentName;
};

typedef List<AnimationState> AnimationStateList;

// The time manager's current time (the fixed time inside a fixed step), 0 without one.
double GetAnimationGlobalTime();
