#pragma once
// A self-relative reference inside a blob: the byte distance from the pointer itself to its
// target, 0 for none. A blob is therefore position independent and is moved only whole (a
// copied pointer alone no longer reaches its target). Resolving computes the address and
// writes nothing, so constants are safely read by many threads at once.
//
// Eight bytes at 4-byte alignment, so record layouts keep a 32-bit count followed by the
// pointer in 12 bytes. The two words hold one 64-bit offset: the blocks of one allocator chain
// can lie further apart than 2 GB on a 64-bit machine.

#include <cstdint>
#include <cstring>

namespace kinara
{
template <class T> class OffsetPtr
{
  public:
    typedef T value_type;

    OffsetPtr() = default;

    T* Get() const
    {
        const int64_t offset = GetOffset();
        if (offset == 0)
            return nullptr;
        return reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(this)) + offset);
    }
    void Set(T* target)
    {
        const int64_t offset =
            target == nullptr ? 0
                              : reinterpret_cast<const char*>(target) - reinterpret_cast<const char*>(this);
        const uint64_t bits = static_cast<uint64_t>(offset);
        m_Offset = static_cast<uint32_t>(bits);
        m_OffsetHigh = static_cast<uint32_t>(bits >> 32);
    }
    void Reset()
    {
        m_Offset = 0;
        m_OffsetHigh = 0;
    }
    int64_t GetOffset() const
    {
        return static_cast<int64_t>(static_cast<uint64_t>(m_OffsetHigh) << 32 | m_Offset);
    }
    bool IsNull() const { return m_Offset == 0 && m_OffsetHigh == 0; }

    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    T& operator[](size_t index) const { return Get()[index]; }

  private:
    uint32_t m_Offset = 0;
    uint32_t m_OffsetHigh = 0;
};

static_assert(sizeof(OffsetPtr<int>) == 8 && alignof(OffsetPtr<int>) == 4);
} // namespace kinara
