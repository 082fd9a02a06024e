#pragma once

// The parse result of a shader text: its declared properties, its sub-shaders, its name, custom
// editor, fallback and dependencies. Made by ParseShaderSource, filled by the grammar, turned
// into the runtime shader by the builder and then deleted by the caller.

#include "Runtime/Shaders/ParserPass.h"
#include "Runtime/Shaders/TexEnvState.h"

#include <string>
#include <utility>
#include <vector>

namespace Shadeline
{
enum PropertyKind : int
{
    kPropertyColor = 0,
    kPropertyVector = 1,
    kPropertyFloat = 2,
    kPropertyRange = 3,
    kPropertyTexture = 4,
};

enum PropertyFlags : int
{
    kPropertyFlagHideInInspector = 1,
    kPropertyFlagPerRendererData = 2,
};

struct ParserProperty
{
    // "HideInInspector" and "PerRendererData" (any case) become flags, other attributes are kept.
    ParserProperty(const std::string& propertyName, const std::string& propertyDescription, int propertyKind,
                   const std::vector<std::string>& attributeTexts);

    std::string name;
    std::string description;
    std::vector<std::string> attributes;
    int kind;
    int flags = 0;
    // Colour or vector: the components; float: value 0; range: default, minimum, maximum.
    float values[4] = {};
    TextureOptions textureOptions;
};

class ParserShader
{
  public:
    ParserShader() = default;
    ~ParserShader();
    ParserShader(const ParserShader&) = delete;
    ParserShader& operator=(const ParserShader&) = delete;

    typedef std::vector<ParserProperty> PropertyList;

    // The property adders, one per kind of value: each appends a record to a property list.
    static void AddProperty(PropertyList& list, const std::string& name, const std::string& description,
                            const std::vector<std::string>& attributes, float value);
    // kind: kPropertyColor or kPropertyVector.
    static void AddProperty(PropertyList& list, const std::string& name, const std::string& description,
                            const std::vector<std::string>& attributes, int kind, const float values[4]);
    static void AddProperty(PropertyList& list, const std::string& name, const std::string& description,
                            const std::vector<std::string>& attributes, float defaultValue, float minimum,
                            float maximum);
    static void AddProperty(PropertyList& list, const std::string& name, const std::string& description,
                            const std::vector<std::string>& attributes, const TextureOptions& options);

    PropertyList properties;
    std::vector<ParserSubShader*> subShaders; // owned
    std::string name;
    std::string customEditor;
    std::string fallback;
    std::vector<std::pair<std::string, std::string>> dependencies;
    uint8_t fallbackOff = 0;
};
} // namespace Shadeline
