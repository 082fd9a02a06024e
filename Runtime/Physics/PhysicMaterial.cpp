/*
 * Keeps a kit material in the physics scene in step with the serialized surface fields.
 * FinishLoading is the central step: it creates the kit material the first time and reloads it
 * afterwards, then sets the anisotropy and, for the default material, refreshes the scene's
 * material 0. Editing a field has no effect on the simulation until FinishLoading runs again.
 */
#include "Runtime/Physics/PhysicMaterial.h"

#include "Platform/PhysicsKit/PkMaterial.h"
#include "Platform/PhysicsKit/PkScene.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Serialize/SerializationRegistries.h"
#include "Runtime/Serialize/SerializeImplementation.h"

#include <algorithm>

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(PhysicMaterial, kConcreteClass, &PhysicMaterial::InitializeClass,
                                            nullptr, nullptr)
VORNA_IMPLEMENT_SERIALIZE(PhysicMaterial)

PhysicMaterial::PhysicMaterial(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

PhysicMaterial::~PhysicMaterial()
{
    ReleaseGPUAndPhysicsResources();
}

void PhysicMaterial::InitializeClass()
{
    // Data stored under the older spelling still loads into bounciness.
    RegisterRenamedField("PhysicMaterial", "bouncyness", "bounciness");
}

void PhysicMaterial::Reset()
{
    Super::Reset();
    dynamicFriction = 0.4f;
    staticFriction = 0.4f;
    bounciness = 0.0f;
    frictionCombine = 0;
    bounceCombine = 0;
    frictionDirection2 = Vector3f();
    dynamicFriction2 = 0.0f;
    staticFriction2 = 0.0f;
}

void PhysicMaterial::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    PkMaterialDesc desc;
    desc.dynamicFriction = dynamicFriction;
    desc.staticFriction = staticFriction;
    // Restitution is held to 0..1, so a stored 1.5 reaches the kit as 1 while the field itself
    // keeps 1.5.
    desc.restitution = std::clamp(bounciness, 0.0f, 1.0f);
    desc.dynamicFrictionV = dynamicFriction2;
    desc.staticFrictionV = staticFriction2;
    desc.dirOfAnisotropy = Vector3f(1.0f, 0.0f, 0.0f);
    desc.flags = 0;
    desc.frictionCombineMode = frictionCombine;
    desc.restitutionCombineMode = bounceCombine;
    // Reloading in place keeps the material's index, so shapes that were given it need no update.
    if (m_KitMaterial != nullptr)
        m_KitMaterial->loadFromDesc(desc); // a refused description is reported by the kit
    else
    {
        PkScene* scene = GetPhysicsScene();
        if (scene == nullptr)
            return;
        // A refused description leaves the material without a kit material (index -1).
        m_KitMaterial = scene->createMaterial(desc);
        if (m_KitMaterial == nullptr)
            return;
        m_MaterialIndex = m_KitMaterial->getMaterialIndex();
    }
    // The description above carries a placeholder direction and no flags, so this has to follow
    // each load. It also comes before the copy to material 0, which then includes the anisotropy.
    ApplyAnisotropy();
    PhysicsManager* manager = GetPhysicsManager();
    if (manager != nullptr && manager->GetDefaultMaterialObject() == this)
        CopyToDefaultMaterial();
}

void PhysicMaterial::ApplyAnisotropy()
{
    if (m_KitMaterial == nullptr)
        return;
    const float length = Magnitude(frictionDirection2);
    // Too short a direction counts as none: (0.05, 0, 0) switches anisotropy off, while (0, 0, 2)
    // is normalised to (0, 0, 1) and switches it on. Only the anisotropy bit changes.
    if (length < 0.1f)
    {
        m_KitMaterial->setDirOfAnisotropy(Vector3f());
        m_KitMaterial->setFlags(m_KitMaterial->getFlags() & ~(uint32_t)kPkMaterialAnisotropic);
    }
    else
    {
        m_KitMaterial->setDirOfAnisotropy(frictionDirection2 / length);
        m_KitMaterial->setFlags(m_KitMaterial->getFlags() | kPkMaterialAnisotropic);
    }
}

void PhysicMaterial::CopyToDefaultMaterial()
{
    PkScene* scene = GetPhysicsScene();
    if (m_KitMaterial == nullptr || scene == nullptr)
        return;
    PkMaterial* material = scene->getMaterialFromIndex(0);
    if (material == nullptr)
        return;
    PkMaterialDesc desc;
    m_KitMaterial->saveToDesc(desc);
    material->loadFromDesc(desc);
}

bool PhysicMaterial::ReleaseGPUAndPhysicsResources()
{
    PkScene* scene = GetPhysicsScene();
    // Without a scene there is nothing to release from, and only the pointer is dropped.
    if (m_KitMaterial != nullptr && scene != nullptr)
        scene->releaseMaterial(*m_KitMaterial);
    m_KitMaterial = nullptr;
    return true;
}
