#pragma once

// The render queue a shader's or sub-shader's "QUEUE" tag names.

namespace Shadeline
{
// "BACKGROUND" 1000, "GEOMETRY" 2000, "ALPHATEST" 2450, "TRANSPARENT" 3000, "OVERLAY" 4000
// (case-insensitive), optionally followed by a signed number added to it; false for anything
// else (queue unchanged).
bool ParseRenderQueue(const char* text, int& queue);
} // namespace Shadeline
