/*
 * Builds and tears down one program variant together with its fog-mode parameter sets.
 * Construction fills the four set pointers through MakeParamSets, and the destructor and
 * HasPerFogModeParams depend on the two shapes it can produce: four separate sets or one shared.
 */
#include "Runtime/GfxDevice/SubProgram.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramParamSet.h"
#include "Runtime/GfxDevice/ShaderErrors.h"

#include <algorithm>

namespace Shadeline
{
SubProgram::SubProgram(const std::string& source, ShaderErrors& errors)
{
    CreateGpuProgramOutput output;
    // Without a device the program stays null, yet the parameter sets are still made, so GetParams
    // has something to return.
    if (GfxDevice* device = PeekGfxDevice())
        m_GpuProgram = device->CreateGpuProgram(source, output);
    MakeParamSets(output.perFogModeParamsEnabled);
    if (GpuProgramParamSet* params = output.GetParams())
        *m_Params[0] = *params;
    if (VertexChannelBindings* bindings = output.GetChannelBindings())
        m_ChannelBindings = *bindings;
    if (ShaderErrors* messages = output.GetErrors())
        errors.Merge(*messages);
}

SubProgram::SubProgram(GpuProgram* program) : m_GpuProgram(program)
{
    MakeParamSets(false);
}

SubProgram::~SubProgram()
{
    if (m_GpuProgram)
    {
        if (GfxDevice* device = PeekGfxDevice())
            device->DestroyGpuProgram(m_GpuProgram);
        else
            delete m_GpuProgram;
    }
    for (int i = 0; i < kFogModeCount; ++i)
    {
        // Deletes a set at its first appearance in the array. When shared, index 0 deletes it and
        // indices 1 to 3 find the same pointer earlier and skip it.
        if (std::find(m_Params, m_Params + i, m_Params[i]) == m_Params + i)
            delete m_Params[i];
    }
}

void SubProgram::MakeParamSets(bool perFogMode)
{
    if (perFogMode)
    {
        for (GpuProgramParamSet*& params : m_Params)
            params = new GpuProgramParamSet();
        return;
    }
    GpuProgramParamSet* shared = new GpuProgramParamSet();
    for (GpuProgramParamSet*& params : m_Params)
        params = shared;
}

GpuProgramParamSet& SubProgram::GetParams(int fogMode) const
{
    // Out-of-range modes are clamped: -1 reads set 0 and 7 reads set 3.
    return *m_Params[std::clamp(fogMode, 0, kFogModeCount - 1)];
}

bool SubProgram::HasPerFogModeParams() const
{
    // Comparing two places is enough, because MakeParamSets makes the four pointers either all
    // distinct or all equal.
    return m_Params[0] != m_Params[1];
}
} // namespace Shadeline
