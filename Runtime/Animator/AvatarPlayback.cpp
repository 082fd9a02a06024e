/*
 * Keeps the frames of a recording in one vector and walks it with three indices: m_Start and
 * m_Stop bound the recorded run, and m_Cursor is the frame last recorded or found. RecordFrame
 * advances the cursor and makes it the new stop. FindFrame moves only the cursor, so recording
 * after it continues from the found frame. All three are -1 while nothing is recorded.
 */
#include "Runtime/Animator/AvatarPlayback.h"

#include "Runtime/Core/Log/LogAssert.h"

#include <cstring>

namespace avatar_playback
{
constexpr size_t kBlockAlignment = 16;
}

AvatarPlayback::~AvatarPlayback()
{
    Clear();
}

void AvatarPlayback::SetCapacity(int32_t capacity)
{
    Clear();
    // Only -1 keeps its meaning; -5 becomes 0, unbounded.
    m_Capacity = capacity < -1 ? 0 : capacity;
    if (m_Capacity > 0)
        m_Frames.resize(size_t(m_Capacity));
}

int32_t AvatarPlayback::Next(int32_t index) const
{
    // From -1 this gives 0 in both modes; in a ring of 3, index 2 wraps to 0.
    return m_Capacity > 0 ? (index + 1) % m_Capacity : index + 1;
}

void AvatarPlayback::Release(Frame& frame)
{
    if (frame.block != nullptr)
        m_Allocator.Deallocate(frame.block);
    frame = Frame();
}

void AvatarPlayback::RecordFrame(float delta, const void* snapshot, size_t size)
{
    if (m_Capacity == -1)
    {
        WarningString("Could not record Animator. Frame allocation has failed.");
        return;
    }
    Frame frame;
    // Read before the cursor moves, since delta counts from the frame it is still on.
    frame.time = m_Start == -1 ? 0.0f : GetCursorTime() + delta;
    if (snapshot != nullptr && size != 0)
    {
        frame.block = m_Allocator.Allocate(size, avatar_playback::kBlockAlignment);
        if (frame.block != nullptr)
        {
            std::memcpy(frame.block, snapshot, size);
            frame.size = size;
        }
    }
    m_Cursor = Next(m_Cursor);
    // In a ring of 3 the fourth frame lands on index 0, so the start moves on to 1.
    if (m_Cursor == m_Start || m_Start == -1)
        m_Start = Next(m_Start);
    m_Stop = m_Cursor;
    if (m_Capacity > 0)
    {
        Release(m_Frames[size_t(m_Cursor)]);
        m_Frames[size_t(m_Cursor)] = frame;
        return;
    }
    // Recording after a seek back continues from the cursor: the frames after it are dropped,
    // so the new frame's index is the cursor's.
    while (m_Frames.size() > size_t(m_Cursor))
    {
        Release(m_Frames.back());
        m_Frames.pop_back();
    }
    m_Frames.push_back(frame);
}

const void* AvatarPlayback::FindFrame(float time, float& frameTime, size_t& size)
{
    if (m_Start == -1)
        return nullptr;
    // In a full ring end equals m_Start, so the loop tests it only after advancing.
    const int32_t end = Next(m_Stop);
    int32_t found = m_Start;
    for (int32_t i = m_Start; m_Frames[size_t(i)].time <= time;)
    {
        found = i;
        i = Next(i);
        if (i == end)
            break;
    }
    m_Cursor = found;
    const Frame& frame = m_Frames[size_t(found)];
    frameTime = frame.time;
    size = frame.size;
    return frame.block;
}

float AvatarPlayback::GetCursorTime() const
{
    return m_Cursor == -1 ? -1.0f : m_Frames[size_t(m_Cursor)].time;
}

void AvatarPlayback::Clear()
{
    for (Frame& frame : m_Frames)
        Release(frame);
    m_Frames.clear();
    if (m_Capacity > 0)
        m_Frames.resize(size_t(m_Capacity));
    m_Start = m_Stop = m_Cursor = -1;
}
