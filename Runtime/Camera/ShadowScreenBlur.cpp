/*
 * Softens a screen-space shadow texture by drawing it through a blur material into a second pooled
 * texture. BlurScreenSpaceShadows picks the material, feeds it the fade parameters and tap offsets
 * computed by the three small functions, draws one full-screen quad and swaps the textures'
 * ownership. The two materials are cached between calls.
 */
#include "Runtime/Camera/ShadowScreenBlur.h"

#include "Runtime/Camera/HiddenMaterial.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempBufferPool.h"

#include <algorithm>
#include <string>

namespace
{
const float kBlurPattern[8][2] = {{-0.957152f, -0.387798f}, {-0.799006f, 0.953368f},   {0.940856f, 0.726248f},
                                  {0.59923f, -0.8810998f},  {-0.288248f, -0.8555254f}, {0.038728f, 0.890072f},
                                  {0.9541f, -0.130284f},    {-0.455428f, 0.317178f}};

PPtr<Material> s_BlurMaterial;
PPtr<Material> s_RotatedBlurMaterial;

} // namespace

// 640 by 480 gives 1 and 800 by 600 gives 1.5625; 1920 by 1080 would give 6.75 and is held at 2,
// so the blur does not keep widening with resolution.
float GetShadowBlurScreenFactor(int viewportWidth, int viewportHeight)
{
    const float factor =
        static_cast<float>(viewportWidth) * static_cast<float>(viewportHeight) / (640.0f * 480.0f);
    return std::clamp(factor, 1.0f, 2.0f);
}

// Width and height are scaled by their own texel size, so the spread is equal in pixels on a
// texture that is not square. Softness 4, factor 1.5 and a texel of 0.001 put the first tap at
// about -0.0057 in x.
void CalculateShadowBlurOffsets(float softness, float screenFactor, float texelWidth, float texelHeight,
                                Vector4f outOffsets[8])
{
    for (int j = 0; j < 8; ++j)
        outOffsets[j] = Vector4f(kBlurPattern[j][0] * softness * screenFactor * texelWidth,
                                 kBlurPattern[j][1] * softness * screenFactor * texelHeight, 0.0f, 0.0f);
}

// A far distance of 100 and a fade of 1 give 0.002 and 0.04; a far distance of zero gives zeros
// instead of a division by zero.
Vector4f CalculateShadowBlurParams(float farDistance, float softnessFade)
{
    if (farDistance == 0.0f)
        return Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    return Vector4f(0.2f / farDistance, 4.0f * softnessFade / farDistance, 0.0f, 0.0f);
}

// On success the input is back in the pool and the caller holds the result instead. On the early
// returns the caller still holds the input, so it should carry on with the returned pointer in
// both cases.
RenderTexture* BlurScreenSpaceShadows(RenderTexture* texture, float farDistance, float softness,
                                      float softnessFade)
{
    TempBufferPool* pool = GetTempBufferPool();
    if (texture == nullptr || pool == nullptr)
        return texture;
    Material* material = GetHiddenMaterial(s_RotatedBlurMaterial, "Hidden/Shadow-ScreenBlurRotated");
    if (material != nullptr && material->GetShader() != nullptr && material->GetShader()->IsSupported())
        softness *= 0.8f;
    else
        material = GetHiddenMaterial(s_BlurMaterial, "Hidden/Shadow-ScreenBlur");
    // Without either shader the shadow stays unblurred rather than lost.
    if (material == nullptr)
        return texture;

    if (Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet())
        sheet->SetVector(FastPropertyName("vorna_ShadowBlurParams").index,
                         CalculateShadowBlurParams(farDistance, softnessFade));
    texture->GetSettings().m_FilterMode = 0;
    RenderTexture* blurred = pool->GetTempBuffer(-1, -1, 0, 0, 0, TempBufferPool::kReadWriteLinear, 1);
    if (blurred == nullptr)
        return texture;
    RenderTexture::SetActive(blurred, 0, -1, 0xc);
    const int* viewport = GetRenderManager().GetCurrentViewport();
    const float factor = GetShadowBlurScreenFactor(viewport[2], viewport[3]);
    Vector4f offsets[8];
    CalculateShadowBlurOffsets(softness, factor, texture->GetTexelSizeX(), texture->GetTexelSizeY(), offsets);
    for (int j = 0; j < 8; ++j)
    {
        const std::string name = "_BlurOffsets" + std::to_string(j);
        // The offset travels as a colour, whose four floats carry the vector's components.
        material->SetColor(FastPropertyName(name.c_str()).index,
                           ColorRGBAf(offsets[j].x, offsets[j].y, offsets[j].z, offsets[j].w));
    }
    material->SetTexture(FastPropertyName("_MainTex").index, texture);
    GfxDevice& device = GetGfxDevice();
    // Textures and offsets are set on the material first, so that the pass is applied with them.
    const VertexChannelBindings* channels = material->SetPassWithShader(0, material->GetShader(), 0);
    {
        // Restores the matrices at the end of this scope, after the orthographic one has been
        // used.
        GfxMatrixStateSaver saver(device);
        const float magenta[4] = {1.0f, 0.0f, 1.0f, 0.0f};
        device.Clear(kGfxClearColor, magenta, 1.0f, 0);
        LoadFullScreenOrthoMatrix(-1.0f, 100.0f, false, device);
        if (channels != nullptr)
        {
            device.ImmediateBegin(kPrimitiveQuads);
            // The same unit square serves as position and texture coordinate, so the quad maps the
            // whole input onto the whole target.
            const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (const auto& corner : corners)
            {
                device.ImmediateTexCoord(0, corner[0], corner[1], 0.0f);
                device.ImmediateVertex(corner[0], corner[1], 0.0f);
            }
            device.ImmediateEnd();
        }
    }
    pool->ReleaseTempBuffer(texture);
    return blurred;
}
