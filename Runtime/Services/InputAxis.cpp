/*
 * Sets up virtual axes and turns keys, mouse movement or a joystick position into value and
 * rawValue. The Make methods choose the type and tuning that Update then branches on. Key axes
 * build on the value of the previous update, while mouse and joystick axes compute it afresh.
 */
#include "Runtime/Services/InputAxis.h"

#include "Runtime/Services/InputManager.h"

#include <algorithm>

void InputAxis::MakeKeyAxis(const std::string& positive, const std::string& negative,
                            const std::string& altPositive, const std::string& altNegative)
{
    positiveButton = StringToKey(positive);
    negativeButton = StringToKey(negative);
    altPositiveButton = StringToKey(altPositive);
    altNegativeButton = StringToKey(altNegative);
    type = kKeyOrMouseButton;
    gravity = 3.0f;
    sensitivity = 3.0f;
    snap = true;
}

// With sensitivity and gravity at 1000, a frame of 0.02 s moves value by 20, so after clamping it
// reaches 1 or 0 in one update.
void InputAxis::MakeButtonAxis(const std::string& positive, const std::string& altPositive)
{
    positiveButton = StringToKey(positive);
    altPositiveButton = StringToKey(altPositive);
    negativeButton = 0;
    altNegativeButton = 0;
    type = kKeyOrMouseButton;
    gravity = 1000.0f;
    sensitivity = 1000.0f;
    snap = false;
}

void InputAxis::MakeMouseAxis(int mouseAxis)
{
    axis = mouseAxis;
    type = kMouseMovement;
    dead = 0.0f;
    sensitivity = 0.1f;
}

void InputAxis::MakeJoystickAxis(int joystickAxis)
{
    axis = joystickAxis;
    type = kJoystickAxis;
    gravity = 0.0f;
    dead = 0.19f;
    sensitivity = 1.0f;
    snap = false;
    invert = false;
}

void InputAxis::Update(const InputManager& input, float dt)
{
    // Undo the inversion applied at the end of the previous update.
    if (invert)
        value = -value;

    if (type == kJoystickAxis)
    {
        rawValue = input.GetJoystickPosition(joyNum, axis);
        const float s = rawValue * sensitivity;
        // The dead zone applies after sensitivity, and the rest is rescaled to start at 0: with
        // dead 0.19, s = 0.5 gives 0.31 / 0.81, about 0.38, without a jump at the edge.
        if (s > 1.0f)
            value = 1.0f;
        else if (s < -1.0f)
            value = -1.0f;
        else if (s > -dead && s < dead)
            value = 0.0f;
        else if (s > 0.0f)
            value = (s - dead) / (1.0f - dead);
        else
            value = -((-s - dead) / (1.0f - dead));
    }
    else if (type == kMouseMovement)
    {
        const Vector3f& delta = input.GetMouseDelta();
        const float d = axis == 0 ? delta.x : axis == 1 ? delta.y : delta.z;
        rawValue = d;
        // Neither clamped to 1 nor multiplied by dt, unlike key axes.
        value = d * sensitivity;
    }
    else if (type == kKeyOrMouseButton)
    {
        const bool positive = input.GetKey(positiveButton) || input.GetKey(altPositiveButton);
        const bool negative = input.GetKey(negativeButton) || input.GetKey(altNegativeButton);
        rawValue = 0.0f;
        // Opposite keys held together freeze value where it is, while rawValue reads 0.
        if (positive && negative)
        {
        }
        else if (positive)
        {
            if (snap && value < 0.0f)
                value = 0.0f;
            else
            {
                // Gravity helps while value is still on the other side: from -1 with both rates 3
                // and dt 0.02, it goes to -0.94, then -0.88.
                value += dt * sensitivity;
                if (value < 0.0f)
                    value += dt * gravity;
            }
            value = std::min(value, 1.0f);
            rawValue = 1.0f;
        }
        else if (negative)
        {
            if (snap && value > 0.0f)
                value = 0.0f;
            else
            {
                value -= dt * sensitivity;
                if (value > 0.0f)
                    value -= dt * gravity;
            }
            value = std::max(value, -1.0f);
            rawValue = -1.0f;
        }
        else if (gravity != 0.0f)
        {
            // The max and min stop the decay at 0 instead of overshooting; with zero gravity,
            // value stays after release.
            if (value > 0.0f)
                value = std::max(value - dt * gravity, 0.0f);
            else if (value < 0.0f)
                value = std::min(value + dt * gravity, 0.0f);
        }
    }

    if (invert)
    {
        value = -value;
        rawValue = -rawValue;
    }
}
