#include "Classes/Vorna/FrameWriter.h"

#include "Runtime/Core/Files/FolderFileWrite.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <cstdio>

bool FrameWriter::FramePresented(long long frame)
{
    // Read back every frame: the quit frame is the last one shown, and by the time the run
    // ends the player has torn down what drew it.
    if (!GetGfxDevicePtr() || m_Width <= 0 || m_Height <= 0)
        return Fail("frame-" + std::to_string(frame), "no rendered frame");
    if (!ReadScreenshotImage(0, 0, m_Width, m_Height, m_Last))
    {
        m_Last = ScreenshotImage();
        return Fail("frame-" + std::to_string(frame), "the device cannot read frames back");
    }
    if (!WantsFrame(frame))
        return true;
    char name[64];
    std::snprintf(name, sizeof(name), "frame-%06lld.png", frame);
    return Write(name);
}

bool FrameWriter::WriteQuitFrame()
{
    if (m_Last.pixels.empty())
        return Fail("frame-quit.png", "no rendered frame");
    return Write("frame-quit.png");
}

bool FrameWriter::Fail(const std::string& name, const std::string& why)
{
    if (!m_Reported)
        ErrorString("Frame " + name + " was not written to '" + m_Folder + "': " + why);
    m_Reported = true;
    return false;
}

// Into the folder without following a link planted there, and whole or not at all: a frame
// that does not fit on the disk leaves no empty file.
bool FrameWriter::Write(const std::string& name)
{
    std::vector<uint8_t> png;
    if (!EncodeScreenshotPNG(m_Last, png))
        return Fail(name, "the frame could not be encoded");
    std::string where, error;
    if (!WriteFileInFolder(m_Folder, name, png.data(), png.size(), where, error))
        return Fail(name, where + " " + error);
    ++m_Written;
    return true;
}
