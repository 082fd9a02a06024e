#pragma once

#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/LazyObjectRef.h"
#include "Runtime/Serialize/SerializeDeclaration.h"
#include "Runtime/Serialize/TransferFlags.h"

#include <cstdint>

class GameObject;
struct EngineMessage;
struct MessageData;

// Why a component is told to deactivate.
enum DeactivateOperation
{
    kNormalDeactivate = 0,           // the game object or an ancestor was set inactive
    kDeactivateComponentDestroy = 2, // the component itself is being destroyed
    kDeactivateGameObjectDestroy = 3 // its game object is being destroyed
};

// Bits of a game object's combined handled-message mask.
enum HandledMessageMask : uint32_t
{
    kCollisionStayMessageMask = 0x1,
    kCollisionEnterExitMessageMask = 0x2,
    kTransformChangedMessageMask = 0x8,
    kWillRenderObjectMessageMask = 0x10,
    kVelocityChangeMessageMask = 0x20,
    kAnimatorMoveMessageMask = 0x40,
    kAnimatorIKMessageMask = 0x80,
    kCollision2DMessageMask = 0x100,
};

// The base of every engine object that lives on a game object. Its game object reference is
// resolved lazily; a component on no game object has a null reference.
class Component : public EditorExtension
{
    VORNA_DECLARE_OBJECT_CLASS(Component, EditorExtension, 2)
  public:
    Component(MemoryLabel label, ObjectCreationMode mode);

    VORNA_DECLARE_SERIALIZE(Component)

    void CheckConsistency() override;
    const char* GetName() const override;
    void SetName(const char* name) override;

    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // The engine messages this component's game object must listen for on its behalf.
    virtual uint32_t GetHandledMessageMask() const { return 0; }
    // The game object's combined mask changed.
    virtual void HandledMessageMaskChanged(uint32_t mask) { (void)mask; }
    // Last call before the component is detached and deleted.
    virtual void PrepareForDestroy() {}
    virtual void Deactivate(DeactivateOperation operation) { (void)operation; }

    // The owning game object, or null.
    GameObject* GetGameObject() const;
    bool IsActiveInHierarchy() const;
    // Forwards to the game object; nothing without one.
    void SendEngineMessage(const EngineMessage& message, MessageData& data);

    // Only the game object's list operations set it.
    void SetGameObjectInternal(GameObject* gameObject);

  protected:
    ~Component() override;

  private:
    friend class LoadedHierarchyCheck;
    mutable LazyObjectRef<GameObject> m_GameObject;
};
VORNA_DECLARE_CLASS_REGISTRAR(Component)

template <class TransferFunction> void Component::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    // Copies between live objects keep each component on its own game object.
    if ((transfer.GetFlags() & kTransferCopyInMemory) == 0)
        transfer.Transfer(m_GameObject, "m_GameObject", kStrongReferenceMetaFlag | 0x10001);
}

// Transferring a component names its game object's type, which must then be complete.
#include "Runtime/Objects/GameObject.h"
