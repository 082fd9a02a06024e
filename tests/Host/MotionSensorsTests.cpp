/*
 * Feeds made-up readings to the host sensors and checks what the motion, controller and location
 * code passes on to the input manager and the state getters. Readings arrive by a push or a poll
 * and are turned into the content orientation on the way. The sensors, controllers and location
 * state are shared by the whole process, so the fixture stops and clears them before and after
 * each test, and the location test resets its state at both ends.
 */
#include "Classes/Vorna/MotionSensors.h"
#include "Classes/Vorna/ShellEnvironment.h"
#include "Platform/Sensors/HostSensors.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/KeyNames.h"
#include "Runtime/Services/TouchInput.h"

#include <gtest/gtest.h>

TEST(MotionSensors, VectorsAndHeadingsTurnWithTheContentOrientation)
{
    struct Row
    {
        const char* name;
        int orientation;
        MotionVector expected;
        float heading;
    };
    // A vector along x shows the turn: it ends up along y in landscape left, against y in
    // landscape right and against x upside down. Headings grow by 90, 180 or 270 degrees to match,
    // so 10 becomes 100, 190 or 280. An orientation outside 1 to 4 counts as portrait.
    const Row rows[] = {
        {"portrait", 1, {1.0f, 0.0f, 0.0f}, 10.0f},
        {"upside down", 2, {-1.0f, 0.0f, 0.0f}, 190.0f},
        {"landscape left", 3, {0.0f, 1.0f, 0.0f}, 100.0f},
        {"landscape right", 4, {0.0f, -1.0f, 0.0f}, 280.0f},
        {"unknown", 7, {1.0f, 0.0f, 0.0f}, 10.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const MotionVector turned = TurnIntoContentOrientation({1.0f, 0.0f, 0.0f}, row.orientation);
        EXPECT_FLOAT_EQ(turned.x, row.expected.x);
        EXPECT_FLOAT_EQ(turned.y, row.expected.y);
        EXPECT_FLOAT_EQ(TurnHeadingIntoContentOrientation(10.0f, row.orientation), row.heading);
    }
    // Upside down, the attitude turns half a turn about z.
    const MotionQuaternion identity;
    // A half turn about z has the sine of 90 degrees in z and the cosine in w, so the identity
    // becomes z = 1 and w = 0.
    const MotionQuaternion upsideDown = TurnAttitudeIntoContentOrientation(identity, 2);
    EXPECT_FLOAT_EQ(upsideDown.z, 1.0f);
    EXPECT_FLOAT_EQ(upsideDown.w, 0.0f);
    const MotionQuaternion portrait = TurnAttitudeIntoContentOrientation({0.1f, 0.2f, 0.3f, 0.9f}, 1);
    EXPECT_FLOAT_EQ(portrait.x, 0.1f);
    EXPECT_FLOAT_EQ(portrait.w, 0.9f);
}

namespace
{
class MotionSensorsInputTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        StopMotionSensors();
        GetHostSensors().GetControllers().clear();
        // The key names have to exist before Key can look up a button with StringToKey.
        InitKeyNames();
        m_Input = CreateObjectFromCode<InputManager>();
        // The polls are given no input manager, so it has to be in the manager table before the
        // first one.
        SetManagerInTable(kInputManagerSlot, m_Input);
        InitializeTouchSlots();
    }
    void TearDown() override
    {
        StopMotionSensors();
        SetGyroscopeStartSwitch(false);
        GetHostSensors().GetControllers().clear();
        ShutdownTouchInput();
        // The slot is emptied before the object is deleted, so the table never points at a deleted
        // manager.
        SetManagerInTable(kInputManagerSlot, nullptr);
        DeleteObjectAndUnpersist(m_Input);
    }
    bool Key(const char* name) const { return m_Input->GetKey(StringToKey(name)); }
    // The end of one frame and the next frame's controller poll.
    void NextFrame()
    {
        m_Input->ResetInputAfterFrame();
        PollGameControllers();
    }

    InputManager* m_Input = nullptr;
};
} // namespace

TEST_F(MotionSensorsInputTest, AccelerometerRunsAtThePlayerFrequencyAndStartsOnce)
{
    // A frequency of 0 leaves the accelerometer off.
    StartMotionSensors(0);
    EXPECT_FALSE(GetHostSensors().IsAccelerometerActive());
    StopMotionSensors();
    StartMotionSensors(60);
    ASSERT_TRUE(GetHostSensors().IsAccelerometerActive());
    EXPECT_DOUBLE_EQ(GetHostSensors().GetAccelerometerInterval(), 1.0 / 60.0);
    // Compared with an earlier reading and not with a fixed number, because the host sensors
    // outlive a single test and may have counted starts before.
    const int starts = GetHostSensors().GetAccelerometerStarts();
    StartMotionSensors(60);
    EXPECT_EQ(GetHostSensors().GetAccelerometerStarts(), starts);

    // Orientation 3 is landscape left, so the push along x is read back along y.
    SetMotionContentOrientation(3);
    GetHostSensors().PushAcceleration(1.0f, 0.0f, 0.0f, 0.5);
    const Vector3f acceleration = GetAcceleration();
    EXPECT_FLOAT_EQ(acceleration.x, 0.0f);
    EXPECT_FLOAT_EQ(acceleration.y, 1.0f);
    // The orientation outlasts the test, so portrait is put back for the tests that follow.
    SetMotionContentOrientation(1);
}

TEST_F(MotionSensorsInputTest, GyroscopeValuesReachTheInputOnlyWhenSwitchedOn)
{
    GetHostSensors().SetGyroRotationRate({1.0f, 2.0f, 3.0f});
    StartMotionSensors(0);
    // With the switch off, the poll leaves the rotation rate at zero and the attitude at the
    // identity, although the host sensor holds a rate.
    PollMotionSensors(1);
    EXPECT_FLOAT_EQ(GetDeviceMotionState().gyroRotationRate.x, 0.0f);
    EXPECT_FLOAT_EQ(GetDeviceMotionState().attitude.w, 1.0f);
    EXPECT_FALSE(IsGyroAvailable() && GetHostSensors().IsGyroActive());

    StopMotionSensors();
    // The switch is set while the sensors are stopped, and the start after it brings the gyroscope
    // up.
    SetGyroscopeStartSwitch(true);
    StartMotionSensors(0);
    EXPECT_TRUE(IsGyroAvailable());
    PollMotionSensors(4);
    // Orientation 4 turns (x, y) into (y, -x), so the rate (1, 2) becomes (2, -1).
    EXPECT_FLOAT_EQ(GetDeviceMotionState().gyroRotationRate.x, 2.0f);
    EXPECT_FLOAT_EQ(GetDeviceMotionState().gyroRotationRate.y, -1.0f);
}

TEST_F(MotionSensorsInputTest, ControllersReportAxesButtonsAndOnePollOfPause)
{
    LoadGameControllerFramework();
    HostGameController pad;
    pad.kind = HostGameController::kExtendedGamepad;
    pad.axes[HostGameController::kLeftStickY] = 0.5f;
    pad.buttons[HostGameController::kButtonA] = true;
    pad.buttons[HostGameController::kLeftTrigger] = true;
    GetHostSensors().GetControllers().push_back(pad);
    // The kind is left at its default, which makes this a standard gamepad. It gets the same
    // trigger as the first pad to show that the trigger is then ignored.
    HostGameController standard;
    standard.buttons[HostGameController::kLeftTrigger] = true;
    standard.axes[HostGameController::kDpadX] = 1.0f;
    GetHostSensors().GetControllers().push_back(standard);

    PollGameControllers();
    // Joysticks count from 1 in the order of the controller list. The stick's y axis changes sign
    // on the way, from 0.5 to -0.5.
    EXPECT_FLOAT_EQ(m_Input->GetJoystickPosition(1, 1), -0.5f);
    EXPECT_TRUE(Key("joystick 1 button 14"));
    EXPECT_TRUE(Key("joystick 1 button 10"));
    EXPECT_FALSE(Key("joystick 2 button 10")); // a standard gamepad has no triggers
    EXPECT_TRUE(Key("joystick 2 button 5"));   // d-pad right
    // The d-pad's x axis is reported twice, as a button above and as an axis here.
    EXPECT_FLOAT_EQ(m_Input->GetJoystickPosition(2, 0), 1.0f);
    EXPECT_FALSE(Key("joystick 1 button 0"));

    // Pause appears as button 0 for a single poll: it is down after the first NextFrame and up
    // again after the second without any release.
    ASSERT_TRUE(GetHostSensors().PressPause(0));
    NextFrame();
    EXPECT_TRUE(Key("joystick 1 button 0"));
    NextFrame();
    EXPECT_FALSE(Key("joystick 1 button 0"));
    // A second press before the poll cancels the first.
    GetHostSensors().PressPause(0);
    GetHostSensors().PressPause(0);
    NextFrame();
    EXPECT_FALSE(Key("joystick 1 button 0"));
    // Only two controllers are connected, so index 5 is refused.
    EXPECT_FALSE(GetHostSensors().PressPause(5));
}

// The status is 0 after a reset, 2 after an update and 3 after a failure, and location and heading
// each have their own.
TEST(MotionSensors, LocationUpdatesAndFailuresSetTheirStatus)
{
    ResetLocationState();
    EXPECT_EQ(GetLocationState().locationStatus, 0);
    EXPECT_DOUBLE_EQ(GetLocationState().distanceFilter, 500.0);
    OnLocationUpdate(12.0, 48.0f, 11.0f, 500.0f, 5.0f, 8.0f);
    EXPECT_EQ(GetLocationState().locationStatus, 2);
    EXPECT_FLOAT_EQ(GetLocationState().latitude, 48.0f);
    // The final argument turns the readings as landscape left does: 10 + 90 = 100 and 20 + 90 =
    // 110 for the headings, and the raw x of 1 moves to y while z stays at 0.5.
    OnHeadingUpdate(10.0f, 20.0f, {1.0f, 0.0f, 0.5f}, 13.0, 3);
    EXPECT_EQ(GetLocationState().headingStatus, 2);
    EXPECT_FLOAT_EQ(GetLocationState().magneticHeading, 100.0f);
    EXPECT_FLOAT_EQ(GetLocationState().trueHeading, 110.0f);
    EXPECT_FLOAT_EQ(GetLocationState().headingRaw.y, 1.0f);
    EXPECT_FLOAT_EQ(GetLocationState().headingRaw.z, 0.5f);
    // A single failure marks both the location and the heading as failed.
    OnLocationFailure();
    EXPECT_EQ(GetLocationState().locationStatus, 3);
    EXPECT_EQ(GetLocationState().headingStatus, 3);
    ResetLocationState();
}
