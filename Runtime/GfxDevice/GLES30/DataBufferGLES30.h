#pragma once

#include "Runtime/Core/Memory/LabelledNew.h"
// One GL buffer object of the OpenGL ES 3.0 device. Users never delete it: they give it back
// to its pool (Release), which hands it out again or deletes it once it has been idle. Every call
// that touches GL binds the buffer to its own target and binds 0 again before returning. Main
// thread, with the context current.

#include <cstdint>

class DataBufferPoolGLES30;

enum DataBufferUsageGLES30
{
    kDataBufferStaticVertices = 0,
    kDataBufferDynamicVertices = 1,
    kDataBufferFeedbackOutput = 2,
    kDataBufferStaticIndices = 3,
    kDataBufferDynamicIndices = 4,
    kDataBufferStaticUniforms = 5,
    kDataBufferDynamicUniforms = 6,
    kDataBufferUsageCount = 7,
};

class DataBufferGLES30
{
  public:
    // The device's objects are allocated under its memory label.
    VORNA_LABELLED_NEW(MemoryLabel::GfxDevice)

    // Makes the GL name at once; storage comes with the first write. A usage outside 0..6 prints
    // two errors and makes a copy-write buffer with the dynamic hint.
    DataBufferGLES30(DataBufferPoolGLES30& pool, int size, int usage);
    // Deletes the GL name (when it still has one) and its memory record.
    ~DataBufferGLES30();
    DataBufferGLES30(const DataBufferGLES30&) = delete;
    DataBufferGLES30& operator=(const DataBufferGLES30&) = delete;

    // The context that owned the name is gone: nothing is deleted later.
    void ForgetName();
    void Release();
    // Drawn from in the current or the previous pool frame.
    bool IsInUse() const;
    void RecordUse();

    void RecreateStorage(int size, const void* data);
    void EnsureStorage(int size);
    void Upload(int offset, int size, const void* data);
    // Null when GL cannot map; valid until Unmap.
    void* Map(int offset, int size, unsigned accessBits);
    void FlushMappedRange(int offset, int size);
    void Unmap();

    unsigned GetName() const { return m_Name; }
    int GetSize() const { return m_Size; }
    int GetUsage() const { return m_Usage; }
    unsigned GetTarget() const { return m_Target; }
    unsigned GetGLUsage() const { return m_GLUsage; }
    bool HasStorage() const { return m_HasStorage; }
    unsigned GetLastUseFrame() const { return m_LastUseFrame; }
    DataBufferPoolGLES30& GetPool() const { return *m_Pool; }

  private:
    void RecordStorage(int size);

    DataBufferPoolGLES30* m_Pool;
    unsigned m_Name = 0;
    int m_Size = 0;
    int m_Usage = 0;
    unsigned m_Target = 0;
    unsigned m_GLUsage = 0;
    bool m_HasStorage = false;
    unsigned m_LastUseFrame = 0;
};
