#pragma once
// Animated values through the controller: flag masks of what a clip or layer wrote, whole and
// masked copies, the weighted blend of one layer's clip slots, one layer blended into the
// output (override or additive, defaults standing in for what no earlier layer wrote), and the
// copy of curve-driven values back into the controller's parameters. Masks cover the
// integers, floats, positions, rotations and scales; booleans are never masked nor blended.

#include <cstdint>

namespace kinara
{
struct ValueArray;
struct ValueArrayConstant;
struct ValueArrayMask;

void ValueArrayMaskCopy(ValueArrayMask& destination, const ValueArrayMask& source);
void ValueArrayMaskOr(ValueArrayMask& destination, const ValueArrayMask& source);
void ValueArrayMaskAnd(ValueArrayMask& destination, const ValueArrayMask& source);
void ValueArrayMaskNot(ValueArrayMask& mask);
// Value i of each typed array where the mask's flag i is set.
void ValueArrayMaskedCopy(const ValueArray& source, ValueArray& destination, const ValueArrayMask& mask);

// Weighted blend of the slots into the destination for the masked values: sums for floats and
// positions, sign-corrected sums for rotations (normalised), weighted geometric means for
// scales, the heaviest slot's integer. Defaults (when given) fill a total weight below 1.
void BlendValueSlots(const ValueArray* defaults, ValueArray& destination, const ValueArray* const* slots,
                     const float* weights, uint32_t count, const ValueArrayMask& mask);
// One layer into the output for the values of its mask; a value whose still-default flag is
// set blends over its default, and has the flag cleared afterwards.
void BlendLayerValues(const ValueArray& defaults, const ValueArray& layer, const ValueArrayMask& layerMask,
                      float weight, bool additive, ValueArray& output, ValueArrayMask& stillDefault);
// The clip slots of a layer into its result. With a direct output, slot 0 is that output; a
// single slot of full weight then already is the result, and true is returned. Saved values
// (a layer in a transition) receive the result and its mask.
bool BlendLayerSlotValues(const ValueArray& defaults, const ValueArrayMask& layerMask,
                          ValueArray* const* slots, const float* weights, uint32_t count,
                          ValueArray& layerResult, ValueArray* saved, ValueArrayMask* savedMask,
                          ValueArray* directOutput, bool additive);
// For each parameter whose map entry names an animated value of its own type, that value.
void CopyAnimatedParameters(const ValueArrayConstant& animatedLayout, const ValueArray& animated,
                            const ValueArrayConstant& parameterLayout, ValueArray& parameters,
                            const int32_t* parameterMap);
} // namespace kinara
