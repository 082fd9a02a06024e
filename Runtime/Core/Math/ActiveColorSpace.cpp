#include "Runtime/Core/Math/ActiveColorSpace.h"

#include <atomic>

namespace
{
std::atomic<int (*)()> s_Query{nullptr};
}

int GetActiveColorSpace()
{
    int (*query)() = s_Query.load(std::memory_order_acquire);
    return query ? query() : -1;
}

void SetActiveColorSpaceQuery(int (*query)())
{
    s_Query.store(query, std::memory_order_release);
}
