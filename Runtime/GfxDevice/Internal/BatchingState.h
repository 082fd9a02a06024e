#pragma once

// The device's static, dynamic and skinning batch state (one of each per device).

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/Internal/DynamicBatchMemo.h"
#include "Runtime/GfxDevice/VertexBufferTypes.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <cstdint>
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
    // Whether the batch is kept is settled by its first object: a mesh with a content version
    // makes it a kept batch, built in the memo and drawn from there (the chunk goes back unused).
    // While every object so far equals the kept one at its place, nothing is written (replaying).
    bool firstObject = false;
    DynamicBatchMemo::Batch* kept = nullptr;
    bool replaying = false;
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
    // The job group the records' jobs run in (-1: none, each job ran as it was queued).
    int group = -1;
    // Reserved for capacity records at BeginSkinning, so queued jobs' records never move.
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
    DynamicBatchMemo dynamicMemo;
    SkinningBatchState skinning;
};
} // namespace GfxDeviceInternal
