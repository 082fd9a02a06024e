#pragma once

// From a shader's text to its run-time form: the text is parsed (ShadelineParser.h) and, when it
// parsed without errors, the parse result is built into a ParsedShader for the current device:
// the default property sheet, the sub-shaders with their passes, render state, texture stages and
// GPU programs, the fallback's sub-shaders appended and what cannot run removed. Main thread, one
// build at a time.

#include <cstddef>

class Shader;
class ShaderErrors;

namespace Shadeline
{
class IShaderDependencies;
class ParsedShader;
class ParserShader;

// The run-time shader, or null: the text did not parse, had errors, or no sub-shader can run
// ("No subshaders can run on this graphics card" as a warning unless the fallback is Off).
// parseResult receives the parse result (null when the text did not parse) and belongs to the
// caller, as do the messages in errors. dependencies finds the fallback, the dependencies and the
// shaders of use-passes; shader is the asset being built, if any.
ParsedShader* ParseShaderText(const char* text, size_t length, IShaderDependencies& dependencies,
                              ParserShader** parseResult, ShaderErrors& errors, int deviceType,
                              Shader* shader);
} // namespace Shadeline
