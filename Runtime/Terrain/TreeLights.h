#pragma once

// The tree shaders light trees with up to four directional lights read from global properties
// ("_TerrainTreeLightDirections0..3", "_TerrainTreeLightColors0..3") rather than per object.

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector4f.h"

class Light;

// The direction the light shines from, (x, y, z, 0), for its world rotation.
Vector4f TreeLightDirection(const Quaternionf& rotation);
// Colour x intensity in all four channels, r, g and b to linear in a linear colour space.
Vector4f TreeLightColor(const ColorRGBAf& color, float intensity, bool linear);
// The first four lights fill the slots; the colours of the rest become zero, their directions
// stay as they were.
void SetTreeLights(Light* const* lights, int count);
