#pragma once
// The program's own options; everything else (the engine's "-batchmode" and friends) goes to
// the engine's command line untouched.
// Every path option comes back absolute, taken against the folder the program was started in.
//
//   --bundle DIR     the application folder, holding "Data" (default: the program's folder's parent)
//   --home DIR       documents, caches and preferences go under it (default: <bundle>/Home)
//   --timeline FILE  scripted touches, keys and life-cycle events (see HostTimeline.h); its
//                    lines "#options ARGUMENT..." before its first event name the options it was
//                    written for, taken as if they came first on the command line, so the
//                    command line's own win
//   --frames N       terminate after N display-link frames
//   --frames-out DIR PNG files of presented frames go there ("frame-quit.png" as the run ends)
//   --frames-every N also every N-th presented frame ("frame-NNNNNN.png")
//   --trace-frame N  print the draw list of the N-th rendered frame (cameras, clears, draws)
//   --draw-trace FILE  write what the OpenGL ES 2.0 device draws in some presented frames (their
//                      GL objects, uploads, clears and each draw's whole state) to FILE, for a
//                      program of its own to draw the same (GlesDrawTraceFile.h); implies --gles 2
//   --draw-trace-frames FIRST[:COUNT]  those frames, counted from 1 (default 1:1)
//   --window         real time in an SDL2 window (when a display exists); headless otherwise; the
//                    mouse and keys as touches and keys (HostWindow.h, HostMouseGestures.h)
//   --refresh-rate HZ  the display's refreshes per second (default 60); a headless run's virtual
//                      clock advances by exactly one refresh interval per refresh
//   --null-gfx       no GL context at all
//   --gles 2|3       that OpenGL ES API whatever the player settings allow
//   --screen WxH     a main screen of that many pixels at scale 1 (default: the device profile's),
//                    turned to the orientation the player settings ask for
//   --device NAME    the device profile: "iphone" (machine "iPhone6,1", the default), "ipad"
//                    ("iPad3,4"), or a machine name such as "iPad2,5"
//   --audio-capture FILE  what the audio mixes goes to a WAV file (on the game's clock when
//                         headless) instead of the audio device
//   --hwstats-host URL        the hardware-statistics service (http:// or https:// and host[:port])
//   --hwstats-salt-file FILE  the file holding that service's salt; without both, no report
//   --random-seed N  the scripts' Random starts from the state seeded with N, not from the
//                    calendar time, so that a headless run repeats itself exactly
//   --help           print the options and exit
//   --version        print the engine version and exit
#include <cstdint>
#include <string>
#include <vector>

struct PlayerCommandLine
{
    std::string bundle;
    std::string home;
    std::string timeline;
    std::string audioCapture;
    int64_t frames = -1;
    std::string framesOut;
    int framesEvery = 0;
    int64_t traceFrame = 0;
    std::string drawTrace;
    int64_t drawTraceFirst = 1;
    int64_t drawTraceCount = 1;
    bool window = false;
    double refreshRate = 60.0;
    bool nullGfx = false;
    // 2 or 3; 0: OpenGL ES 3.0 when the player settings allow it, else 2.0.
    int glesApi = 0;
    // The main screen in pixels; 0 x 0: the device profile's.
    int screenWidth = 0;
    int screenHeight = 0;
    // The machine name the device reports; empty: the default profile's.
    std::string deviceModel;
    std::string hardwareStatsHost;
    std::string hardwareStatsSaltFile;
    // "local": Game Center over the store in the home folder; "unavailable": a device without it.
    std::string gameCenter = "local";
    // "none" (no camera, as on this machine) or "synthetic" (a moving test pattern).
    std::string camera = "none";
    // HOST[:PORT] of the master server; empty: "localhost" on the default port.
    std::string masterServer;
    bool randomSeedGiven = false;
    uint32_t randomSeed = 0;
    bool help = false;
    bool version = false;
    // The arguments that are not the player's own, in order (the engine's "-name" options and
    // anything else, such as the game's "key=value" settings): what scripts see after the program's
    // name in System.Environment.GetCommandLineArgs.
    std::vector<std::string> scriptArguments;
};

// The machine name of a --device profile or machine name; empty when it is neither.
std::string DeviceModelOfProfile(const std::string& name);

// The options above, one a line, for --help.
const char* GetPlayerCommandLineHelp();

// False with a message for a malformed or unknown option of ours.
bool ParsePlayerCommandLine(int argc, const char* const* argv, PlayerCommandLine& out, std::string& error);

// The same, with the options the --timeline file was written for in front of the given ones.
bool ParsePlayerCommandLineWithTimeline(int argc, const char* const* argv, PlayerCommandLine& out,
                                        std::string& error);
