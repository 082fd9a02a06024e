/*
 * Checks that one ResetTouchInput call on the installed platform services clears the touches,
 * zeroes the acceleration and stops the orientation notifications. The test installs a fake touch
 * host and the services, feeds in one touch and one accelerometer sample, and then resets.
 */
#include "Classes/Vorna/EnginePlatformServices.h"
#include "Runtime/Services/TouchInput.h"

#include <gtest/gtest.h>

#include <span>

namespace
{
// One view of 320 by 480 points; counts the stops of the orientation notifications.
class PlatformServicesTouchHost : public ITouchInputHost
{
  public:
    TouchViewHandle GetMainVornaView() const override { return 1; }
    Vector2f GetViewSize(TouchViewHandle) const override { return Vector2f(320.0f, 480.0f); }
    Vector2f ConvertPoint(const Vector2f& point, TouchViewHandle, TouchViewHandle) const override
    {
        return point;
    }
    bool IsMultipleTouchEnabled() const override { return true; }
    void StopOrientationNotifications() override { ++orientationStops; }

    int orientationStops = 0;
};
} // namespace

TEST(EnginePlatformServices, TheShutdownResetsTouchesAccelerationAndOrientation)
{
    PlatformServicesTouchHost host;
    // Both setters return the previous object, which is put back at the end because the host and
    // the services are locals of this test.
    ITouchInputHost* previousHost = SetTouchInputHost(&host);
    EnginePlatformServices services;
    IPlatformServices* previous = SetPlatformServices(&services);
    InitializeTouchSlots();
    OnAccelerometerSample(0.5f, -1.0f, 0.25f, 1.0);
    const PlatformTouch touch{7, 1, kTouchBegan, 1, 0.0, Vector2f(10.0f, 20.0f), Vector2f(10.0f, 20.0f)};
    UpdateTouchSlots(std::span<const PlatformTouch>(&touch, 1), std::span<const PlatformTouch>(&touch, 1));
    AdvanceTouchFrame();
    // Proves that a touch was registered; without it, the zero count after the reset would show
    // nothing.
    ASSERT_EQ(GetTouchCount(), 1);

    GetPlatformServices().ResetTouchInput();
    EXPECT_EQ(GetTouchCount(), 0);
    const Vector3f acceleration = GetAcceleration();
    EXPECT_EQ(acceleration.x, 0.0f);
    EXPECT_EQ(acceleration.y, 0.0f);
    EXPECT_EQ(acceleration.z, 0.0f);
    EXPECT_EQ(host.orientationStops, 1);

    SetPlatformServices(previous);
    SetTouchInputHost(previousHost);
}
