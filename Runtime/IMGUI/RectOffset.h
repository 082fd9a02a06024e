#pragma once

// Pixels by which a rectangle grows or shrinks on each side. 16 bytes; the managed RectOffset
// either owns one or points into a style.

#include "Runtime/Core/Math/Rectf.h"

#include <cstdint>

struct RectOffset
{
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    int GetHorizontal() const { return left + right; }
    int GetVertical() const { return top + bottom; }
    // Grown: (x - left, y - top, width + left + right, height + top + bottom).
    Rectf Add(const Rectf& r) const
    {
        return Rectf(r.x - (float)left, r.y - (float)top, ((float)left + r.width) + (float)right,
                     ((float)top + r.height) + (float)bottom);
    }
    // Shrunk: (x + left, y + top, width - left - right, height - top - bottom).
    Rectf Remove(const Rectf& r) const
    {
        return Rectf(r.x + (float)left, r.y + (float)top, (r.width - (float)left) - (float)right,
                     (r.height - (float)top) - (float)bottom);
    }

    static const char* GetTypeString() { return "RectOffset"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(left, "m_Left");
        transfer.Transfer(right, "m_Right");
        transfer.Transfer(top, "m_Top");
        transfer.Transfer(bottom, "m_Bottom");
    }
};
static_assert(sizeof(RectOffset) == 16);
