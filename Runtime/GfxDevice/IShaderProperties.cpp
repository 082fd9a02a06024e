/*
 * Holds the installed property lookup and the null form behind it. The null lookups ignore the
 * sheet and hand out pointers to shared constants, so a caller can read through the result without
 * testing it. Only the reported source tells an ID of -1 from a property that was not found.
 */
#include "Runtime/GfxDevice/IShaderProperties.h"

#include "Runtime/Core/Seam.h"

#include <algorithm>
#include <cstring>

namespace
{
// The interface has pure virtual functions and cannot be instantiated, so the seam is given a
// concrete null form.
constinit Seam<IShaderProperties, NullShaderProperties> s_ShaderPropertiesSeam;

// Static storage keeps the returned pointers valid after the lookup ends.
const float kNullShaderPropertiesFloat = 0.0f;
const Vector4f kNullShaderPropertiesVector;
const int kNullShaderPropertiesBuffer = 0;
const float kNullShaderPropertiesIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

PropertySource NullPropertySource(int id)
{
    return id == -1 ? kPropertySourceNoProperty : kPropertySourceDefault;
}
} // namespace

IShaderProperties& GetShaderProperties()
{
    return s_ShaderPropertiesSeam.Get();
}

IShaderProperties* SetShaderProperties(IShaderProperties* properties)
{
    return s_ShaderPropertiesSeam.Set(properties);
}

int NullShaderProperties::PropertyIDFromName(const char*)
{
    return -1;
}

const char* NullShaderProperties::PropertyNameFromID(int)
{
    return "<noninit>";
}

const float* NullShaderProperties::LookupFloat(const Shadeline::PropertySheet*, int id,
                                               PropertySource& source)
{
    source = NullPropertySource(id);
    return &kNullShaderPropertiesFloat;
}

const Vector4f* NullShaderProperties::LookupVector(const Shadeline::PropertySheet*, int id,
                                                   PropertySource& source)
{
    source = NullPropertySource(id);
    return &kNullShaderPropertiesVector;
}

const float* NullShaderProperties::LookupMatrix(const Shadeline::PropertySheet*, int id, int wanted,
                                                int& count, PropertySource& source)
{
    source = NullPropertySource(id);
    // Limits count to the 16 floats behind the pointer: wanted 20 gives 16, and a negative wanted
    // gives 0.
    count = std::clamp(wanted, 0, 16);
    return kNullShaderPropertiesIdentity;
}

const int* NullShaderProperties::LookupBuffer(const Shadeline::PropertySheet*, int id, PropertySource& source)
{
    source = NullPropertySource(id);
    return &kNullShaderPropertiesBuffer;
}

const void* NullShaderProperties::PrepareTextureBinding(const Shadeline::PropertySheet*, int id,
                                                        int dimension, int, TexEnvBinding& binding,
                                                        PropertySource& source,
                                                        PropertySource& scaleOffsetSource)
{
    std::memset(&binding, 0, sizeof(binding));
    binding.property = id;
    // A request without a concrete dimension is bound as 2D.
    binding.flags =
        (uint16_t)((dimension == kTexDimNone || dimension == kTexDimAny ? kTexDim2D : dimension) | 0x100);
    std::memcpy(binding.matrix, kNullShaderPropertiesIdentity, sizeof(binding.matrix));
    // Unlike the other lookups, this reports the default even for ID -1.
    source = kPropertySourceDefault;
    scaleOffsetSource = kPropertySourceDefault;
    return nullptr;
}
