/*
 * Answers the engine requests of primitives and property names by casting general Object and
 * Component arguments to their concrete classes and forwarding to the mesh, renderer, collider,
 * shader and material code. A component of the wrong class makes a setter do nothing, and lookups
 * by a null name give null, or -1 for a property ID.
 */
#include "Runtime/Bindings/EnginePrimitiveServices.h"

#include "Runtime/Camera/MeshFilter.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Persistence/BuiltinResourceManager.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

Object* EnginePrimitiveServices::GetBuiltinResource(int classID, const char* name)
{
    // A resource the file lacks is no error here: callers fall back on shapes of their own.
    return name != nullptr ? GetBuiltinResourceManager().GetResource(classID, name, false) : nullptr;
}

void EnginePrimitiveServices::SetSharedMesh(Component& meshFilter, Object* mesh)
{
    // Only the filter's cast is checked; the mesh's result is passed on as it is.
    if (MeshFilter* filter = CastResolvedObject<MeshFilter>(&meshFilter))
        filter->SetSharedMesh(PPtr<Mesh>(CastResolvedObject<Mesh>(mesh)));
}

void EnginePrimitiveServices::SetMaterial(Component& renderer, Object* material, int index)
{
    Renderer* target = CastResolvedObject<Renderer>(&renderer);
    if (target == nullptr || index < 0)
        return;
    // Grows the material list so that the slot exists: index 2 on a renderer with one material
    // raises the count to 3. The list is never shrunk here.
    if (index >= target->GetMaterialCount())
        target->SetMaterialCount(index + 1);
    target->SetMaterial(PPtr<Material>(CastResolvedObject<Material>(material)), index);
}

void EnginePrimitiveServices::SetCapsuleHeight(Component& capsuleCollider, float height)
{
    if (CapsuleCollider* capsule = CastResolvedObject<CapsuleCollider>(&capsuleCollider))
        capsule->SetHeight(height);
}

Object* EnginePrimitiveServices::FindShader(const char* name)
{
    // The mapper may not exist, in which case the result is null, the same as for a null name.
    ScriptMapper* mapper = GetScriptMapperPtr();
    return mapper != nullptr && name != nullptr ? mapper->FindShader(name) : nullptr;
}

Object* EnginePrimitiveServices::GetErrorShader()
{
    return Shader::GetErrorShader();
}

Object* EnginePrimitiveServices::CreateMaterial(Object* shader, int hideFlags)
{
    return Material::CreateMaterial(CastResolvedObject<Shader>(shader), hideFlags);
}

int EnginePrimitiveServices::InitPropertyName(const char* name)
{
    return name != nullptr ? FastPropertyName::GetID(name) : -1;
}
