/*
 * Produces one light's shadow map and draws casters into it. RenderShadowMap is the entry: it
 * fills the cascade fields of the cull data, picks a size, shrinks it to the memory budget, takes
 * a pooled texture, collects casters and branches by light type. The spot and point branches set
 * view and projection on the device and then call RenderShadowCasters, which draws the casters
 * whose visibility bit is set, sorted so that equal state can be batched. Render target and
 * matrices are device state, so activating, clearing, setting matrices and drawing must keep that
 * order.
 */
#include "Runtime/Camera/ShadowMaps.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Camera/ShadowCascades.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempBufferPool.h"

#include <algorithm>
#include <cmath>

namespace
{
// Rounds up: 600 gives 1024, 1024 stays as it is, and zero or less gives 1. The cap at 2^30 stops
// the shift before a signed int overflows.
int NextPowerOfTwo(int value)
{
    int power = 1;
    while (power < value && power < (1 << 30))
        power <<= 1;
    return power;
}

struct ShadowCasterSortItem
{
    uint32_t keyLow;
    uint32_t keyHigh;
    uint32_t caster;
    uint32_t part;
};

// The material's state key in keyHigh decides first, so parts that share a state become neighbours
// and can be batched.
bool ShadowCasterItemLess(const ShadowCasterSortItem& a, const ShadowCasterSortItem& b)
{
    if (a.keyHigh != b.keyHigh)
        return a.keyHigh < b.keyHigh;
    return a.keyLow < b.keyLow;
}

} // namespace

// Computes just the z and w rows of the column-major product. The result fills the low 14 bits of
// a sort key, so a larger value would spill into the transform type above it.
uint32_t QuantizeShadowDepth(const Matrix4x4f& worldToClip, const Vector3f& center)
{
    const float* m = worldToClip.GetPtr();
    const float z = m[2] * center.x + m[6] * center.y + m[10] * center.z + m[14];
    const float w = m[3] * center.x + m[7] * center.y + m[11] * center.z + m[15];
    float depth = w != 0.0f ? z / w : 0.0f;
    // The negated comparison also turns a NaN into 0; a plain test for less than zero would let it
    // reach the integer cast.
    if (!(depth >= 0.0f))
        depth = 0.0f;
    if (depth > 1.0f)
        return 0x3FFFu;
    return static_cast<uint32_t>(depth * 16383.0f) & 0x3FFFu;
}

// Clearing the flags makes a repeated call cheap. RenderShadowCasters relies on this before it
// reads a transform type or world matrix, which could otherwise be stale.
void RefreshTransform(BaseRenderer& renderer)
{
    if (renderer.IsTransformDirty() || renderer.IsBoundsDirty())
    {
        renderer.UpdateTransformInfo();
        renderer.ClearDirtyFlags();
    }
}

namespace
{
void SetShadowProjectionParams(float zNear, float zFar)
{
    static const FastPropertyName name("_ShadowProjectionParams");
    if (Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet())
        sheet->SetVector(name.index, Vector4f(0.0f, zNear, zFar, 0.0f));
}

void SetBuiltinVectorByName(const char* name, const Vector4f& value)
{
    int index = -1;
    if (IsBuiltinVectorParamName(name, &index))
        GetGfxDevice().GetBuiltinParamValues().SetVectorParam(index, value);
}

// Clears whichever target is active, so SetActive has to come first. Depth 1 is the far end,
// behind the casters.
void ClearShadowTarget(GfxDevice& device)
{
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    device.Clear(kGfxClearAll, white, 1.0f, 0);
}

void SetDeviceMatrices(GfxDevice& device, const Matrix4x4f& projection, const Matrix4x4f& view)
{
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view);
    UpdateDeviceFrustumPlanes(device);
}

// Casters found (the caster bounds grown), or false when there are none.
bool FindShadowCasters(const Light& light, const ShadowCullData& data, MinMaxAABB& casterBounds,
                       dynamic_array<ShadowCaster>& casters, dynamic_array<ShadowCasterPart>& parts)
{
    CullingOutput lists;
    const bool excludeLightmapped =
        data.cullingParameters != nullptr && data.cullingParameters->singleLightmap;
    CullShadowCasters(light, data, excludeLightmapped, lists);
    GetRendererScene().SetVisible(lists);
    CollectShadowCasters(light, data, lists, casterBounds, casters, parts);
    return !casters.empty();
}

// The cube face views: rows of the rotation for +X, -X, +Y, -Y, +Z, -Z.
const float kCubeFaceRows[6][3][3] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
    {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}};

// Draws the casters through six square 90 degree views, which meet at their edges and cover the
// whole sphere around the light. The visibility masks are overwritten for each face, so the masks
// from culling are gone afterwards.
void RenderPointShadowFaces(const Light& light, RenderTexture& texture, const ShadowCullData& data,
                            dynamic_array<ShadowCaster>& casters,
                            const dynamic_array<ShadowCasterPart>& parts)
{
    GfxDevice& device = GetGfxDevice();
    const Vector3f position = light.GetWorldPosition();
    const float range = light.GetRange();
    // The fourth component is the reciprocal of the range, 0.1 for a range of 10; a zero range
    // gives 0 instead of infinity.
    SetBuiltinVectorByName("_LightPositionRange", Vector4f(position, range != 0.0f ? 1.0f / range : 0.0f));
    // The near plane is 1% of the range but at most 0.01: range 10 gives 0.01, range 0.5 gives
    // 0.005. The far plane lies 1% past the range, so casters right at its edge are not clipped.
    const float zNear = std::min(0.01f, 0.01f * range);
    const float zFar = 1.01f * range;
    Matrix4x4f projection;
    projection.SetPerspective(90.0f, 1.0f, zNear, zFar);
    dynamic_array<uint8_t> inside(MemoryLabel::TempAlloc);
    inside.resize_uninitialized(casters.size());
    for (int face = 0; face < 6; ++face)
    {
        RenderTexture::SetActive(&texture, 0, face, 0xc);
        ClearShadowTarget(device);
        // The third row of a face is the negated look direction, since the view looks down
        // negative z. For +X it is (-1, 0, 0), so a point 5 units along +X from the light gets z =
        // -5, in front of the view.
        Matrix4x4f rotation, translation, view;
        rotation.SetIdentity();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                rotation.Get(r, c) = kCubeFaceRows[face][r][c];
        translation.SetTranslate(-position);
        MultiplyMatrices4x4(&rotation, &translation, &view);
        SetDeviceMatrices(device, projection, view);
        SetShadowProjectionParams(zNear, zFar);
        Matrix4x4f viewProjection;
        MultiplyMatrices4x4(&projection, &view, &viewProjection);
        Plane planes[6];
        ExtractProjectionPlanes(viewProjection, planes);
        // The four side planes of the face.
        IntersectShadowCasterBounds(casters.data(), static_cast<int>(casters.size()), planes, 4,
                                    inside.data());
        // The test result replaces the whole mask; the draw below passes index 0 and therefore
        // reads bit 0 of it.
        for (size_t i = 0; i < casters.size(); ++i)
            casters[i].visibilityMask = inside[i];
        RenderShadowCasters(0, casters, parts, data);
    }
}

void RenderSpotShadow(const Light& light, RenderTexture& texture, const ShadowCullData& data,
                      const dynamic_array<ShadowCaster>& casters,
                      const dynamic_array<ShadowCasterPart>& parts, Matrix4x4f& outMatrix)
{
    GfxDevice& device = GetGfxDevice();
    RenderTexture::SetActive(&texture, 0, -1, 0xc);
    ClearShadowTarget(device);
    Matrix4x4f flip, worldToLight, view, projection;
    // The light points along its positive z axis while the projection looks down negative z, hence
    // the flip after the world-to-light transform. The matrix without scale keeps a scaled light
    // object from stretching the view.
    flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    InvertMatrix4x4Affine(light.GetLocalToWorldMatrixNoScale(), worldToLight);
    MultiplyMatrices4x4(&flip, &worldToLight, &view);
    // Tying the near plane to the range keeps the far to near ratio at 25, whatever the range: 0.4
    // to 10 for a range of 10.
    const float zNear = 0.04f * light.GetRange();
    const float zFar = light.GetRange();
    projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), zNear, zFar);
    SetDeviceMatrices(device, projection, view);
    SetBuiltinVectorByName("vorna_LightShadowBias",
                           Vector4f(light.GetShadowSettings().m_Bias, 0.0f, 0.0f, 0.0f));
    const Matrix4x4f bias = GetShadowTextureBiasMatrix();
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(&projection, &view, &viewProjection);
    MultiplyMatrices4x4(&bias, &viewProjection, &outMatrix);
    SetShadowProjectionParams(zNear, zFar);
    RenderShadowCasters(0, casters, parts, data);
}
} // namespace

Matrix4x4f GetShadowTextureBiasMatrix()
{
    Matrix4x4f bias;
    bias.SetIdentity();
    // Elements 0, 5 and 10 are the diagonal and 12 to 14 the translation column, so clip -1 maps
    // to 0, 0 to 0.5 and 1 to 1.
    bias[0] = bias[5] = bias[10] = 0.5f;
    bias[12] = bias[13] = bias[14] = 0.5f;
    return bias;
}

int CalculateShadowMapSize(int lightType, float viewWidth, float viewHeight, const Rectf& lightRect,
                           int shift, const ShadowMapLimits& limits)
{
    shift = std::clamp(shift, 0, 3);
    const bool large = limits.videoMemoryMB >= 480.0f;
    int raw = 0, upper = 0, lower = 0;
    switch (lightType)
    {
    case kLightDirectional:
        // A 1920 by 1080 view gives about 7296, rounded up to 8192. Shift 3 makes that 1024, while
        // shift 0 is cut to the upper limit below.
        raw = NextPowerOfTwo(static_cast<int>(
                  static_cast<float>(static_cast<int>(std::max(viewWidth, viewHeight))) * 3.8f)) >>
              shift;
        upper = std::min(limits.maxRenderTextureSize, large ? 4096 : 2048);
        lower = 32;
        break;
    case kLightSpot:
        // With a rect of 0.25 by 0.5 in a 1920 by 1080 view the sides are 480 and 540; twice 540
        // is 1080, which rounds up to 2048. A point light with the same rect gets 1024 per face.
        raw = NextPowerOfTwo(static_cast<int>(
                  2.0f * std::max(viewWidth * lightRect.width, viewHeight * lightRect.height))) >>
              shift;
        upper = std::min(limits.maxRenderTextureSize, large ? 2048 : 1024);
        lower = 16;
        break;
    case kLightPoint:
        raw = NextPowerOfTwo(
                  static_cast<int>(std::max(viewWidth * lightRect.width, viewHeight * lightRect.height))) >>
              shift;
        upper = std::min(limits.maxCubeMapSize, large ? 1024 : 512);
        lower = 16;
        break;
    default:
        return 128;
    }
    // A light covering few pixels can shift down to 0, so it is raised to the lower bound.
    if (raw < lower)
        return lower;
    return std::min(raw, upper);
}

// Halving both sides quarters the estimate and keeps the shape. A depth-only map of 2048 by 2048
// is estimated at 8192 KB; a budget of exactly 8192 does not fit it, because the comparison is
// strict, so it drops to 1024 by 1024.
bool FitShadowMapToBudget(int& width, int& height, int colorFormat, bool cube, int64_t budgetKB)
{
    const bool depthOnly = colorFormat == 1 || colorFormat == 3;
    const int64_t colorBytes = depthOnly ? 0 : GetRenderTextureFormatBytes(colorFormat);
    for (;;)
    {
        const int64_t pixels = static_cast<int64_t>(width) * height;
        const int64_t bytes = colorBytes * pixels * (cube ? 6 : 1) + pixels * 2;
        if (bytes / 1024 < budgetKB)
            break;
        // Ends the loop even when the budget is zero or negative. The smallest side that is still
        // halved is 10, giving 5, which matches the limit tested on return.
        if (width < 10 || height < 10)
            break;
        width /= 2;
        height /= 2;
    }
    return width >= 5 && height >= 5;
}

int64_t GetShadowMapBudgetKB()
{
    // With 512 MB of video memory and 112 MB held by render textures, 400 MB is left and the
    // budget is about 120 MB.
    const int64_t videoKB = static_cast<int64_t>(GetDeviceCapabilities().videoMemoryMB * 1024.0f);
    const int64_t usedKB = GetGfxDevice().GetFrameStats().renderTextureBytes / 1024;
    return static_cast<int64_t>(0.3 * static_cast<double>(videoKB - usedKB));
}

// The caller owns the returned texture and has to give it back to the pool; failures after the
// texture is taken release it here. The cascade fields and outMatrices are written before the
// later checks, so a null result does not mean they are untouched.
RenderTexture* RenderShadowMap(ShadowLightCullData& data, const ActiveLight& active,
                               const MinMaxAABB& receiverBounds, Matrix4x4f outMatrices[4])
{
    if (receiverBounds.IsEmpty() || active.light == nullptr || data.camera == nullptr)
        return nullptr;
    const Light& light = *active.light;
    const Camera& camera = *data.camera;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    GfxDevice& device = GetGfxDevice();
    const int type = light.GetType();
    data.resolutionShift = 3 - std::clamp(light.GetShadowResolution(), 0, 3);

    // Cascades: the OpenGL ES devices draw one.
    int count = 1;
    if (type == kLightDirectional && !camera.GetOrthographic())
    {
        const int renderer = device.GetRenderer();
        const bool gles =
            renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES30 || renderer == 12;
        count = gles ? 1 : std::clamp(GetRenderLoopSettings().shadowCascades, 1, 4);
        CalculateCascadeSplits(camera.GetNear(), data.shadowDistance, count, data.splitDistances,
                               data.splitFractions);
    }
    else
    {
        data.splitDistances[0] = camera.GetNear();
        data.splitDistances[1] = data.shadowDistance;
        data.splitFractions[0] = 0.0f;
        data.splitFractions[1] = 1.0f;
    }
    data.cascadeCount = count;
    // Entries past the last split keep rising by 10%, so no stale values remain: one cascade
    // reaching 100 is followed by 110, 121 and 133.1.
    for (int i = count + 1; i <= 4; ++i)
    {
        data.splitDistances[i] = data.splitDistances[i - 1] * 1.1f;
        data.splitFractions[i] = data.splitFractions[i - 1] * 1.1f;
    }
    // Minus infinity lies below every finite distance, so a test for being within an unfilled
    // sphere cannot succeed.
    for (Vector4f& sphere : data.splitSpheres)
        sphere = Vector4f(0.0f, 0.0f, 0.0f, -std::numeric_limits<float>::infinity());
    for (int i = count; i < 4; ++i)
        outMatrices[i].SetZero();

    ShadowMapLimits limits;
    limits.maxRenderTextureSize = caps.maxRenderTextureSize;
    limits.maxCubeMapSize = caps.maxCubeMapSize;
    limits.videoMemoryMB = caps.videoMemoryMB;
    const int size = CalculateShadowMapSize(type, data.viewWidth, data.viewHeight, active.screenRect,
                                            data.resolutionShift, limits);
    const bool cube = type == kLightPoint;
    if (cube && !caps.hasCubeRenderTextures)
        return nullptr;
    int width = size;
    // Two cascades use a map half as high as it is wide, such as 2048 by 1024.
    int height = !cube && count == 2 ? size / 2 : size;
    const int colorFormat = cube ? 0 : (caps.hasShadowSamplers ? 3 : 1);
    if (!FitShadowMapToBudget(width, height, colorFormat, cube, GetShadowMapBudgetKB()))
        return nullptr;

    TempBufferPool* pool = GetTempBufferPool();
    if (pool == nullptr)
        return nullptr;
    RenderTexture* texture =
        pool->GetTempBuffer(width, height, 1, colorFormat, cube ? TempBufferPool::kTempBufferCube : 0,
                            TempBufferPool::kReadWriteLinear, 1);
    if (texture == nullptr)
        return nullptr;
    // Comparison filtering where the map is sampled softly or gathered into the screen first.
    const bool filtered = colorFormat == 3 && (caps.collectsScreenSpaceShadows || light.GetShadowType() > 1);
    texture->SetFilterMode(filtered ? 1 : 0);
    if (!texture->IsCreated() && !texture->Create())
    {
        pool->ReleaseTempBuffer(texture);
        return nullptr;
    }

    MinMaxAABB casterBounds;
    dynamic_array<ShadowCaster> casters(MemoryLabel::TempAlloc);
    dynamic_array<ShadowCasterPart> parts(MemoryLabel::TempAlloc);
    casters.reserve(64);
    parts.reserve(64);
    if (!FindShadowCasters(light, data, casterBounds, casters, parts))
    {
        pool->ReleaseTempBuffer(texture);
        return nullptr;
    }
    // When the casters leave the box empty, the receivers' box takes its place, so the cascades
    // still get an extent to work with.
    if (casterBounds.IsEmpty())
        casterBounds = receiverBounds;

    switch (type)
    {
    case kLightPoint:
        RenderPointShadowFaces(light, *texture, data, casters, parts);
        break;
    case kLightSpot:
        RenderSpotShadow(light, *texture, data, casters, parts, outMatrices[0]);
        break;
    default:
        // The cascades share one texture, so it is activated and cleared once, before the first of
        // them is drawn.
        RenderTexture::SetActive(texture, 0, -1, 0xc);
        ClearShadowTarget(device);
        RenderDirectionalShadowCascades(light, data, receiverBounds, casterBounds, casters, parts, width,
                                        height, outMatrices);
        break;
    }
    return texture;
}

// Works in two passes: the first makes one sort item per part of the selected casters, the second
// walks the sorted items and batches runs of equal state. World and view matrices are put back at
// the end, so a caller can draw several views in a row.
void RenderShadowCasters(int index, const dynamic_array<ShadowCaster>& casters,
                         const dynamic_array<ShadowCasterPart>& parts, const ShadowCullData& data)
{
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f savedWorld(device.GetWorldMatrix());
    const Matrix4x4f savedView(device.GetViewMatrix());
    device.SetInverseScale(1.0f);
    dynamic_array<ShadowCasterSortItem> items(MemoryLabel::TempAlloc);
    items.reserve(parts.size());
    const uint32_t bit = 1u << index;
    for (size_t c = 0; c < casters.size(); ++c)
    {
        const ShadowCaster& caster = casters[c];
        if ((caster.visibilityMask & bit) == 0)
            continue;
        BaseRenderer& renderer = *caster.node->renderer;
        RefreshTransform(renderer);
        // The depth comes from the culling matrix, not the view being drawn, so it stays the same
        // across the faces of a cube.
        const uint32_t depth = QuantizeShadowDepth(data.cullWorldToClip, caster.worldBounds->m_Center);
        // From the top: 16 bits of mesh ID, 2 of transform type, 14 of depth. Mesh 5 with type 1
        // at the far plane gives 0x00057FFF. Within one mesh and type, parts are therefore drawn
        // near to far.
        const uint32_t keyLow =
            (static_cast<uint32_t>(renderer.GetMeshID()) << 16) |
            ((static_cast<uint32_t>(renderer.GetTransformInfo().transformType) & 3u) << 14) | depth;
        for (uint32_t p = caster.firstPart; p < caster.endPart; ++p)
            items.push_back(ShadowCasterSortItem{keyLow, parts[p].material->GetShadowCasterStateKey(),
                                                 static_cast<uint32_t>(c), p});
    }
    device.GetFrameStats().shadowCasters += static_cast<int>(items.size());
    std::sort(items.begin(), items.end(), ShadowCasterItemLess);

    BatchRenderer batch(device);
    const VertexChannelBindings* channels = nullptr;
    const ShadowCasterSortItem* previous = nullptr;
    uint32_t previousHash = 0;
    for (const ShadowCasterSortItem& item : items)
    {
        const ShadowCasterPart& part = parts[item.part];
        BaseRenderer& renderer = *casters[item.caster].node->renderer;
        RefreshTransform(renderer);
        renderer.ApplyCustomProperties(*part.material, part.shader, part.subShaderIndex);
        const uint32_t hash = renderer.GetCustomPropertiesHash();
        // Shifting out the 14 depth bits leaves mesh and transform type, so a difference in depth
        // alone does not break a batch, while different custom properties do.
        if (previous == nullptr || item.keyHigh != previous->keyHigh ||
            (item.keyLow >> 14) != (previous->keyLow >> 14) || hash != previousHash)
        {
            // The gathered parts belong to the pass that is still set, so they must be drawn
            // before the next pass replaces it.
            batch.Flush();
            channels = part.material->SetShadowCasterPass(part.shader, part.subShaderIndex);
        }
        previous = &item;
        previousHash = hash;
        if (channels != nullptr)
        {
            const TransformInfo& info = renderer.GetTransformInfo();
            batch.Add(renderer, part.subsetIndex, channels, info.worldMatrix, info.transformType);
        }
    }
    // No state change follows the last run, so it is flushed here, before the custom properties it
    // uses are restored.
    batch.Flush();
    BaseRenderer::RestoreCustomProperties();
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}
