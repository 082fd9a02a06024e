// The shaders' refresh of the materials after parsed forms changed. It walks the live materials,
// which sit above the shaders, so it lives apart from Shader.cpp.

#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <vector>

void Shader::RefreshMaterials(bool updateStateKeys)
{
    // Runs after every camera: the list keeps its storage so a steady frame allocates nothing.
    static std::vector<Object*> materials;
    materials.clear();
    Object::FindAllDerivedObjectPointers(Material::kClassID, &materials, false);
    for (Object* object : materials)
    {
        Material& material = *static_cast<Material*>(object);
        if (updateStateKeys)
            material.UpdateStateKeys();
        else
            material.ClearPropertiesChanged();
    }
}
