/*
 * Sets the state that shaders read when they receive shadows: which shadow keywords are on, and
 * the built-in matrices, vectors and texture used to sample a shadow map. Keyword and parameter
 * indices are looked up by name once, on first use, and kept in function-local statics that the
 * setters read. The results go into the shared active keyword set and the device's built-in
 * values, not into a returned object. World-to-shadow matrix 0 is written by
 * SetupShadowReceiverParams and matrices 1 to 3 by SetCascadeSplitParams, so a cascaded light
 * needs both.
 */
#include "Runtime/Camera/ShadowKeywords.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Textures/RenderTexture.h"

#include <algorithm>
#include <limits>

namespace
{
// The values index kNames and keywords, so their order must match the name table. kShadowsOff has
// to stay first and kShadowsDepth second, because SetShadowsOffKeywords clears everything from
// kShadowsDepth up to the count.
enum ShadowKeyword
{
    kShadowsOff,
    kShadowsDepth,
    kShadowsScreen,
    kShadowsCube,
    kShadowsSoft,
    kShadowsSplitSpheres,
    kShadowsNative,
    kShadowKeywordCount
};

struct ShadowKeywordIndices
{
    int keywords[kShadowKeywordCount];
    ShadowKeywordIndices()
    {
        static const char* const kNames[kShadowKeywordCount] = {
            "SHADOWS_OFF",  "SHADOWS_DEPTH",         "SHADOWS_SCREEN", "SHADOWS_CUBE",
            "SHADOWS_SOFT", "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE"};
        for (int i = 0; i < kShadowKeywordCount; ++i)
            keywords[i] = ShaderKeywordFromName(kNames[i]);
    }
};

const ShadowKeywordIndices& GetShadowKeywordIndices()
{
    // Built on the first call and reused after that, so the name lookups run once.
    static const ShadowKeywordIndices indices;
    return indices;
}

void SetShadowKeyword(ShadowKeyword keyword, bool on)
{
    const int index = GetShadowKeywordIndices().keywords[keyword];
    if (on)
        GetActiveShaderKeywords().Enable(index);
    else
        GetActiveShaderKeywords().Disable(index);
}

// Indices of the built-in parameters by name. Each starts at -1 and the lookups' return values are
// ignored, so a name that yields no index stays -1 and the setters below skip it.
struct ReceiverBuiltinIndices
{
    int world2Shadow[4] = {-1, -1, -1, -1};
    int lightPositionRange = -1, lightmapFade = -1, lightShadowData = -1, fadeCenterAndType = -1;
    int shadowOffsets[4] = {-1, -1, -1, -1};
    int splitsNear = -1, splitsFar = -1, splitSqRadii = -1;
    int splitSpheres[4] = {-1, -1, -1, -1};
    ReceiverBuiltinIndices()
    {
        IsBuiltinMatrixParamName("_World2Shadow", &world2Shadow[0]);
        IsBuiltinMatrixParamName("_World2Shadow1", &world2Shadow[1]);
        IsBuiltinMatrixParamName("_World2Shadow2", &world2Shadow[2]);
        IsBuiltinMatrixParamName("_World2Shadow3", &world2Shadow[3]);
        IsBuiltinVectorParamName("_LightPositionRange", &lightPositionRange);
        IsBuiltinVectorParamName("vorna_LightmapFade", &lightmapFade);
        IsBuiltinVectorParamName("_LightShadowData", &lightShadowData);
        IsBuiltinVectorParamName("vorna_ShadowFadeCenterAndType", &fadeCenterAndType);
        static const char* const kOffsets[4] = {"_ShadowOffsets0", "_ShadowOffsets1", "_ShadowOffsets2",
                                                "_ShadowOffsets3"};
        static const char* const kSpheres[4] = {"vorna_ShadowSplitSpheres0", "vorna_ShadowSplitSpheres1",
                                                "vorna_ShadowSplitSpheres2", "vorna_ShadowSplitSpheres3"};
        for (int i = 0; i < 4; ++i)
        {
            IsBuiltinVectorParamName(kOffsets[i], &shadowOffsets[i]);
            IsBuiltinVectorParamName(kSpheres[i], &splitSpheres[i]);
        }
        IsBuiltinVectorParamName("_LightSplitsNear", &splitsNear);
        IsBuiltinVectorParamName("_LightSplitsFar", &splitsFar);
        IsBuiltinVectorParamName("vorna_ShadowSplitSqRadii", &splitSqRadii);
    }
};

const ReceiverBuiltinIndices& GetReceiverBuiltinIndices()
{
    static const ReceiverBuiltinIndices indices;
    return indices;
}

void SetBuiltinVector(int index, const Vector4f& value)
{
    // A negative index means the name was not resolved; the write is dropped instead of reaching
    // the parameter table.
    if (index >= 0)
        GetGfxDevice().GetBuiltinParamValues().SetVectorParam(index, value);
}

void SetBuiltinMatrix(int index, const Matrix4x4f& value)
{
    if (index >= 0)
        GetGfxDevice().GetBuiltinParamValues().SetMatrixParam(index, value);
}
} // namespace

void InitShadowKeywords()
{
    // The returned reference is not needed; the call only forces the static table to be built now
    // and not during the first keyword change.
    GetShadowKeywordIndices();
}

void SetShadowsOffKeywords()
{
    SetShadowKeyword(kShadowsOff, true);
    for (int k = kShadowsDepth; k < kShadowKeywordCount; ++k)
        SetShadowKeyword(static_cast<ShadowKeyword>(k), false);
}

void SetShadowKeywords(int lightType, int shadowType, bool screenSpace, bool softEnabled)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // These devices keep spot maps in the native format when they can.
    const bool native = caps.hasShadowSamplers;
    constexpr bool kSpotMapsInDepthFormat = false;
    SetShadowKeyword(kShadowsOff, false);
    // Cleared up front because the point light path returns without touching this keyword again.
    SetShadowKeyword(kShadowsNative, false);
    // Type 2 alone is not enough: with softEnabled false the light falls back to hard shadows.
    SetShadowKeyword(kShadowsSoft, shadowType == 2 && softEnabled);
    SetShadowKeyword(kShadowsSplitSpheres, shadowType != 0 && lightType == kLightDirectional &&
                                               GetRenderLoopSettings().shadowProjection == 1);
    // Screen-space sampling takes precedence over the light type, so even the cube keyword is off
    // here.
    if (screenSpace)
    {
        SetShadowKeyword(kShadowsScreen, true);
        SetShadowKeyword(kShadowsDepth, false);
        SetShadowKeyword(kShadowsCube, false);
        SetShadowKeyword(kShadowsNative, native && !caps.collectsScreenSpaceShadows);
        return;
    }
    SetShadowKeyword(kShadowsScreen, false);
    if (lightType == kLightPoint)
    {
        SetShadowKeyword(kShadowsCube, true);
        SetShadowKeyword(kShadowsDepth, false);
        return;
    }
    SetShadowKeyword(kShadowsDepth, true);
    SetShadowKeyword(kShadowsCube, false);
    // With the constant false, spot lights qualify just as directional ones do; any other type
    // reaching this line gets native off.
    SetShadowKeyword(kShadowsNative, native && (lightType == kLightDirectional ||
                                                (lightType == kLightSpot && !kSpotMapsInDepthFormat)));
}

bool CalculateShadowFadeParams(const Camera& camera, float strength, Vector4f& outFade,
                               Vector4f& outCenterAndType)
{
    const float far = camera.GetFar();
    const float fullDistance = std::min(far, GetRenderLoopSettings().shadowDistance);
    // Centre and distance are preset because GetShadowSphere leaves both untouched when it returns
    // false.
    Vector3f center = camera.GetPosition();
    float distance = fullDistance;
    const bool sphere = GetShadowSphere(camera, center, distance);
    outFade.x = 1.0f - strength;
    if (distance > 0.0f)
    {
        // The fade band is a fifth of fullDistance wide, even when a sphere supplies distance.
        // With far 1000, shadow distance 100 and no sphere, start is 80, z is 0.05 and w is -4, so
        // d * z + w runs from 0 at 80 to 1 at 100.
        const float start = distance - 0.2f * fullDistance;
        outFade.y = far / fullDistance;
        outFade.z = 1.0f / (distance - start);
        outFade.w = -start * outFade.z;
    }
    else
    {
        // No shadow distance: avoids dividing by zero, and d * 0 + 1 gives fully faded at every d.
        outFade.y = std::numeric_limits<float>::infinity();
        outFade.z = 0.0f;
        outFade.w = 1.0f;
    }
    outCenterAndType = Vector4f(center, sphere ? 1.0f : 0.0f);
    return sphere;
}

void SetCascadeSplitParams(const Matrix4x4f matrices[4], const ShadowLightCullData& data)
{
    const ReceiverBuiltinIndices& ids = GetReceiverBuiltinIndices();
    // Starts at 1 because matrix 0 is set with the receiver parameters.
    for (int i = 1; i < 4; ++i)
        SetBuiltinMatrix(ids.world2Shadow[i], matrices[i]);
    const float* d = data.splitDistances;
    // Five distances bound four cascades, so the far vector is the near one shifted by one:
    // cascade 1 ends at d[2], where cascade 2 begins.
    SetBuiltinVector(ids.splitsNear, Vector4f(d[0], d[1], d[2], d[3]));
    SetBuiltinVector(ids.splitsFar, Vector4f(d[1], d[2], d[3], d[4]));
    for (int i = 0; i < 4; ++i)
        SetBuiltinVector(ids.splitSpheres[i], data.splitSpheres[i]);
    // Repeats the w of the four spheres in a single vector.
    SetBuiltinVector(ids.splitSqRadii, Vector4f(data.splitSpheres[0].w, data.splitSpheres[1].w,
                                                data.splitSpheres[2].w, data.splitSpheres[3].w));
}

void SetupShadowReceiverParams(const Camera& camera, const Light& light, RenderTexture* shadowMap,
                               const Matrix4x4f& worldToShadow, bool keepFade)
{
    const ReceiverBuiltinIndices& ids = GetReceiverBuiltinIndices();
    SetBuiltinMatrix(ids.world2Shadow[0], worldToShadow);
    SetGlobalTextureProperty(shadowMap, "_ShadowMapTexture");
    if (light.GetType() == kLightPoint)
    {
        const float range = light.GetRange();
        // A zero range stores 0 in w instead of dividing by zero. Other light types leave this
        // parameter as it was.
        SetBuiltinVector(ids.lightPositionRange,
                         Vector4f(light.GetWorldPosition(), range != 0.0f ? 1.0f / range : 0.0f));
    }
    Vector4f fade, centerAndType;
    CalculateShadowFadeParams(camera, light.GetShadowSettings().m_Strength, fade, centerAndType);
    SetBuiltinVector(ids.lightmapFade, fade);
    Vector4f shadowData = fade;
    // Only this copy loses the ramp: with z and w at 0, d * z + w is 0 at every distance. The
    // lightmap fade set above keeps the full values.
    if (keepFade)
        shadowData.z = shadowData.w = 0.0f;
    SetBuiltinVector(ids.lightShadowData, shadowData);
    SetBuiltinVector(ids.fadeCenterAndType, centerAndType);
    // Half a texel in texture coordinates, for example 0.5 / 1024 for a map 1024 wide. A null or
    // zero-sized map gives 0, so all four offsets collapse onto the same point.
    const float w = shadowMap != nullptr && shadowMap->GetWidth() > 0 ? 0.5f / shadowMap->GetWidth() : 0.0f;
    const float h = shadowMap != nullptr && shadowMap->GetHeight() > 0 ? 0.5f / shadowMap->GetHeight() : 0.0f;
    SetBuiltinVector(ids.shadowOffsets[0], Vector4f(-w, -h, 0.0f, 0.0f));
    SetBuiltinVector(ids.shadowOffsets[1], Vector4f(w, -h, 0.0f, 0.0f));
    SetBuiltinVector(ids.shadowOffsets[2], Vector4f(-w, h, 0.0f, 0.0f));
    SetBuiltinVector(ids.shadowOffsets[3], Vector4f(w, h, 0.0f, 0.0f));
}
