#pragma once

// Where web-cam frames come from: a list of devices, and for one device a session that is given
// a frame size and rate, then started, paused and stopped. Frames are 32-bit BGRA, rows top
// down, width x 4 bytes each; the session hands them to its callback on a thread of its own
// ("cameraQueue"), one at a time. The installed source is the null one (no devices) until a
// program installs another.

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct CameraDeviceInfo
{
    std::string name;
    bool frontFacing = false;
};

// A range of frame rates the device's active format supports; a frame lasts between
// 1 / maxRate (the shortest frame) and 1 / minRate seconds.
struct CameraFrameRateRange
{
    double minRate = 0.0;
    double maxRate = 0.0;
};

using CameraFrameCallback = std::function<void(const unsigned char* bgra, int width, int height)>;

class CameraSession
{
  public:
    virtual ~CameraSession() = default;
    // True when the device can deliver frames of that size.
    virtual bool CanUseSize(int width, int height) const = 0;
    virtual void SetSize(int width, int height) = 0;
    // Frames per second; 0 or below keeps the device's own. For a device without frame-rate
    // ranges.
    virtual void SetFrameRate(int framesPerSecond) = 0;
    // The frame-rate ranges of the active format; none: the device takes any rate through
    // SetFrameRate.
    virtual std::vector<CameraFrameRateRange> GetFrameRateRanges() const { return {}; }
    // The shortest and longest frame, in seconds, of one of those ranges.
    virtual void SetFrameDurations(double /*minDuration*/, double /*maxDuration*/) {}
    // Starts (or resumes) delivering frames to the callback.
    virtual void Start(CameraFrameCallback callback) = 0;
    // Stops delivering; Start resumes. Once it returns no callback runs.
    virtual void Pause() = 0;
};

class CameraSource
{
  public:
    virtual ~CameraSource() = default;
    virtual std::vector<CameraDeviceInfo> GetDevices() const = 0;
    // A session for the device at the index of GetDevices; null when there is none.
    virtual std::unique_ptr<CameraSession> OpenSession(int deviceIndex) = 0;
};

// The installed source (the null one while none is installed). Main thread.
CameraSource& GetCameraSource();
// Installs a source (null: the null one again); it must outlive its installation. Returns the
// previous one (null for the null one).
CameraSource* SetCameraSource(CameraSource* source);
