#pragma once

// How a shader's build reaches the other shaders its text names (its fallback, its dependencies
// and the shaders of its use-passes): the shader assets' side answers with their run-time forms
// (ShaderDependencyLookup in ScriptMapper.h), so the builder never reaches an asset itself.

#include <string>

namespace Shadeline
{
class ParsedShader;

class IShaderDependencies
{
  public:
    virtual ~IShaderDependencies() = default;
    // A build of a text that parsed begins: a list that is not baked is emptied, for the lookups
    // to refill.
    virtual void BeginBuild() = 0;
    // True when a shader of the name was found; form receives its run-time form (null when it has
    // none).
    virtual bool Find(const std::string& name, const ParsedShader*& form) = 0;
};
} // namespace Shadeline
