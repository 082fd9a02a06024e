#pragma once

// The capture controller of a web-cam texture: one session of the installed camera source, at
// the preset nearest the requested width. Frames arrive on the source's thread ("cameraQueue");
// each is written into a back buffer there and swapped, under a lock, with the ready buffer,
// which the main thread takes (swapping again) and copies into the texture's image. A frame of
// another size than the last reaches the texture with its own size, so the texture re-sizes
// its image instead of overflowing it.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CameraSession;

class MyAVController
{
  public:
    MyAVController();
    ~MyAVController();

    // Opens the device at the index with the preset for the width and the frame rate; false
    // when the source has no such device. Only the readable path exists (no texture cache).
    bool InitCapture(int deviceIndex, int width, int height, int framesPerSecond);
    void Start();
    void Pause();
    // Stops the capture and closes the session.
    void Stop();

    bool IsFrontFacing() const { return m_IsFrontFacing; }
    // The chosen preset's size (0 x 0 without one).
    int GetPresetWidth() const { return m_PresetWidth; }
    int GetPresetHeight() const { return m_PresetHeight; }

    // True when a frame arrived since the last TakeFrame; its size then.
    bool IsUpdated(int& width, int& height);
    // Copies the newest frame into the destination, rows bottom up (its first row is the frame's
    // last), each destination row stride pixels apart; the frame must be width x height as
    // IsUpdated said, else nothing is copied and false returned. Clears the updated flag.
    bool TakeFrame(uint32_t* destination, int width, int height, int stride);

  private:
    void OnFrame(const unsigned char* bgra, int width, int height);

    struct Frame
    {
        std::vector<unsigned char> pixels;
        int width = 0;
        int height = 0;
    };

    std::unique_ptr<CameraSession> m_Session;
    std::mutex m_Mutex;
    Frame m_Back;             // the camera thread's
    Frame m_Ready;            // under m_Mutex
    Frame m_Taken;            // the main thread's
    bool m_IsUpdated = false; // under m_Mutex
    bool m_IsFrontFacing = false;
    int m_PresetWidth = 0;
    int m_PresetHeight = 0;
};
