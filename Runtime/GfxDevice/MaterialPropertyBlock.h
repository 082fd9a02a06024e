#pragma once

// A renderer's list of property overrides for its next draws: records of (ID, shape, value
// offset) and the 4-byte values they point at. Entries are appended, never merged or removed;
// finders return the first record with the ID and shape asked for.

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

struct ColorRGBAf;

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
    void AddFloat(int nameID, float value) { AddPropertyValues(nameID, &value, 1, 1, 1); }
    void AddVector(int nameID, const Vector4f& value) { AddPropertyValues(nameID, &value.x, 1, 4, 1); }
    void AddMatrix(int nameID, const float values[16]) { AddPropertyValues(nameID, values, 4, 4, 1); }
    // Converted sRGB to linear first when the active colour space is linear (a block does not
    // know which IDs are colours, so every colour is converted).
    void AddColor(int nameID, const ColorRGBAf& color);
    // A 1x1 entry holding the texture ID, with the dimension recorded.
    void AddTexture(int nameID, int dimension, TextureID texture);

    // Animated properties. The first entry with the ID is the one considered: when it has the
    // shape asked for its value changes, another shape logs "The material property is different
    // from already stored property." and changes nothing, none appends an entry.
    void ReplaceFloat(int nameID, float value) { ReplaceVectorComponent(nameID, value, 1, 0); }
    void ReplaceVector(int nameID, const Vector4f& value);
    // A new 1 x columns entry is zero but for the component.
    void ReplaceVectorComponent(int nameID, float value, int columns, int component);
    // The value is converted sRGB to linear in a linear colour space, except alpha (component 3).
    void ReplaceColorComponent(int nameID, float value, int columns, int component);
    void ReplaceTexture(int nameID, int dimension, TextureID texture);

    void Clear();
    // The first record of this ID and shape, or null.
    const Property* FindProperty(int nameID, int rows, int columns) const;
    // The first value of the first 1x1 / 1x4 entry of the ID, or null.
    const float* FindFloat(int nameID) const;
    // The first texture entry of the ID (its value is the texture ID), or null.
    const Property* FindTexture(int nameID) const;
    const float* FindVector(int nameID) const;
    // The 1x4 entry, converted linear to sRGB in a linear colour space; false when absent.
    bool GetColor(int nameID, ColorRGBAf& color) const;
    const void* GetValues(const Property& property) const { return m_Values.data() + property.offset; }

    const dynamic_array<Property>& GetProperties() const { return m_Properties; }
    const dynamic_array<uint32_t>& GetValueWords() const { return m_Values; }
    void CopyFrom(const MaterialPropertyBlock& other);

  private:
    // The first entry of the ID, or null.
    Property* FindFirst(int nameID);
    static void ReportShapeMismatch();

    dynamic_array<Property> m_Properties;
    dynamic_array<uint32_t> m_Values;
};
