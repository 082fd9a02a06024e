/*
 * Keeps the per-device statistics: a clock, the memory estimate for the screen, and resetting or
 * copying the counters. Screen values are set apart from the counters, so neither a reset nor a
 * copy touches them. GetPrimitiveCount stands alone and turns an index or vertex count into the
 * number of primitives drawn.
 */
#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <algorithm>
#include <ctime>

uint64_t GetGfxTicks()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Nanoseconds from an arbitrary start, so only differences mean anything. Seconds are widened
    // before the multiplication, which would overflow 32 bits from 5 seconds on.
    return (uint64_t)now.tv_sec * 1000000000ull + (uint64_t)now.tv_nsec;
}

void GfxDeviceStats::SetScreenParams(int width, int height, int backBytesPerPixel, int frontBytesPerPixel,
                                     int depthBytesPerPixel, int antialiasing)
{
    screenWidth = width;
    screenHeight = height;
    // A negative argument keeps the earlier value, here and in the three tests below; zero is
    // stored.
    if (backBytesPerPixel >= 0)
        screenBackBytes = backBytesPerPixel;
    if (frontBytesPerPixel >= 0)
        screenFrontBytes = frontBytesPerPixel;
    if (depthBytesPerPixel >= 0)
        screenDepthBytes = depthBytesPerPixel;
    if (antialiasing >= 0)
        screenAntialiasing = antialiasing;
    // Antialiasing 0 still means one sample. The front buffer is counted once, back and depth once
    // per sample: 1920 x 1080 with 4 bytes each and 4 samples gives 2073600 * (4 + 4 * 8) =
    // 74649600 bytes.
    const int64_t samples = std::max(screenAntialiasing, 1);
    screenBytes =
        (int64_t)width * height * (screenFrontBytes + samples * (screenBackBytes + screenDepthBytes));
}

void GfxDeviceStats::ResetCounters()
{
    // frameTime and frameRunning are left alone, so a reset in the middle of a frame does not stop
    // its timing. A new counter needs a line here and in CopyCountersFrom.
    renderTargetChanges = 0;
    vertexBufferUploads = vertexBufferUploadBytes = 0;
    indexBufferUploads = indexBufferUploadBytes = 0;
    drawCalls = triangles = primitives = vertices = 0;
    batches = batchedDrawCalls = batchedTriangles = batchedVertices = 0;
    drawTime = batchTime = 0;
    reservedWord = 0;
    shadowCasters = 0;
    reportedValue = 0;
    clearTime = 0;
    grabs = 0;
}

void GfxDeviceStats::CopyCountersFrom(const GfxDeviceStats& other)
{
    renderTargetChanges = other.renderTargetChanges;
    vertexBufferUploads = other.vertexBufferUploads;
    vertexBufferUploadBytes = other.vertexBufferUploadBytes;
    indexBufferUploads = other.indexBufferUploads;
    indexBufferUploadBytes = other.indexBufferUploadBytes;
    drawCalls = other.drawCalls;
    triangles = other.triangles;
    primitives = other.primitives;
    vertices = other.vertices;
    batches = other.batches;
    batchedDrawCalls = other.batchedDrawCalls;
    batchedTriangles = other.batchedTriangles;
    batchedVertices = other.batchedVertices;
    drawTime = other.drawTime;
    batchTime = other.batchTime;
    reservedWord = other.reservedWord;
    shadowCasters = other.shadowCasters;
    reportedValue = other.reportedValue;
    clearTime = other.clearTime;
    grabs = other.grabs;
    // Unlike the reset, the copy includes the frame timing.
    frameTime = other.frameTime;
    frameRunning = other.frameRunning;
}

int GetPrimitiveCount(int count, int topology)
{
    int primitives = 0;
    switch (topology)
    {
    case kPrimitiveTriangles:
        primitives = count / 3;
        break;
    case kPrimitiveTriangleStrip:
        primitives = count - 2;
        break;
    case kPrimitiveQuads:
        // Two triangles per complete quad. Dividing first drops a partial quad: 6 gives 2, where
        // multiplying first would give 3.
        primitives = count / 4 * 2;
        break;
    case kPrimitiveLines:
        primitives = count / 2;
        break;
    case kPrimitiveLineStrip:
        primitives = count - 1;
        break;
    case kPrimitivePoints:
        primitives = count;
        break;
    default:
        break;
    }
    // Strips shorter than one primitive go negative above, such as 0 - 2 = -2 for an empty
    // triangle strip, and must not lower the totals.
    return std::max(primitives, 0);
}
