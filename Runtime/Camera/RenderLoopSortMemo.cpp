/*
 * Puts a one-run cache in front of the full sort: the last input and its sorted result are both
 * stored, and a byte-identical input starts from the stored result instead of being sorted again.
 */
#include "Runtime/Camera/RenderLoopSortMemo.h"

#include <cstring>

bool RenderLoopSortMemo::SameInput(const RenderLoopItem* items, size_t count, RenderSortOrder order,
                                   uint32_t firstPassBit) const
{
    // The size test comes before memcmp, so the compare never reads past m_Input. Entry contents
    // are not compared, which is why Sort checks the order again.
    return m_Valid && m_Order == order && m_FirstPassBit == firstPassBit && m_Input.size() == count &&
           std::memcmp(m_Input.data(), items, count * sizeof(RenderLoopItem)) == 0;
}

void RenderLoopSortMemo::Sort(RenderLoopItem* items, size_t count, const RenderQueueEntry* entries,
                              RenderSortOrder order, uint32_t firstPassBit)
{
    if (count < 2)
        return;
    if (order == kSortPrePassBase)
    {
        SortRenderLoopItems(items, count, entries, order, firstPassBit);
        return;
    }
    if (SameInput(items, count, order, firstPassBit))
    {
        std::memcpy(items, m_Sorted.data(), count * sizeof(RenderLoopItem));
        bool sorted = true;
        // Checking neighbours is enough because the comparison is transitive; the first inverted
        // pair ends the loop.
        for (size_t i = 1; i < count && sorted; ++i)
            sorted = !RenderLoopItemLess(items[i], items[i - 1], entries, order, firstPassBit);
        if (sorted)
            return;
        // Sorted from the same arrangement as a first run.
        std::memcpy(items, m_Input.data(), count * sizeof(RenderLoopItem));
    }
    else
    {
        m_Input.assign(items, items + count);
        m_Order = order;
        m_FirstPassBit = firstPassBit;
        m_Valid = true;
    }
    SortRenderLoopItems(items, count, entries, order, firstPassBit);
    m_Sorted.assign(items, items + count);
}
