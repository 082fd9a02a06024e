#pragma once
// The names of the kinara evaluation ports and their IDs (name hashes), built once on first
// use. The animation set looks up "GravityWeight" here.

#include <cstdint>

namespace kinara
{
constexpr uint32_t kPortIDCount = 103;
constexpr uint32_t kGravityWeightPort = 43;

struct PortID
{
    uint32_t id;
    const char* name;
};

// kPortIDCount entries.
const PortID* GetPortIDTable();
// The caller keeps index below kPortIDCount.
uint32_t GetPortID(uint32_t index);
} // namespace kinara
