// Preloaded (LD_PRELOAD) into a program that presents a frame with glFinish, as the headless
// player and the peers do: each glFinish, once it returns, appends the monotonic time in
// nanoseconds (a little-endian int64) to the file VORNA_FRAME_CLOCK names. The difference of two
// neighbours is one frame. Written at once, so a program that leaves by _exit loses nothing.
#include <GLES2/gl2.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace
{
using FinishFunction = void (*)();

int OutputFile()
{
    static const int file = []
    {
        const char* path = std::getenv("VORNA_FRAME_CLOCK");
        return path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    return file;
}
} // namespace

extern "C" __attribute__((visibility("default"))) void glFinish()
{
    static const auto next = reinterpret_cast<FinishFunction>(dlsym(RTLD_NEXT, "glFinish"));
    if (next)
        next();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int64_t nanoseconds = (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
    // A lost time shows as a short count, which the reader checks.
    if (const int file = OutputFile(); file >= 0)
    {
        [[maybe_unused]] const ssize_t written = write(file, &nanoseconds, sizeof(nanoseconds));
    }
}
