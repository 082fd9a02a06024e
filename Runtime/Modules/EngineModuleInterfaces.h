#pragma once

// One process-wide slot per engine module that the core reaches only through an interface, so
// that the core does not depend on the module. Each module installs its implementation when it
// registers at start-up; an empty slot (null) means the module is absent, and every reader of
// these getters tests for it. Written on the main thread during start-up, read afterwards
// without locks; each setter returns the implementation it replaced.
//
// The audio and physics interfaces are defined in IAudio.h, IPhysics.h and IPhysics2D.h.
// The others belong to modules not built yet, which define them.
#include "Runtime/Modules/IAudio.h"
#include "Runtime/Modules/IPhysics.h"
#include "Runtime/Modules/IPhysics2D.h"

class IAnimationStateNetworkProvider;
class IRaycast;
class ITerrainManager;
class ICloth;
class IAnimation;

IAnimationStateNetworkProvider* GetIAnimationStateNetworkProvider();
IAnimationStateNetworkProvider* SetIAnimationStateNetworkProvider(IAnimationStateNetworkProvider* provider);

IRaycast* GetIRaycast();
IRaycast* SetIRaycast(IRaycast* raycast);

ITerrainManager* GetITerrainManager();
ITerrainManager* SetITerrainManager(ITerrainManager* manager);

// Set by the physics module.
ICloth* GetICloth();
ICloth* SetICloth(ICloth* cloth);

// Set by the 2D physics module.
IPhysics2D* GetIPhysics2D();
IPhysics2D* SetIPhysics2D(IPhysics2D* physics2D);

IAnimation* GetIAnimation();
IAnimation* SetIAnimation(IAnimation* animation);
