/*
 * Keeps one plain pointer per module interface. A getter hands back its pointer as it stands, null
 * included, and a setter swaps in the new one and returns the old. Nothing here deletes or owns an
 * implementation, so whoever installs one must keep it alive while its slot points to it.
 */
#include "Runtime/Modules/EngineModuleInterfaces.h"

#include <utility>

namespace
{
// These null initialisers are constant, so they cannot run late and wipe out a slot filled by
// another file's static constructor.
IAnimationStateNetworkProvider* s_AnimationStateNetworkProvider = nullptr;
IRaycast* s_Raycast = nullptr;
ITerrainManager* s_TerrainManager = nullptr;
ICloth* s_Cloth = nullptr;
IPhysics2D* s_Physics2D = nullptr;
IAnimation* s_Animation = nullptr;
} // namespace

IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider()
{
    return s_AnimationStateNetworkProvider;
}
IAnimationStateNetworkProvider* SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider)
{
    // Passing B while A is installed stores B and returns A; passing A back restores it. The swap
    // is not atomic.
    return std::exchange(s_AnimationStateNetworkProvider, provider);
}

IRaycast* GetIRaycast()
{
    return s_Raycast;
}
IRaycast* SetIRaycast(IRaycast* raycast)
{
    return std::exchange(s_Raycast, raycast);
}

ITerrainManager* GetITerrainManager()
{
    return s_TerrainManager;
}
ITerrainManager* SetITerrainManager(ITerrainManager* manager)
{
    return std::exchange(s_TerrainManager, manager);
}

ICloth* GetICloth()
{
    return s_Cloth;
}
ICloth* SetICloth(ICloth* cloth)
{
    return std::exchange(s_Cloth, cloth);
}

IPhysics2D* GetIPhysics2D()
{
    return s_Physics2D;
}
IPhysics2D* SetIPhysics2D(IPhysics2D* physics2D)
{
    return std::exchange(s_Physics2D, physics2D);
}

IAnimation* GetIAnimation()
{
    return s_Animation;
}
IAnimation* SetIAnimation(IAnimation* animation)
{
    return std::exchange(s_Animation, animation);
}
