/*
 * Connects the terrain's patch geometry to the graphics device: a buffer handed out as an opaque
 * pointer is a VBO, and it is cast back on each write and on deletion. The two write methods
 * describe the caller's array in a layout struct and pass it to the VBO, so both need a buffer
 * from CreateBuffer that is not null. Without a device no sink is handed out.
 */
#include "Runtime/Terrain/DevicePatchSink.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexBufferTypes.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <cstring>

void* DevicePatchSink::CreateBuffer()
{
    return HasGfxDevice() ? GetGfxDevice().CreateVBO() : nullptr;
}

void DevicePatchSink::DeleteBuffer(void* buffer)
{
    if (buffer != nullptr && HasGfxDevice())
        GetGfxDevice().DeleteVBO(static_cast<VBO*>(buffer));
}

void DevicePatchSink::WriteVertices(void* buffer, const float* vertices)
{
    VBO& vbo = *static_cast<VBO*>(buffer);
    VertexBufferData layout;
    auto channel = [&layout](int c, int offset, int dimension)
    {
        layout.channels[c].stream = 0;
        layout.channels[c].offset = (uint8_t)offset;
        layout.channels[c].format = kChannelFormatFloat;
        layout.channels[c].dimension = (uint8_t)dimension;
    };
    channel(kShaderChannelVertex, 0, 3);
    channel(kShaderChannelNormal, 12, 3);
    channel(kShaderChannelTexCoord0, 24, 2);
    // Both texture coordinate channels read the same two floats at byte 24, so a vertex stays at 8
    // floats, 32 bytes. Heightmap::BuildPatchVertexData fills its array in this order.
    channel(kShaderChannelTexCoord1, 24, 2);
    layout.streams[0].channelMask = 1u << kShaderChannelVertex | 1u << kShaderChannelNormal |
                                    1u << kShaderChannelTexCoord0 | 1u << kShaderChannelTexCoord1;
    layout.streams[0].stride = 32;
    layout.buffer = reinterpret_cast<const uint8_t*>(vertices);
    // 289 vertices of 32 bytes, 9248 bytes in all.
    layout.bufferSize = Heightmap::kPatchVertices * 32;
    layout.vertexCount = Heightmap::kPatchVertices;
    vbo.UpdateVertexData(layout);
}

void DevicePatchSink::WriteIndices(void* buffer, const uint16_t* indices, int count)
{
    IndexBufferData data;
    data.indices = indices;
    data.count = (uint32_t)count;
    data.topologyMask = 1u << kPrimitiveTriangleStrip;
    static_cast<VBO*>(buffer)->UpdateIndexData(data);
}

PatchGeometrySink* GetDevicePatchSink()
{
    static DevicePatchSink s_Sink;
    return HasGfxDevice() ? &s_Sink : nullptr;
}
