#pragma once

#include "Platform/PhysicsKit/PkHeightField.h"

#include <cstdint>
#include <vector>

// The samples as Bullet's height-field shape reads them: heights row-major along z (the
// element for row x, column z at z * rows + x), shared by every shape over the field.
class PkHeightFieldImpl final : public PkHeightField
{
  public:
    explicit PkHeightFieldImpl(const PkHeightFieldDesc& desc);

    uint32_t getNbRows() const override { return m_Rows; }
    uint32_t getNbColumns() const override { return m_Columns; }
    int16_t getHeight(uint32_t row, uint32_t column) const override;
    uint16_t getMaterialIndex0(uint32_t row, uint32_t column) const override;
    float getConvexEdgeThreshold() const override { return m_ConvexEdgeThreshold; }
    bool loadFromDesc(const PkHeightFieldDesc& desc) override;

    const int16_t* GetBulletHeights() const { return m_Heights.data(); }
    int16_t GetMinHeight() const { return m_Min; }
    int16_t GetMaxHeight() const { return m_Max; }

    void AddUser() { ++m_Users; }
    // Deletes the field when it was released and this was its last user.
    void ReleaseUser();
    void MarkReleased();

  private:
    void Load(const PkHeightFieldDesc& desc);

    uint32_t m_Rows = 0;
    uint32_t m_Columns = 0;
    float m_ConvexEdgeThreshold = 0.0f;
    std::vector<int16_t> m_Heights;
    std::vector<uint8_t> m_Materials;
    int16_t m_Min = 0;
    int16_t m_Max = 0;
    int m_Users = 0;
    bool m_Released = false;
};
