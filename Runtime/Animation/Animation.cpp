// The legacy animation component: life cycle, states, playing, clips, settings and culling. Its
// update (advancing the states and applying their pose, and binding curves) is in
// AnimationUpdate.cpp.

#include "Runtime/Animation/Animation.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/CropClip.h"
#include "Runtime/Animation/LegacyAnimationManager.h"
#include "Runtime/Animation/LegacyAnimationThresholds.h"
#include "Runtime/Animation/LegacyPoseBlend.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/ObjectSerialization.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializationRegistries.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(Animation, kConcreteClass, &Animation::InitializeClass, nullptr,
                                            nullptr)
VORNA_IMPLEMENT_SERIALIZE(Animation)

namespace
{
// The finish-loading modes that start automatic playback: from a file, from code, activated.
constexpr int kPlayAutomaticallyModes = 0xd;
} // namespace

// --- Life cycle ---------------------------------------------------------------------------------

Animation::Animation(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

// The listeners go first, because each renderer holds a raw pointer to this component. The
// component owns its states; the queue entries point to the same objects and are cleared without
// deleting them again.
Animation::~Animation()
{
    ClearRenderers();
    for (AnimationState* state : m_States)
        delete state;
    m_States.clear();
    m_Queue.clear();
    m_BoundCurves.clear();
    m_SyncedLayers.clear();
    m_Animations.clear();
    m_ManagerNode.Unlink();
}

void Animation::InitializeClass()
{
    RegisterRenamedField("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    RegisterRenamedField("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
}

// Types 2 and 3 are folded into kCullingBasedOnRenderers, as SetCullingType does, so loaded data
// and code arrive at the same values and the rest of the class need not know the other two.
void Animation::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_CullingType == 2 || m_CullingType == 3)
        m_CullingType = kCullingBasedOnRenderers;
}

void Animation::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    ClearRenderers();
    // Without states there is nothing to cull yet; EnsureStates collects the renderers when it
    // makes the first ones.
    if (m_CullingType == kCullingBasedOnRenderers && !m_States.empty())
        RefreshRenderers();
    // The mode is tested as bits: 0xd is 1 + 4 + 8, so a mode of 2 alone does not start playback,
    // while 1, 4 or 8 does if the object is active and the game is playing.
    if (m_PlayAutomatically && (mode & kPlayAutomaticallyModes) != 0 && IsActiveInHierarchy() &&
        IsGamePlaying())
        PlayDefaultAnimation(kPlayModeStopAll);
}

void Animation::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Stop();
    // A pose that deactivates its own game object is still walking the bindings.
    if (m_PoseDepth > 0)
    {
        // The bindings stay allocated until the pose in progress is done with them; the dirty bit
        // marks them as out of date meanwhile.
        m_ReleaseBindingsWhenIdle = true;
        m_DirtyMask |= AnimationState::kDirtyBindings;
    }
    else
        ReleaseBindings();
}

void Animation::RegisterWithManager()
{
    UpdateManagerLink();
}

void Animation::UnregisterFromManager()
{
    m_ManagerNode.Unlink();
}

// Decides afresh whether the component is in a manager list, and in which one. It unlinks first,
// so it can be called at any time and also serves to move between the lists. A disabled, inactive
// or culled component, or one without states, ends up unlinked.
void Animation::UpdateManagerLink()
{
    m_ManagerNode.Unlink();
    LegacyAnimationManager* manager = GetLegacyAnimationManager();
    // m_Visible matters only for the types that cull; with kCullingAlwaysAnimate it is ignored.
    const bool culled = m_CullingType != kCullingAlwaysAnimate && !m_Visible;
    if (manager == nullptr || !GetEnabled() || culled || m_States.empty() || !IsActiveInHierarchy())
        return;
    manager->Link(*this, m_AnimatePhysics ? LegacyAnimationManager::kFixedStepList
                                          : LegacyAnimationManager::kFrameList);
}

Transform* Animation::GetRootTransform() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
}

// --- States -------------------------------------------------------------------------------------

bool Animation::CheckLegacyClip(AnimationClip* clip)
{
    // A null clip, such as a reference that no longer resolves, is turned down silently; a clip of
    // another type also logs a warning.
    if (clip == nullptr)
        return false;
    if (clip->GetAnimationType() == AnimationClip::kLegacy)
        return true;
    ReportLogMessage(
        FormatString("The AnimationClip '%s' used by the Animation component '%s' must be marked as "
                     "Legacy.",
                     clip->GetName(), GetName()),
        0, __FILE__, __LINE__, kLogModeWarning, clip->GetInstanceID());
    return false;
}

// Appends a state that the component owns from here on. It neither sets dirty bits nor links to
// the manager, so callers do what their case needs.
AnimationState* Animation::NewState(const std::string& name, AnimationClip* clip, bool isClone)
{
    AnimationState* state = new AnimationState();
    m_States.push_back(state);
    // A clip's own wrap mode wins; 0 means the clip has none, and the component's mode is used, as
    // it is when there is no clip.
    const int wrapMode = clip != nullptr && clip->GetWrapMode() != 0 ? clip->GetWrapMode() : m_WrapMode;
    state->Init(name, clip, GetAnimationGlobalTime(), wrapMode, isClone);
    return state;
}

// States are made on first use, one for each legacy clip in m_Animations. As soon as a single
// state exists this does nothing, so code that adds a clip later has to make its state itself.
void Animation::EnsureStates()
{
    if (!m_States.empty() || m_Animations.empty())
        return;
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* clip = reference.Dereference();
        if (CheckLegacyClip(clip))
            NewState(clip->GetName(), clip, false);
    }
    if (m_CullingType == kCullingBasedOnRenderers)
        RefreshRenderers();
    m_DirtyMask |= AnimationState::kDirtyBindings;
    // UpdateManagerLink refuses a component without states, so the link can only be made once they
    // exist.
    UpdateManagerLink();
}

// Returns the first state with the name. A queued clone has a suffix on its name, so asking for
// the clip's name does not pick the clone.
AnimationState* Animation::GetState(const std::string& name)
{
    EnsureStates();
    for (AnimationState* state : m_States)
        if (state->GetName() == name)
            return state;
    return nullptr;
}

AnimationState* Animation::GetStateAtIndex(int index)
{
    EnsureStates();
    // An index outside the list gives null.
    return index >= 0 && index < static_cast<int>(m_States.size()) ? m_States[index] : nullptr;
}

int Animation::GetStateCount()
{
    EnsureStates();
    return static_cast<int>(m_States.size());
}

// Compares addresses only and reads nothing through the pointer.
bool Animation::OwnsState(const AnimationState* state) const
{
    return std::find(m_States.begin(), m_States.end(), state) != m_States.end();
}

// Makes a second state on the same clip, so a queued play has its own time and weight and does not
// disturb the source if that is still playing.
AnimationState* Animation::CloneForQueue(AnimationState& source)
{
    const std::string sourceName = source.GetName();
    AnimationState* clone = NewState(sourceName + kQueuedCloneSuffix, source.GetClip(), true);
    // NewState took the wrap mode from the clip or the component; the source may have been given
    // another one since, so it is copied over.
    clone->SetWrapMode(source.GetWrapMode());
    // Stop and IsPlaying find clones by this name, since the clone's own name has the suffix.
    clone->SetParentName(sourceName);
    clone->SetLayer(source.GetLayer());
    clone->CloneCurvesFrom(source);
    clone->SetFlag(AnimationState::kAutoCleanup, true);
    m_DirtyMask |= AnimationState::kDirtySort;
    return clone;
}

// While m_BusyDepth is above zero the states are in use, and erasing one would break the walk. The
// state is then only stopped and flagged, and DeleteRequestedStates removes it later. When idle, a
// state that is not in the list is ignored.
void Animation::DeleteState(AnimationState* state)
{
    if (m_BusyDepth > 0)
    {
        state->Stop();
        state->SetFlag(AnimationState::kDeletionRequested, true);
        return;
    }
    const auto found = std::find(m_States.begin(), m_States.end(), state);
    if (found != m_States.end())
        DeleteStateAt(static_cast<size_t>(found - m_States.begin()));
}

void Animation::DeleteStateAt(size_t index)
{
    AnimationState* state = m_States[index];
    // Queue entries hold plain pointers, so those naming this state must go before it is deleted.
    m_Queue.erase(std::remove_if(m_Queue.begin(), m_Queue.end(),
                                 [state](const AnimationQueueEntry& entry) { return entry.state == state; }),
                  m_Queue.end());
    // Clones that share its curve table lose it until the next binding.
    if (state->HasFlag(AnimationState::kOwnsCurveTable))
        for (AnimationState* other : m_States)
            if (other != state && other->GetCurveTable() == state->GetCurveTable())
            {
                // The table goes away with its owner, so sharers must let go of it before the
                // delete below.
                other->ReleaseCurveTable();
                m_DirtyMask |= AnimationState::kDirtyBindings;
            }
    m_States.erase(m_States.begin() + static_cast<ptrdiff_t>(index));
    delete state;
    // The active count no longer fits the shortened list, so it is reset and a new sort is asked
    // for.
    m_ActiveStateCount = 0;
    m_DirtyMask |= AnimationState::kDirtySort;
}

// Calls DeleteStateAt directly, past the m_BusyDepth test in DeleteState, so it must run only when
// nothing is walking the states. The index stays put after a removal because the next state moves
// into the gap: with the second and third of three flagged, both are removed at index 1.
void Animation::DeleteRequestedStates()
{
    for (size_t i = 0; i < m_States.size();)
    {
        if (m_States[i]->HasFlag(AnimationState::kDeletionRequested))
            DeleteStateAt(i);
        else
            ++i;
    }
}

void Animation::LogNotFound(const std::string& name) const
{
    ErrorStringObject(
        FormatString("The animation state %s could not be played because it couldn't be found!\n"
                     "Please attach an animation clip with the name '%s' or call this function only "
                     "for existing animations.",
                     name.c_str(), name.c_str()),
        GetInstanceID());
}

void Animation::LogNotAttached(const AnimationState& state) const
{
    ErrorStringObject(
        FormatString("The animation state %s could not be played because it is not attached to the "
                     "animation component!\nYou have to provide an animation state that is attached "
                     "to the same animation component.",
                     state.GetName().c_str()),
        GetInstanceID());
}

// --- Playing ------------------------------------------------------------------------------------

bool Animation::Play(const std::string& name, int playMode)
{
    // Playing is a cross fade of zero length. In queued mode a clone waits for the others to
    // finish, and only its own layer is stopped when it starts.
    if (playMode == kPlayModeQueued)
        CrossFadeQueued(name, 0.0f, kQueueModeCompleteOthers, kPlayModeStopSameLayer);
    else
        CrossFade(name, 0.0f, playMode);
    // The result does not depend on the lookup: a name that is not found is only reported in the
    // log.
    return true;
}

void Animation::Play(AnimationState& state, int playMode)
{
    // Queuing goes by name, so what plays later is a clone of the first state with that name, not
    // the state passed in.
    if (playMode == kPlayModeQueued)
        CrossFadeQueued(state.GetName(), 0.0f, kQueueModeCompleteOthers, kPlayModeStopSameLayer);
    else
        CrossFade(state, 0.0f, playMode, true);
}

bool Animation::PlayDefaultAnimation(int playMode)
{
    AnimationClip* clip = m_Animation.Dereference();
    if (clip == nullptr)
        return false;
    EnsureStates();
    // Matched by clip and not by name, so the default clip must also be in the list of attached
    // clips.
    for (AnimationState* state : m_States)
        if (state->GetClip() == clip)
        {
            Play(*state, playMode);
            return true;
        }
    ReportLogMessage("Default clip could not be found in attached animations list.", 0, __FILE__, __LINE__,
                     kLogModeLog, GetInstanceID());
    return false;
}

void Animation::CrossFade(const std::string& name, float fadeLength, int playMode)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        LogNotFound(name);
        return;
    }
    CrossFade(*state, fadeLength, playMode, true);
}

// Brings the target up to full weight and the states it replaces down to zero, in one walk over
// the states. Those replaced are the ones on the target's layer, or on every layer when playMode
// has the kPlayModeStopAll bit.
void Animation::CrossFade(AnimationState& target, float fadeLength, int playMode, bool dropQueued)
{
    const bool allLayers = (playMode & kPlayModeStopAll) != 0;
    bool attached = false;
    for (AnimationState* state : m_States)
    {
        if (state == &target)
        {
            attached = true;
            state->SetEnabled(true);
            if (fadeLength > kLegacyInstantFadeLength)
                state->StartFade(1.0f, fadeLength, false);
            else
            {
                // A fade left over from an earlier call would go on moving the weight, or stop the
                // state at its end, so its flags are cleared along with setting the weight.
                state->SetWeight(1.0f);
                state->SetFlag(AnimationState::kFading | AnimationState::kStopWhenFaded |
                                   AnimationState::kEndFadeStarted,
                               false);
            }
            state->SetFadeOutLength(fadeLength);
        }
        else if (allLayers || state->GetLayer() == target.GetLayer())
        {
            // The replaced states fade out over the same length as the target fades in, so the two
            // cross.
            if (fadeLength > kLegacyInstantFadeLength)
                state->StartFade(0.0f, fadeLength, true);
            else
            {
                state->Stop();
                state->SetWeight(0.0f);
            }
        }
    }
    if (dropQueued)
    {
        for (size_t i = 0; i < m_Queue.size();)
        {
            AnimationState* queued = m_Queue[i].state;
            // Waiting clones on the affected layers are superseded as well, except the target,
            // which may itself be a clone.
            if (queued != &target && (allLayers || queued->GetLayer() == target.GetLayer()))
            {
                queued->Stop();
                // The clone is still in m_States, so it is flagged for cleanup and not deleted
                // here. Erasing the entry moves the next one to index i, which is why i does not
                // advance.
                queued->SetFlag(AnimationState::kAutoCleanup | AnimationState::kShouldCleanup, true);
                m_Queue.erase(m_Queue.begin() + static_cast<ptrdiff_t>(i));
            }
            else
                ++i;
        }
    }
    // Whether the target is attached comes out of the same walk, so by the time this is logged the
    // other states have already been faded or stopped.
    if (!attached)
        LogNotAttached(target);
}

void Animation::Blend(const std::string& name, float targetWeight, float fadeLength)
{
    AnimationState* state = GetState(name);
    if (state == nullptr)
    {
        LogNotFound(name);
        return;
    }
    Blend(*state, targetWeight, fadeLength);
}

// Unlike CrossFade, this leaves other states and the queue alone, so several states can be mixed
// by giving each a weight. Ownership is tested before the state is touched.
void Animation::Blend(AnimationState& state, float targetWeight, float fadeLength)
{
    if (!OwnsState(&state))
    {
        LogNotAttached(state);
        return;
    }
    state.SetEnabled(true);
    state.StartFade(targetWeight, fadeLength, false);
    state.SetFadeOutLength(fadeLength);
}

// Works on a clone in both modes: it starts at once, or waits in m_Queue with its fade length and
// play mode when queueMode is kQueueModeCompleteOthers. The component owns the returned clone,
// which is marked for automatic cleanup, so callers must not delete it or count on it lasting. An
// unknown name gives null.
AnimationState* Animation::CrossFadeQueued(const std::string& name, float fadeLength, int queueMode,
                                           int playMode)
{
    AnimationState* source = GetState(name);
    if (source == nullptr)
    {
        LogNotFound(name);
        return nullptr;
    }
    AnimationState* clone = CloneForQueue(*source);
    if (queueMode != kQueueModeCompleteOthers)
        CrossFade(*clone, fadeLength, playMode, true);
    else
        m_Queue.push_back({playMode, fadeLength, clone});
    return clone;
}

AnimationState* Animation::PlayQueued(const std::string& name, int queueMode, int playMode)
{
    return CrossFadeQueued(name, 0.0f, queueMode, playMode);
}

// Clones are flagged and not deleted, so m_States keeps its size and this can run while the states
// are being walked.
void Animation::Stop()
{
    for (AnimationState* state : m_States)
        state->Stop();
    // Clones that never started would otherwise stay among the states for good.
    for (AnimationQueueEntry& entry : m_Queue)
        entry.state->SetFlag(AnimationState::kAutoCleanup | AnimationState::kShouldCleanup, true);
    m_Queue.clear();
}

void Animation::Stop(const std::string& name)
{
    // Covers the state itself and its running clones, which carry the name only as their parent
    // name.
    for (AnimationState* state : m_States)
        if (state->GetName() == name || (state->IsClone() && state->GetParentName() == name))
            state->Stop();
    for (size_t i = 0; i < m_Queue.size();)
    {
        // Queue entries are clones, so the parent name is the one to compare.
        if (m_Queue[i].state->GetParentName() == name)
        {
            m_Queue[i].state->SetFlag(AnimationState::kAutoCleanup | AnimationState::kShouldCleanup, true);
            m_Queue.erase(m_Queue.begin() + static_cast<ptrdiff_t>(i));
        }
        else
            ++i;
    }
}

// Only the time changes; a playing state goes on from the start and a stopped one stays stopped.
void Animation::Rewind()
{
    for (AnimationState* state : m_States)
        state->SetTime(0.0);
}

void Animation::Rewind(const std::string& name)
{
    // States not made yet have no time to set back, so this returns before GetState would create
    // them.
    if (m_States.empty())
        return;
    if (AnimationState* state = GetState(name))
        state->SetTime(0.0);
}

// Looks only at whether a state is enabled, not at its weight, and does not create states.
bool Animation::IsPlaying() const
{
    for (const AnimationState* state : m_States)
        if (state->IsEnabled())
            return true;
    return false;
}

// A clip also counts as playing while only a queued clone of it runs. Unlike the version without a
// name, the lookup may create the states.
bool Animation::IsPlaying(const std::string& name)
{
    if (AnimationState* state = GetState(name); state != nullptr && state->IsEnabled())
        return true;
    for (const AnimationState* state : m_States)
        if (state->IsClone() && state->IsEnabled() && state->GetParentName() == name)
            return true;
    return false;
}

// The layers are kept sorted and without duplicates: with 1 and 4 held, 3 goes in before the 4,
// and a second 4 changes nothing.
void Animation::SyncLayer(int layer)
{
    const auto at = std::lower_bound(m_SyncedLayers.begin(), m_SyncedLayers.end(), layer);
    if (at == m_SyncedLayers.end() || *at != layer)
        m_SyncedLayers.insert(at, layer);
}

// Applies the pose for the states' present times at once, without advancing them.
void Animation::Sample()
{
    bool needsPose = false;
    for (AnimationState* state : m_States)
    {
        // Taken from every state, so the loop must not end early once needsPose is true: a later
        // state's changes would be missing from the pose.
        m_DirtyMask |= state->TakeDirtyMask();
        needsPose = needsPose || (state->GetClip() != nullptr && state->IsEnabled() &&
                                  state->GetWeight() > kLegacyPlayingWeight);
    }
    if (needsPose)
        ApplyPose();
}

// --- Clips --------------------------------------------------------------------------------------

void Animation::AddClip(AnimationClip& clip, const std::string& name, int firstFrame, int lastFrame,
                        bool addLoopFrame)
{
    if (!CheckLegacyClip(&clip))
        return;
    // The clip is used uncut only when both frames are the whole-clip markers and no loop frame is
    // asked for.
    const bool wholeClip =
        firstFrame == kWholeClipFirstFrame && lastFrame == kWholeClipLastFrame && !addLoopFrame;
    // Frames become times through the clip's rate; without one the cut would be all NaN.
    const float rate = clip.GetSampleRate();
    if (!wholeClip && !(rate > 0.0f && std::isfinite(rate)))
    {
        ErrorStringObject(FormatString("The AnimationClip '%s' has no valid frame rate, so frames %d to %d "
                                       "cannot be cut from it.",
                                       clip.GetName(), firstFrame, lastFrame),
                          GetInstanceID());
        return;
    }
    AnimationClip* added = &clip;
    // A clip used whole under its own name is attached as it is. Otherwise a copy takes the new
    // name or the cut, so the caller's clip stays unchanged.
    if (!wholeClip || name != clip.GetName())
    {
        added = CreateObjectFromCode<AnimationClip>();
        CopyObjectSerializedData(clip, *added);
        added->SetName(name.c_str());
        if (!wholeClip)
        {
            // The copy arrives with all the source's curves; they are dropped so that only the cut
            // part is left. At a rate of 30, frames 15 to 45 become 0.5 to 1.5 seconds.
            added->ClearCurves();
            CropClip(clip, *added, static_cast<float>(firstFrame) / rate,
                     static_cast<float>(lastFrame) / rate, addLoopFrame);
        }
    }
    bool replaced = false;
    // A clip with the same name is replaced in its place in the list, so the order of the others
    // does not change; a new name goes at the end.
    for (PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* existing = reference.Dereference();
        if (existing != nullptr && name == existing->GetName())
        {
            reference = PPtr<AnimationClip>(added);
            replaced = true;
            break;
        }
    }
    if (!replaced)
        m_Animations.push_back(PPtr<AnimationClip>(added));
    // Without states there is nothing to update: EnsureStates will make them from the list, the
    // new clip included.
    if (m_States.empty())
        return;
    m_DirtyMask |= AnimationState::kDirtyBindings;
    // A state already waiting for deletion is passed over. The loop has to end after DeleteState,
    // which may have erased from the list being walked.
    for (AnimationState* state : m_States)
        if (state->GetName() == name && !state->HasFlag(AnimationState::kDeletionRequested))
        {
            DeleteState(state);
            break;
        }
    NewState(name, added, false);
}

// Matches by instance ID, so the references need not be resolved. A clip that is not in the list
// leaves the states as they are.
void Animation::RemoveClip(AnimationClip& clip)
{
    const size_t before = m_Animations.size();
    m_Animations.erase(std::remove_if(m_Animations.begin(), m_Animations.end(),
                                      [&clip](const PPtr<AnimationClip>& reference)
                                      { return reference.GetInstanceID() == clip.GetInstanceID(); }),
                       m_Animations.end());
    if (m_Animations.size() == before)
        return;
    // Walks a copy, because DeleteState can erase from m_States. Queued clones of the clip go too,
    // since they hold the same clip.
    const std::vector<AnimationState*> states = m_States;
    for (AnimationState* state : states)
        if (state->GetClip() == &clip)
            DeleteState(state);
    m_DirtyMask |= AnimationState::kDirtyBindings;
}

void Animation::RemoveClip(const std::string& name)
{
    const size_t before = m_Animations.size();
    m_Animations.erase(std::remove_if(m_Animations.begin(), m_Animations.end(),
                                      [&name](const PPtr<AnimationClip>& reference)
                                      {
                                          // A reference that does not resolve has no name to
                                          // compare, so it stays in the list.
                                          AnimationClip* clip = reference.Dereference();
                                          return clip != nullptr && name == clip->GetName();
                                      }),
                       m_Animations.end());
    if (m_Animations.size() == before)
        return;
    // A copy again, as DeleteState may shorten m_States during the walk.
    const std::vector<AnimationState*> states = m_States;
    for (AnimationState* state : states)
        if (state->GetName() == name)
            DeleteState(state);
    m_DirtyMask |= AnimationState::kDirtyBindings;
}

// --- Settings -----------------------------------------------------------------------------------

AnimationClip* Animation::GetClip() const
{
    return m_Animation.Dereference();
}

// Changes only which clip PlayDefaultAnimation looks for; it neither attaches the clip nor starts
// it.
void Animation::SetClip(AnimationClip* clip)
{
    m_Animation = PPtr<AnimationClip>(clip);
}

// Overrides the mode of every existing state, even where it came from the clip. States made later
// still prefer their clip's mode.
void Animation::SetWrapMode(int mode)
{
    m_WrapMode = mode;
    for (AnimationState* state : m_States)
        state->SetWrapMode(mode);
}

// First undoes what the old type had set up, the manager link or the renderer listeners, then sets
// up the new one.
void Animation::SetCullingType(int type)
{
    if (m_CullingType == kCullingAlwaysAnimate)
        m_ManagerNode.Unlink();
    else if (m_CullingType == kCullingBasedOnRenderers)
        ClearRenderers();
    m_CullingType = type == 2 || type == 3 ? kCullingBasedOnRenderers : type;
    // RefreshRenderers ends in UpdateManagerLink by way of SetVisible, so this branch needs no
    // link call of its own.
    if (m_CullingType == kCullingBasedOnRenderers && !m_States.empty())
        RefreshRenderers();
    else if (m_CullingType == kCullingAlwaysAnimate && !IsInManagerList())
        UpdateManagerLink();
}

void Animation::SetAnimatePhysics(bool animatePhysics)
{
    m_AnimatePhysics = animatePhysics;
    // Moves a linked component to the other list; one that is not linked gets the right list when
    // it is next linked.
    if (IsInManagerList())
        UpdateManagerLink();
}

// --- Culling ------------------------------------------------------------------------------------

void Animation::ClearRenderers()
{
    // Every pointer here must still be valid, which is why OnRendererEvent takes deleted renderers
    // out of the list.
    for (Renderer* renderer : m_ContainedRenderers)
        renderer->RemoveEventListener(&Animation::OnRendererEvent, this);
    m_ContainedRenderers.clear();
}

// Collects one renderer from each game object at or below the root and listens to it. Clearing
// first keeps a renderer from being registered twice when this runs again.
void Animation::RefreshRenderers()
{
    ClearRenderers();
    std::vector<Transform*> pending;
    if (Transform* root = GetRootTransform())
        pending.push_back(root);
    // Depth first, children in order.
    while (!pending.empty())
    {
        Transform* transform = pending.back();
        pending.pop_back();
        if (GameObject* gameObject = transform->GetGameObject())
            if (Component* found = gameObject->FindComponentDerivedFrom(kRendererClassID))
            {
                Renderer* renderer = static_cast<Renderer*>(found);
                m_ContainedRenderers.push_back(renderer);
                renderer->AddEventListener(&Animation::OnRendererEvent, this);
            }
        // The last one pushed is taken first, so the children go in backwards: for A, B, C the
        // stack gets C, B, A and A is visited next.
        for (int i = transform->GetChildrenCount() - 1; i >= 0; --i)
            if (Transform* child = transform->GetChild(i))
                pending.push_back(child);
    }
    RecomputeVisible();
}

// One visible renderer is enough. With no renderers the result is false, so a component culled by
// renderers stays unlinked.
void Animation::RecomputeVisible()
{
    bool visible = false;
    for (const Renderer* renderer : m_ContainedRenderers)
        visible = visible || renderer->IsVisibleInScene();
    SetVisible(visible);
}

void Animation::SetVisible(bool visible)
{
    m_Visible = visible;
    // Linked again, the component catches up at the next animation update; it never animates
    // from inside the culling that made its renderer visible.
    UpdateManagerLink();
}

// Receives events from the renderers registered in RefreshRenderers, with userData being the
// component given there.
void Animation::OnRendererEvent(void* userData, Object* sender, int eventKind)
{
    Animation& animation = *static_cast<Animation*>(userData);
    switch (eventKind)
    {
    case kObjectEventBecameVisible:
        // One visible renderer settles the question, so the others need not be asked.
        animation.SetVisible(true);
        break;
    case kObjectEventBecameInvisible:
        // Another renderer may still be in view, so all of them are checked before the component
        // is culled.
        animation.RecomputeVisible();
        break;
    case kObjectEventDeleted:
    {
        // The pointer has to leave the list before RecomputeVisible reads through it. The last
        // entry fills the gap, as the order of the renderers does not matter.
        std::vector<Renderer*>& renderers = animation.m_ContainedRenderers;
        const auto found = std::find(renderers.begin(), renderers.end(), static_cast<Renderer*>(sender));
        if (found != renderers.end())
        {
            *found = renderers.back();
            renderers.pop_back();
        }
        animation.RecomputeVisible();
        break;
    }
    default:
        break;
    }
}
