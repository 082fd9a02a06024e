#pragma once

// A grid of heights that height-field shapes share: rows along x, columns along z, each sample a
// 32-bit word (format 1): the signed height in bits 0-15, a material index in bits 16-22, the
// tessellation flag in bit 23 and a second material index in bits 24-30. Shapes keep the samples
// they use alive: a height field released while shapes use it goes when the last one does.
// Main thread only.

#include <cstdint>

struct PkHeightFieldDesc
{
    uint32_t nbRows = 0;
    uint32_t nbColumns = 0;
    uint32_t format = 1;
    uint32_t sampleStride = 4;
    const void* samples = nullptr;
    float verticalExtent = 0.0f;
    float thickness = 0.0f;
    float convexEdgeThreshold = 0.0f;
    uint32_t flags = 0;

    // At least 2 x 2 samples of format 1 with a stride of at least 4 bytes, and the samples.
    bool IsValid() const;
};

class PkHeightField
{
  public:
    virtual uint32_t getNbRows() const = 0;
    virtual uint32_t getNbColumns() const = 0;
    // The sample's height; 0 outside the grid.
    virtual int16_t getHeight(uint32_t row, uint32_t column) const = 0;
    virtual uint16_t getMaterialIndex0(uint32_t row, uint32_t column) const = 0;
    virtual float getConvexEdgeThreshold() const = 0;
    // Loads new samples of the same size in place (the shapes follow at their next use);
    // false for an invalid description or another size.
    virtual bool loadFromDesc(const PkHeightFieldDesc& desc) = 0;

  protected:
    ~PkHeightField() = default;
};

// Null for an invalid description.
PkHeightField* PkCreateHeightField(const PkHeightFieldDesc& desc);
void PkReleaseHeightField(PkHeightField& field);
// Height fields made and not yet gone (released ones that shapes still use count).
int PkGetHeightFieldCount();
