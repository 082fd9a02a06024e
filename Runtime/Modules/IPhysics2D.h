#pragma once
// What the engine asks of the 2D physics module (the one 2D world and its components). Null
// (not installed) means there is no 2D physics.

typedef struct _MonoObject MonoObject;

class IPhysics2D
{
  public:
    virtual ~IPhysics2D() = default;

    // One fixed step of the 2D world.
    virtual void Simulate() = 0;
    // Once per frame after the fixed steps: interpolated and extrapolated bodies.
    virtual void InterpolateTransforms() = 0;
    // The managed Collision2D the receiving side of a 2D collision record sees; null drops the
    // message for that receiver.
    virtual MonoObject* ConvertNativeCollision2DToMono(const void* /*record*/) { return nullptr; }
};
