#include "Runtime/Objects/LoadingThreadListener.h"

#include <atomic>

namespace
{
ILoadingThreadListener s_NullLoadingThreadListener;
std::atomic<ILoadingThreadListener*> s_LoadingThreadListener{nullptr};
} // namespace

ILoadingThreadListener& GetLoadingThreadListener()
{
    ILoadingThreadListener* listener = s_LoadingThreadListener.load(std::memory_order_acquire);
    return listener != nullptr ? *listener : s_NullLoadingThreadListener;
}

ILoadingThreadListener* SetLoadingThreadListener(ILoadingThreadListener* listener)
{
    return s_LoadingThreadListener.exchange(listener, std::memory_order_acq_rel);
}
