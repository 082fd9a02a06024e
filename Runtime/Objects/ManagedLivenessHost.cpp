#include "Runtime/Objects/ManagedLivenessHost.h"

namespace
{
ManagedLivenessHost s_NullHost;
ManagedLivenessHost* s_LivenessHost = nullptr;
} // namespace

ManagedLivenessHost& GetManagedLivenessHost()
{
    return s_LivenessHost ? *s_LivenessHost : s_NullHost;
}

void SetManagedLivenessHost(ManagedLivenessHost* host)
{
    s_LivenessHost = host;
}
