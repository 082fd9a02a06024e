/*
 * Copies and blends motion records transform by transform: a layer's clip slots into one record,
 * then that record into the output. ActiveBlocks chooses the groups of transforms that take part,
 * and copy, slot blend, override and additive all go through that one choice. The gravity weight
 * is a plain number handled apart, under the same condition as the delta. BlendLayerMotion needs
 * layer 0 first, since that layer overwrites the whole output.
 */
#include "Runtime/Animator/Kinara/MotionBlending.h"

#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/HumanPoseArithmetic.h"
#include "Runtime/Animator/Kinara/HumanPoseBlending.h"
#include "Runtime/Animator/Kinara/MotionOutput.h"
#include "Runtime/Animator/Kinara/TransformBlend.h"

#include <algorithm>
#include <cmath>

namespace kinara
{
namespace motionblend
{
namespace
{
constexpr float kUnitWeightTolerance = 1e-6f;
// Body muscle i has bit 1 + i, so bits 19 to 34 are muscles 18 to 33: eight of the left leg, then
// eight of the right, toes included.
constexpr int kFirstLegBit = 19;
constexpr int kLastLegBit = 34;

struct Blocks
{
    bool delta;  // m_DX, gravity weight
    bool motion; // m_MotionX, m_MotionStartX, m_MotionStopX
    bool feet;   // m_PrevRootX, m_PrevLeftFootX, m_PrevRightFootX
    bool target; // m_TargetX
};

// Root motion alone enables delta and motion. A human needs the body root bit for delta and
// target, and every leg bit for the feet, so a mask lacking one toe muscle drops the feet block.
Blocks ActiveBlocks(bool root, bool humanoid, const HumanPoseMask& mask)
{
    const bool body = humanoid && HumanPoseMaskBit(mask, kMaskRootBit);
    return Blocks{root || body, root, humanoid && MaskHasBothLegs(mask), body};
}

// Calls f on every transform of the active blocks, in the record's order.
template <class F> void ForActiveTransforms(const Blocks& blocks, F f)
{
    if (blocks.delta)
        f(&MotionOutput::m_DX);
    if (blocks.motion)
    {
        f(&MotionOutput::m_MotionX);
        f(&MotionOutput::m_MotionStartX);
        f(&MotionOutput::m_MotionStopX);
    }
    if (blocks.feet)
    {
        f(&MotionOutput::m_PrevRootX);
        f(&MotionOutput::m_PrevLeftFootX);
        f(&MotionOutput::m_PrevRightFootX);
    }
    if (blocks.target)
        f(&MotionOutput::m_TargetX);
}

} // namespace
} // namespace motionblend
using namespace motionblend;

void MotionOutputReset(MotionOutput& output)
{
    output = MotionOutput();
}

bool MaskHasBothLegs(const HumanPoseMask& mask)
{
    for (int bit = kFirstLegBit; bit <= kLastLegBit; ++bit)
        if (!HumanPoseMaskBit(mask, bit))
            return false;
    return true;
}

void MotionOutputMaskedCopy(MotionOutput& destination, const MotionOutput& source, bool root, bool humanoid,
                            const HumanPoseMask& mask)
{
    const Blocks blocks = ActiveBlocks(root, humanoid, mask);
    // The member pointer names the same field in both records; fields of inactive blocks keep the
    // destination's values.
    ForActiveTransforms(blocks, [&](xform MotionOutput::*field) { destination.*field = source.*field; });
    if (blocks.delta)
        destination.m_GravityWeight = source.m_GravityWeight;
}

// The destination must not be one of the slots, as it is reset before they are read. The reset
// also leaves inactive blocks at their defaults, unlike the masked copy.
void BlendMotionSlots(const MotionOutput* const* slots, const float* weights, uint32_t count,
                      MotionOutput& destination, bool root, bool humanoid, const HumanPoseMask& mask)
{
    const Blocks blocks = ActiveBlocks(root, humanoid, mask);
    float total = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
        total += weights[i];
    // A weight total below 1 is filled up with the identity rotation: a total of 0.25 adds 0.75 to
    // w before normalising. Translations need no filler, since a missing share adds nothing.
    const float identity = std::clamp(1.0f - total, 0.0f, 1.0f);
    MotionOutputReset(destination);
    ForActiveTransforms(blocks,
                        [&](xform MotionOutput::*field)
                        {
                            float4 t(0.0f, 0.0f, 0.0f, 0.0f);
                            float4 q(0.0f, 0.0f, 0.0f, 0.0f);
                            for (uint32_t i = 0; i < count; ++i)
                            {
                                const xform& x = slots[i]->*field;
                                t = math::Add(t, math::Mul(x.t, weights[i]));
                                // As q and -q are the same rotation, an input opposed to the
                                // running sum is flipped so the two do not cancel. The first slot
                                // meets a zero sum and keeps its sign.
                                const float sign = math::Dot(q, x.q) < 0.0f ? -1.0f : 1.0f;
                                q = math::Add(q, math::Mul(x.q, weights[i] * sign));
                            }
                            xform& out = destination.*field;
                            out.t = t;
                            out.q = math::Normalize(math::Add(q, float4(0.0f, 0.0f, 0.0f, identity)));
                            out.s = float4(1.0f, 1.0f, 1.0f, 1.0f);
                        });
    if (blocks.delta)
    {
        float gravity = 0.0f;
        for (uint32_t i = 0; i < count; ++i)
            gravity += weights[i] * slots[i]->m_GravityWeight;
        // Dividing by the total makes this an average: 1 and 0 at weights of 0.25 each give 0.25 /
        // 0.5 = 0.5.
        destination.m_GravityWeight = total > 0.0f ? gravity / total : gravity;
    }
}

// With no slots the layer record keeps what it holds, and saved still receives it.
void BlendLayerSlotMotion(const MotionOutput* const* slots, const float* weights, uint32_t count,
                          MotionOutput& layer, MotionOutput* saved, bool root, bool humanoid,
                          const HumanPoseMask& mask)
{
    if (count == 1 && std::fabs(weights[0] - 1.0f) < motionblend::kUnitWeightTolerance)
        MotionOutputMaskedCopy(layer, *slots[0], root, humanoid, mask);
    else if (count > 0)
        BlendMotionSlots(slots, weights, count, layer, root, humanoid, mask);
    if (saved != nullptr)
        MotionOutputMaskedCopy(*saved, layer, root, humanoid, mask);
}

void OverrideLayerMotion(MotionOutput& output, const MotionOutput& layer, float weight, bool root,
                         bool humanoid, const HumanPoseMask& mask)
{
    // Weights above 1 act as 1, so the blend below does not overshoot the layer.
    if (weight >= 1.0f)
    {
        MotionOutputMaskedCopy(output, layer, root, humanoid, mask);
        return;
    }
    const Blocks blocks = ActiveBlocks(root, humanoid, mask);
    ForActiveTransforms(blocks, [&](xform MotionOutput::*field)
                        { output.*field = OverrideTransformBlend(output.*field, layer.*field, weight); });
    if (blocks.delta)
        output.m_GravityWeight += weight * (layer.m_GravityWeight - output.m_GravityWeight);
}

void AdditiveLayerMotion(MotionOutput& output, const MotionOutput& layer, float weight, bool root,
                         bool humanoid, const HumanPoseMask& mask)
{
    const Blocks blocks = ActiveBlocks(root, humanoid, mask);
    ForActiveTransforms(blocks, [&](xform MotionOutput::*field)
                        { output.*field = AdditiveTransformBlend(output.*field, layer.*field, weight); });
    // Added on top without a limit: 1 plus 0.5 times 0.4 gives 1.2.
    if (blocks.delta)
        output.m_GravityWeight += weight * layer.m_GravityWeight;
}

void BlendLayerMotion(const MotionOutput& layer, uint32_t layerIndex, float weight, bool additive,
                      MotionOutput& output, bool root, bool humanoid, const HumanPoseMask& mask)
{
    // Layer 0 replaces the whole record, inactive blocks included, whatever its weight or mask.
    // Later layers of weight zero or less change nothing.
    if (layerIndex == 0)
        output = layer;
    else if (weight > 0.0f)
    {
        if (additive)
            AdditiveLayerMotion(output, layer, weight, root, humanoid, mask);
        else
            OverrideLayerMotion(output, layer, weight, root, humanoid, mask);
    }
}
} // namespace kinara
