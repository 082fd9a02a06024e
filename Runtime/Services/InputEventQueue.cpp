/*
 * Copies events in at the back of a deque and out from the front, dropping ignore events on entry.
 */
#include "Runtime/Services/InputEventQueue.h"

#include "Runtime/Core/Log/LogAssert.h"

void InputEventQueue::Push(const InputEvent& event)
{
    if (event.type == kInputEventIgnore)
        return;
    m_Events.push_back(event);
}

bool InputEventQueue::Pop(InputEvent& out)
{
    if (m_Events.empty())
        return false;
    // The copy comes first because pop_front destroys the element it reads.
    out.Assign(m_Events.front());
    m_Events.pop_front();
    return true;
}

InputEvent& InputEventQueue::At(int index)
{
    Assert(index >= 0 && index < GetSize());
    return m_Events[static_cast<size_t>(index)];
}

InputEventQueue& GetInputEventQueue()
{
    static InputEventQueue s_Queue;
    return s_Queue;
}
