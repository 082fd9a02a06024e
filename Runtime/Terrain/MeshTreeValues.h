#pragma once

// What a near tree's shaders get each frame: how far it has faded into the cross-fade band, how
// much it bends and how it is squashed towards a billboard, and the bend matrix that sways it
// with the wind and noise.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"

struct MeshTreeValues
{
    float fade = 1.0f;
    float bendAmount = 0.0f;
    float squashAmount = 1.0f;
    Matrix4x4f bend;
};

// squaredDistance: the tree's horizontal distance squared; m and f the mesh distance and the
// cross-fade length; wind the summed wind at the tree; X its world position; t the time since
// the level loaded.
MeshTreeValues ComputeMeshTreeValues(float squaredDistance, float meshDistance, float crossFadeLength,
                                     float bendFactor, const Vector4f& wind, const Vector3f& X, float t);
// (color x (light colour + 1)) >> 8 per channel, over 255.
ColorRGBAf TreeTint(const ColorRGBA32& color, const ColorRGBA32& lightmapColor);
