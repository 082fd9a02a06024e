#pragma once
// Writes presented frames of the main display as PNG files: every N-th frame and the last one at
// quit, read back through the graphics device. Main thread.
#include "Classes/Vorna/Screenshot.h"

#include <string>

class FrameWriter
{
  public:
    // every below 1 writes no periodic frames (only the one at quit).
    FrameWriter(std::string folder, int every) : m_Folder(std::move(folder)), m_Every(every) {}

    void SetSize(int width, int height)
    {
        m_Width = width;
        m_Height = height;
    }
    bool WantsFrame(long long frame) const { return m_Every > 0 && frame % m_Every == 0; }
    // Keeps the presented frame and writes it as "frame-NNNNNN.png" when it is a wanted one;
    // false (logged once) when nothing could be read back or written.
    bool FramePresented(long long frame);
    // "frame-quit.png": the last frame presented.
    bool WriteQuitFrame();
    int GetWrittenCount() const { return m_Written; }

  private:
    bool Write(const std::string& name);
    bool Fail(const std::string& name, const std::string& why);

    std::string m_Folder;
    int m_Every = 0;
    int m_Width = 0;
    int m_Height = 0;
    int m_Written = 0;
    bool m_Reported = false;
    ScreenshotImage m_Last;
};
