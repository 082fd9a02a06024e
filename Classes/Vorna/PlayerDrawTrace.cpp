/*
 * Turns the draw-trace options into tracer settings with a callback that writes the file, and
 * later folds the outcome into the exit status. The start must come before the finish, since both
 * go through one flag that the start clears and the callback sets.
 */
#include "Classes/Vorna/PlayerDrawTrace.h"

#include "Classes/Vorna/PlayerCommandLine.h"
#include "Runtime/GfxDevice/GLES20/GlesDrawTraceFile.h"
#include "Runtime/GfxDevice/GLES20/GlesDrawTracer.h"

#include <cstdio>
#include <string>

namespace
{
bool s_DrawTraceWritten = false;
} // namespace

void StartPlayerDrawTrace(const PlayerCommandLine& options)
{
    s_DrawTraceWritten = false;
    if (options.drawTrace.empty())
        return;
    GlesDrawTraceSettings settings;
    settings.firstFrame = options.drawTraceFirst;
    settings.frameCount = options.drawTraceCount;
    // The callback keeps its own copy of the path, so it does not need the options to outlive this
    // call.
    const std::string path = options.drawTrace;
    settings.finished = [path](GlesDrawTrace& trace)
    {
        std::string error;
        s_DrawTraceWritten = WriteGlesDrawTrace(path, trace, error);
        if (!s_DrawTraceWritten)
            std::fprintf(stderr, "vorna-player: %s\n", error.c_str());
    };
    StartGlesDrawTrace(settings);
}

int FinishPlayerDrawTrace(const PlayerCommandLine& options, int status)
{
    if (options.drawTrace.empty() || s_DrawTraceWritten)
        return status;
    // With first frame 5 and count 3, the message names frame 7.
    if (IsGlesDrawTraceActive())
        std::fprintf(stderr, "vorna-player: the run ended before the draw trace's last frame (%lld)\n",
                     (long long)(options.drawTraceFirst + options.drawTraceCount - 1));
    StopGlesDrawTrace();
    // A run that already failed keeps its own status; just 0 becomes 1.
    return status == 0 ? 1 : status;
}
