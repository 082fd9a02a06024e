#pragma once

#include <limits>

#include "Runtime/Core/Math/Vector3f.h"

// Axis-aligned box as its two corners. A new one is empty: min +inf and max -inf on every
// axis, so the first Encapsulate makes it the point.
struct MinMaxAABB
{
    Vector3f m_Min;
    Vector3f m_Max;

    constexpr MinMaxAABB() : m_Min(kInfinity, kInfinity, kInfinity), m_Max(-kInfinity, -kInfinity, -kInfinity)
    {
    }
    constexpr MinMaxAABB(const Vector3f& min, const Vector3f& max) : m_Min(min), m_Max(max) {}

    // Empty when min is +inf on every axis or max is -inf on every axis.
    bool IsEmpty() const
    {
        return (m_Min.x == kInfinity && m_Min.y == kInfinity && m_Min.z == kInfinity) ||
               (m_Max.x == -kInfinity && m_Max.y == -kInfinity && m_Max.z == -kInfinity);
    }
    void Encapsulate(const Vector3f& p)
    {
        m_Min = Min(m_Min, p);
        m_Max = Max(m_Max, p);
    }

    // The eight corners in the order (x, y, z): (min, min, min), (max, min, min),
    // (max, max, min), (min, max, min), then the same four with max z. Unlike AABB::GetCorners
    // from corner 2 on.
    void GetCorners(Vector3f outCorners[8]) const;

    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
};

// out = the box holding both a and b; empty when both are.
void CombineMinMaxAABB(MinMaxAABB& out, const MinMaxAABB& a, const MinMaxAABB& b);
