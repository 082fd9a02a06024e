/*
 * Turns the curves of the playing states into one value per bound curve and writes it to the
 * target. For each curve, both passes list the states that animate it, get final weights from
 * ComputeLegacyLayerWeights and pass the list to WriteBlended, which samples each state at its own
 * wrapped time. A curve's position in m_BoundCurves is also its position in each state's curve
 * table, so the two must stay in step. States have to come sorted by layer, and the FieldRun must
 * be finished after the last curve.
 */
#include "Runtime/Animation/LegacyPoseBlend.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/LegacyAnimationThresholds.h"
#include "Runtime/Core/Curves/AnimationCurve.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/Transform.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr float kNormaliseThreshold = 0.0001f;

// The states that contribute to one bound curve, with their final weights.
struct Contribution
{
    const AnimationState* state;
    // Its real type follows from the bound kind: AnimationCurveVec3 for position and scale,
    // AnimationCurveQuat for rotation, AnimationCurve otherwise. WriteBlended casts without a
    // check.
    const void* curve;
    float weight;
};

// Scratch of up to 124 x 16 bytes on the stack, more from the thread's temporary allocator.
template <class T> class ScratchArray
{
  public:
    // Elements start uninitialised, so a slot must be written before it is read, and the pointer
    // lasts no longer than this object. With 4-byte elements, 496 fit on the stack (496 x 4 = 1984
    // bytes); at 497 the whole array goes to the heap.
    T* Reserve(size_t count)
    {
        if (count * sizeof(T) <= sizeof(m_Stack))
            return reinterpret_cast<T*>(m_Stack);
        m_Heap.resize_uninitialized(count);
        return m_Heap.data();
    }

  private:
    alignas(16) unsigned char m_Stack[124 * 16];
    dynamic_array<T> m_Heap{MemoryLabel::TempAlloc};
};

// Fields of one target written in a row are announced once (mode 0) when the run ends.
class FieldRun
{
  public:
    // Only neighbouring writes share an announcement: writes to A, A, B, A announce A, B and A
    // again.
    void Wrote(Object* target)
    {
        if (target != m_Target)
            Finish();
        m_Target = target;
    }
    // Has to be called after the last write too, because no change of target follows to close the
    // final run. Without an open run it does nothing.
    void Finish()
    {
        if (m_Target != nullptr)
            m_Target->FinishLoading(0);
        m_Target = nullptr;
    }

  private:
    Object* m_Target = nullptr;
};

void WriteBlended(const LegacyBoundCurve& bound, const Contribution* contributions, int count,
                  FieldRun& fields)
{
    switch (bound.GetKind())
    {
    case kLegacyBindNone:
        return;
    case kLegacyBindPosition:
    case kLegacyBindScale:
    {
        Vector3f sum(0.0f, 0.0f, 0.0f);
        for (int k = 0; k < count; ++k)
            sum += static_cast<const AnimationCurveVec3*>(contributions[k].curve)
                       ->EvaluateClamp(contributions[k].state->GetWrappedTime()) *
                   contributions[k].weight;
        *static_cast<Vector3f*>(bound.value) = sum;
        // The scale went in through a raw pointer, past the transform itself, so its flags are
        // refreshed here, after the write.
        if (bound.GetKind() == kLegacyBindScale)
            static_cast<Transform*>(bound.target)->UpdateScaleFlags();
        return;
    }
    case kLegacyBindRotation:
    {
        // Starting from zero makes the first dot product 0, so the first sample keeps its sign and
        // later ones are compared with the sum so far.
        Quaternionf sum(0.0f, 0.0f, 0.0f, 0.0f);
        for (int k = 0; k < count; ++k)
        {
            Quaternionf sample = static_cast<const AnimationCurveQuat*>(contributions[k].curve)
                                     ->EvaluateClamp(contributions[k].state->GetWrappedTime());
            // The short way round: a sample on the far hemisphere counts negated.
            if (Dot(sample, sum) < 0.0f)
                sample = sample * -1.0f;
            // q and -q are the same rotation but would cancel out in this sum, hence the flip
            // above. The sum is generally not of unit length, so it is normalised before it is
            // stored.
            sum = sum + sample * contributions[k].weight;
        }
        *static_cast<Quaternionf*>(bound.value) = Transform::NormalizeRotation(sum);
        return;
    }
    default:
    {
        // Bools are blended as floats too: 1 at weight 0.3 and 0 at weight 0.7 reach WriteFloat as
        // 0.3.
        float sum = 0.0f;
        for (int k = 0; k < count; ++k)
            sum += static_cast<const AnimationCurve*>(contributions[k].curve)
                       ->EvaluateClamp(contributions[k].state->GetWrappedTime()) *
                   contributions[k].weight;
        LegacyBinder::WriteFloat(bound, sum);
        // Other kinds neither announce anything nor end an open run.
        if (bound.GetKind() == kLegacyBindFloat || bound.GetKind() == kLegacyBindBool)
            fields.Wrote(bound.target);
        return;
    }
    }
}

// Final weights of the chosen states (in sorted order) into the contributions.
void WeighContributions(Contribution* contributions, int count)
{
    // Fixed arrays, so count must not exceed kMaxActiveStates; General, which can have more
    // states, uses its own scratch instead.
    int layers[Animation::kMaxActiveStates];
    float weights[Animation::kMaxActiveStates];
    float out[Animation::kMaxActiveStates];
    for (int k = 0; k < count; ++k)
    {
        layers[k] = contributions[k].state->GetLayer();
        weights[k] = contributions[k].state->GetWeight();
    }
    ComputeLegacyLayerWeights(layers, weights, count, out);
    for (int k = 0; k < count; ++k)
        contributions[k].weight = out[k];
}
} // namespace

// Equal layers must be adjacent, since a layer that reappears later counts as a new group.
// Example: layers 1, 0 with weights 0.25, 1 give 0.25 to the first and leave 0.75, all of which
// the second takes.
void ComputeLegacyLayerWeights(const int* layers, const float* weights, int count, float* out)
{
    float remaining = 1.0f;
    for (int first = 0; first < count;)
    {
        int end = first;
        float sum = 0.0f;
        while (end < count && layers[end] == layers[first])
            sum += weights[end++];
        // Weights 0.6 and 0.6 in the top layer sum to 1.2 and become 0.5 each; a sum below 1 is
        // not scaled up here.
        const float scale = remaining / std::max(sum, 1.0f);
        // The unclamped sum can exceed 1, so the clamp keeps lower layers from getting negative
        // weights.
        remaining = std::max(remaining - remaining * sum, 0.0f);
        for (int k = first; k < end; ++k)
            out[k] = weights[k] * scale;
        first = end;
    }
    float total = 0.0f;
    for (int k = 0; k < count; ++k)
        total += out[k];
    // A lone state at weight 0.3 ends up at 1, so a partial weight does not pull the value towards
    // zero.
    for (int k = 0; k < count; ++k)
        out[k] = total > kNormaliseThreshold ? out[k] / total : 0.0f;
}

// The two ways of blending the component's bound curves: by the per-curve masks over the at
// most 32 active states, or over every playing state when there are more.
class AnimationBlend
{
  public:
    static void Masked(Animation& animation)
    {
        Contribution contributions[Animation::kMaxActiveStates];
        FieldRun fields;
        uint32_t previousMask = 0;
        int count = 0;
        const int curves = static_cast<int>(animation.m_BoundCurves.size());
        for (int index = 0; index < curves; ++index)
        {
            const LegacyBoundCurve& bound = animation.m_BoundCurves[index];
            const uint32_t mask = bound.stateMask;
            if (mask == 0)
                continue;
            // Weights depend only on which states take part, so neighbouring curves with the same
            // mask reuse them. Starting at 0 is enough to force the first computation, as zero
            // masks are skipped above.
            if (mask != previousMask)
            {
                count = 0;
                for (int k = 0; k < animation.m_ActiveStateCount; ++k)
                    if ((mask & (1u << k)) != 0)
                        contributions[count++] = {animation.m_ActiveStates[k], nullptr, 0.0f};
                WeighContributions(contributions, count);
                previousMask = mask;
            }
            int used = 0;
            // Curve pointers differ per curve even when the weights are reused. Walking the bits
            // in the same order as above keeps each pointer beside its state; a set bit must mean
            // a non-null table entry.
            for (int k = 0; k < animation.m_ActiveStateCount; ++k)
                if ((mask & (1u << k)) != 0)
                    contributions[used++].curve = animation.m_ActiveStates[k]->GetCurveTable()[index];
            WriteBlended(bound, contributions, count, fields);
        }
        fields.Finish();
    }

    static void General(Animation& animation)
    {
        const size_t states = animation.m_States.size();
        ScratchArray<Contribution> contributionScratch;
        ScratchArray<int> layerScratch;
        ScratchArray<float> weightScratch;
        ScratchArray<float> outScratch;
        Contribution* contributions = contributionScratch.Reserve(states);
        int* layers = layerScratch.Reserve(states);
        float* weights = weightScratch.Reserve(states);
        float* out = outScratch.Reserve(states);
        FieldRun fields;
        const int curves = static_cast<int>(animation.m_BoundCurves.size());
        for (int index = 0; index < curves; ++index)
        {
            int count = 0;
            for (const AnimationState* state : animation.m_States)
            {
                // Written as a negated comparison, the weight test also drops a NaN weight.
                if (state->GetClip() == nullptr || !state->IsEnabled() ||
                    !(state->GetWeight() > kLegacyPlayingWeight))
                    continue;
                const void* const* table = state->GetCurveTable();
                if (table != nullptr && table[index] != nullptr)
                    contributions[count++] = {state, table[index], 0.0f};
            }
            if (count == 0)
                continue;
            for (int k = 0; k < count; ++k)
            {
                layers[k] = contributions[k].state->GetLayer();
                weights[k] = contributions[k].state->GetWeight();
            }
            ComputeLegacyLayerWeights(layers, weights, count, out);
            for (int k = 0; k < count; ++k)
                contributions[k].weight = out[k];
            WriteBlended(animation.m_BoundCurves[index], contributions, count, fields);
        }
        fields.Finish();
    }
};

void BlendLegacyPoseMasked(Animation& animation)
{
    AnimationBlend::Masked(animation);
}

void BlendLegacyPoseGeneral(Animation& animation)
{
    AnimationBlend::General(animation);
}
