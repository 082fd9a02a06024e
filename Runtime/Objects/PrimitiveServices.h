#pragma once

// What primitives and property names need of the built-in resources, meshes and renderers,
// physics and the shader runtime, which live in other subsystems. The null form finds nothing,
// creates nothing and changes nothing; the player installs the working form.

#include <cstdint>

class Component;
class Object;

class PrimitiveServices
{
  public:
    virtual ~PrimitiveServices() = default;

    // Built-in resources: the loaded object of exactly that class and name, or null.
    virtual Object* GetBuiltinResource(int classID, const char* name)
    {
        (void)classID;
        (void)name;
        return nullptr;
    }
    // Meshes and renderers: a mesh filter's shared mesh, a renderer's material at an index.
    virtual void SetSharedMesh(Component& meshFilter, Object* mesh)
    {
        (void)meshFilter;
        (void)mesh;
    }
    virtual void SetMaterial(Component& renderer, Object* material, int index)
    {
        (void)renderer;
        (void)material;
        (void)index;
    }
    // Physics: a capsule collider's height, with the shape and any rigid body updated.
    virtual void SetCapsuleHeight(Component& capsuleCollider, float height)
    {
        (void)capsuleCollider;
        (void)height;
    }
    // Shaders and materials: a shader by name (null when none), the error shader, and a new
    // material for a shader with the given hide flags.
    virtual Object* FindShader(const char* name)
    {
        (void)name;
        return nullptr;
    }
    virtual Object* GetErrorShader() { return nullptr; }
    virtual Object* CreateMaterial(Object* shader, int hideFlags)
    {
        (void)shader;
        (void)hideFlags;
        return nullptr;
    }
    // The shader property identifier of a name (UTF-8); the same name always gets the same one.
    virtual int InitPropertyName(const char* name)
    {
        (void)name;
        return -1;
    }
};

// The installed services, or the null form.
PrimitiveServices& GetPrimitiveServices();
// Installs services (null puts the null form back); returns the previous ones (null for the null
// form). They must outlive their installation.
PrimitiveServices* SetPrimitiveServices(PrimitiveServices* services);
