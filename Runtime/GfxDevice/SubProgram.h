#pragma once

// One compiled keyword variant of a shader program: the device's program object, one parameter
// set per fog mode (0 none, 1 linear, 2 exp, 3 exp2; four distinct sets or one set in all four
// places) and the vertex channel bindings it reads. Owned by its program; the device destroys it
// (GfxDevice::DestroySubProgram).

#include "Runtime/GfxDevice/VertexChannelBindings.h"

#include <string>

class GpuProgram;
class GpuProgramParamSet;
class ShaderErrors;

namespace Shadeline
{
class SubProgram
{
  public:
    static constexpr int kFogModeCount = 4;

    // Asks the current device for the program of the text; its parameters, channel bindings and
    // messages are taken over (messages merged into errors).
    SubProgram(const std::string& source, ShaderErrors& errors);
    // Takes ownership of program (may be null); one empty parameter set in all four places.
    explicit SubProgram(GpuProgram* program);
    ~SubProgram();
    SubProgram(const SubProgram&) = delete;
    SubProgram& operator=(const SubProgram&) = delete;

    GpuProgram* GetGpuProgram() const { return m_GpuProgram; }
    GpuProgramParamSet& GetParams(int fogMode) const;
    VertexChannelBindings& GetChannelBindings() { return m_ChannelBindings; }
    const VertexChannelBindings& GetChannelBindings() const { return m_ChannelBindings; }
    bool HasPerFogModeParams() const;

  private:
    void MakeParamSets(bool perFogMode);

    GpuProgramParamSet* m_Params[kFogModeCount] = {};
    VertexChannelBindings m_ChannelBindings;
    GpuProgram* m_GpuProgram = nullptr;
};
} // namespace Shadeline
