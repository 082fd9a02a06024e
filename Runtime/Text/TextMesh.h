#pragma once

// TextMesh (class 102): a string shown as a mesh in the scene. It lays its text out through the
// text layout cache and copies the cached quads into a mesh of its own, scaled to world units
// (character size x the font's pixel scale), flipped so that y points up, placed by its anchor
// and alignment and pushed to its z offset. The mesh renderer of its game object draws that mesh
// with the materials set on the renderer (the font's material). Main thread.

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/PPtr.h"

#include <cstdint>
#include <string>

class Font;
class Mesh;
struct MessageData;

class TextMesh : public Component
{
    VORNA_DECLARE_OBJECT_CLASS(TextMesh, Component, 102)
  public:
    TextMesh(MemoryLabel label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void Reset() override;
    VORNA_DECLARE_SERIALIZE(TextMesh)
    template <class TransferFunction> void SerializeFields(TransferFunction& transfer);

    // UTF-8; a different text rebuilds, an equal one does nothing.
    void SetText(const std::string& text);
    const std::string& GetText() const { return m_Text; }
    // Lays the text out again into the own mesh.
    void Rebuild();
    // The own mesh, made on first use (hidden, not saved).
    Mesh* GetMesh();
    // Gives the own mesh to the game object's mesh renderer, when the object is active in the
    // hierarchy and has one.
    void ApplyToMeshRenderer();
    // m_Font, or the built-in default font.
    Font* GetFont() const;
    void SetFont(Font* font);

    float offsetZ = 0.0f;
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    int16_t anchor = 0;
    int16_t alignment = 0;
    float tabSize = 4.0f;
    int fontSize = 0;
    int fontStyle = 0;
    bool richText = true;
    ColorRGBA32 color{255, 255, 255, 255};

    static void InitializeClass();

  protected:
    ~TextMesh() override;

  private:
    static void OnDidAddComponentMessage(Object* receiver, int messageID, MessageData& data);
    void HandMeshToRenderer();

    std::string m_Text;
    PPtr<Font> m_Font;
    Mesh* m_Mesh = nullptr;
};
VORNA_DECLARE_CLASS_REGISTRAR(TextMesh)

template <class TransferFunction> void TextMesh::SerializeFields(TransferFunction& transfer)
{
    Super::SerializeFields(transfer);
    if constexpr (TransferFunction::kIsRemapping)
    {
        transfer.Transfer(m_Font, "m_Font");
        return;
    }
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text", 1);
    transfer.Transfer(offsetZ, "m_OffsetZ");
    transfer.Transfer(characterSize, "m_CharacterSize");
    transfer.Transfer(lineSpacing, "m_LineSpacing");
    transfer.Transfer(anchor, "m_Anchor");
    transfer.Transfer(alignment, "m_Alignment");
    transfer.Transfer(tabSize, "m_TabSize");
    transfer.Transfer(fontSize, "m_FontSize");
    transfer.Transfer(fontStyle, "m_FontStyle");
    transfer.Transfer(richText, "m_RichText");
    transfer.Align();
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(color, "m_Color");
}
