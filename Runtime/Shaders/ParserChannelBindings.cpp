/*
 * Records which source channel feeds each vertex target while a shader text is parsed. Bind can
 * first ask IsValidChannelBinding, then updates the source table and the two masks together; Merge
 * makes the same update from another record without checking the pairs again.
 */
#include "Runtime/Shaders/ParserChannelBindings.h"

#include "Runtime/Core/Strings/FormatString.h"
#include "Runtime/GfxDevice/ShaderErrors.h"

namespace Shadeline
{
bool IsValidChannelBinding(int source, int target, ShaderErrors* errors, int line)
{
    bool valid = false;
    // Tested first, so these targets accept a source of -1 too; with the other targets -1 matches
    // no branch and stays invalid.
    if (target == 0 || (target >= 13 && target <= 28))
        valid = true;
    else if (source == 0)
        valid = target == 1;
    else if (source == 1)
        valid = target == 3;
    else if (source == 2)
        valid = target == 2;
    else if (source == 3 || source == 4 || source == 5)
        valid = target >= 4 && target <= 12;
    if (!valid && errors)
        errors->AddError(FormatString("Invalid channel binding (%d to %d)", source, target), line, false,
                         false);
    return valid;
}

void ParserChannelBindings::Reset()
{
    for (int& source : sources)
        source = -1;
    targetMask = 0;
    sourceMask = 0;
}

void ParserChannelBindings::Bind(int source, int target, bool validate, ShaderErrors* errors, int line)
{
    if (target < 0 || target >= kTargetCount)
        return;
    if (validate && !IsValidChannelBinding(source, target, errors, line))
        return;
    // Binding (3, 0) skips this block, leaving the target mask alone, yet still sets source bit 3
    // below.
    if (target != 0)
    {
        sources[target] = source;
        targetMask |= 1u << target;
    }
    if (source >= 0 && source < 32)
        sourceMask |= 1u << source;
}

void ParserChannelBindings::Merge(const ParserChannelBindings& from)
{
    // A bound entry of from replaces the one here; an unbound entry leaves it.
    for (int i = 0; i < kTargetCount; ++i)
    {
        const int source = from.sources[i];
        if (source == -1)
            continue;
        if (i != 0)
        {
            sources[i] = source;
            targetMask |= 1u << i;
        }
        if (source >= 0 && source < 32)
            sourceMask |= 1u << source;
    }
}
} // namespace Shadeline
