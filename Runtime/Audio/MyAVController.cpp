/*
 * Carries camera frames from the capture session's thread to the main thread through three
 * buffers. InitCapture has to succeed before Start or Pause has any effect. From then on the
 * session's callback fills m_Back and swaps it into m_Ready, and TakeFrame swaps m_Ready into
 * m_Taken. Pixels are copied outside the lock, so neither thread waits for the other's copy.
 */
#include "Runtime/Audio/MyAVController.h"

#include "Platform/Camera/CameraSource.h"
#include "Runtime/Audio/WebCamDevices.h"

#include <cstring>

MyAVController::MyAVController() = default;

MyAVController::~MyAVController()
{
    Stop();
}

bool MyAVController::InitCapture(int deviceIndex, int width, int, int framesPerSecond)
{
    CameraSource& source = GetCameraSource();
    const std::vector<CameraDeviceInfo> devices = source.GetDevices();
    if (deviceIndex < 0 || deviceIndex >= (int)devices.size())
        return false;
    std::unique_ptr<CameraSession> session = source.OpenSession(deviceIndex);
    if (!session)
        return false;
    m_IsFrontFacing = devices[(size_t)deviceIndex].frontFacing;
    // A device with frame-rate ranges takes the durations of the range nearest the request.
    const std::vector<CameraFrameRateRange> ranges = session->GetFrameRateRanges();
    const int range = ChooseFrameRateRange(ranges, framesPerSecond);
    if (range >= 0)
    {
        // A duration is the inverse of a rate, so the maximum rate gives the first, shorter one: a
        // range of 15 to 30 frames per second becomes 1/30 s and 1/15 s. A rate of 0 is passed as
        // 0 instead of being divided by.
        const CameraFrameRateRange& chosen = ranges[(size_t)range];
        session->SetFrameDurations(chosen.maxRate > 0.0 ? 1.0 / chosen.maxRate : 0.0,
                                   chosen.minRate > 0.0 ? 1.0 / chosen.minRate : 0.0);
    }
    else
        session->SetFrameRate(framesPerSecond);
    const int preset =
        ChooseCapturePreset(width, [&session](int w, int h) { return session->CanUseSize(w, h); });
    if (preset >= 0)
    {
        m_PresetWidth = GetCapturePresets()[(size_t)preset].width;
        m_PresetHeight = GetCapturePresets()[(size_t)preset].height;
        session->SetSize(m_PresetWidth, m_PresetHeight);
    }
    m_Session = std::move(session);
    return true;
}

void MyAVController::Start()
{
    if (m_Session)
        m_Session->Start([this](const unsigned char* bgra, int width, int height)
                         { OnFrame(bgra, width, height); });
}

void MyAVController::Pause()
{
    if (m_Session)
        m_Session->Pause();
}

void MyAVController::Stop()
{
    if (!m_Session)
        return;
    m_Session->Pause();
    m_Session.reset();
}

void MyAVController::OnFrame(const unsigned char* bgra, int width, int height)
{
    if (!bgra || width <= 0 || height <= 0)
        return;
    // assign keeps the vector's storage when it is large enough, so a steady frame size soon stops
    // allocating.
    m_Back.pixels.assign(bgra, bgra + (size_t)width * (size_t)height * 4);
    m_Back.width = width;
    m_Back.height = height;
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A ready frame that was never taken comes back here as the next back buffer and is
    // overwritten: the newest frame wins and none queue up.
    std::swap(m_Back, m_Ready);
    m_IsUpdated = true;
}

bool MyAVController::IsUpdated(int& width, int& height)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_IsUpdated)
        return false;
    width = m_Ready.width;
    height = m_Ready.height;
    return true;
}

bool MyAVController::TakeFrame(uint32_t* destination, int width, int height, int stride)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_IsUpdated)
            return false;
        // The flag is cleared before the size check below, so a frame that does not fit is dropped
        // and TakeFrame fails until another arrives.
        std::swap(m_Taken, m_Ready);
        m_IsUpdated = false;
    }
    if (m_Taken.width != width || m_Taken.height != height || !destination || stride < width)
        return false;
    const size_t rowBytes = (size_t)width * 4;
    // stride counts pixels, because destination points to 32-bit values, while rowBytes counts
    // bytes. With a height of 3, destination rows 0, 1, 2 take frame rows 2, 1, 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(destination + (size_t)y * (size_t)stride,
                    m_Taken.pixels.data() + (size_t)(height - 1 - y) * rowBytes, rowBytes);
    return true;
}
