/*
 * Dividing by the largest magnitude before squaring keeps the squares near 1, and the second
 * function folds the two scale outputs into one inverse length.
 */
#include "Runtime/Core/Math/NormalizeRobust.h"

#include <cmath>

Vector3f NormalizeRobust(const Vector3f& vIn, float& outScaledInverse, float& outLargest)
{
    Vector3f v = vIn;
    float magnitudes[3];
    for (int i = 0; i < 3; ++i)
    {
        magnitudes[i] = std::fabs(v[i]);
        if (magnitudes[i] < 1e-5f)
        {
            v[i] = 0.0f;
            magnitudes[i] = 0.0f;
        }
    }
    // Ties: x before y before z.
    int largest = 0;
    if (magnitudes[1] > magnitudes[largest])
        largest = 1;
    if (magnitudes[2] > magnitudes[largest])
        largest = 2;

    const float l = magnitudes[largest];
    // The negated test also sends a NaN x component to the fallback.
    if (!(l > 0.0f))
    {
        outScaledInverse = 0.0f;
        outLargest = 1.0f;
        return Vector3f::yAxis;
    }
    const int i1 = (largest + 1) % 3;
    const int i2 = (largest + 2) % 3;
    const float a = v[i1] / l;
    const float b = v[i2] / l;
    // For (3, 0, 4), l is 4, a is 0.75 and b is 0, so s is 0.8 and the result (0.6, 0, 0.8).
    const float s = 1.0f / std::sqrt(a * a + b * b + 1.0f);
    Vector3f result;
    result[i1] = a * s;
    result[i2] = b * s;
    result[largest] = v[largest] < 0.0f ? -s : s;
    outScaledInverse = s;
    outLargest = l;
    return result;
}

Vector3f NormalizeRobustWithInverseLength(const Vector3f& v, float& outInverseLength)
{
    float scaledInverse, largest;
    const Vector3f result = NormalizeRobust(v, scaledInverse, largest);
    // For (3, 0, 4) this is 0.8 / 4 = 0.2.
    outInverseLength = scaledInverse / largest;
    return result;
}
