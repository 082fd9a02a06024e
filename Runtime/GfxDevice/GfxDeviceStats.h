#pragma once

// The device's draw statistics: counters of the current frame, screen parameters, render-texture
// memory and the frame clock. A device keeps a current and a saved copy. Main thread only.

#include <cstdint>

// Ticks of the monotonic clock in which draw and batch times are counted (nanoseconds here).
uint64_t GetGfxTicks();

class GfxDeviceStats
{
  public:
    virtual ~GfxDeviceStats() = default;

    // Stores the size; each other value only when it is not negative; then the screen-memory
    // estimate width x height x (front + max(antialiasing, 1) x (back + depth)).
    virtual void SetScreenParams(int width, int height, int backBytesPerPixel, int frontBytesPerPixel,
                                 int depthBytesPerPixel, int antialiasing);
    virtual void ReservedStatsHook(int) {}

    // Zeroes every counter from the render-target changes up to the clear time.
    void ResetCounters();
    // Copies the counters and the frame-time words; screen parameters, render-texture memory and
    // the frame start stay.
    void CopyCountersFrom(const GfxDeviceStats& other);

    // Accounting of one draw of primitiveCount primitives and vertexCount vertices.
    void AddDrawCall(int primitiveCount, int vertexCount, uint64_t ticks)
    {
        ++drawCalls;
        triangles += primitiveCount;
        primitives += primitiveCount;
        vertices += vertexCount;
        drawTime += ticks;
    }
    // A finished batch of mergedObjects objects.
    void AddBatch(int primitiveCount, int vertexCount, int mergedObjects, uint64_t ticks)
    {
        ++batches;
        batchedDrawCalls += mergedObjects;
        batchedTriangles += primitiveCount;
        batchedVertices += vertexCount;
        batchTime += ticks;
    }

    // Counters (ResetCounters zeroes these).
    int renderTargetChanges = 0;
    int vertexBufferUploads = 0;
    int vertexBufferUploadBytes = 0;
    int indexBufferUploads = 0;
    int indexBufferUploadBytes = 0;
    int drawCalls = 0;
    int triangles = 0;
    int primitives = 0;
    int vertices = 0;
    int batches = 0;
    int batchedDrawCalls = 0;
    int batchedTriangles = 0;
    int batchedVertices = 0;
    uint64_t drawTime = 0;
    uint64_t batchTime = 0;
    uint64_t reservedWord = 0;
    // Shadow-caster draws the render loops put into shadow maps.
    int shadowCasters = 0;
    uint64_t reportedValue = 0;
    uint64_t clearTime = 0;
    // Screen copies into render textures (grab passes and script grabs).
    int grabs = 0;

    // Screen parameters.
    int screenWidth = 0;
    int screenHeight = 0;
    int screenFrontBytes = 0;
    int screenBackBytes = 0;
    int screenDepthBytes = 0;
    int screenAntialiasing = 0;
    int64_t screenBytes = 0;

    // Render-texture memory: creation adds, release subtracts.
    int64_t renderTextureBytes = 0;

    // Frame clock: engine-clock seconds at BeginFrameStats and the accumulated frame time.
    double frameStartTime = 0.0;
    double frameTime = 0.0;
    bool frameRunning = false;
};

// Primitives drawn from count indices (or vertices) of a topology: triangles n / 3, strip n - 2,
// quads n / 4 x 2, lines n / 2, line strip n - 1, points n, anything else 0. Never negative.
int GetPrimitiveCount(int count, int topology);
