#pragma once
// An animator's recording: snapshots of its memory, each stamped with the seconds since the
// first recorded frame, either unbounded or a ring that drops its oldest frame when full.
// Playback restores the frame at or before a time and evaluates the rest from there. Not set up
// by default, so nothing is recorded. Main thread only.
#include "Runtime/Animator/Kinara/KinaraAllocator.h"
#include "Runtime/Core/Memory/StlLabelledAllocator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class AvatarPlayback
{
  public:
    explicit AvatarPlayback(MemoryLabel label) : m_Allocator(label) {}
    virtual ~AvatarPlayback();
    AvatarPlayback(const AvatarPlayback&) = delete;
    AvatarPlayback& operator=(const AvatarPlayback&) = delete;

    // Drops what was recorded. -1: not set up (recording only warns); 0 or less: unbounded; above
    // 0: a ring of that many frames.
    void SetCapacity(int32_t capacity);
    // A copy of the snapshot, delta seconds after the cursor frame (the first frame is at 0). A
    // block that cannot be allocated is kept as an empty frame.
    void RecordFrame(float delta, const void* snapshot, size_t size);
    // The last frame at or before time (the first when all are later); moves the cursor there.
    // Null when nothing is recorded or the frame is empty.
    const void* FindFrame(float time, float& frameTime, size_t& size);
    // -1 when there is no cursor frame.
    float GetCursorTime() const;
    // Gives back every block and empties the frames.
    void Clear();

    int32_t GetStart() const { return m_Start; }
    int32_t GetStop() const { return m_Stop; }
    int32_t GetCursor() const { return m_Cursor; }
    int32_t GetCapacity() const { return m_Capacity; }

  private:
    struct Frame
    {
        void* block = nullptr;
        size_t size = 0;
        float time = 0.0f;
    };
    int32_t Next(int32_t index) const;
    void Release(Frame& frame);

    std::vector<Frame, StlLabelledAllocator<Frame, MemoryLabel::Animation>> m_Frames;
    int32_t m_Capacity = -1;
    int32_t m_Start = -1;
    int32_t m_Stop = -1;
    int32_t m_Cursor = -1;
    kinara::memory::KinaraAllocator m_Allocator;
};
