#pragma once
// The shell's process set-up before the engine starts: the uncaught-exception logger, the
// system-version flags, console forwarding when standard output is not a file, the config
// folder and the game-controller probe.
#include <string>

struct ShellVersionFlags
{
    bool atLeast42 = false;
    bool atLeast43 = false;
    bool atLeast50 = false;
    bool atLeast60 = false;
    bool atLeast70 = false;
    bool atLeast80 = false;
};

void InitShellEnvironment(const std::string& homeFolder);
const ShellVersionFlags& GetShellVersionFlags();
// Numeric, component by component: "10.0" is not below "8.0".
bool IsSystemVersionAtLeast(const std::string& version, const std::string& minimum);
ShellVersionFlags ComputeShellVersionFlags(const std::string& systemVersion);
// The device's system version; from the setting "VORNA_SYSTEM_VERSION", else "8.0".
std::string GetShellSystemVersion();

void InstallUncaughtExceptionHandler();
// The game-controller support: the host's controller list stands for the platform's controller
// class, so the probe finds it. Later calls do nothing.
void LoadGameControllerFramework();
bool IsGameControllerFrameworkProbed();
bool HasGameControllerClass();
