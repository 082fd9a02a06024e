/*
 * Reads the material shader's value for the tag and looks for it in the replacement; a material
 * shader without a parsed form also gives -1.
 */
#include "Runtime/Camera/ReplacementSubShader.h"

#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"

int ChooseReplacementSubShader(Shader& replacement, bool tagGiven, int tag, Shader& materialShader)
{
    if (!tagGiven)
        return 0;
    const Shadeline::ParsedShader* parsed = materialShader.GetParsedForm();
    const int value = parsed != nullptr ? parsed->GetTag(tag, true) : -1;
    if (value == -1)
        return -1;
    return replacement.FindSubShaderWithTag(tag, value);
}
