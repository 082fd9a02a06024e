#pragma once
// The shell's motion sensors, game controllers and location, fed to the input manager in the
// frame of the view's content orientation (1 portrait, 2 upside down, 3 landscape left,
// 4 landscape right), over the host's sensors.
#include <cstdint>

struct MotionVector
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct MotionQuaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

// A vector of the device's frame in the content orientation's frame.
MotionVector TurnIntoContentOrientation(const MotionVector& v, int orientation);
// A compass heading (degrees) in the content orientation's frame.
float TurnHeadingIntoContentOrientation(float heading, int orientation);
// The attitude times the content orientation's quaternion (none in portrait).
MotionQuaternion TurnAttitudeIntoContentOrientation(const MotionQuaternion& attitude, int orientation);

// Off in this build; the start-up registration may set it before the application starts.
void SetGyroscopeStartSwitch(bool on);
// Starts gyroscope and device-motion updates (when switched on) and, once, accelerometer updates
// at the frequency (none at 0).
void StartMotionSensors(int accelerometerFrequency);
void StopMotionSensors();
// Each frame before the player loop: gyroscope and device-motion values to the input manager.
void PollMotionSensors(int contentOrientation);
// Each frame's touch step: axes and buttons of every connected controller, once the
// game-controller support is loaded (LoadGameControllerFramework).
void PollGameControllers();
bool IsGyroAvailable();
// The current content orientation the accelerometer handler turns samples into.
void SetMotionContentOrientation(int orientation);

// Location and heading, as the location delegate keeps them.
struct LocationState
{
    int locationStatus = 0; // 0 stopped, 2 running, 3 failed
    int headingStatus = 0;
    double desiredAccuracy = 1000.0; // metres
    double distanceFilter = 500.0;
    double timestamp = 0.0;
    float latitude = 0.0f;
    float longitude = 0.0f;
    float altitude = 0.0f;
    float horizontalAccuracy = 0.0f;
    float verticalAccuracy = 0.0f;
    float magneticHeading = 0.0f;
    float trueHeading = 0.0f;
    MotionVector headingRaw;
    double headingTimestamp = 0.0;
};
LocationState& GetLocationState();
void ResetLocationState();
void OnLocationUpdate(double timestamp, float latitude, float longitude, float altitude,
                      float horizontalAccuracy, float verticalAccuracy);
void OnHeadingUpdate(float magnetic, float trueHeading, const MotionVector& raw, double timestamp,
                     int orientation);
void OnLocationFailure();
