/*
 * Serves ray casts from one seam: GetRaycast suits callers content with no hits, GetIRaycast those
 * that must detect absence.
 */
#include "Runtime/Modules/IRaycast.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IRaycast> s_RaycastSeam;
} // namespace

IRaycast& GetRaycast()
{
    return s_RaycastSeam.Get();
}

IRaycast* GetIRaycast()
{
    return s_RaycastSeam.GetInstalled();
}

IRaycast* SetIRaycast(IRaycast* raycast)
{
    return s_RaycastSeam.Set(raycast);
}
