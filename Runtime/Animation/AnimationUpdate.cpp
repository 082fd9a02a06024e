// The legacy animation's update: layers' synced times, the play queue, advancing the states and
// applying their blended pose, and binding the states' curves to the transforms and properties
// they animate. The rest of the component is in Animation.cpp.

#include "Runtime/Animation/Animation.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/LegacyAnimationThresholds.h"
#include "Runtime/Animation/LegacyPoseBlend.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace
{
// At or below this summed weight SyncLayerTime does not divide, and the states keep their own
// speeds and times.
constexpr float kSyncedWeightThreshold = 0.0001f;
constexpr float kNeverEnds = std::numeric_limits<float>::infinity();

struct LegacyCurveIDHash
{
    size_t operator()(const LegacyCurveID& id) const
    {
        return static_cast<size_t>(static_cast<uint32_t>(id.hash));
    }
};

// The cached hash of a clip curve's identifier, computed on first use.
int32_t CachedHash(int32_t& cache, const std::string& path, const std::string& attribute)
{
    // Zero means not computed yet, so an identifier that really hashes to zero is merely hashed
    // again on each call.
    if (cache == 0)
        cache = ComputeLegacyCurveIDHash(path, attribute);
    return cache;
}

// Which curve type a bind kind samples.
enum CurveType
{
    kCurveTypeQuaternion,
    kCurveTypeVector3,
    kCurveTypeFloat,
};

// Identifiers carry no curve type, so a float curve and a vector curve can share one binding.
// Rebind asks this before storing an untyped curve pointer, or the blend could read it as the
// wrong class.
bool KindSamples(int kind, CurveType type)
{
    switch (kind)
    {
    case kLegacyBindNone:
        return false;
    case kLegacyBindPosition:
    case kLegacyBindScale:
        return type == kCurveTypeVector3;
    case kLegacyBindRotation:
        return type == kCurveTypeQuaternion;
    default:
        return type == kCurveTypeFloat;
    }
}

// One curve of one state's clip, waiting for its binding's index.
struct StateCurve
{
    const void* curve;
    CurveType type;
    int index;
    // False for a curve with fewer than two keys, which claims a binding but is left out of its
    // state's table.
    bool sampled;
};

// Immediate destruction is refused while scripts run inside a pose (objects the pose activates
// or deactivates hear OnEnable and OnDisable), as it is for animation events.
class ImmediateDestroyGuard
{
  public:
    ImmediateDestroyGuard() : m_Previous(IsImmediateDestroyForbidden())
    {
        SetImmediateDestroyForbidden(true);
    }
    ~ImmediateDestroyGuard() { SetImmediateDestroyForbidden(m_Previous); }
    ImmediateDestroyGuard(const ImmediateDestroyGuard&) = delete;
    ImmediateDestroyGuard& operator=(const ImmediateDestroyGuard&) = delete;

  private:
    bool m_Previous;
};
} // namespace

void Animation::SyncLayerTime(int layer)
{
    float weightSum = 0.0f;
    float speedSum = 0.0f;
    float timeSum = 0.0f;
    for (const AnimationState* state : m_States)
    {
        const float length = state->GetRangeEnd();
        // Negated so that a NaN length is skipped too, along with zero and negative ones, before
        // it becomes a divisor.
        if (!state->IsEnabled() || state->GetLayer() != layer || !(length > 0.0f))
            continue;
        const float weight = std::max(state->GetWeight(), 0.0f);
        weightSum += weight;
        speedSum += weight * state->GetSpeed() / length;
        timeSum += weight * static_cast<float>(state->GetTime()) / length;
    }
    if (weightSum <= kSyncedWeightThreshold)
        return;
    const float speed = speedSum / weightSum;
    const float time = timeSum / weightSum;
    for (AnimationState* state : m_States)
    {
        const float length = state->GetRangeEnd();
        if (!state->IsEnabled() || state->GetLayer() != layer || !(length > 0.0f))
            continue;
        state->SetEffectiveSpeed(length * speed);
        state->SetTime(length * time);
    }
}

// Starts a queued entry once the longest-running state it waits for has no more than the fade
// length left. A range end of 2, a time of 1.8 and a fade of 0.3 leave 0.2, so the cross-fade
// starts now. With no enabled state to wait for, the remaining time stays 0.
void Animation::ProcessQueue()
{
    for (size_t i = 0; i < m_Queue.size();)
    {
        const AnimationQueueEntry entry = m_Queue[i];
        const bool allLayers = (entry.playMode & kPlayModeStopAll) != 0;
        float remaining = 0.0f;
        for (const AnimationState* state : m_States)
        {
            if (!state->IsEnabled() || (!allLayers && state->GetLayer() != entry.state->GetLayer()))
                continue;
            const int wrap = state->GetWrapMode();
            // Any other wrap mode yields infinity, which holds the entry back while that state
            // stays enabled.
            const float left = wrap == kWrapModeDefault || wrap == kWrapModeOnce
                                   ? static_cast<float>(state->GetRangeEnd() - state->GetTime())
                                   : kNeverEnds;
            remaining = std::max(remaining, left);
        }
        if (remaining <= entry.fadeLength)
        {
            // Erasing moves the next entry into slot i, so i stays put. CrossFade then reads the
            // copy made above, since the original is gone.
            m_Queue.erase(m_Queue.begin() + static_cast<ptrdiff_t>(i));
            CrossFade(*entry.state, entry.fadeLength, entry.playMode, false);
        }
        else
            ++i;
    }
}

// Runs one update in a fixed order: sync layers, advance states, start queued ones, write the
// pose, clean up. m_BusyDepth stays raised throughout, so the nested WritePose cannot bring it to
// zero and delete requested states while this method still holds pointers to them.
void Animation::AdvanceAndApply(double globalTime)
{
    ++m_BusyDepth;
    for (int layer : std::vector<int>(m_SyncedLayers))
        SyncLayerTime(layer);

    // States that stopped by fading out take part in one last pose at the moment they stopped.
    constexpr size_t kStackStopped = 124 * 16 / sizeof(AnimationState*);
    // With 8-byte pointers this holds 1984 / 8 = 248 states; the next one goes to moreStopped[0],
    // which stoppedAt reaches as k = 248.
    AnimationState* stackStopped[kStackStopped];
    dynamic_array<AnimationState*> moreStopped(MemoryLabel::TempAlloc);
    size_t stoppedCount = 0;
    bool needsPose = false;
    for (size_t i = 0; i < m_States.size();)
    {
        AnimationState* state = m_States[i];
        if (state->IsEnabled() && !state->HasFlag(AnimationState::kDeletionRequested))
        {
            const bool stopped = state->AdvanceTime(globalTime, *this);
            // A state marked for clean-up is not listed: DeleteStateAt removes it below, so its
            // pointer would not last until the final pose.
            if (stopped && !state->HasFlag(AnimationState::kShouldCleanup))
            {
                if (stoppedCount < kStackStopped)
                    stackStopped[stoppedCount] = state;
                else
                    moreStopped.push_back(state);
                ++stoppedCount;
            }
        }
        if (state->GetClip() != nullptr && state->IsEnabled() && state->GetWeight() > kLegacyPlayingWeight)
            needsPose = true;
        // Taken before the clean-up, so a deleted state's dirty bits still reach the component.
        m_DirtyMask |= state->TakeDirtyMask();
        if (state->HasFlag(AnimationState::kShouldCleanup))
        {
            DeleteStateAt(i);
            continue;
        }
        ++i;
    }

    const size_t queueBefore = m_Queue.size();
    ProcessQueue();
    // A changed queue means CrossFade ran after the loop above had judged whether a pose is
    // needed.
    if (m_Queue.size() != queueBefore)
        needsPose = true;

    if (stoppedCount > 0)
    {
        const auto stoppedAt = [&](size_t k)
        { return k < kStackStopped ? stackStopped[k] : moreStopped[k - kStackStopped]; };
        for (size_t k = 0; k < stoppedCount; ++k)
            stoppedAt(k)->BeginFinalPose();
        ApplyPose();
        for (size_t k = 0; k < stoppedCount; ++k)
            stoppedAt(k)->EndFinalPose();
    }
    else if (needsPose)
        ApplyPose();

    if (--m_BusyDepth == 0)
    {
        if (m_ReleaseBindingsWhenIdle)
            ReleaseBindings();
        DeleteRequestedStates();
    }
}

// Checks the bound targets before posing: an instance ID that now resolves to null or another
// object means the binding is stale, and releasing it makes WritePose rebind. Nested calls return
// first, since a release here would empty m_BoundCurves under the outer pose.
void Animation::ApplyPose()
{
    if (m_PoseDepth > 0)
        return;
    for (const LegacyBoundCurve& bound : m_BoundCurves)
    {
        Object* now = bound.targetInstanceID != 0 ? Object::IDToPointer(bound.targetInstanceID) : nullptr;
        if (now != bound.target)
        {
            ReleaseBindings();
            // The release has emptied the vector this loop walks.
            break;
        }
    }
    WritePose();
}

// Does the rebind and sort that the dirty bits ask for, then blends. Unlike ApplyPose it does not
// check that bound targets still exist, so a direct caller must know that they do.
void Animation::WritePose()
{
    if (m_PoseDepth > 0)
        return;
    ++m_PoseDepth;
    ++m_BusyDepth;
    {
        // The inner block ends the guard before the clean-up below, so deferred deletions run
        // under the caller's own setting.
        ImmediateDestroyGuard guard;
        if ((m_DirtyMask & AnimationState::kDirtyBindings) != 0)
            Rebind();
        if ((m_DirtyMask & AnimationState::kDirtySort) != 0)
        {
            SortStates();
            m_ActiveStateCount = 0;
            m_DirtyMask &= ~AnimationState::kDirtySort;
        }
        if (!m_BoundCurves.empty())
        {
            if (!CollectActiveStates())
                BlendLegacyPoseGeneral(*this);
            else if (m_ActiveStateCount != 0)
                BlendLegacyPoseMasked(*this);
            const int mask = m_TransformChangeMask | (m_AnimatePhysics ? 0x10 : 0);
            for (Transform* transform : m_AffectedTransforms)
                transform->NotifyTransformChanged(mask);
        }
    }
    --m_PoseDepth;
    if (--m_BusyDepth == 0)
    {
        if (m_ReleaseBindingsWhenIdle)
            ReleaseBindings();
        DeleteRequestedStates();
    }
}

// Puts higher layers first and, within a layer, names in descending order. The sort is not stable,
// so states equal in both may change places.
void Animation::SortStates()
{
    std::sort(m_States.begin(), m_States.end(),
              [](const AnimationState* a, const AnimationState* b)
              {
                  if (a->GetLayer() != b->GetLayer())
                      return a->GetLayer() > b->GetLayer();
                  return a->GetName() > b->GetName();
              });
}

void Animation::ReleaseBindings()
{
    m_ReleaseBindingsWhenIdle = false;
    m_BoundCurves.clear();
    m_AffectedTransforms.clear();
    m_TransformChangeMask = 0;
    m_ActiveStateCount = 0;
    m_DirtyMask |= AnimationState::kDirtyBindings;
}

// Lists the playing states and gives each bound curve a bit mask of those that drive it: states 0
// and 2 give 1 + 4 = 5. Returns false when more than kMaxActiveStates play, and WritePose then
// takes the general blend.
bool Animation::CollectActiveStates()
{
    int count = 0;
    bool changed = false;
    for (AnimationState* state : m_States)
    {
        if (state->GetClip() == nullptr || !state->IsEnabled() ||
            !(state->GetWeight() > kLegacyPlayingWeight))
            continue;
        if (count == kMaxActiveStates)
        {
            m_ActiveStateCount = 0;
            return false;
        }
        if (m_ActiveStates[count] != state)
            changed = true;
        m_ActiveStates[count++] = state;
    }
    // After a rebind m_ActiveStates still holds the old pointers and may look unchanged; the count
    // that Rebind set to zero is what forces new masks.
    if (!changed && count == m_ActiveStateCount)
        return true;
    m_ActiveStateCount = count;
    for (size_t index = 0; index < m_BoundCurves.size(); ++index)
    {
        uint32_t mask = 0;
        for (int k = 0; k < count; ++k)
        {
            const void* const* table = m_ActiveStates[k]->GetCurveTable();
            // The mask has 32 bits, so kMaxActiveStates must not exceed 32.
            if (table != nullptr && table[index] != nullptr)
                mask |= 1u << k;
        }
        m_BoundCurves[index].stateMask = mask;
    }
    return true;
}

// Works in three passes: collect the curve identifiers of the states' clips, so that states
// animating one property share an index; bind each identifier under the root; fill each state's
// table at those indices. stateCurves runs parallel to m_States, whose order must not change in
// between.
void Animation::Rebind()
{
    m_BoundCurves.clear();
    m_AffectedTransforms.clear();
    m_TransformChangeMask = 0;
    m_ActiveStateCount = 0;
    m_DirtyMask &= ~AnimationState::kDirtyBindings;
    Transform* root = GetRootTransform();
    if (root == nullptr)
    {
        for (AnimationState* state : m_States)
            state->ResetCurveTable(0);
        return;
    }

    std::unordered_map<LegacyCurveID, int, LegacyCurveIDHash> indices;
    indices.reserve(1024);
    // These point at keys inside the map, which stay in place when an unordered_map grows.
    std::vector<const LegacyCurveID*> identifiers;
    std::vector<std::vector<StateCurve>> stateCurves(m_States.size());
    const auto insert =
        [&](std::vector<StateCurve>& curves, LegacyCurveID&& id, const void* curve, CurveType type, int keys)
    {
        auto [at, added] = indices.try_emplace(std::move(id), static_cast<int>(identifiers.size()));
        if (added)
            identifiers.push_back(&at->first);
        curves.push_back({curve, type, at->second, keys >= 2});
    };
    for (size_t s = 0; s < m_States.size(); ++s)
    {
        AnimationClip* clip = m_States[s]->GetClip();
        if (clip == nullptr)
            continue;
        std::vector<StateCurve>& curves = stateCurves[s];
        static const std::string kRotation = "m_LocalRotation";
        static const std::string kPosition = "m_LocalPosition";
        static const std::string kScale = "m_LocalScale";
        for (QuaternionCurve& record : clip->GetRotationCurves())
            insert(curves,
                   {record.path, kTransformClassID, kRotation, 0,
                    CachedHash(record.hash, record.path, kRotation)},
                   &record.curve, kCurveTypeQuaternion, record.curve.GetKeyCount());
        for (Vector3Curve& record : clip->GetPositionCurves())
            insert(curves,
                   {record.path, kTransformClassID, kPosition, 0,
                    CachedHash(record.hash, record.path, kPosition)},
                   &record.curve, kCurveTypeVector3, record.curve.GetKeyCount());
        for (Vector3Curve& record : clip->GetScaleCurves())
            insert(curves,
                   {record.path, kTransformClassID, kScale, 0, CachedHash(record.hash, record.path, kScale)},
                   &record.curve, kCurveTypeVector3, record.curve.GetKeyCount());
        for (FloatCurve& record : clip->GetFloatCurves())
            insert(curves,
                   {record.path, record.classID, record.attribute, record.script,
                    CachedHash(record.hash, record.path, record.attribute)},
                   &record.curve, kCurveTypeFloat, record.curve.GetKeyCount());
    }

    m_BoundCurves.resize(identifiers.size());
    std::unordered_set<Transform*> animated;
    LegacyBinder& binder = GetLegacyBinder();
    for (size_t i = 0; i < identifiers.size(); ++i)
    {
        LegacyBoundCurve& bound = m_BoundCurves[i];
        // A failed binding keeps its slot, because curve indices rely on m_BoundCurves matching
        // identifiers one to one.
        if (!binder.BindCurveID(*identifiers[i], *root, bound))
            continue;
        switch (bound.GetKind())
        {
        case kLegacyBindPosition:
            m_TransformChangeMask |= kPositionChanged;
            break;
        case kLegacyBindRotation:
            m_TransformChangeMask |= kRotationChanged;
            break;
        case kLegacyBindScale:
            m_TransformChangeMask |= kScaleChanged;
            break;
        default:
            // Continues the for loop, so a target of another kind does not reach the Transform
            // cast below.
            continue;
        }
        animated.insert(static_cast<Transform*>(bound.target));
    }

    // One notification per moved subtree root covers everything below it.
    std::vector<Transform*> pending{root};
    while (!pending.empty())
    {
        Transform* transform = pending.back();
        pending.pop_back();
        // If animated A has an animated child B, only A is listed, as the walk does not go below
        // it.
        if (animated.count(transform) != 0)
        {
            m_AffectedTransforms.push_back(transform);
            continue;
        }
        for (int i = transform->GetChildrenCount() - 1; i >= 0; --i)
            if (Transform* child = transform->GetChild(i))
                pending.push_back(child);
    }

    const int count = static_cast<int>(identifiers.size());
    for (size_t s = 0; s < m_States.size(); ++s)
    {
        const void** table = m_States[s]->ResetCurveTable(count);
        // Entries not filled here must read as null, which CollectActiveStates takes to mean that
        // the state does not drive the curve.
        for (const StateCurve& curve : stateCurves[s])
            if (curve.sampled && KindSamples(m_BoundCurves[curve.index].GetKind(), curve.type))
                table[curve.index] = curve.curve;
    }
}
