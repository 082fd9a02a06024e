#pragma once

// The vertex-lit loop: every object gets the lights reaching it as the device's fixed-function
// lights (at most eight), lightmapped objects their lightmap passes; no pixel lights, no shadows.

#include "Runtime/Core/Memory/DynamicArray.h"

struct RenderLoopState;
struct RenderQueueEntry;

constexpr uint32_t kVertexLitItemFirstPass = 1u << 16;
constexpr uint32_t kVertexLitItemMultiPass = 1u << 17;

void RunVertexLitLoop(RenderLoopState& state, dynamic_array<RenderQueueEntry>& list, bool opaque, bool linear,
                      bool clear);

bool AcceptVertexLitPass(int softVegetation, int requirements, int lightMode, bool lightmapped, bool rgbm);
