#pragma once

#include "Runtime/Core/Math/Matrix4x4f.h"

// A fixed stack of 16 matrices for the scripting layer's push and pop. A new stack holds the
// identity at depth 1. Push and Pop refuse (false) instead of running off either end.
struct MatrixStack
{
    static constexpr int kCapacity = 16;

    Matrix4x4f m_Matrices[kCapacity];
    int m_Depth;

    MatrixStack() : m_Depth(1) { m_Matrices[0].SetIdentity(); }

    Matrix4x4f& GetTop() { return m_Matrices[m_Depth - 1]; }
    const Matrix4x4f& GetTop() const { return m_Matrices[m_Depth - 1]; }

    // Duplicates the top.
    bool Push()
    {
        if (m_Depth >= kCapacity)
            return false;
        m_Matrices[m_Depth] = m_Matrices[m_Depth - 1];
        ++m_Depth;
        return true;
    }
    bool Pop()
    {
        if (m_Depth <= 1)
            return false;
        --m_Depth;
        return true;
    }
};
