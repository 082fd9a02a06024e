/*
 * Prepares process-wide state once at launch: the terminate handler, the cached version flags, log
 * forwarding, the config folder variable and the controller probe. InitShellEnvironment runs these
 * steps in order, with the handler first so that an exception thrown by a later step is already
 * logged. Results stay in file-level variables that the getters read without a lock. Until it has
 * run, the version flags are all false and no controller class is known.
 */
#include "Classes/Vorna/ShellEnvironment.h"

#include "Platform/Sensors/HostSensors.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Log/SystemLogForwarder.h"
#include "Runtime/Services/SystemInfo.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <execinfo.h>
#include <syslog.h>
#include <typeinfo>
#include <vector>

namespace
{
ShellVersionFlags s_VersionFlags;
std::terminate_handler s_PreviousTerminate = nullptr;
bool s_ControllerProbed = false;
bool s_ControllerFrameworkPresent = true;
const GCController* s_ControllerClass = nullptr;

std::vector<HostGameController>& HostControllers()
{
    return GetHostSensors().GetControllers();
}

// The class the support's bundle holds.
const GCController kHostControllerClass = {&HostControllers};

// The call stack's symbols, one a line.
std::string CallStackSymbols()
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    std::string text;
    // The array and its strings are one allocation, so a single free releases them all. On null
    // the stack text stays empty.
    if (char** symbols = backtrace_symbols(frames, count))
    {
        for (int i = 0; i < count; ++i)
            text.append(symbols[i]).append("\n");
        std::free(symbols);
    }
    return text;
}

// Stops at the first thing that is not a number or a dot: "7.1.2" gives 7, 1, 2, "8.0b3" gives 8,
// 0, and an empty string gives no components.
std::vector<long> VersionComponents(const std::string& version)
{
    std::vector<long> parts;
    const char* p = version.c_str();
    while (*p)
    {
        char* end = nullptr;
        long value = std::strtol(p, &end, 10);
        if (end == p)
            break;
        parts.push_back(value);
        p = *end == '.' ? end + 1 : end;
        if (*end != '.')
            break;
    }
    return parts;
}

// Runs as the terminate handler. Rethrowing the current exception is the way to reach its type and
// text; one not derived from std::exception, or a terminate without an exception, is logged as
// "unknown" with an empty reason.
void LogUncaughtException()
{
    std::string name = "unknown";
    std::string reason;
    if (std::exception_ptr current = std::current_exception())
    {
        try
        {
            std::rethrow_exception(current);
        }
        catch (const std::exception& exception)
        {
            name = typeid(exception).name();
            reason = exception.what();
        }
        catch (...)
        {
        }
    }
    const std::string stack = CallStackSymbols();
    std::fprintf(stderr, "Uncaught exception: %s: %s\n%s", name.c_str(), reason.c_str(), stack.c_str());
    syslog(LOG_ERR, "Uncaught exception: %s: %s\n%s", name.c_str(), reason.c_str(), stack.c_str());
    if (s_PreviousTerminate)
        s_PreviousTerminate();
    // A terminate handler must not return, so the process ends here when there was no earlier
    // handler or it came back.
    std::abort();
}
} // namespace

bool IsSystemVersionAtLeast(const std::string& version, const std::string& minimum)
{
    std::vector<long> a = VersionComponents(version);
    std::vector<long> b = VersionComponents(minimum);
    size_t count = a.size() > b.size() ? a.size() : b.size();
    for (size_t i = 0; i < count; ++i)
    {
        // Missing components count as 0, so "7" is at least "7.0". The first difference decides:
        // "4.10" against "4.3" compares 10 with 3 and is true.
        long x = i < a.size() ? a[i] : 0;
        long y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x > y;
    }
    return true;
}

ShellVersionFlags ComputeShellVersionFlags(const std::string& systemVersion)
{
    ShellVersionFlags flags;
    flags.atLeast42 = IsSystemVersionAtLeast(systemVersion, "4.2");
    flags.atLeast43 = IsSystemVersionAtLeast(systemVersion, "4.3");
    flags.atLeast50 = IsSystemVersionAtLeast(systemVersion, "5.0");
    flags.atLeast60 = IsSystemVersionAtLeast(systemVersion, "6.0");
    flags.atLeast70 = IsSystemVersionAtLeast(systemVersion, "7.0");
    flags.atLeast80 = IsSystemVersionAtLeast(systemVersion, "8.0");
    return flags;
}

bool HasMultisampleColorMaskQuirk(int deviceGeneration, const std::string& systemVersion)
{
    // For generation 10, "4.3.5" is inside the range, while "4.2" and "5.0" are outside.
    return deviceGeneration == 10 && IsSystemVersionAtLeast(systemVersion, "4.3") &&
           !IsSystemVersionAtLeast(systemVersion, "5.0");
}

std::string GetShellSystemVersion()
{
    return GetSystemInfoSettings().systemVersion;
}

const ShellVersionFlags& GetShellVersionFlags()
{
    return s_VersionFlags;
}

void InstallUncaughtExceptionHandler()
{
    std::terminate_handler previous = std::set_terminate(LogUncaughtException);
    // On a second install the previous handler is this one; storing it would make
    // LogUncaughtException call itself without end.
    if (previous != LogUncaughtException)
        s_PreviousTerminate = previous;
}

void LoadGameControllerFramework()
{
    if (s_ControllerProbed)
        return;
    // Set before the outcome is known, so a host without the support is not probed again.
    s_ControllerProbed = true;
    const GCController* found = s_ControllerFrameworkPresent ? &kHostControllerClass : nullptr;
    if (found && found->controllers)
        s_ControllerClass = found;
}

bool IsGameControllerFrameworkProbed()
{
    return s_ControllerProbed;
}

bool HasGameControllerClass()
{
    return s_ControllerClass != nullptr;
}

const GCController* GetGameControllerClass()
{
    return s_ControllerClass;
}

void SetGameControllerFrameworkPresent(bool present)
{
    s_ControllerFrameworkPresent = present;
}

// Leaves the present flag alone: a test that turned the support off still finds it off at the next
// probe.
void ForgetGameControllerProbe()
{
    s_ControllerProbed = false;
    s_ControllerClass = nullptr;
}

void InitShellEnvironment(const std::string& homeFolder)
{
    InstallUncaughtExceptionHandler();
    s_VersionFlags = ComputeShellVersionFlags(GetShellSystemVersion());
    std::fputc('\n', stdout);
    std::fflush(stdout);
    InstallSystemLogForwardingIfNeeded();
    // The final 1 replaces a value inherited from the parent process.
    setenv("XDG_CONFIG_HOME", JoinPaths(homeFolder, "Documents").c_str(), 1);
    LoadGameControllerFramework();
}
