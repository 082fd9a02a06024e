#include "Platform/Sensors/HostSensors.h"

void HostSensors::SetAvailable(bool accelerometer, bool gyroscope, bool deviceMotion)
{
    m_HasAccelerometer = accelerometer;
    m_HasGyroscope = gyroscope;
    m_HasDeviceMotion = deviceMotion;
}

void HostSensors::StartAccelerometerUpdates(double intervalSeconds, AccelerationHandler handler)
{
    if (!m_HasAccelerometer)
        return;
    m_AccelerometerInterval = intervalSeconds;
    m_AccelerationHandler = std::move(handler);
    ++m_AccelerometerStarts;
}

void HostSensors::StartGyroUpdates(double)
{
    m_GyroActive = m_HasGyroscope;
}

void HostSensors::StartDeviceMotionUpdates(double)
{
    m_DeviceMotionActive = m_HasDeviceMotion;
}

void HostSensors::StopAll()
{
    m_AccelerationHandler = nullptr;
    m_GyroActive = false;
    m_DeviceMotionActive = false;
}

void HostSensors::PushAcceleration(float x, float y, float z, double timestamp)
{
    if (m_AccelerationHandler)
        m_AccelerationHandler(x, y, z, timestamp);
}

bool HostSensors::PressPause(int index)
{
    if (index < 0 || index >= static_cast<int>(m_Controllers.size()))
        return false;
    if (m_Controllers[index].pauseHandler)
        m_Controllers[index].pauseHandler();
    return true;
}

HostSensors& GetHostSensors()
{
    static HostSensors sensors;
    return sensors;
}
