#pragma once

// Which vertex data feeds which program input. Sources are shader channels (what a mesh
// provides), targets are vertex components (what the device feeds). Plain value, copied freely.

#include <cstdint>

enum ShaderChannel : int
{
    kShaderChannelNone = -1,
    kShaderChannelVertex = 0,
    kShaderChannelNormal = 1,
    kShaderChannelColor = 2,
    kShaderChannelTexCoord0 = 3,
    kShaderChannelTexCoord1 = 4,
    kShaderChannelTangent = 5,
    kShaderChannelCount = 6
};

enum VertexComponent : int
{
    kVertexCompNone = 0,
    kVertexCompVertex = 1,
    kVertexCompColor = 2,
    kVertexCompNormal = 3,
    // Reserved; "all texture coordinates" while a pass sets up its bindings.
    kVertexCompTexCoord = 4,
    kVertexCompTexCoord0 = 5,
    kVertexCompTexCoord7 = 12,
    kVertexCompCount = 29
};

class VertexChannelBindings
{
  public:
    VertexChannelBindings();

    // Target 0 records nothing but the source bit.
    void Bind(int channel, int target);
    // The source mask keeps its bit.
    void Unbind(int target);
    void RecomputeDirectMapping();

    uint32_t GetTargetMask() const { return m_TargetMask; }
    uint32_t GetSourceMask() const { return m_SourceMask; }
    // The channel feeding a target, 255 for none.
    uint8_t GetSourceForTarget(int target) const { return m_Targets[target]; }
    bool IsDirectlyWired() const { return m_DirectMapping; }

    // Masks and targets; the direct-mapping flag is not compared.
    bool operator==(const VertexChannelBindings& other) const;
    bool operator!=(const VertexChannelBindings& other) const { return !(*this == other); }

  private:
    uint32_t m_TargetMask;
    uint32_t m_SourceMask;
    uint8_t m_Targets[kVertexCompCount];
    bool m_DirectMapping;
};
