/*
 * Resolves a parameter when it is needed: a stored literal is returned directly, while a property
 * ID is looked up through the global shader properties with the given sheet.
 */
#include "Runtime/GfxDevice/ShaderPropertyParams.h"

#include "Runtime/GfxDevice/IShaderProperties.h"

namespace Shadeline
{
float FloatParam::Evaluate(const PropertySheet* sheet) const
{
    if (propertyID == -1)
        return value;
    PropertySource source;
    return *GetShaderProperties().LookupFloat(sheet, propertyID, source);
}

Vector4f VectorParam::Evaluate(const PropertySheet* sheet) const
{
    // A vector property takes precedence, and the four components are then ignored.
    if (vectorPropertyID != -1)
    {
        PropertySource source;
        return *GetShaderProperties().LookupVector(sheet, vectorPropertyID, source);
    }
    return Vector4f(components[0].Evaluate(sheet), components[1].Evaluate(sheet),
                    components[2].Evaluate(sheet), components[3].Evaluate(sheet));
}
} // namespace Shadeline
