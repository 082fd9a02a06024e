#pragma once
// What the player and the mesh filter ask of the particle systems and the legacy emitters. The
// interface is its null form: no particles.

class IParticles
{
  public:
    virtual ~IParticles() = default;

    // The frame's particle-system update, begun before LateUpdate and ended after audio.
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
    virtual void UpdateLegacyEmitters() {}
    // Waits for the particle update jobs in flight and finishes their systems; at once without.
    virtual void SyncJobs() {}
    // One particle and emitter update after a level load.
    virtual void UpdateAfterLevelLoad() {}
    // The mesh a game object's mesh filter now names, for its mesh particle emitter (instance IDs;
    // 0 for no mesh).
    virtual void HandMeshToEmitter(int gameObjectInstanceID, int meshInstanceID)
    {
        (void)gameObjectInstanceID;
        (void)meshInstanceID;
    }
    // The mesh the game object's mesh particle emitter holds; false when it has no such emitter.
    virtual bool GetEmitterMesh(int gameObjectInstanceID, int& meshInstanceID)
    {
        (void)gameObjectInstanceID;
        meshInstanceID = 0;
        return false;
    }
};

// The installed particle module, or the null form while there is none.
IParticles& GetParticles();
// Installs the particle module (null: the null form again); returns the previous one (null for the
// null form). It must outlive its installation.
IParticles* SetParticles(IParticles* particles);
