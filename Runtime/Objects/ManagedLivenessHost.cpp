/*
 * Keeps the managed-liveness host in a constant-initialised Seam, so it can be fetched or replaced
 * before static constructors run.
 */
#include "Runtime/Objects/ManagedLivenessHost.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<ManagedLivenessHost> s_ManagedLivenessHostSeam;
} // namespace

ManagedLivenessHost& GetManagedLivenessHost()
{
    return s_ManagedLivenessHostSeam.Get();
}

ManagedLivenessHost* SetManagedLivenessHost(ManagedLivenessHost* host)
{
    return s_ManagedLivenessHostSeam.Set(host);
}
