#pragma once

// A render loop's sorted items kept from its last run. A frame that hands the loop the same items
// as the last one usually sorts them into the same order: that order is tried first and kept when
// it is still sorted by today's keys (distances and materials may have changed), which takes one
// comparison an item instead of a full sort. Orders with a tie-break on the entry have one sorted
// order only, so the result is the sort's own; the pre-pass order, which has ties, is always
// sorted in full.

#include "Runtime/Camera/RenderQueueSort.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstddef>
#include <cstdint>

class RenderLoopSortMemo
{
  public:
    // As SortRenderLoopItems.
    void Sort(RenderLoopItem* items, size_t count, const RenderQueueEntry* entries, RenderSortOrder order,
              uint32_t firstPassBit);

  private:
    bool SameInput(const RenderLoopItem* items, size_t count, RenderSortOrder order,
                   uint32_t firstPassBit) const;

    dynamic_array<RenderLoopItem> m_Input;
    dynamic_array<RenderLoopItem> m_Sorted;
    RenderSortOrder m_Order = kSortForwardOpaque;
    uint32_t m_FirstPassBit = 0;
    bool m_Valid = false;
};
