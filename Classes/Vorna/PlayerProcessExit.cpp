#include "Classes/Vorna/PlayerProcessExit.h"

#include "Runtime/Mono/ScriptingRuntime.h"

#include <cstdio>
#include <cstdlib>
#include <syslog.h>

void ExitPlayerProcess(int status)
{
    std::fflush(nullptr);
    if (WasScriptingRuntimeStarted())
    {
        closelog();
        std::_Exit(status);
    }
    std::exit(status);
}
