#include "Runtime/GUI/GUIText.h"

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Strings/UTF8.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextLayoutCache.h"
#include "Runtime/Text/TextServices.h"

#include <cmath>

VORNA_IMPLEMENT_OBJECT_CLASS(GUIText, kConcreteClass)
VORNA_IMPLEMENT_SERIALIZE(GUIText)

namespace
{
// Font pixels per viewport unit of scale when the text is not pixel-correct.
constexpr float kUnscaledTextSize = 0.05f;

Material* FontMaterial(const Font& font)
{
    return PPtr<Material>(font.GetDefaultMaterialID()).Dereference();
}

struct TextPlacement
{
    Vector3f position;
    Vector3f scale;
};

TextPlacement PlacementOf(const GUIElement& element)
{
    const GameObject* gameObject = element.GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    if (transform == nullptr)
        return TextPlacement{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f)};
    return TextPlacement{transform->GetPosition(), transform->GetLossyScale()};
}
} // namespace

GUIText::GUIText(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}

GUIText::~GUIText() = default;

void GUIText::Reset()
{
    Super::Reset();
    alignment = 0;
    anchor = 0;
    lineSpacing = 1.0f;
    tabSize = 4.0f;
    pixelCorrect = true;
    pixelOffset = Vector2f(0.0f, 0.0f);
}

void GUIText::SetFont(Font* font)
{
    m_Font = font;
}

void GUIText::SetMaterial(Material* material)
{
    m_Material = material;
}

void GUIText::GetFontAndMaterial(Font*& font, Material*& material) const
{
    font = m_Font.Dereference();
    material = m_Material.Dereference();
    if (font != nullptr && material == nullptr)
        material = FontMaterial(*font);
    if (font != nullptr && material != nullptr)
        return;
    Font* builtin = GetBuiltinDefaultFont();
    if (builtin == nullptr)
    {
        LogString("Couldn't load default font!");
        font = nullptr;
        material = nullptr;
        return;
    }
    Material* builtinMaterial = FontMaterial(*builtin);
    if (builtinMaterial == nullptr)
    {
        LogString("Couldn't load default font material!");
        font = nullptr;
        material = nullptr;
        return;
    }
    if (font == nullptr)
        font = builtin;
    if (material == nullptr)
        material = builtinMaterial;
}

CachedTextLayout* GUIText::GetLayout(Font* font) const
{
    dynamic_array<uint16_t> text(MemoryLabel::TempAlloc);
    UTF8ToUTF16(m_Text, text);
    TextLayoutKey key;
    key.text = text.data();
    key.length = (int)text.size();
    key.font = font;
    key.anchor = anchor;
    key.alignment = alignment;
    key.wrapWidth = 0.0f;
    key.tabSize = tabSize;
    key.lineSpacing = lineSpacing;
    key.richText = richText;
    key.pixelCorrect = pixelCorrect;
    key.color = color;
    key.fontSize = m_FontSize;
    key.fontStyle = fontStyle;
    return TextLayoutCache::Get(key);
}

void GUIText::RenderGUIElement(const Rectf& cameraRect)
{
    if (m_Text.empty())
        return;
    Font* font = nullptr;
    Material* material = nullptr;
    GetFontAndMaterial(font, material);
    if (font == nullptr || material == nullptr)
        return;
    CachedTextLayout* layout = GetLayout(font);
    const Mesh* mesh = layout->GetMesh();
    if (mesh == nullptr || mesh->GetVertexCount() == 0)
        return;
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    GfxMatrixStateSaver saved(*device);
    const float tw = layout->GetBounds().width, th = layout->GetBounds().height;
    Vector2f offset = layout->GetTextOffset(Rectf(0.0f, 0.0f, -tw, 2.0f * th));
    if (alignment == 1)
        offset.x += pixelCorrect ? std::floor(tw / 2.0f + 0.5f) : tw / 2.0f;
    else if (alignment == 2)
        offset.x += tw;
    const TextPlacement placement = PlacementOf(*this);
    Matrix4x4f placementMatrix;
    if (pixelCorrect)
    {
        SetupPixelOrthoProjection(Rectf(0.0f, 0.0f, cameraRect.width, cameraRect.height), *device, true,
                                  false);
        const float tx = std::floor(placement.position.x * cameraRect.width + pixelOffset.x + 0.5f);
        const float ty = std::floor(placement.position.y * cameraRect.height + pixelOffset.y + 0.5f);
        // The layout's y points down: mirrored so that the text reads upright with y up.
        placementMatrix.SetTranslate(Vector3f(tx, ty, 0.0f));
        placementMatrix.Scale(Vector3f(1.0f, -1.0f, 1.0f));
        placementMatrix.Translate(Vector3f(offset.x, -offset.y, 0.0f));
    }
    else
    {
        Matrix4x4f projection;
        projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        device->SetProjectionMatrix(projection);
        const float pixelScale = font->GetPixelScale();
        const float sx = placement.scale.x * pixelScale * kUnscaledTextSize;
        const float sy = -placement.scale.y * pixelScale * kUnscaledTextSize;
        placementMatrix.SetTranslate(
            Vector3f(placement.position.x + offset.x * sx, placement.position.y - offset.y * sy, 0.0f));
        placementMatrix.Scale(Vector3f(sx, sy, 1.0f));
    }
    device->SetViewMatrix(placementMatrix);
    const int passes = material->GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
        if (const VertexChannelBindings* channels = material->SetPass(pass, 0))
            layout->Render(*channels);
}

Rectf GUIText::GetScreenRect(const Rectf&)
{
    Font* font = nullptr;
    Material* material = nullptr;
    GetFontAndMaterial(font, material);
    if (m_Text.empty() || font == nullptr)
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    CachedTextLayout* layout = GetLayout(font);
    const float tw = layout->GetBounds().width, th = layout->GetBounds().height;
    const Vector2f offset = layout->GetTextOffset(Rectf(0.0f, 0.0f, -tw, 2.0f * th));
    const Rectf& window = GetRenderManager().GetWindowRect();
    const TextPlacement placement = PlacementOf(*this);
    Rectf rect;
    if (pixelCorrect)
    {
        const float tx = std::floor(window.width * placement.position.x + pixelOffset.x + 0.5f);
        const float ty = std::floor(window.height * placement.position.y + pixelOffset.y + 0.5f);
        rect.x = tx + offset.x;
        rect.width = tw;
        if (th > 0.0f)
        {
            rect.y = ty + offset.y - th;
            rect.height = th;
        }
        else
        {
            rect.y = ty + offset.y;
            rect.height = -th;
        }
        return rect;
    }
    const float pixelScale = font->GetPixelScale();
    const float sx = placement.scale.x * pixelScale * kUnscaledTextSize;
    const float sy = -placement.scale.y * pixelScale * kUnscaledTextSize;
    rect.x = (placement.position.x + offset.x * sx) * window.width;
    rect.width = tw * sx * window.width;
    const float h = th * sy * window.height;
    if (h < 0.0f)
    {
        rect.y = (placement.position.y - offset.y * sy) * window.height + h;
        rect.height = -h;
    }
    else
    {
        rect.y = (placement.position.y - offset.y * sy) * window.height;
        rect.height = h;
    }
    return rect;
}
