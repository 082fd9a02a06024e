#pragma once

// The component base of everything a game object draws: serialized renderer settings, membership
// in the renderer scene, the pending-update list through which it (re)joins the scene before
// cameras render, visibility messages to scripts and its material list. Main thread only.

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Core/Containers/ListNode.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>
#include <string>

class LODGroup;
class Material;
class Transform;
struct MessageData;

class Renderer : public Component, public BaseRenderer
{
    VORNA_DECLARE_OBJECT_CLASS(Renderer, Component, 25)
  public:
    Renderer(RendererType type, MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void ResetAfterAdd() override;
    void HandledMessageMaskChanged(uint32_t mask) override;
    void Deactivate(DeactivateOperation operation) override;

    static void InitializeClass();
    static void CleanupClass();
    static void OnTransformChangedMessage(Object* receiver, int messageID, MessageData& data);
    static void OnLayersChangedMessage(Object* receiver, int messageID, MessageData& data);

    VORNA_DECLARE_SERIALIZE(Renderer)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // BaseRenderer
    void UpdateTransformInfo() override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    int GetLayer() const override;
    int GetMaterialCount() const override { return static_cast<int>(m_Materials.size()); }
    int32_t GetMaterialInstanceID(int index) const override;
    int GetSubsetIndex(int materialIndex) const override;
    void SetSceneHandle(int handle) override { m_SceneHandle = handle; }
    void SendWillRenderObject() override;
    const char* GetDebugName() const override;

    virtual void UpdateLocalBounds() {}
    virtual void SetSubsetIndex(int materialIndex, int subsetIndex);
    // Joins, refreshes or leaves the scene as the renderer's state asks.
    virtual void UpdateRenderer();

    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Cleared by renderers with nothing to draw.
    void SetVisible(bool visible);
    bool ShouldBeInScene() const;
    bool IsVisibleForScene() const { return m_VisibleForScene; }
    bool IsInScene() const { return m_SceneHandle != -1; }
    int GetSceneHandle() const { return m_SceneHandle; }
    void SetInUpdateList(bool inList);
    bool IsInUpdateList() const { return m_UpdateListNode.IsInList(); }
    void RemoveFromScene();
    // Local bounds must be recomputed; the scene refreshes the node's bounds before culling.
    void BoundsChanged();

    void SetMaterialCount(int count);
    void SetMaterial(PPtr<Material> material, int index);
    PPtr<Material> GetMaterial(int index) const;
    // The renderer's own copy of the slot's material (the default material's when the slot is
    // empty or past the list, which then grows to hold it), made once and stored in the slot.
    Material* GetAndAssignInstantiatedMaterial(int index);
    void ClearSubsetIndices();
    int16_t GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int16_t order);
    // A layer's user ID; stored as the layer's unique ID (0, the default layer, when none matches).
    void SetSortingLayerID(uint32_t userID);
    uint32_t GetSortingLayerID() const { return m_SortingLayerID; }
    // An empty or unknown name gives the default layer.
    void SetSortingLayerName(const std::string& name);
    // The layer's position relative to the default layer.
    int16_t GetSortingLayerValue() const { return m_SortingLayer; }

    // Copies the block into one the renderer owns (null clears it).
    void SetPropertyBlock(const MaterialPropertyBlock* block);
    void ClearPropertyBlock();
    // The owned block, created empty when missing.
    MaterialPropertyBlock& GetOrCreatePropertyBlock();
    Transform* GetTransformForRendering() const;
    bool GetUseLightProbes() const { return m_UseLightProbes; }
    void SetUseLightProbes(bool value) { m_UseLightProbes = value; }
    PPtr<Transform> GetLightProbeAnchor() const { return m_LightProbeAnchor; }
    void SetLightProbeAnchor(PPtr<Transform> anchor) { m_LightProbeAnchor = anchor; }
    // Where probes are sampled for these bounds: the anchor's position, else the bounds' centre.
    Vector3f GetLightProbeInterpolationPosition(const AABB& worldBounds) const;
    LODGroup* GetLODGroup() const { return m_LODGroup; }
    void SetLODGroup(LODGroup* group) { m_LODGroup = group; }

    // Runs UpdateRenderer of every renderer queued for it, each unlinked first.
    static void UpdateAllRenderersInUpdateList();
    static bool IsUpdateListEmpty();

  protected:
    ~Renderer() override;
    void UpdateSceneNode();
    void RefreshSortKey();
    void RefreshSortingLayerValue();
    void KeepSubsetIndicesInStep();

    int m_SceneHandle = -1;
    ListNode<Renderer> m_UpdateListNode;
    dynamic_array<PPtr<Material>> m_Materials;
    dynamic_array<uint32_t> m_SubsetIndices;
    PPtr<Transform> m_StaticBatchRoot;
    LODGroup* m_LODGroup = nullptr;
    bool m_Enabled = true;
    bool m_VisibleForScene = true;
    bool m_UseLightProbes = false;
    PPtr<Transform> m_LightProbeAnchor;
    MaterialPropertyBlock* m_OwnedProperties = nullptr;
    uint32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;
    int16_t m_SortingLayer = 0;
};
VORNA_DECLARE_CLASS_REGISTRAR(Renderer)

// The pending renderer updates, run once a frame before cameras render.
void CompletePendingRenderUpdates();

template <class TransferFunction> void Renderer::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", 0x1);
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    transfer.Transfer(m_ReceiveShadows, "m_ReceiveShadows");
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", 0x800001);
    transfer.Transfer(m_LightmapTilingOffset, "m_LightmapTilingOffset", 0x800001);
    transfer.Transfer(m_Materials, "m_Materials");
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", 0x1);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", 0x1);
    transfer.Transfer(m_UseLightProbes, "m_UseLightProbes");
    transfer.Align();
    transfer.Transfer(m_LightProbeAnchor, "m_LightProbeAnchor");
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", 0x1);
    if constexpr (TransferFunction::kIsReading)
        RefreshSortingLayerValue();
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", 0x1);
    transfer.Align();
}
