#pragma once
// An X display of the test's own for runs in a window: Xvfb on a display number the server finds
// free itself (so tests and other users of the machine never share one), stopped with the object,
// and a person's hands at it: xdotool for the mouse and the keys, xwd for what a window shows.
#include "tests/Support/ProgramTestSupport.h"

#include <cstdint>
#include <string>
#include <vector>

class VirtualDisplay
{
  public:
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Whether the server and the tools are there; the reason when not.
    bool IsRunning() const { return !m_Name.empty(); }
    const std::string& GetError() const { return m_Error; }
    // ":N", for DISPLAY.
    const std::string& GetName() const { return m_Name; }

    // xdotool with the arguments on this display.
    ProcessResult XDoTool(const std::vector<std::string>& arguments) const;
    // The window of the process, waiting for it at most the time; 0 when none came.
    unsigned long FindWindowOf(int pid, double seconds) const;
    // Moves the pointer to the point of the window and presses the left button there (a click),
    // or presses, moves through the points and releases (a drag).
    void Click(unsigned long window, int x, int y) const;
    void Drag(unsigned long window, const std::vector<std::pair<int, int>>& points) const;
    void Resize(unsigned long window, int width, int height) const;
    void Move(unsigned long window, int x, int y) const;
    // What the window shows, as rows of RGB from the top; false when it cannot be read.
    bool Capture(unsigned long window, int& width, int& height, std::vector<uint8_t>& rgb) const;

  private:
    ProcessResult Run(const std::string& program, const std::vector<std::string>& arguments) const;

    std::string m_Name;
    std::string m_Error;
    int m_Pid = -1;
};
