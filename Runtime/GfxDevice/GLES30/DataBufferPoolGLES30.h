#pragma once
// The one pool of GL buffers of the OpenGL ES 3.0 device. A buffer given back while the GPU may
// still read it (used in this or the previous frame) waits in a pending list until two frames
// have passed; free buffers go out again to a request of the same usage that they fit without
// being twice as large; every tenth frame buffers idle for long enough are deleted, large ones
// sooner. Main thread; no locks.

#include "Runtime/Core/Memory/LabelledNew.h"
#include "Runtime/GfxDevice/GLES30/DataBufferGLES30.h"

#include <cstddef>
#include <map>
#include <vector>

class DataBufferPoolGLES30
{
  public:
    // The device's objects are allocated under its memory label.
    VORNA_LABELLED_NEW(MemoryLabel::GfxDevice)

    // The process's pool, made on first use and kept to the end.
    static DataBufferPoolGLES30& Get();

    DataBufferPoolGLES30() = default;
    ~DataBufferPoolGLES30();
    DataBufferPoolGLES30(const DataBufferPoolGLES30&) = delete;
    DataBufferPoolGLES30& operator=(const DataBufferPoolGLES30&) = delete;

    // May be larger than asked and may have no storage yet.
    DataBufferGLES30* AcquireBuffer(int size, int usage);
    void ReleaseBuffer(DataBufferGLES30* buffer);
    // Once per frame, at its end.
    void AdvanceFrame();
    // The context is gone: every pooled buffer is destroyed without deleting its GL name.
    void ForgetAll();
    // Destroys every pooled buffer, deleting the names (the device going away with its context).
    void DeleteAll();

    unsigned GetFrame() const { return m_Frame; }
    size_t GetPendingCount() const { return m_Pending.size(); }
    // Free buffers of that usage.
    size_t GetFreeCount(int usage) const;

  private:
    std::multimap<int, DataBufferGLES30*>& FreeListFor(int usage);
    void InsertFree(DataBufferGLES30* buffer);

    unsigned m_Frame = 0;
    std::vector<DataBufferGLES30*> m_Pending;
    // One per usage; the last holds buffers of an invalid usage.
    std::multimap<int, DataBufferGLES30*> m_Free[kDataBufferUsageCount + 1];
};
