#include "Classes/Vorna/FrameWriter.h"

#include "Classes/Vorna/Screenshot.h"
#include "Runtime/Core/Files/FileSystem.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <cstdio>

bool FrameWriter::WriteFrame(long long frame)
{
    char name[64];
    std::snprintf(name, sizeof(name), "frame-%06lld.png", frame);
    return Write(name);
}

bool FrameWriter::WriteQuitFrame()
{
    return Write("frame-quit.png");
}

bool FrameWriter::Write(const std::string& name)
{
    GfxDevice* device = GetGfxDevicePtr();
    auto fail = [&](const std::string& why)
    {
        if (!m_Reported)
            ErrorString("Frame " + name + " was not written to '" + m_Folder + "': " + why);
        m_Reported = true;
        return false;
    };
    if (!device || m_Width <= 0 || m_Height <= 0)
        return fail("no rendered frame");
    ScreenshotImage image;
    if (!ReadScreenshotImage(0, 0, m_Width, m_Height, image))
        return fail("the device cannot read frames back");
    if (!CreateDirectoryRecursive(m_Folder))
        return fail("the folder could not be made");
    const std::string path = m_Folder + "/" + name;
    if (!WriteScreenshotPNG(image, path))
        return fail("the file could not be written");
    ++m_Written;
    return true;
}
