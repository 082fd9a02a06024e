/*
 * Orders render-loop items by comparing their queue entries key by key, the first differing key
 * deciding. The sort and RenderLoopItemLess use the same comparison, so a list that one accepts as
 * sorted agrees with the other. Items refer to entries by index, so the entries array must cover
 * every index and stay unchanged during a sort.
 */
#include "Runtime/Camera/RenderQueueSort.h"

#include "Runtime/Camera/RenderQueueEntry.h"

#include <algorithm>

namespace
{
// -1, 0 or 1.
template <class T> int CompareRenderKeys(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int16_t SortingLayerOf(const RenderQueueEntry& e)
{
    // Read as signed, so negative layers sort before 0: a key of 0x0002FFFF gives layer -1 and
    // order 2.
    return static_cast<int16_t>(e.sortingKey & 0xFFFFu);
}

int16_t SortingOrderOf(const RenderQueueEntry& e)
{
    return static_cast<int16_t>(e.sortingKey >> 16);
}

// Material index only counts when neither object is statically batched.
int CompareMaterialIndex(const RenderQueueEntry& a, const RenderQueueEntry& b)
{
    // Orders that use this compare the batch index first, so here both indices are 0 or both are
    // the same non-zero number. That keeps the comparison transitive although it ignores the
    // material index for batched objects.
    if (a.staticBatchIndex != 0 || b.staticBatchIndex != 0)
        return 0;
    return CompareRenderKeys(a.materialIndex, b.materialIndex);
}

int CompareRenderLoopItems(const RenderLoopItem& ia, const RenderLoopItem& ib,
                           const RenderQueueEntry* entries, RenderSortOrder order, uint32_t firstPassBit)
{
    const RenderQueueEntry& a = entries[ia.entry];
    const RenderQueueEntry& b = entries[ib.entry];
    int c;
    if ((c = CompareRenderKeys(SortingLayerOf(a), SortingLayerOf(b))) != 0)
        return c;
    if ((c = CompareRenderKeys(SortingOrderOf(a), SortingOrderOf(b))) != 0)
        return c;
    if ((c = CompareRenderKeys(a.queue, b.queue)) != 0)
        return c;
    // First passes (bit set) before later ones.
    const int firstA = (ia.passWord & firstPassBit) ? 0 : 1;
    const int firstB = (ib.passWord & firstPassBit) ? 0 : 1;
    // The flag bits above the low byte must not affect the pass order: a word of 0x102 counts as
    // pass 2.
    const uint32_t passA = ia.passWord & 0xFFu, passB = ib.passWord & 0xFFu;
    const uint32_t lmA = a.lightmapIndex, lmB = b.lightmapIndex;
    switch (order)
    {
    // Swapped arguments reverse a key: batch indices run 3, 1, 0, and as distance is a negated
    // square, a near object at -4 comes before a far one at -100. Distance is last, so it only
    // orders objects whose state is the same.
    case kSortForwardOpaque:
        if ((c = CompareRenderKeys(firstA, firstB)) != 0 || (c = CompareRenderKeys(lmA, lmB)) != 0 ||
            (c = CompareRenderKeys(b.staticBatchIndex, a.staticBatchIndex)) != 0 ||
            (c = CompareMaterialIndex(a, b)) != 0 ||
            (c = CompareRenderKeys(a.shaderInstanceID, b.shaderInstanceID)) != 0 ||
            (c = CompareRenderKeys(a.materialInstanceID, b.materialInstanceID)) != 0 ||
            (c = CompareRenderKeys(passA, passB)) != 0 ||
            (c = CompareRenderKeys(b.distance, a.distance)) != 0)
            return c;
        break;
    // Distance comes ahead of all state keys and ascends, so -100 is drawn before -4: blending
    // needs back to front, even at the cost of more state changes.
    case kSortForwardTransparent:
        if ((c = CompareRenderKeys(a.distance, b.distance)) != 0 ||
            (c = CompareRenderKeys(firstA, firstB)) != 0 || (c = CompareRenderKeys(lmA, lmB)) != 0 ||
            (c = CompareRenderKeys(b.staticBatchIndex, a.staticBatchIndex)) != 0 ||
            (c = CompareMaterialIndex(a, b)) != 0 ||
            (c = CompareRenderKeys(a.shaderInstanceID, b.shaderInstanceID)) != 0 ||
            (c = CompareRenderKeys(a.materialInstanceID, b.materialInstanceID)) != 0 ||
            (c = CompareRenderKeys(passA, passB)) != 0)
            return c;
        break;
    // Differs from the forward order in that batch indices ascend, which puts unbatched objects
    // (0) before positive indices, and in that the shader is not compared separately.
    case kSortVertexLitOpaque:
        if ((c = CompareRenderKeys(firstA, firstB)) != 0 || (c = CompareRenderKeys(lmA, lmB)) != 0 ||
            (c = CompareRenderKeys(a.staticBatchIndex, b.staticBatchIndex)) != 0 ||
            (c = CompareMaterialIndex(a, b)) != 0 ||
            (c = CompareRenderKeys(a.materialInstanceID, b.materialInstanceID)) != 0 ||
            (c = CompareRenderKeys(passA, passB)) != 0 ||
            (c = CompareRenderKeys(b.distance, a.distance)) != 0)
            return c;
        break;
    case kSortVertexLitTransparent:
        if ((c = CompareRenderKeys(a.distance, b.distance)) != 0 ||
            (c = CompareRenderKeys(firstA, firstB)) != 0 || (c = CompareRenderKeys(lmA, lmB)) != 0 ||
            (c = CompareRenderKeys(a.staticBatchIndex, b.staticBatchIndex)) != 0 ||
            (c = CompareMaterialIndex(a, b)) != 0 ||
            (c = CompareRenderKeys(a.materialInstanceID, b.materialInstanceID)) != 0 ||
            (c = CompareRenderKeys(passA, passB)) != 0)
            return c;
        break;
    // Pass bits and entry index take no part, so two passes of one entry compare equal and
    // std::sort may leave them in either order.
    case kSortPrePassBase:
        if ((c = CompareRenderKeys(lmA, lmB)) != 0 ||
            (c = CompareRenderKeys(b.staticBatchIndex, a.staticBatchIndex)) != 0 ||
            (c = CompareRenderKeys(a.materialInstanceID, b.materialInstanceID)) != 0 ||
            (c = CompareRenderKeys(b.distance, a.distance)) != 0)
            return c;
        return 0;
    }
    // The entry index settles remaining ties, so items still equal here share entry, pass index
    // and first-pass bit. This makes the sorted order independent of the arrangement passed in.
    return CompareRenderKeys(ia.entry, ib.entry);
}
} // namespace

bool RenderLoopItemLess(const RenderLoopItem& a, const RenderLoopItem& b, const RenderQueueEntry* entries,
                        RenderSortOrder order, uint32_t firstPassBit)
{
    return CompareRenderLoopItems(a, b, entries, order, firstPassBit) < 0;
}

void SortRenderLoopItems(RenderLoopItem* items, size_t count, const RenderQueueEntry* entries,
                         RenderSortOrder order, uint32_t firstPassBit)
{
    // An introsort that finishes with insertion sort below 16 items.
    std::sort(items, items + count,
              [entries, order, firstPassBit](const RenderLoopItem& a, const RenderLoopItem& b)
              { return CompareRenderLoopItems(a, b, entries, order, firstPassBit) < 0; });
}
