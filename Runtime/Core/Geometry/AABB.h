#pragma once

#include "Runtime/Core/Math/Vector3f.h"

// Axis-aligned box as centre and half-size; it spans m_Center +- m_Extent on each axis.
struct AABB
{
    Vector3f m_Center;
    Vector3f m_Extent;

    constexpr AABB() = default;
    constexpr AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}

    Vector3f GetMin() const { return m_Center - m_Extent; }
    Vector3f GetMax() const { return m_Center + m_Extent; }

    // Corner i takes centre + extent on the axes whose bit is set in i (bit 0 x, 1 y, 2 z),
    // so corner 0 is the minimum and corner 7 the maximum.
    void GetCorners(Vector3f outCorners[8]) const;
    // Grows the box to contain point.
    void Encapsulate(const Vector3f& point);

    static const char* GetTypeString() { return "AABB"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_Center, "m_Center");
        transfer.Transfer(m_Extent, "m_Extent");
    }

    bool operator==(const AABB& b) const { return m_Center == b.m_Center && m_Extent == b.m_Extent; }

    static const AABB zero;
};

inline constexpr AABB AABB::zero{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};

static_assert(sizeof(AABB) == 24);

// The squared distance from point to the box; 0 inside or on it.
float SqrDistanceToAABB(const Vector3f& point, const AABB& box);
