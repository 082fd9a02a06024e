#include "Runtime/Meshes/MeshPhysics.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IMeshPhysics> s_MeshPhysicsSeam;
} // namespace

IMeshPhysics& GetMeshPhysics()
{
    return s_MeshPhysicsSeam.Get();
}

IMeshPhysics* SetMeshPhysics(IMeshPhysics* physics)
{
    return s_MeshPhysicsSeam.Set(physics);
}
