/*
 * Serves a material out of a caller's slot and repairs it when its shader is gone. The full lookup
 * returns a live material at once; otherwise it searches for a shader and hands whatever it found
 * to the keeping half.
 */
#include "Runtime/Camera/HiddenMaterial.h"

#include "Runtime/Persistence/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

Material* GetLiveHiddenMaterial(const PPtr<Material>& slot)
{
    Material* material = slot;
    return material != nullptr && material->GetShaderReference().Dereference() != nullptr ? material
                                                                                          : nullptr;
}

Material* KeepHiddenMaterial(PPtr<Material>& slot, Shader* shader)
{
    if (shader == nullptr)
        return nullptr;
    Material* material = slot;
    // Changing the shader in place keeps the same material object for everyone already holding it;
    // only an empty slot creates one.
    if (material != nullptr)
        material->SetShader(shader);
    else
        slot = material = Material::CreateMaterial(shader, 13);
    return material;
}

Material* GetHiddenMaterial(PPtr<Material>& slot, const char* shaderName, const char* resourceName)
{
    if (Material* material = GetLiveHiddenMaterial(slot))
        return material;
    // Without a script mapper the name search is skipped, and only the built-in resource can
    // supply the shader.
    const ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader(shaderName) : nullptr;
    if (shader == nullptr && resourceName != nullptr)
        shader =
            dynamic_cast<Shader*>(GetBuiltinResourceManager().GetResource(Shader::kClassID, resourceName));
    return KeepHiddenMaterial(slot, shader);
}
