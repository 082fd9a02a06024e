/*
 * Turns mouse input into queued touches through a small state machine in which one gesture is
 * active at a time. Press and Wheel start a gesture, Move and Tick advance it, and Lift ends it
 * whichever way it finishes. The touches collect in order until TakeTouches empties the queue. The
 * frame size should be set first, because the gap, the wheel step and the clamping derive from it.
 */
#include "Platform/Host/HostMouseGestures.h"

#include <algorithm>

void HostMouseGestures::SetFrameSize(int width, int height)
{
    m_FrameWidth = width;
    m_FrameHeight = height;
}

float HostMouseGestures::Gap() const
{
    // A 640 x 480 frame gives 480 / 4 = 120; the floor of 2 keeps the two fingers apart on a tiny
    // or unset frame.
    return std::max(2.0f, (float)std::min(m_FrameWidth, m_FrameHeight) / 4.0f);
}

float HostMouseGestures::ClampX(float x) const
{
    return m_FrameWidth > 0 ? std::clamp(x, 0.0f, (float)m_FrameWidth - 0.5f) : x;
}

float HostMouseGestures::ClampY(float y) const
{
    return m_FrameHeight > 0 ? std::clamp(y, 0.0f, (float)m_FrameHeight - 0.5f) : y;
}

void HostMouseGestures::Emit(HostTouch::Phase phase, int id, float x, float y)
{
    HostTouch touch;
    touch.phase = phase;
    touch.id = id;
    touch.x = ClampX(x);
    touch.y = ClampY(y);
    m_Touches.push_back(touch);
}

void HostMouseGestures::EmitPair(HostTouch::Phase phase, float x, float y, float gap)
{
    // Each finger is clamped on its own in Emit, so near an edge the pair ends up closer together
    // than the gap.
    Emit(phase, 0, x - gap / 2.0f, y);
    Emit(phase, 1, x + gap / 2.0f, y);
}

void HostMouseGestures::Lift(HostTouch::Phase phase)
{
    switch (m_Mode)
    {
    case kNone:
        return;
    case kOneFinger:
        Emit(phase, 0, m_X, m_Y);
        break;
    case kTwoFingers:
        EmitPair(phase, m_X, m_Y, Gap());
        break;
    case kPinch:
        // The pinch has its own gap because the wheel has changed it since the fingers landed.
        EmitPair(phase, m_X, m_Y, m_PinchGap);
        break;
    }
    m_Mode = kNone;
    m_PendingSteps = 0.0f;
}

void HostMouseGestures::Press(float x, float y, bool twoFingers)
{
    if (m_Mode == kPinch)
        Lift(HostTouch::kEnded);
    // A second press during a button gesture is ignored, so a finger that is down never begins
    // twice.
    if (m_Mode != kNone)
        return;
    m_X = x;
    m_Y = y;
    if (twoFingers)
    {
        m_Mode = kTwoFingers;
        EmitPair(HostTouch::kBegan, x, y, Gap());
    }
    else
    {
        m_Mode = kOneFinger;
        Emit(HostTouch::kBegan, 0, x, y);
    }
}

void HostMouseGestures::Move(float x, float y)
{
    if (m_Mode != kOneFinger && m_Mode != kTwoFingers)
        return;
    if (x == m_X && y == m_Y)
        return;
    m_X = x;
    m_Y = y;
    if (m_Mode == kOneFinger)
        Emit(HostTouch::kMoved, 0, x, y);
    else
        EmitPair(HostTouch::kMoved, x, y, Gap());
}

void HostMouseGestures::Release(float x, float y)
{
    if (m_Mode != kOneFinger && m_Mode != kTwoFingers)
        return;
    // The fingers travel to the release point before they lift; Move adds nothing if they are
    // already there.
    Move(x, y);
    Lift(HostTouch::kEnded);
}

void HostMouseGestures::Wheel(float x, float y, float steps)
{
    if (steps == 0.0f || m_Mode == kOneFinger || m_Mode == kTwoFingers)
        return;
    if (m_Mode == kNone)
    {
        // The fingers land now and move from the next frame on, so the first step is seen as a
        // change of their gap.
        m_Mode = kPinch;
        m_X = x;
        m_Y = y;
        m_PinchGap = Gap();
        m_PendingSteps = 0.0f;
        EmitPair(HostTouch::kBegan, x, y, m_PinchGap);
    }
    m_PendingSteps += steps;
    m_RestFrames = 0;
}

void HostMouseGestures::Tick()
{
    if (m_Mode != kPinch)
        return;
    if (m_PendingSteps != 0.0f)
    {
        const float step = std::max(1.0f, (float)std::min(m_FrameWidth, m_FrameHeight) / 20.0f);
        // On a 640 x 480 frame a step is 24, so two steps widen a gap of 120 to 168, while five
        // steps back would give 0 and are held at 2.
        m_PinchGap = std::max(2.0f, m_PinchGap + m_PendingSteps * step);
        m_PendingSteps = 0.0f;
        m_RestFrames = 0;
        EmitPair(HostTouch::kMoved, m_X, m_Y, m_PinchGap);
        return;
    }
    // Steps that cancel out to zero count as rest here, though each Wheel call has restarted the
    // count.
    if (++m_RestFrames >= kPinchRestFrames)
        Lift(HostTouch::kEnded);
}

void HostMouseGestures::Cancel()
{
    Lift(HostTouch::kCancelled);
}

std::vector<HostTouch> HostMouseGestures::TakeTouches()
{
    std::vector<HostTouch> touches;
    touches.swap(m_Touches);
    return touches;
}
