#pragma once

// Draws the interactive cloth of its game object from the cloth's render data, already in world
// space, streamed into a device vertex buffer whenever the simulation produced new vertices. It
// pauses the cloth while nothing sees it. Without a kit cloth the render data is the cloth's
// mesh as it was prepared, so the mesh is drawn where it lies. Main thread only.

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <cstdint>

class InteractiveCloth;
class VBO;

class ClothRenderer : public Renderer
{
    VORNA_DECLARE_OBJECT_CLASS(ClothRenderer, Renderer, 161)
  public:
    ClothRenderer(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void FinishLoading(int mode) override;
    void UpdateTransformInfo() override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    // The cloth has new output: the bounds follow it before the next culling, seen or not.
    void ClothMoved();
    bool GetPauseWhenNotVisible() const { return m_PauseWhenNotVisible; }
    void SetPauseWhenNotVisible(bool pause) { m_PauseWhenNotVisible = pause; }
    // Shader-channel bits of what the vertex buffer holds.
    uint32_t GetUploadedChannels() const { return m_UploadedChannels; }
    const AABB& GetClothBounds() const { return m_ClothBounds; }
    VBO* GetVertexBuffer() const { return m_VertexBuffer; }

    VORNA_DECLARE_SERIALIZE(ClothRenderer)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~ClothRenderer() override;

  private:
    InteractiveCloth* GetCloth() const;
    // Takes the cloth's latest output and recomputes the bounds around it.
    void UpdateClothData(InteractiveCloth& cloth);
    bool CreateVertexBuffer();
    bool Upload(InteractiveCloth& cloth, uint32_t neededChannels);

    VBO* m_VertexBuffer = nullptr;
    uint32_t m_UploadedChannels = 0;
    AABB m_ClothBounds;
    bool m_PauseWhenNotVisible = true;
    bool m_PausedByVisibility = false;
    bool m_ClothBoundsDirty = true;
    // New output taken into the render data that the vertex buffer does not hold yet.
    bool m_OutputPending = false;
};
VORNA_DECLARE_CLASS_REGISTRAR(ClothRenderer)

template <class TransferFunction> void ClothRenderer::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_PauseWhenNotVisible, "m_PauseWhenNotVisible");
}
