#include "Runtime/Objects/ScriptComponentHost.h"

namespace
{
ScriptComponentHost gNullHost;
ScriptComponentHost* gHost = &gNullHost;
} // namespace

ScriptComponentHost& GetScriptComponentHost()
{
    return *gHost;
}

void SetScriptComponentHost(ScriptComponentHost* host)
{
    gHost = host != nullptr ? host : &gNullHost;
}
