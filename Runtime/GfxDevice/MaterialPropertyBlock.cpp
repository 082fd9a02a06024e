/*
 * Stores property overrides in two arrays: small records that describe an ID and a shape, and a
 * flat run of 4-byte values that the records' offsets point into. The Add methods end in
 * AddPropertyValues, which writes both. The Replace methods look up the first record of an ID and
 * write its values in place, or add a record when there is none. Colours are turned linear on the
 * way in and back to sRGB by GetColor, both only in a linear colour space.
 */
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"

#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"

#include <cstring>

void MaterialPropertyBlock::AddPropertyValues(int nameID, const void* values, int rows, int columns,
                                              int arraySize)
{
    // Rows and columns go into 8-bit fields, so 256 is refused here; cast, it would be stored as
    // 0.
    if (rows <= 0 || rows > 255 || columns <= 0 || columns > 255 || arraySize <= 0)
        return;
    const size_t count = (size_t)rows * (size_t)columns * (size_t)arraySize;
    Property& property = m_Properties.push_back_uninitialized();
    property.nameID = nameID;
    property.rows = (uint8_t)rows;
    property.columns = (uint8_t)columns;
    property.texDim = 0;
    property.padding = 0;
    property.arraySize = arraySize;
    // Offsets count values, not bytes: after a 4x4 matrix and one float the next record starts at
    // 17.
    property.offset = (int32_t)m_Values.size();
    const size_t start = m_Values.size();
    m_Values.resize_uninitialized(start + count);
    if (values)
        std::memcpy(m_Values.data() + start, values, count * sizeof(uint32_t));
    else
        std::memset(m_Values.data() + start, 0, count * sizeof(uint32_t));
}

void MaterialPropertyBlock::Clear()
{
    m_Properties.clear();
    m_Values.clear();
}

const MaterialPropertyBlock::Property* MaterialPropertyBlock::FindProperty(int nameID, int rows,
                                                                           int columns) const
{
    // arraySize takes no part in the match, so a caller reading an array has to check it on the
    // record.
    for (const Property& property : m_Properties)
        if (property.nameID == nameID && property.rows == rows && property.columns == columns)
            return &property;
    return nullptr;
}

void MaterialPropertyBlock::CopyFrom(const MaterialPropertyBlock& other)
{
    // Records and values are copied together, which keeps each offset valid in the copy.
    m_Properties.assign(other.m_Properties.begin(), other.m_Properties.end());
    m_Values.assign(other.m_Values.begin(), other.m_Values.end());
}

// Matches on the ID alone, so the Replace methods can tell a wrong shape from a missing entry.
MaterialPropertyBlock::Property* MaterialPropertyBlock::FindFirst(int nameID)
{
    for (Property& property : m_Properties)
        if (property.nameID == nameID)
            return &property;
    return nullptr;
}

void MaterialPropertyBlock::ReportShapeMismatch()
{
    ErrorString("The material property is different from already stored property.");
}

void MaterialPropertyBlock::AddColor(int nameID, const ColorRGBAf& color)
{
    const ColorRGBAf value = IsActiveColorSpaceLinear() ? GammaToLinearSpace(color) : color;
    AddPropertyValues(nameID, &value.r, 1, 4, 1);
}

void MaterialPropertyBlock::AddTexture(int nameID, int dimension, TextureID texture)
{
    AddPropertyValues(nameID, &texture, 1, 1, 1);
    // A 1x1x1 shape passes the checks in AddPropertyValues, so back() is the record just added.
    m_Properties.back().texDim = (uint8_t)dimension;
}

void MaterialPropertyBlock::ReplaceVector(int nameID, const Vector4f& value)
{
    Property* property = FindFirst(nameID);
    if (!property)
    {
        AddVector(nameID, value);
        return;
    }
    // The check keeps the copy below inside this record's four values; with a smaller entry it
    // would overwrite the next one.
    if (property->rows != 1 || property->columns != 4 || property->arraySize != 1)
    {
        ReportShapeMismatch();
        return;
    }
    std::memcpy(m_Values.data() + property->offset, &value.x, sizeof(float) * 4);
}

void MaterialPropertyBlock::ReplaceVectorComponent(int nameID, float value, int columns, int component)
{
    if (columns < 1 || columns > 4 || component < 0 || component >= columns)
        return;
    Property* property = FindFirst(nameID);
    if (!property)
    {
        // For three columns, component 1 and value 0.5, the new entry is (0, 0.5, 0).
        float values[4] = {};
        values[component] = value;
        AddPropertyValues(nameID, values, 1, columns, 1);
        return;
    }
    if (property->rows != 1 || property->columns != columns || property->arraySize != 1)
    {
        ReportShapeMismatch();
        return;
    }
    std::memcpy(m_Values.data() + property->offset + component, &value, sizeof(float));
}

void MaterialPropertyBlock::ReplaceColorComponent(int nameID, float value, int columns, int component)
{
    // Alpha is not a light intensity, so the sRGB curve does not apply to it.
    if (component != 3 && IsActiveColorSpaceLinear())
        value = GammaToLinearSpace(value);
    ReplaceVectorComponent(nameID, value, columns, component);
}

void MaterialPropertyBlock::ReplaceTexture(int nameID, int dimension, TextureID texture)
{
    Property* property = FindFirst(nameID);
    if (!property)
    {
        AddTexture(nameID, dimension, texture);
        return;
    }
    if (property->rows != 1 || property->columns != 1 || property->arraySize != 1)
    {
        ReportShapeMismatch();
        return;
    }
    m_Values[(size_t)property->offset] = texture;
    property->texDim = (uint8_t)dimension;
}

const float* MaterialPropertyBlock::FindFloat(int nameID) const
{
    // The pointer refers into m_Values, so adding a property later can leave it dangling.
    const Property* property = FindProperty(nameID, 1, 1);
    return property ? reinterpret_cast<const float*>(m_Values.data() + property->offset) : nullptr;
}

const MaterialPropertyBlock::Property* MaterialPropertyBlock::FindTexture(int nameID) const
{
    // A zero texDim marks a record as not a texture, so a plain float with the same ID is passed
    // over.
    for (const Property& property : m_Properties)
        if (property.nameID == nameID && property.texDim != 0)
            return &property;
    return nullptr;
}

const float* MaterialPropertyBlock::FindVector(int nameID) const
{
    const Property* property = FindProperty(nameID, 1, 4);
    return property ? reinterpret_cast<const float*>(m_Values.data() + property->offset) : nullptr;
}

bool MaterialPropertyBlock::GetColor(int nameID, ColorRGBAf& color) const
{
    const float* values = FindVector(nameID);
    if (!values)
        return false;
    color = ColorRGBAf(values[0], values[1], values[2], values[3]);
    if (IsActiveColorSpaceLinear())
        color = LinearToGammaSpace(color);
    return true;
}
