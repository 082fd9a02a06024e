#pragma once
// The shell's process set-up before the engine starts: the uncaught-exception logger, the
// system-version flags, console forwarding when standard output is not a file, the config
// folder and the game-controller probe.
#include <string>
#include <vector>

struct HostGameController;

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
// Whether the 2.0 device must keep multisampled targets from a partial colour mask: only
// device generation 10 on system versions from 4.3 up to (not including) 5.0 has that fault.
bool HasMultisampleColorMaskQuirk(int deviceGeneration, const std::string& systemVersion);
// The device's system version, as the device profile reports it (SystemInfo's settings).
std::string GetShellSystemVersion();

void InstallUncaughtExceptionHandler();
// The platform's game-controller class as the host has it: `controllers` answers the host's
// connected controllers. The probe keeps it only when it answers.
struct GCController
{
    std::vector<HostGameController>& (*controllers)() = nullptr;
};

// Once per process: finds the game-controller support when the host has it (it does unless a
// test says otherwise) and keeps its class; sets the probed flag either way. Later calls do
// nothing.
void LoadGameControllerFramework();
bool IsGameControllerFrameworkProbed();
bool HasGameControllerClass();
// The class the probe kept; null without the support or before the probe.
const GCController* GetGameControllerClass();
// Tests: whether the host offers the support, and forgetting the probe so it runs again.
void SetGameControllerFrameworkPresent(bool present);
void ForgetGameControllerProbe();
