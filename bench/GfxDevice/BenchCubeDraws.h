#pragma once
// What the device draw benchmarks share: a 24-vertex cube (position, normal; 36 indices) and the
// device loop that draws it many times with the blend and depth states switching on every draw.

#include <cstdint>
#include <vector>

struct DeviceBlendState;
struct DeviceDepthState;
class GfxDevice;
class VBO;
class VertexChannelBindings;

struct BenchCube
{
    std::vector<float> vertices; // position, normal
    std::vector<uint16_t> indices;
    BenchCube();
};

// The cube in a device buffer (position in channel 0, normal in channel 1 of one stream).
VBO* CreateBenchCubeVBO(GfxDevice& device, const BenchCube& cube);

struct BenchCubeStates
{
    const DeviceBlendState* blends[2];
    const DeviceDepthState* depths[2];
};

// Sets the raster state, matrices and viewport; the blend and depth states the draws switch.
BenchCubeStates SetUpBenchCubeDraws(GfxDevice& device);

// Draws the cube draws times, the two blend and two depth states in turn and a new world matrix
// per draw; the device finishes at the end.
void DrawBenchCubes(GfxDevice& device, VBO& buffer, const VertexChannelBindings& bindings,
                    const BenchCubeStates& states, int draws);
