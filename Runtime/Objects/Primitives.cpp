/*
 * Builds the basic shapes from a table and turns managed strings into shader property identifiers,
 * leaving mesh, material, physics and shader work to PrimitiveServices. CreatePrimitive makes the
 * object with its three components, then assigns the mesh, adjusts the collider and sets the
 * shared material, in that order. The material is made on first use and held in a file-level
 * reference that later primitives reuse.
 */
#include "Runtime/Objects/Primitives.h"
#include "Runtime/Objects/ClassIDs.h"

#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/CreateGameObject.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/PrimitiveServices.h"

namespace
{
constexpr int kDefaultMaterialHideFlags = kHideAndDontSave;
constexpr float kCapsuleHeight = 2.0f;

// One row of the table below: the object's name, its collider's class name and the name of its
// built-in mesh.
struct PrimitiveKind
{
    const char* name;
    const char* collider;
    const char* mesh;
};

// Keep in step with PrimitiveType.
constexpr PrimitiveKind kKinds[] = {
    {"Sphere", "SphereCollider", "New-Sphere.fbx"},      {"Capsule", "CapsuleCollider", "New-Capsule.fbx"},
    {"Cylinder", "CapsuleCollider", "New-Cylinder.fbx"}, {"Cube", "BoxCollider", "Cube.fbx"},
    {"Plane", "MeshCollider", "New-Plane.fbx"},          {"Quad", "MeshCollider", "Quad.fbx"},
};

PPtr<Object> s_DefaultDiffuseMaterial;
} // namespace

Object* GetDefaultDiffuseMaterial()
{
    // A material destroyed since the last call dereferences to null here, and a new one is made
    // below.
    if (Object* material = s_DefaultDiffuseMaterial.Dereference())
        return material;
    PrimitiveServices& services = GetPrimitiveServices();
    Object* shader = services.FindShader("Diffuse");
    if (!shader)
        shader = services.GetErrorShader();
    Object* material = services.CreateMaterial(shader, kDefaultMaterialHideFlags);
    s_DefaultDiffuseMaterial = material;
    return material;
}

GameObject* CreatePrimitive(int kind)
{
    // The limit comes from the table's size, so a new row widens the accepted range by itself.
    if (kind < 0 || kind >= (int)std::size(kKinds))
        return nullptr;
    const PrimitiveKind& primitive = kKinds[kind];
    GameObject* gameObject =
        CreateGameObjectWithComponents(primitive.name, {"MeshFilter", primitive.collider, "MeshRenderer"});
    if (!gameObject)
        return nullptr;
    PrimitiveServices& services = GetPrimitiveServices();

    // Has to come before the collider step, which reads the mesh for some shapes.
    if (Component* meshFilter = gameObject->FindComponentDerivedFrom(kMeshFilterClassID))
        services.SetSharedMesh(*meshFilter, services.GetBuiltinResource(kMeshClassID, primitive.mesh));

    // A cylinder has a capsule collider too, so both kinds need the height set. The sphere's
    // collider is left as it was created.
    if (kind == kPrimitiveCapsule || kind == kPrimitiveCylinder)
    {
        if (Component* capsule = gameObject->FindComponentDerivedFrom(kCapsuleColliderClassID))
            services.SetCapsuleHeight(*capsule, kCapsuleHeight);
    }
    else if (kind != kPrimitiveSphere)
    {
        // The collider takes its size or mesh from the mesh just assigned.
        if (Component* collider = gameObject->FindComponentDerivedFrom(kColliderClassID))
            ResetObjectCreatedFromScript(*collider);
    }

    if (Component* renderer = gameObject->FindComponentDerivedFrom(kRendererClassID))
        services.SetMaterial(*renderer, GetDefaultDiffuseMaterial(), 0);
    return gameObject;
}

int ScriptingStringToPropertyID(const ScriptingStringText& text)
{
    if (!text.string)
        return -1;
    PrimitiveServices& services = GetPrimitiveServices();
    constexpr size_t kStackBufferSize = 256;
    // Strictly less than the buffer size leaves room for the terminator: 255 units fit, 256 take
    // the slow path.
    bool plainAscii = text.length < kStackBufferSize;
    // A unit below 128 is the same single byte in UTF-8, so it can be copied without conversion or
    // heap use. The first higher unit ends the scan.
    for (size_t i = 0; plainAscii && i < text.length; ++i)
        plainAscii = text.units[i] < 128;
    if (plainAscii)
    {
        char buffer[kStackBufferSize];
        for (size_t i = 0; i < text.length; ++i)
            buffer[i] = (char)text.units[i];
        buffer[text.length] = '\0';
        return services.InitPropertyName(buffer);
    }
    // Kept in a local so that the characters stay valid during the call. Without a conversion
    // function the text is taken as empty.
    const std::string utf8 = text.toUtf8 ? text.toUtf8(text.string) : std::string();
    return services.InitPropertyName(utf8.c_str());
}
