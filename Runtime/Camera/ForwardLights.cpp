/*
 * Sorts the lights that reach an object into a main light, pixel lights, vertex lights and
 * spherical harmonics, and later turns that choice into shader constants. SetupForwardObjectLights
 * packs the result into a byte buffer and returns its offset; SetupForwardBaseLights sets the
 * constants from such a block, and SetupForwardAddLight sets a single further light. Fades between
 * neighbouring ranks soften the step from one class to the next. The choosing uses file-level
 * scratch lists, so two threads must not build blocks at once.
 */
#include "Runtime/Camera/ForwardLights.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightCulling.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Textures/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Built-in vector and matrix slots and keywords, looked up once.
struct ForwardLightNames
{
    int lightColor0 = -1;         // "_LightColor0"
    int worldSpaceLightPos0 = -1; // "_WorldSpaceLightPos0"
    int vertexLightColor[4] = {-1, -1, -1, -1};
    int lightPosX = -1, lightPosY = -1, lightPosZ = -1, lightAtten = -1;
    int shA[3] = {-1, -1, -1};
    int shB[3] = {-1, -1, -1};
    int shC = -1;
    int lightMatrix0 = -1;
    int lightKeywords[kLightKeywordCount] = {};
    int vertexLightOn = -1;

    ForwardLightNames()
    {
        IsBuiltinVectorParamName("_LightColor0", &lightColor0);
        IsBuiltinVectorParamName("_WorldSpaceLightPos0", &worldSpaceLightPos0);
        const char* const colors[4] = {"vorna_LightColor0", "vorna_LightColor1", "vorna_LightColor2",
                                       "vorna_LightColor3"};
        for (int i = 0; i < 4; ++i)
            IsBuiltinVectorParamName(colors[i], &vertexLightColor[i]);
        IsBuiltinVectorParamName("vorna_4LightPosX0", &lightPosX);
        IsBuiltinVectorParamName("vorna_4LightPosY0", &lightPosY);
        IsBuiltinVectorParamName("vorna_4LightPosZ0", &lightPosZ);
        IsBuiltinVectorParamName("vorna_4LightAtten0", &lightAtten);
        IsBuiltinVectorParamName("vorna_SHAr", &shA[0]);
        IsBuiltinVectorParamName("vorna_SHAg", &shA[1]);
        IsBuiltinVectorParamName("vorna_SHAb", &shA[2]);
        IsBuiltinVectorParamName("vorna_SHBr", &shB[0]);
        IsBuiltinVectorParamName("vorna_SHBg", &shB[1]);
        IsBuiltinVectorParamName("vorna_SHBb", &shB[2]);
        IsBuiltinVectorParamName("vorna_SHC", &shC);
        IsBuiltinMatrixParamName("_LightMatrix0", &lightMatrix0);
        const char* const keywords[kLightKeywordCount] = {"SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE",
                                                          "POINT", "POINT_COOKIE"};
        for (int i = 0; i < kLightKeywordCount; ++i)
            lightKeywords[i] = ShaderKeywordFromName(keywords[i]);
        vertexLightOn = ShaderKeywordFromName("VERTEXLIGHT_ON");
    }
};

const ForwardLightNames& GetForwardLightNames()
{
    static const ForwardLightNames s_ForwardLightNames;
    return s_ForwardLightNames;
}

dynamic_array<LightImportance> s_ForwardLightsRanked(MemoryLabel::TempAlloc);
dynamic_array<const ActiveLight*> s_ForwardLightsPixel(MemoryLabel::TempAlloc);
dynamic_array<const ActiveLight*> s_ForwardLightsVertex(MemoryLabel::TempAlloc);

// An index of -1 means the name got no slot, and the value is dropped.
void SetForwardVector(GfxDevice& device, int index, const Vector4f& value)
{
    if (index >= 0)
        device.GetBuiltinParamValues().SetVectorParam(index, value);
}

ColorRGBAf ForwardLightColorInActiveSpace(const ColorRGBAf& color)
{
    return IsActiveColorSpaceLinear() ? GammaToLinearSpace(color) : color;
}

// Where the last block was written; only a hint, checked against the buffer's bytes.
size_t s_LastForwardBlockOffset = 0;

// The block at offset in buffer holds these values and lights, bit for bit.
bool HoldsForwardBlock(const dynamic_array<uint8_t>& buffer, size_t offset, const ForwardLightsBlock& block,
                       const dynamic_array<const ActiveLight*>& pixel,
                       const dynamic_array<const ActiveLight*>& vertex)
{
    const ForwardLightsBlock& kept = GetForwardLightsBlock(buffer, offset);
    // The counts have to match first, because the comparison of the lists below reads as many kept
    // pointers as the new lists hold.
    if (kept.mainLight != block.mainLight || kept.pixelLightCount != block.pixelLightCount ||
        kept.vertexLightCount != block.vertexLightCount ||
        std::memcmp(kept.sh, block.sh, sizeof(block.sh)) != 0 ||
        std::memcmp(&kept.pixelToVertexFade, &block.pixelToVertexFade, sizeof(float)) != 0 ||
        std::memcmp(&kept.lastVertexFade, &block.lastVertexFade, sizeof(float)) != 0)
        return false;
    return std::equal(pixel.begin(), pixel.end(), kept.GetPixelLights()) &&
           std::equal(vertex.begin(), vertex.end(), kept.GetVertexLights());
}

// Lays out the header, then the pixel light pointers, then the vertex light pointers. The result
// is an offset and not a pointer because the buffer may move when it grows.
size_t WriteForwardBlock(dynamic_array<uint8_t>& buffer, const ForwardLightsBlock& block,
                         const dynamic_array<const ActiveLight*>& pixel,
                         const dynamic_array<const ActiveLight*>& vertex)
{
    const size_t offset = buffer.size();
    const size_t pointers = (pixel.size() + vertex.size()) * sizeof(const ActiveLight*);
    // Neighbours mostly share their lights: an object whose block equals the last one written
    // takes that block, so the walk that compares the draws' lights finds one block, not one an
    // object spread over the buffer. Blocks are never written after they are made.
    const size_t last = s_LastForwardBlockOffset;
    // Matches only when the last block would end exactly at the end of the buffer, so a stale hint
    // does not read past it. For an empty buffer the right side is 0 and the test fails.
    if (last + sizeof(ForwardLightsBlock) + pointers == offset &&
        HoldsForwardBlock(buffer, last, block, pixel, vertex))
        return last;
    s_LastForwardBlockOffset = offset;
    buffer.resize_uninitialized(offset + sizeof(ForwardLightsBlock) + pointers);
    uint8_t* out = buffer.data() + offset;
    std::memcpy(out, &block, sizeof(block));
    out += sizeof(block);
    if (!pixel.empty())
        std::memcpy(out, pixel.data(), pixel.size() * sizeof(const ActiveLight*));
    out += pixel.size() * sizeof(const ActiveLight*);
    if (!vertex.empty())
        std::memcpy(out, vertex.data(), vertex.size() * sizeof(const ActiveLight*));
    return offset;
}

// Tells where a light's importance lies between its neighbours': with 10 above, 4 here and 2 below
// it is 2 / 8.001, about 0.25. It reaches 0 as the light sinks to the one below, so the two can
// swap ranks without a jump. Both neighbours must exist; the 0.001 covers equal ones.
float ForwardCrossFade(const LightImportance* ranked, int position)
{
    const float above = ranked[position - 1].importance;
    const float below = ranked[position + 1].importance;
    return std::clamp((ranked[position].importance - below) / (above - below + 0.001f), 0.0f, 1.0f);
}
} // namespace

// Lights are taken in order of importance, so once a limit is reached the weaker ones move down a
// class: pixel, then vertex, then spherical harmonics. On a lightmapped object the lights that
// miss the pixel class are dropped.
size_t SetupForwardObjectLights(dynamic_array<uint8_t>& buffer, const ActiveLights& lights,
                                const VisibleNode& node, const ForwardObjectLightsInput& input)
{
    int n = input.lightCount;
    if (!input.vertexOnly)
    {
        // Off-screen lights light only vertex-only objects; they stand last in index order.
        const int firstOffscreen = lights.GetFirstOffscreenIndex();
        int onscreen = 0;
        // With firstOffscreen 5 and indices 1, 3, 6, 7 the count becomes 2.
        while (onscreen < n && input.lightIndices[onscreen] < firstOffscreen)
            ++onscreen;
        n = onscreen;
    }
    s_ForwardLightsRanked.resize_uninitialized(n);
    LightImportance* ranked = s_ForwardLightsRanked.data();
    SortLightsByImportance(ranked, input.lightIndices, n, lights, node.transformInfo.worldAABB.m_Center);

    ForwardLightsBlock block;
    std::memset(block.sh, 0, sizeof(block.sh));
    block.mainLight = nullptr;
    block.pixelLightCount = 0;
    block.vertexLightCount = 0;
    block.pixelToVertexFade = 1.0f;
    block.lastVertexFade = 1.0f;
    s_ForwardLightsPixel.clear();
    s_ForwardLightsVertex.clear();

    if (input.vertexOnly)
    {
        // Vertex-only objects get no main light, no fades and no spherical harmonics, not even
        // ambient: sh stays zero in their block.
        const int count = std::min({GetDeviceCapabilities().maxLights, 8, n});
        for (int i = 0; i < count; ++i)
            s_ForwardLightsVertex.push_back(&lights.lights[ranked[i].lightIndex]);
        block.vertexLightCount = count;
        return WriteForwardBlock(buffer, block, s_ForwardLightsPixel, s_ForwardLightsVertex);
    }

    const int layer = node.renderer ? node.renderer->GetLayer() : 0;
    // A shift by a negative amount or by 32 and more is undefined; such a layer gets an empty mask
    // and so cannot take record 0 as its main light.
    const uint32_t layerMask = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
    if (lights.hasMainLight && (lights.lights[0].cullingMask & layerMask) != 0 && !lights.lights[0].hasCookie)
        block.mainLight = &lights.lights[0];

    // SetSHConstants multiplies this term by c0, 0.2820948, which undoes the factor here: an
    // ambient of 0.5 is stored as 1.7724539 and comes out as 0.5 again.
    for (int c = 0; c < 3; ++c)
        block.sh[0][c] = input.ambient[c] * 3.5449078f;

    // Rank of the automatic light that took the last pixel place, or -1. An important light in
    // that place leaves it at -1, since the limit does not apply to it and it needs no fade.
    int cut = -1;
    for (int k = 0; k < n; ++k)
    {
        const ActiveLight& record = lights.lights[ranked[k].lightIndex];
        const int mode = record.renderMode;
        const bool realtimeOnLightmapped =
            input.lightmapped && record.lightmapMode == kLightmappingRealtimeOnly;
        // Skipping only the light that is this block's main light: a record 0 that could not be
        // the main light (a cookie, another layer) keeps its place among the others.
        if (&record == block.mainLight && !realtimeOnLightmapped)
            continue;
        if (!block.mainLight && record.type == kLightDirectional && mode != kLightRenderModeNotImportant &&
            !record.hasCookie && !realtimeOnLightmapped)
        {
            block.mainLight = &record;
            continue;
        }
        // The limit binds only automatic lights, but important ones count toward it. With a limit
        // of 2, two important lights ahead leave no place for an automatic one, while a third
        // important light is still added.
        const bool pixel =
            !input.noPixelLights && (mode == kLightRenderModeImportant ||
                                     (mode == kLightRenderModeAuto &&
                                      static_cast<int>(s_ForwardLightsPixel.size()) < input.maxPixelLights));
        if (pixel)
        {
            s_ForwardLightsPixel.push_back(&record);
            if (static_cast<int>(s_ForwardLightsPixel.size()) == input.maxPixelLights &&
                mode != kLightRenderModeImportant)
                cut = k;
            continue;
        }
        if (input.lightmapped)
            continue;
        // Vertex lights are sent as a position and a range, which do not describe a directional
        // light, so it goes into the harmonics, as do lights beyond the vertex limit.
        if (record.type == kLightDirectional || s_ForwardLightsVertex.size() == kForwardLightsMaxVertexLights)
            AddLightToSH(node, *record.light, block.sh, 1.0f);
        else
            s_ForwardLightsVertex.push_back(&record);
    }

    const int pixelCount = static_cast<int>(s_ForwardLightsPixel.size());
    int p = pixelCount + static_cast<int>(s_ForwardLightsVertex.size()) - 1;
    // A fade needs a ranked light on either side of the cut; a gap of 1000 or more between those
    // two leaves the fade at 1.
    if (cut >= 1 && cut < n - 1 && ranked[cut - 1].importance - ranked[cut + 1].importance < 1000.0f)
    {
        const float fade = ForwardCrossFade(ranked, cut);
        block.pixelToVertexFade = fade;
        if (!input.lightmapped)
        {
            const ActiveLight& record = lights.lights[ranked[cut].lightIndex];
            // The pixel light keeps the share fade and the rest is added here, so a fade of 0.25
            // puts 0.75 into the harmonics.
            if (record.type == kLightDirectional)
                AddLightToSH(node, *record.light, block.sh, 1.0f - fade);
            else
            {
                // Both the last pixel light and the first vertex light, each with its share.
                s_ForwardLightsVertex.insert(s_ForwardLightsVertex.begin(), &record);
                if (s_ForwardLightsVertex.size() > kForwardLightsMaxVertexLights)
                {
                    // The insertion pushed out the last vertex light, so the one now at the end
                    // stands a rank higher. With 2 pixel lights and a full list of 4, p was 5 and
                    // becomes 2 + 4 - 2 = 4. With nothing dropped p still fits, as the inserted
                    // light was already counted among the pixel lights.
                    s_ForwardLightsVertex.resize_uninitialized(kForwardLightsMaxVertexLights);
                    p = pixelCount + static_cast<int>(s_ForwardLightsVertex.size()) - 2;
                }
            }
        }
    }
    if (!s_ForwardLightsVertex.empty())
    {
        block.lastVertexFade = 1.0f;
        if (p >= 1 && p < n - 1 && ranked[p - 1].importance - ranked[p + 1].importance < 1000.0f)
            block.lastVertexFade = ForwardCrossFade(ranked, p);
    }
    block.pixelLightCount = pixelCount;
    block.vertexLightCount = static_cast<int>(s_ForwardLightsVertex.size());
    return WriteForwardBlock(buffer, block, s_ForwardLightsPixel, s_ForwardLightsVertex);
}

// Adds to sh without clearing it, so the caller zeroes the array before the first light. The
// object is treated as a single point at the centre of its bounds.
void AddLightToSH(const VisibleNode& node, const Light& light, float sh[9][3], float weight)
{
    const Vector3f center = node.transformInfo.worldAABB.m_Center;
    Vector3f direction;
    float strength = light.GetIntensity();
    if (light.GetType() == kLightDirectional)
        direction = -light.GetWorldForward();
    else
    {
        const Vector3f toLight = light.GetWorldPosition() - center;
        const float length = Magnitude(toLight);
        // A light at the centre has no direction; zero avoids the division and leaves the linear
        // terms empty.
        direction = length > 1e-5f ? toLight / length : Vector3f(0.0f, 0.0f, 0.0f);
        const float invScale = node.transformInfo.invScale;
        const Vector3f extents = invScale != 0.0f ? node.transformInfo.localAABB.m_Extent / invScale
                                                  : node.transformInfo.localAABB.m_Extent;
        const float radiusSq = SqrMagnitude(extents);
        const float rangeSq = light.GetRange() * light.GetRange();
        // A range smaller than the object's radius weakens the light: with radius 4 and range 2
        // the strength drops to 4 / 16 = 0.25.
        if (radiusSq > rangeSq)
            strength *= rangeSq / radiusSq;
        // The distance counts as at least the object's radius, so a light inside the bounds does
        // not grow brighter toward the centre.
        strength *= light.AttenuationAtDistanceSq(std::max(SqrMagnitude(toLight), radiusSq));
    }
    const ColorRGBAf color = ForwardLightColorInActiveSpace(light.GetColor());
    const float x = direction.x, y = direction.y, z = direction.z;
    // The terms are constant, y, z, x, xy, yz, z squared, xz, and x squared minus y squared.
    // SetSHConstants relies on this order and on the minus signs, which it undoes.
    const float basis[9] = {0.2820948f,
                            -0.4886025f * y,
                            0.4886025f * z,
                            -0.4886025f * x,
                            1.0925485f * x * y,
                            -1.0925485f * y * z,
                            0.9461747f * (z * z - 1.0f / 3.0f),
                            -1.0925485f * x * z,
                            0.5462742f * (x * x - y * y)};
    for (int c = 0; c < 3; ++c)
    {
        const float k = 2.0f * weight * strength * color[c] * 2.9567931f;
        for (int j = 0; j < 9; ++j)
            sh[j][c] += k * basis[j];
    }
}

// Packs nine coefficients per colour channel: shA takes x, y, z and the constant, shB takes xy,
// yz, z squared and xz, and the single shC takes the last term for red, green and blue.
void SetSHConstants(const float sh[9][3], GfxDevice& device)
{
    const ForwardLightNames& names = GetForwardLightNames();
    const float a = 1.7724539f;
    const float c0 = 1.0f / (2.0f * a);
    const float c1 = std::sqrt(3.0f) / (3.0f * a);
    const float c2 = std::sqrt(5.0f) / (16.0f * a);
    const float c3 = std::sqrt(15.0f) / (8.0f * a);
    for (int i = 0; i < 3; ++i)
    {
        // The z squared term is a multiple of 3 * z * z - 1: its minus 1 is folded into the
        // constant here, and its factor 3 goes into shB.
        SetForwardVector(
            device, names.shA[i],
            Vector4f(-c1 * sh[3][i], -c1 * sh[1][i], c1 * sh[2][i], c0 * sh[0][i] - c2 * sh[6][i]));
        SetForwardVector(device, names.shB[i],
                         Vector4f(c3 * sh[4][i], -c3 * sh[5][i], 3.0f * c2 * sh[6][i], -c3 * sh[7][i]));
    }
    SetForwardVector(device, names.shC,
                     Vector4f(c3 * 0.5f * sh[8][0], c3 * 0.5f * sh[8][1], c3 * 0.5f * sh[8][2], 1.0f));
}

// Clears the whole group first, so at most one light keyword is on; a value outside the range
// leaves none.
void SetLightKeyword(const Light& light)
{
    const ForwardLightNames& names = GetForwardLightNames();
    ShaderKeywordSet& keywords = GetActiveShaderKeywords();
    for (int index : names.lightKeywords)
        keywords.Disable(index);
    const int keyword = light.GetLightKeyword();
    if (keyword >= 0 && keyword < kLightKeywordCount)
        keywords.Enable(names.lightKeywords[keyword]);
}

void SetLightColorAndTexture(const Light& light, float scale)
{
    const ForwardLightNames& names = GetForwardLightNames();
    const ColorRGBAf& color = light.GetFinalColor();
    SetForwardVector(GetGfxDevice(), names.lightColor0,
                     Vector4f(color.r * scale, color.g * scale, color.b * scale, color.a * scale));
    if (Texture* texture = light.GetLightTexture())
        if (Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet())
            sheet->SetTexture(FastPropertyName::GetID("_LightTexture0"), texture);
}

namespace
{
void SetForwardLightPositionAndMatrix(const Light& light, GfxDevice& device)
{
    const ForwardLightNames& names = GetForwardLightNames();
    // The fourth component tells the two kinds apart: 0 for a direction toward the light, 1 for a
    // position.
    if (light.GetType() == kLightDirectional)
    {
        const Vector3f toLight = -light.GetWorldForward();
        SetForwardVector(device, names.worldSpaceLightPos0, Vector4f(toLight.x, toLight.y, toLight.z, 0.0f));
    }
    else
    {
        const Vector3f& position = light.GetWorldPosition();
        SetForwardVector(device, names.worldSpaceLightPos0,
                         Vector4f(position.x, position.y, position.z, 1.0f));
    }
    if (names.lightMatrix0 >= 0)
        light.ComputeLightMatrix(light.GetWorldToLocalMatrix(),
                                 device.GetBuiltinParamValues().GetWritableMatrixParam(names.lightMatrix0));
}
} // namespace

void SetupForwardBaseLights(const ForwardLightsBlock& block)
{
    GfxDevice& device = GetGfxDevice();
    const ForwardLightNames& names = GetForwardLightNames();
    SetSHConstants(block.sh, device);

    // The arrays below have four places, so kForwardLightsMaxVertexLights must not exceed 4.
    const int vertexCount = std::min(block.vertexLightCount, kForwardLightsMaxVertexLights);
    if (vertexCount > 0)
    {
        // Places without a light stay black and add nothing. They are still sent, which overwrites
        // the lights of the object before.
        float x[4] = {0, 0, 0, 0}, y[4] = {0, 0, 0, 0}, z[4] = {0, 0, 0, 0}, atten[4] = {1, 1, 1, 1};
        Vector4f colors[4] = {Vector4f(0, 0, 0, 0), Vector4f(0, 0, 0, 0), Vector4f(0, 0, 0, 0),
                              Vector4f(0, 0, 0, 0)};
        const ActiveLight* const* vertexLights = block.GetVertexLights();
        for (int i = 0; i < vertexCount; ++i)
        {
            const Light& light = *vertexLights[i]->light;
            float scale = 2.0f * light.GetIntensity();
            // The first light gets the share the last pixel light leaves: with pixelToVertexFade
            // 0.25 and intensity 1 the scale is 2 * 0.75 = 1.5. Because of the else, a light that
            // is both first and last then takes only this factor.
            if (i == 0 && block.pixelToVertexFade != 1.0f)
                scale *= 1.0f - block.pixelToVertexFade;
            else if (i == vertexCount - 1)
                scale *= block.lastVertexFade;
            const ColorRGBAf color = ForwardLightColorInActiveSpace(light.GetColor());
            colors[i] = Vector4f(color.r * scale, color.g * scale, color.b * scale, color.a * scale);
            const Vector3f& position = light.GetWorldPosition();
            x[i] = position.x;
            y[i] = position.y;
            z[i] = position.z;
            atten[i] = LightQuadAttenuation(light.GetRange());
        }
        SetForwardVector(device, names.lightPosX, Vector4f(x[0], x[1], x[2], x[3]));
        SetForwardVector(device, names.lightPosY, Vector4f(y[0], y[1], y[2], y[3]));
        SetForwardVector(device, names.lightPosZ, Vector4f(z[0], z[1], z[2], z[3]));
        SetForwardVector(device, names.lightAtten, Vector4f(atten[0], atten[1], atten[2], atten[3]));
        for (int i = 0; i < 4; ++i)
            SetForwardVector(device, names.vertexLightColor[i], colors[i]);
        GetActiveShaderKeywords().Enable(names.vertexLightOn);
    }
    else
        GetActiveShaderKeywords().Disable(names.vertexLightOn);

    if (!block.mainLight)
    {
        // Black makes the main light add nothing; its position, matrix and keyword keep their last
        // values.
        SetForwardVector(device, names.lightColor0, Vector4f(0, 0, 0, 0));
        return;
    }
    const Light& main = *block.mainLight->light;
    const Vector3f toLight = -main.GetWorldForward();
    SetForwardVector(device, names.worldSpaceLightPos0, Vector4f(toLight.x, toLight.y, toLight.z, 0.0f));
    if (names.lightMatrix0 >= 0)
        main.ComputeLightMatrix(main.GetWorldToLocalMatrix(),
                                device.GetBuiltinParamValues().GetWritableMatrixParam(names.lightMatrix0));
    SetLightKeyword(main);
    SetLightColorAndTexture(main, 1.0f);
}

void SetupForwardAddLight(const Light& light, float fade)
{
    SetForwardLightPositionAndMatrix(light, GetGfxDevice());
    SetLightKeyword(light);
    SetLightColorAndTexture(light, fade);
}

// lightRect is in fractions of the viewport. For a viewport of 100, 50, 800, 600 the rect 0.25,
// 0.5, 0.5, 0.25 becomes 200, 300, 400, 150 in pixels, and its corner moves to 300, 350 unless
// relative is set.
void SetLightScissorRect(const Rectf& lightRect, const int viewport[4], bool relative, GfxDevice& device)
{
    Rectf pixels(lightRect.x * viewport[2], lightRect.y * viewport[3], lightRect.width * viewport[2],
                 lightRect.height * viewport[3]);
    if (!relative)
    {
        pixels.x += viewport[0];
        pixels.y += viewport[1];
    }
    RectInt rounded = RoundRectToPixels(pixels);
    FlipViewportForDevice(device, rounded, static_cast<int>(GetRenderManager().GetWindowRect().height));
    device.SetScissorRect(rounded.x, rounded.y, rounded.width, rounded.height);
}

// savedRect is read only when wasEnabled is set, and goes to the device as it stands, with no
// flip.
void RestoreScissorRect(bool wasEnabled, const int savedRect[4], GfxDevice& device)
{
    if (wasEnabled)
        device.SetScissorRect(savedRect[0], savedRect[1], savedRect[2], savedRect[3]);
    else
        device.DisableScissor();
}

// Writes into the light's own cached info, so the light cannot be const. The scale leaves alpha
// alone.
void SetupVertexLight(Light& light, int index, float scale)
{
    VertexLightInfo& info = light.GetCachedVertexLightInfo();
    const ColorRGBAf& color = light.GetFinalColor();
    info.color = Vector4f(color.r * scale, color.g * scale, color.b * scale, color.a);
    GetGfxDevice().SetLight(index, info);
}

void SetupVertexLights(int count, const ActiveLight* const* lights)
{
    const int n = std::min(count, GetDeviceCapabilities().maxLights);
    for (int i = 0; i < n; ++i)
        SetupVertexLight(*lights[i]->light, i, lights[i]->fade);
    // Passes on how many lights were set, so that those of an earlier draw do not stay on; a
    // negative count becomes 0.
    GetGfxDevice().DisableLights(std::max(n, 0));
}
