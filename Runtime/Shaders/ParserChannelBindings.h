#pragma once

// The channel bindings the parser records (BindChannels blocks, Bind lines of sub-programs): per
// target channel (1 "VERTEX", 2 "COLOR", 3 "NORMAL", 4 "TEXCOORD", 5-12 "TEXCOORD0"-"TEXCOORD7",
// 13-28 "ATTR0"-"ATTR15"; 0 is no target) the source shader channel (0 vertex, 1 normal,
// 2 colour, 3 UV0, 4 UV1, 5 tangent) or -1, a mask of bound targets and a mask of used sources.

#include <cstdint>

class ShaderErrors;

namespace Shadeline
{
// Valid pairs: target 0; targets 13-28 with any source; vertex-position, normal-normal,
// colour-colour; UV0, UV1 or tangent to targets 4-12. Otherwise "Invalid channel binding
// (%d to %d)" goes to the errors (at line) and false is returned.
bool IsValidChannelBinding(int source, int target, ShaderErrors* errors, int line);

struct ParserChannelBindings
{
    static constexpr int kTargetCount = 29;

    int sources[kTargetCount];
    uint32_t targetMask;
    uint32_t sourceMask;

    ParserChannelBindings() { Reset(); }
    void Reset();
    // With validate, an invalid pair changes nothing. Target 0 records only the source bit; a
    // source of -1 sets no source bit. Targets outside 0-28 are ignored.
    void Bind(int source, int target, bool validate, ShaderErrors* errors, int line);
    // Every bound target of from, with its source bit.
    void Merge(const ParserChannelBindings& from);
    bool IsEmpty() const { return targetMask == 0; }
};
} // namespace Shadeline
