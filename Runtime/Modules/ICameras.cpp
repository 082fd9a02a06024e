/*
 * Routes camera access through one seam, which constinit makes ready before any dynamic
 * initialiser runs.
 */
#include "Runtime/Modules/ICameras.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<ICameras> s_CamerasSeam;
} // namespace

ICameras& GetCameras()
{
    return s_CamerasSeam.Get();
}

ICameras* SetCameras(ICameras* cameras)
{
    return s_CamerasSeam.Set(cameras);
}
