/*
 * Turns a component's string into a mesh of its own. Rebuild converts the text to UTF-16, gets a
 * finished layout from the text layout cache, copies its quads through a scale and offset matrix,
 * sets the bounds and hands the mesh to the game object's mesh renderer. Loading runs the same
 * path when the object is active, and an added component triggers only the hand-over. The layout
 * fields are plain public members, so Rebuild must be called after changing them.
 */
#include "Runtime/Text/TextMesh.h"

#include "Runtime/Core/Geometry/AABBTransform.h"
#include "Runtime/Core/Strings/UTF8.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/DestroyObject.h"
#include "Runtime/Objects/EngineMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/ITextMeshRenderer.h"
#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Text/TextServices.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(TextMesh, kConcreteClass, &TextMesh::InitializeClass, nullptr,
                                            nullptr)
VORNA_IMPLEMENT_SERIALIZE(TextMesh)

namespace
{
constexpr int kMeshRendererClassID = 23;
} // namespace

void TextMesh::InitializeClass()
{
    // Without this message, a mesh renderer added after the text would get no mesh until the next
    // Rebuild.
    RegisterEngineMessageHandler(kClassID, kOnDidAddComponent, &TextMesh::OnDidAddComponentMessage,
                                 kComponentClassID);
}

void TextMesh::OnDidAddComponentMessage(Object* receiver, int, MessageData&)
{
    static_cast<TextMesh*>(receiver)->ApplyToMeshRenderer();
}

TextMesh::TextMesh(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

TextMesh::~TextMesh()
{
    // The component owns m_Mesh, which stays null if GetMesh was never called.
    if (m_Mesh != nullptr)
        DestroyObjectImmediate(m_Mesh);
}

void TextMesh::Reset()
{
    Super::Reset();
    offsetZ = 0.0f;
    characterSize = 1.0f;
    anchor = 0;
    alignment = 0;
    lineSpacing = 1.0f;
    tabSize = 4.0f;
}

void TextMesh::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    if (GetGameObject() != nullptr && IsActiveInHierarchy())
    {
        // Handed over first because Rebuild returns before its own hand-over when there is no font
        // or no source mesh.
        ApplyToMeshRenderer();
        Rebuild();
    }
}

void TextMesh::ApplyToMeshRenderer()
{
    if (GetGameObject() != nullptr && IsActiveInHierarchy())
        HandMeshToRenderer();
}

void TextMesh::HandMeshToRenderer()
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    // Exactly the mesh renderer: other renderers take their geometry elsewhere.
    if (Component* renderer = gameObject->FindComponentOfExactClass(kMeshRendererClassID))
        GetTextMeshRenderer().TakeTextMesh(*renderer, *this);
}

Font* TextMesh::GetFont() const
{
    Font* font = m_Font.Dereference();
    return font != nullptr ? font : GetBuiltinDefaultFont();
}

void TextMesh::SetFont(Font* font)
{
    m_Font = font;
}

Mesh* TextMesh::GetMesh()
{
    if (m_Mesh == nullptr)
    {
        m_Mesh = CreateObjectFromCode<Mesh>(MemoryLabel::Font);
        m_Mesh->Reset();
        m_Mesh->FinishLoading(kFinishLoadingFromCode);
        m_Mesh->SetHideFlags(kHideAndDontSave);
    }
    return m_Mesh;
}

void TextMesh::SetText(const std::string& text)
{
    // Only the string is compared, so setting the same text does not pick up a changed font, size
    // or colour.
    if (text == m_Text)
        return;
    m_Text = text;
    Rebuild();
}

void TextMesh::Rebuild()
{
    Mesh* mesh = GetMesh();
    Font* font = GetFont();
    if (font == nullptr)
    {
        // Clearing removes the quads of the previous text, which would otherwise stay visible.
        mesh->Clear(false);
        return;
    }
    dynamic_array<uint16_t> text(MemoryLabel::TempAlloc);
    UTF8ToUTF16(m_Text, text);
    TextLayoutKey key;
    // The key points into the local buffer, which must stay alive and unchanged through the cache
    // lookup.
    key.text = text.data();
    key.length = (int)text.size();
    key.font = font;
    key.anchor = anchor;
    key.alignment = alignment;
    key.wrapWidth = 0.0f;
    key.tabSize = tabSize;
    key.lineSpacing = lineSpacing;
    key.richText = richText;
    key.pixelCorrect = false;
    key.color = color;
    key.fontSize = fontSize;
    key.fontStyle = fontStyle;
    CachedTextLayout* entry = TextLayoutCache::Get(key);
    const Rectf& bounds = entry->GetBounds();
    const float w = bounds.width, h = bounds.height;
    Vector2f offset = entry->GetTextOffset(Rectf(0.0f, 0.0f, -w, 2.0f * h));
    // The component's own alignment undoes the layout's line alignment.
    if (alignment == 1)
        offset.x += w / 2.0f;
    else if (alignment == 2)
        offset.x += w;
    // Layout y runs down, hence the negative y scale. With characterSize 2 and a pixel scale of
    // 0.1, s is 0.2, and a layout point (10, 5) lands at (2, -1) before the offset.
    const float s = characterSize * font->GetPixelScale();
    Matrix4x4f transform;
    transform.SetScale(Vector3f(s, -s, s));
    // The offset is in layout units and needs the factor s, while offsetZ is used unscaled.
    transform.Get(0, 3) = s * offset.x;
    transform.Get(1, 3) = s * offset.y;
    transform.Get(2, 3) = offsetZ;
    Mesh* source = entry->GetMesh();
    if (source == nullptr)
    {
        mesh->Clear(false);
        return;
    }
    mesh->CopyTransformed(*source, transform);
    // The bounds go through the same matrix as the vertices, so the two must change together.
    AABB box;
    TransformAABBByMatrix(source->GetLocalAABB(), transform, box);
    mesh->SetBounds(box);
    HandMeshToRenderer();
}
