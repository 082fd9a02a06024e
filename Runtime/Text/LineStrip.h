#pragma once

// A camera-facing ribbon along a polyline: two vertices per point, one each side, drawn as one
// triangle strip. Width and colour run from the first point to the last by point index (or the
// colour follows a table of five), u from 0 to 1, v 1 on one side and 0 on the other. The
// bounds grow by the input points only.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"

struct MinMaxAABB;

// The streaming layout of position, colour and first texture coordinate.
struct LineStripVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(LineStripVertex) == 24);

struct LineParameters
{
    LineStripVertex* vertices = nullptr;
    MinMaxAABB* bounds = nullptr;
    const ColorRGBA32* colorTable = nullptr; // five entries, or null
    ColorRGBA32 startColor{255, 255, 255, 255};
    ColorRGBA32 endColor{255, 255, 255, 255};
    Matrix4x4f cameraMatrix;
    float startWidth = 1.0f;
    float endWidth = 1.0f;

    static const char* GetTypeString() { return "LineParameters"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(startWidth, "startWidth", 0x800);
        transfer.Transfer(endWidth, "endWidth", 0x800);
        transfer.Transfer(startColor, "m_StartColor", 0x800);
        transfer.Transfer(endColor, "m_EndColor", 0x800);
    }
};

// Writes 2 x count vertices (count at least 2) and extends the bounds.
void BuildLineStrip(const LineParameters& parameters, const Vector3f* points, int count);
