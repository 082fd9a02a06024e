#pragma once
// A clip (class 74): keyframed curves addressed by transform paths relative to the animated
// root, with the events to fire on the way, in the legacy form the Animation component samples
// (per path one rotation, position and scale curve; float curves per property; object-reference
// curves), and, for clips made for the animator, a compiled muscle clip with its bindings.
// Animation types: 1 legacy, 2 and 3 the animator's kinds.
//
// Every change to the curves or events runs the change protocol: users of the motion get
// "OnDidModifyMotion", the cached range goes stale and the legacy module's state-list handler
// refreshes the states that play the clip. Main thread, except the read, which may run on the
// loading thread and touches only this clip.
//
// Serialized form (version 4): the name, m_AnimationType, m_Compressed and m_UseHighQualityCurve
// (aligned), m_RotationCurves or, compressed, m_CompressedRotationCurves (the other written
// empty), m_PositionCurves, m_ScaleCurves, m_FloatCurves, m_PPtrCurves, m_SampleRate,
// m_WrapMode, m_Bounds, m_MuscleClipSize, m_MuscleClip (a kinara blob in the clip's own chained
// allocator), m_ClipBindingConstant, m_Events. A clip whose data ends early, holds impossible
// counts or a damaged compressed curve is refused as a whole (an error names it; it keeps no
// curves, events or muscle data); a muscle clip whose indices could not be sampled safely is
// dropped with an error, and the legacy curves stay.

#include "Runtime/Animation/AnimationClipBindingConstant.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/FloatCurve.h"
#include "Runtime/Animation/Motion.h"
#include "Runtime/Animation/PPtrCurve.h"
#include "Runtime/Animator/Kinara/BlobTransfer.h"
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/ClipMuscleConstant.h"
#include "Runtime/Core/Containers/ListNode.h"
#include "Runtime/Core/Curves/QuaternionCurve.h"
#include "Runtime/Core/Curves/Vector3Curve.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"
#include "Runtime/Meshes/CompressedAnimationCurve.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class AnimationState;
typedef List<AnimationState> AnimationStateList;

class AnimationClip : public Motion
{
    VORNA_DECLARE_OBJECT_CLASS(AnimationClip, Motion, 74)
  public:
    enum AnimationType : int32_t
    {
        kLegacy = 1,
        kGeneric = 2,
        kHumanoid = 3,
    };
    static constexpr size_t kMuscleClipBlockSize = 4096;

    template <class T> using CurveVector = std::vector<T, StlLabelledAllocator<T, MemoryLabel::Animation>>;
    typedef CurveVector<QuaternionCurve> QuaternionCurves;
    typedef CurveVector<Vector3Curve> Vector3Curves;
    typedef CurveVector<FloatCurve> FloatCurves;
    typedef CurveVector<PPtrCurve> PPtrCurves;
    typedef CurveVector<AnimationEvent> Events;
    typedef std::vector<CompressedAnimationCurve> CompressedCurves;

    AnimationClip(MemoryLabel label, ObjectCreationMode mode);

    VORNA_DECLARE_SERIALIZE(AnimationClip)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // Sends "OnDidModifyMotion", marks the range stale and calls the state-list handler.
    void FinishLoading(int mode) override;
    // An animation type outside 1..3 becomes a legacy clip without muscle data, silently.
    void CheckConsistency() override;
    bool IsAnimatorClip() const override
    {
        return m_AnimationType == kGeneric || m_AnimationType == kHumanoid;
    }

    // The range of the legacy data: the curves' key times, one frame past the last key of an
    // object-reference curve, and the events; (0, 1) when there is nothing. Cached until the
    // next change (a new clip reports (0, 0)).
    std::pair<float, float> GetRange();
    // An animator clip with a muscle clip: its stop minus start; otherwise the range's stop.
    float GetLength();

    float GetSampleRate() const { return m_SampleRate; }
    // Stored only: nothing is told and the cached range stays.
    void SetSampleRate(float rate) { m_SampleRate = rate; }
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int mode) { m_WrapMode = mode; }
    const AABB& GetBounds() const { return m_Bounds; }
    void SetBounds(const AABB& bounds) { m_Bounds = bounds; }
    bool GetCompressed() const { return m_Compressed; }
    // Whether writing packs the rotation curves (CompressedAnimationCurve).
    void SetCompressed(bool compressed) { m_Compressed = compressed; }
    bool GetUseHighQualityCurve() const { return m_UseHighQualityCurve; }
    int GetAnimationType() const { return m_AnimationType; }
    void SetAnimationType(int type) { m_AnimationType = type; }

    // The legacy curves. Who changes them directly runs NotifyClipChanged afterwards.
    QuaternionCurves& GetRotationCurves() { return m_RotationCurves; }
    Vector3Curves& GetPositionCurves() { return m_PositionCurves; }
    Vector3Curves& GetScaleCurves() { return m_ScaleCurves; }
    FloatCurves& GetFloatCurves() { return m_FloatCurves; }
    PPtrCurves& GetPPtrCurves() { return m_PPtrCurves; }
    const Events& GetEvents() const { return m_Events; }

    // Inserts a copy before any event of the same time and runs the change protocol, keeping
    // the muscle data.
    void AddEvent(const AnimationEvent& event);
    bool HasEvents() const { return !m_Events.empty(); }
    // Removes every event (for the data tools, which then add theirs); nothing is told.
    void ClearEvents() { m_Events.clear(); }
    // The events passed between two times, in order, each handed to fire: with from < to those
    // at from < time <= to (and one at 0 first when from is 0); with from > to (playback
    // wrapped past the end) those after from, then those at or before to. Nothing when the
    // times are equal.
    void FireEventsInRange(float from, float to, const std::function<void(AnimationEvent&)>& fire);

    // Removes every legacy curve (events stay) and runs the change protocol, muscle data dropped.
    void ClearCurves();
    // Makes every rotation curve sign-continuous; only the state-list handler is told.
    void EnsureQuaternionContinuity();
    // Files a float curve under the clip's legacy records (a Transform rotation, position or
    // scale component, or a float property); without a curve, removes the record. Refused, with
    // an error, on a clip that is not legacy and for a class ID of -1 (not a component type).
    // script: the MonoScript's instance ID for class 114, else 0.
    void SetCurve(const std::string& path, int classID, int32_t script, const std::string& attribute,
                  const AnimationCurve* curve);

    // The muscle clip when the clip has one of non-zero stored size, else null.
    const kinara::ClipMuscleConstant* GetMuscleClip() const
    {
        return m_MuscleClipSize != 0 ? m_MuscleClip : nullptr;
    }
    uint32_t GetMuscleClipSize() const { return m_MuscleClipSize; }
    const AnimationClipBindingConstant& GetBindingConstant() const { return m_ClipBindingConstant; }
    kinara::memory::ChainedAllocator& GetMuscleClipAllocator() { return m_Allocator; }
    // A muscle clip built in the clip's allocator (tools and tests), with its stored size and
    // bindings; replaces what the clip had. The caller checks it (CheckClipMuscleConstant).
    void SetMuscleClip(kinara::ClipMuscleConstant* muscleClip, uint32_t size,
                       const AnimationClipBindingConstant& bindings);

    // The change protocol. With dropMuscleData, the muscle clip, its allocator's blocks and
    // the bindings are freed first.
    void NotifyClipChanged(bool dropMuscleData);
    // Every change and the destruction reach the state list's handler (IClipStateListHandler.h).
    AnimationStateList& GetStateList() { return m_AnimationStates; }

    // The compressed form of every rotation curve, in order; logs once when some curve starts
    // before time 0.
    CompressedCurves CompressRotationCurves();
    // Replaces the rotation curves by those of the records; false (and no curves) when a record
    // is damaged.
    bool DecompressRotationCurves(const CompressedCurves& records);

    static void InitializeClass();

  protected:
    ~AnimationClip() override;

  private:
    void DropMuscleData();
    void TellStateList(AnimationClip* clip);
    // Reading: false when a compressed record was damaged.
    template <class TransferFunction> bool TransferRotationCurves(TransferFunction& transfer);
    // Reading: the reason the blob refused what it read, or null.
    template <class TransferFunction> const char* TransferMuscleClip(TransferFunction& transfer);
    // Reserves the stored muscle-clip size as the first block, unless it is more than a stream
    // of bytesLeft can fill (a damaged size then only costs the blocks the read needs).
    void ReserveMuscleClip(size_t bytesLeft);
    static constexpr size_t kMaxWrittenReserve = size_t(16) << 20;
    void FinishRead(bool streamIntact, const char* blobRefusal, bool compressedIntact);
    bool CheckMuscleData(std::string& reason) const;
    void Refuse(const std::string& reason);

    kinara::memory::ChainedAllocator m_Allocator{kMuscleClipBlockSize};
    AnimationStateList m_AnimationStates;
    float m_SampleRate = 60.0f;
    bool m_Compressed = false;
    bool m_UseHighQualityCurve = true;
    int32_t m_WrapMode = 0;
    QuaternionCurves m_RotationCurves;
    Vector3Curves m_PositionCurves;
    Vector3Curves m_ScaleCurves;
    FloatCurves m_FloatCurves;
    PPtrCurves m_PPtrCurves;
    Events m_Events;
    int32_t m_AnimationType = kLegacy;
    kinara::ClipMuscleConstant* m_MuscleClip = nullptr;
    uint32_t m_MuscleClipSize = 0;
    AnimationClipBindingConstant m_ClipBindingConstant;
    std::pair<float, float> m_CachedRange{0.0f, 0.0f};
    AABB m_Bounds;
};
VORNA_DECLARE_CLASS_REGISTRAR(AnimationClip)

template <class TransferFunction> bool AnimationClip::TransferRotationCurves(TransferFunction& transfer)
{
    if constexpr (TransferFunction::kIsWriting)
    {
        if (m_Compressed)
        {
            QuaternionCurves none;
            CompressedCurves compressed = CompressRotationCurves();
            transfer.Transfer(none, "m_RotationCurves", 1);
            transfer.Transfer(compressed, "m_CompressedRotationCurves", 1);
            return true;
        }
    }
    transfer.Transfer(m_RotationCurves, "m_RotationCurves", 1);
    CompressedCurves compressed;
    transfer.Transfer(compressed, "m_CompressedRotationCurves", 1);
    if constexpr (TransferFunction::kIsReading)
    {
        if (m_Compressed && !transfer.GetStream().IsOutOfRange())
            return DecompressRotationCurves(compressed);
    }
    return true;
}

template <class TransferFunction> const char* AnimationClip::TransferMuscleClip(TransferFunction& transfer)
{
    const char* refusal = nullptr;
    if constexpr (TransferFunction::kIsTypeTree)
    {
        // Described from a default record: describing allocates nothing in the clip.
        kinara::ClipMuscleConstant layout;
        kinara::BlobTransfer<TransferFunction> blob(transfer, m_Allocator);
        blob.Transfer(layout, "m_MuscleClip");
    }
    else
    {
        if (m_MuscleClip == nullptr)
        {
            if constexpr (TransferFunction::kIsReading)
                ReserveMuscleClip(transfer.GetStream().GetBytesLeft());
            else
                ReserveMuscleClip(kMaxWrittenReserve);
            m_MuscleClip = kinara::memory::Construct<kinara::ClipMuscleConstant>(m_Allocator);
        }
        kinara::BlobTransfer<TransferFunction> blob(transfer, m_Allocator);
        blob.Transfer(*m_MuscleClip, "m_MuscleClip");
        refusal = blob.GetRefusal();
    }
    transfer.Transfer(m_ClipBindingConstant, "m_ClipBindingConstant");
    return refusal;
}

template <class TransferFunction> void AnimationClip::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    if constexpr (TransferFunction::kIsRemapping)
    {
        transfer.PushFieldFlags(1);
        transfer.Transfer(m_FloatCurves, "m_FloatCurves");
        transfer.Transfer(m_PPtrCurves, "m_PPtrCurves");
        transfer.PopFieldFlags();
        transfer.Transfer(m_ClipBindingConstant, "m_ClipBindingConstant");
        transfer.PushFieldFlags(1);
        transfer.Transfer(m_Events, "m_Events");
        transfer.PopFieldFlags();
    }
    else
    {
        transfer.SetVersion(4);
        transfer.Transfer(m_AnimationType, "m_AnimationType");
        transfer.Transfer(m_Compressed, "m_Compressed", 16);
        transfer.Transfer(m_UseHighQualityCurve, "m_UseHighQualityCurve", 16);
        transfer.Align();
        const bool rotationsIntact = TransferRotationCurves(transfer);
        transfer.Transfer(m_PositionCurves, "m_PositionCurves", 1);
        transfer.Transfer(m_ScaleCurves, "m_ScaleCurves", 1);
        transfer.Transfer(m_FloatCurves, "m_FloatCurves", 1);
        transfer.Transfer(m_PPtrCurves, "m_PPtrCurves", 1);
        transfer.Transfer(m_SampleRate, "m_SampleRate");
        transfer.Transfer(m_WrapMode, "m_WrapMode");
        transfer.Transfer(m_Bounds, "m_Bounds");
        transfer.Transfer(m_MuscleClipSize, "m_MuscleClipSize");
        const char* blobRefusal = TransferMuscleClip(transfer);
        transfer.Transfer(m_Events, "m_Events", 1);
        if constexpr (TransferFunction::kIsReading)
            FinishRead(!transfer.GetStream().IsOutOfRange(), blobRefusal, rotationsIntact);
        else
        {
            (void)rotationsIntact;
            (void)blobRefusal;
        }
    }
}
