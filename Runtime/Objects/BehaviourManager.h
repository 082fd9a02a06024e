#pragma once

// The four process-wide behaviour managers, created by the Behaviour class's initialisation
// (before any behaviour exists) and deleted by its cleanup, in this order:
//   BehaviourManager       the Update pass            (scripts with Update)
//   FixedBehaviourManager  once per fixed time step   (scripts with FixedUpdate, forces, cloth)
//   LateBehaviourManager   the LateUpdate pass        (scripts with LateUpdate, skinned cloth)
//   UpdateManager          a further Update pass late in the frame (nothing joins it yet)

#include "Runtime/Objects/BaseBehaviourManager.h"

class BehaviourManager : public BaseBehaviourManager
{
  public:
    void RunPass() override;
};

class FixedBehaviourManager : public BaseBehaviourManager
{
  public:
    void RunPass() override;
};

class LateBehaviourManager : public BaseBehaviourManager
{
  public:
    void RunPass() override;
};

class UpdateManager : public BaseBehaviourManager
{
  public:
    void RunPass() override;
};

BehaviourManager& GetBehaviourManager();
FixedBehaviourManager& GetFixedBehaviourManager();
LateBehaviourManager& GetLateBehaviourManager();
UpdateManager& GetUpdateManager();

// Called by the Behaviour class's initialisation and cleanup; each is safe to call twice.
void CreateBehaviourManagers();
void DestroyBehaviourManagers();
