#pragma once
// The weights of a legacy pose: states grouped by layer (the states come sorted, highest layer
// first), the highest layer takes up to the full weight, each lower layer shares what the
// layers above it left, weights within a layer adding up to more than 1 are scaled down to 1,
// and the results are normalised to add up to 1 (all 0 when they add up to 0.0001 or less).

// layers and weights of count states in sorted order; out receives their final weights.
void ComputeLegacyLayerWeights(const int* layers, const float* weights, int count, float* out);

class Animation;

// Writes the blended values of the component's bound curves: by the per-curve masks of its
// active states, or, when more than 32 states play, over every playing state.
void BlendLegacyPoseMasked(Animation& animation);
void BlendLegacyPoseGeneral(Animation& animation);
