#pragma once
// The child weights of a blend tree node from one or two blend values, by the node's blend
// type: thresholds on a line, simple directional, and the two gradient-band interpolations
// (freeform directional in polar space, freeform cartesian). One weight per child, in child
// order, into an array of the node's child count.

#include <cstdint>

namespace kinara
{
struct Blend1dDataConstant;
struct Blend2dDataConstant;
struct float2;

// Clamped to the first and last thresholds; neighbouring children share the input. Two equal
// thresholds leave the ramp between them to the later child, so the weights stay finite.
void ComputeBlend1dWeights(const Blend1dDataConstant& data, float* weights, float x);
// The two children whose directions enclose the input, the rest to the centre child (or
// spread evenly without one). Enclosing children on one line take the input by the nearer of
// them alone, so the weights stay finite.
void ComputeBlendSimpleDirectional2dWeights(const Blend2dDataConstant& data, float* weights, float x,
                                            float y);
// points and scratch hold one entry per child. A neighbour pair whose bound has no extent
// bounds nothing.
void ComputeBlendFreeformDirectional2dWeights(const Blend2dDataConstant& data, float* weights, float2* points,
                                              int32_t* scratch, float x, float y);
void ComputeBlendFreeformCartesian2dWeights(const Blend2dDataConstant& data, float* weights, float2* points,
                                            int32_t* scratch, float x, float y);
} // namespace kinara
