/*
 * Holds the loading-thread listener in a file-local Seam that both functions forward to, so
 * installing and fetching share one state.
 */
#include "Runtime/Objects/LoadingThreadListener.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<ILoadingThreadListener> s_LoadingThreadListenerSeam;
} // namespace

ILoadingThreadListener& GetLoadingThreadListener()
{
    return s_LoadingThreadListenerSeam.Get();
}

ILoadingThreadListener* SetLoadingThreadListener(ILoadingThreadListener* listener)
{
    return s_LoadingThreadListenerSeam.Set(listener);
}
