/*
 * Combines arrays of animated values, each typed array paired with a mask array that holds one
 * flag byte per value. Within a layer, BlendLayerSlotValues turns the clip slots into one result,
 * through BlendSlots or a shortcut for a single slot of full weight. BlendLayerValues lays a
 * layer's values over the output. The still-default flags carry state from layer to layer: they
 * decide whether a value blends over its default or over what the output already holds, so the
 * order of the layers matters. CopyAnimatedParameters stands apart and moves values between two
 * layouts through an index map.
 */
#include "Runtime/Animator/Kinara/ValueBlending.h"

#include "Runtime/Animator/Kinara/Float4Math.h"
#include "Runtime/Animator/Kinara/TransformBlend.h"
#include "Runtime/Animator/Kinara/ValueArray.h"

#include <cmath>
#include <cstring>

namespace kinara
{
namespace valueblend
{
namespace
{
// Floats next to 1 lie about 1e-7 apart, so this accepts a weight a few rounding steps off, such
// as 0.9999995, while 0.99999 still goes through the full blend.
constexpr float kUnitWeightTolerance = 1e-6f;

// Rewrites each flag of a as op(a's flag, b's flag), with 0 standing in for b's flag when b is
// null. The counts come from a alone, so b needs at least as many flags of each type. Boolean
// flags are not visited, so the mask operations built on this leave them unchanged.
template <class Op> void ForMaskArrays(ValueArrayMask& a, const ValueArrayMask* b, Op op)
{
    auto apply = [&](uint32_t count, OffsetPtr<uint8_t>& mine, const OffsetPtr<uint8_t>* theirs)
    {
        uint8_t* flags = mine.Get();
        const uint8_t* other = theirs != nullptr ? theirs->Get() : nullptr;
        for (uint32_t i = 0; i < count; ++i)
            flags[i] = op(flags[i], other != nullptr ? other[i] : uint8_t(0));
    };
    apply(a.m_IntCount, a.m_IntValues, b != nullptr ? &b->m_IntValues : nullptr);
    apply(a.m_FloatCount, a.m_FloatValues, b != nullptr ? &b->m_FloatValues : nullptr);
    apply(a.m_PositionCount, a.m_PositionValues, b != nullptr ? &b->m_PositionValues : nullptr);
    apply(a.m_QuaternionCount, a.m_QuaternionValues, b != nullptr ? &b->m_QuaternionValues : nullptr);
    apply(a.m_ScaleCount, a.m_ScaleValues, b != nullptr ? &b->m_ScaleValues : nullptr);
}

// A negative base with a fractional exponent makes pow return NaN, so the power is taken of the
// magnitude and the sign put back: -4 at weight 0.5 gives -2.
float SignedPowLane(float v, float w)
{
    return std::copysign(std::pow(std::fabs(v), w), v);
}

// Multiplies the accumulator by sign(v) |v|^w per lane, the product taking v's sign.
void AccumulateScale(float4& accumulator, const float4& v, float w)
{
    // Taking the magnitude drops the sign left by earlier factors, so the last value folded in
    // decides it. From a start of 1, scales 4 and 9 at weight 0.5 each give 2 and then 2 * 3 = 6.
    for (int k = 0; k < 4; ++k)
        accumulator[k] = std::copysign(std::fabs(accumulator[k] * SignedPowLane(v[k], w)), v[k]);
}

// q and -q are the same rotation, yet added with equal weights they would cancel to zero; flipping
// q to the accumulator's side prevents that. Against a zero accumulator the dot product is 0, so
// the first rotation goes in unflipped. The sum is not of unit length, and BlendSlots normalises
// it once at the end.
void AccumulateRotation(float4& accumulator, const float4& q, float w)
{
    const float sign = math::Dot(accumulator, q) < 0.0f ? -1.0f : 1.0f;
    accumulator = math::Add(accumulator, math::Mul(q, w * sign));
}

// Slot i, with slot 0 taken from first when one is given.
const ValueArray& Slot(const ValueArray* first, const ValueArray* const* slots, uint32_t i)
{
    return i == 0 && first != nullptr ? *first : *slots[i];
}

// Blends the slots one value at a time and leaves values with a clear flag untouched. Each loop
// stops at the shorter of mask and destination; the slots and defaults are not measured, so they
// need at least that many values. The destination may itself be one of the inputs, because each
// value is fully accumulated before it is written and no later value reads it.
void BlendSlots(const ValueArray* defaults, ValueArray& destination, const ValueArray* first,
                const ValueArray* const* slots, const float* weights, uint32_t count,
                const ValueArrayMask& mask)
{
    float total = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
        total += weights[i];
    // The defaults take the missing weight: weights 0.5 and 0.25 total 0.75, so the defaults enter
    // with 0.25, and with no slots they enter with 1. A total of 1 or more leaves them out, and
    // the sums are not scaled back down.
    const bool fill = defaults != nullptr && total < 1.0f;
    const float rest = 1.0f - total;

    const uint8_t* flags = mask.m_FloatValues.Get();
    for (uint32_t v = 0; v < mask.m_FloatCount && v < destination.m_FloatCount; ++v)
    {
        if (flags[v] == 0)
            continue;
        float sum = 0.0f;
        for (uint32_t i = 0; i < count; ++i)
            sum += weights[i] * Slot(first, slots, i).m_FloatValues[v];
        if (fill)
            sum += rest * defaults->m_FloatValues[v];
        destination.m_FloatValues[v] = sum;
    }
    flags = mask.m_PositionValues.Get();
    for (uint32_t v = 0; v < mask.m_PositionCount && v < destination.m_PositionCount; ++v)
    {
        if (flags[v] == 0)
            continue;
        float4 sum(0.0f, 0.0f, 0.0f, 0.0f);
        for (uint32_t i = 0; i < count; ++i)
            sum = math::Add(sum, math::Mul(Slot(first, slots, i).m_PositionValues[v], weights[i]));
        if (fill)
            sum = math::Add(sum, math::Mul(defaults->m_PositionValues[v], rest));
        destination.m_PositionValues[v] = sum;
    }
    flags = mask.m_QuaternionValues.Get();
    for (uint32_t v = 0; v < mask.m_QuaternionCount && v < destination.m_QuaternionCount; ++v)
    {
        if (flags[v] == 0)
            continue;
        float4 sum(0.0f, 0.0f, 0.0f, 0.0f);
        for (uint32_t i = 0; i < count; ++i)
            AccumulateRotation(sum, Slot(first, slots, i).m_QuaternionValues[v], weights[i]);
        if (fill)
            AccumulateRotation(sum, defaults->m_QuaternionValues[v], rest);
        // Normalising discards the length of the sum, so only the proportions between the weights
        // shape the rotation.
        destination.m_QuaternionValues[v] = math::Normalize(sum);
    }
    flags = mask.m_ScaleValues.Get();
    for (uint32_t v = 0; v < mask.m_ScaleCount && v < destination.m_ScaleCount; ++v)
    {
        if (flags[v] == 0)
            continue;
        // A product starts from 1 where the sums start from 0. A factor of weight 0 is |v|^0 = 1
        // and leaves the magnitude as it was.
        float4 product(1.0f, 1.0f, 1.0f, 1.0f);
        for (uint32_t i = 0; i < count; ++i)
            AccumulateScale(product, Slot(first, slots, i).m_ScaleValues[v], weights[i]);
        if (fill)
            AccumulateScale(product, defaults->m_ScaleValues[v], rest);
        destination.m_ScaleValues[v] = product;
    }
    flags = mask.m_IntValues.Get();
    for (uint32_t v = 0; v < mask.m_IntCount && v < destination.m_IntCount; ++v)
    {
        // Without slots there is no heaviest one to read, so the destination keeps its integer.
        // Defaults play no part for integers.
        if (flags[v] == 0 || count == 0)
            continue;
        // One slot supplies the integer whole, since a weighted mix would give values that no slot
        // holds. The strict comparison keeps the earliest of equals: weights 0.4, 0.4 and 0.2 pick
        // slot 0.
        uint32_t heaviest = 0;
        for (uint32_t i = 1; i < count; ++i)
            if (weights[i] > weights[heaviest])
                heaviest = i;
        destination.m_IntValues[v] = Slot(first, slots, heaviest).m_IntValues[v];
    }
}
} // namespace
} // namespace valueblend
using namespace valueblend;

void ValueArrayMaskCopy(ValueArrayMask& destination, const ValueArrayMask& source)
{
    // The flag bytes are taken over as they are, whereas Or and Not write only 0 or 1.
    ForMaskArrays(destination, &source, [](uint8_t, uint8_t b) { return b; });
}

void ValueArrayMaskOr(ValueArrayMask& destination, const ValueArrayMask& source)
{
    ForMaskArrays(destination, &source, [](uint8_t a, uint8_t b) { return uint8_t(a != 0 || b != 0); });
}

void ValueArrayMaskAnd(ValueArrayMask& destination, const ValueArrayMask& source)
{
    // Where both flags are set the result is the source's own byte, which need not be 1. The loops
    // here test flags only against 0, so either form works.
    ForMaskArrays(destination, &source, [](uint8_t a, uint8_t b) { return a != 0 ? b : uint8_t(0); });
}

void ValueArrayMaskNot(ValueArrayMask& mask)
{
    ForMaskArrays(mask, nullptr, [](uint8_t a, uint8_t) { return uint8_t(a == 0); });
}

// The loops are limited by the destination's and the mask's counts; the source has to be at least
// that long. Booleans are copied too, under the mask's own boolean flags.
void ValueArrayMaskedCopy(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask)
{
    auto copy = [](uint32_t count, uint32_t flagCount, const uint8_t* flags, auto* to, const auto* from)
    {
        for (uint32_t i = 0; i < count && i < flagCount; ++i)
            if (flags[i] != 0)
                to[i] = from[i];
    };
    copy(destination.m_BoolCount, mask.m_BoolCount, mask.m_BoolValues.Get(), destination.m_BoolValues.Get(),
         source.m_BoolValues.Get());
    copy(destination.m_IntCount, mask.m_IntCount, mask.m_IntValues.Get(), destination.m_IntValues.Get(),
         source.m_IntValues.Get());
    copy(destination.m_FloatCount, mask.m_FloatCount, mask.m_FloatValues.Get(),
         destination.m_FloatValues.Get(), source.m_FloatValues.Get());
    copy(destination.m_PositionCount, mask.m_PositionCount, mask.m_PositionValues.Get(),
         destination.m_PositionValues.Get(), source.m_PositionValues.Get());
    copy(destination.m_QuaternionCount, mask.m_QuaternionCount, mask.m_QuaternionValues.Get(),
         destination.m_QuaternionValues.Get(), source.m_QuaternionValues.Get());
    copy(destination.m_ScaleCount, mask.m_ScaleCount, mask.m_ScaleValues.Get(),
         destination.m_ScaleValues.Get(), source.m_ScaleValues.Get());
}

void BlendValueSlots(const ValueArray* defaults, ValueArray& destination, const ValueArray* const* slots,
                     const float* weights, uint32_t count, const ValueArrayMask& mask)
{
    BlendSlots(defaults, destination, nullptr, slots, weights, count, mask);
}

// Each loop runs to the layer mask's count, so the defaults, layer, output and still-default
// arrays must all be at least that long. Values outside the mask keep both their output and their
// still-default flag for a later layer. For example, override layers of 6 and then 10, each at
// weight 0.5, over a float default of 2 give 4 and then 7.
void BlendLayerValues(const ValueArray& defaults, const ValueArray& layer, const ValueArrayMask& layerMask,
                      float weight, bool additive, ValueArray& output, ValueArrayMask& stillDefault)
{
    const float w = weight;
    // A full override copies the layer's value exactly instead of computing it, and weights above
    // 1 do not overshoot. The additive branches ignore this and use the weight as given.
    const bool full = w >= 1.0f;

    // The arrays are read once: the byte stores to the masks would make every offset pointer be
    // read again per value.
    const uint8_t* flags = layerMask.m_PositionValues.Get();
    uint8_t* fresh = stillDefault.m_PositionValues.Get();
    {
        const float4* from = defaults.m_PositionValues.Get();
        const float4* values = layer.m_PositionValues.Get();
        float4* to = output.m_PositionValues.Get();
        for (uint32_t i = 0; i < layerMask.m_PositionCount; ++i)
        {
            if (flags[i] == 0)
                continue;
            // A set flag means that no layer has written this output value yet, so the default is
            // the base. It has to be read before it is cleared below.
            const float4 base = fresh[i] != 0 ? from[i] : to[i];
            const float4 v = values[i];
            if (additive)
                to[i] = math::Add(base, math::Mul(v, w));
            else
                to[i] = full ? v : math::Add(base, math::Mul(math::Sub(v, base), w));
            fresh[i] = 0;
        }
    }
    flags = layerMask.m_QuaternionValues.Get();
    fresh = stillDefault.m_QuaternionValues.Get();
    {
        const float4* from = defaults.m_QuaternionValues.Get();
        const float4* values = layer.m_QuaternionValues.Get();
        float4* to = output.m_QuaternionValues.Get();
        for (uint32_t i = 0; i < layerMask.m_QuaternionCount; ++i)
        {
            if (flags[i] == 0)
                continue;
            const float4 base = fresh[i] != 0 ? from[i] : to[i];
            const float4 v = values[i];
            if (additive)
            {
                // Scales the rotation by shrinking its vector part and normalising: (0, 0, 0.6,
                // 0.8) at weight 0.5 becomes (0, 0, 0.3, 0.8) and then about (0, 0, 0.35, 0.94).
                // At weight 0 the vector part vanishes and no rotation is left.
                const float4 r = math::Normalize(float4(w * v.x, w * v.y, w * v.z, v.w));
                // Quaternion products do not commute, so swapping the operands would change the
                // resulting pose.
                to[i] = math::QuatMul(base, r);
            }
            else if (full)
                to[i] = v;
            else
            {
                // Flips v to base's side so that the blend takes the shorter way round. The blend
                // is linear and then normalised, so the angle does not advance evenly with w as it
                // would in a slerp.
                const float s = math::Dot(v, base) < 0.0f ? -1.0f : 1.0f;
                to[i] = math::Normalize(math::Add(base, math::Mul(math::Sub(math::Mul(v, s), base), w)));
            }
            fresh[i] = 0;
        }
    }
    flags = layerMask.m_ScaleValues.Get();
    fresh = stillDefault.m_ScaleValues.Get();
    for (uint32_t i = 0; i < layerMask.m_ScaleCount; ++i)
    {
        if (flags[i] == 0)
            continue;
        const float4 base = fresh[i] != 0 ? defaults.m_ScaleValues[i] : output.m_ScaleValues[i];
        const float4 v = layer.m_ScaleValues[i];
        float4 r;
        if (additive)
            r = math::Mul(base, SignedPow(v, w));
        else if (full)
            r = v;
        else
            for (int k = 0; k < 4; ++k)
            {
                // A geometric blend: v = 9 over base = 4 at weight 0.5 gives 3 * 2 = 6. At weight
                // 0 the first factor is 1, even for v = 0, and base's magnitude remains.
                const float magnitude = std::pow(std::fabs(v[k]), w) * std::pow(std::fabs(base[k]), 1.0f - w);
                // A sign cannot be blended, so it switches from base to v once w passes 0.5; at
                // exactly 0.5 base's sign stays.
                r[k] = std::copysign(magnitude, w > 0.5f ? v[k] : base[k]);
            }
        output.m_ScaleValues[i] = r;
        fresh[i] = 0;
    }
    flags = layerMask.m_FloatValues.Get();
    fresh = stillDefault.m_FloatValues.Get();
    {
        const float* from = defaults.m_FloatValues.Get();
        const float* values = layer.m_FloatValues.Get();
        float* to = output.m_FloatValues.Get();
        for (uint32_t i = 0; i < layerMask.m_FloatCount; ++i)
        {
            if (flags[i] == 0)
                continue;
            const float base = fresh[i] != 0 ? from[i] : to[i];
            const float v = values[i];
            if (additive)
                to[i] = base + w * v;
            else
                to[i] = full ? v : w * v + (1.0f - w) * base;
            fresh[i] = 0;
        }
    }
    flags = layerMask.m_IntValues.Get();
    fresh = stillDefault.m_IntValues.Get();
    for (uint32_t i = 0; i < layerMask.m_IntCount; ++i)
    {
        if (flags[i] == 0)
            continue;
        const int32_t base = fresh[i] != 0 ? defaults.m_IntValues[i] : output.m_IntValues[i];
        // The layer's integer wins only above half weight, for override and additive layers alike.
        // Otherwise base is still written out, because the flag is cleared next and later layers
        // will then read the output instead of the default.
        output.m_IntValues[i] = w > 0.5f ? layer.m_IntValues[i] : base;
        fresh[i] = 0;
    }
}

// With no slots the masked defaults become the result. An additive layer is blended without
// defaults, because its values are differences: missing weight then shrinks floats and positions
// towards 0 instead of mixing in absolute values.
bool BlendLayerSlotValues(const ValueArray& defaults, const ValueArrayMask& layerMask,
                          ValueArray* const* slots, const float* weights, uint32_t count,
                          ValueArray& layerResult, ValueArray* saved, ValueArrayMask* savedMask,
                          ValueArray* directOutput, bool additive)
{
    bool direct = false;
    if (count == 0)
        ValueArrayMaskedCopy(defaults, layerResult, layerMask);
    else if (count == 1 && std::fabs(weights[0] - 1.0f) < valueblend::kUnitWeightTolerance)
    {
        // The direct output already holds slot 0's values, so nothing is copied and layerResult
        // stays as it was. On a true return the caller has to take the result from directOutput.
        if (directOutput != nullptr)
            direct = true;
        else
            ValueArrayMaskedCopy(*slots[0], layerResult, layerMask);
    }
    else
        BlendSlots(additive ? nullptr : &defaults, layerResult, directOutput, slots, weights, count,
                   layerMask);

    if (saved != nullptr)
    {
        // In the direct case layerResult was not filled, so the saved values must come from the
        // direct output.
        ValueArrayMaskedCopy(direct ? *directOutput : layerResult, *saved, layerMask);
        if (savedMask != nullptr)
            ValueArrayMaskCopy(*savedMask, layerMask);
    }
    return direct;
}

// The map is indexed by parameter and holds indices into the animated layout. Parameters without a
// usable entry keep their current value.
void CopyAnimatedParameters(const ValueArrayConstant& animatedLayout, const ValueArray& animated,
                            const ValueArrayConstant& parameterLayout, ValueArray& parameters,
                            const int32_t* parameterMap)
{
    const int32_t count = static_cast<int32_t>(parameterLayout.m_Count);
    if (count <= 0 || parameterMap == nullptr)
        return;
    for (int32_t p = 0; p < count; ++p)
    {
        const int32_t k = parameterMap[p];
        // A negative entry marks a parameter that no curve drives. It must be ruled out before the
        // cast, which would turn it into a huge unsigned index.
        if (k < 0 || static_cast<uint32_t>(k) >= animatedLayout.m_Count)
            continue;
        const ValueConstant& from = animatedLayout.m_ValueArray[k];
        const ValueConstant& to = parameterLayout.m_ValueArray[p];
        // Each m_Index counts within the array of its own type, so copying across types would read
        // an unrelated value. Bool and trigger count as different types here, although both live
        // in the boolean array.
        if (from.m_Type != to.m_Type)
            continue;
        switch (to.m_Type)
        {
        case kFloatType:
            parameters.m_FloatValues[to.m_Index] = animated.m_FloatValues[from.m_Index];
            break;
        case kIntType:
            parameters.m_IntValues[to.m_Index] = animated.m_IntValues[from.m_Index];
            break;
        case kBoolType:
        case kTriggerType:
            parameters.m_BoolValues[to.m_Index] = animated.m_BoolValues[from.m_Index];
            break;
        case kPositionType:
            parameters.m_PositionValues[to.m_Index] = animated.m_PositionValues[from.m_Index];
            break;
        case kQuaternionType:
            parameters.m_QuaternionValues[to.m_Index] = animated.m_QuaternionValues[from.m_Index];
            break;
        case kScaleType:
            parameters.m_ScaleValues[to.m_Index] = animated.m_ScaleValues[from.m_Index];
            break;
        default:
            break;
        }
    }
}
} // namespace kinara
