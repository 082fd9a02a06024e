/*
 * Wraps one GL buffer object whose target and hint come from a table indexed by usage. The name
 * exists from construction, but storage appears with the first write, map or EnsureStorage, and
 * RecreateStorage is the one place that allocates it, so size, storage flag and memory record
 * change together. Uses are stamped with the pool's frame counter, and the pool reads that stamp
 * to decide when the buffer may be handed out again or deleted.
 */
#include "Runtime/GfxDevice/GLES30/DataBufferGLES30.h"

#include "Runtime/Core/Log/Console.h"
#include "Runtime/Core/Memory/ExternalAllocation.h"
#include "Runtime/GfxDevice/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"

#include <cstdint>

namespace
{
struct DataBufferBinding
{
    GLenum target;
    GLenum hint;
};

// The row order must follow DataBufferUsageGLES30: usage 3, for example, gives the element array
// target with the static hint.
constexpr DataBufferBinding kDataBufferBindings[kDataBufferUsageCount] = {
    {GL_ARRAY_BUFFER, GL_STATIC_DRAW},
    {GL_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
    {GL_TRANSFORM_FEEDBACK_BUFFER, GL_STATIC_COPY},
    {GL_ELEMENT_ARRAY_BUFFER, GL_STATIC_DRAW},
    {GL_ELEMENT_ARRAY_BUFFER, GL_DYNAMIC_DRAW},
    {GL_UNIFORM_BUFFER, GL_STATIC_DRAW},
    {GL_UNIFORM_BUFFER, GL_DYNAMIC_DRAW},
};

// GPU memory records are keyed by the name with its two highest bits set.
const void* DataBufferMemoryKey(unsigned name)
{
    return reinterpret_cast<const void*>((uintptr_t)(0xC0000000u | name));
}
} // namespace

DataBufferGLES30::DataBufferGLES30(DataBufferPoolGLES30& pool, int size, int usage)
    : m_Pool(&pool), m_Size(size), m_Usage(usage)
{
    if (usage >= 0 && usage < kDataBufferUsageCount)
    {
        m_Target = kDataBufferBindings[usage].target;
        m_GLUsage = kDataBufferBindings[usage].hint;
    }
    else
    {
        PrintConsole("ERROR: Invalid DataBufferGLES30 binding: %d", usage);
        PrintConsole("ERROR: Invalid DataBufferGLES30 usage: %d", usage);
        m_Target = GL_COPY_WRITE_BUFFER;
        m_GLUsage = GL_DYNAMIC_DRAW;
    }
    GLES_CALL(glGenBuffers)(1, &m_Name);
}

DataBufferGLES30::~DataBufferGLES30()
{
    if (m_Name == 0)
        return;
    UntrackExternalAllocation(DataBufferMemoryKey(m_Name));
    GLES_CALL(glDeleteBuffers)(1, &m_Name);
}

void DataBufferGLES30::ForgetName()
{
    // The record has to go while the name is still known, because its key is made from the name.
    if (m_Name != 0)
        UntrackExternalAllocation(DataBufferMemoryKey(m_Name));
    m_Name = 0;
}

void DataBufferGLES30::Release()
{
    m_Pool->ReleaseBuffer(this);
}

bool DataBufferGLES30::IsInUse() const
{
    // Unsigned subtraction keeps this right when the frame counter wraps. A buffer used in frame 7
    // is in use in frames 7 and 8 and idle from frame 9.
    return m_Pool->GetFrame() - m_LastUseFrame < 2u;
}

void DataBufferGLES30::RecordUse()
{
    m_LastUseFrame = m_Pool->GetFrame();
}

void DataBufferGLES30::RecordStorage(int size)
{
    m_Size = size;
    m_HasStorage = true;
    UntrackExternalAllocation(DataBufferMemoryKey(m_Name));
    TrackExternalAllocation(DataBufferMemoryKey(m_Name), (size_t)size, this, __FILE__, __LINE__);
}

void DataBufferGLES30::RecreateStorage(int size, const void* data)
{
    GLES_CALL(glBindBuffer)(m_Target, m_Name);
    GLES_CALL(glBufferData)(m_Target, (GLsizeiptr)size, data, m_GLUsage);
    GLES_CALL(glBindBuffer)(m_Target, 0);
    RecordStorage(size);
}

void DataBufferGLES30::EnsureStorage(int size)
{
    // Storage that is already large enough is kept, so a 4096-byte buffer asked for 1024 stays at
    // 4096.
    if (!m_HasStorage || m_Size < size)
        RecreateStorage(size, nullptr);
}

void DataBufferGLES30::Upload(int offset, int size, const void* data)
{
    if (!m_HasStorage)
    {
        // A first write that covers the whole buffer allocates and fills in one call. A partial
        // one needs the full store first, since glBufferSubData cannot allocate.
        if (offset == 0 && size == m_Size)
        {
            RecreateStorage(size, data);
            return;
        }
        RecreateStorage(m_Size, nullptr);
    }
    GLES_CALL(glBindBuffer)(m_Target, m_Name);
    GLES_CALL(glBufferSubData)(m_Target, (GLintptr)offset, (GLsizeiptr)size, data);
    GLES_CALL(glBindBuffer)(m_Target, 0);
}

void* DataBufferGLES30::Map(int offset, int size, unsigned accessBits)
{
    if (!m_HasStorage)
        RecreateStorage(m_Size, nullptr);
    GLES_CALL(glBindBuffer)(m_Target, m_Name);
    void* pointer = GLES3_CALL(glMapBufferRange)(m_Target, (GLintptr)offset, (GLsizeiptr)size, accessBits);
    // The mapping belongs to the buffer object, not to the binding, so the pointer outlives this
    // unbind.
    GLES_CALL(glBindBuffer)(m_Target, 0);
    return pointer;
}

void DataBufferGLES30::FlushMappedRange(int offset, int size)
{
    // GL counts the offset from the start of the mapped range, not of the buffer, and accepts the
    // call only for a range mapped with GL_MAP_FLUSH_EXPLICIT_BIT.
    GLES_CALL(glBindBuffer)(m_Target, m_Name);
    GLES3_CALL(glFlushMappedBufferRange)(m_Target, (GLintptr)offset, (GLsizeiptr)size);
    GLES_CALL(glBindBuffer)(m_Target, 0);
}

void DataBufferGLES30::Unmap()
{
    GLES_CALL(glBindBuffer)(m_Target, m_Name);
    GLES3_CALL(glUnmapBuffer)(m_Target);
    GLES_CALL(glBindBuffer)(m_Target, 0);
}
