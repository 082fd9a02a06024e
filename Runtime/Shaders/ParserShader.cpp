/*
 * Builds the property records of a parsed shader and deletes its sub-shaders. Each AddProperty
 * overload appends one record to the list it is given, choosing the kind from the argument types,
 * and then fills the fields that kind uses; the rest keep their defaults. The record's constructor
 * sorts the attribute texts into flags and kept attributes.
 */
#include "Runtime/Shaders/ParserShader.h"

#include "Runtime/Core/Strings/StringCompare.h"

namespace Shadeline
{
ParserProperty::ParserProperty(const std::string& propertyName, const std::string& propertyDescription,
                               int propertyKind, const std::vector<std::string>& attributeTexts)
    : name(propertyName), description(propertyDescription), kind(propertyKind)
{
    for (const std::string& attribute : attributeTexts)
    {
        // "hideininspector", "PerRendererData" and "Foo" give flags 1 | 2 = 3 and leave only "Foo"
        // in the attribute list.
        if (CompareStringNoCase(attribute, "HideInInspector") == 0)
            flags |= kPropertyFlagHideInInspector;
        else if (CompareStringNoCase(attribute, "PerRendererData") == 0)
            flags |= kPropertyFlagPerRendererData;
        else
            attributes.push_back(attribute);
    }
}

ParserShader::~ParserShader()
{
    for (ParserSubShader* subShader : subShaders)
        delete subShader;
}

void ParserShader::AddProperty(PropertyList& properties, const std::string& name,
                               const std::string& description, const std::vector<std::string>& attributes,
                               float value)
{
    // The reference from emplace_back holds only until the list grows again, so the value is
    // written at once.
    ParserProperty& property = properties.emplace_back(name, description, kPropertyFloat, attributes);
    property.values[0] = value;
}

void ParserShader::AddProperty(PropertyList& properties, const std::string& name,
                               const std::string& description, const std::vector<std::string>& attributes,
                               int kind, const float values[4])
{
    ParserProperty& property = properties.emplace_back(name, description, kind, attributes);
    // All four components are read, so the caller must pass an array of at least four floats.
    for (int i = 0; i < 4; ++i)
        property.values[i] = values[i];
}

void ParserShader::AddProperty(PropertyList& properties, const std::string& name,
                               const std::string& description, const std::vector<std::string>& attributes,
                               float defaultValue, float minimum, float maximum)
{
    // The order in values differs from a declaration that puts the limits first: default 0.5 in 0
    // to 1 is stored as 0.5, 0, 1. The default is not clamped to the limits here.
    ParserProperty& property = properties.emplace_back(name, description, kPropertyRange, attributes);
    property.values[0] = defaultValue;
    property.values[1] = minimum;
    property.values[2] = maximum;
}

void ParserShader::AddProperty(PropertyList& properties, const std::string& name,
                               const std::string& description, const std::vector<std::string>& attributes,
                               const TextureOptions& options)
{
    ParserProperty& property = properties.emplace_back(name, description, kPropertyTexture, attributes);
    property.textureOptions = options;
}
} // namespace Shadeline
