/*
 * Computes smooth, repeatable 2D noise from a constant permutation table, with no state kept
 * between calls. PerlinNoise2D reduces the point to a lattice cell and a fraction within it,
 * hashes the cell's four corners through the table, takes a gradient value at each corner and
 * blends the four with faded weights.
 */
#include "Runtime/Meshes/PerlinNoise.h"

#include <cmath>
#include <cstdint>

namespace
{
// The reference permutation of 0-255 of the improved noise, repeated once.
constexpr uint8_t kPerlinPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask makes the table endless: index 256 reads entry 0 again. PerlinNoise2D relies on it,
// since a table value plus a coordinate plus 1 can reach 511.
inline int PerlinPermutation(int i)
{
    return kPerlinPermutation[i & 255];
}

// 6t^5 - 15t^4 + 10t^3 for t in 0..1. The slope is zero at both ends, so neighbouring cells join
// without a crease; 0.5 stays 0.5.
inline float PerlinFade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

inline float PerlinLerp(float t, float a, float b)
{
    return a + t * (b - a);
}

// The improved noise's gradient with z = 0.
inline float PerlinGradient(int hash, float x, float y)
{
    // The low four bits choose the direction: 0 gives x + y, 1 gives -x + y, 4 gives x alone.
    const int h = hash & 15;
    const float g1 = h < 8 ? x : y;
    const float g2 = h < 4 ? y : (h == 12 || h == 14 ? x : 0.0f);
    return ((h & 1) != 0 ? -g1 : g1) + ((h & 2) != 0 ? -g2 : g2);
}
} // namespace

float PerlinNoise2D(float x, float y)
{
    // fmod of an infinity is NaN, and converting NaN to int is undefined.
    if (!std::isfinite(x) || !std::isfinite(y))
        return 0.0f;
    // The lattice repeats every 256 units; reducing first keeps the integer part in range for
    // any input (the fraction is exact).
    x = std::fmod(std::fabs(x), 256.0f);
    // 300.25 becomes 44.25: cell 44, fraction 0.25. Dropping the sign mirrors the noise at zero on
    // each axis.
    y = std::fmod(std::fabs(y), 256.0f);
    const int xi = (int)x;
    const int yi = (int)y;
    const int X = xi & 255;
    const int Y = yi & 255;
    const float fx = std::fmin(1.0f, x - (float)xi);
    const float fy = std::fmin(1.0f, y - (float)yi);
    const float u = PerlinFade(fx);
    const float v = PerlinFade(fy);
    // AA is the hash of corner (X, Y), AB of (X, Y + 1), BA of (X + 1, Y) and BB of (X + 1, Y +
    // 1).
    const int A = PerlinPermutation(X) + Y;
    const int AA = PerlinPermutation(A);
    const int AB = PerlinPermutation(A + 1);
    const int B = PerlinPermutation(X + 1) + Y;
    const int BA = PerlinPermutation(B);
    const int BB = PerlinPermutation(B + 1);
    // Each gradient takes the offset from its own corner. The inner blends run along x, the outer
    // one along y.
    return PerlinLerp(
        v, PerlinLerp(u, PerlinGradient(AA, fx, fy), PerlinGradient(BA, fx - 1.0f, fy)),
        PerlinLerp(u, PerlinGradient(AB, fx, fy - 1.0f), PerlinGradient(BB, fx - 1.0f, fy - 1.0f)));
}
