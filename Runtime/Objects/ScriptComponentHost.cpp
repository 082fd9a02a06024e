/*
 * Keeps one process-wide slot for the installed script component host; both functions only forward
 * to the slot's Get and Set.
 */
#include "Runtime/Objects/ScriptComponentHost.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<ScriptComponentHost> s_ScriptComponentHostSeam;
} // namespace

ScriptComponentHost& GetScriptComponentHost()
{
    return s_ScriptComponentHostSeam.Get();
}

ScriptComponentHost* SetScriptComponentHost(ScriptComponentHost* host)
{
    return s_ScriptComponentHostSeam.Set(host);
}
