#pragma once

// Patch geometry in the graphics device's vertex buffers: 289 interleaved vertices (position,
// normal, texture coordinates 0 and 1 sharing one pair) and the patch's strip.

#include "Runtime/Terrain/PatchQuadTree.h"

class DevicePatchSink final : public PatchGeometrySink
{
  public:
    void* CreateBuffer() override;
    void DeleteBuffer(void* buffer) override;
    void WriteVertices(void* buffer, const float* vertices) override;
    void WriteIndices(void* buffer, const uint16_t* indices, int count) override;
};

// The sink of the player's device (null without a device).
PatchGeometrySink* GetDevicePatchSink();
