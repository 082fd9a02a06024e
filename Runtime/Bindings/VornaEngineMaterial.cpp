// Native side of VornaEngine.Material. Materials made from script are
// run-time objects bound to the managed object under construction.
#include "Runtime/Bindings/ScriptingPropertyName.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Mono/InternalCalls.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjectBinding.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingToObject.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/Texture.h"

namespace
{
// Used for the material a call acts on. The create calls do not use it on self, because their
// managed object has no native material yet.
Material& SelfMaterial(MonoObject* self)
{
    return ScriptingToObjectChecked<Material>(self);
}

// Common last step of the three create calls. The order matters: the result is tested, then bound
// to the managed object, and only then passed to AfterScriptCreate.
void BindScriptMaterial(MonoObject* self, Material* material)
{
    // Tested before binding, so a failed creation raises without tying the managed object to a
    // null material.
    if (material == nullptr)
        RaiseVornaException("Failed to create material");
    BindScriptingObject(self, material);
    Material::AfterScriptCreate(material);
}

// The property arrives as an integer id, so no name lookup happens here. The colour comes by
// pointer and is read without a null test.
void Material_INTERNAL_CALL_SetColor(MonoObject* self, int nameID, const ColorRGBAf* color)
{
    SelfMaterial(self).SetColor(nameID, *color);
}

// Returns the colour by value, while the setter takes a pointer, so the two managed declarations
// have different shapes.
ColorRGBAf Material_GetColor(MonoObject* self, int nameID)
{
    return SelfMaterial(self).GetColor(nameID);
}

void Material_SetTexture(MonoObject* self, int nameID, MonoObject* texture)
{
    Material& material = SelfMaterial(self);
    // The texture is converted with the unchecked form and its pointer passed on with no null test
    // here, whereas self must be a real material.
    material.SetTexture(nameID, ScriptingToObject<Texture>(texture));
}

MonoObject* Material_GetTexture(MonoObject* self, int nameID)
{
    // The texture pointer goes straight to the wrapper lookup, with no separate branch for a
    // property that has no texture.
    return GetOrCreateScriptingObject(SelfMaterial(self).GetTexture(nameID));
}

void Material_INTERNAL_CALL_SetTextureOffset(MonoObject* self, MonoString* name, const Vector2f* offset)
{
    // Self is resolved in its own statement, so a bad material is dealt with before the name is
    // turned into a property id.
    Material& material = SelfMaterial(self);
    material.SetTextureOffset(ScriptingStringToPropertyID(name), *offset);
}

void Material_INTERNAL_CALL_SetTextureScale(MonoObject* self, MonoString* name, const Vector2f* scale)
{
    Material& material = SelfMaterial(self);
    // Unlike the calls that take nameID, offset and scale receive the name as a string and convert
    // it on every call.
    material.SetTextureScale(ScriptingStringToPropertyID(name), *scale);
}

void Material_SetFloat(MonoObject* self, int nameID, float value)
{
    SelfMaterial(self).SetFloat(nameID, value);
}

float Material_GetFloat(MonoObject* self, int nameID)
{
    return SelfMaterial(self).GetFloat(nameID);
}

bool Material_HasProperty(MonoObject* self, int nameID)
{
    return SelfMaterial(self).HasProperty(nameID);
}

int Material_get_renderQueue(MonoObject* self)
{
    // Reads the actual queue, while the setter below works on the custom one. The value read here
    // therefore need not be the custom value stored.
    return SelfMaterial(self).GetActualRenderQueue();
}

void Material_set_renderQueue(MonoObject* self, int queue)
{
    Material& material = SelfMaterial(self);
    // Skips the write when the custom queue already holds the value: setting 3000 twice stores it
    // once. The comparison is with the custom queue, so asking for a number that only the actual
    // queue has is still stored.
    if (material.GetCustomRenderQueue() != queue)
        material.SetCustomRenderQueue(queue);
}

void Material_Internal_CreateWithString(MonoObject* self, MonoString* contents)
{
    // The script's string is the shader's source text, not a shader name, and is converted to
    // UTF-8 before the material is built from it.
    BindScriptMaterial(self, Material::CreateMaterialWithShaderText(ScriptingStringToUtf8(contents), 0));
}

void Material_Internal_CreateWithShader(MonoObject* self, MonoObject* shader)
{
    // The checked form is needed because the address is taken next: CreateMaterial is given a
    // pointer to an existing shader.
    Shader& source = ScriptingToObjectChecked<Shader>(shader);
    BindScriptMaterial(self, Material::CreateMaterial(&source, 0));
}

void Material_Internal_CreateWithMaterial(MonoObject* self, MonoObject* source)
{
    // The source is only read, through a const reference. The copy is a separate material, and it
    // is the copy that gets bound to self.
    const Material& original = ScriptingToObjectChecked<Material>(source);
    BindScriptMaterial(self, Material::CreateMaterialCopy(original, 0));
}

// The three create entries take self first like the others, but self there is the object being
// constructed.
const InternalCallBindingUnit s_MaterialBindings(
    "Material", {
                    {"VornaEngine.Material::INTERNAL_CALL_SetColor",
                     BindInternalCall<&Material_INTERNAL_CALL_SetColor>()},
                    {"VornaEngine.Material::GetColor", BindInternalCall<&Material_GetColor>()},
                    {"VornaEngine.Material::SetTexture", BindInternalCall<&Material_SetTexture>()},
                    {"VornaEngine.Material::GetTexture", BindInternalCall<&Material_GetTexture>()},
                    {"VornaEngine.Material::INTERNAL_CALL_SetTextureOffset",
                     BindInternalCall<&Material_INTERNAL_CALL_SetTextureOffset>()},
                    {"VornaEngine.Material::INTERNAL_CALL_SetTextureScale",
                     BindInternalCall<&Material_INTERNAL_CALL_SetTextureScale>()},
                    {"VornaEngine.Material::SetFloat", BindInternalCall<&Material_SetFloat>()},
                    {"VornaEngine.Material::GetFloat", BindInternalCall<&Material_GetFloat>()},
                    {"VornaEngine.Material::HasProperty", BindInternalCall<&Material_HasProperty>()},
                    {"VornaEngine.Material::get_renderQueue", BindInternalCall<&Material_get_renderQueue>()},
                    {"VornaEngine.Material::set_renderQueue", BindInternalCall<&Material_set_renderQueue>()},
                    {"VornaEngine.Material::Internal_CreateWithString",
                     BindInternalCall<&Material_Internal_CreateWithString>()},
                    {"VornaEngine.Material::Internal_CreateWithShader",
                     BindInternalCall<&Material_Internal_CreateWithShader>()},
                    {"VornaEngine.Material::Internal_CreateWithMaterial",
                     BindInternalCall<&Material_Internal_CreateWithMaterial>()},
                });
} // namespace
