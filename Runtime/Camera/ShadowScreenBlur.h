#pragma once

// The soft-shadow blur of a screen-space shadow texture: eight taps of a fixed pattern, spread by
// the light's softness and the screen's size.

#include "Runtime/Core/Math/Vector4f.h"

class RenderTexture;

// W x H / (640 x 480), taken as 1 below 1 and at most 2.
float GetShadowBlurScreenFactor(int viewportWidth, int viewportHeight);
// The eight tap offsets in texture coordinates: pattern point x softness x factor x texel size.
void CalculateShadowBlurOffsets(float softness, float screenFactor, float texelWidth, float texelHeight,
                                Vector4f outOffsets[8]);
// (0.2 / far, 4 x softnessFade / far, 0, 0).
Vector4f CalculateShadowBlurParams(float farDistance, float softnessFade);
// Blurs texture into a new temporary texture of the screen's size and gives texture back to the
// pool; returns texture itself when neither blur shader exists.
RenderTexture* BlurScreenSpaceShadows(RenderTexture* texture, float farDistance, float softness,
                                      float softnessFade);
