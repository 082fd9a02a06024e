#pragma once

// A renderer's list of property overrides for its next draws: records of (ID, shape, value
// offset) and the 4-byte values they point at. Entries are appended, never merged or removed;
// finders return the first record with the ID and shape asked for.

#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

class MaterialPropertyBlock
{
  public:
    struct Property
    {
        int32_t nameID;
        uint8_t rows;
        uint8_t columns;
        uint8_t texDim; // texture entries only, else 0
        uint8_t padding;
        int32_t arraySize;
        int32_t offset; // in 4-byte values into the value buffer
    };
    static_assert(sizeof(Property) == 16);

    MaterialPropertyBlock() : m_Properties(MemoryLabel::DynamicArray), m_Values(MemoryLabel::DynamicArray) {}

    // Appends the record and arraySize x rows x columns values (nothing for a bad shape).
    void AddPropertyValues(int nameID, const void* values, int rows, int columns, int arraySize);
    void AddPropertyFloat(int nameID, float value) { AddPropertyValues(nameID, &value, 1, 1, 1); }
    void Clear();
    // The first record of this ID and shape, or null.
    const Property* FindProperty(int nameID, int rows, int columns) const;
    const void* GetValues(const Property& property) const { return m_Values.data() + property.offset; }

    const dynamic_array<Property>& GetProperties() const { return m_Properties; }
    const dynamic_array<uint32_t>& GetValueWords() const { return m_Values; }
    void CopyFrom(const MaterialPropertyBlock& other);

  private:
    dynamic_array<Property> m_Properties;
    dynamic_array<uint32_t> m_Values;
};
