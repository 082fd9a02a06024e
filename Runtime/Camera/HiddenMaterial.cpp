#include "Runtime/Camera/HiddenMaterial.h"

#include "Runtime/Player/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

Material* GetHiddenMaterial(PPtr<Material>& slot, const char* shaderName, const char* resourceName)
{
    Material* material = slot;
    if (material != nullptr && material->GetShaderReference().Dereference() != nullptr)
        return material;
    const ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader(shaderName) : nullptr;
    if (shader == nullptr && resourceName != nullptr)
        shader =
            dynamic_cast<Shader*>(GetBuiltinResourceManager().GetResource(Shader::kClassID, resourceName));
    if (shader == nullptr)
        return nullptr;
    if (material != nullptr)
        material->SetShader(shader);
    else
        slot = material = Material::CreateMaterial(shader, 13);
    return material;
}
