/*
 * Tests how the values and the root motion of animator layers are combined. The Values struct
 * holds a layout with one value of each blended type, the arrays for defaults, layer and output,
 * and two masks, and its Blend hands them to BlendLayerValues. Output carries over from one blend
 * to the next within a test, so a step either sets what it depends on or builds on the last
 * result. The other tests cover weighted slots, mask operations, the copy of animated values into
 * parameters, and motion blocks that depend on the kind of rig and its pose mask.
 */
#include "Runtime/Animator/Kinara/ChainedAllocator.h"
#include "Runtime/Animator/Kinara/ControllerConstant.h"
#include "Runtime/Animator/Kinara/HumanPoseBlending.h"
#include "Runtime/Animator/Kinara/MotionBlending.h"
#include "Runtime/Animator/Kinara/MotionOutput.h"
#include "Runtime/Animator/Kinara/ValueArray.h"
#include "Runtime/Animator/Kinara/ValueBlending.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kinara;

namespace
{
// One value of each blended type: position, rotation, scale, float, integer, and a bool.
struct Values
{
    // The arrays and masks below take their memory from here. Their pointers are plain, and
    // nothing destroys them one by one.
    memory::ChainedAllocator allocator{4096};
    ValueArrayConstant* layout = nullptr;
    ValueArray* defaults = nullptr;
    ValueArray* layer = nullptr;
    ValueArray* output = nullptr;
    ValueArrayMask* mask = nullptr;
    // Flags the values that still stand at their default. A blend reads these flags and clears
    // those of the values it writes.
    ValueArrayMask* fresh = nullptr;

    Values()
    {
        // Each type appears once, so index 0 is the value in question in all of the arrays.
        const uint32_t types[] = {kPositionType, kQuaternionType, kScaleType,
                                  kFloatType,    kIntType,        kBoolType};
        layout = CreateValueArrayConstant(types, 6, allocator);
        defaults = CreateValueArray(*layout, allocator);
        layer = CreateValueArray(*layout, allocator);
        output = CreateValueArray(*layout, allocator);
        mask = CreateValueArrayMask(*layout, allocator);
        fresh = CreateValueArrayMask(*layout, allocator);
        // A new mask has its flags at 0, so they are set here to let the layer write. The bool has
        // no flag and stays out.
        ValueArrayMaskSetAll(*mask, true);
    }

    // Blends the layer into the output. The fresh flags are set again on each call because a blend
    // clears them: with overDefaults the default is the base of the blend, otherwise the current
    // output is.
    void Blend(float weight, bool additive, bool overDefaults = false)
    {
        ValueArrayMaskSetAll(*fresh, overDefaults);
        BlendLayerValues(*defaults, *layer, *mask, weight, additive, *output, *fresh);
    }
};

// Compares lane by lane and names the lane that differs.
void ExpectNear(const float4& a, const float4& b, float tolerance = 1e-6f)
{
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(a[k], b[k], tolerance) << "lane " << k;
}
} // namespace

TEST(ValueBlending, LayerBlendTable)
{
    Values v;
    // Integers: the layer's from above half weight, for override and additive alike.
    for (bool additive : {false, true})
        for (float w : {0.5f, 0.51f})
        {
            // Both integers are set again in each round, as a blend that took the 7 would leave it
            // behind for the next.
            v.output->m_IntValues[0] = 1;
            v.layer->m_IntValues[0] = 7;
            v.Blend(w, additive);
            // The limit is strict: at exactly 0.5 the base value 1 stays, and at 0.51 the 7
            // replaces it.
            EXPECT_EQ(v.output->m_IntValues[0], w > 0.5f ? 7 : 1) << w;
        }

    // Weight 1 writes exactly, without normalising.
    v.layer->m_QuaternionValues[0] = float4(0.0f, 0.0f, 0.0f, 2.0f);
    v.layer->m_PositionValues[0] = float4(1.0f, 2.0f, 3.0f, 0.0f);
    v.Blend(1.0f, false);
    // The input has length 2, so a normalised result would show as w = 1.
    EXPECT_EQ(v.output->m_QuaternionValues[0], float4(0.0f, 0.0f, 0.0f, 2.0f));
    EXPECT_EQ(v.output->m_PositionValues[0], float4(1.0f, 2.0f, 3.0f, 0.0f));

    // Scales: the geometric mean; a negative layer scale above half weight turns the sign.
    v.output->m_ScaleValues[0] = float4(8.0f, 8.0f, 8.0f, 1.0f);
    v.layer->m_ScaleValues[0] = float4(2.0f, 2.0f, 2.0f, 1.0f);
    v.Blend(0.5f, false);
    // The square root of 8 * 2 is 4, where an arithmetic mean would give 5.
    ExpectNear(v.output->m_ScaleValues[0], float4(4.0f, 4.0f, 4.0f, 1.0f), 1e-5f);
    v.layer->m_ScaleValues[0] = float4(-2.0f, 2.0f, 2.0f, 1.0f);
    v.Blend(0.6f, false);
    // Magnitudes and sign are handled apart: the sign is not blended but taken from one side, here
    // from the layer, as 0.6 is above half.
    EXPECT_LT(v.output->m_ScaleValues[0].x, 0.0f);

    // A rotation against its negated base takes the short way.
    const float h = std::sqrt(0.5f);
    v.output->m_QuaternionValues[0] = float4(0.0f, h, 0.0f, h);
    // This is the same rotation with all signs turned. A plain mix at 0.5 would cancel to zero, so
    // the layer's sign has to be flipped first, which gives the base again.
    v.layer->m_QuaternionValues[0] = float4(0.0f, -h, 0.0f, -h);
    v.Blend(0.5f, false);
    ExpectNear(v.output->m_QuaternionValues[0], float4(0.0f, h, 0.0f, h), 1e-5f);

    // Additive: sums, and the weighted rotation composed after the base.
    v.output->m_FloatValues[0] = 1.0f;
    v.layer->m_FloatValues[0] = 4.0f;
    v.output->m_QuaternionValues[0] = float4(0.0f, 0.0f, 0.0f, 1.0f);
    v.layer->m_QuaternionValues[0] = float4(0.0f, h, 0.0f, h);
    v.Blend(0.5f, true);
    // 1 + 0.5 * 4 = 3: the base keeps its full share.
    EXPECT_FLOAT_EQ(v.output->m_FloatValues[0], 3.0f);
    // The weight scales only the vector part, so (0.5h, h) is divided by its length, the root of
    // 0.625: about 0.447 in y and 0.894 in w. The base is the identity and changes nothing.
    ExpectNear(
        v.output->m_QuaternionValues[0],
        float4(0.0f, 0.5f * h / std::sqrt(0.25f * 0.5f + 0.5f), 0.0f, h / std::sqrt(0.25f * 0.5f + 0.5f)),
        1e-5f);

    // A still-default value blends over its default, and loses the flag.
    v.defaults->m_FloatValues[0] = 10.0f;
    v.output->m_FloatValues[0] = -100.0f;
    v.layer->m_FloatValues[0] = 0.0f;
    v.Blend(0.25f, false, true);
    // 0.75 * 10 + 0.25 * 0 = 7.5. Had the old output of -100 been the base, the result would be
    // -75.
    EXPECT_FLOAT_EQ(v.output->m_FloatValues[0], 7.5f);
    EXPECT_EQ(v.fresh->m_FloatValues[0], 0);
    // Booleans are never blended.
    v.layer->m_BoolValues[0] = true;
    v.Blend(1.0f, false);
    EXPECT_FALSE(v.output->m_BoolValues[0]);
}

TEST(ValueBlending, SlotBlends)
{
    Values v;
    ValueArray* a = CreateValueArray(*v.layout, v.allocator);
    ValueArray* b = CreateValueArray(*v.layout, v.allocator);
    a->m_FloatValues[0] = 2.0f;
    b->m_FloatValues[0] = 4.0f;
    a->m_IntValues[0] = 1;
    b->m_IntValues[0] = 2;
    a->m_ScaleValues[0] = float4(2.0f, 1.0f, 1.0f, 1.0f);
    b->m_ScaleValues[0] = float4(8.0f, 1.0f, 1.0f, 1.0f);
    v.defaults->m_FloatValues[0] = 10.0f;
    ValueArray* slots[] = {a, b};

    // Below full weight the defaults fill the rest; the heaviest slot gives the integer.
    const float weights[] = {0.25f, 0.5f};
    // The false return means that the result was blended into the output and is not already in a
    // direct output.
    EXPECT_FALSE(BlendLayerSlotValues(*v.defaults, *v.mask, slots, weights, 2, *v.output, nullptr, nullptr,
                                      nullptr, false));
    // The slots give 0.25 * 2 + 0.5 * 4 = 2.5, and the missing quarter of the weight takes 2.5
    // from the default of 10.
    EXPECT_FLOAT_EQ(v.output->m_FloatValues[0], 0.5f + 2.0f + 2.5f);
    EXPECT_EQ(v.output->m_IntValues[0], 2);
    // Scales combine as weighted powers, about 3.36 here. The default scale is 1, so its share
    // leaves the product as it is.
    EXPECT_NEAR(v.output->m_ScaleValues[0].x, std::pow(2.0f, 0.25f) * std::pow(8.0f, 0.5f), 1e-5f);
    // Additive layers blend without the defaults.
    BlendLayerSlotValues(*v.defaults, *v.mask, slots, weights, 2, *v.output, nullptr, nullptr, nullptr, true);
    // The same slots without the default's share: 0.5 + 2.
    EXPECT_FLOAT_EQ(v.output->m_FloatValues[0], 2.5f);

    // One slot within 1e-6 of full weight counts as full: with a direct output it already is
    // the result; the saved blend receives it with the mask.
    ValueArray* saved = CreateValueArray(*v.layout, v.allocator);
    ValueArrayMask* savedMask = CreateValueArrayMask(*v.layout, v.allocator);
    // Short of 1 by 0.0000005, so inside the tolerance.
    const float full[] = {0.9999995f};
    // Here a is both the only slot and the direct output, so there is nothing left to blend and
    // the call returns true.
    EXPECT_TRUE(
        BlendLayerSlotValues(*v.defaults, *v.mask, slots, full, 1, *v.output, saved, savedMask, a, false));
    EXPECT_FLOAT_EQ(saved->m_FloatValues[0], 2.0f);
    EXPECT_EQ(savedMask->m_FloatValues[0], 1);
    // No slot: the defaults.
    BlendLayerSlotValues(*v.defaults, *v.mask, slots, weights, 0, *v.output, nullptr, nullptr, nullptr,
                         false);
    // With no weight given out, the default of 10 fills the whole value.
    EXPECT_FLOAT_EQ(v.output->m_FloatValues[0], 10.0f);
}

TEST(ValueBlending, MaskOperations)
{
    Values v;
    ValueArrayMask* other = CreateValueArrayMask(*v.layout, v.allocator);
    // Of the flags in other only the float's is set, so each operation below has one type that is
    // flagged and others that are not.
    other->m_FloatValues[0] = 1;
    // The mask operations write their result into the first argument.
    ValueArrayMaskAnd(*v.mask, *other);
    EXPECT_EQ(v.mask->m_FloatValues[0], 1);
    EXPECT_EQ(v.mask->m_PositionValues[0], 0);
    // Inverts in place: the float flag goes from 1 to 0, the scale flag from 0 to 1.
    ValueArrayMaskNot(*v.mask);
    EXPECT_EQ(v.mask->m_FloatValues[0], 0);
    EXPECT_EQ(v.mask->m_ScaleValues[0], 1);
    ValueArrayMaskOr(*v.mask, *other);
    EXPECT_EQ(v.mask->m_FloatValues[0], 1);
    // A copy replaces instead of merging, so the scale flag that the Or had kept is now 0.
    ValueArrayMaskCopy(*v.mask, *other);
    EXPECT_EQ(v.mask->m_ScaleValues[0], 0);

    v.layer->m_FloatValues[0] = 5.0f;
    v.layer->m_ScaleValues[0] = float4(3.0f, 3.0f, 3.0f, 3.0f);
    v.layer->m_BoolValues[0] = true;
    // The mask selects the float alone: the scale keeps its initial ones, and the bool has no flag
    // to let it through.
    ValueArrayMaskedCopy(*v.layer, *v.output, *other);
    EXPECT_FLOAT_EQ(v.output->m_FloatValues[0], 5.0f);
    EXPECT_EQ(v.output->m_ScaleValues[0], float4(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(v.output->m_BoolValues[0]);

    // Setting every flag leaves a bool flag as it was (masks of bools come only by hand).
    uint8_t boolFlag = 0;
    other->m_BoolCount = 1;
    other->m_BoolValues.Set(&boolFlag);
    ValueArrayMaskSetAll(*other, true);
    EXPECT_EQ(boolFlag, 0);
    EXPECT_EQ(other->m_FloatValues[0], 1);
    // Detaches the local flag before it goes out of scope, so that the mask is left with no
    // pointer to it.
    other->m_BoolCount = 0;
    other->m_BoolValues.Reset();
}

TEST(ValueBlending, AnimatedParametersCopyByType)
{
    memory::ChainedAllocator a(4096);
    const uint32_t animatedTypes[] = {kFloatType, kFloatType};
    const uint32_t parameterTypes[] = {kFloatType, kIntType, kFloatType};
    ValueArrayConstant* animated = CreateValueArrayConstant(animatedTypes, 2, a);
    ValueArrayConstant* parameters = CreateValueArrayConstant(parameterTypes, 3, a);
    ValueArray* values = CreateValueArray(*animated, a);
    ValueArray* params = CreateValueArray(*parameters, a);
    values->m_FloatValues[0] = 1.5f;
    values->m_FloatValues[1] = 2.5f;
    params->m_IntValues[0] = 9;
    // Parameter 1 is an integer driven by a float: left as it is.
    const int32_t map[] = {1, 0, -1};
    // The map has one entry per parameter and names the animated value that drives it: parameter 0
    // reads value 1, so it gets 2.5, and parameter 2 has no source and keeps its 0.
    CopyAnimatedParameters(*animated, *values, *parameters, *params, map);
    EXPECT_FLOAT_EQ(params->m_FloatValues[0], 2.5f);
    EXPECT_EQ(params->m_IntValues[0], 9);
    EXPECT_FLOAT_EQ(params->m_FloatValues[1], 0.0f);
}

TEST(MotionBlending, BlocksFollowTheSwitches)
{
    MotionOutput layer;
    // Each block gets an x of its own, so a result shows which block it came from.
    layer.m_DX.t = float4(1.0f, 0.0f, 0.0f, 0.0f);
    layer.m_MotionX.t = float4(2.0f, 0.0f, 0.0f, 0.0f);
    layer.m_PrevLeftFootX.t = float4(3.0f, 0.0f, 0.0f, 0.0f);
    layer.m_TargetX.t = float4(4.0f, 0.0f, 0.0f, 0.0f);
    layer.m_GravityWeight = 1.0f;
    HumanPoseMask full = FullHumanPoseMask();
    HumanPoseMask oneLegShort = full;
    // Clearing this one bit is enough to make MaskHasBothLegs false.
    oneLegShort.word0 &= ~(1u << 20);
    struct Row
    {
        const char* name;
        bool root, humanoid;
        HumanPoseMask mask;
        // The blocks that must arrive. A generic root gives delta and motion, a humanoid gives
        // delta, feet and target. A missing leg muscle drops the feet; without the body root,
        // delta and target go and the feet stay.
        bool delta, motion, feet, target;
    } rows[] = {
        {"generic root", true, false, full, true, true, false, false},
        {"humanoid", false, true, full, true, false, true, true},
        {"humanoid missing a leg muscle", false, true, oneLegShort, true, false, false, true},
        {"humanoid without the body root", false, true, HumanPoseMask{full.word0 & ~1u, full.word1}, false,
         false, true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        for (float weight : {1.0f, 0.5f})
        {
            MotionOutput output;
            OverrideLayerMotion(output, layer, weight, row.root, row.humanoid, row.mask);
            // A block that is switched off leaves the zero of the new output; one that is on is
            // scaled by the weight, so the target of 4 gives 2 at 0.5.
            EXPECT_EQ(output.m_DX.t.x, row.delta ? weight : 0.0f);
            EXPECT_EQ(output.m_MotionX.t.x, row.motion ? 2.0f * weight : 0.0f);
            EXPECT_EQ(output.m_PrevLeftFootX.t.x, row.feet ? 3.0f * weight : 0.0f);
            EXPECT_EQ(output.m_TargetX.t.x, row.target ? 4.0f * weight : 0.0f);
        }
    }
    EXPECT_FALSE(MaskHasBothLegs(oneLegShort));
    EXPECT_TRUE(MaskHasBothLegs(full));
}

TEST(MotionBlending, SlotAndLayerBlends)
{
    const float h = std::sqrt(0.5f);
    MotionOutput a, b;
    a.m_DX.t = float4(1.0f, 0.0f, 0.0f, 0.0f);
    b.m_DX.t = float4(0.0f, 2.0f, 0.0f, 0.0f);
    // Both slots hold the same quarter turn about y, so their weighted sum is simply 0.6 of it.
    a.m_DX.q = b.m_DX.q = float4(0.0f, h, 0.0f, h);
    a.m_GravityWeight = 1.0f;
    const MotionOutput* slots[] = {&a, &b};
    const float weights[] = {0.3f, 0.3f};
    MotionOutput out;
    BlendMotionSlots(slots, weights, 2, out, true, false, HumanPoseMask());
    // Plain weighted sums; the missing 0.4 of rotation is the identity.
    ExpectNear(out.m_DX.t, float4(0.3f, 0.6f, 0.0f, 0.0f));
    // 0.6 of the turn plus 0.4 in w for the identity, brought back to length 1 below.
    const float4 q(0.0f, 0.6f * h, 0.0f, 0.6f * h + 0.4f);
    const float length = std::sqrt(q.y * q.y + q.w * q.w);
    ExpectNear(out.m_DX.q, float4(0.0f, q.y / length, 0.0f, q.w / length), 1e-5f);
    // This matches a mean over the weights in use, 0.3 / 0.6, and not the plain sum of 0.3 that
    // the translation follows.
    EXPECT_FLOAT_EQ(out.m_GravityWeight, 0.5f);

    // Layer 0 copies whatever its weight; additive at weight 0 changes nothing.
    MotionOutput avatar;
    BlendLayerMotion(a, 0, 0.0f, false, avatar, true, false, HumanPoseMask());
    EXPECT_EQ(avatar.m_DX.t.x, 1.0f);
    BlendLayerMotion(b, 1, 0.0f, true, avatar, true, false, HumanPoseMask());
    EXPECT_EQ(avatar.m_DX.t, float4(1.0f, 0.0f, 0.0f, 0.0f));
    BlendLayerMotion(b, 1, 1.0f, true, avatar, true, false, HumanPoseMask());
    EXPECT_NEAR(avatar.m_DX.t.x, 1.0f, 1e-6f);
    // The step of b lies along y, the axis of both turns, so it comes out as 2 whether or not it
    // is rotated by the base.
    EXPECT_NEAR(avatar.m_DX.t.y, 2.0f, 1e-5f);
}
