#pragma once

// One mouse, key, repaint or command event as the immediate-mode GUI sees it: the native record
// behind the managed Event. Values copy; a copy never shares the command name.

#include "Runtime/Core/Math/Vector2f.h"

#include <cstdint>

enum InputEventType : uint32_t
{
    kInputEventMouseDown = 0,
    kInputEventMouseUp = 1,
    kInputEventMouseMove = 2,
    kInputEventMouseDrag = 3,
    kInputEventKeyDown = 4,
    kInputEventKeyUp = 5,
    kInputEventScrollWheel = 6,
    kInputEventRepaint = 7,
    kInputEventLayout = 8,
    // A fresh event; never queued.
    kInputEventIgnore = 11,
    kInputEventUsed = 12,
};

class InputEvent
{
  public:
    InputEvent() = default;
    InputEvent(const InputEvent& other) { CopyFrom(other); }
    InputEvent& operator=(const InputEvent& other)
    {
        if (this != &other)
            Assign(other);
        return *this;
    }
    ~InputEvent();

    // Copy construction: this event holds no command name yet.
    void CopyFrom(const InputEvent& other);
    // Assignment: frees this event's own command name first.
    void Assign(const InputEvent& other);

    // Null for none. Owned by the event.
    const char* GetCommandName() const { return commandName; }
    // Copies the text (null clears it).
    void SetCommandName(const char* name);

    uint32_t type = kInputEventIgnore;
    // GUI coordinates: origin top left, y down.
    Vector2f mousePosition{0.0f, 0.0f};
    Vector2f delta{0.0f, 0.0f};
    int32_t button = 0;
    int32_t modifiers = 0;
    float pressure = 0.0f;
    int32_t clickCount = 0;
    uint16_t character = 0;
    uint16_t keyCode = 0;

  private:
    void CopyFields(const InputEvent& other);

    char* commandName = nullptr;
};
