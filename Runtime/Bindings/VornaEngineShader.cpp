// Native side of VornaEngine.Shader: finding shaders by name, property IDs and global values.
#include "Runtime/Bindings/ScriptingPropertyName.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/ShadelineRuntime.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
// A script gets null, not an exception, when the mapper does not exist or the name is null.
MonoObject* Shader_Find(MonoString* name)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    // Both tests come before the name is converted and before the mapper is used.
    if (mapper == nullptr || name == nullptr)
        return nullptr;
    return GetOrCreateScriptingObject(mapper->FindShader(ScriptingStringToUtf8(name)));
}

// Colours go to the global sheet as they are: no colour-space conversion.
void Shader_INTERNAL_CALL_SetGlobalColor(int nameID, const ColorRGBAf* color)
{
    // Runs on each call and ahead of the fetch, so a script may set a global before anything else
    // has started Shadeline. If there is still no sheet afterwards, the value is dropped without
    // an error.
    Shadeline::InitializeShadeline();
    if (Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet())
        sheet->SetVector(nameID, Vector4f(color->r, color->g, color->b, color->a));
}

void Shader_SetGlobalFloat(int nameID, float value)
{
    // Same order as for colours: initialise first, then ask for the sheet, and do nothing when
    // there is none.
    Shadeline::InitializeShadeline();
    if (Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet())
        sheet->SetFloat(nameID, value);
}

// Turns a name into the kind of number the global setters take as `nameID`, so a script can look
// it up once and reuse it.
int Shader_PropertyToID(MonoString* name)
{
    return ScriptingStringToPropertyID(name);
}

// The colour setter takes its struct by address and is listed under an INTERNAL_CALL_ name; the
// others are listed under plain method names.
const InternalCallBindingUnit
    s_ShaderBindings("Shader",
                     {
                         {"VornaEngine.Shader::Find", BindInternalCall<&Shader_Find>()},
                         {"VornaEngine.Shader::INTERNAL_CALL_SetGlobalColor",
                          BindInternalCall<&Shader_INTERNAL_CALL_SetGlobalColor>()},
                         {"VornaEngine.Shader::SetGlobalFloat", BindInternalCall<&Shader_SetGlobalFloat>()},
                         {"VornaEngine.Shader::PropertyToID", BindInternalCall<&Shader_PropertyToID>()},
                     });
} // namespace
