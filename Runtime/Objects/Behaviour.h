#pragma once

// A component that can be switched on and off and takes part in the per-frame update passes
// while it is enabled and its game object is active in the hierarchy. Subclasses decide which
// behaviour managers they join (BehaviourManager.h); the added flag keeps joining and leaving
// strictly alternating, so a subclass never registers twice. Main thread only.

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

class Behaviour : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(Behaviour, Component, 8)
  public:
    Behaviour(MemoryLabel label, ObjectCreationMode mode);

    // Called by the managers' passes.
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

    // Storing a different value joins or leaves the managers as the game object's state allows.
    virtual void SetEnabled(bool enabled);
    bool GetEnabled() const { return m_Enabled != 0; }
    bool IsAddedToManager() const { return m_IsAddedToManager != 0; }

    // Registered exactly while enabled and active: joins (27) or leaves (28) accordingly.
    void SyncManagerRegistration(bool active);

    void FinishLoading(int mode) override;
    void Deactivate(DeactivateOperation operation) override;

    static void InitializeClass();
    static void CleanupClass();

    VORNA_DECLARE_SERIALIZE(Behaviour)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~Behaviour() override;

    // Join or leave the managers the subclass needs.
    virtual void RegisterWithManager() = 0;
    virtual void UnregisterFromManager() = 0;

  private:
    uint8_t m_Enabled = 1;
    uint8_t m_IsAddedToManager = 0;
};

template <class TransferFunction> void Behaviour::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", 0x101);
    transfer.Align();
}

VORNA_DECLARE_CLASS_REGISTRAR(Behaviour)
