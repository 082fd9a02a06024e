/*
 * Computes how a mesh tree bends in the wind and fades with distance, and the tint of a tree from
 * two colours. The fade comes first, because it scales both the steady lean and the noisy sway;
 * these are then joined into one rotation matrix.
 */
#include "Runtime/Terrain/MeshTreeValues.h"

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Rotation.h"
#include "Runtime/Meshes/PerlinNoise.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kMeshTreePi = 3.14159265358979f;
}

MeshTreeValues ComputeMeshTreeValues(float squaredDistance, float m, float f, float bendFactor,
                                     const Vector4f& wind, const Vector3f& X, float t)
{
    MeshTreeValues v;
    if (std::fabs(f) < 0.000001f)
        v.fade = 1.0f;
    else
    {
        const float d = std::sqrt(squaredDistance);
        // Full up to distance m, gone at m + f, smoothed between: with m = 50 and f = 10, a
        // distance of 55 gives 0.5.
        const float u = std::clamp((m + f - d) / f, 0.0f, 1.0f);
        v.fade = u * u * (3.0f - 2.0f * u);
    }
    v.bendAmount = v.fade * bendFactor;
    v.squashAmount = v.fade + (1.0f - v.fade) * 0.04f;
    const float s = std::sqrt(wind.x * wind.x + wind.z * wind.z);
    Quaternionf bend = Quaternionf::identity;
    if (s > 0.00001f)
    {
        // Horizontal and at right angles to the wind, so the tree leans with it, by 7 degrees at
        // strength 1 and full bend.
        const Vector3f axis(wind.z / s, 0.0f, -wind.x / s);
        const float angle = 7.0f * kMeshTreePi / 180.0f * v.bendAmount * s;
        const float half = std::sin(angle * 0.5f);
        bend = Quaternionf(axis.x * half, axis.y * half, axis.z * half, std::cos(angle * 0.5f));
    }
    const float noise1 = PerlinNoise2D(0.22f * X.x - 4.7f * t, 9.005f * X.x);
    const float noise2 = PerlinNoise2D(0.22f * X.z - 4.3f * t, 9.005f * X.z);
    const float A = v.bendAmount * (kMeshTreePi / 180.0f) * wind.w;
    // Noise from -0.69 to 0.793 maps to 0..1.
    const float a = 0.7f * (noise1 + 0.69f) / 1.483f * A;
    const float b = 0.5f * (noise2 + 0.69f) / 1.483f * A;
    const Quaternionf sway = EulerToQuaternion(Vector3f(a, 0.0f, b));
    QuaternionToMatrix(bend * sway, v.bend);
    return v;
}

ColorRGBAf TreeTint(const ColorRGBA32& c, const ColorRGBA32& l)
{
    // Adding 1 lets 255 leave the other channel unchanged: 200 with 255 stays 200, with 127 it
    // gives 100.
    auto channel = [](uint8_t a, uint8_t b) { return (float)(((int)a * ((int)b + 1)) >> 8) / 255.0f; };
    return ColorRGBAf(channel(c.r, l.r), channel(c.g, l.g), channel(c.b, l.b), channel(c.a, l.a));
}
