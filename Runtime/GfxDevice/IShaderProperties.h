#pragma once

// The device layer's view of the materials-and-shaders subsystem: property names and the lookups
// of property values through a sheet (sheet, global sheet, built-in device value, default).
// Program parameter sets, value-or-property parameters and the fixed-function texture stages
// resolve their values through it. The shader runtime provides its implementation while it runs;
// the null form (NullShaderProperties) numbers no names and resolves everything to its default.
// Main thread only.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

namespace Shadeline
{
class PropertySheet;
}

// Where a looked-up value came from.
enum PropertySource : int
{
    kPropertySourceSheet = 0,
    kPropertySourceGlobal = 1,
    kPropertySourceBuiltin = 2,
    kPropertySourceNoProperty = 3, // the ID was -1
    kPropertySourceDefault = 4,    // not found
};

class IShaderProperties
{
  public:
    virtual ~IShaderProperties() = default;

    // The ID of a name, registering it when new.
    virtual int PropertyIDFromName(const char* name) = 0;
    // The name of an ID, "<noninit>" when it has none.
    virtual const char* PropertyNameFromID(int id) = 0;

    // Each returns a pointer that stays valid until the sheet changes, and its source.
    virtual const float* LookupFloat(const Shadeline::PropertySheet* sheet, int id,
                                     PropertySource& source) = 0;
    virtual const Vector4f* LookupVector(const Shadeline::PropertySheet* sheet, int id,
                                         PropertySource& source) = 0;
    // At most wanted floats; count receives how many the pointer holds.
    virtual const float* LookupMatrix(const Shadeline::PropertySheet* sheet, int id, int wanted, int& count,
                                      PropertySource& source) = 0;
    virtual const int* LookupBuffer(const Shadeline::PropertySheet* sheet, int id,
                                    PropertySource& source) = 0;

    // Finds the texture environment of a texture property for a dimension and fills its binding
    // (matrixProperty -1: the environment's own matrix). Returns the environment (an opaque
    // pointer for recording); source says where the environment came from, scaleOffsetSource
    // where its scale-and-offset vector lives.
    virtual const void* PrepareTextureBinding(const Shadeline::PropertySheet* sheet, int id, int dimension,
                                              int matrixProperty, TexEnvBinding& binding,
                                              PropertySource& source, PropertySource& scaleOffsetSource) = 0;
};

// The installed form, never null.
IShaderProperties& GetShaderProperties();
// Null puts the null form back; returns the previous one.
IShaderProperties* SetShaderProperties(IShaderProperties* properties);

// Knows no names (every name is -1) and resolves every lookup to its default: 0, (0, 0, 0, 0),
// identity, buffer 0, a texture binding of texture 0 with an identity matrix.
class NullShaderProperties : public IShaderProperties
{
  public:
    int PropertyIDFromName(const char* name) override;
    const char* PropertyNameFromID(int id) override;
    const float* LookupFloat(const Shadeline::PropertySheet* sheet, int id, PropertySource& source) override;
    const Vector4f* LookupVector(const Shadeline::PropertySheet* sheet, int id,
                                 PropertySource& source) override;
    const float* LookupMatrix(const Shadeline::PropertySheet* sheet, int id, int wanted, int& count,
                              PropertySource& source) override;
    const int* LookupBuffer(const Shadeline::PropertySheet* sheet, int id, PropertySource& source) override;
    const void* PrepareTextureBinding(const Shadeline::PropertySheet* sheet, int id, int dimension,
                                      int matrixProperty, TexEnvBinding& binding, PropertySource& source,
                                      PropertySource& scaleOffsetSource) override;
};
