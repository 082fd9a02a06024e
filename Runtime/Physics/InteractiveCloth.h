#pragma once

// A free cloth simulated in world space: it collides with the scene, hangs on colliders, may
// tear, may be inflated by pressure and may push rigid bodies. Its mesh is its own; the cloth
// renderer draws it.

#include "Runtime/Objects/BehaviourListNode.h"
#include "Runtime/Physics/Cloth.h"
#include "Runtime/Physics/ClothAttachment.h"

class Collider;

class InteractiveCloth : public Cloth
{
    VORNA_DECLARE_OBJECT_CLASS(InteractiveCloth, Cloth, 160)
  public:
    InteractiveCloth(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void FinishLoading(int mode) override;
    void FixedUpdate() override;
    void ProcessMeshData() override;
    void Create() override;
    void PauseSimulation() override;
    void ResumeSimulation() override;

    Mesh* GetMesh() const;
    void SetMesh(Mesh* mesh);
    float GetFriction() const { return m_Friction; }
    void SetFriction(float value);
    float GetDensity() const { return m_Density; }
    void SetDensity(float value);
    float GetPressure() const { return m_Pressure; }
    void SetPressure(float value);
    float GetCollisionResponse() const { return m_CollisionResponse; }
    void SetCollisionResponse(float value);
    float GetTearFactor() const { return m_TearFactor; }
    void SetTearFactor(float value);
    float GetAttachmentTearFactor() const { return m_AttachmentTearFactor; }
    void SetAttachmentTearFactor(float value);
    float GetAttachmentResponse() const { return m_AttachmentResponse; }
    void SetAttachmentResponse(float value);
    // Hangs the whole cloth on the collider's shape; true for no collider, false without a kit
    // cloth or a shape.
    bool AttachToCollider(Collider* collider, bool tearable, bool twoWay);
    dynamic_array<ClothAttachment>& GetAttachedColliders() { return m_AttachedColliders; }
    bool IsTorn() const { return m_Torn; }

    // The kind's part of the kit's description from these.
    void FillClothDesc(PkClothDesc& desc) const;

    VORNA_DECLARE_SERIALIZE(InteractiveCloth)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~InteractiveCloth() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

  private:
    void CheckTear();

    float m_Friction = 0.5f;
    float m_Density = 1.0f;
    float m_Pressure = 0.0f;
    float m_CollisionResponse = 0.0f;
    float m_TearFactor = 0.0f;
    float m_AttachmentTearFactor = 0.5f;
    float m_AttachmentResponse = 0.2f;
    dynamic_array<ClothAttachment> m_AttachedColliders{MemoryLabel::Physics};
    bool m_Torn = false;
    PPtr<Mesh> m_CreationMesh;
    BehaviourListNode m_FixedUpdateNode;
};
VORNA_DECLARE_CLASS_REGISTRAR(InteractiveCloth)

template <class TransferFunction> void InteractiveCloth::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Friction, "m_Friction");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_Pressure, "m_Pressure");
    transfer.Transfer(m_CollisionResponse, "m_CollisionResponse");
    transfer.Transfer(m_AttachmentTearFactor, "m_AttachmentTearFactor");
    transfer.Transfer(m_AttachmentResponse, "m_AttachmentResponse");
    transfer.Transfer(m_TearFactor, "m_TearFactor");
    transfer.Transfer(m_AttachedColliders, "m_AttachedColliders");
}
