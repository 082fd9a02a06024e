/*
 * Records which channel feeds which target, with masks of both sides and a flag telling whether
 * the pairs all match the default table. Bind can only clear that flag; RecomputeDirectMapping,
 * which Unbind calls, can set it again by checking the recorded targets.
 */
#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <cstring>

namespace
{
// The default pairs: channel c feeds kDefaultChannelTargets[c].
const int kDefaultChannelTargets[kShaderChannelCount] = {kVertexCompVertex,        kVertexCompNormal,
                                                         kVertexCompColor,         kVertexCompTexCoord0,
                                                         kVertexCompTexCoord0 + 1, kVertexCompTexCoord0 + 2};

bool IsDefaultChannelPair(int channel, int target)
{
    return channel >= 0 && channel < kShaderChannelCount && kDefaultChannelTargets[channel] == target;
}
} // namespace

VertexChannelBindings::VertexChannelBindings() : m_TargetMask(0), m_SourceMask(0), m_DirectMapping(true)
{
    // 255 marks a target that no channel feeds.
    std::memset(m_Targets, 255, sizeof(m_Targets));
}

void VertexChannelBindings::Bind(int channel, int target)
{
    if (target > 0 && target < kVertexCompCount)
    {
        m_Targets[target] = (uint8_t)channel;
        m_TargetMask |= 1u << target;
    }
    // Keeps the shift within the 32-bit mask; channel -1 sets no source bit.
    if (channel >= 0 && channel < 32)
        m_SourceMask |= 1u << channel;
    // Binding channel 3 to target 5 keeps the flag, while channel 2 to target 3 clears it, since
    // channel 2 defaults to target 2.
    if (m_DirectMapping)
        m_DirectMapping = IsDefaultChannelPair(channel, target);
}

void VertexChannelBindings::Unbind(int target)
{
    if (target < 0 || target >= kVertexCompCount)
        return;
    m_TargetMask &= ~(1u << target);
    m_Targets[target] = 255;
    // The removed pair may have been the last one off the defaults, so the remaining ones are
    // checked afresh.
    RecomputeDirectMapping();
}

void VertexChannelBindings::RecomputeDirectMapping()
{
    // With no targets bound the result stays true, as after construction.
    m_DirectMapping = true;
    for (int target = 0; target < kVertexCompCount; ++target)
    {
        if (m_Targets[target] == 255)
            continue;
        if (!IsDefaultChannelPair(m_Targets[target], target))
        {
            m_DirectMapping = false;
            return;
        }
    }
}

bool VertexChannelBindings::operator==(const VertexChannelBindings& other) const
{
    return m_TargetMask == other.m_TargetMask && m_SourceMask == other.m_SourceMask &&
           std::memcmp(m_Targets, other.m_Targets, sizeof(m_Targets)) == 0;
}
