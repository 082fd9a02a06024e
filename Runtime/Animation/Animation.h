#pragma once
// The legacy animation component (class 111): a list of clips, one AnimationState per clip,
// played, cross-faded, blended and queued by name. Once per frame after the scripts' Update (or
// in every fixed step when it animates physics) the LegacyAnimationManager advances its states,
// which fire their events to the game object's scripts, starts queued states and writes the
// blended pose onto the hierarchy (transforms, the active flag, blend shapes, materials, fields
// of components and scripts), then tells each moved subtree root once.
//
// A state by name is the first state in list order with exactly that name; the list is sorted
// by layer (higher first) and name (descending) before each pose. Layers take weight from the
// highest down; the final weights of a pose always add up to 1.
//
// Serialized form (version 3), after the Behaviour fields: m_Animation (the default clip),
// m_Animations, m_WrapMode, m_PlayAutomatically, m_AnimatePhysics, aligned, m_CullingType
// (0 always animate, 1 only while a renderer of the hierarchy is visible; 2 and 3 read as 1).
//
// While it walks its states or writes a pose (scripts run inside both: animation events,
// OnEnable/OnDisable of objects the pose activates), deleting states and releasing the bindings
// wait until it is done. Main thread only.

#include "Runtime/Animation/LegacyBinder.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/BehaviourListNode.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

class AnimationClip;
class AnimationState;
class Renderer;
class Transform;

// VornaEngine.PlayMode: only bit 2 (StopAll) matters when others are stopped; 1 queues.
enum AnimationPlayMode : int
{
    kPlayModeStopSameLayer = 0,
    kPlayModeQueued = 1,
    kPlayModeStopAll = 4,
};
// VornaEngine.QueueMode: any non-zero mode plays at once.
enum AnimationQueueMode : int
{
    kQueueModeCompleteOthers = 0,
    kQueueModePlayNow = 2,
};
enum AnimationCullingType : int
{
    kCullingAlwaysAnimate = 0,
    kCullingBasedOnRenderers = 1,
};

class Animation : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(Animation, Behaviour, 111)
  public:
    static constexpr int kMaxActiveStates = 32;
    static constexpr const char* kQueuedCloneSuffix = " - Queued Clone";
    // Whole-clip frame range of AddClip.
    static constexpr int kWholeClipFirstFrame = INT_MIN;
    static constexpr int kWholeClipLastFrame = INT_MAX;

    struct AnimationQueueEntry
    {
        int playMode = 0;
        float fadeLength = 0.0f;
        // Always a queued clone.
        AnimationState* state = nullptr;
    };
    typedef std::vector<PPtr<AnimationClip>> ClipList;

    Animation(MemoryLabel label, ObjectCreationMode mode);

    VORNA_DECLARE_SERIALIZE(Animation)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void Deactivate(DeactivateOperation operation) override;

    // --- Playing ---
    // Play mode 1 queues (CrossFadeQueued with fade 0); any other plays at once. Always true,
    // also when no state has the name (that is logged).
    bool Play(const std::string& name, int playMode);
    void Play(AnimationState& state, int playMode);
    // False (logged) when the default clip has no state.
    bool PlayDefaultAnimation(int playMode);
    void CrossFade(const std::string& name, float fadeLength, int playMode);
    // dropQueued: direct calls drop the queued clones of the target's layer (every layer with
    // play mode 4).
    void CrossFade(AnimationState& state, float fadeLength, int playMode, bool dropQueued);
    void Blend(const std::string& name, float targetWeight, float fadeLength);
    void Blend(AnimationState& state, float targetWeight, float fadeLength);
    // The queued clone, or null when no state has the name.
    AnimationState* CrossFadeQueued(const std::string& name, float fadeLength, int queueMode, int playMode);
    AnimationState* PlayQueued(const std::string& name, int queueMode, int playMode);
    void Stop();
    void Stop(const std::string& name);
    void Rewind();
    void Rewind(const std::string& name);
    // Writes the current pose now: no time passes and no event fires.
    void Sample();
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name);
    void SyncLayer(int layer);

    // --- Clips and states ---
    // The whole clip (frames kWholeClipFirstFrame to kWholeClipLastFrame, no loop frame) under
    // its own name adds the clip itself; anything else adds a copy under the name, cropped to
    // the frames. A clip of the same name is replaced.
    void AddClip(AnimationClip& clip, const std::string& name, int firstFrame, int lastFrame,
                 bool addLoopFrame);
    void RemoveClip(AnimationClip& clip);
    void RemoveClip(const std::string& name);
    int GetClipCount() const { return static_cast<int>(m_Animations.size()); }
    const ClipList& GetClips() const { return m_Animations; }
    AnimationState* GetState(const std::string& name);
    // Null outside 0..count-1.
    AnimationState* GetStateAtIndex(int index);
    int GetStateCount();
    // Builds the states when there are none yet (they are built on first use).
    void EnsureStates();

    // --- Settings ---
    AnimationClip* GetClip() const;
    void SetClip(AnimationClip* clip);
    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }
    int GetWrapMode() const { return m_WrapMode; }
    // Every existing state takes the mode too.
    void SetWrapMode(int mode);
    int GetCullingType() const { return m_CullingType; }
    void SetCullingType(int type);
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    void SetAnimatePhysics(bool animatePhysics);
    bool IsVisible() const { return m_Visible; }

    // --- The update ---
    // Advances every enabled state to the global time (events fire), starts queued states and
    // writes the pose.
    void AdvanceAndApply(double globalTime);
    // Checks that every bound target still exists (rebinding otherwise), then WritePose.
    void ApplyPose();
    // Binds what is dirty and writes the blended pose of the active states, without checking
    // that bound targets still exist.
    void WritePose();
    bool IsInManagerList() const { return m_ManagerNode.IsInList(); }
    UpdateListNode<Animation>& GetManagerNode() { return m_ManagerNode; }

    // What the states are bound to (for tests and the sampling of single clips).
    const dynamic_array<LegacyBoundCurve>& GetBoundCurves() const { return m_BoundCurves; }
    const std::vector<Transform*>& GetAffectedTransforms() const { return m_AffectedTransforms; }
    int GetTransformChangeMask() const { return m_TransformChangeMask; }
    const std::vector<Renderer*>& GetContainedRenderers() const { return m_ContainedRenderers; }
    const std::vector<AnimationQueueEntry>& GetQueue() const { return m_Queue; }

    // A clip the component can play; non-legacy clips are refused with a warning.
    bool CheckLegacyClip(AnimationClip* clip);

    static void InitializeClass();

  protected:
    ~Animation() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

  private:
    friend class AnimationBlend;

    // Links into the manager list of its kind when enabled, active, not culled and with states.
    void UpdateManagerLink();
    AnimationState* NewState(const std::string& name, AnimationClip* clip, bool isClone);
    AnimationState* CloneForQueue(AnimationState& source);
    // Deletes the state now, or marks it when the component is busy.
    void DeleteState(AnimationState* state);
    void DeleteStateAt(size_t index);
    void DeleteRequestedStates();
    bool OwnsState(const AnimationState* state) const;
    void LogNotFound(const std::string& name) const;
    void LogNotAttached(const AnimationState& state) const;
    void SyncLayerTime(int layer);
    void ProcessQueue();
    void SortStates();
    void Rebind();
    void ReleaseBindings();
    bool CollectActiveStates();
    void RefreshRenderers();
    void ClearRenderers();
    void RecomputeVisible();
    void SetVisible(bool visible);
    static void OnRendererEvent(void* userData, Object* sender, int eventKind);
    Transform* GetRootTransform() const;

    PPtr<AnimationClip> m_Animation;
    ClipList m_Animations;
    int32_t m_WrapMode = 0;
    bool m_PlayAutomatically = true;
    bool m_AnimatePhysics = false;
    int32_t m_CullingType = kCullingAlwaysAnimate;

    bool m_Visible = false;
    std::vector<Transform*> m_AffectedTransforms;
    int m_TransformChangeMask = 0;
    std::vector<Renderer*> m_ContainedRenderers;
    dynamic_array<LegacyBoundCurve> m_BoundCurves{MemoryLabel::Animation};
    std::vector<AnimationState*> m_States;
    AnimationState* m_ActiveStates[kMaxActiveStates] = {};
    int m_ActiveStateCount = 0;
    int m_DirtyMask = 0;
    UpdateListNode<Animation> m_ManagerNode{this};
    std::vector<int> m_SyncedLayers;
    std::vector<AnimationQueueEntry> m_Queue;
    // Above 0 while states are walked or a pose is written.
    int m_BusyDepth = 0;
    int m_PoseDepth = 0;
    bool m_ReleaseBindingsWhenIdle = false;
};
VORNA_DECLARE_CLASS_REGISTRAR(Animation)

template <class TransferFunction> void Animation::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Animation, "m_Animation", 2048);
    transfer.Transfer(m_Animations, "m_Animations", 2048);
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", 2048);
    transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
    transfer.Align();
    transfer.Transfer(m_CullingType, "m_CullingType");
    if constexpr (TransferFunction::kIsReading)
    {
        if (m_CullingType == 2 || m_CullingType == 3)
            m_CullingType = kCullingBasedOnRenderers;
    }
}
