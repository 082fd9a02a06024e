#pragma once

// The device's static, dynamic and skinning batch state (one of each per device).

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/VertexBufferTypes.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <cstdint>
#include <memory>
#include <vector>

class SkinMeshInfo;
class VBO;

namespace GfxDeviceInternal
{
constexpr uint32_t kStaticBatchIndexCapacity = 49152;

struct StaticBatchState
{
    VertexChannelBindings channels;
    uint16_t* indices = nullptr; // kStaticBatchIndexCapacity, made on first use
    uint32_t indexCount = 0;
    uint32_t vertexCount = 0;
    uint32_t objectCount = 0;
    int topology = 0;
    uint32_t firstVertex = ~0u;
    uint32_t vertexEnd = 0;
    uint64_t startTicks = 0;
    bool active = false;
};

// A mesh of the open dynamic batch whose vertices are still to be written. The source bytes are
// the mesh's and stay valid until the batch ends.
struct DynamicBatchMeshRecord
{
    Matrix4x4f matrix;
    VertexBufferData vertices;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint8_t* destination = nullptr;
};

// Meshes whose vertices one job writes into the chunk: a job goes to the workers as soon as it is
// full, so they transform while the render loop gathers the next meshes.
constexpr uint32_t kDynamicBatchMeshesPerJob = 64;
constexpr uint32_t kDynamicBatchVerticesPerJob = 1024;

struct DynamicBatchJob
{
    uint32_t channelMask = 0;
    uint32_t meshCount = 0;
    uint32_t vertexCount = 0;
    DynamicBatchMeshRecord meshes[kDynamicBatchMeshesPerJob];
};

struct DynamicBatchState
{
    VertexChannelBindings channels;
    uint32_t channelMask = 0;
    uint32_t maxVertices = 0;
    uint32_t maxIndices = 0;
    uint8_t* vertexWrite = nullptr;
    uint16_t* indexWrite = nullptr;
    uint16_t* indexStart = nullptr;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    uint32_t objectCount = 0;
    int topology = 0;
    uint32_t stride = 0;
    uint64_t startTicks = 0;
    bool active = false;
    // The batch's jobs, the last one still filling; made once and kept between batches.
    std::vector<std::unique_ptr<DynamicBatchJob>> jobs;
    uint32_t jobCount = 0;
    // The job group while jobs are out, else -1.
    int jobGroup = -1;
};

struct SkinRecord
{
    SkinMeshInfo* info;
    VBO* target;
    VertexStreamMapping mapping;
};

struct SkinningBatchState
{
    uint32_t capacity = 0;
    std::vector<SkinRecord> records;
};

struct BatchingState
{
    BatchingState() = default;
    ~BatchingState();
    BatchingState(const BatchingState&) = delete;
    BatchingState& operator=(const BatchingState&) = delete;

    StaticBatchState staticBatch;
    DynamicBatchState dynamicBatch;
    SkinningBatchState skinning;
};
} // namespace GfxDeviceInternal
