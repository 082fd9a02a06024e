#pragma once
// A mouse as the fingers a person puts on the screen, in frame pixels:
//   - the left button is one finger: a click is a tap, a drag a one-finger drag;
//   - the left button pressed with Shift held is two fingers side by side that move together
//     (a two-finger drag) until the button is released;
//   - the wheel is two fingers either side of the pointer that spread (wheel away from the
//     person) or close (towards), lifted once the wheel has rested for a few refreshes (a pinch).
// A press while the wheel's fingers are down lifts them first; the wheel is ignored while a button
// is held. Finger IDs are 0 and 1. Main thread.
#include "Platform/Host/HostApplicationDelegate.h"

#include <vector>

class HostMouseGestures
{
  public:
    // Shown frames without a wheel step before the pinch's fingers are lifted.
    static constexpr int kPinchRestFrames = 6;

    // The frame the fingers stay on; the gap between two fingers is a quarter of its short side,
    // a wheel step a twentieth.
    void SetFrameSize(int width, int height);

    void Press(float x, float y, bool twoFingers);
    void Move(float x, float y);
    void Release(float x, float y);
    // Positive steps spread the fingers, negative ones close them.
    void Wheel(float x, float y, float steps);
    // Once per shown frame: the pinch moves by the steps since the last frame, or is lifted once
    // the wheel has rested. Steps wait for it, so the fingers land in one frame and move in the next.
    void Tick();
    // Every finger down is cancelled (the window lost the mouse).
    void Cancel();

    // The touches since the last call, in order.
    std::vector<HostTouch> TakeTouches();
    bool IsPinching() const { return m_Mode == kPinch; }
    int GetFingerCount() const { return m_Mode == kNone ? 0 : m_Mode == kOneFinger ? 1 : 2; }

  private:
    enum Mode
    {
        kNone,
        kOneFinger,
        kTwoFingers,
        kPinch,
    };
    void Emit(HostTouch::Phase phase, int id, float x, float y);
    // Both fingers at a centre and a gap, each kept on the frame.
    void EmitPair(HostTouch::Phase phase, float x, float y, float gap);
    void Lift(HostTouch::Phase phase);
    float Gap() const;
    float ClampX(float x) const;
    float ClampY(float y) const;

    std::vector<HostTouch> m_Touches;
    Mode m_Mode = kNone;
    int m_FrameWidth = 0;
    int m_FrameHeight = 0;
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_PinchGap = 0.0f;
    float m_PendingSteps = 0.0f;
    int m_RestFrames = 0;
};
