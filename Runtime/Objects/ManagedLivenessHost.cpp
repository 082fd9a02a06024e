#include "Runtime/Objects/ManagedLivenessHost.h"

namespace
{
ManagedLivenessHost s_NullHost;
ManagedLivenessHost* s_Host = nullptr;
} // namespace

ManagedLivenessHost& GetManagedLivenessHost()
{
    return s_Host ? *s_Host : s_NullHost;
}

void SetManagedLivenessHost(ManagedLivenessHost* host)
{
    s_Host = host;
}
