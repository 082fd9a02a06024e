#include "Runtime/GfxDevice/MaterialPropertyBlock.h"

#include <cstring>

void MaterialPropertyBlock::AddPropertyValues(int nameID, const void* values, int rows, int columns,
                                              int arraySize)
{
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
    for (const Property& property : m_Properties)
        if (property.nameID == nameID && property.rows == rows && property.columns == columns)
            return &property;
    return nullptr;
}

void MaterialPropertyBlock::CopyFrom(const MaterialPropertyBlock& other)
{
    m_Properties.assign(other.m_Properties.begin(), other.m_Properties.end());
    m_Values.assign(other.m_Values.begin(), other.m_Values.end());
}
