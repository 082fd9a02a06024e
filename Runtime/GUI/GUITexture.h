#pragma once

// A texture shown as a flat screen-space rectangle (class 131): the game object's position and
// scale give the part of the camera's pixel rectangle it covers, the pixel inset moves its edges,
// and borders in pixels keep their size while the middle stretches. It draws with the GUI texture
// shader through its own copy of the shader's properties, rebuilt only when the texture's size or
// the texture quality limit changes. Main thread.

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/GUI/GUIElement.h"
#include "Runtime/Objects/PPtr.h"

class Texture;
namespace Shadeline
{
class PropertySheet;
}

class GUITexture : public GUIElement
{
    VORNA_DECLARE_OBJECT_CLASS(GUITexture, GUIElement, 131)
  public:
    GUITexture(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void FinishLoading(int mode) override;
    void RenderGUIElement(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    Texture* GetTexture() const;
    void SetTexture(Texture* texture);
    const ColorRGBAf& GetColor() const { return m_Color; }
    // Stores the tint and rebuilds the properties.
    void SetColor(const ColorRGBAf& color);
    const Rectf& GetPixelInset() const { return m_PixelInset; }
    // Stores the inset; the properties stay.
    void SetPixelInset(const Rectf& inset) { m_PixelInset = inset; }
    void SetBorders(int left, int right, int top, int bottom);
    int GetLeftBorder() const { return m_LeftBorder; }
    int GetRightBorder() const { return m_RightBorder; }
    int GetTopBorder() const { return m_TopBorder; }
    int GetBottomBorder() const { return m_BottomBorder; }
    // Rebuilds the own properties from the shader's defaults with the texture bound; nothing
    // without a texture.
    void BuildSheet();
    const Shadeline::PropertySheet* GetSheet() const { return m_Sheet; }

    static void CleanupClass();

    VORNA_DECLARE_SERIALIZE(GUITexture)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~GUITexture() override;

  private:
    void DrawNineSlice(const Rectf& rect, Texture& texture);

    int32_t m_LeftBorder = 0;
    int32_t m_RightBorder = 0;
    int32_t m_TopBorder = 0;
    int32_t m_BottomBorder = 0;
    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color{0.5f, 0.5f, 0.5f, 0.5f};
    Rectf m_PixelInset{0.0f, 0.0f, 0.0f, 0.0f};
    Shadeline::PropertySheet* m_Sheet = nullptr;
    int32_t m_LastTextureWidth = 0;
    int32_t m_LastTextureHeight = 0;
    int32_t m_LastMipLimit = 0;
};
VORNA_DECLARE_CLASS_REGISTRAR(GUITexture)

template <class TransferFunction> void GUITexture::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_Texture, "m_Texture", 0x800);
    if constexpr (TransferFunction::kIsRemapping)
        return;
    transfer.Transfer(m_Color, "m_Color", 0x800);
    transfer.Transfer(m_PixelInset, "m_PixelInset");
    transfer.Transfer(m_LeftBorder, "m_LeftBorder");
    transfer.Transfer(m_RightBorder, "m_RightBorder");
    transfer.Transfer(m_TopBorder, "m_TopBorder");
    transfer.Transfer(m_BottomBorder, "m_BottomBorder");
}
