#pragma once
// The device's motion sensors and game controllers as a headless run plays them: the timeline
// (or a test) sets what the hardware would report, and the shell starts, stops and polls them as
// it would the platform's motion manager and controller list. Values are in the device's own
// frame; turning them into the screen's frame is the shell's job. Main thread, except that the
// accelerometer handler may be called from any thread.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct HostVector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct HostDeviceMotion
{
    HostVector3 rotationRate;
    HostVector3 gravity;
    HostVector3 userAcceleration;
    std::array<float, 4> attitude = {0.0f, 0.0f, 0.0f, 1.0f}; // x, y, z, w
};

struct HostGameController
{
    enum Kind
    {
        kStandardGamepad = 0,
        kExtendedGamepad = 1,
    };
    // Axes as the timeline names them.
    enum Axis
    {
        kLeftStickX,
        kLeftStickY,
        kRightStickX,
        kRightStickY,
        kDpadX,
        kDpadY,
        kAxisCount
    };
    enum Button
    {
        kButtonA,
        kButtonB,
        kButtonX,
        kButtonY,
        kLeftShoulder,
        kRightShoulder,
        kLeftTrigger,
        kRightTrigger,
        kButtonCount
    };
    Kind kind = kStandardGamepad;
    std::array<float, kAxisCount> axes = {};
    std::array<bool, kButtonCount> buttons = {};
    // Installed by the shell; the controller's pause button calls it.
    std::function<void()> pauseHandler;
};

class HostSensors
{
  public:
    using AccelerationHandler = std::function<void(float x, float y, float z, double timestamp)>;

    bool HasAccelerometer() const { return m_HasAccelerometer; }
    bool HasGyroscope() const { return m_HasGyroscope; }
    bool HasDeviceMotion() const { return m_HasDeviceMotion; }
    void SetAvailable(bool accelerometer, bool gyroscope, bool deviceMotion);

    void StartAccelerometerUpdates(double intervalSeconds, AccelerationHandler handler);
    void StartGyroUpdates(double intervalSeconds);
    void StartDeviceMotionUpdates(double intervalSeconds);
    void StopAll();
    bool IsAccelerometerActive() const { return static_cast<bool>(m_AccelerationHandler); }
    double GetAccelerometerInterval() const { return m_AccelerometerInterval; }
    int GetAccelerometerStarts() const { return m_AccelerometerStarts; }
    bool IsGyroActive() const { return m_GyroActive; }
    bool IsDeviceMotionActive() const { return m_DeviceMotionActive; }

    // What the hardware reports. A sample reaches the handler only while updates run.
    void PushAcceleration(float x, float y, float z, double timestamp);
    void SetGyroRotationRate(const HostVector3& rate) { m_GyroRate = rate; }
    void SetDeviceMotion(const HostDeviceMotion& motion) { m_Motion = motion; }
    // Zero vectors (and the identity attitude) while the sensor does not run.
    HostVector3 GetGyroRotationRate() const { return m_GyroActive ? m_GyroRate : HostVector3(); }
    HostDeviceMotion GetDeviceMotion() const { return m_DeviceMotionActive ? m_Motion : HostDeviceMotion(); }

    // Controllers in connection order; index 0 first.
    std::vector<HostGameController>& GetControllers() { return m_Controllers; }
    // False for an index no controller has.
    bool PressPause(int index);

  private:
    bool m_HasAccelerometer = true;
    bool m_HasGyroscope = true;
    bool m_HasDeviceMotion = true;
    AccelerationHandler m_AccelerationHandler;
    double m_AccelerometerInterval = 0.0;
    int m_AccelerometerStarts = 0;
    bool m_GyroActive = false;
    bool m_DeviceMotionActive = false;
    HostVector3 m_GyroRate;
    HostDeviceMotion m_Motion;
    std::vector<HostGameController> m_Controllers;
};

// The process's sensors.
HostSensors& GetHostSensors();
