#pragma once

// The Shadeline front end: a shader text to its parse result (ParserShader), the filter that
// drops sub-programs written for other graphics APIs, the current shader name the messages of
// the build use, and the token stream for tools. Parses run one at a time on the main thread.

#include <cstddef>
#include <string>
#include <vector>

class ShaderErrors;

namespace Shadeline
{
class ParserShader;

// Null when the text did not parse (syntax error, stack exhausted); the messages are in errors.
// A UTF-8 byte-order mark at the start is skipped. The caller owns the result.
ParserShader* ParseShaderSource(const char* text, size_t length, int deviceType, ShaderErrors& errors);

// The API name a sub-program's name must contain to be kept on a device type ("gles " and
// "glesdesktop " end in a blank), or null when the type has none.
const char* GetSubProgramAPIName(int deviceType);
// True when the device type has an API name and the name (not null) does not contain it.
bool IsSubProgramExcluded(int deviceType, const char* name);

// The name of the shader the last parse read; it stays until the next parse empties it.
const std::string& GetCurrentShaderName();
void SetCurrentShaderName(const std::string& name);

// Empties the current shader name and the scope stack (the runtime's shutdown).
void ClearShadelineParseState();

// One token of the stream, for tools and tests: the grammar's name of the token ("SUBSHADER",
// "'{'", "$end"), its value as text (names and strings, numbers, integer values; empty for plain
// keywords) and the line it ended on.
struct ShadelineToken
{
    int code;
    std::string name;
    std::string value;
    int line;
};
// The tokens up to and including the end of input; scanner messages go to errors.
std::vector<ShadelineToken> ScanShadelineTokens(const char* text, size_t length, ShaderErrors& errors);
// The number of tokens before the end of input, without keeping them.
size_t CountShadelineTokens(const char* text, size_t length, ShaderErrors& errors);
} // namespace Shadeline
