#pragma once
// What the engine asks of the 2D physics module (the one 2D world and its components). The
// interface is its null form: no 2D physics.

typedef struct _MonoObject MonoObject;

class IPhysics2D
{
  public:
    virtual ~IPhysics2D() = default;

    // The managed Collision2D the receiving side of a 2D collision record sees; null drops the
    // message for that receiver.
    virtual MonoObject* ConvertNativeCollision2DToMono(const void* /*record*/) { return nullptr; }
};

// The installed 2D physics module, or the null form while there is none.
IPhysics2D& GetPhysics2D();
// Installs the 2D physics module (null: none, the null form again); returns the previous one. It
// must outlive its installation.
IPhysics2D* SetIPhysics2D(IPhysics2D* physics2D);
