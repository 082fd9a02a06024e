/*
 * Get and Set share one file-local seam, so a provider installed through Set is what later Get
 * callers reach, from any translation unit.
 */
#include "Runtime/Services/IAnimationStateNetworkProvider.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IAnimationStateNetworkProvider> s_AnimationStateNetworkProviderSeam;
} // namespace

IAnimationStateNetworkProvider& GetIAnimationStateNetworkProvider()
{
    return s_AnimationStateNetworkProviderSeam.Get();
}

IAnimationStateNetworkProvider* SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider)
{
    return s_AnimationStateNetworkProviderSeam.Set(provider);
}
