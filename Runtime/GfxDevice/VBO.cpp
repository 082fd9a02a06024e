/*
 * Keeps a packed CPU copy of a mesh's vertex streams and answers where streams and channels lie in
 * it. CopyVertexData records the layout and fills the copy; mapping and the channel queries read
 * that layout, so it has to run before them. Recorded stream offsets are relative to the copy, not
 * to the caller's buffer.
 */
#include "Runtime/GfxDevice/VBO.h"

#include "Runtime/Core/Memory/MemoryManager.h"

#include <cstring>

VBO::~VBO()
{
    RemoveFromList();
}

// Tests m_Streams, not the m_BufferedStreams layout that CopyVertexData fills. A mode set on a
// stream without channels does not count.
bool VBO::HasStreamWithMode(VertexStreamMode mode) const
{
    for (int s = 0; s < kMaxVertexStreams; ++s)
        if (m_StreamModes[s] == mode && m_Streams[s].channelMask != 0)
            return true;
    return false;
}

BufferedVBO::~BufferedVBO()
{
    UnbufferVertexData();
}

// Layout, data size and vertex count are left as they were, so GetChannelOffsetsAndStrides still
// answers afterwards, while mapping fails and GetChannelDataAndStrides gives nulls.
void BufferedVBO::UnbufferVertexData()
{
    if (m_Capacity != 0)
        FreeWithLabel(m_CPUCopy, MemoryLabel::VertexData);
    m_CPUCopy = nullptr;
    m_Capacity = 0;
}

void BufferedVBO::CopyVertexData(const VertexBufferData& buffer)
{
    std::memcpy(m_Channels, buffer.channels, sizeof(m_Channels));
    uint32_t total = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const StreamInfo& source = buffer.streams[s];
        if (source.channelMask == 0)
        {
            m_BufferedStreams[s] = StreamInfo();
            continue;
        }
        m_BufferedStreams[s] = source;
        m_BufferedStreams[s].offset = total;
        // Rounds up to 16 so the next stream starts aligned: 3 vertices of stride 20 take 60
        // bytes, and the next offset is 64.
        total += ((uint32_t)source.stride * buffer.vertexCount + 15u) & ~15u;
    }
    const uint32_t capacity = total + 16;
    // A refill of the same total size reuses the block, so its address stays the same; any other
    // size, even a smaller one, reallocates and invalidates pointers handed out earlier.
    if (capacity != m_Capacity)
    {
        UnbufferVertexData();
        m_CPUCopy = (uint8_t*)AllocateWithLabel(capacity, 32, MemoryLabel::VertexData);
        // A failed allocation records capacity 0, so the next call tries again and
        // UnbufferVertexData has nothing to free.
        m_Capacity = m_CPUCopy ? capacity : 0;
    }
    m_DataSize = total;
    m_VertexCount = buffer.vertexCount;
    if (!m_CPUCopy)
        return;
    for (int s = 0; s < kMaxVertexStreams; ++s)
        if (buffer.streams[s].channelMask != 0)
            CopyVertexStream(buffer, m_CPUCopy + m_BufferedStreams[s].offset, (uint32_t)s);
}

bool BufferedVBO::MapVertexStream(VertexStreamMapping& out, uint32_t stream)
{
    // Static streams are refused, as is any stream while there is no copy.
    if (stream >= kMaxVertexStreams || m_StreamModes[stream] == kStreamModeStatic || !m_CPUCopy)
        return false;
    const StreamInfo& info = m_BufferedStreams[stream];
    out.buffer = m_CPUCopy + info.offset;
    out.channelMask = info.channelMask;
    out.stride = info.stride;
    out.vertexCount = m_VertexCount;
    m_StreamMapped[stream] = 1;
    return true;
}

void BufferedVBO::UnmapVertexStream(uint32_t stream)
{
    if (stream < kMaxVertexStreams)
        m_StreamMapped[stream] = 0;
}

void BufferedVBO::GetChannelDataAndStrides(void* data[6], uint32_t strides[6]) const
{
    for (int c = 0; c < 6; ++c)
    {
        const ChannelInfo& channel = m_Channels[c];
        if (!channel.IsValid() || !m_CPUCopy || channel.stream >= kMaxVertexStreams)
        {
            data[c] = nullptr;
            strides[c] = 0;
            continue;
        }
        const StreamInfo& stream = m_BufferedStreams[channel.stream];
        data[c] = m_CPUCopy + stream.offset + channel.offset;
        strides[c] = stream.stride;
    }
}

void BufferedVBO::GetChannelOffsetsAndStrides(uint32_t offsets[6], uint32_t strides[6]) const
{
    for (int c = 0; c < 6; ++c)
    {
        const ChannelInfo& channel = m_Channels[c];
        if (!channel.IsValid() || channel.stream >= kMaxVertexStreams)
        {
            // Offset 0 is also a real position, so callers recognise an absent channel by its zero
            // stride.
            offsets[c] = 0;
            strides[c] = 0;
            continue;
        }
        const StreamInfo& stream = m_BufferedStreams[channel.stream];
        offsets[c] = stream.offset + channel.offset;
        strides[c] = stream.stride;
    }
}

void CopyVertexStream(const VertexBufferData& source, void* destination, uint32_t stream)
{
    if (!source.buffer || stream >= kMaxVertexStreams)
        return;
    const StreamInfo& info = source.streams[stream];
    const size_t bytes = (size_t)info.stride * source.vertexCount;
    // The caller's data must hold the stream; copy only what it has.
    if (info.offset >= source.bufferSize)
        return;
    // With a 100-byte source, offset 64 and 3 vertices of stride 20, 60 bytes are wanted but 36
    // are copied; the rest of the destination is left untouched.
    const size_t available = source.bufferSize - info.offset;
    std::memcpy(destination, source.buffer + info.offset, bytes < available ? bytes : available);
}
