/*
 * Runs an Xvfb server as a child process and drives its windows through external tools. The
 * constructor checks the tools, forks the server and waits for its display number, which becomes
 * m_Name; on failure m_Name stays empty and m_Error says why. Input and capture calls all go
 * through Run, which points DISPLAY at this server while the tool is started. The destructor stops
 * the child and reaps it.
 */
#include "tests/Support/VirtualDisplay.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr const char* kXDoTool = "/usr/bin/xdotool";
constexpr const char* kXwd = "/usr/bin/xwd";

void Pause(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

uint32_t BigEndian(const std::string& bytes, size_t at)
{
    // Each char goes through uint8_t first: where char is signed, 0x80 would otherwise widen to
    // 0xFFFFFF80 and overwrite the higher bytes.
    return ((uint32_t)(uint8_t)bytes[at] << 24) | ((uint32_t)(uint8_t)bytes[at + 1] << 16) |
           ((uint32_t)(uint8_t)bytes[at + 2] << 8) | (uint32_t)(uint8_t)bytes[at + 3];
}
} // namespace

VirtualDisplay::VirtualDisplay(int width, int height)
{
    for (const char* tool : {kXvfb, kXDoTool, kXwd})
        if (access(tool, X_OK) != 0)
        {
            m_Error = std::string(tool) + " is not installed (Tools/Setup/debian-packages.txt)";
            return;
        }
    int fds[2];
    if (pipe(fds) != 0)
    {
        m_Error = "no pipe";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    m_Pid = fork();
    if (m_Pid == 0)
    {
        // The child keeps the write end open across exec, because the server is given that
        // descriptor's number.
        close(fds[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        // -displayfd: the server takes the first free display number and writes it to the pipe.
        execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
              "-noreset", (char*)nullptr);
        // Reached only when exec fails. _exit leaves without running the test process's exit
        // handlers or flushing its copied buffers.
        _exit(127);
    }
    // With the parent's copy of the write end closed, a server that dies early shows up as end of
    // file instead of using up the whole wait.
    close(fds[1]);
    std::string number;
    const auto start = std::chrono::steady_clock::now();
    while (m_Pid > 0 && (number.empty() || number.back() != '\n'))
    {
        // The 20 seconds cover the whole wait, not each poll: after 5 seconds of partial reads,
        // the next poll gets 15.
        const double left =
            20.0 - std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        pollfd readable = {fds[0], POLLIN, 0};
        const int ready = left > 0.0 ? poll(&readable, 1, (int)(left * 1000.0)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        char chunk[16];
        const ssize_t count = ready > 0 ? read(fds[0], chunk, sizeof chunk) : 0;
        if (count <= 0)
            break;
        number.append(chunk, (size_t)count);
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == '\r'))
        number.pop_back();
    // Also covers a failed fork, where m_Pid is -1 and the loop above never ran.
    if (number.empty())
    {
        m_Error = "Xvfb did not start";
        return;
    }
    m_Name = ":" + number;
}

VirtualDisplay::~VirtualDisplay()
{
    // The check matters beyond tidiness: kill with -1 would signal every process this user may
    // signal.
    if (m_Pid <= 0)
        return;
    kill(m_Pid, SIGTERM);
    int status = 0;
    // Waits for the server to exit, so that it does not stay behind as a zombie.
    waitpid(m_Pid, &status, 0);
}

ProcessResult VirtualDisplay::Run(const std::string& program, const std::vector<std::string>& arguments) const
{
    // The tools find the display in the environment they inherit.
    const char* previous = std::getenv("DISPLAY");
    // Copied because setenv may invalidate the pointer that getenv returned. The variable belongs
    // to the whole process, so no other thread should use the environment during this call.
    const std::string saved = previous ? previous : "";
    setenv("DISPLAY", m_Name.c_str(), 1);
    ProcessResult result =
        RunProgram(program, arguments, std::string(), 0, std::string(), std::string(), 30.0);
    if (previous)
        setenv("DISPLAY", saved.c_str(), 1);
    else
        unsetenv("DISPLAY");
    return result;
}

ProcessResult VirtualDisplay::XDoTool(const std::vector<std::string>& arguments) const
{
    return Run(kXDoTool, arguments);
}

unsigned long VirtualDisplay::FindWindowOf(int pid, double seconds) const
{
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds)
    {
        // Only a mapped window: the player's shows itself with its first frame.
        ProcessResult found = XDoTool({"search", "--onlyvisible", "--pid", std::to_string(pid)});
        // Reads the first number in the output, so the first window listed wins when the process
        // has several. Empty output parses as 0 and leads to another try.
        const unsigned long window = std::strtoul(found.output.c_str(), nullptr, 10);
        if (found.status == 0 && window != 0)
            return window;
        Pause(0.2);
    }
    return 0;
}

void VirtualDisplay::Click(unsigned long window, int x, int y) const
{
    const std::string id = std::to_string(window);
    XDoTool({"mousemove", "--window", id, std::to_string(x), std::to_string(y)});
    XDoTool({"click", "1"});
}

void VirtualDisplay::Drag(unsigned long window, const std::vector<std::pair<int, int>>& points) const
{
    if (points.empty())
        return;
    const std::string id = std::to_string(window);
    XDoTool({"mousemove", "--window", id, std::to_string(points[0].first), std::to_string(points[0].second)});
    XDoTool({"mousedown", "1"});
    for (size_t i = 1; i < points.size(); ++i)
    {
        // The short wait spaces the moves out while the button is held, so the drag arrives as
        // separate steps. A single point gives a press and release without movement.
        Pause(0.03);
        XDoTool(
            {"mousemove", "--window", id, std::to_string(points[i].first), std::to_string(points[i].second)});
    }
    XDoTool({"mouseup", "1"});
}

void VirtualDisplay::Resize(unsigned long window, int width, int height) const
{
    XDoTool({"windowsize", std::to_string(window), std::to_string(width), std::to_string(height)});
}

void VirtualDisplay::Move(unsigned long window, int x, int y) const
{
    XDoTool({"windowmove", std::to_string(window), std::to_string(x), std::to_string(y)});
}

// Parses the xwd dump and converts its 32-bit pixels to packed RGB. On failure rgb is left alone,
// but width and height may already hold values from the header.
bool VirtualDisplay::Capture(unsigned long window, int& width, int& height, std::vector<uint8_t>& rgb) const
{
    ProcessResult shot = Run(kXwd, {"-id", std::to_string(window), "-silent"});
    const std::string& bytes = shot.output;
    // The header: 25 big-endian words (the size, then the pixmap's layout), then the colour map.
    if (shot.status != 0 || bytes.size() < 100)
        return false;
    const uint32_t headerSize = BigEndian(bytes, 0);
    width = (int)BigEndian(bytes, 16);
    height = (int)BigEndian(bytes, 20);
    const uint32_t byteOrder = BigEndian(bytes, 28);
    const uint32_t bitsPerPixel = BigEndian(bytes, 44);
    const uint32_t bytesPerLine = BigEndian(bytes, 48);
    const uint32_t colors = BigEndian(bytes, 76);
    // Pixels start after the header, whose size field counts the window name too, and after 12
    // bytes per colour entry: a 108-byte header with 256 colours puts them at 3180.
    const size_t pixels = (size_t)headerSize + (size_t)colors * 12;
    if (bitsPerPixel != 32 || width <= 0 || height <= 0 ||
        bytes.size() < pixels + (size_t)bytesPerLine * (size_t)height)
        return false;
    rgb.resize((size_t)width * (size_t)height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Rows are stepped by the stored line length, which may include padding beyond width *
            // 4.
            const size_t at = pixels + (size_t)y * bytesPerLine + (size_t)x * 4;
            // Both byte orders end up as 0xRRGGBB in the low 24 bits: least significant first, the
            // bytes 10 20 30 (hex) give 0x302010, written out as 30 20 10.
            const uint32_t value =
                byteOrder == 0 ? ((uint32_t)(uint8_t)bytes[at] | ((uint32_t)(uint8_t)bytes[at + 1] << 8) |
                                  ((uint32_t)(uint8_t)bytes[at + 2] << 16))
                               : BigEndian(bytes, at);
            uint8_t* out = &rgb[((size_t)y * (size_t)width + (size_t)x) * 3];
            out[0] = (uint8_t)(value >> 16);
            out[1] = (uint8_t)(value >> 8);
            out[2] = (uint8_t)value;
        }
    return true;
}
