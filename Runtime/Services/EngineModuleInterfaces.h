#pragma once

// One process-wide slot per engine module that the core reaches only through an interface.
// Each module sets its slot when it registers at start-up; an empty slot (null) means the
// module is absent, and every reader tests for it. Written on the main thread during start-up,
// read afterwards without locks. The interfaces themselves belong to their modules.

class IAnimationStateNetworkProvider;
class IPhysics;
class IRaycast;
class ITerrainManager;
class IAudio;
class ICloth;
class IPhysics2D;
class IAnimation;

IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider();
void SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider);

IPhysics* GetIPhysics();
void SetIPhysics(IPhysics* physics);

IRaycast* GetIRaycast();
void SetIRaycast(IRaycast* raycast);

ITerrainManager* GetITerrainManager();
void SetITerrainManager(ITerrainManager* manager);

// Stays null when audio is not available.
IAudio* GetIAudio();
void SetIAudio(IAudio* audio);

// Set by the physics module.
ICloth* GetICloth();
void SetICloth(ICloth* cloth);

IPhysics2D* GetIPhysics2D();
void SetIPhysics2D(IPhysics2D* physics2D);

IAnimation* GetIAnimation();
void SetIAnimation(IAnimation* animation);
