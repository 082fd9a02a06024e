#pragma once

// A lens-flare asset: elements cut from one texture by a layout, placed along the line from the
// light's screen position through the screen centre.

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Objects/ClassDeclaration.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/SerializeDeclaration.h"

#include <vector>

class Texture;

struct FlareElement
{
    unsigned int m_ImageIndex = 0;
    // 0 at the light, 1 at the screen centre, beyond 1 past it.
    float m_Position = 0.0f;
    // Hundredths of the depth.
    float m_Size = 0.5f;
    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 0.0f};
    bool m_UseLightColor = true;
    bool m_Rotate = false;
    bool m_Zoom = true;
    bool m_Fade = true;

    static const char* GetTypeString() { return "FlareElement"; }
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer)
    {
        transfer.Transfer(m_ImageIndex, "m_ImageIndex", 0x800);
        transfer.Transfer(m_Position, "m_Position", 0x800);
        transfer.Transfer(m_Size, "m_Size", 0x800);
        transfer.Transfer(m_Color, "m_Color", 0x800);
        transfer.Transfer(m_UseLightColor, "m_UseLightColor");
        transfer.Transfer(m_Rotate, "m_Rotate");
        transfer.Transfer(m_Zoom, "m_Zoom");
        transfer.Transfer(m_Fade, "m_Fade");
    }
};

class Flare : public NamedObject
{
    VORNA_DECLARE_OBJECT_CLASS(Flare, NamedObject, 121)
  public:
    Flare(MemoryLabel label, ObjectCreationMode mode);

    void Reset() override;
    void FinishLoading(int mode) override;

    VORNA_DECLARE_SERIALIZE(Flare)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    const std::vector<FlareElement>& GetElements() const { return m_Elements; }
    void SetElements(const std::vector<FlareElement>& elements) { m_Elements = elements; }
    Texture* GetTexture() const;
    void SetTexture(Texture* texture);
    int GetTextureLayout() const { return m_TextureLayout; }
    void SetTextureLayout(int layout) { m_TextureLayout = layout; }
    bool GetUseFog() const { return m_UseFog; }
    void SetUseFog(bool value) { m_UseFog = value; }

    // The image's rectangle (x from the left, y from the top, fractions of the texture), inset by
    // the half texel.
    Rectf GetImageRect(unsigned int imageIndex) const;
    // Refills the half texel from the texture when stale.
    void RefreshHalfTexel();
    void SetHalfTexelStale() { m_HalfTexelX = m_HalfTexelY = -1.0f; }

  protected:
    ~Flare() override;

  private:
    std::vector<FlareElement> m_Elements;
    PPtr<Texture> m_FlareTexture;
    int m_TextureLayout = 0;
    bool m_UseFog = true;
    float m_HalfTexelX = 0.0f;
    float m_HalfTexelY = 0.0f;
};
VORNA_DECLARE_CLASS_REGISTRAR(Flare)

template <class TransferFunction> void Flare::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    transfer.Transfer(m_FlareTexture, "m_FlareTexture", 0x800);
    transfer.Transfer(m_TextureLayout, "m_TextureLayout", 0x800);
    transfer.Transfer(m_Elements, "m_Elements", 0x800);
    transfer.Transfer(m_UseFog, "m_UseFog");
}
