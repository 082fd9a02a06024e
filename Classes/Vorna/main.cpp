// The player program: the host loop in place of the platform's application main loop, with
// VornaAppController as the application. Headless with a virtual clock unless --window.
#include "Classes/Vorna/FrameWriter.h"
#include "Classes/Vorna/PlayerCommandLine.h"
#include "Classes/Vorna/PlayerDrawTrace.h"
#include "Classes/Vorna/PlayerModules.h"
#include "Classes/Vorna/PlayerProcessExit.h"
#include "Classes/Vorna/RegisterManagedModules.h"
#include "Classes/Vorna/ShellEnvironment.h"
#include "Classes/Vorna/ShellInput.h"
#include "Classes/Vorna/ShellModule.h"
#include "Classes/Vorna/VornaAppController.h"
#include "Platform/Camera/SyntheticCameraSource.h"
#include "Platform/Host/HostGLContext.h"
#include "Platform/Host/HostRunLoop.h"
#include "Platform/Host/HostTimeline.h"
#include "Platform/Host/HostWindow.h"
#include "Platform/Plugins/PluginStandIn.h"
#include "Runtime/Audio/AudioOutputSettings.h"
#include "Runtime/Bindings/VornaEngineRandom.h"
#include "Runtime/Camera/CameraModule.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Core/Files/RequiredFileFailures.h"
#include "Runtime/Core/Files/WholeFile.h"
#include "Runtime/Core/Memory/SystemHeapRetention.h"
#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Player/LevelLoading.h"
#include "Runtime/Player/PlayerGlue.h"
#include "Runtime/Player/PlayerInitialization.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/MasterServer/MasterServerInterface.h"
#include "Runtime/Services/ScreenManager.h"
#include "Runtime/Services/SystemInfo.h"
#include "Runtime/Services/Web/HardwareStatistics.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>
#include <vector>

namespace
{
// Long enough for a first answer from a loopback service under a loaded sanitizer build.
constexpr double kVirtualClockWebSettleSeconds = 10.0;

// Before anything else runs.
void PrepareProcess()
{
    // Whole lines reach a pipe as they are printed, so a reader sees the log as it happens.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    RetainSystemHeapPages();
    // First, so that a signal during start-up still ends the run through its shutdown.
    HostRunLoop::InstallTerminateSignalsForProcess();
}

double HostSeconds()
{
    const HostClock* clock = GetActiveHostClock();
    return clock ? clock->GetTime() : 0.0;
}

// The statistics service's salt comes from a file, so it is never on a command line or in the
// program. A salt is a short line: a regular file of a few hundred bytes at most.
bool ReadHardwareStatsSalt(const std::string& path, std::string& salt, std::string& error)
{
    if (!ReadRegularFile(path, 256, salt, error))
        return false;
    while (!salt.empty() && (salt.back() == '\n' || salt.back() == '\r'))
        salt.pop_back();
    return true;
}

// The capture is a file written and then completed in place: a FIFO or a device would block the
// open or take the sound nowhere. A path that does not exist yet is made.
bool IsCapturePathUsable(const std::string& path, std::string& error)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return true;
    error = "is not a regular file";
    return false;
}
// The draw trace is written as its last frame is presented: a place it cannot be written to is
// said at once, not after the whole run.
bool IsDrawTracePathWritable(const std::string& path, std::string& error)
{
    if (!IsCapturePathUsable(path, error))
        return false;
    const bool exists = ::access(path.c_str(), F_OK) == 0;
    const std::string parent = std::filesystem::path(path).parent_path().string();
    const std::string checked = exists ? path : parent.empty() ? std::string(".") : parent;
    if (::access(checked.c_str(), exists ? W_OK : W_OK | X_OK) == 0)
        return true;
    error = std::string("cannot be written (") + std::strerror(errno) + ")";
    return false;
}

// The files the run writes that the command line names, checked before it starts; false when one
// cannot be written, said naming its option.
bool AreOutputPathsUsable(const PlayerCommandLine& options)
{
    std::string error;
    if (!options.audioCapture.empty() && !IsCapturePathUsable(options.audioCapture, error))
    {
        std::fprintf(stderr, "vorna-player: --audio-capture '%s' %s\n", options.audioCapture.c_str(),
                     error.c_str());
        return false;
    }
    if (!options.drawTrace.empty() && !IsDrawTracePathWritable(options.drawTrace, error))
    {
        std::fprintf(stderr, "vorna-player: --draw-trace '%s' %s\n", options.drawTrace.c_str(),
                     error.c_str());
        return false;
    }
    return true;
}

// --master-server HOST[:PORT] as the network's default master server.
bool SetMasterServer(const std::string& address)
{
    const size_t colon = address.rfind(':');
    const std::string host = address.substr(0, colon);
    int port = MasterServerInterface::kDefaultPort;
    if (colon != std::string::npos)
        port = std::atoi(address.c_str() + colon + 1);
    if (host.empty() || port <= 0 || port > 65535)
    {
        std::fprintf(stderr, "vorna-player: --master-server needs HOST[:PORT], not '%s'\n", address.c_str());
        return false;
    }
    MasterServerInterface::SetDefaultMasterServer(host, static_cast<uint16_t>(port));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    PrepareProcess();
    PlayerCommandLine options;
    std::string error;
    if (!ParsePlayerCommandLineWithTimeline(argc, argv, options, error))
    {
        std::fprintf(stderr, "vorna-player: %s\n", error.c_str());
        return 2;
    }
    if (options.help)
    {
        std::fputs(GetPlayerCommandLineHelp(), stdout);
        return 0;
    }
    if (options.version)
    {
        std::printf("vorna-player %s\n", GetEngineVersionText().c_str());
        return 0;
    }
    if (!AreOutputPathsUsable(options))
        return 2;
    HostTimeline timeline;
    if (!options.timeline.empty() && !timeline.Load(options.timeline, error))
    {
        std::fprintf(stderr, "vorna-player: timeline %s\n", error.c_str());
        return 2;
    }

    if (!options.hardwareStatsHost.empty() && !options.hardwareStatsSaltFile.empty())
    {
        HardwareStatsSettings& statistics = GetHardwareStatsSettings();
        if (!ReadHardwareStatsSalt(options.hardwareStatsSaltFile, statistics.salt, error))
        {
            std::fprintf(stderr, "vorna-player: --hwstats-salt-file '%s' %s\n",
                         options.hardwareStatsSaltFile.c_str(), error.c_str());
            return 2;
        }
        statistics.host = options.hardwareStatsHost;
    }

    std::vector<std::string> scriptCommandLine = {argv[0]};
    scriptCommandLine.insert(scriptCommandLine.end(), options.scriptArguments.begin(),
                             options.scriptArguments.end());
    SetScriptingCommandLine(scriptCommandLine);
    if (!options.deviceModel.empty())
        GetSystemInfoSettings().deviceModel = options.deviceModel;

    SetApplicationBundlePath(options.bundle);
    SetUserHomePath(options.home);
    InitShellEnvironment(options.home);
    if (InitRuntimeAndCommandLine(argc, const_cast<const char**>(argv)) != 1)
        return -1;
    RegisterManagedModules();
    static const int kModuleTable = 0;
    syslog(LOG_INFO, "-> registered mono modules %p\n", (const void*)&kModuleTable);

    // A window needs a display; without one the run stays headless.
    std::unique_ptr<HostWindow> window;
    if (options.window)
    {
        window = CreateHostWindow("Vorna", error);
        if (!window)
            std::fprintf(stderr, "vorna-player: no window (%s); running headless\n", error.c_str());
    }
    HostRunLoop runLoop(!window, options.refreshRate);
    runLoop.SetTimeline(std::move(timeline));
    runLoop.SetFrameLimit(options.frames);

    // The shell gives the engine its web requests, Game Center (over the store in the home folder,
    // unless the run plays a device without it), the master-server network, the preferences and
    // the platform and settings services.
    ShellModuleSettings shellSettings;
    shellSettings.localGameCenter = options.gameCenter == "local";
    // A headless run's web requests answer on the frame after they went out, however loaded the
    // machine is: each frame waits for them, up to a bound that a stalled server cannot hold.
    if (runLoop.GetClock().IsVirtual())
        shellSettings.webRequestSettleSeconds = kVirtualClockWebSettleSeconds;
    SetShellModuleSettings(shellSettings);

    // Web-cam textures find no camera unless the run asks for the synthetic one.
    static SyntheticCameraSource s_SyntheticCamera;
    if (options.camera == "synthetic")
        SetCameraSource(&s_SyntheticCamera);

    if (!options.masterServer.empty() && !SetMasterServer(options.masterServer))
        return 2;

    // A headless run's sound follows the game's clock, so a capture is the same every time and a
    // clip ends on the same frame.
    AudioOutputSettings audioOutput;
    audioOutput.capturePath = options.audioCapture;
    if (runLoop.GetClock().IsVirtual())
        audioOutput.clock = [](void*) { return HostSeconds(); };
    SetAudioOutputSettings(audioOutput);
    SetCameraTraceFrame(options.traceFrame);
    StartPlayerDrawTrace(options);
    ModuleInstaller modules;
    modules.Install(kShellModule);
    modules.Install(GetPlayerModules());
    // Headless runs time their reports, and the game's clock, on the host's virtual clock, so the
    // log is repeatable.
    if (runLoop.GetClock().IsVirtual())
    {
        SetLevelLoadClock(HostSeconds);
        SetEngineClockSource([](void*) { return HostSeconds(); }, nullptr);
        SetPluginAnswersInline(true);
    }

    if (options.randomSeedGiven)
        SetScriptingRandomState(SeedScriptingRandomState(options.randomSeed));

    std::unique_ptr<FrameWriter> frameWriter;
    if (!options.framesOut.empty())
        frameWriter = std::make_unique<FrameWriter>(options.framesOut, options.framesEvery);
    VornaAppControllerOptions controllerOptions;
    controllerOptions.frameWriter = frameWriter.get();
    controllerOptions.applicationFolder = options.bundle;
    if (window)
        controllerOptions.showFrame = [&window](HostGLContext& context) { window->Show(context); };
    controllerOptions.api = options.glesApi;
    controllerOptions.screenWidth = options.screenWidth;
    controllerOptions.screenHeight = options.screenHeight;
    if (options.nullGfx)
        controllerOptions.createContext = [] { return CreateNullGLContext(); };
    else
        controllerOptions.createContext = [] { return CreateSurfacelessGLContext(); };

    int status = 0;
    {
        VornaAppController controller(runLoop, GetPlayerGlue(), controllerOptions);
        controller.SetInputSinks(DeliverHostTouch, DeliverHostKey);
        if (window)
        {
            // The window's fingers are in pixels of the frame it shows: the context's back buffer.
            HostWindowInput input;
            input.touch = [&controller](const HostTouch& touch)
            {
                if (const HostGLContext* context = controller.GetMainContext())
                    DeliverFrameTouch(touch, context->GetWidth(), context->GetHeight());
            };
            input.key = DeliverHostKey;
            input.text = DeliverTypedText;
            input.composition = DeliverComposition;
            input.scroll = DeliverScrollSteps;
            input.back = DeliverBackKey;
            runLoop.SetEventPump(
                [&window, &controller, input]
                {
                    // The input method shows its candidates where the text field asks (a point of
                    // the screen the engine renders, which the frame may show larger).
                    const InputManager* manager = GetInputManagerPtr();
                    const ScreenManager* screen = GetScreenManagerPtr();
                    const HostGLContext* context = controller.GetMainContext();
                    if (manager && screen && context && screen->GetWidth() > 0 && screen->GetHeight() > 0)
                    {
                        const Vector2f& point = manager->GetCompositionCursorPos();
                        window->SetTextInputPoint(
                            point.x * (float)context->GetWidth() / (float)screen->GetWidth(),
                            point.y * (float)context->GetHeight() / (float)screen->GetHeight());
                    }
                    return window->PumpEvents(input);
                });
        }
        status = runLoop.Run(controller);
    }
    // The player ran on without what it could not read, but the run did not succeed.
    if (status == 0 && HasRequiredFileFailed())
    {
        std::fprintf(stderr, "vorna-player: a required file could not be read: %s\n",
                     GetFirstFailedRequiredFile().c_str());
        status = 1;
    }
    status = FinishPlayerDrawTrace(options, status);
    SetLevelLoadClock(nullptr);
    modules.Uninstall();
    ExitPlayerProcess(status);
}
