#pragma once

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/Object.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

// Little-endian bytes of a field list, the way a serialized stream holds them, for fixtures of
// loaded data.
class SerializedBytes
{
  public:
    SerializedBytes& Int(int32_t value) { return Raw(&value, 4); }
    SerializedBytes& UInt(uint32_t value) { return Raw(&value, 4); }
    SerializedBytes& UInt16(uint16_t value) { return Raw(&value, 2); }
    SerializedBytes& Byte(uint8_t value) { return Raw(&value, 1); }
    SerializedBytes& Floats(std::initializer_list<float> values)
    {
        for (float value : values)
            Raw(&value, 4);
        return *this;
    }
    // References travel as (instance ID, 0) when not converted through the persistent manager.
    SerializedBytes& Reference(int32_t instanceID) { return Int(instanceID).Int(0); }
    SerializedBytes& Reference(const Object* object)
    {
        return Reference(object != nullptr ? object->GetInstanceID() : 0);
    }
    // Length, characters, then alignment to 4.
    SerializedBytes& String(const char* text)
    {
        Int(static_cast<int32_t>(std::strlen(text)));
        Raw(text, std::strlen(text));
        return Align();
    }
    SerializedBytes& Align()
    {
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }

    const std::vector<uint8_t>& Get() const { return m_Bytes; }
    dynamic_array<uint8_t> Buffer() const
    {
        dynamic_array<uint8_t> buffer(MemoryLabel::TempAlloc);
        buffer.assign(m_Bytes.begin(), m_Bytes.end());
        return buffer;
    }

  private:
    SerializedBytes& Raw(const void* data, size_t size)
    {
        const uint8_t* begin = static_cast<const uint8_t*>(data);
        m_Bytes.insert(m_Bytes.end(), begin, begin + size);
        return *this;
    }

    std::vector<uint8_t> m_Bytes;
};
