#pragma once
// The animator component (class 95): plays a controller on its game object, bound through an
// optional avatar to the object's hierarchy. It keeps the kinara records of that binding (its
// main evaluation set, and a sampling set for one-off clip sampling) and, driven by the
// AnimatorManager, evaluates the controller every frame, applies root motion, runs the IK
// passes of humanoid avatars and writes the results back.
//
// Serialized form (version 3), after the Behaviour fields: m_Avatar, m_Controller,
// m_CullingMode, m_UpdateMode, m_ApplyRootMotion, aligned, m_HasTransformHierarchy,
// m_AllowConstantClipSamplingOptimization.
//
// The records are built on the main thread only and never while the manager updates: a clear
// asked for during an update (a script deactivating the object from "OnAnimatorMove", a
// changed asset) waits for the end of that update. The per-frame jobs touch only this
// animator's records and the transforms bound to it.

#include "Runtime/Animator/AnimatorEvaluationSet.h"
#include "Runtime/Animator/AvatarPlayback.h"
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/KinaraAllocator.h"
#include "Runtime/Animator/Kinara/TargetMatching.h"
#include "Runtime/Animator/TransformNotice.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/ObjectUserList.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>
#include <vector>

class AnimationClip;
class Avatar;
class Renderer;
class RuntimeAnimatorController;
class Transform;
struct MessageData;

namespace kinara
{
struct SkeletonPose;
}

enum AnimatorCullingMode : int
{
    kAnimatorAlwaysAnimate = 0,
    kAnimatorCullBasedOnRenderers = 1,
};

enum AnimatorUpdateMode : int
{
    kAnimatorUpdateNormal = 0,
    kAnimatorUpdateAnimatePhysics = 1,
    kAnimatorUpdateUnscaledTime = 2,
};

enum AnimatorRecorderMode : int
{
    kAnimatorRecorderOff = 0,
    kAnimatorRecorderPlayback = 1,
    kAnimatorRecorderRecord = 2,
};

class Animator : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(Animator, Behaviour, 95)
  public:
    static constexpr size_t kSamplingBlockSize = 262144;

    Animator(MemoryLabel label, ObjectCreationMode mode);

    VORNA_DECLARE_SERIALIZE(Animator)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    void FinishLoading(int mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;

    static void InitializeClass();

    // --- Settings ---
    Avatar* GetAvatar() const;
    void SetAvatar(Avatar* avatar);
    RuntimeAnimatorController* GetRuntimeAnimatorController() const;
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);
    bool HasController() const { return m_Controller.GetInstanceID() != 0; }
    int GetCullingMode() const { return m_CullingMode; }
    void SetCullingMode(int mode);
    int GetUpdateMode() const { return m_UpdateMode; }
    void SetUpdateMode(int mode);
    bool GetApplyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool apply) { m_ApplyRootMotion = apply; }
    bool GetHasTransformHierarchy() const { return m_HasTransformHierarchy; }
    // The records are rebuilt for the other form.
    void SetHasTransformHierarchy(bool has)
    {
        m_HasTransformHierarchy = has;
        ClearMemory();
    }
    float GetSpeed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    bool GetFireEvents() const { return m_FireEvents; }
    void SetFireEvents(bool fire) { m_FireEvents = fire; }
    int GetRecorderMode() const { return m_RecorderMode; }
    void SetRecorderMode(int mode) { m_RecorderMode = mode; }
    AvatarPlayback& GetPlayback() { return m_Playback; }
    // What the next evaluation plays after a seek, and the time sought.
    float GetPendingPlaybackDelta() const { return m_PendingPlaybackDelta; }
    float GetPlaybackTime() const { return m_PlaybackTime; }
    bool IsVisible() const { return m_Visible; }
    const Vector3f& GetDeltaPosition() const { return m_DeltaPosition; }
    const Quaternionf& GetDeltaRotation() const { return m_DeltaRotation; }
    const Vector3f& GetPivotPosition() const { return m_PivotPosition; }
    // Where the clip expects the matched body part at the end of the target time (humanoids).
    const Vector3f& GetTargetPosition() const { return m_TargetPosition; }
    const Quaternionf& GetTargetRotation() const { return m_TargetRotation; }
    // The target matching request; no script surface asks for one, native code may. The body
    // part and the window's end are the evaluation input's target index and target time.
    kinara::MatchTargetRequest& GetMatchTarget() { return m_MatchTarget; }

    // --- Records ---
    // Discards both sets; during the manager's update the clear waits for its end.
    void ClearMemory();
    void BuildMemory();
    // True when the main set has a controller memory, building it first when it has none.
    bool EnsureMemory();
    bool HasControllerMemory() const;
    bool IsHuman() const;
    // Builds the records when there are none; null without one.
    const kinara::AvatarConstant* GetAvatarConstant();
    // The output rig pose in world space, once an output pass produced it.
    const kinara::SkeletonPose* GetOutputSkeletonPose() const;
    AnimatorEvaluationSet& GetEvaluationSet() { return m_EvaluationSet; }
    const AnimatorEvaluationSet& GetSamplingSet() const { return m_SamplingSet; }
    // The transform both bindings are built against.
    Transform* GetBindingRoot() const;
    // Turns the main memory into one block, as the recording needs.
    void CompactMemory();

    // --- Culling ---
    void CollectRenderers();
    void ReleaseRenderers();
    const std::vector<Renderer*>& GetRenderers() const { return m_Renderers; }
    // Becoming visible queues a catch-up to the next animation update.
    void SetVisible(bool visible);

    // --- Frame steps (the AnimatorManager calls them in order) ---
    void SetEvaluationDeltaTime(float delta);
    static int EvaluateControllerJob(void* animator);
    void FireAnimationEvents();
    // The same with the controller's clips resolved by the caller, in clip index order, once for
    // the animators that share it; true when an event was delivered (a handler may have changed
    // the controller's clips since).
    bool FireAnimationEvents(const std::vector<AnimationClip*>& clips);
    void ApplyRootMotion();
    void SendOnAnimatorIK(int layer);
    static int HumanPoseJob(void* animator);
    static int IKJob(void* animator);
    static int OutputPoseJob(void* animator);
    // The update's last output job: the pose, then the write-out's transform notices listed
    // in the job that owns the hierarchy, so the main thread only sends the messages.
    static int FinalOutputJob(void* animator);
    void WriteOutput();
    void RecordFrame(float delta);
    // Restores the memory from the recorded frame at or before the time; what lies between that
    // frame and the time is left to the next evaluation.
    void SeekPlayback(float time);
    // The layer count of the controller, 0 without a controller memory.
    uint32_t GetLayerCount() const;
    bool LayerHasIKPass(uint32_t layer) const;
    void SetWorkspaceFlags(bool ikPending, bool posePending);
    // Notices listed by an earlier pass are not this pass's.
    void DropTransformNotices() { m_NoticesListed = false; }

    // Puts the pose of one clip at a time (seconds) on the hierarchy through a throw-away
    // controller in the sampling set; false for a clip the caller must sample itself.
    bool SampleAnimation(AnimationClip& clip, float time);

    // --- For the manager ---
    int32_t m_UpdateListIndex = -1;
    int32_t m_FixedUpdateListIndex = -1;
    // A clear asked for while the manager updated, run at its end.
    bool m_ClearPending = false;
    // Queued for the catch-up of an animator that came into view.
    bool m_CatchUpPending = false;

  protected:
    ~Animator() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

  private:
    void UpdateRegistration();
    void ClearMemoryNow();
    void ClearSamplingSet();
    void TransformChanged(int mask);
    void ApplyBuiltinRootMotion();
    bool RootMotionAvailable() const;
    Transform* GetTransform() const;
    static void OnRendererEvent(void* userData, Object* sender, int eventKind);
    static void OnTransformChangedMessage(Object* receiver, int, MessageData& data);
    static void OnClearMessage(Object* receiver, int, MessageData& data);
    static void OnComponentAdded(Object* receiver, int, MessageData& data);

    bool m_Visible = false;
    int32_t m_CullingMode = kAnimatorAlwaysAnimate;
    int32_t m_UpdateMode = kAnimatorUpdateNormal;
    PPtr<Avatar> m_Avatar;
    PPtr<RuntimeAnimatorController> m_Controller;
    kinara::memory::KinaraAllocator m_Allocator;
    AnimatorEvaluationSet m_EvaluationSet;
    kinara::memory::ChainedAllocator m_SamplingAllocator{kSamplingBlockSize};
    AnimatorEvaluationSet m_SamplingSet;
    Vector3f m_DeltaPosition = Vector3f::zero;
    Quaternionf m_DeltaRotation = Quaternionf::identity;
    Vector3f m_PivotPosition = Vector3f::zero;
    Vector3f m_TargetPosition = Vector3f::zero;
    Quaternionf m_TargetRotation = Quaternionf::identity;
    kinara::MatchTargetRequest m_MatchTarget;
    bool m_ApplyRootMotion = true;
    float m_Speed = 1.0f;
    bool m_FireEvents = true;
    std::vector<Renderer*> m_Renderers;
    // Membership in the avatar's and the controller's user lists.
    ObjectUserNode m_AvatarUserNode{this};
    ObjectUserNode m_ControllerUserNode{this};
    AvatarPlayback m_Playback;
    int32_t m_RecorderMode = kAnimatorRecorderOff;
    float m_PendingPlaybackDelta = 0.0f;
    float m_PlaybackTime = 0.0f;
    bool m_AllowConstantClipSamplingOptimization = true;
    bool m_HasTransformHierarchy = true;
    // The game object's transform while the main set has records.
    Transform* m_BoundTransform = nullptr;
    // Listed by FinalOutputJob, sent by WriteOutput; the stack is the listing walk's scratch.
    std::vector<TransformNotice> m_TransformNotices;
    std::vector<Transform*> m_NoticeStack;
    bool m_NoticesListed = false;
};
VORNA_DECLARE_CLASS_REGISTRAR(Animator)

template <class TransferFunction> void Animator::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Avatar, "m_Avatar");
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_CullingMode, "m_CullingMode");
    transfer.Transfer(m_UpdateMode, "m_UpdateMode");
    transfer.Transfer(m_ApplyRootMotion, "m_ApplyRootMotion", 0x800000);
    transfer.Align();
    transfer.Transfer(m_HasTransformHierarchy, "m_HasTransformHierarchy", 0x800000);
    transfer.Transfer(m_AllowConstantClipSamplingOptimization, "m_AllowConstantClipSamplingOptimization");
}
