#pragma once

// The root component of the canvas UI (class 223). A canvas owns the render records of the canvas
// renderers below it, keeps them batched and draws them as a screen overlay after the cameras
// (render mode 0) or as one-frame geometry the cameras see (mode 1); other modes are laid out but
// not drawn. Only the root canvas's mode counts; a nested canvas is drawn at its place in its
// parent's order. Elements are gathered again when something marked the canvas, batches rebuilt
// when records or the cumulative alpha changed; an unchanged canvas costs its draws only. The
// canvas module's three player-loop hooks drive the root canvases. Main thread.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GUI/Canvas/BatchedMesh.h"
#include "Runtime/GUI/Canvas/CanvasRenderRecord.h"
#include "Runtime/Objects/Behaviour.h"
#include "Runtime/Objects/PPtr.h"

class Camera;
struct MessageData;

namespace UI
{
struct CanvasRegistration;

class Canvas : public Behaviour
{
    VORNA_DECLARE_OBJECT_CLASS(Canvas, Behaviour, 223)
  public:
    enum RenderMode : int32_t
    {
        kScreenSpaceOverlay = 0,
        kThroughCameras = 1,
    };

    Canvas(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void CheckConsistency() override;

    // The frame's three steps over the root canvases (the module's hooks).
    static void UpdateRootLayouts();
    static void SubmitRootsToCameras();
    static void RenderRootOverlays();

    // Sizes a root overlay canvas's rect transform to the screen, then the children's.
    void UpdateRootLayout();
    void UpdateParent();
    // Gathers the elements again and rebuilds the batches as needed; whether there is a batch.
    bool UpdateBatches();
    void RenderOverlay();
    void SubmitToCameras();
    float CumulativeAlpha() const;

    // For the canvas renderers.
    int AppendRecord(CanvasRegistration* owner);
    CanvasRenderRecord& GetRecord(int index) { return m_Records[(size_t)index]; }
    void ClearRecordOwner(int index);
    const Matrix4x4f& GetWorldToLocalMatrix() const { return m_WorldToLocal; }
    void SetRecordsChanged() { m_RecordsChanged = true; }
    void SetNeedsCollection() { m_NeedsCollection = true; }

    int GetRenderMode() const { return m_RenderMode; }
    void SetRenderMode(int mode) { m_RenderMode = mode; }
    float GetAlpha() const { return m_Alpha; }
    void SetAlpha(float alpha);
    bool GetNormals() const { return m_Normals; }
    void SetNormals(bool normals) { m_Normals = normals; }
    bool GetPositionUVs() const { return m_PositionUVs; }
    void SetPositionUVs(bool positionUVs) { m_PositionUVs = positionUVs; }
    Canvas* GetParentCanvas() const { return m_Parent; }
    const dynamic_array<Canvas*>& GetChildren() const { return m_Children; }
    const dynamic_array<CanvasRenderRecord>& GetRecords() const { return m_Records; }
    const BatchedMesh& GetBatches() const { return m_Batches; }
    float GetOrderKey() const { return m_OrderKey; }
    bool NeedsCollection() const { return m_NeedsCollection; }
    bool AreRecordsChanged() const { return m_RecordsChanged; }
    // The enabled root canvases, largest z first.
    static const dynamic_array<Canvas*>& GetRootCanvases();
    // Draws issued by the overlays since the last reset (for traces and tests).
    static int GetOverlayDrawCount();
    static void ResetOverlayDrawCount();

    static void InitializeClass();
    static void CleanupClass();

    VORNA_DECLARE_SERIALIZE(Canvas)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~Canvas() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

  private:
    static void OnTransformChangedMessage(Object* receiver, int messageID, MessageData& data);
    void CollectElements();
    void AppendNestedCanvasRecord(Canvas& child);
    void UnlinkRecords();
    void RefreshWorldToLocal();
    const Canvas& Root() const;
    void DrawBatch(int batch);
    void InsertIntoRootList();
    void RemoveFromRootList();

    int32_t m_RenderMode = kThroughCameras;
    PPtr<Camera> m_Camera;
    float m_Alpha = 1.0f;
    bool m_Normals = false;
    bool m_PositionUVs = false;
    bool m_PixelPerfect = true;
    Matrix4x4f m_CanvasMatrix = Matrix4x4f::identity;
    Matrix4x4f m_WorldToLocal = Matrix4x4f::identity;
    dynamic_array<CanvasRegistration*> m_RecordOwners{MemoryLabel::Renderer};
    dynamic_array<CanvasRenderRecord> m_Records{MemoryLabel::Renderer};
    bool m_RecordsChanged = true;
    bool m_NeedsCollection = true;
    BatchedMesh m_Batches;
    Canvas* m_Parent = nullptr;
    float m_OrderKey = 0.0f;
    dynamic_array<Canvas*> m_Children{MemoryLabel::Renderer};
};

template <class TransferFunction> void Canvas::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    if constexpr (TransferFunction::kIsRemapping)
    {
        transfer.Transfer(m_Camera, "m_Camera", 0x800);
        return;
    }
    transfer.Transfer(m_Alpha, "m_Alpha");
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_Camera, "m_Camera", 0x800);
    transfer.Transfer(m_Normals, "m_Normals");
    transfer.Transfer(m_PositionUVs, "m_PositionUVs");
    transfer.Transfer(m_PixelPerfect, "m_PixelPerfect");
}

VORNA_DECLARE_CLASS_REGISTRAR(Canvas)
} // namespace UI
