#include "Runtime/GfxDevice/DynamicVBO.h"

#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

int DynamicVBO::GetChunkPrimitiveCount(RenderMode mode, uint32_t vertices, uint32_t indices)
{
    switch (mode)
    {
    case kDrawTriangleStrip:
        return GetPrimitiveCount((int)vertices, kPrimitiveTriangleStrip);
    case kDrawQuads:
        return GetPrimitiveCount((int)vertices, kPrimitiveQuads);
    case kDrawIndexedTriangleStrip:
        return GetPrimitiveCount((int)indices, kPrimitiveTriangleStrip);
    case kDrawIndexedLines:
        return GetPrimitiveCount((int)indices, kPrimitiveLines);
    case kDrawIndexedPoints:
        return GetPrimitiveCount((int)indices, kPrimitivePoints);
    case kDrawIndexedTriangles:
    default:
        return GetPrimitiveCount((int)indices, kPrimitiveTriangles);
    }
}
