#include "Runtime/GUI/DrawGUITexture.h"

#include "Runtime/Camera/HiddenMaterial.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/TextVertex.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/TextureQuality.h"

namespace
{
PPtr<Material> s_GUITextureMaterial;

UIVertex GUIVertex(float x, float y, ColorRGBA32 color, float u, float v)
{
    return UIVertex{Vector3f(x, y, 0.0f), color, Vector2f(u, v)};
}

void DrawChunkWithMaterial(DynamicVBO& buffer, Material& material)
{
    const int passes = material.GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
        if (const VertexChannelBindings* channels = material.SetPass(pass, 0))
            buffer.DrawChunk(*channels);
}
} // namespace

Material* InitGUITextureMaterial()
{
    return GetHiddenMaterial(s_GUITextureMaterial, "Hidden/Internal-GUITexture",
                             "Internal-GUITexture.shader");
}

Shader* GetGUITextureShader()
{
    Material* material = InitGUITextureMaterial();
    return material != nullptr ? material->GetShader() : nullptr;
}

void ForgetGUITextureMaterial()
{
    s_GUITextureMaterial = PPtr<Material>();
}

int GetGUITextureMainTexID()
{
    static const int s_MainTex = FastPropertyName::GetID("_MainTex");
    return s_MainTex;
}

float RoundGUICoordinate(float value)
{
    float shifted = value + 0.5f;
    if (shifted < 0.0f)
        shifted -= 0.99999994f;
    return (float)(int)shifted;
}

void WriteNineSliceIndices(uint16_t* indices)
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            const uint16_t a = (uint16_t)(4 * row + column);
            const uint16_t cell[6] = {a,
                                      (uint16_t)(a + 4),
                                      (uint16_t)(a + 1),
                                      (uint16_t)(a + 1),
                                      (uint16_t)(a + 4),
                                      (uint16_t)(a + 5)};
            for (uint16_t index : cell)
                *indices++ = index;
        }
}

bool IsPaddedNonPowerOfTwo(const Texture& texture, int width, int height)
{
    auto powerOfTwoOrZero = [](int value) { return (value & (value - 1)) == 0; };
    const bool ownSize =
        texture.GetGLWidth() == texture.GetDataWidth() && texture.GetGLHeight() == texture.GetDataHeight();
    return texture.GetDimension() == kTexDim2D && (!powerOfTwoOrZero(width) || !powerOfTwoOrZero(height)) &&
           !ownSize;
}

void GetGUITexturePaddingScale(const Texture& texture, int mipShift, float& fx, float& fy)
{
    const int deviceWidth = texture.GetGLWidth() >> mipShift;
    const int deviceHeight = texture.GetGLHeight() >> mipShift;
    fx = deviceWidth < 1 ? 1.0f : (float)(texture.GetDataWidth() >> mipShift) / (float)deviceWidth;
    fy = deviceHeight < 1 ? 1.0f : (float)(texture.GetDataHeight() >> mipShift) / (float)deviceHeight;
}

void BindGUITextureToSheet(Shadeline::PropertySheet& sheet, Texture& texture)
{
    const int mainTex = GetGUITextureMainTexID();
    sheet.SetTexture(mainTex, &texture);
    Shadeline::PropertySheet::TexEnvEntry* entry = sheet.FindTexEnv(mainTex);
    if (entry == nullptr || entry->scaleOffset == nullptr)
        return;
    float sx = texture.GetUVScaleX(), sy = texture.GetUVScaleY();
    if (IsPaddedNonPowerOfTwo(texture, texture.GetDataWidth(), texture.GetDataHeight()))
    {
        const int shift = texture.HasMipMap() ? GetMasterTextureLimit() : 0;
        float fx = 1.0f, fy = 1.0f;
        GetGUITexturePaddingScale(texture, shift, fx, fy);
        // The environment multiplies the texture's own UV scale in.
        sheet.SetTextureWithScaleOffset(mainTex, &texture, fx, fy, 0.0f, 0.0f);
        sx *= fx;
        sy *= fy;
    }
    *entry->scaleOffset = Vector4f(sx, sy, 0.0f, 0.0f);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder,
                    int rightBorder, int topBorder, int bottomBorder, ColorRGBA32 color, Material* material)
{
    InitGUITextureMaterial();
    if (texture == nullptr)
    {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    const float width = (float)texture->GetDataWidth(), height = (float)texture->GetDataHeight();
    const float x0 = RoundGUICoordinate(screenRect.x);
    const float x1 = RoundGUICoordinate(screenRect.x + screenRect.width);
    const float y0 = RoundGUICoordinate(screenRect.y);
    const float y1 = RoundGUICoordinate(screenRect.y + screenRect.height);
    DynamicVBO& buffer = device->GetDynamicVBO();
    void* vertexMemory = nullptr;
    void* indexMemory = nullptr;
    const bool sliced = leftBorder != 0 || rightBorder != 0 || topBorder != 0 || bottomBorder != 0;
    if (!sliced)
    {
        if (!buffer.GetChunk(kGUIVertexChannelMask, 4, 6, DynamicVBO::kDrawIndexedTriangles, &vertexMemory,
                             &indexMemory))
            return;
        UIVertex* out = static_cast<UIVertex*>(vertexMemory);
        const float u0 = sourceRect.x, u1 = sourceRect.x + sourceRect.width;
        const float v0 = sourceRect.y, v1 = sourceRect.y + sourceRect.height;
        out[0] = GUIVertex(x0, y1, color, u0, v0);
        out[1] = GUIVertex(x1, y1, color, u1, v0);
        out[2] = GUIVertex(x0, y0, color, u0, v1);
        out[3] = GUIVertex(x1, y0, color, u1, v1);
        const uint16_t quad[6] = {0, 2, 1, 1, 2, 3};
        uint16_t* indices = static_cast<uint16_t*>(indexMemory);
        for (int i = 0; i < 6; ++i)
            indices[i] = quad[i];
        buffer.ReleaseChunk(4, 6);
    }
    else
    {
        if (!buffer.GetChunk(kGUIVertexChannelMask, kNineSliceVertexCount, kNineSliceIndexCount,
                             DynamicVBO::kDrawIndexedTriangles, &vertexMemory, &indexMemory))
            return;
        const float xs[4] = {x0, x0 + (float)leftBorder, x1 - (float)rightBorder, x1};
        const float us[4] = {sourceRect.x, sourceRect.x + (float)leftBorder / width,
                             sourceRect.x + sourceRect.width - (float)rightBorder / width,
                             sourceRect.x + sourceRect.width};
        const float ys[4] = {y1, y1 - (float)bottomBorder, y0 + (float)topBorder, y0};
        const float vs[4] = {sourceRect.y, sourceRect.y + (float)bottomBorder / height,
                             sourceRect.y + sourceRect.height - (float)topBorder / height,
                             sourceRect.y + sourceRect.height};
        UIVertex* out = static_cast<UIVertex*>(vertexMemory);
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                out[4 * row + column] = GUIVertex(xs[column], ys[row], color, us[column], vs[row]);
        WriteNineSliceIndices(static_cast<uint16_t*>(indexMemory));
        buffer.ReleaseChunk(kNineSliceVertexCount, kNineSliceIndexCount);
    }
    Material* drawWith = material != nullptr ? material : InitGUITextureMaterial();
    if (drawWith == nullptr)
        return;
    if (drawWith->GetPropertySheet() == nullptr)
        drawWith->BuildProperties();
    // The material's cached pass state is built again at its next pass.
    drawWith->OnPropertiesChanged();
    BindGUITextureToSheet(drawWith->GetOrBuildPropertySheet(), *texture);
    DrawChunkWithMaterial(buffer, *drawWith);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf(0.0f, 0.0f, 1.0f, 1.0f), 0, 0, 0, 0, color, material);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, ColorRGBA32 color, Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf(0.0f, 0.0f, 1.0f, 1.0f), leftBorder, rightBorder, topBorder,
                   bottomBorder, color, material);
}
