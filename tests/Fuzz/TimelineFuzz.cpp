// A timeline file from arbitrary bytes, read as the player reads one given with --timeline: its
// "#options" lines (the player's options and the game's key=value settings handed to scripts)
// in front of the command line, then its events. Malformed text must be refused with a message;
// whatever is accepted must be events in frame order, each handed out once.

#include "Classes/Vorna/PlayerCommandLine.h"
#include "Platform/Host/HostTimeline.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>

namespace
{
// The file the player's parser reads, one per process, removed when the process ends.
struct TimelineFile
{
    std::string path = "/tmp/vorna-timeline-fuzz-" + std::to_string(getpid()) + ".timeline";
    ~TimelineFile() { std::remove(path.c_str()); }
};

const std::string& TimelinePath()
{
    static const TimelineFile s_File;
    return s_File.path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    HostTimeline timeline;
    std::string error;
    if (timeline.Parse(text, error))
    {
        uint64_t previous = 0;
        for (const HostEvent& event : timeline.GetEvents())
        {
            if (event.frame < previous)
                std::abort();
            previous = event.frame;
        }
        const size_t count = timeline.GetEvents().size();
        size_t handed = 0;
        for (size_t step = 0; step <= count && !timeline.IsEmpty(); ++step)
            handed += timeline.TakeEventsAt(timeline.GetEvents()[handed].frame).size();
        if (!timeline.IsEmpty() || handed != count)
            std::abort();
    }
    else if (error.empty())
        std::abort();

    FILE* file = std::fopen(TimelinePath().c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    const char* argv[] = {"vorna-player", "--timeline", TimelinePath().c_str(), "--null-gfx", "seed=1"};
    PlayerCommandLine options;
    std::string optionsError;
    if (!ParsePlayerCommandLineWithTimeline(5, argv, options, optionsError) && optionsError.empty())
        std::abort();
    return 0;
}
