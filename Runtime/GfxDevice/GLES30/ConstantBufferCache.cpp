/*
 * Keeps uniform buffers with a CPU copy of each, so that constants can be written piecemeal and
 * sent to GL in one pass. FindOrCreateBuffer comes first, BindBufferToPoint then yields the index
 * that SetBufferData takes, and UploadAndBind sends changed copies and binds the buffers.
 * m_Buffers and m_Keys run in parallel, so they must grow and shrink together. A GL context is
 * needed throughout, destruction included.
 */
#include "Runtime/GfxDevice/GLES30/ConstantBufferCache.h"

#include "Runtime/Core/Memory/ExternalAllocation.h"
#include "Runtime/GfxDevice/GLES30/Gles3Api.h"

#include <algorithm>
#include <cstring>

namespace
{
// Uniform buffers are keyed in the GPU memory record by their name tagged 0xB.
const void* ConstantBufferMemoryKey(unsigned name)
{
    // Name 5 becomes 0xB0000005.
    return reinterpret_cast<const void*>((uintptr_t)(0xB0000000u | name));
}
} // namespace

ConstantBufferCache::~ConstantBufferCache()
{
    Clear();
}

// The size is part of the key, so one nameID used with two sizes gets two separate buffers.
uint32_t ConstantBufferCache::FindOrCreateBuffer(int nameID, int size)
{
    const uint32_t key = MakeKey(nameID, size);
    if (std::find(m_Keys.begin(), m_Keys.end(), key) != m_Keys.end())
        return key;
    Buffer buffer{};
    buffer.data = new uint8_t[(size_t)std::max(size, 0)]();
    buffer.bindingPoint = -1;
    GLES_CALL(glGenBuffers)(1, &buffer.glBuffer);
    GLES_CALL(glBindBuffer)(GL_UNIFORM_BUFFER, buffer.glBuffer);
    GLES_CALL(glBufferData)(GL_UNIFORM_BUFFER, (GLsizeiptr)size, nullptr, GL_DYNAMIC_DRAW);
    TrackExternalAllocation(ConstantBufferMemoryKey(buffer.glBuffer), (size_t)std::max(size, 0), nullptr,
                            __FILE__, __LINE__);
    m_Buffers.push_back(buffer);
    m_Keys.push_back(key);
    return key;
}

// A negative bindingPoint only looks up the index and leaves the binding as it was; -1 is returned
// for an unknown pair.
int ConstantBufferCache::BindBufferToPoint(int nameID, int bindingPoint, int size)
{
    const auto found = std::find(m_Keys.begin(), m_Keys.end(), MakeKey(nameID, size));
    if (found == m_Keys.end())
        return -1;
    const int index = (int)(found - m_Keys.begin());
    if (bindingPoint >= 0)
        m_Buffers[(size_t)index].bindingPoint = (int16_t)bindingPoint;
    return index;
}

void ConstantBufferCache::ClearBindings()
{
    for (Buffer& buffer : m_Buffers)
        buffer.bindingPoint = -1;
}

// Neither index nor range is checked: offset + size must stay within the buffer's size. Unchanged
// data does not mark the buffer dirty, which saves an upload.
void ConstantBufferCache::SetBufferData(int index, int offset, const void* data, int size)
{
    Buffer& buffer = m_Buffers[(size_t)index];
    uint8_t* target = buffer.data + offset;
    if (std::memcmp(target, data, (size_t)size) == 0)
        return;
    std::memcpy(target, data, (size_t)size);
    buffer.dirty = 1;
}

void ConstantBufferCache::UploadAndBind()
{
    for (size_t i = 0; i < m_Buffers.size(); ++i)
    {
        Buffer& buffer = m_Buffers[i];
        if (buffer.dirty)
        {
            GLES_CALL(glBindBuffer)(GL_UNIFORM_BUFFER, buffer.glBuffer);
            // The upper 16 bits of the key are the size: 0x00400007 means 64 bytes.
            GLES_CALL(glBufferData)
            (GL_UNIFORM_BUFFER, (GLsizeiptr)(m_Keys[i] >> 16), buffer.data, GL_DYNAMIC_DRAW);
        }
        if (buffer.bindingPoint >= 0)
            GLES3_CALL(glBindBufferBase)(GL_UNIFORM_BUFFER, (GLuint)buffer.bindingPoint, buffer.glBuffer);
        buffer.dirty = 0;
    }
}

// The copies are raw arrays owned by the cache and freed only here. Emptying both lists makes a
// second call, such as the destructor's, harmless.
void ConstantBufferCache::Clear()
{
    for (Buffer& buffer : m_Buffers)
    {
        delete[] buffer.data;
        UntrackExternalAllocation(ConstantBufferMemoryKey(buffer.glBuffer));
        GLES_CALL(glDeleteBuffers)(1, &buffer.glBuffer);
    }
    m_Buffers.clear();
    m_Keys.clear();
}
