#pragma once

// Draws one sprite tinted with a colour. The sprite's geometry goes straight into the device's
// streaming buffer at draw time; the sprite's texture reaches the shader through the renderer's
// own property block; runs of sprite renderers are drawn as dynamic batches of at most 2048
// indices.

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/Objects/PPtr.h"

class Sprite;
struct SpriteVertex;

class SpriteRenderer : public Renderer
{
    VORNA_DECLARE_OBJECT_CLASS(SpriteRenderer, Renderer, 212)
  public:
    // A run of batched sprites holds at most this many indices.
    static constexpr uint32_t kMaxBatchIndices = 2048;

    SpriteRenderer(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void ResetAfterAdd() override;
    void UpdateTransformInfo() override;
    void UpdateLocalBounds() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    // Batching (every renderer is batch-renderable): runs of consecutive sprites, each drawn as
    // one dynamic batch.
    uint8_t GetBatchRendererType() const override { return kBatchRendererSprite; }
    void RenderBatch(const BatchInstance* items, size_t count,
                     const VertexChannelBindings& channels) override;
    static void RenderMultiple(const BatchInstance* items, size_t count,
                               const VertexChannelBindings& channels);

    static void InitializeClass();
    static void CleanupClass();
    // The built-in sprite material, looked up once graphics exist.
    static void FindDefaultSpriteMaterial();

    VORNA_DECLARE_SERIALIZE(SpriteRenderer)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    void SetSprite(PPtr<Sprite> sprite);
    PPtr<Sprite> GetSprite() const { return m_Sprite; }
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color) { m_Color = color; }
    // "_MainTex" and "_MainTex_TexelSize" of the sprite's texture into the property block.
    void SetupProperties();
    // The colour in the active colour space, 8 bits per channel (packed r, g, b, a from the low byte).
    uint32_t GetVertexColor() const;
    // Index and vertex counts of the drawable geometry (0, 0 without).
    void GetGeometrySize(uint32_t& indexCount, uint32_t& vertexCount) const;
    // The drawable geometry's vertices and 16-bit indices (both null without).
    void GetGeometry(const SpriteVertex*& vertices, const uint16_t*& indices) const;

  protected:
    ~SpriteRenderer() override;

  private:
    static void RenderRun(const BatchInstance* items, size_t count, const VertexChannelBindings& channels);

    PPtr<Sprite> m_Sprite;
    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 1.0f};
};
VORNA_DECLARE_CLASS_REGISTRAR(SpriteRenderer)

template <class TransferFunction> void SpriteRenderer::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Sprite, "m_Sprite");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Align();
}
