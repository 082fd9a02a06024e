#pragma once

// The surface of 3D colliders: frictions, bounciness, how two surfaces combine them and a
// second, anisotropic friction direction. Each loaded material owns one kit material in the
// physics scene; colliders pass its index to their shapes.

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

class PkMaterial;

class PhysicMaterial : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS(PhysicMaterial, NamedObject, 134)
  public:
    PhysicMaterial(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    // Builds the kit material or loads the fields into it.
    void FinishLoading(int mode) override;
    bool ReleaseGPUAndPhysicsResources() override;

    // -1 until the kit material exists.
    int GetMaterialIndex() const { return m_MaterialIndex; }
    PkMaterial* GetKitMaterial() const { return m_KitMaterial; }
    // The scene rebuild hands the kit material over: it saves and releases, then gives a new one.
    void SetKitMaterial(PkMaterial* material, int index)
    {
        m_KitMaterial = material;
        m_MaterialIndex = index;
    }
    void ApplyAnisotropy();
    // Loads this material's kit description into the scene's material 0.
    void CopyToDefaultMaterial();

    float dynamicFriction = 0.4f;
    float staticFriction = 0.4f;
    float bounciness = 0.0f;
    int32_t frictionCombine = 0;
    int32_t bounceCombine = 0;
    Vector3f frictionDirection2;
    float dynamicFriction2 = 0.0f;
    float staticFriction2 = 0.0f;

    static void InitializeClass();

    VORNA_DECLARE_SERIALIZE(PhysicMaterial)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~PhysicMaterial() override;

  private:
    int m_MaterialIndex = -1;
    PkMaterial* m_KitMaterial = nullptr;
};
VORNA_DECLARE_CLASS_REGISTRAR(PhysicMaterial)

template <class TransferFunction> void PhysicMaterial::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(dynamicFriction, "dynamicFriction", 0x800);
    transfer.Transfer(staticFriction, "staticFriction", 0x800);
    transfer.Transfer(bounciness, "bounciness", 0x800);
    transfer.Transfer(frictionCombine, "frictionCombine");
    transfer.Transfer(bounceCombine, "bounceCombine");
    transfer.Transfer(frictionDirection2, "frictionDirection2");
    transfer.Transfer(dynamicFriction2, "dynamicFriction2");
    transfer.Transfer(staticFriction2, "staticFriction2");
}
