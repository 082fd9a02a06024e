#pragma once
// The clips of a blend tree: its leaves in node order, and how many of them it can blend at
// once (what sizes a layer's blend slots).

#include <cstdint>

namespace kinara
{
struct BlendTreeConstant;

uint32_t CountBlendTreeClips(const BlendTreeConstant& tree);
// Writes CountBlendTreeClips IDs.
void CollectBlendTreeClipIDs(const BlendTreeConstant& tree, uint32_t* output);
// A clip node counts 1; a two-dimensional node adds all its children, a one-dimensional one
// the largest pair of neighbouring children. 0 for a tree without nodes. Children must come
// after their parent (a checked constant's do).
uint32_t GetBlendTreeMaxBlendCount(const BlendTreeConstant& tree);
} // namespace kinara
