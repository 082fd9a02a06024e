#pragma once
// The particle module as the player reaches it: the frame's particle-system update begun after
// the scripts' Update and ended before the renderer updates (its jobs on the engine's job
// scheduler), the legacy emitters' step between the two, and one update of both after a level
// load. Its record (kParticlesModule, outside the
// module table) installs one ParticlesModule as the engine's particles.

#include "Runtime/Modules/EngineModuleRecord.h"
#include "Runtime/Modules/IParticles.h"

class ParticlesModule final : public IParticles
{
  public:
    // The time manager's delta time, the quality level's raycast budget, the engine's scheduler.
    void BeginUpdate() override;
    void EndUpdate() override;
    void UpdateLegacyEmitters() override;
    void UpdateAfterLevelLoad() override;
    // To the game object's mesh particle emitter, when it has one.
    void HandMeshToEmitter(int gameObjectInstanceID, int meshInstanceID) override;
    bool GetEmitterMesh(int gameObjectInstanceID, int& meshInstanceID) override;
    void SyncJobs() override;
};

extern const EngineModuleRecord kParticlesModule;
