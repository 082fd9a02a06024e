/*
 * Backs GetPhysics2D with one file-local seam that yields the null form while nothing is
 * installed.
 */
#include "Runtime/Modules/IPhysics2D.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IPhysics2D> s_Physics2DSeam;
} // namespace

IPhysics2D& GetPhysics2D()
{
    return s_Physics2DSeam.Get();
}

IPhysics2D* SetIPhysics2D(IPhysics2D* physics2D)
{
    return s_Physics2DSeam.Set(physics2D);
}
