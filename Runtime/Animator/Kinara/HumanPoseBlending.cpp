/*
 * Mixes human poses in two stages. BlendLayerSlotHumanPose combines the weighted slots of one
 * layer into a single pose, and BlendLayerHumanPose then puts that layer onto the two running
 * output poses, replacing or adding under a part mask. Layer 0 initialises both outputs, so it has
 * to come before the others. Goal weights and look-at requests are not touched by any of this.
 */
#include "Runtime/Animator/Kinara/HumanPoseBlending.h"

#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/HumanPoseArithmetic.h"
#include "Runtime/Animator/Kinara/TransformBlend.h"

#include <algorithm>
#include <cmath>

namespace kinara
{
namespace
{
using namespace human;

void ResetTransform(xform& x)
{
    x = xform();
}

float4 SignedPower(const float4& s, float w)
{
    float4 r;
    // A negative scale keeps its sign, where pow alone would give NaN for a fractional weight.
    // Weight 0 gives 1 or -1.
    for (int k = 0; k < 4; ++k)
        r[k] = std::copysign(std::pow(std::fabs(s[k]), w), s[k]);
    return r;
}

// Calls part(root/goal transform) and muscles(range) for the parts the mask holds.
template <class TransformPart, class MusclePart>
void ForMaskedParts(const HumanPoseMask& mask, TransformPart transform, MusclePart muscles)
{
    // Part -1 is the root and 0 upwards are the goals. Muscle group 0 is the body, 1 the left hand
    // and 2 the right; PartTransform and PartMuscle decode the same numbers.
    if (HumanPoseMaskBit(mask, kMaskRootBit))
        transform(-1);
    for (int g = 0; g < kGoalCount; ++g)
        if (HumanPoseMaskBit(mask, kMaskFirstGoalBit + g))
            transform(g);
    for (int i = 0; i < kMuscleCount; ++i)
        if (HumanPoseMaskBit(mask, kMaskFirstMuscleBit + i))
            muscles(0, i);
    // One mask bit governs all the muscles of a hand, whereas body muscles have a bit each.
    for (int hand = 0; hand < 2; ++hand)
        if (HumanPoseMaskBit(mask, hand == 0 ? kMaskLeftHandBit : kMaskRightHandBit))
            for (int i = 0; i < kHandMuscleCount; ++i)
                muscles(1 + hand, i);
}

xform& PartTransform(HumanPose& pose, int part)
{
    return part < 0 ? pose.m_RootX : pose.m_GoalArray[part].m_X;
}
const xform& PartTransform(const HumanPose& pose, int part)
{
    return part < 0 ? pose.m_RootX : pose.m_GoalArray[part].m_X;
}
float& PartMuscle(HumanPose& pose, int group, int i)
{
    return group == 0 ? pose.m_DoFArray[i]
                      : (group == 1 ? pose.m_LeftHandPose : pose.m_RightHandPose).m_DoFArray[i];
}
float PartMuscle(const HumanPose& pose, int group, int i)
{
    return group == 0 ? pose.m_DoFArray[i]
                      : (group == 1 ? pose.m_LeftHandPose : pose.m_RightHandPose).m_DoFArray[i];
}
} // namespace

HumanPoseMask FullHumanPoseMask()
{
    HumanPoseMask mask;
    mask.word0 = 0xFFFFFFFFu;
    // The mask uses 59 bits, 32 in the first word and 27 in the second. IsFullHumanPoseMask
    // compares for equality, so a stray higher bit makes a mask count as partial.
    mask.word1 = 0x07FFFFFFu;
    return mask;
}

bool IsFullHumanPoseMask(const HumanPoseMask& mask)
{
    return mask.word0 == 0xFFFFFFFFu && mask.word1 == 0x07FFFFFFu;
}

bool HumanPoseMaskBit(const HumanPoseMask& mask, int bit)
{
    // Bit 40, for instance, is bit 8 of word1. The split is needed because shifting a 32-bit word
    // by 32 or more is undefined.
    return ((bit < 32 ? mask.word0 >> bit : mask.word1 >> (bit - 32)) & 1u) != 0;
}

void HumanPoseReset(HumanPose& pose)
{
    ResetTransform(pose.m_RootX);
    for (HumanGoal& goal : pose.m_GoalArray)
        ResetTransform(goal.m_X);
    std::fill(std::begin(pose.m_DoFArray), std::end(pose.m_DoFArray), 0.0f);
    std::fill(std::begin(pose.m_LeftHandPose.m_DoFArray), std::end(pose.m_LeftHandPose.m_DoFArray), 0.0f);
    std::fill(std::begin(pose.m_RightHandPose.m_DoFArray), std::end(pose.m_RightHandPose.m_DoFArray), 0.0f);
}

// With musclesOnly the destination keeps its own root and goal transforms.
void HumanPoseCopy(HumanPose& destination, const HumanPose& source, bool musclesOnly)
{
    std::copy(std::begin(source.m_DoFArray), std::end(source.m_DoFArray), destination.m_DoFArray);
    CopyHandPoseMuscles(source.m_LeftHandPose, destination.m_LeftHandPose);
    CopyHandPoseMuscles(source.m_RightHandPose, destination.m_RightHandPose);
    if (musclesOnly)
        return;
    destination.m_RootX = source.m_RootX;
    for (int g = 0; g < kGoalCount; ++g)
        destination.m_GoalArray[g].m_X = source.m_GoalArray[g].m_X;
}

void HumanPoseMaskedCopy(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask)
{
    if (IsFullHumanPoseMask(mask))
    {
        HumanPoseCopy(destination, source, false);
        return;
    }
    // Parts outside the mask are set to their defaults, not left as they were, so the destination
    // is fully defined afterwards. The layer blends further down instead leave unmasked parts
    // alone.
    const auto transform = [&](int part, bool set)
    { PartTransform(destination, part) = set ? PartTransform(source, part) : xform(); };
    transform(-1, HumanPoseMaskBit(mask, kMaskRootBit));
    for (int g = 0; g < kGoalCount; ++g)
        transform(g, HumanPoseMaskBit(mask, kMaskFirstGoalBit + g));
    for (int i = 0; i < kMuscleCount; ++i)
        destination.m_DoFArray[i] =
            HumanPoseMaskBit(mask, kMaskFirstMuscleBit + i) ? source.m_DoFArray[i] : 0.0f;
    for (int hand = 0; hand < 2; ++hand)
    {
        const bool set = HumanPoseMaskBit(mask, hand == 0 ? kMaskLeftHandBit : kMaskRightHandBit);
        for (int i = 0; i < kHandMuscleCount; ++i)
            PartMuscle(destination, 1 + hand, i) = set ? PartMuscle(source, 1 + hand, i) : 0.0f;
    }
}

// The destination is cleared before the slots are read, so it must not be one of them. Muscles and
// translations are plain weighted sums, not divided by the total. With no slots the result is the
// default pose.
void BlendHumanPoseSlots(const HumanPose* const* slots, const float* weights, uint32_t count,
                         HumanPose& destination)
{
    float total = 0.0f;
    xform* parts[1 + kGoalCount] = {&destination.m_RootX};
    for (int g = 0; g < kGoalCount; ++g)
        parts[1 + g] = &destination.m_GoalArray[g].m_X;
    for (xform* part : parts)
    {
        part->t = float4();
        // The rotation sum starts from zero, not from the identity, which would otherwise count as
        // an extra slot.
        part->q = float4(0, 0, 0, 0);
        part->s = float4(1, 1, 1, 1);
    }
    for (int group = 0; group < 3; ++group)
        for (int i = 0; i < (group == 0 ? kMuscleCount : kHandMuscleCount); ++i)
            PartMuscle(destination, group, i) = 0.0f;
    for (uint32_t n = 0; n < count; ++n)
    {
        const HumanPose& slot = *slots[n];
        const float w = weights[n];
        total += w;
        for (int group = 0; group < 3; ++group)
            for (int i = 0; i < (group == 0 ? kMuscleCount : kHandMuscleCount); ++i)
                PartMuscle(destination, group, i) += w * PartMuscle(slot, group, i);
        for (int p = 0; p <= kGoalCount; ++p)
        {
            const xform& x = PartTransform(slot, p - 1);
            xform& into = *parts[p];
            into.t = math::Add(into.t, math::Mul(x.t, w));
            // q and -q are the same rotation, so each slot is flipped to the side of the running
            // sum; otherwise equal rotations could cancel out.
            const float sign = math::Dot(into.q, x.q) < 0.0f ? -1.0f : 1.0f;
            into.q = math::Add(into.q, math::Mul(x.q, sign * w));
            // Scales combine as a weighted geometric mean: 4 and 1 at weight 0.5 each give 2.
            into.s = math::Mul(into.s, SignedPower(x.s, w));
        }
    }
    // Weight the slots leave unused goes to the identity rotation: 0.3 + 0.3 leaves 0.4, while 0.7
    // + 0.7 leaves none.
    const float rest = std::min(1.0f, std::max(0.0f, 1.0f - total));
    for (xform* part : parts)
        part->q = math::Normalize(math::Add(part->q, float4(0, 0, 0, rest)));
}

void BlendLayerSlotHumanPose(const HumanPose* const* slots, const float* weights, uint32_t count,
                             HumanPose& layer, HumanPose* saved)
{
    // A lone slot at full weight is copied as it is, without passing through the sums and the
    // normalisation.
    if (count == 1 && std::fabs(weights[0] - 1.0f) < 1e-6f)
        HumanPoseCopy(layer, *slots[0], false);
    else if (count > 1)
        BlendHumanPoseSlots(slots, weights, count, layer);
    else if (count == 0)
        return;
    if (saved != nullptr)
        HumanPoseCopy(*saved, layer, false);
}

void OverrideLayerHumanPose(HumanPose& output, const HumanPose& layer, float weight,
                            const HumanPoseMask& mask)
{
    ForMaskedParts(
        mask,
        [&](int part)
        {
            PartTransform(output, part) =
                OverrideTransformBlend(PartTransform(output, part), PartTransform(layer, part), weight);
        },
        [&](int group, int i)
        {
            float& base = PartMuscle(output, group, i);
            const float value = PartMuscle(layer, group, i);
            // A base of 0.2 and a layer value of 1 at weight 0.25 give 0.4. From weight 1 on, the
            // layer value is taken exactly, without extrapolating past it.
            base = weight >= 1.0f ? value : (1.0f - weight) * base + weight * value;
        });
}

void AdditiveLayerHumanPose(HumanPose& output, const HumanPose& layer, float weight,
                            const HumanPoseMask& mask)
{
    ForMaskedParts(
        mask,
        [&](int part)
        {
            PartTransform(output, part) =
                AdditiveTransformBlend(PartTransform(output, part), PartTransform(layer, part), weight);
        },
        [&](int group, int i) { PartMuscle(output, group, i) += weight * PartMuscle(layer, group, i); });
}

void BlendLayerHumanPose(const Human& human, const HumanPose& layer, const HumanPoseMask& mask,
                         uint32_t layerIndex, float weight, bool additive, HumanPose& second, HumanPose& main)
{
    // The base layer ignores weight and the additive flag, and overwrites both outputs, with
    // defaults wherever its mask has no bit.
    if (layerIndex == 0)
    {
        HumanPoseMaskedCopy(main, layer, mask);
        HumanPoseMaskedCopy(second, layer, mask);
        return;
    }
    if (weight <= 0.0f)
        return;
    // Hands the avatar lacks are dropped from a copy of the mask, so the caller's mask stays
    // unchanged. The shifts rely on both hand bits lying in word1.
    HumanPoseMask effective = mask;
    if (!human.m_HasLeftHand)
        effective.word1 &= ~(1u << (kMaskLeftHandBit - 32));
    if (!human.m_HasRightHand)
        effective.word1 &= ~(1u << (kMaskRightHandBit - 32));
    const auto blend = [&](HumanPose& into)
    {
        if (additive)
            AdditiveLayerHumanPose(into, layer, weight, effective);
        else
            OverrideLayerHumanPose(into, layer, weight, effective);
    };
    blend(second);
    // A layer whose mask leaves out the root changes only the second pose. When the root is
    // included, main receives every part in the mask, not just the root.
    if (HumanPoseMaskBit(effective, kMaskRootBit))
        blend(main);
}
} // namespace kinara
