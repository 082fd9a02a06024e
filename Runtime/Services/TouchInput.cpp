/*
 * Collects platform touches into a fixed table of slots and turns them into per-frame touch state
 * and emulated mouse input. UpdateTouchSlots writes into the frame being collected.
 * AdvanceTouchFrame closes that frame by settling phases and raising s_FrameCounter, and only then
 * do the touch readers see it; the mouse is derived in the same call. Slots, counter and motion
 * state are unlocked globals, while the acceleration sample has its own mutex because it arrives
 * on another thread.
 */
#include "Runtime/Services/TouchInput.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Seam.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Services/InputEventQueue.h"
#include "Runtime/Services/InputManager.h"
#include "Runtime/Services/ScreenManager.h"

#include <algorithm>
#include <cfloat>
#include <set>

namespace
{
// Treats the screen as one view with handle 1. The view size equals the screen size, so
// ConvertToScreen only flips y.
class DefaultTouchInputHost : public ITouchInputHost
{
  public:
    TouchViewHandle GetMainVornaView() const override { return 1; }
    Vector2f GetViewSize(TouchViewHandle) const override
    {
        ScreenManager* screen = GetScreenManagerPtr();
        if (!screen)
            return Vector2f(0.0f, 0.0f);
        return Vector2f(static_cast<float>(screen->GetWidth()), static_cast<float>(screen->GetHeight()));
    }
    Vector2f ConvertPoint(const Vector2f& point, TouchViewHandle, TouchViewHandle) const override
    {
        return point;
    }
    bool IsMultipleTouchEnabled() const override { return true; }
};

constinit Seam<ITouchInputHost, DefaultTouchInputHost> s_TouchInputHostSeam;

TouchSlot s_Slots[kTouchSlotCount];
// The number of the frame being collected. A slot with a lower frameStamp has had no update in it.
uint32_t s_FrameCounter = 1;
// A view is in at most one of these two sets, because SetViewTouchMode removes it from both before
// inserting.
std::set<TouchViewHandle> s_IgnoredViews;
std::set<TouchViewHandle> s_MainViewViews;

// State of the previous emulation pass, needed to find button changes and the mouse delta.
int s_PreviousActiveCount = 0;
Vector2f s_PreviousMean(0.0f, 0.0f);
bool s_PreviousPressed[2] = {false, false};

Mutex& AccelerationMutex()
{
    static Mutex s_Mutex;
    return s_Mutex;
}
Vector3f s_Acceleration;
DeviceMotionState s_Motion;

bool IsEndPhase(int32_t phase)
{
    return phase == kTouchEnded || phase == kTouchCanceled;
}

bool IsFinished(const TouchSlot& slot)
{
    // A deferred end counts too: such a touch is already missing from the platform's list and must
    // not be reported as stale.
    return IsEndPhase(slot.phase) || IsEndPhase(slot.pendingPhase);
}

bool IsVisible(const TouchSlot& slot)
{
    // Visible means stamped in the frame just closed. A slot stamped 5 shows while the counter is
    // 6. If it is updated again during frame 6, it is hidden until AdvanceTouchFrame raises the
    // counter to 7.
    return slot.touch != 0 && slot.frameStamp + 1 == s_FrameCounter;
}

void ResetSlots()
{
    for (int i = 0; i < kTouchSlotCount; ++i)
    {
        TouchSlot& slot = s_Slots[i];
        slot = TouchSlot();
        // The finger id is the slot index. Freeing a slot clears only its touch handle, so the
        // next touch to take the slot gets the same id.
        slot.fingerId = i;
        slot.phase = kTouchCanceled;
    }
}

void ClearAcceleration()
{
    Mutex::AutoLock lock(AccelerationMutex());
    s_Acceleration = Vector3f(0.0f, 0.0f, 0.0f);
}

Vector2f ScreenSize()
{
    ScreenManager* screen = GetScreenManagerPtr();
    if (!screen)
        return Vector2f(0.0f, 0.0f);
    return Vector2f(static_cast<float>(screen->GetWidth()), static_cast<float>(screen->GetHeight()));
}

// View points to screen pixels, y flipped. A view without a size maps points one to one.
Vector2f ConvertToScreen(const Vector2f& point, const Vector2f& viewSize, const Vector2f& screenSize)
{
    // Example: point (80, 120) in a 320 by 480 view on a 640 by 960 screen becomes x = 80 / 320 *
    // 640 = 160 and y = (1 - 0.25) * 960 = 720.
    const float w = viewSize.x > 0.0f ? viewSize.x : screenSize.x;
    const float h = viewSize.y > 0.0f ? viewSize.y : screenSize.y;
    if (w <= 0.0f || h <= 0.0f)
        return Vector2f(point.x, screenSize.y - point.y);
    return Vector2f(point.x / w * screenSize.x, (1.0f - point.y / h) * screenSize.y);
}

void RestartSlot(TouchSlot& slot, int32_t phase)
{
    // Clears what adds up within one frame. The timestamp, the position and the handle stay.
    slot.positionDelta = Vector2f(0.0f, 0.0f);
    slot.timeDelta = 0.0f;
    slot.tapCount = 0;
    slot.phase = phase;
    slot.pendingPhase = 0;
}

TouchSlot* FindSlot(TouchHandle touch, uint32_t frame)
{
    for (TouchSlot& slot : s_Slots)
    {
        // A slot whose touch has ended in this frame, or has an end waiting, is passed over. If
        // the platform uses the handle again at once, the new touch gets a slot of its own and the
        // end is kept.
        if (slot.touch != touch || IsEndPhase(slot.pendingPhase))
            continue;
        if (slot.frameStamp >= frame && IsEndPhase(slot.phase))
            continue;
        return &slot;
    }
    // No live slot holds the handle, so the first free one is claimed. Null means the table is
    // full.
    for (TouchSlot& slot : s_Slots)
    {
        if (slot.touch == 0)
        {
            slot.touch = touch;
            return &slot;
        }
    }
    return nullptr;
}

void UpdateSlot(TouchSlot& slot, const PlatformTouch& t, uint32_t frame)
{
    // One touch may report several times in a frame. The first report restarts the per-frame
    // values and later ones merge: movement adds up, began is not replaced by moved, and an end
    // after began is deferred.
    const int32_t p = t.phase;
    if (p == kTouchBegan)
    {
        // Set before the time delta is computed below, so a new touch does not count time from the
        // slot's previous user.
        slot.lastTimestamp = static_cast<float>(t.timestamp);
        RestartSlot(slot, p);
    }
    else if (slot.frameStamp < frame)
        RestartSlot(slot, p);
    else if (IsEndPhase(p))
    {
        // A touch that began in this frame shows began now and its end next frame.
        if (slot.phase == kTouchBegan)
            slot.pendingPhase = p;
        else
            slot.phase = p;
    }
    else if (p == kTouchMoved && slot.phase == kTouchStationary)
        slot.phase = kTouchMoved;

    ITouchInputHost& host = GetTouchInputHost();
    // Touches of views in s_MainViewViews are converted to the main view first; others are scaled
    // by the size of their own view.
    const TouchViewHandle reference = s_MainViewViews.count(t.view) ? host.GetMainVornaView() : t.view;
    const Vector2f location =
        reference == t.view ? t.location : host.ConvertPoint(t.location, t.view, reference);
    const Vector2f previous =
        reference == t.view ? t.previousLocation : host.ConvertPoint(t.previousLocation, t.view, reference);
    const Vector2f viewSize = host.GetViewSize(reference);
    const Vector2f screenSize = ScreenSize();
    const Vector2f now = ConvertToScreen(location, viewSize, screenSize);
    const Vector2f before = ConvertToScreen(previous, viewSize, screenSize);
    slot.rawPosition = location;
    slot.position = now;
    // Both points are converted before the subtraction, so the delta is in screen pixels with y
    // flipped. Two reports of 3 and 4 pixels in one frame add up to 7.
    slot.positionDelta = slot.positionDelta + (now - before);
    slot.tapCount = t.tapCount;

    slot.timeDelta += std::max(0.0f, static_cast<float>(t.timestamp - slot.lastTimestamp));
    // Stamped only after the phase was chosen, since that choice compares the old stamp with the
    // frame.
    slot.frameStamp = frame;
    slot.timeDelta = std::max(0.0f, slot.timeDelta);
    slot.lastTimestamp = std::max(0.0f, static_cast<float>(t.timestamp));
}

InputEvent InitMouseEventFromInputState(const InputManager& input, float screenHeight)
{
    InputEvent event;
    const Vector2f& position = input.GetMousePosition();
    const Vector3f& delta = input.GetMouseDelta();
    // The mouse position counts y from the bottom and events count it from the top: 720 on a 960
    // pixel screen becomes 240.
    event.mousePosition = Vector2f(position.x, screenHeight - position.y);
    event.delta = Vector2f(delta.x, delta.y);
    event.pressure = 1.0f;
    int clicks = 1;
    const int active = GetActiveTouchCount();
    Touch touch;
    // Takes the highest tap count found, and at least 1 when no touch supplies one.
    for (int i = 0; i < active; ++i)
        if (GetTouchByIndex(i, touch))
            clicks = std::max(clicks, touch.tapCount);
    event.clickCount = clicks;
    return event;
}
} // namespace

ITouchInputHost* SetTouchInputHost(ITouchInputHost* host)
{
    return s_TouchInputHostSeam.Set(host);
}

ITouchInputHost& GetTouchInputHost()
{
    return s_TouchInputHostSeam.Get();
}

void InitializeTouchSlots()
{
    s_FrameCounter = 1;
    ResetSlots();
    // Clearing the previous state keeps the first frame from sending releases for buttons held
    // before. The view touch modes are kept.
    s_PreviousActiveCount = 0;
    s_PreviousMean = Vector2f(0.0f, 0.0f);
    s_PreviousPressed[0] = s_PreviousPressed[1] = false;
    ClearAcceleration();
}

void ShutdownTouchInput()
{
    ResetSlots();
    ClearAcceleration();
    GetTouchInputHost().StopOrientationNotifications();
}

void UpdateTouchSlots(std::span<const PlatformTouch> changed, std::span<const PlatformTouch> all)
{
    const uint32_t frame = s_FrameCounter;
    // Ends shown in an earlier frame free their slots.
    for (TouchSlot& slot : s_Slots)
        if (slot.frameStamp < frame && slot.touch != 0 && IsEndPhase(slot.phase))
            slot.touch = 0;

    // Changes are applied before the comparison with the full list, so ends reported now are
    // already known there.
    for (const PlatformTouch& t : changed)
    {
        // Handle 0 marks a free slot, so a touch carrying it cannot be stored.
        if (t.handle == 0 || s_IgnoredViews.count(t.view))
            continue;
        // More fingers than slots: the touch is dropped.
        if (TouchSlot* slot = FindSlot(t.handle, frame))
            UpdateSlot(*slot, t, frame);
    }

    for (TouchSlot& slot : s_Slots)
    {
        if (slot.touch == 0 || IsFinished(slot))
            continue;
        const bool listed = std::any_of(all.begin(), all.end(),
                                        [&](const PlatformTouch& t) { return t.handle == slot.touch; });
        if (!listed)
        {
            // The stamp is left alone. Once it is older than the frame counter, UpdateTouchSlots
            // frees the slot.
            slot.phase = kTouchCanceled;
            ErrorString("Stale touch detected!");
        }
    }
}

void AdvanceTouchFrame()
{
    const uint32_t frame = s_FrameCounter;
    for (TouchSlot& slot : s_Slots)
    {
        // Completes a tap that began and ended within one frame. Closed in frame 5, it shows as
        // began; closing frame 6 shows the end, and the update in frame 7 frees the slot.
        if (slot.frameStamp < frame && slot.touch != 0 && !IsEndPhase(slot.phase) &&
            IsEndPhase(slot.pendingPhase))
        {
            slot.phase = slot.pendingPhase;
            slot.pendingPhase = 0;
            slot.positionDelta = Vector2f(0.0f, 0.0f);
            slot.frameStamp = frame;
        }
    }
    // Must follow the loop above. Run first, it would stamp slots with a waiting end as stationary
    // for this frame, and the test for older stamps would then never let the end through.
    for (TouchSlot& slot : s_Slots)
    {
        if (slot.frameStamp < frame && slot.touch != 0 && !IsEndPhase(slot.phase))
        {
            slot.phase = kTouchStationary;
            slot.positionDelta = Vector2f(0.0f, 0.0f);
            slot.frameStamp = frame;
        }
    }
    // Raised before the mouse emulation, which reads touches through IsVisible and needs the frame
    // just closed.
    s_FrameCounter = frame + 1;
    EmulateMouseFromTouches();
    GetTouchInputHost().PollGameControllers();
}

void EmulateMouseFromTouches()
{
    InputManager* input = GetInputManagerPtr();
    if (!input)
        return;
    const int active = GetActiveTouchCount();
    bool pressed[3];
    for (int i = 0; i < 3; ++i)
    {
        // The number of active touches decides the buttons: two touches hold buttons 0 and 1,
        // whichever fingers they are.
        pressed[i] = i < active;
        // Including the previous count sends the release once. With no touch now or before, the
        // key is left alone, so a button state set elsewhere is not overwritten.
        if (input->GetMouseButtonsFromTouches() && (i < active || i < s_PreviousActiveCount))
            input->SetKeyState(kFirstMouseButtonKey + i, pressed[i]);
    }
    s_PreviousActiveCount = active;

    // Unlike the active count, this includes touches that ended in the frame, so the pointer still
    // follows them on release. With none visible, the previous mean is kept.
    const int visible = GetTouchCount();
    if (visible > 0)
    {
        Vector2f sum(0.0f, 0.0f);
        Touch touch;
        for (int i = 0; i < visible; ++i)
            if (GetTouchByIndex(i, touch))
                sum = sum + touch.position;
        const Vector2f mean(sum.x / static_cast<float>(visible), sum.y / static_cast<float>(visible));
        input->SetMousePosition(mean);
        // The delta follows the mean, so a change in the number of fingers also moves it. A touch
        // at (100, 100) joined by one at (300, 100) gives a mean of (200, 100) and a delta of 100
        // in x.
        input->SetMouseDelta(Vector3f(mean.x - s_PreviousMean.x, mean.y - s_PreviousMean.y, 0.0f));
        s_PreviousMean = mean;
    }

    const float screenHeight = ScreenSize().y;
    InputEventQueue& queue = GetInputEventQueue();
    const Vector3f& delta = input->GetMouseDelta();
    // A squared length, so the limit is a movement of 0.001. The move is queued before the button
    // events below, which puts the pointer in place before a press arrives.
    if (delta.x * delta.x + delta.y * delta.y + delta.z * delta.z > 0.000001f)
    {
        InputEvent event = InitMouseEventFromInputState(*input, screenHeight);
        event.type = kInputEventMouseMove;
        event.button = 0;
        // A drag needs the button held in both frames; a press in this frame still counts as a
        // move. When both buttons are held, button 1 is reported.
        if (pressed[0] && s_PreviousPressed[0])
            event.type = kInputEventMouseDrag;
        if (pressed[1] && s_PreviousPressed[1])
        {
            event.type = kInputEventMouseDrag;
            event.button = 1;
        }
        queue.Push(event);
    }
    for (int button = 0; button < 2; ++button)
    {
        // Only changes produce events, and the stored state is updated button by button after its
        // events are queued.
        if (pressed[button] == s_PreviousPressed[button])
            continue;
        InputEvent event = InitMouseEventFromInputState(*input, screenHeight);
        event.type = pressed[button] ? kInputEventMouseDown : kInputEventMouseUp;
        event.button = button;
        queue.Push(event);
        if (!pressed[button])
        {
            // A release also reports the pointer gone, far outside every control.
            InputEvent gone;
            gone.type = kInputEventMouseUp;
            gone.mousePosition = Vector2f(FLT_MAX, FLT_MAX);
            queue.Push(gone);
        }
        s_PreviousPressed[button] = pressed[button];
    }
}

int GetTouchCount()
{
    int count = 0;
    for (const TouchSlot& slot : s_Slots)
        if (IsVisible(slot))
            ++count;
    return count;
}

bool GetTouchByIndex(int index, Touch& out)
{
    int visible = 0;
    for (const TouchSlot& slot : s_Slots)
    {
        if (!IsVisible(slot))
            continue;
        // The index counts visible slots and is not the finger id: with slots 0 and 2 visible,
        // index 1 gives slot 2. When there is no such touch, out is left unchanged.
        if (visible == index)
        {
            out = static_cast<const Touch&>(slot);
            return true;
        }
        ++visible;
    }
    return false;
}

int GetActiveTouchCount()
{
    int count = 0;
    // Looks at the shown phase only, so a tap with its end still waiting counts as active and
    // yields a mouse press. The frame stamp plays no part.
    for (const TouchSlot& slot : s_Slots)
        if (slot.touch != 0 && !IsEndPhase(slot.phase))
            ++count;
    return count;
}

bool IsMultiTouchEnabled()
{
    return GetTouchInputHost().IsMultipleTouchEnabled();
}

uint32_t GetInputFrameCounter()
{
    return s_FrameCounter;
}

const TouchSlot& GetTouchSlot(int index)
{
    Assert(index >= 0 && index < kTouchSlotCount);
    return s_Slots[index];
}

void SetViewTouchMode(TouchViewHandle view, int mode)
{
    // Clears the earlier mode first. A mode other than 0 or 1 therefore returns the view to the
    // default handling.
    RemoveViewTouchMode(view);
    if (mode == 0)
        s_IgnoredViews.insert(view);
    else if (mode == 1)
        s_MainViewViews.insert(view);
}

void RemoveViewTouchMode(TouchViewHandle view)
{
    s_IgnoredViews.erase(view);
    s_MainViewViews.erase(view);
}

void OnAccelerometerSample(float x, float y, float z, double timestamp)
{
    QueueAccelerationSample(x, y, z, timestamp);
}

void QueueAccelerationSample(float x, float y, float z, double)
{
    // Only the newest sample is kept: each call overwrites the one before, and the timestamp is
    // not stored.
    Mutex::AutoLock lock(AccelerationMutex());
    s_Acceleration = Vector3f(x, y, z);
}

Vector3f GetAcceleration()
{
    // The sample arrives on another thread: read it under the same lock, never torn.
    Mutex::AutoLock lock(AccelerationMutex());
    return s_Acceleration;
}

void SetGyroRotationRate(float x, float y, float z)
{
    // The motion setters take no lock, unlike the acceleration, so they belong on the thread that
    // reads GetDeviceMotionState.
    s_Motion.gyroRotationRate = Vector3f(x, y, z);
}
void SetDeviceRotationRate(float x, float y, float z)
{
    s_Motion.rotationRate = Vector3f(x, y, z);
}
void SetUserAcceleration(float x, float y, float z)
{
    s_Motion.userAcceleration = Vector3f(x, y, z);
}
void SetGravity(float x, float y, float z)
{
    s_Motion.gravity = Vector3f(x, y, z);
}
void SetAttitude(float x, float y, float z, float w)
{
    s_Motion.attitude = Quaternionf(x, y, z, w);
}
const DeviceMotionState& GetDeviceMotionState()
{
    // Refers to the live state, so a reference kept by the caller changes with the next setter
    // call.
    return s_Motion;
}

void SetJoystickAxisValue(int row, int column, float value)
{
    // Without an input manager the value is dropped, not kept for later.
    if (InputManager* input = GetInputManagerPtr())
        input->SetJoystickPosition(row, column, value);
}

void SetControllerKeyState(int keyCode, bool down)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetKeyState(keyCode, down);
}

int ControllerKeyCode(const char* name)
{
    // A null name gives key 0 without reaching StringToKey.
    return name ? StringToKey(name) : 0;
}
