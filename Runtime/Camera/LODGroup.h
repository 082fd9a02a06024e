#pragma once

// Up to eight levels of detail, each a screen-relative height threshold and the renderers drawn
// at it. While enabled on an active game object the group has an entry in the LOD manager; its
// renderers carry the group's index and a mask of the levels that list them.

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <vector>

class Renderer;
struct MessageData;

struct LODRenderer
{
    PPtr<Renderer> renderer;

    static const char* GetTypeString() { return "LODRenderer"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(renderer, "renderer");
    }
};

struct LOD
{
    float screenRelativeHeight = 0.0f;
    std::vector<LODRenderer> renderers;

    static const char* GetTypeString() { return "LOD"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(screenRelativeHeight, "screenRelativeHeight");
        transfer.Transfer(renderers, "renderers");
    }
};

class LODGroup : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(LODGroup, Component, 205)
  public:
    LODGroup(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void ResetAfterAdd() override;
    void Deactivate(DeactivateOperation operation) override;

    static void InitializeClass();
    static void OnTransformChangedMessage(Object* receiver, int messageID, MessageData& data);

    VORNA_DECLARE_SERIALIZE(LODGroup)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    int GetLODCount() const { return static_cast<int>(m_LODs.size()); }
    const LOD& GetLOD(int index) const { return m_LODs[index]; }
    // Takes effect at the next registration (FinishLoading).
    void SetLODs(const std::vector<LOD>& lods) { m_LODs = lods; }
    float GetScreenRelativeTransitionHeight() const { return m_ScreenRelativeTransitionHeight; }
    void SetScreenRelativeTransitionHeight(float value) { m_ScreenRelativeTransitionHeight = value; }
    void SetSize(float size) { m_Size = size; }
    void SetLocalReferencePoint(const Vector3f& point) { m_LocalReferencePoint = point; }
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);

    // -1: not registered; 0: registered without an entry (disabled).
    int GetLODGroupIndex() const { return m_LODGroupIndex; }
    // Stores the index and writes it into the scene nodes of the group's renderers.
    void SetLODGroupIndex(int index);
    // The levels that list the renderer, and the group's index.
    void GetLODInfo(const Renderer& renderer, int& groupIndex, uint32_t& mask) const;
    void RemoveRenderer(Renderer& renderer);
    float GetWorldSpaceScale() const;

    void RegisterWithManager();
    void UnregisterFromManager();

  protected:
    ~LODGroup() override;

  private:
    void AssignRenderers();
    void ClearRenderers();
    Vector3f GetWorldReferencePoint() const;

    Vector3f m_LocalReferencePoint;
    float m_Size = 1.0f;
    std::vector<LOD> m_LODs;
    int m_LODGroupIndex = -1;
    bool m_Enabled = true;
    float m_ScreenRelativeTransitionHeight = 0.0f;
    dynamic_array<Renderer*> m_RegisteredRenderers;
};
VORNA_DECLARE_CLASS_REGISTRAR(LODGroup)

template <class TransferFunction> void LODGroup::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_LocalReferencePoint, "m_LocalReferencePoint");
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_ScreenRelativeTransitionHeight, "m_ScreenRelativeTransitionHeight");
    transfer.Transfer(m_LODs, "m_LODs");
    transfer.Transfer(m_Enabled, "m_Enabled", 0x1);
    transfer.Align();
}
