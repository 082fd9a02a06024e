#pragma once

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/GameObjectManager.h"
#include "Runtime/Objects/LazyObjectRef.h"
#include "Runtime/Objects/SharedName.h"
#include "Runtime/Serialize/SerializeDeclaration.h"
#include "Runtime/Serialize/TransferFlags.h"

#include <cstdint>
#include <vector>

class PostLoadQueue;
class Transform;
struct EngineMessage;
struct MessageData;

// The node of the scene: a named, tagged, layered container of components. Active in the
// hierarchy when its own flag is set, it belongs to no asset file and every ancestor is active;
// that answer is cached and recomputed by the activation passes. Main thread only.
class GameObject : public EditorExtension
{
    VORNA_DECLARE_OBJECT_CLASS(GameObject, EditorExtension, 1)
  public:
    // One component entry: its class ID (taken when the entry is made) and the component.
    struct ComponentPair
    {
        int32_t first;
        LazyObjectRef<Component> second;

        template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
        {
            transfer.Transfer(first, "first");
            transfer.Transfer(second, "second");
        }
        static const char* GetTypeString() { return "pair"; }
    };
    typedef dynamic_array<ComponentPair> Container;

    GameObject(MemoryLabel label, ObjectCreationMode mode);

    VORNA_DECLARE_SERIALIZE(GameObject)

    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    const char* GetName() const override;
    void SetName(const char* name) override;
    void SetHideFlags(int flags) override;

    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // --- Components, in list order (insertion order; removals close the gap) ---
    int GetComponentCount() const { return static_cast<int>(m_Component.size()); }
    int GetComponentClassIDAtIndex(int index) const { return m_Component[index].first; }
    // Resolved; null when the entry's object is gone.
    Component* GetComponentAtIndex(int index) const;
    Component* FindComponentOfExactClass(int classID) const;
    Component* FindComponentDerivedFrom(int classID) const;
    int CountComponentsDerivedFrom(int classID) const;
    // The first component whose class derives from any class the argument conflicts with.
    Component* FindConflictingComponent(int classID) const;
    int GetComponentIndex(const Component* component) const;
    // For script components the script asset's class decides; for any other class the same as
    // FindComponentDerivedFrom.
    Component* FindComponentByTypeOrScriptClass(int classID, Object* script) const;
    void GetComponentsInChildren(bool includeInactive, int classID, std::vector<Component*>& output) const;
    void GetComponentsInHierarchy(int classID, std::vector<Component*>& output) const;
    Transform* QueryTransform() const;

    // List changes; none of them checks component rules.
    void AddComponentInternal(Component* component);
    // Appends and links only: no hide flags, no wake-up, no message, no mask update.
    void AddComponentSilently(Component* component);
    void RemoveComponentAtIndex(int index);

    // --- Activation ---
    // 1 activates; any other value deactivates.
    void SetActive(int state);
    void Activate();
    void Deactivate(DeactivateOperation operation = kNormalDeactivate);
    // Sets the own flag of every game object of the subtree, then one activation pass.
    void SetActiveRecursively(bool state);
    bool IsActive() const { return m_IsActive != 0; }
    bool IsActiveInHierarchy() const;
    // Brings the subtree's activation up to date after the transform changed parent.
    void RefreshActivation();
    void ActivateAwakeRecursively(DeactivateOperation operation = kNormalDeactivate);

    // --- Attributes ---
    uint32_t GetLayer() const { return m_Layer; }
    // Layers above 31 are refused.
    void SetLayer(uint32_t layer);
    uint16_t GetTag() const { return m_Tag; }
    void SetTag(uint16_t tag);
    void PrepareComponentsForDestroy();
    bool IsDestroying() const { return m_IsDestroying != 0; }
    bool IsActivating() const { return m_IsActivating != 0; }
    // The player keeps no static flag.
    bool GetIsStatic() const { return false; }
    void SetIsStatic(bool) {}
    bool IsStaticBatchable() const { return false; }

    // --- Messages ---
    uint32_t GetSupportedMessages() const { return m_SupportedMessages; }
    void UpdateMessageMask();
    void UpdateActiveListMembership();
    void SendEngineMessage(const EngineMessage& message, MessageData& data);
    bool WillHandleMessage(const EngineMessage& message);

  protected:
    ~GameObject() override;

  private:
    friend class LoadedHierarchyCheck;
    void ActivateAwakeRecursivelyInternal(DeactivateOperation operation, PostLoadQueue& queue);
    void SetActiveRecursivelyFlags(bool state);
    void RemoveEntry(int index);

    Container m_Component;
    uint32_t m_Layer;
    uint16_t m_Tag;
    uint8_t m_IsActive;
    mutable uint8_t m_IsActiveCached;
    uint8_t m_IsDestroying;
    uint8_t m_IsActivating;
    uint32_t m_SupportedMessages;
    SharedName m_Name;
    GameObjectListNode m_ActiveGONode;
};

VORNA_DECLARE_CLASS_REGISTRAR(GameObject)

// Finds the first game object on the transform parent chain (starting with the game object's own)
// with a component of exactly, respectively derived from, the class. Null without a transform.
Component* FindAncestorComponentOfExactClass(GameObject& gameObject, int classID);
Component* FindAncestorComponent(GameObject& gameObject, int classID);
