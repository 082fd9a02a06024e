#pragma once

// The canvas renderer of one UI element (class 222): the element's quads, tint, material and main
// texture, kept current in the records of its nearest enclosing canvas. Every change of a record
// marks the canvas so that it rebuilds its batches. A mask writes itself into the stencil buffer
// before its descendants and takes itself out after them, through two copies of its material
// made here: the mask start ("_StencilOp" 3) and the mask end ("_StencilOp" 4, "_ColorMask" 0,
// "_Stencil" one above the base's). Main thread.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Objects/Component.h"

#include <cstdint>

struct CanvasVertex;
struct CanvasRenderRecord;
class Material;
class Texture;
struct MessageData;

namespace UI
{
class Canvas;

// Where one of an element's records lies: its canvas and its index there.
struct CanvasRegistration
{
    Canvas* canvas = nullptr;
    int index = -1;
};

class UIRenderer : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(UIRenderer, Component, 222)
  public:
    UIRenderer(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void PrepareForDestroy() override;

    // Copies the quads (a count of whole quads).
    void SetVertices(const CanvasVertex* vertices, int count);
    void SetColor(ColorRGBA32 color);
    // Whether the material or the texture changed. A new material replaces both variants.
    bool SetMaterial(Material* material, Texture* texture);
    void SetMask(bool mask);

    // The collection pass of a canvas: registers a record there (the mask end for mode 2) when
    // that canvas is the element's nearest; returns the nearest canvas either way.
    Canvas* AddToCanvas(Canvas& canvas, int mode);
    void RemoveFromCanvas(CanvasRegistration& registration);
    CanvasRegistration& GetMainRegistration() { return m_Main; }
    CanvasRegistration& GetMaskEndRegistration() { return m_MaskEnd; }

    ColorRGBA32 GetColor() const { return m_Color; }
    int GetVertexCount() const { return m_VertexCount; }
    const CanvasVertex* GetVertices() const { return m_Vertices; }
    int32_t GetMaterialID() const { return m_Material; }
    int32_t GetMaskStartMaterialID() const { return m_MaskStartMaterial; }
    int32_t GetMaskEndMaterialID() const { return m_MaskEndMaterial; }
    int32_t GetTextureID() const { return m_Texture; }
    bool IsMask() const { return m_Mask; }

    static void InitializeClass();

    VORNA_DECLARE_SERIALIZE(UIRenderer)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        Super::SerializeFields(transfer);
    }

  protected:
    ~UIRenderer() override;

  private:
    static void OnTransformChangedMessage(Object* receiver, int messageID, MessageData& data);
    void TransformChanged(int flags);
    Canvas* FindEnclosingCanvas() const;
    void FillRecord(const CanvasRegistration& registration, bool maskEnd);
    void UpdateRecords(void (*update)(UIRenderer& self, CanvasRenderRecord& record, bool maskEnd));
    void UpdateBounds(CanvasRenderRecord& record, const Canvas& canvas) const;

    ColorRGBA32 m_Color{255, 255, 255, 255};
    CanvasVertex* m_Vertices = nullptr;
    int32_t m_VertexCount = 0;
    int32_t m_Material = 0;
    int32_t m_MaskStartMaterial = 0;
    int32_t m_MaskEndMaterial = 0;
    int32_t m_Texture = 0;
    bool m_Mask = false;
    CanvasRegistration m_Main;
    CanvasRegistration m_MaskEnd;
};
VORNA_DECLARE_CLASS_REGISTRAR(UIRenderer)
} // namespace UI
