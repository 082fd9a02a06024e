/*
 * Maps console types to syslog priorities and installs that mapping as the console printer on
 * demand; types other than error, assert and warning go out as LOG_INFO.
 */
#include "Runtime/Core/Log/SystemLogForwarder.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Log/LogMode.h"

#include <cstdio>
#include <syslog.h>

int ForwardConsoleToSystemLog(int consoleType, const char* format, va_list args)
{
    int priority = LOG_INFO;
    if (consoleType == kConsoleTypeError || consoleType == kConsoleTypeAssert)
        priority = LOG_ERR;
    else if (consoleType == kConsoleTypeWarning)
        priority = LOG_WARNING;
    vsyslog(LOG_USER | priority, format, args);
    return 1;
}

bool InstallSystemLogForwardingIfNeeded()
{
    // ftell returns -1 when the stream has no file position, as with a pipe.
    if (std::ftell(stdout) >= 0)
        return false;
    SetConsolePrinter(&ForwardConsoleToSystemLog);
    return true;
}
