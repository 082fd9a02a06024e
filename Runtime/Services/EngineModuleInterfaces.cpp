#include "Runtime/Services/EngineModuleInterfaces.h"

namespace
{
IAnimationStateNetworkProvider* s_AnimationStateNetworkProvider = nullptr;
IPhysics* s_Physics = nullptr;
IRaycast* s_Raycast = nullptr;
ITerrainManager* s_TerrainManager = nullptr;
IAudio* s_Audio = nullptr;
ICloth* s_Cloth = nullptr;
IPhysics2D* s_Physics2D = nullptr;
IAnimation* s_Animation = nullptr;
} // namespace

IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider()
{
    return s_AnimationStateNetworkProvider;
}
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider)
{
    s_AnimationStateNetworkProvider = provider;
}

IPhysics* GetIPhysics()
{
    return s_Physics;
}
void SetIPhysics(IPhysics* physics)
{
    s_Physics = physics;
}

IRaycast* GetIRaycast()
{
    return s_Raycast;
}
void SetIRaycast(IRaycast* raycast)
{
    s_Raycast = raycast;
}

ITerrainManager* GetITerrainManager()
{
    return s_TerrainManager;
}
void SetITerrainManager(ITerrainManager* manager)
{
    s_TerrainManager = manager;
}

IAudio* GetIAudio()
{
    return s_Audio;
}
void SetIAudio(IAudio* audio)
{
    s_Audio = audio;
}

ICloth* GetICloth()
{
    return s_Cloth;
}
void SetICloth(ICloth* cloth)
{
    s_Cloth = cloth;
}

IPhysics2D* GetIPhysics2D()
{
    return s_Physics2D;
}
void SetIPhysics2D(IPhysics2D* physics2D)
{
    s_Physics2D = physics2D;
}

IAnimation* GetIAnimation()
{
    return s_Animation;
}
void SetIAnimation(IAnimation* animation)
{
    s_Animation = animation;
}
