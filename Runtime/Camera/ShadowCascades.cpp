/*
 * Fits an orthographic light view to each slice of the camera's shadow range and draws the casters
 * into that slice's tile of one map. RenderDirectionalShadowCascades drives the rest: it fits all
 * cascades, narrows each caster's visibility mask to the cascades it can reach, then draws tile by
 * tile. The shadow projection setting picks the fit: 0 uses the lit receivers' hull, 1 a bounding
 * sphere, anything else the slice's corners. A cascade that could not be fitted stays invalid, is
 * not drawn and gets an identity matrix. The split fractions in data must be filled beforehand.
 */
#include "Runtime/Camera/ShadowCascades.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/ShadowMaps.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Geometry/Frustum.h"
#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/Core/Geometry/LightHull.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <algorithm>
#include <cmath>

namespace
{
void CornersOf(const MinMaxAABB& box, Vector3f out[8])
{
    box.GetCorners(out);
}

MinMaxAABB UnionOf(const MinMaxAABB& a, const MinMaxAABB& b)
{
    MinMaxAABB out;
    CombineMinMaxAABB(out, a, b);
    return out;
}

float Middle(float a, float b)
{
    return (a + b) * 0.5f;
}
} // namespace

// Any count other than 2 or 4 gives a single tile, so callers take the number of cascades to
// handle from columns * rows.
void GetShadowCascadeLayout(int count, int& columns, int& rows)
{
    columns = rows = 1;
    if (count == 2)
        columns = 2;
    else if (count == 4)
        columns = rows = 2;
}

// Works in a light-aligned frame: the slice's extent is measured along the light's right and up
// axes, the depth range along its forward axis. An early return leaves valid false, with harmless
// default matrices already in place.
void FitShadowCascade(int index, const Light& light, ShadowLightCullData& data,
                      const MinMaxAABB& receiverBounds, const MinMaxAABB& casterBounds, int tileWidth,
                      int tileHeight, ShadowCascade& out)
{
    out = ShadowCascade();
    out.worldToShadow.SetIdentity();
    out.view.SetIdentity();
    out.projection.SetOrtho(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 10.0f);
    // Only the sphere fit replaces this entry; in the other modes it stays a sphere of radius 1e9
    // around the origin.
    data.splitSpheres[index] = Vector4f(0.0f, 0.0f, 0.0f, 1e18f);
    const Camera& camera = *data.camera;
    const int projectionMode = GetRenderLoopSettings().shadowProjection;
    const bool sphereFit = projectionMode == 1;
    const bool receiverFit = projectionMode == 0;
    const float zNear = data.projectionNear;
    const float zFar = data.projectionFar;

    Matrix4x4f inverseProjection;
    float t = 1.0f;
    if (sphereFit)
    {
        InvertMatrix4x4General(camera.GetImplicitProjectionMatrix(zNear, zFar), inverseProjection);
        Vector3f corner;
        if (!inverseProjection.PerspectiveMultiplyPoint3(Vector3f(1.0f, 1.0f, 1.0f), corner))
            corner = inverseProjection.MultiplyPoint3(Vector3f(1.0f, 1.0f, 1.0f));
        // k is the length of the ray to the far corner per unit of depth, 1 on the view axis and
        // larger towards the corners.
        const float k = zFar != 0.0f ? Magnitude(corner) / zFar : 0.0f;
        const float f = GetShadowSphereFovFactor(camera);
        // Solves for the depth, as a multiple of the shadow distance, at which the corner ray
        // leaves the sphere of GetShadowSphere. With a 90 degree square view, f is 0.2 and k
        // squared is 3, so t = (0.2 + sqrt(0.04 + 3 * 0.6)) / 3, about 0.52. Slices past that
        // depth would have corners outside the shadowed sphere.
        if (k > 0.0f)
            t = (f + std::sqrt(f * f + k * k * ((1.0f - f) * (1.0f - f) - f * f))) / (k * k);
    }
    const float r = (data.shadowDistance * t - zNear) / (zFar - zNear);
    // Written as a negated comparison so that a NaN, from equal near and far distances for
    // instance, also ends the fit.
    if (!(r > 1e-5f))
        return;
    // Split fractions cover the shadow range; multiplying by r turns them into fractions of the
    // whole near-to-far range, which the corner interpolation expects.
    const float a = r * data.splitFractions[index];
    const float b = r * data.splitFractions[index + 1];
    out.splitNear = zNear + (zFar - zNear) * a;
    out.splitFar = zNear + (zFar - zNear) * b;

    Vector3f frustum[8], corners[8];
    // The sphere fit works on camera-space corners, the other fits on world-space ones.
    GetFrustumCornersFromMatrix(sphereFit ? inverseProjection : data.cullClipToWorld, frustum);
    InterpolateFrustumCorners(frustum, a, b, corners);

    const Matrix4x4f lightMatrix = light.GetLocalToWorldMatrixNoScale();
    const Vector3f right = Normalize(lightMatrix.GetAxisX());
    const Vector3f up = Normalize(lightMatrix.GetAxisY());
    const Vector3f forward = Normalize(lightMatrix.GetAxisZ());

    dynamic_array<Vector3f> points(MemoryLabel::TempAlloc);
    if (receiverFit)
    {
        // No hull points means that no receiver lies in this slice, so there is nothing to shadow
        // and the cascade stays invalid.
        ComputeLightHullPoints(corners, forward, receiverBounds, points);
        if (points.empty())
            return;
    }

    const Vector3f casterCenter = (casterBounds.m_Min + casterBounds.m_Max) * 0.5f;
    const float halfDiagonal = Magnitude(casterBounds.m_Max - casterBounds.m_Min) * 0.5f;
    // A reference point upstream of the casters; all extents below are measured relative to it.
    const Vector3f p = casterCenter - forward * (1.2f * halfDiagonal);

    Vector3f box[8];
    // The depth range spans casters and receivers together, because a caster may stand well
    // outside the slice and still throw its shadow into it.
    CornersOf(UnionOf(casterBounds, receiverBounds), box);
    float zMin = std::numeric_limits<float>::infinity(), zMax = -zMin;
    for (const Vector3f& corner : box)
    {
        const float z = Dot(corner - p, forward);
        zMin = std::min(zMin, z);
        zMax = std::max(zMax, z);
    }
    const float depthHalf = (zMax - zMin) * 0.5f;
    const float zMid = (zMin + zMax) * 0.5f;

    float rightMin = std::numeric_limits<float>::infinity(), rightMax = -rightMin;
    float upMin = rightMin, upMax = rightMax;
    auto grow = [&](const Vector3f& point)
    {
        const float x = Dot(point - p, right), y = Dot(point - p, up);
        rightMin = std::min(rightMin, x);
        rightMax = std::max(rightMax, x);
        upMin = std::min(upMin, y);
        upMax = std::max(upMax, y);
    };
    if (sphereFit)
    {
        Vector3f center;
        float radius = 0.0f;
        CalculateBoundingSphereFromFrustumPoints(corners, center, radius);
        // The sphere bulges past the slice's far plane, so the split end used for caster culling
        // moves out to the sphere's own far end, but not beyond the shadow distance.
        out.splitFar = std::min(data.shadowDistance, std::fabs(center.z) + radius);
        const Vector3f world = camera.GetCameraToWorldMatrix().MultiplyPoint3(center);
        out.sphereCenter = world;
        out.sphereRadius = radius;
        // Width and height both become the sphere's diameter. It is computed in camera space, so
        // turning the camera does not change the size.
        const float x = Dot(world - p, right), y = Dot(world - p, up);
        rightMin = x - radius;
        rightMax = x + radius;
        upMin = y - radius;
        upMax = y + radius;
        data.splitSpheres[index] = Vector4f(world, radius * radius);
    }
    else if (receiverFit)
    {
        for (const Vector3f& point : points)
            grow(point);
    }
    else
    {
        for (const Vector3f& corner : corners)
            grow(corner);
    }

    Vector3f q = p + right * Middle(rightMin, rightMax) + up * Middle(upMin, upMax) + forward * zMid;
    const float width = rightMax - rightMin;
    const float height = upMax - upMin;
    // Whole texels along the light's axes, so a moving camera does not make the edges crawl.
    if (tileWidth > 0 && tileHeight > 0 && width > 0.0f && height > 0.0f)
    {
        // Width 64 over 1024 pixels gives a texel of 0.0625; a position of 5.1 along the axis
        // leaves a remainder of 0.0375 and moves to 5.0625. Doubles keep the remainder exact
        // enough far from the origin.
        const double texelX = static_cast<double>(width) / tileWidth;
        const double texelY = static_cast<double>(height) / tileHeight;
        const double u = std::fmod(static_cast<double>(Dot(q, right)), texelX);
        const double v = std::fmod(static_cast<double>(Dot(q, up)), texelY);
        q = q - right * static_cast<float>(u) - up * static_cast<float>(v);
    }

    // Places the box between near and far with a margin behind it. For depths 2 to 12, depthHalf
    // is 5 and zMid 7, so the view starts at 1.5, its near plane falls at 2 and its far plane at
    // 12.5.
    const Vector3f position = q - forward * (1.1f * depthHalf);
    out.projectionNear = 0.1f * depthHalf;
    out.projectionFar = 2.2f * depthHalf;
    out.lightToWorld.SetIdentity();
    // The matrix is stored by columns; the bottom row keeps the values SetIdentity gave it.
    float* m = out.lightToWorld.GetPtr();
    const Vector3f axes[4] = {right, up, forward, position};
    for (int c = 0; c < 4; ++c)
    {
        m[c * 4 + 0] = axes[c].x;
        m[c * 4 + 1] = axes[c].y;
        m[c * 4 + 2] = axes[c].z;
    }
    out.projection.SetOrtho(-width * 0.5f, width * 0.5f, -height * 0.5f, height * 0.5f, out.projectionNear,
                            out.projectionFar);
    Matrix4x4f worldToLight, flip;
    InvertMatrix4x4Affine(out.lightToWorld, worldToLight);
    // The light looks along +z while the view matrix looks along -z, hence the mirrored z axis.
    flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    MultiplyMatrices4x4(&flip, &worldToLight, &out.view);
    MultiplyMatrices4x4(&out.projection, &out.view, &out.viewProjection);
    const Matrix4x4f bias = GetShadowTextureBiasMatrix();
    MultiplyMatrices4x4(&bias, &out.viewProjection, &out.worldToShadow);
    out.valid = true;
}

// Starts from every cascade set and only clears bits, so a caster that no test rejects is drawn
// into all of them.
void CullShadowCastersForCascades(dynamic_array<ShadowCaster>& casters, const ShadowCascade* cascades,
                                  int count, const Light& light, const ShadowCullData& data)
{
    const int projectionMode = GetRenderLoopSettings().shadowProjection;
    // With a single receiver-fitted cascade the masks stay as CollectShadowCasters set them, with
    // bit 0 on.
    if (projectionMode == 0 && count == 1)
        return;
    const uint32_t all = (1u << count) - 1u;
    for (ShadowCaster& caster : casters)
        caster.visibilityMask = all;
    const Matrix4x4f lightMatrix = light.GetLocalToWorldMatrixNoScale();
    const Vector3f right = Normalize(lightMatrix.GetAxisX());
    const Vector3f up = Normalize(lightMatrix.GetAxisY());
    const Vector3f forward = Normalize(lightMatrix.GetAxisZ());
    if (projectionMode == 1)
        for (int i = 0; i < count; ++i)
        {
            if (!cascades[i].valid)
                continue;
            const Vector3f sphere = cascades[i].sphereCenter;
            for (ShadowCaster& caster : casters)
            {
                const Vector3f d = caster.worldBounds->m_Center - sphere;
                const float x = Dot(d, right), y = Dot(d, up);
                // Compares distances across the light direction only, as a caster can shadow the
                // sphere from any distance upstream. A caster of radius 2 and a sphere of radius
                // 10 part once their axes are more than 12 apart.
                const float reach = Magnitude(caster.worldBounds->m_Extent) + cascades[i].sphereRadius;
                if (x * x + y * y > reach * reach)
                    caster.visibilityMask &= ~(1u << i);
            }
        }
    if (count < 2)
        return;
    dynamic_array<uint8_t> inside(MemoryLabel::TempAlloc);
    inside.resize_uninitialized(casters.size());
    for (int i = 0; i < count; ++i)
    {
        if (!cascades[i].valid)
            continue;
        // The order is left, right, bottom, top, near, far. Sides are skipped for every cascade,
        // and so are the near end of the first and the far end of the last, because these bound
        // the whole shadow range rather than one split.
        bool skip[6] = {true, true, true, true, i == 0, i == count - 1};
        ShadowCasterPlanes planes;
        const float farScale = data.projectionFar != 0.0f ? 1.0f / data.projectionFar : 0.0f;
        // The split distances act through the silhouette edges; the near and far planes themselves
        // are passed in unchanged.
        BuildShadowCasterPlanes(data.shadowCullPlanes, data.cullClipToWorld, data.viewPosition,
                                cascades[i].splitNear * farScale, cascades[i].splitFar * farScale,
                                kLightDirectional, forward, planes, skip);
        IntersectShadowCasterBounds(casters.data(), static_cast<int>(casters.size()), planes.planes,
                                    planes.count, inside.data());
        for (size_t c = 0; c < casters.size(); ++c)
            if (!inside[c])
                casters[c].visibilityMask &= ~(1u << i);
    }
}

// Fitting all cascades comes first because the caster masks need every cascade before the first
// tile is drawn.
void RenderDirectionalShadowCascades(const Light& light, ShadowLightCullData& data,
                                     const MinMaxAABB& receiverBounds, const MinMaxAABB& casterBounds,
                                     dynamic_array<ShadowCaster>& casters,
                                     const dynamic_array<ShadowCasterPart>& parts, int mapWidth,
                                     int mapHeight, Matrix4x4f outMatrices[4])
{
    int columns = 1, rows = 1;
    GetShadowCascadeLayout(data.cascadeCount, columns, rows);
    const int tileWidth = mapWidth / columns;
    const int tileHeight = mapHeight / rows;
    ShadowCascade cascades[4];
    const int tiles = columns * rows;
    for (int i = 0; i < tiles; ++i)
    {
        FitShadowCascade(i, light, data, receiverBounds, casterBounds, tileWidth, tileHeight, cascades[i]);
        outMatrices[i] = cascades[i].worldToShadow;
    }
    CullShadowCastersForCascades(casters, cascades, tiles, light, data);

    GfxDevice& device = GetGfxDevice();
    static const FastPropertyName projectionParams("_ShadowProjectionParams");
    // Stays -1 when the name is not a built-in vector, and the bias is then not set.
    int biasIndex = -1;
    IsBuiltinVectorParamName("vorna_LightShadowBias", &biasIndex);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            const int i = row * columns + column;
            const ShadowCascade& cascade = cascades[i];
            if (!cascade.valid)
            {
                outMatrices[i].SetIdentity();
                continue;
            }
            device.SetProjectionMatrix(cascade.projection);
            device.SetViewMatrix(cascade.view);
            UpdateDeviceFrustumPlanes(device);
            // Read back from the device after the projection is set. For an orthographic
            // projection this element is the depth change per unit of distance, so it turns the
            // light's bias into depth: -0.2 and a bias of 0.05 give 0.01.
            const float p10 = device.GetDeviceProjectionMatrix()[10];
            if (biasIndex >= 0)
                device.GetBuiltinParamValues().SetVectorParam(
                    biasIndex, Vector4f(-p10 * light.GetShadowSettings().m_Bias, 1.0f, 0.0f, 0.0f));
            if (Shadeline::PropertySheet* sheet = Shadeline::GetGlobalPropertySheet())
                sheet->SetVector(projectionParams.index,
                                 Vector4f(0.0f, cascade.projectionNear, cascade.projectionFar, 0.0f));
            Matrix4x4f tile;
            tile.SetIdentity();
            // Squeezes the cascade's 0 to 1 coordinates into its tile. In a 2 x 2 map, cascade 3
            // is column 1, row 1, and its centre 0.5 lands at 0.5 * 0.5 + 0.5 = 0.75.
            tile[0] = 1.0f / static_cast<float>(columns);
            tile[5] = 1.0f / static_cast<float>(rows);
            tile[12] = static_cast<float>(column) / static_cast<float>(columns);
            tile[13] = static_cast<float>(row) / static_cast<float>(rows);
            MultiplyMatrices4x4(&tile, &cascade.worldToShadow, &outMatrices[i]);
            // A map with one tile leaves a one-pixel border undrawn on each side, while several
            // tiles fill their areas completely.
            const int x = column * tileWidth, y = row * tileHeight;
            if (tiles == 1)
                device.SetViewport(x + 1, y + 1, tileWidth - 2, tileHeight - 2);
            else
                device.SetViewport(x, y, tileWidth, tileHeight);
            RenderShadowCasters(i, casters, parts, data);
        }
}
