#pragma once

#include "Runtime/Core/Math/Vector3f.h"

// Normalises without overflow or underflow by dividing by the largest component first.
// Components below 1e-5 in magnitude count as 0; an all-zero vector gives (0, 1, 0) with
// outScaledInverse 0 and outLargest 1. Otherwise outScaledInverse = largest / |v| and
// outLargest = the largest magnitude.
Vector3f NormalizeRobust(const Vector3f& v, float& outScaledInverse, float& outLargest);
// The same vector; outInverseLength = 1 / |v| (0 for the zero vector).
Vector3f NormalizeRobustWithInverseLength(const Vector3f& v, float& outInverseLength);
