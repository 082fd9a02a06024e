#pragma once

// The engine's touch model: 16 touch slots advanced once per frame by an input-frame counter,
// the mouse emulated from them (mouse-button keys, position and delta in the input manager,
// mouse events in the event queue), the latest accelerometer sample and device-motion values,
// and the per-view touch modes of views laid over the engine view.
//
// Frame protocol: the shell calls UpdateTouchSlots from its touch callbacks; ProcessFrameInput
// calls AdvanceTouchFrame once before the loop step. A touch that began and ended between two
// frames is seen as began in the first and as ended in the next; an ended touch is seen in
// exactly one frame. Main thread, except OnAccelerometerSample.

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"

#include <cstdint>
#include <span>

// A platform touch or view, by the host's handle; 0 is none.
typedef uintptr_t TouchHandle;
typedef uintptr_t TouchViewHandle;

enum TouchPhase : int32_t
{
    kTouchBegan = 0,
    kTouchMoved = 1,
    kTouchStationary = 2,
    kTouchEnded = 3,
    kTouchCanceled = 4,
};

enum : int
{
    kTouchSlotCount = 16,
};

// A touch as the platform reports it in one callback.
struct PlatformTouch
{
    TouchHandle handle;
    // The view the touch is in.
    TouchViewHandle view;
    int32_t phase;
    int32_t tapCount;
    // Seconds.
    double timestamp;
    // In the touch's view, in points, origin top left.
    Vector2f location;
    Vector2f previousLocation;
};

// The managed Touch value: the first 40 bytes of a slot.
struct Touch
{
    int32_t fingerId;
    // Screen pixels, origin bottom left.
    Vector2f position;
    // In the reference view, points, origin top left.
    Vector2f rawPosition;
    Vector2f positionDelta;
    float timeDelta;
    int32_t tapCount;
    int32_t phase;
};
static_assert(sizeof(Touch) == 40, "Touch is shared with managed code");

struct TouchSlot : Touch
{
    // The touch this slot follows; 0 means the slot is free.
    TouchHandle touch;
    uint32_t frameStamp;
    float lastTimestamp;
    // An end phase held back to the next frame, else 0.
    int32_t pendingPhase;
};

// What the touch model needs of the platform's views. The default host has one main view (1)
// as large as the rendering size, and every view measures in the main view's points.
class ITouchInputHost
{
  public:
    virtual ~ITouchInputHost() = default;
    virtual TouchViewHandle GetMainVornaView() const = 0;
    // The view's bounds size in points.
    virtual Vector2f GetViewSize(TouchViewHandle view) const = 0;
    // A point of one view in another's coordinates.
    virtual Vector2f ConvertPoint(const Vector2f& point, TouchViewHandle from, TouchViewHandle to) const = 0;
    virtual bool IsMultipleTouchEnabled() const = 0;
    // Run by AdvanceTouchFrame after the mouse emulation.
    virtual void PollGameControllers() {}
    // Shutdown stops the device's orientation notifications.
    virtual void StopOrientationNotifications() {}
};
// Installs a host (null puts the default host back); returns the previous one (null for the
// default). The host must outlive its installation.
ITouchInputHost* SetTouchInputHost(ITouchInputHost* host);
ITouchInputHost& GetTouchInputHost();

void InitializeTouchSlots();
void ShutdownTouchInput();
// From each touch callback: the callback's changed touches and all touches of the event.
void UpdateTouchSlots(std::span<const PlatformTouch> changed, std::span<const PlatformTouch> all);
void AdvanceTouchFrame();
void EmulateMouseFromTouches();

// Slots visible in the current frame.
int GetTouchCount();
// Copies the index-th visible slot; false when there are not that many.
bool GetTouchByIndex(int index, Touch& out);
// Slots in use that have not ended, whatever their frame.
int GetActiveTouchCount();
bool IsMultiTouchEnabled();
uint32_t GetInputFrameCounter();
const TouchSlot& GetTouchSlot(int index);

// 0 ignores the view's touches, 1 measures them in the main view; other modes clear it.
void SetViewTouchMode(TouchViewHandle view, int mode);
void RemoveViewTouchMode(TouchViewHandle view);

// The accelerometer's handler; any thread.
void OnAccelerometerSample(float x, float y, float z, double timestamp);
void QueueAccelerationSample(float x, float y, float z, double timestamp);
// The latest sample (units of gravity).
Vector3f GetAcceleration();

struct DeviceMotionState
{
    Vector3f gyroRotationRate;
    Vector3f rotationRate;
    Vector3f userAcceleration;
    Vector3f gravity;
    Quaternionf attitude;
};
void SetGyroRotationRate(float x, float y, float z);
void SetDeviceRotationRate(float x, float y, float z);
void SetUserAcceleration(float x, float y, float z);
void SetGravity(float x, float y, float z);
void SetAttitude(float x, float y, float z, float w);
const DeviceMotionState& GetDeviceMotionState();

// Game-controller glue: forwards to the input manager (ignored while there is none).
void SetJoystickAxisValue(int row, int column, float value);
void SetControllerKeyState(int keyCode, bool down);
int ControllerKeyCode(const char* name);
