/*
 * Turns sensor readings from the device's frame into the content orientation and hands them to the
 * input layer. Acceleration is pushed by a host callback that reads the orientation from an
 * atomic, while gyroscope and device motion are pulled by PollMotionSensors with the orientation
 * passed as an argument, so a caller must keep the two in agreement. Controllers are polled
 * separately and become joystick axes and key states. Location and heading events are written to
 * one shared state that callers read by reference.
 */
#include "Classes/Vorna/MotionSensors.h"

#include "Classes/Vorna/ShellEnvironment.h"
#include "Platform/Sensors/HostSensors.h"
#include "Runtime/Services/TouchInput.h"

#include <atomic>
#include <cmath>
#include <cstdio>

namespace
{
// Read only when StartMotionSensors runs; changing it later neither starts nor stops updates by
// itself.
bool s_GyroscopeStartSwitch = false;
// True from StartMotionSensors until StopMotionSensors. It keeps the accelerometer from being
// started twice and tells the poll whether to ask the host for values.
bool s_MotionManagerMade = false;
// Written by the main thread, read by the accelerometer handler on any thread.
std::atomic<int> s_MotionContentOrientation{1};
// One byte per controller index 0..3, toggled by the pause handler and cleared by the poll.
bool s_ControllerPauseFlags[4] = {};
LocationState s_LocationState;

// Unit quaternions about the z axis, so multiplying by one turns an attitude without changing its
// length.
constexpr MotionQuaternion kUpsideDownQuaternion = {0.0f, 0.0f, 1.0f, 0.0f};
constexpr MotionQuaternion kLandscapeLeftQuaternion = {0.0f, 0.0f, 0.70710677f, -0.70710677f};
constexpr MotionQuaternion kLandscapeRightQuaternion = {0.0f, 0.0f, -0.70710677f, -0.70710677f};

MotionVector ToMotionVector(const HostVector3& v)
{
    return {v.x, v.y, v.z};
}

// Each button is reported under two names, one for the given joystick and one without a joystick
// number: joystick 1, button 14 sets both "joystick 1 button 14" and "joystick button 14". The
// longest text two ints can give is 39 characters, which fits the buffer.
void ReportControllerButton(int joystick, int button, bool pressed)
{
    char name[48];
    std::snprintf(name, sizeof(name), "joystick %d button %d", joystick, button);
    SetControllerKeyState(ControllerKeyCode(name), pressed);
    std::snprintf(name, sizeof(name), "joystick button %d", button);
    SetControllerKeyState(ControllerKeyCode(name), pressed);
}
} // namespace

// Quarter and half turns about z, done by swapping and negating x and y, so z and the length are
// kept. For example (0, -1, 0) becomes (0, 1, 0) in orientation 2, (1, 0, 0) in 3 and (-1, 0, 0)
// in 4. Other values, 1 among them, return the vector as it came.
MotionVector TurnIntoContentOrientation(const MotionVector& v, int orientation)
{
    switch (orientation)
    {
    case 2:
        return {-v.x, -v.y, v.z};
    case 3:
        return {-v.y, v.x, v.z};
    case 4:
        return {v.y, -v.x, v.z};
    default:
        return v;
    }
}

float TurnHeadingIntoContentOrientation(float heading, int orientation)
{
    const float offset = orientation == 2   ? -180.0f
                         : orientation == 3 ? -270.0f
                         : orientation == 4 ? -90.0f
                                            : 0.0f;
    // fmod keeps the sign of its first argument, so 360 is added to keep the sum positive for
    // headings from 0 up. Heading 90 in orientation 3 gives 90 + 360 - 270 = 180; in orientation 4
    // it gives 360, which wraps to 0.
    return std::fmod(heading + 360.0f + offset, 360.0f);
}

MotionQuaternion TurnAttitudeIntoContentOrientation(const MotionQuaternion& a, int orientation)
{
    const MotionQuaternion* q = orientation == 2   ? &kUpsideDownQuaternion
                                : orientation == 3 ? &kLandscapeLeftQuaternion
                                : orientation == 4 ? &kLandscapeRightQuaternion
                                                   : nullptr;
    // The order of the factors matters, since quaternion products do not commute. An identity
    // attitude (0, 0, 0, 1) comes out as q itself.
    if (q == nullptr)
        return a;
    // Hamilton product a x q.
    return {
        a.w * q->x + a.x * q->w + a.y * q->z - a.z * q->y, a.w * q->y - a.x * q->z + a.y * q->w + a.z * q->x,
        a.w * q->z + a.x * q->y - a.y * q->x + a.z * q->w, a.w * q->w - a.x * q->x - a.y * q->y - a.z * q->z};
}

void SetGyroscopeStartSwitch(bool on)
{
    s_GyroscopeStartSwitch = on;
}

void SetMotionContentOrientation(int orientation)
{
    s_MotionContentOrientation.store(orientation);
}

void StartMotionSensors(int accelerometerFrequency)
{
    HostSensors& sensors = GetHostSensors();
    // Taken before the flag is set, so it is true just for the first call after a stop. Later
    // calls can still start gyroscope and device motion, but not the accelerometer.
    const bool madeNow = !s_MotionManagerMade;
    s_MotionManagerMade = true;
    if (s_GyroscopeStartSwitch)
    {
        if (sensors.HasGyroscope())
            sensors.StartGyroUpdates(0.0);
        if (sensors.HasDeviceMotion())
            sensors.StartDeviceMotionUpdates(0.0);
    }
    if (madeNow && sensors.HasAccelerometer() && accelerometerFrequency > 0)
    {
        // The frequency is in samples per second and the host takes an interval: 60 becomes about
        // 0.0167 seconds. The test for a positive frequency above also prevents a division by
        // zero.
        sensors.StartAccelerometerUpdates(1.0 / accelerometerFrequency,
                                          [](float x, float y, float z, double time)
                                          {
                                              // The orientation is loaded for each sample, so a
                                              // rotation of the view applies from the next sample
                                              // on without a restart.
                                              const MotionVector turned = TurnIntoContentOrientation(
                                                  {x, y, z}, s_MotionContentOrientation.load());
                                              QueueAccelerationSample(turned.x, turned.y, turned.z, time);
                                          });
    }
}

void StopMotionSensors()
{
    GetHostSensors().StopAll();
    // Cleared so that the next StartMotionSensors may start the accelerometer again.
    s_MotionManagerMade = false;
}

void PollMotionSensors(int orientation)
{
    // Before a start and after a stop these keep their default values and are still sent below, so
    // the input manager does not hold on to old readings.
    MotionVector gyro;
    HostDeviceMotion motion;
    if (s_MotionManagerMade)
    {
        gyro = ToMotionVector(GetHostSensors().GetGyroRotationRate());
        motion = GetHostSensors().GetDeviceMotion();
    }
    const MotionVector rate = TurnIntoContentOrientation(gyro, orientation);
    SetGyroRotationRate(rate.x, rate.y, rate.z);
    // Rotation rate from device motion is reported apart from the gyroscope's own rate above; the
    // two come from different host calls.
    const MotionVector unbiased =
        TurnIntoContentOrientation(ToMotionVector(motion.rotationRate), orientation);
    SetDeviceRotationRate(unbiased.x, unbiased.y, unbiased.z);
    const MotionVector user =
        TurnIntoContentOrientation(ToMotionVector(motion.userAcceleration), orientation);
    SetUserAcceleration(user.x, user.y, user.z);
    const MotionVector gravity = TurnIntoContentOrientation(ToMotionVector(motion.gravity), orientation);
    SetGravity(gravity.x, gravity.y, gravity.z);
    const MotionQuaternion attitude = TurnAttitudeIntoContentOrientation(
        {motion.attitude[0], motion.attitude[1], motion.attitude[2], motion.attitude[3]}, orientation);
    SetAttitude(attitude.x, attitude.y, attitude.z, attitude.w);
}

void PollGameControllers()
{
    const GCController* controllerClass = GetGameControllerClass();
    // Without game-controller support loaded there is no class object, and the poll leaves the
    // joystick state as it is.
    if (!controllerClass)
        return;
    std::vector<HostGameController>& controllers = controllerClass->controllers();
    for (size_t index = 0; index < controllers.size(); ++index)
    {
        HostGameController& controller = controllers[index];
        // Joystick numbers start at 1, so the controller at index 0 is joystick 1.
        const int joystick = static_cast<int>(index) + 1;
        // Set only when the controller has no handler yet, so repeated polls do not replace it.
        // The index is captured by value because the handler outlives this loop.
        if (!controller.pauseHandler)
            controller.pauseHandler = [index]
            {
                if (index < 4)
                    s_ControllerPauseFlags[index] = !s_ControllerPauseFlags[index];
            };
        const auto& axes = controller.axes;
        const auto& buttons = controller.buttons;
        const bool extended = controller.kind == HostGameController::kExtendedGamepad;
        const float dpadX = axes[HostGameController::kDpadX];
        const float dpadY = axes[HostGameController::kDpadY];
        if (extended)
        {
            SetJoystickAxisValue(joystick, 0, axes[HostGameController::kLeftStickX]);
            // The y axes are negated: a stick value of 1 is reported as -1. The same holds for the
            // pad's y below.
            SetJoystickAxisValue(joystick, 1, -axes[HostGameController::kLeftStickY]);
            SetJoystickAxisValue(joystick, 2, axes[HostGameController::kRightStickX]);
            SetJoystickAxisValue(joystick, 3, -axes[HostGameController::kRightStickY]);
        }
        else
        {
            // A controller that is not extended has its directional pad reported on axes 0 and 1,
            // where an extended one has its left stick.
            SetJoystickAxisValue(joystick, 0, dpadX);
            SetJoystickAxisValue(joystick, 1, -dpadY);
        }
        // The pad is also reported as four buttons for both kinds. The strict comparisons leave
        // opposite directions released when the axis is 0.
        ReportControllerButton(joystick, 4, dpadY > 0.0f);
        ReportControllerButton(joystick, 5, dpadX > 0.0f);
        ReportControllerButton(joystick, 6, dpadY < 0.0f);
        ReportControllerButton(joystick, 7, dpadX < 0.0f);
        ReportControllerButton(joystick, 14, buttons[HostGameController::kButtonA]);
        ReportControllerButton(joystick, 13, buttons[HostGameController::kButtonB]);
        ReportControllerButton(joystick, 12, buttons[HostGameController::kButtonY]);
        ReportControllerButton(joystick, 15, buttons[HostGameController::kButtonX]);
        ReportControllerButton(joystick, 8, buttons[HostGameController::kLeftShoulder]);
        ReportControllerButton(joystick, 9, buttons[HostGameController::kRightShoulder]);
        if (extended)
        {
            ReportControllerButton(joystick, 10, buttons[HostGameController::kLeftTrigger]);
            ReportControllerButton(joystick, 11, buttons[HostGameController::kRightTrigger]);
        }
        // A pause press is button 0 held for one poll.
        const bool paused = index < 4 && s_ControllerPauseFlags[index];
        ReportControllerButton(joystick, 0, paused);
        if (index < 4)
            s_ControllerPauseFlags[index] = false;
    }
}

bool IsGyroAvailable()
{
    // Needs a start as well as the hardware; the gyroscope switch plays no part in the answer.
    return s_MotionManagerMade && GetHostSensors().HasGyroscope();
}

LocationState& GetLocationState()
{
    return s_LocationState;
}

void ResetLocationState()
{
    // The whole state is replaced, so the desired accuracy and distance filter return to 1000 and
    // 500 too.
    s_LocationState = LocationState();
}

void OnLocationUpdate(double timestamp, float latitude, float longitude, float altitude,
                      float horizontalAccuracy, float verticalAccuracy)
{
    s_LocationState.locationStatus = 2;
    s_LocationState.timestamp = timestamp;
    s_LocationState.latitude = latitude;
    s_LocationState.longitude = longitude;
    s_LocationState.altitude = altitude;
    s_LocationState.horizontalAccuracy = horizontalAccuracy;
    s_LocationState.verticalAccuracy = verticalAccuracy;
}

void OnHeadingUpdate(float magnetic, float trueHeading, const MotionVector& raw, double timestamp,
                     int orientation)
{
    s_LocationState.headingStatus = 2;
    // Only x and y depend on the orientation; z is left out of the turn and put back unchanged on
    // the next line.
    const MotionVector turned = TurnIntoContentOrientation({raw.x, raw.y, 0.0f}, orientation);
    s_LocationState.headingRaw = {turned.x, turned.y, raw.z};
    s_LocationState.magneticHeading = TurnHeadingIntoContentOrientation(magnetic, orientation);
    s_LocationState.trueHeading = TurnHeadingIntoContentOrientation(trueHeading, orientation);
    s_LocationState.headingTimestamp = timestamp;
}

void OnLocationFailure()
{
    // The status fields alone change, so the last position and heading remain readable after a
    // failure.
    s_LocationState.locationStatus = 3;
    s_LocationState.headingStatus = 3;
}
