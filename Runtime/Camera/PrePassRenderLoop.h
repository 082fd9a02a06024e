#pragma once

// The light pre-pass loop: a base pass writes every pre-pass object's normals into a normals
// buffer and marks the stencil (drawn, not lightmapped, beyond the shadow distance, the layer's
// bit); a lighting pass sums every visible light into a light buffer; a final pass draws the
// objects again, lit from that buffer. Objects without a pre-pass sub-shader are handed back to
// be drawn forward. The loop also makes the camera's depth texture. Main thread.

#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

class RenderTexture;
struct ActiveLights;
struct RenderLoopState;
struct RenderQueueEntry;

// Stencil bits of the base pass.
constexpr uint8_t kPrePassStencilDrawn = 0x80;
constexpr uint8_t kPrePassStencilNotLightmapped = 0x40;
constexpr uint8_t kPrePassStencilBeyondShadows = 0x20;
constexpr uint8_t kPrePassStencilVolume = 0x10;

// Stencil bits for the layers that some light leaves out: the first four such layers get
// slots 3, 2, 1, 0; every other layer -1.
struct LayerStencilTable
{
    uint32_t mask = 0;
    int32_t slots[32];
    int count = 0;
};

void BuildLayerStencilTable(LayerStencilTable& table, uint32_t mask);
// Whether passes set their own stencil state: not while the loop draws into its own buffers (its
// base and lighting passes use the stencil themselves).
bool IsPassStencilEnabled();
// The layers that at least one registered light (culling mask not 0) leaves out; 0 without lights.
uint32_t GetLightsExcludedLayerMask();
// The base pass's stencil reference of one object.
int GetPrePassBaseStencilRef(bool lightmapped, bool lightProbeObject, bool beyondShadowDistance,
                             int layerSlot);

struct PrePassLoopOutputs
{
    RenderTexture* depthTexture = nullptr;
    RenderTexture* depthNormalsTexture = nullptr;
    RenderTexture* screenShadowTexture = nullptr;
    bool depthFromPrePass = false;
};

// Draws the opaque list; entries without a pre-pass sub-shader go to handBack. The camera draws
// into its current target texture.
void RunLightPrePassLoop(RenderLoopState& state, dynamic_array<RenderQueueEntry>& opaque,
                         dynamic_array<RenderQueueEntry>& handBack, const ActiveLights& lights, bool linear,
                         PrePassLoopOutputs& outputs);
