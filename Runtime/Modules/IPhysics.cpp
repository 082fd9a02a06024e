/*
 * Backs both physics getters with one seam, so a single SetIPhysics call changes what each of them
 * returns.
 */
#include "Runtime/Modules/IPhysics.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IPhysics> s_PhysicsSeam;
} // namespace

IPhysics& GetPhysics()
{
    return s_PhysicsSeam.Get();
}

IPhysics* GetIPhysics()
{
    return s_PhysicsSeam.GetInstalled();
}

IPhysics* SetIPhysics(IPhysics* physics)
{
    return s_PhysicsSeam.Set(physics);
}
