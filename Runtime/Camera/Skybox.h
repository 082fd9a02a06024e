#pragma once

// A skybox material of the camera's own, drawn in place of the render settings' one while the
// component is enabled; and the drawing of a skybox: a cube around the camera, past every other
// object and never clipped by the far plane.

#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

class Camera;
class Material;

class Skybox : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(Skybox, Behaviour, 45)
  public:
    Skybox(MemoryLabel label, ObjectCreationMode mode);

    VORNA_DECLARE_SERIALIZE(Skybox)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    Material* GetMaterial() const;
    void SetMaterial(Material* material);

    // Nothing for a null material. A six-pass shader draws one face per pass from the streaming
    // buffer; any other pass count draws the whole cube per pass with the view direction as
    // texture coordinate (for cube maps and procedural skies).
    static void RenderSkybox(Material* material, const Camera& camera);

  protected:
    ~Skybox() override;
    void RegisterWithManager() override {}
    void UnregisterFromManager() override {}

  private:
    PPtr<Material> m_CustomSkybox;
};
VORNA_DECLARE_CLASS_REGISTRAR(Skybox)

template <class TransferFunction> void Skybox::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_CustomSkybox, "m_CustomSkybox", 2048);
}
