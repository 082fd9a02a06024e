#pragma once
// The uniform blocks of the OpenGL ES 3.0 device's programs: one GL uniform buffer per block name
// and size, written through a CPU copy, uploaded before a draw only when bytes changed, and bound
// to the binding point the draw's program asked for. The OpenGL ES 2.0 device never fills one.
// Main thread, with the context current.

#include <cstddef>
#include <cstdint>
#include <vector>

class ConstantBufferCache
{
  public:
    ConstantBufferCache() = default;
    ~ConstantBufferCache();
    ConstantBufferCache(const ConstantBufferCache&) = delete;
    ConstantBufferCache& operator=(const ConstantBufferCache&) = delete;

    // Name ID in the low 16 bits, the byte size above.
    static uint32_t MakeKey(int nameID, int size)
    {
        return ((uint32_t)nameID & 0xFFFFu) | ((uint32_t)size << 16);
    }

    // Makes the buffer (zero-filled) the first time the key is asked for.
    uint32_t FindOrCreateBuffer(int nameID, int size);
    // The buffer's index (-1 for none); a binding point of at least 0 is kept for the next draw.
    int BindBufferToPoint(int nameID, int bindingPoint, int size);
    void ClearBindings();
    // Marks the buffer dirty only when the bytes differ.
    void SetBufferData(int index, int offset, const void* data, int size);
    // Uploads the dirty buffers whole and binds those with a binding point.
    void UploadAndBind();
    // Deletes every buffer.
    void Clear();

    size_t GetBufferCount() const { return m_Buffers.size(); }
    bool IsDirty(int index) const { return m_Buffers[(size_t)index].dirty != 0; }
    int GetBindingPoint(int index) const { return m_Buffers[(size_t)index].bindingPoint; }
    unsigned GetGLBuffer(int index) const { return m_Buffers[(size_t)index].glBuffer; }
    const uint8_t* GetCPUCopy(int index) const { return m_Buffers[(size_t)index].data; }

  private:
    struct Buffer
    {
        uint8_t* data;
        unsigned glBuffer;
        int16_t bindingPoint;
        uint8_t dirty;
    };
    std::vector<uint32_t> m_Keys;
    std::vector<Buffer> m_Buffers;
};
