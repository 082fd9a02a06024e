#include "Runtime/Services/IAnimationStateNetworkProvider.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IAnimationStateNetworkProvider> s_AnimationStateNetworkProviderSeam;
} // namespace

IAnimationStateNetworkProvider& GetAnimationStateNetworkProvider()
{
    return s_AnimationStateNetworkProviderSeam.Get();
}

IAnimationStateNetworkProvider* SetAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider)
{
    return s_AnimationStateNetworkProviderSeam.Set(provider);
}
