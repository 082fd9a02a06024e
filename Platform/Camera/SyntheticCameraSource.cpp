/*
 * Produces camera frames without a camera: each session runs a thread that draws a numbered test
 * pattern and passes it to the callback. Start and Pause control that thread through m_Running and
 * m_Wake, and size and rate may change while it runs because m_Mutex guards them. Sessions share
 * nothing with the source that opened them.
 */
#include "Platform/Camera/SyntheticCameraSource.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

namespace
{
class SyntheticCameraSession final : public CameraSession
{
  public:
    // The thread uses this object's members, so it must be joined before they are destroyed.
    ~SyntheticCameraSession() override { Pause(); }

    bool CanUseSize(int width, int height) const override { return width > 0 && height > 0; }
    void SetSize(int width, int height) override
    {
        if (!CanUseSize(width, height))
            return;
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Width = width;
        m_Height = height;
    }
    void SetFrameRate(int framesPerSecond) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Also keeps the divisor in Run above zero.
        m_FramesPerSecond = framesPerSecond > 0 ? framesPerSecond : 30;
    }
    void Start(CameraFrameCallback callback) override
    {
        // Joins any earlier thread first, so m_Callback is never replaced while a thread is
        // calling it.
        Pause();
        m_Callback = std::move(callback);
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Running = true;
        }
        m_Thread = std::thread([this] { Run(); });
    }
    // Must not be called from the frame callback, as the camera thread cannot join itself. Calling
    // it with no thread running is harmless.
    void Pause() override
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // Changed under the lock so that the thread cannot miss the wake-up between testing
            // the flag and starting to wait.
            m_Running = false;
        }
        m_Wake.notify_all();
        if (m_Thread.joinable())
            m_Thread.join();
    }

  private:
    void Run()
    {
        pthread_setname_np(pthread_self(), "cameraQueue");
        std::vector<unsigned char> frame;
        std::unique_lock<std::mutex> lock(m_Mutex);
        while (m_Running)
        {
            // Copied under the lock, so one frame keeps one size; a SetSize made meanwhile shows
            // in the next.
            const int width = m_Width;
            const int height = m_Height;
            // 30 frames per second give 33333 microseconds.
            const auto interval = std::chrono::microseconds(1000000 / m_FramesPerSecond);
            // Released while drawing and in the callback, so the setters are not held up and the
            // callback may call them itself.
            lock.unlock();
            frame.resize((size_t)width * (size_t)height * 4);
            SyntheticCameraSource::DrawPattern(frame.data(), width, height, m_FrameNumber++);
            m_Callback(frame.data(), width, height);
            lock.lock();
            // The predicate lets Pause end the wait at once and ignores spurious wake-ups.
            m_Wake.wait_for(lock, interval, [this] { return !m_Running; });
        }
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::thread m_Thread;
    CameraFrameCallback m_Callback;
    int m_Width = 640;
    int m_Height = 480;
    int m_FramesPerSecond = 30;
    bool m_Running = false;
    // Not reset by Start, so the pattern carries on after a pause.
    unsigned m_FrameNumber = 0; // the camera thread's own
};
} // namespace

SyntheticCameraSource::SyntheticCameraSource() : m_Devices({{"Synthetic Camera", false}}) {}

SyntheticCameraSource::SyntheticCameraSource(std::vector<CameraDeviceInfo> devices)
    : m_Devices(std::move(devices))
{
}

std::unique_ptr<CameraSession> SyntheticCameraSource::OpenSession(int deviceIndex)
{
    if (deviceIndex < 0 || deviceIndex >= (int)m_Devices.size())
        return nullptr;
    return std::make_unique<SyntheticCameraSession>();
}

void SyntheticCameraSource::DrawPattern(unsigned char* bgra, int width, int height, unsigned frameNumber)
{
    for (int y = 0; y < height; ++y)
    {
        unsigned char* row = bgra + (size_t)y * (size_t)width * 4;
        for (int x = 0; x < width; ++x)
        {
            // Runs from 0 at the left to 255 at the right edge; a width of 1 would divide by zero.
            row[x * 4 + 0] = (unsigned char)(width > 1 ? x * 255 / (width - 1) : 0);
            row[x * 4 + 1] = (unsigned char)(height > 1 ? y * 255 / (height - 1) : 0);
            // In frame 0 the first red bar covers x = 8 to 15, in frame 1 x = 4 to 11, so the bars
            // move left. Unsigned arithmetic lets the frame number wrap without a jump.
            row[x * 4 + 2] = ((unsigned)x + frameNumber * 4u) / 8u % 2u ? 255 : 0;
            row[x * 4 + 3] = 255;
        }
    }
}
