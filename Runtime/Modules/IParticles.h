#pragma once
// What the player asks of the particle systems and the legacy emitters. The interface is its
// null form: no particles.

class IParticles
{
  public:
    virtual ~IParticles() = default;

    // The frame's particle-system update, begun before LateUpdate and ended after audio.
    virtual void BeginUpdate() {}
    virtual void EndUpdate() {}
    virtual void UpdateLegacyEmitters() {}
    // One particle and emitter update after a level load.
    virtual void UpdateAfterLevelLoad() {}
};

// The installed particle module, or the null form while there is none.
IParticles& GetParticles();
// Installs the particle module (null: the null form again); returns the previous one (null for the
// null form). It must outlive its installation.
IParticles* SetParticles(IParticles* particles);
