#include "Runtime/GUI/GUITexture.h"

#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/GUI/DrawGUITexture.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform.h"
#include "Runtime/Serialize/SerializeImplementation.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SubShader.h"
#include "Runtime/Text/TextVertex.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureQuality.h"

VORNA_IMPLEMENT_OBJECT_CLASS_WITH_CALLBACKS(GUITexture, kConcreteClass, nullptr, nullptr,
                                            &GUITexture::CleanupClass)
VORNA_IMPLEMENT_SERIALIZE(GUITexture)

namespace
{
int EffectiveMipLimit(const Texture& texture)
{
    return texture.HasMipMap() ? GetMasterTextureLimit() : 0;
}

void GetWorldPlacement(const GUIElement& element, Vector3f& position, Vector3f& scale)
{
    const GameObject* gameObject = element.GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->QueryTransform() : nullptr;
    position = transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    scale = transform != nullptr ? transform->GetLossyScale() : Vector3f(1.0f, 1.0f, 1.0f);
}
} // namespace

GUITexture::GUITexture(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_LastMipLimit(GetMasterTextureLimit())
{
}

GUITexture::~GUITexture()
{
    if (m_Sheet != nullptr)
        m_Sheet->Release();
}

void GUITexture::CleanupClass()
{
    ForgetGUITextureMaterial();
}

void GUITexture::Reset()
{
    Super::Reset();
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
    m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    m_PixelInset = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
}

void GUITexture::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    BuildSheet();
}

Texture* GUITexture::GetTexture() const
{
    return m_Texture.Dereference();
}

void GUITexture::SetTexture(Texture* texture)
{
    m_Texture = texture;
    BuildSheet();
}

void GUITexture::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    BuildSheet();
}

void GUITexture::SetBorders(int left, int right, int top, int bottom)
{
    m_LeftBorder = left;
    m_RightBorder = right;
    m_TopBorder = top;
    m_BottomBorder = bottom;
}

void GUITexture::BuildSheet()
{
    Shader* shader = GetGUITextureShader();
    Texture* texture = GetTexture();
    if (texture == nullptr || shader == nullptr)
        return;
    if (m_Sheet != nullptr)
        m_Sheet->Release();
    m_Sheet = shader->CreatePropertySheet();
    if (m_Sheet == nullptr)
        return;
    const int mainTex = GetGUITextureMainTexID();
    m_Sheet->SetTexture(mainTex, texture);
    Shadeline::PropertySheet::TexEnvEntry* entry = m_Sheet->FindTexEnv(mainTex);
    if (entry == nullptr || entry->scaleOffset == nullptr)
        return;
    if (IsPaddedNonPowerOfTwo(*texture, m_LastTextureWidth, m_LastTextureHeight))
    {
        float fx = 1.0f, fy = 1.0f;
        GetGUITexturePaddingScale(*texture, EffectiveMipLimit(*texture), fx, fy);
        m_Sheet->SetTextureWithScaleOffset(mainTex, texture, fx, fy, 0.0f, 0.0f);
        *entry->scaleOffset = Vector4f(fx * texture->GetUVScaleX(), fy * texture->GetUVScaleY(), 0.0f, 0.0f);
    }
    else
        *entry->scaleOffset = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
}

Rectf GUITexture::GetScreenRect(const Rectf& cameraRect)
{
    Vector3f position, scale;
    GetWorldPlacement(*this, position, scale);
    Rectf rect;
    rect.x = (position.x - scale.x / 2.0f) * cameraRect.width + m_PixelInset.x;
    rect.width =
        (position.x + scale.x / 2.0f) * cameraRect.width + m_PixelInset.x + m_PixelInset.width - rect.x;
    rect.y = (position.y - scale.y / 2.0f) * cameraRect.height + m_PixelInset.y;
    rect.height =
        (position.y + scale.y / 2.0f) * cameraRect.height + m_PixelInset.y + m_PixelInset.height - rect.y;
    return rect;
}

void GUITexture::RenderGUIElement(const Rectf& cameraRect)
{
    Texture* texture = GetTexture();
    if (texture == nullptr)
        return;
    const int mipLimit = EffectiveMipLimit(*texture);
    if (texture->GetDataWidth() != m_LastTextureWidth || texture->GetDataHeight() != m_LastTextureHeight ||
        mipLimit != m_LastMipLimit)
    {
        m_LastTextureWidth = texture->GetDataWidth();
        m_LastTextureHeight = texture->GetDataHeight();
        m_LastMipLimit = mipLimit;
        BuildSheet();
    }
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    GfxMatrixStateSaver saved(*device);
    SetupPixelOrthoProjection(Rectf(0.0f, 0.0f, cameraRect.width, cameraRect.height), *device, true, false);
    DrawNineSlice(GetScreenRect(cameraRect), *texture);
}

void GUITexture::DrawNineSlice(const Rectf& rect, Texture& texture)
{
    Shader* shader = GetGUITextureShader();
    GfxDevice* device = GetGfxDevicePtr();
    if (shader == nullptr || device == nullptr)
        return;
    const float x0 = RoundGUICoordinate(rect.x), x1 = RoundGUICoordinate(rect.x + rect.width);
    const float y0 = RoundGUICoordinate(rect.y), y1 = RoundGUICoordinate(rect.y + rect.height);
    const ColorRGBA32 color(m_Color);
    DynamicVBO& buffer = device->GetDynamicVBO();
    void* vertexMemory = nullptr;
    void* indexMemory = nullptr;
    if (!buffer.GetChunk(kGUIVertexChannelMask, kNineSliceVertexCount, kNineSliceIndexCount,
                         DynamicVBO::kDrawIndexedTriangles, &vertexMemory, &indexMemory))
        return;
    const float width = (float)texture.GetDataWidth(), height = (float)texture.GetDataHeight();
    const float xs[4] = {x0, x0 + (float)m_LeftBorder, x1 - (float)m_RightBorder, x1};
    const float us[4] = {0.0f, (float)m_LeftBorder / width, 1.0f - (float)m_RightBorder / width, 1.0f};
    const float ys[4] = {y0, y0 + (float)m_BottomBorder, y1 - (float)m_TopBorder, y1};
    const float vs[4] = {0.0f, (float)m_BottomBorder / height, 1.0f - (float)m_TopBorder / height, 1.0f};
    UIVertex* out = static_cast<UIVertex*>(vertexMemory);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out[4 * row + column] =
                UIVertex{Vector3f(xs[column], ys[row], 0.0f), color, Vector2f(us[column], vs[row])};
    WriteNineSliceIndices(static_cast<uint16_t*>(indexMemory));
    buffer.ReleaseChunk(kNineSliceVertexCount, kNineSliceIndexCount);
    const Shadeline::ParsedShader* form = shader->GetParsedForm();
    const Shadeline::SubShader* subShader = form != nullptr ? form->GetActiveSubShader() : nullptr;
    const int passes = subShader != nullptr ? subShader->GetPassCount() : 0;
    for (int pass = 0; pass < passes; ++pass)
        if (const VertexChannelBindings* channels = shader->ApplyPass(0, pass, 0, m_Sheet))
            buffer.DrawChunk(*channels);
}
