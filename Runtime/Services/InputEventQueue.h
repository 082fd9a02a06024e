#pragma once

// The single first-in first-out queue of the frame's input events: the mouse emulation pushes,
// the GUI dispatcher and scripts read, the player loop clears it at the end of every frame.
// Main thread only.

#include "Runtime/Services/InputEvent.h"

#include <deque>

class InputEventQueue
{
  public:
    // Appends a copy; a fresh (ignore) event is dropped.
    void Push(const InputEvent& event);
    // False on an empty queue (the output is left alone); else moves the oldest event out.
    bool Pop(InputEvent& out);
    int GetSize() const { return static_cast<int>(m_Events.size()); }
    // 0 is the oldest; the caller keeps the index below the size.
    InputEvent& At(int index);
    void Clear() { m_Events.clear(); }

  private:
    std::deque<InputEvent> m_Events;
};

// Lives from static initialization to exit.
InputEventQueue& GetInputEventQueue();
