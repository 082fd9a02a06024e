#pragma once

// Text forms of what the Shadeline front end and the runtime shader's builder produce, for the
// vorna-shadeline tool and the golden tests: the token stream, the parse result and the runtime
// shader with the sub-programs chosen for a keyword set. Property IDs print as their names.

#include <string>
#include <vector>

class Shader;
class ShaderErrors;
namespace Shadeline
{
class ParserShader;
struct ShadelineToken;
} // namespace Shadeline

// One line per token: "<line>: <name> [<value>]".
std::string DumpShadelineTokens(const std::vector<Shadeline::ShadelineToken>& tokens);
std::string DumpShaderErrors(const ShaderErrors& errors);
std::string DumpParserShader(const Shadeline::ParserShader& shader);
// The shader's runtime form as the current device built it, and for each pass the sub-program
// each program chooses for the keywords.
std::string DumpRuntimeShader(Shader& shader, const std::vector<std::string>& keywords);
