#include "Classes/Vorna/PlayerProcessExit.h"

#include "Runtime/Mono/ScriptingRuntime.h"

#include <cstdio>
#include <cstdlib>
#include <syslog.h>

void ExitPlayerProcess(int status)
{
    // A run that otherwise succeeded ends with the status the scripts asked for.
    if (status == 0)
        status = GetScriptingExitCode();
    std::fflush(nullptr);
    if (WasScriptingRuntimeStarted())
    {
        closelog();
        std::_Exit(status);
    }
    std::exit(status);
}
