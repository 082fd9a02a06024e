#pragma once

// A string shown on the screen (class 132): placed by the x and y of its game object's world
// position in viewport units, either snapped to whole pixels at the font's pixel size or scaled
// with the transform, and drawn by the camera's GUI layer from the text layout cache. Without a
// font or material it takes the built-in "Arial.ttf" and its material. Main thread.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/GUI/GUIElement.h"
#include "Runtime/Objects/PPtr.h"

#include <string>

class CachedTextLayout;
class Font;
class Material;

class GUIText : public GUIElement
{
    VORNA_DECLARE_OBJECT_CLASS(GUIText, GUIElement, 132)
  public:
    GUIText(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void RenderGUIElement(const Rectf& cameraRect) override;
    // In the pixel space of the render manager's window: a text on a camera that covers part of
    // the window is tested where it would lie over the whole window (the camera rect is unused).
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    // The font and material it draws with; both null (logged) when the built-in font or its
    // material is missing.
    void GetFontAndMaterial(Font*& font, Material*& material) const;

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text) { m_Text = text; }
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }
    void SetFont(Font* font);
    void SetMaterial(Material* material);

    int16_t anchor = 0;
    int16_t alignment = 0;
    float lineSpacing = 1.0f;
    float tabSize = 4.0f;
    bool pixelCorrect = true;
    bool richText = true;
    Vector2f pixelOffset{0.0f, 0.0f};
    int32_t fontStyle = 0;
    ColorRGBA32 color{255, 255, 255, 255};

    VORNA_DECLARE_SERIALIZE(GUIText)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

  protected:
    ~GUIText() override;

  private:
    CachedTextLayout* GetLayout(Font* font) const;

    std::string m_Text;
    int32_t m_FontSize = 0;
    PPtr<Font> m_Font;
    PPtr<Material> m_Material;
};
VORNA_DECLARE_CLASS_REGISTRAR(GUIText)

template <class TransferFunction> void GUIText::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    if constexpr (TransferFunction::kIsRemapping)
    {
        transfer.Transfer(m_Font, "m_Font");
        transfer.Transfer(m_Material, "m_Material");
        return;
    }
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text", 0x800);
    transfer.Transfer(anchor, "m_Anchor", 0x800);
    transfer.Transfer(alignment, "m_Alignment", 0x800);
    transfer.Transfer(pixelOffset, "m_PixelOffset");
    transfer.Transfer(lineSpacing, "m_LineSpacing");
    transfer.Transfer(tabSize, "m_TabSize");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(fontStyle, "m_FontStyle");
    transfer.Transfer(color, "m_Color");
    transfer.Transfer(pixelCorrect, "m_PixelCorrect");
    transfer.Transfer(richText, "m_RichText");
}
