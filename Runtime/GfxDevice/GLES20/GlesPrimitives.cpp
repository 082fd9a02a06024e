/*
 * Maps the device's topology and vertex format numbers to GL enums and counts through three
 * switches that keep no state. Triangles, quads and values without a case share GL_TRIANGLES as
 * draw mode, while an unknown topology counts 0 primitives.
 */
#include "Runtime/GfxDevice/GLES20/GlesPrimitives.h"

#include "Runtime/GfxDevice/GLES20/GlesApi.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VertexBufferTypes.h"

unsigned GlesPrimitiveMode(int topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStrip:
        return GL_TRIANGLE_STRIP;
    case kPrimitiveLines:
        return GL_LINES;
    case kPrimitiveLineStrip:
        return GL_LINE_STRIP;
    case kPrimitivePoints:
        return GL_POINTS;
    default:
        return GL_TRIANGLES;
    }
}

int GlesPrimitiveCount(int topology, uint32_t count)
{
    switch (topology)
    {
    case kPrimitiveTriangles:
    case kPrimitiveQuads:
        return (int)(count / 3);
    case kPrimitiveTriangleStrip:
        // A strip's first two vertices complete no triangle: 5 indices give 3, and 0 or 1 give 0
        // instead of a negative count.
        return count >= 2 ? (int)count - 2 : 0;
    case kPrimitiveLines:
        return (int)(count / 2);
    case kPrimitiveLineStrip:
        return count >= 1 ? (int)count - 1 : 0;
    case kPrimitivePoints:
        return (int)count;
    default:
        return 0;
    }
}

// components is written for colours only; other formats leave the caller's value.
unsigned GlesVertexAttribType(int format, unsigned halfFloatType, int& components)
{
    switch (format)
    {
    case kChannelFormatFloat:
        return GL_FLOAT;
    case kChannelFormatFloat16:
        return halfFloatType;
    case kChannelFormatColor:
        components = 4;
        return GL_UNSIGNED_BYTE;
    case kChannelFormatByte:
        return GL_BYTE;
    default:
        return 0;
    }
}
