#pragma once
// What the engine asks of the 3D physics module (the physics manager of manager slot 9 and the
// components over the physics kit). The interface is its null form: no physics.

class IPhysics
{
  public:
    virtual ~IPhysics() = default;

    // After a level load: bodies start their interpolation afresh.
    virtual void ResetInterpolations() {}
};

// The installed physics module, or the null form while there is none.
IPhysics& GetPhysics();
// The installed physics module; null while there is none (for readers that must know).
IPhysics* GetIPhysics();
// Installs the physics module (null: none, the null form again); returns the previous one. It must
// outlive its installation.
IPhysics* SetIPhysics(IPhysics* physics);
