#pragma once

// Value-or-property parameters: the form of every fixed-function, blend, depth, raster, stencil
// and fog setting of a pass. A parameter that refers to a property stores 0 beside the ID.

#include "Runtime/Core/Math/Vector4f.h"

namespace Shadeline
{
class PropertySheet;

struct FloatParam
{
    float value = 0.0f;
    int propertyID = -1; // -1: the value is a literal

    FloatParam() = default;
    explicit FloatParam(float literal) : value(literal) {}
    static FloatParam Property(int id)
    {
        FloatParam param;
        param.propertyID = id;
        return param;
    }
    bool IsLiteral() const { return propertyID == -1; }
    // The literal, or the float the sheet resolves.
    float Evaluate(const PropertySheet* sheet) const;
};

struct VectorParam
{
    FloatParam components[4];
    int vectorPropertyID = -1; // -1: given per component

    VectorParam() = default;
    VectorParam(float x, float y, float z, float w)
    {
        components[0] = FloatParam(x);
        components[1] = FloatParam(y);
        components[2] = FloatParam(z);
        components[3] = FloatParam(w);
    }
    static VectorParam Property(int id)
    {
        VectorParam param;
        param.vectorPropertyID = id;
        return param;
    }
    // The whole vector from the sheet when a vector property is named, else each component.
    Vector4f Evaluate(const PropertySheet* sheet) const;
};
} // namespace Shadeline
