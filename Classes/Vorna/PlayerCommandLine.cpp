/*
 * Turns the program's arguments into a filled PlayerCommandLine or one error text.
 * ParsePlayerCommandLine reads the options in order, then completes defaults and checks
 * combinations once all are known. ParsePlayerCommandLineWithTimeline runs that parse once to find
 * the timeline file, and runs it again with the file's own options put in front when it has some.
 * Later options overwrite earlier ones, which is what lets the command line win over the file.
 * After a false return, out may be half filled and only the error is of use.
 */
#include "Classes/Vorna/PlayerCommandLine.h"

#include "Platform/Host/HostTimeline.h"
#include "Runtime/Core/Files/PathNames.h"
#include "Runtime/Core/Files/WholeFile.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace
{
std::string ProgramFolderParent()
{
    char path[PATH_MAX];
    // readlink writes no terminating zero, so one byte is held back for it.
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return ".";
    path[length] = '\0';
    // The first step drops the program's name and the second its folder: /opt/game/bin/player
    // gives /opt/game.
    std::string parent = GetParentPath(GetParentPath(path));
    return parent.empty() ? "/" : parent;
}

bool MakeAbsoluteAgainstStartFolder(std::string& path, std::string& error)
{
    // An empty path means the option was not given and must stay empty, since later code tests for
    // that. A path that is already absolute is kept exactly as written.
    if (path.empty() || path[0] == '/')
        return true;
    std::error_code failed;
    std::filesystem::path absolute = std::filesystem::absolute(path, failed).lexically_normal();
    if (failed)
    {
        error = "'" + path + "' cannot be made absolute: " + failed.message();
        return false;
    }
    path = absolute.string();
    // Normalizing keeps a trailing slash. Started in /work, "../game/" becomes "/game/" and then
    // "/game"; the root "/" alone keeps its slash.
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return true;
}

// The arguments of the file's "#options" lines before its first event; none when it cannot be
// read (loading the timeline reports that). Only a regular file is read: a FIFO would block or
// lose its events to this look, a device read without end.
std::vector<std::string> TimelineOptions(const std::string& path)
{
    std::vector<std::string> found;
    std::string text, ignored;
    if (!ReadRegularFile(path, HostTimeline::kMaxFileBytes, text, ignored))
        return found;
    std::istringstream file(text);
    std::string line;
    while (std::getline(file, line))
    {
        std::istringstream words(line);
        std::string word;
        // A blank line has no first word and does not end the search.
        if (!(words >> word))
            continue;
        // The first line that is neither blank nor a comment is taken as an event, so "#options"
        // lines after it are not seen.
        if (word[0] != '#')
            break;
        if (word != "#options")
            continue;
        // Words are split at white space and quotes mean nothing here, so an option's value in a
        // timeline cannot hold a space. "#options --frames 10" gives "--frames" and "10".
        while (words >> word)
            found.push_back(word);
    }
    return found;
}
} // namespace

std::string DeviceModelOfProfile(const std::string& name)
{
    if (name == "iphone")
        return "iPhone6,1";
    if (name == "ipad")
        return "iPad3,4";
    // A family, a number, a comma and a number.
    for (const char* family : {"iPhone", "iPad", "iPod"})
    {
        const std::string prefix = family;
        // The match is case-sensitive; the lower-case short names were dealt with above.
        if (name.rfind(prefix, 0) != 0)
            continue;
        const std::string rest = name.substr(prefix.size());
        const size_t comma = rest.find(',');
        auto digits = [](const std::string& text) {
            return !text.empty() && text.size() <= 3 &&
                   text.find_first_not_of("0123456789") == std::string::npos;
        };
        // "iPad2,5" leaves "2,5", and both sides are digits. "iPad" has no comma and "iPad2,5,1"
        // leaves "5,1" after the first one, so both fall through to the empty string, which
        // callers take as unknown.
        if (comma != std::string::npos && digits(rest.substr(0, comma)) && digits(rest.substr(comma + 1)))
            return name;
    }
    return std::string();
}

const char* GetPlayerCommandLineHelp()
{
    // The parser does not read this text, so an option added or changed there has to be changed
    // here by hand. Defaults and ranges are repeated here as well.
    return "usage: vorna-player [options] [engine options]\n"
           "  --bundle DIR     the application folder, holding \"Data\" (default: the program's folder's "
           "parent)\n"
           "  --home DIR       documents, caches and preferences go under it (default: <bundle>/Home)\n"
           "  --timeline FILE  scripted touches, keys and life-cycle events; its \"#options\" lines\n"
           "                   before its first event come first on the command line\n"
           "  --frames N       terminate after N display-link frames\n"
           "  --window         real time in a window (when a display exists); headless otherwise.\n"
           "                   The frame keeps its aspect however the window is sized. The left\n"
           "                   button is a finger (a click a tap, a drag a one-finger drag); with\n"
           "                   Shift held two fingers side by side (a two-finger drag); the wheel a\n"
           "                   pinch at the pointer (and the \"Mouse ScrollWheel\" axis; with Ctrl\n"
           "                   held the axis alone). Keys reach Input and, while it is up, the\n"
           "                   on-screen keyboard (Return its done key). Escape closes that keyboard,\n"
           "                   else it leaves the game as closing the window does: paused and saved,\n"
           "                   then ended\n"
           "  --refresh-rate HZ  display refreshes per second (1 to 1000, default 60); the headless\n"
           "                   clock advances by exactly one interval per refresh\n"
           "  --null-gfx       no GL context at all\n"
           "  --gles 2|3       that OpenGL ES API whatever the player settings allow\n"
           "  --screen WxH     a main screen of that many pixels at scale 1 (default: the device's),\n"
           "                   turned to the orientation the game's settings ask for (landscape:\n"
           "                   the long side across)\n"
           "  --device NAME    the device profile: \"iphone\" (machine \"iPhone6,1\", the default),\n"
           "                   \"ipad\" (\"iPad3,4\") or a machine name such as \"iPad2,5\"\n"
           "  --frames-out DIR PNG files of presented frames go there (\"frame-quit.png\" as the run ends)\n"
           "  --frames-every N also every N-th presented frame (\"frame-NNNNNN.png\")\n"
           "  --trace-frame N  print the draw list of the N-th rendered frame\n"
           "  --draw-trace FILE  write what the OpenGL ES 2.0 device draws in some frames (objects,\n"
           "                   uploads, clears, each draw's state) to FILE; implies --gles 2\n"
           "  --draw-trace-frames FIRST[:COUNT]  those presented frames, from 1 (default 1:1)\n"
           "  --audio-capture FILE  what the audio mixes goes to a WAV file (on the game's clock when\n"
           "                   headless) instead of the audio device\n"
           "  --hwstats-host URL        the hardware-statistics service (http:// or https:// and "
           "host[:port])\n"
           "  --hwstats-salt-file FILE  the file holding that service's salt; without both, no report\n"
           "  --game-center MODE  \"local\" (the store in <home>/Library/GameCenter, the default) or\n"
           "                   \"unavailable\" (a device without Game Center)\n"
           "  --camera SOURCE  the web-cam textures' cameras: \"none\" (the default) or \"synthetic\"\n"
           "                   (one camera drawing a moving test pattern)\n"
           "  --master-server HOST[:PORT]  the master server for host registration and queries\n"
           "                   (default: localhost:23466)\n"
           "  --random-seed N  the scripts' Random seeded with N, so a headless run repeats itself\n"
           "  --help           print these options and exit\n"
           "  --version        print the engine version and exit\n";
}

namespace
{
// FIRST[:COUNT] of --draw-trace-frames.
bool ParseFrameRange(const std::string& text, PlayerCommandLine& out, std::string& error)
{
    const size_t colon = text.find(':');
    // Without a colon the position is npos, and substr then gives the whole text: "10" is frame 10
    // with a count of 1, "10:5" is frame 10 with a count of 5.
    const std::string first = text.substr(0, colon);
    const std::string count = colon == std::string::npos ? "1" : text.substr(colon + 1);
    auto number = [](const std::string& digits, int64_t& into)
    {
        // from_chars takes no leading space or plus sign, and the end pointer must reach the last
        // character, so "10x" and the empty count of "10:" are refused. With both numbers held to
        // 2^40, their sum stays far inside 64 bits.
        auto result = std::from_chars(digits.data(), digits.data() + digits.size(), into);
        return result.ec == std::errc() && result.ptr == digits.data() + digits.size() && into >= 1 &&
               into <= (int64_t{1} << 40);
    };
    if (number(first, out.drawTraceFirst) && number(count, out.drawTraceCount))
        return true;
    error = "--draw-trace-frames needs FIRST[:COUNT], frame numbers of 1 or more, not '" + text + "'";
    return false;
}

// Defaults that depend on other options, paths made absolute, and combinations checked.
bool CompletePlayerCommandLine(PlayerCommandLine& out, std::string& error)
{
    // Filled in before the loop below, because the fallback "." has to be made absolute too.
    if (out.bundle.empty())
        out.bundle = ProgramFolderParent();
    // The engine resolves relative paths against the data folder once it runs, so every path
    // given here is taken against the folder the program was started in, now.
    for (std::string* path : {&out.bundle, &out.home, &out.timeline, &out.audioCapture, &out.framesOut,
                              &out.hardwareStatsSaltFile, &out.drawTrace})
    {
        // Options not given are empty here and pass through unchanged.
        if (!MakeAbsoluteAgainstStartFolder(*path, error))
            return false;
    }
    // Comes after the loop, so the default home is built on the bundle's absolute path.
    if (out.home.empty())
        out.home = JoinPaths(out.bundle, "Home");
    // The trace reads what the 2.0 device draws; the 3.0 device's own calls are not traced.
    if (!out.drawTrace.empty())
    {
        // Checked after all options are read, so it does not matter whether --draw-trace came
        // before or after the option it conflicts with.
        if (out.nullGfx || out.glesApi == 3)
        {
            error = out.nullGfx ? "--draw-trace needs a GL device, not --null-gfx"
                                : "--draw-trace traces the OpenGL ES 2.0 device, not --gles 3";
            return false;
        }
        out.glesApi = 2;
    }
    return true;
}
} // namespace

bool ParsePlayerCommandLine(int argc, const char* const* argv, PlayerCommandLine& out, std::string& error)
{
    // Starts from the defaults, so nothing from an earlier parse into the same object remains.
    out = PlayerCommandLine();
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        // Only a double dash marks an option of this parser. In "-name value" both words are
        // passed on in their order, and neither can cause an error here.
        if (option.rfind("--", 0) != 0)
        {
            // The engine's own options and their values, and the scripts' arguments.
            out.scriptArguments.push_back(option);
            continue;
        }
        auto value = [&](std::string& into)
        {
            // An empty argument counts as a missing value, so an option given this way cannot be
            // set to the empty string.
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
            {
                error = option + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not read again as an option.
            into = argv[++i];
            return true;
        };
        // A whole number in [least, most] as the option's value; `needs` says what it takes.
        auto whole = [&]<typename T>(T& into, T least, T most, const char* needs)
        {
            std::string text;
            if (!value(text))
                return false;
            // Parsed into a local, so a refused number leaves the setting as it was. T is deduced
            // from the target and both limits together, which is why callers write int64_t{0} and
            // not a plain 0 for a 64-bit setting.
            T parsed{};
            auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
            // A number too large for T comes back as an error and does not wrap. For an unsigned
            // T, a minus sign is an error too, so a seed of "-1" is refused.
            if (result.ec != std::errc() || result.ptr != text.data() + text.size() || parsed < least ||
                parsed > most)
            {
                error = option + " needs " + needs + ", not '" + text + "'";
                return false;
            }
            into = parsed;
            return true;
        };
        // Options whose value is kept as given, and options that stand alone.
        const std::pair<const char*, std::string*> texts[] = {
            {"--bundle", &out.bundle},
            {"--home", &out.home},
            {"--timeline", &out.timeline},
            {"--audio-capture", &out.audioCapture},
            {"--frames-out", &out.framesOut},
            {"--draw-trace", &out.drawTrace},
            {"--hwstats-host", &out.hardwareStatsHost},
            {"--hwstats-salt-file", &out.hardwareStatsSaltFile},
            {"--master-server", &out.masterServer},
        };
        // Both tables point into out, so a match writes straight to its field. A plain text or
        // on/off option needs only a new row; one with a range or fixed choices needs its own
        // branch below.
        const std::pair<const char*, bool*> flags[] = {{"--window", &out.window},
                                                       {"--null-gfx", &out.nullGfx},
                                                       {"--help", &out.help},
                                                       {"--version", &out.version}};
        auto text = std::find_if(std::begin(texts), std::end(texts),
                                 [&](const auto& entry) { return option == entry.first; });
        // Flags can only be switched on; no option turns one off again. --help and --version do
        // not end the parse either, so a bad option after them still fails.
        auto flag = std::find_if(std::begin(flags), std::end(flags),
                                 [&](const auto& entry) { return option == entry.first; });
        if (text != std::end(texts))
        {
            if (!value(*text->second))
                return false;
        }
        else if (flag != std::end(flags))
            *flag->second = true;
        else if (option == "--frames")
        {
            if (!whole(out.frames, int64_t{0}, INT64_MAX, "a count of 0 or more"))
                return false;
        }
        else if (option == "--frames-every")
        {
            if (!whole(out.framesEvery, 1, INT_MAX, "a count of 1 or more"))
                return false;
        }
        else if (option == "--random-seed")
        {
            if (!whole(out.randomSeed, uint32_t{0}, UINT32_MAX, "a whole number of 0 to 4294967295"))
                return false;
            // 0 is an allowed seed, so a separate flag tells a given 0 from no seed at all.
            out.randomSeedGiven = true;
        }
        else if (option == "--trace-frame")
        {
            if (!whole(out.traceFrame, int64_t{1}, INT64_MAX, "a frame number of 1 or more"))
                return false;
        }
        else if (option == "--draw-trace-frames")
        {
            std::string text;
            if (!value(text) || !ParseFrameRange(text, out, error))
                return false;
        }
        else if (option == "--refresh-rate")
        {
            int rate = 0;
            // Only whole rates pass: "59.94" stops at the point and is refused.
            if (!whole(rate, 1, 1000, "refreshes per second (1 to 1000)"))
                return false;
            out.refreshRate = rate;
        }
        else if (option == "--screen")
        {
            std::string text;
            if (!value(text))
                return false;
            int width = 0, height = 0;
            const char* end = text.data() + text.size();
            auto first = std::from_chars(text.data(), end, width);
            // For "1136x640" the first number stops at the "x". The pointer is compared with the
            // end before it is read, so "1136" alone is refused.
            bool parsed = first.ec == std::errc() && first.ptr < end && *first.ptr == 'x';
            if (parsed)
            {
                // The height must use up the rest of the text, which refuses "1136x640x2" and
                // "1136x".
                auto second = std::from_chars(first.ptr + 1, end, height);
                parsed = second.ec == std::errc() && second.ptr == end;
            }
            // Both sides are checked before either is stored, so a refused size leaves the earlier
            // one in place.
            if (!parsed || width < 1 || height < 1 || width > 16384 || height > 16384)
            {
                error = "--screen needs WIDTHxHEIGHT in pixels (1 to 16384 each), not '" + text + "'";
                return false;
            }
            out.screenWidth = width;
            out.screenHeight = height;
        }
        else if (option == "--gles")
        {
            std::string text;
            if (!value(text))
                return false;
            if (text != "2" && text != "3")
            {
                error = "--gles needs 2 or 3, not '" + text + "'";
                return false;
            }
            // The text is exactly "2" or "3" here, so its one character gives the number.
            out.glesApi = text[0] - '0';
        }
        else if (option == "--game-center")
        {
            if (!value(out.gameCenter))
                return false;
            if (out.gameCenter != "local" && out.gameCenter != "unavailable")
            {
                error = "--game-center needs \"local\" or \"unavailable\", not '" + out.gameCenter + "'";
                return false;
            }
        }
        else if (option == "--camera")
        {
            if (!value(out.camera))
                return false;
            if (out.camera != "none" && out.camera != "synthetic")
            {
                error = "--camera needs \"none\" or \"synthetic\", not '" + out.camera + "'";
                return false;
            }
        }
        else if (option == "--device")
        {
            std::string name;
            if (!value(name))
                return false;
            out.deviceModel = DeviceModelOfProfile(name);
            // An empty model is how DeviceModelOfProfile says the name fits no profile.
            if (out.deviceModel.empty())
            {
                error = "--device needs \"iphone\", \"ipad\" or a machine name like \"iPad3,4\", not '" +
                        name + "'";
                return false;
            }
        }
        else
        {
            // A misspelt double-dash option stops the start here; it is not passed on as a script
            // argument.
            error = "unknown option " + option;
            return false;
        }
    }
    return CompletePlayerCommandLine(out, error);
}

bool ParsePlayerCommandLineWithTimeline(int argc, const char* const* argv, PlayerCommandLine& out,
                                        std::string& error)
{
    // The command line must be valid by itself, before the file's options are added, so its own
    // mistakes are reported without the timeline's name.
    if (!ParsePlayerCommandLine(argc, argv, out, error))
        return false;
    if (out.timeline.empty())
        return true;
    // Copied because the second parse resets out, while the error texts below still need the name.
    const std::string timeline = out.timeline;
    std::vector<std::string> written = TimelineOptions(timeline);
    // The first parse already holds the full result.
    if (written.empty())
        return true;
    // The parser skips entry 0, so something has to stand there even when argc is 0. The list
    // holds pointers into written and argv, so written must not change until the second parse is
    // over.
    std::vector<const char*> merged = {argc > 0 ? argv[0] : "vorna-player"};
    for (const std::string& option : written)
    {
        // A timeline naming another would be read in place of the one the command line gave.
        if (option == "--timeline")
        {
            error = "timeline " + timeline + ": its options may not name another timeline";
            return false;
        }
        merged.push_back(option.c_str());
    }
    // The command line goes last so that it wins: with "#options --frames 100" in the file and
    // --frames 5 given, the result is 5. A flag such as --window set by the file stays on, and
    // script arguments from both are kept, the file's first.
    for (int i = 1; i < argc; ++i)
        merged.push_back(argv[i]);
    if (!ParsePlayerCommandLine((int)merged.size(), merged.data(), out, error))
    {
        // The command line alone has passed, so the fault lies in the file's options or in how
        // they combine with it, such as --null-gfx in the file and --draw-trace on the command
        // line.
        error = "timeline " + timeline + " options: " + error;
        return false;
    }
    return true;
}
