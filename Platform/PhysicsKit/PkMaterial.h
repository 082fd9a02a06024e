#pragma once

// Surface materials of a scene: a table indexed by material index, entry 0 the default material.
// Bullet knows one friction per contact: the combined dynamic friction serves; the anisotropic
// direction and the second frictions are kept and read back but do not act.

#include "Runtime/Core/Math/Vector3f.h"

#include <cstdint>

enum PkCombineMode : int
{
    kPkCombineAverage = 0,
    kPkCombineMin = 1,
    kPkCombineMultiply = 2,
    kPkCombineMax = 3,
};

enum PkMaterialFlag : uint32_t
{
    kPkMaterialAnisotropic = 0x1,
    kPkMaterialDisableFriction = 0x10,
};

struct PkMaterialDesc
{
    float dynamicFriction = 0.0f;
    float staticFriction = 0.0f;
    float restitution = 0.0f;
    float dynamicFrictionV = 0.0f;
    float staticFrictionV = 0.0f;
    Vector3f dirOfAnisotropy{1.0f, 0.0f, 0.0f};
    uint32_t flags = 0;
    int frictionCombineMode = kPkCombineAverage;
    int restitutionCombineMode = kPkCombineAverage;

    // Frictions not negative, restitution in 0..1, combine modes 0..3, a unit anisotropy
    // direction when anisotropic.
    bool IsValid() const;
};

class PkMaterial
{
  public:
    virtual uint16_t getMaterialIndex() const = 0;
    // False (and nothing changed) for an invalid description.
    virtual bool loadFromDesc(const PkMaterialDesc& desc) = 0;
    virtual void saveToDesc(PkMaterialDesc& desc) const = 0;
    virtual void setDirOfAnisotropy(const Vector3f& direction) = 0;
    virtual void setFlags(uint32_t flags) = 0;
    virtual uint32_t getFlags() const = 0;

  protected:
    ~PkMaterial() = default;
};

// Combines two values as a contact between two materials does (the larger mode wins).
float PkCombineMaterialValues(float a, float b, int modeA, int modeB);
