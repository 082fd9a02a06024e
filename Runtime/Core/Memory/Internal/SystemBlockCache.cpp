#include "Runtime/Core/Memory/Internal/SystemBlockCache.h"

#include <cstdlib>

constinit thread_local SystemBlockCache::Lists* SystemBlockCache::t_Lists = nullptr;

namespace
{
constinit thread_local bool t_SystemBlockCacheEnded = false;
} // namespace

// Frees the thread's blocks when it ends; later frees of the thread go straight to the system.
struct SystemBlockCache::ThreadEnd
{
    ~ThreadEnd()
    {
        t_SystemBlockCacheEnded = true;
        Lists* lists = t_Lists;
        t_Lists = nullptr;
        if (!lists)
            return;
        for (Block* head : lists->heads)
        {
            while (Block* block = head)
            {
                head = block->next;
                free(block);
            }
        }
        free(lists);
    }
};

SystemBlockCache::Lists* SystemBlockCache::MakeLists()
{
    if (t_SystemBlockCacheEnded)
        return nullptr;
    // From the system heap itself: this runs inside operator delete.
    Lists* lists = (Lists*)calloc(1, sizeof(Lists));
    if (!lists)
        return nullptr;
    static thread_local ThreadEnd t_End;
    (void)t_End;
    t_Lists = lists;
    return lists;
}

int SystemBlockCache::GetKeptCount()
{
    int kept = 0;
    if (const Lists* lists = t_Lists)
        for (uint8_t count : lists->counts)
            kept += count;
    return kept;
}
