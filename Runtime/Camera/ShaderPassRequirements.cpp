/*
 * Tells whether a material's pass can be drawn under the current settings, by testing the pass's
 * light mode option bits against the soft vegetation setting.
 */
#include "Runtime/Camera/ShaderPassRequirements.h"

#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"

bool ShaderPassRequirementsMet(int pass, const Material& material)
{
    const Shader* shader = material.GetShader();
    const Shadeline::ParsedShader* parsed = shader != nullptr ? shader->GetParsedForm() : nullptr;
    const Shadeline::SubShader* sub = parsed != nullptr ? parsed->GetActiveSubShader() : nullptr;
    // A missing shader, parsed form or active sub-shader counts as not met, as does a pass index
    // out of range.
    if (sub == nullptr || pass < 0 || pass >= sub->GetPassCount())
        return false;
    // Bit 0 is soft vegetation; no other option can be met here.
    return (sub->GetPass(pass)->GetLightModeOptions() & ~GetSoftVegetation()) == 0;
}
