#pragma once

// The forward loop: each object's base pass carries its main directional light, up to four
// vertex lights and the ambient; each further pixel light adds one additive pass. Objects whose
// shader has only vertex-lit passes are drawn with those. Consecutive items with equal state
// skip the pass set-up and share a batch. The shadow maps of the main directional light and of
// spot and point lights are drawn before the objects.

#include "Runtime/Core/Memory/DynamicArray.h"

class RenderTexture;
struct RenderLoopState;
struct RenderQueueEntry;

// Item pass-word bits of the forward loop.
constexpr uint32_t kForwardItemFirstPass = 1u << 24;
constexpr uint32_t kForwardItemMultiPass = 1u << 25;

// prePassScreenShadow: the main light's shadow the light pre-pass already collected on the
// screen (null: none); a device that collects in screen space takes it instead of its own.
void RunForwardLoop(RenderLoopState& state, dynamic_array<RenderQueueEntry>& list, bool opaque,
                    bool noBatching, RenderTexture* prePassScreenShadow, bool linear, bool clear);

// softVegetation: 1 when the quality level has it, else 0; requirements: the pass's option bits.
bool AcceptForwardPass(int softVegetation, int requirements, int lightMode, bool lightmapped, bool rgbm,
                       bool usesVertexLitSubShader, bool hasPixelLights);
