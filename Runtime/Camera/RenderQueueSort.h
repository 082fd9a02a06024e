#pragma once

// The sort orders of the render loops' items: an item is one accepted pass of one queue entry.
// Every order starts with sorting layer, sorting order and render queue; opaque orders then group
// by state (first passes, lightmap, static batch, material) and draw near objects first,
// transparent orders draw far objects first.

#include <cstddef>
#include <cstdint>

struct RenderQueueEntry;

enum RenderSortOrder : int
{
    kSortForwardOpaque = 0,
    kSortForwardTransparent,
    kSortVertexLitOpaque,
    kSortVertexLitTransparent,
    kSortPrePassBase,
};

struct RenderLoopItem
{
    uint32_t entry;
    // Bits 0-7 the pass index; the loop's own bits above (light mode, first pass, multi-pass).
    uint32_t passWord;
};

// firstPassBit: the bit of passWord set on an object's first accepted pass.
void SortRenderLoopItems(RenderLoopItem* items, size_t count, const RenderQueueEntry* entries,
                         RenderSortOrder order, uint32_t firstPassBit);
// True when a sorts before b (the comparison the sort uses).
bool RenderLoopItemLess(const RenderLoopItem& a, const RenderLoopItem& b, const RenderQueueEntry* entries,
                        RenderSortOrder order, uint32_t firstPassBit);
