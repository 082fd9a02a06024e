#include "Platform/PhysicsKit/Internal/PkHeightFieldImpl.h"

#include "Platform/PhysicsKit/Internal/PkWorld.h"

#include <algorithm>
#include <cstring>

namespace
{
int s_HeightFieldCount = 0;
constexpr uint32_t kMaxHeightFieldSide = 1u << 15;
} // namespace

bool PkHeightFieldDesc::IsValid() const
{
    return nbRows >= 2 && nbColumns >= 2 && nbRows <= kMaxHeightFieldSide &&
           nbColumns <= kMaxHeightFieldSide && format == 1 && sampleStride >= 4 && samples != nullptr;
}

PkHeightFieldImpl::PkHeightFieldImpl(const PkHeightFieldDesc& desc)
{
    ++s_HeightFieldCount;
    Load(desc);
}

void PkHeightFieldImpl::Load(const PkHeightFieldDesc& desc)
{
    m_Rows = desc.nbRows;
    m_Columns = desc.nbColumns;
    m_ConvexEdgeThreshold = desc.convexEdgeThreshold;
    const size_t count = (size_t)m_Rows * m_Columns;
    m_Heights.resize(count);
    m_Materials.resize(count);
    int16_t low = INT16_MAX, high = INT16_MIN;
    const uint8_t* bytes = static_cast<const uint8_t*>(desc.samples);
    for (uint32_t row = 0; row < m_Rows; ++row)
        for (uint32_t column = 0; column < m_Columns; ++column)
        {
            uint32_t sample;
            std::memcpy(&sample, bytes + ((size_t)row * m_Columns + column) * desc.sampleStride, 4);
            const int16_t height = (int16_t)(uint16_t)(sample & 0xffff);
            const size_t at = (size_t)column * m_Rows + row;
            m_Heights[at] = height;
            m_Materials[at] = (uint8_t)((sample >> 16) & 0x7f);
            low = std::min(low, height);
            high = std::max(high, height);
        }
    m_Min = low;
    m_Max = high;
}

int16_t PkHeightFieldImpl::getHeight(uint32_t row, uint32_t column) const
{
    return row < m_Rows && column < m_Columns ? m_Heights[(size_t)column * m_Rows + row] : 0;
}

uint16_t PkHeightFieldImpl::getMaterialIndex0(uint32_t row, uint32_t column) const
{
    return row < m_Rows && column < m_Columns ? m_Materials[(size_t)column * m_Rows + row] : 0;
}

bool PkHeightFieldImpl::loadFromDesc(const PkHeightFieldDesc& desc)
{
    if (!desc.IsValid())
    {
        PK_REPORT_INVALID("loadFromDesc: the height-field description is invalid.");
        return false;
    }
    // Shapes hold the grid's size and the heights' address; a new size needs a new field.
    if (desc.nbRows != m_Rows || desc.nbColumns != m_Columns)
        return false;
    Load(desc);
    return true;
}

void PkHeightFieldImpl::ReleaseUser()
{
    if (--m_Users == 0 && m_Released)
    {
        --s_HeightFieldCount;
        delete this;
    }
}

void PkHeightFieldImpl::MarkReleased()
{
    m_Released = true;
    if (m_Users == 0)
    {
        --s_HeightFieldCount;
        delete this;
    }
}

PkHeightField* PkCreateHeightField(const PkHeightFieldDesc& desc)
{
    if (!desc.IsValid())
    {
        PK_REPORT_INVALID("createHeightField: the height-field description is invalid.");
        return nullptr;
    }
    return new PkHeightFieldImpl(desc);
}

void PkReleaseHeightField(PkHeightField& field)
{
    static_cast<PkHeightFieldImpl&>(field).MarkReleased();
}

int PkGetHeightFieldCount()
{
    return s_HeightFieldCount;
}
