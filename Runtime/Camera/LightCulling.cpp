/*
 * Turns the registered lights into one camera's ordered light list, then into the lights that
 * reach each object. CullLights sorts candidates into static scratch lists and writes the records
 * in a fixed order: main directional light, other directionals, on-screen spots, on-screen points,
 * off-screen spots, off-screen points. Later steps refer to lights by their position in that list,
 * so GetPerObjectLights, CollectShadowedLights and SortLightsByImportance need it complete and
 * unchanged. The scratch lists are shared by the whole process, so two cameras cannot be culled at
 * the same time.
 */
#include "Runtime/Camera/LightCulling.h"

#include "Runtime/Camera/ActiveLights.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Geometry/Frustum.h"
#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/Core/Geometry/PolygonClipping.h"
#include "Runtime/Core/Log/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr float kLightCullingInfinity = std::numeric_limits<float>::infinity();

// A spot or point light that passed the first tests. The sphere of this radius sits on the light's
// own position; for a spot it is the range divided by the cosine of the half angle, so range 10 at
// 60 degrees gives 20. The fade is 1 in the visible list and drops towards 0 with distance outside
// the frustum.
struct LocalLightCandidate
{
    Light* light;
    Vector3f center;
    float radius;
    float fade;
};

// Scratch reused from camera to camera, so a steady frame allocates nothing.
dynamic_array<Light*> s_LightCullingDirectional(MemoryLabel::TempAlloc);
dynamic_array<LocalLightCandidate> s_LightCullingVisible(MemoryLabel::TempAlloc);
// Filled by CullLights with lights just outside the frustum, and by AddLocalActiveLights with
// lights that have no usable screen rect.
dynamic_array<LocalLightCandidate> s_LightCullingFading(MemoryLabel::TempAlloc);
dynamic_array<LightImportance> s_LightCullingImportance(MemoryLabel::TempAlloc);

// The weights add up to 1, so white of value 1 gives 1 and light scores stay on the scale of the
// intensity.
float LightLuminance(const ColorRGBAf& c)
{
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// Area lights count as baked whether or not they are flagged as lightmapped; for other types the
// mode matters only once the light really is in a lightmap, and is 0 until then.
int ActiveLightmapMode(const Light& light)
{
    if (light.GetType() == kLightArea)
        return kLightmappingBakedOnly;
    return light.GetActuallyLightmapped() ? light.GetLightmappingMode() : 0;
}

bool IsBakedOnly(const Light& light)
{
    return light.GetActuallyLightmapped() && light.GetLightmappingMode() == kLightmappingBakedOnly;
}

// Over the planes, how far the point lies outside the farthest plane it is behind; 0 inside.
float LightFrustumDistance(const Vector3f& point, const Plane* planes, int count)
{
    // Plane normals point inwards, so a negative distance means outside. Distances of 3, -2 and -5
    // give 5. Near a frustum corner the true distance can be larger than this, so the result may
    // keep a light too many but does not drop one that reaches in. Planes must be normalised,
    // since callers compare the result with a radius.
    float outside = 0.0f;
    for (int i = 0; i < count; ++i)
        outside = std::max(outside, -planes[i].GetDistanceToPoint(point));
    return outside;
}

void FillCommonActiveLight(ActiveLight& record, Light& light)
{
    record = ActiveLight();
    record.light = &light;
    record.lightmapMode = ActiveLightmapMode(light);
    record.cullingMask = light.GetCullingMask();
    record.hasCookie = light.HasCookie();
    record.renderMode = light.GetRenderMode();
    record.type = light.GetType();
}

void SetupDirectionalActiveLight(ActiveLight& record, Light& light)
{
    FillCommonActiveLight(record, light);
    record.visible = true;
    record.insideShadowRange = true;
    // Infinite extents express a light without a position. GetPerObjectLights skips the box test
    // for directional lights, so these bounds are not used there.
    record.bounds = AABB(Vector3f(0, 0, 0),
                         Vector3f(kLightCullingInfinity, kLightCullingInfinity, kLightCullingInfinity));
    record.screenRect = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
}

// Measures depth along the view direction, with 0 at the camera. With the camera at z = 5 looking
// along +z, distance is -5 and a point at z = 12 has depth 7.
struct LightDepthPlane
{
    Vector3f normal;
    float distance;
    float Depth(const Vector3f& p) const { return Dot(normal, p) + distance; }
};

// Fills the record of one spot or point light. The bounds have to be set before the shadow sphere
// test reads them, and the visible flag passed in can still be withdrawn: for a spot beyond the
// far plane, or for an automatic-lightmapped light out of shadow range. Such a record stays in the
// list, so the indices of the others do not shift.
void SetupLocalActiveLight(ActiveLight& record, const LocalLightCandidate& candidate, const Rectf& rect,
                           bool onScreen, const LightDepthPlane& depthPlane, const ShadowCullData& shadowData,
                           bool shadowsPossible)
{
    Light& light = *candidate.light;
    FillCommonActiveLight(record, light);
    record.visible = onScreen;
    record.offScreen = !onScreen;
    record.fade = candidate.fade;
    record.screenRect = rect;

    // Both clip distances are pulled slightly inwards, 0.3 to 0.3003 and 1000 to 999, so a light
    // that just touches a clip plane counts as intersecting it.
    const float nearClip = shadowData.nearClip * 1.001f;
    const float farClip = shadowData.farClip * 0.999f;
    const float depth = depthPlane.Depth(candidate.center);
    const float radius = candidate.radius;
    float nearestDepth;
    if (light.GetType() == kLightPoint)
    {
        record.bounds = AABB(candidate.center, Vector3f(radius, radius, radius));
        // The clip plane tests use a wider sphere than the light's own. With depth 12 and radius
        // 10, 12 - 12.7 is below the near plane and the light counts as intersecting, although its
        // sphere starts at depth 2.
        record.intersectsNear = depth - 1.27f * radius <= nearClip;
        record.intersectsFar = depth + 1.27f * radius >= farClip;
        nearestDepth = depth - radius;
    }
    else
    {
        // Point 0 is the apex and points 1 to 4 are the corners of the far end. Their box and
        // depth range fit a spot much closer than its sphere would.
        Vector3f points[5];
        ComputeSpotLightPyramid(light.GetRange(), light.GetCotanHalfSpotAngle(),
                                light.GetLocalToWorldMatrixNoScale(), points);
        MinMaxAABB box;
        float minDepth = kLightCullingInfinity;
        float maxDepth = -kLightCullingInfinity;
        for (const Vector3f& point : points)
        {
            const float d = depthPlane.Depth(point);
            minDepth = std::min(minDepth, d);
            maxDepth = std::max(maxDepth, d);
            box.Encapsulate(point);
        }
        record.intersectsNear = minDepth <= nearClip;
        record.intersectsFar = maxDepth >= farClip;
        // Pyramid and sphere each give a lower limit for the nearest depth, and the larger one is
        // the tighter. With the apex at depth 20, radius 14.1 and the nearest corner at 4, the
        // sphere's 5.9 wins.
        nearestDepth = std::max(minDepth, depth - radius);
        // A spot that starts beyond the far plane cannot light anything the camera draws, so it is
        // hidden even though its rect was valid.
        if (nearestDepth > shadowData.farClip)
        {
            record.visible = false;
            record.screenRect = Rectf(0, 0, 0, 0);
        }
        record.bounds = AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
    }

    // The light must begin nearer than the shadow distance: a nearest depth of 35 passes with a
    // distance of 40, while exactly 40 does not.
    bool inside = nearestDepth < shadowData.shadowDistance && shadowsPossible;
    if (inside && shadowData.useSphereCulling)
    {
        // The light's sphere meets the shadow sphere, and so do its bounds (the shadow range test).
        const float reach = radius + shadowData.shadowCullRadius;
        const Vector3f& center = shadowData.shadowCullCenter;
        // Comparing squares avoids a root. A light radius of 10 and a shadow sphere of 50 allow
        // centres up to 60 apart. The cheap check of the box centre comes before the full box
        // against sphere test, which runs only when the centre lies outside.
        inside = SqrMagnitude(candidate.center - center) <= reach * reach &&
                 (SqrMagnitude(record.bounds.m_Center - center) < shadowData.shadowCullSquareRadius ||
                  IntersectAABBSphere(record.bounds, Sphere(center, shadowData.shadowCullRadius)));
    }
    // Other lights out of range stay visible; CollectShadowedLights then simply gives them no
    // shadow entry.
    record.insideShadowRange = inside;
    // An automatic-lightmapped light only matters where realtime shadows are drawn.
    if (record.lightmapMode == kLightmappingAuto && !inside)
    {
        record.visible = false;
        record.screenRect = Rectf(0, 0, 0, 0);
    }
}

// The rejections shared by spot and point lights, cheapest first: lightmap mode, layer, then world
// boxes. Passing them proves only that the boxes overlap, so the callers go on with a test of the
// light's real shape.
bool IsLightLayerAndBoundsCulled(const ActiveLight& record, const AABB& worldBounds, uint32_t layerMask,
                                 bool lightmapped, bool dualLightmaps)
{
    if (lightmapped && record.lightmapMode == kLightmappingAuto && !dualLightmaps)
        return true;
    // A light mask of binary 0101 rejects an object on layer 1, whose mask is 0010. A layer mask
    // of 0 is rejected by any light.
    if ((record.cullingMask & layerMask) == 0)
        return true;
    return !IntersectAABBAABB(record.bounds, worldBounds);
}

// Tests the object's box against the spot's own frustum. The planes are taken from a matrix that
// starts in object space, so they come out in object space too and the local box can be used as it
// is, which is tighter than its world box when the object is rotated.
bool IsSpotLightCulled(const ActiveLight& record, const AABB& worldBounds, const AABB& localBounds,
                       const Matrix4x4f& worldMatrix, uint32_t layerMask, bool lightmapped,
                       bool dualLightmaps)
{
    if (IsLightLayerAndBoundsCulled(record, worldBounds, layerMask, lightmapped, dualLightmaps))
        return true;
    const Light& light = *record.light;
    const float range = light.GetRange();
    Matrix4x4f projection;
    // The near distance may not be 0 in a perspective matrix. It follows the range but has a
    // floor: range 50 gives 0.0005, while range 5 would give 0.00005 and is raised to 0.0001.
    projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), std::max(range * 1e-5f, 1e-4f), range);
    Matrix4x4f flip;
    // The projection looks down negative z, so z is negated after the move into light space: a
    // point at z = 5 there reaches the projection at z = -5.
    flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    Matrix4x4f lightView;
    MultiplyMatrices4x4(&flip, &light.GetWorldToLocalMatrix(), &lightView);
    Matrix4x4f objectToLight;
    MultiplyMatrices4x4(&lightView, &worldMatrix, &objectToLight);
    Matrix4x4f objectToClip;
    MultiplyMatrices4x4(&projection, &objectToLight, &objectToClip);
    Plane planes[6];
    ExtractProjectionPlanes(objectToClip, planes);
    return !IntersectAABBPlanes(localBounds, planes, 6);
}

// Moves the light into object space and measures its distance to the local box, which needs no
// matrix inverse. This relies on perpendicular matrix axes that all have the length 1 / invScale.
bool IsPointLightCulled(const ActiveLight& record, const AABB& worldBounds, const AABB& localBounds,
                        const Matrix4x4f& worldMatrix, float invScale, int rendererType, uint32_t layerMask,
                        bool lightmapped, bool dualLightmaps)
{
    if (IsLightLayerAndBoundsCulled(record, worldBounds, layerMask, lightmapped, dualLightmaps))
        return true;
    // Sprites are flat: the box test is all they get.
    if (rendererType == 4)
        return false;
    const Light& light = *record.light;
    const Vector3f d = light.GetWorldPosition() - worldMatrix.GetPosition();
    // Each dot product carries the scale twice, once from the offset and once from the axis, hence
    // the square. At scale 2 (invScale 0.5), an offset of 6 along x gives 12 * 0.25 = 3, and a
    // range of 10 becomes 5.
    const float s2 = invScale * invScale;
    const Vector3f local(Dot(d, worldMatrix.GetAxisX()) * s2, Dot(d, worldMatrix.GetAxisY()) * s2,
                         Dot(d, worldMatrix.GetAxisZ()) * s2);
    const float radius = light.GetRange() * invScale;
    // A sphere that only touches the box counts as culled, and so does a light with range 0.
    return SqrDistanceToAABB(local, localBounds) >= radius * radius;
}

// The visible spot lights, then the point lights, with their screen rects; a light whose rect
// cannot be formed fades in off screen instead.
void AddLocalActiveLights(ActiveLights& out, const ShadowCullData& shadowData,
                          const LightDepthPlane& depthPlane, bool shadowsPossible)
{
    // Indexed together with types: pass 0 writes and counts the spots, pass 1 the points, which
    // keeps each kind contiguous in the output.
    int* onscreenCounts[2] = {&out.numOnscreenSpotLights, &out.numOnscreenPointLights};
    const int types[2] = {kLightSpot, kLightPoint};
    for (int t = 0; t < 2; ++t)
    {
        // The fading list may grow while visible lights are walked: iterate by index.
        for (size_t i = 0; i < s_LightCullingVisible.size(); ++i)
        {
            const LocalLightCandidate& candidate = s_LightCullingVisible[i];
            if (candidate.light->GetType() != types[t])
                continue;
            Rectf rect;
            if (!CalculateLightScreenRect(shadowData.cameraWorldToClip, *candidate.light, rect))
            {
                LocalLightCandidate fading = candidate;
                // The light passed the frustum test, so it joins the off-screen group at full
                // strength. CullLights walks the fading list after this function, which is why the
                // addition is still picked up.
                fading.fade = 1.0f;
                s_LightCullingFading.push_back(fading);
                continue;
            }
            // CalculateLightScreenRect accepts a rect with just one positive side. One of width
            // 0.2 and height 0 ends here, and the light gets no record at all.
            if (rect.width <= 1e-5f || rect.height <= 1e-5f)
                continue;
            out.lights.emplace_back();
            SetupLocalActiveLight(out.lights.back(), candidate, rect, true, depthPlane, shadowData,
                                  shadowsPossible);
            ++*onscreenCounts[t];
        }
    }
}
} // namespace

// Prepares the data for lights with a plain shadow distance and no shadow sphere. CullLights reads
// the view direction, position and clip distances from it, so this has to run first when it is the
// source of that data.
void SetupShadowCullDataForLights(const Camera& camera, float qualityShadowDistance, ShadowCullData& out)
{
    out.camera = const_cast<Camera*>(&camera);
    out.cameraWorldToClip = camera.GetWorldToClipMatrix();
    out.viewPosition = camera.GetPosition();
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    const Vector3f forward = -cameraToWorld.GetAxisZ();
    const float length = Magnitude(forward);
    // A degenerate camera matrix gives a zero direction instead of a division by zero; each light
    // then measures depth 0.
    out.viewDirection = length > 1e-5f ? forward / length : Vector3f(0.0f, 0.0f, 0.0f);
    out.nearClip = camera.GetNear();
    out.farClip = camera.GetFar();
    // Shadows cannot reach past the far plane: a quality distance of 150 with the far plane at 100
    // gives 100.
    out.shadowDistance = std::min(qualityShadowDistance, camera.GetFar());
    out.shadowCullCenter = Vector3f(0.0f, 0.0f, 0.0f);
    // The radius is practically unlimited, and with useSphereCulling off the light setup does not
    // consult the sphere.
    out.shadowCullRadius = 1e15f;
    out.useSphereCulling = false;
}

// Builds the light's hull as polygons, clips them at the near plane and bounds what is left on
// screen. Clipping comes before projection because points at or behind the camera have no
// meaningful projected position. The light must be a spot or a point; other types add no polygon.
bool CalculateLightScreenRect(const Matrix4x4f& worldToClip, const Light& light, Rectf& out)
{
    // Room for the larger hull: a point light's box takes 6 * 4 = 24 vertices, a spot's pyramid 4
    // + 4 * 3 = 16.
    Vector3f vertices[24];
    uint8_t counts[6];
    int polygonCount = 0;
    if (light.GetType() == kLightPoint)
    {
        AABB box(light.GetWorldPosition(), Vector3f(light.GetRange(), light.GetRange(), light.GetRange()));
        Vector3f c[8];
        box.GetCorners(c);
        // Corner i has +extent on the axes of its bits (1 x, 2 y, 4 z).
        static const int kLightBoxFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                                 {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
        for (const auto& face : kLightBoxFaces)
        {
            for (int i = 0; i < 4; ++i)
                vertices[polygonCount * 4 + i] = c[face[i]];
            counts[polygonCount++] = 4;
        }
    }
    else if (light.GetType() == kLightSpot)
    {
        // The pyramid becomes one quad for the far end and four triangles from the apex to
        // neighbouring corners; the last triangle wraps from corner 4 back to corner 1.
        Vector3f p[5];
        ComputeSpotLightPyramid(light.GetRange(), light.GetCotanHalfSpotAngle(),
                                light.GetLocalToWorldMatrixNoScale(), p);
        int v = 0;
        for (int i = 1; i <= 4; ++i)
            vertices[v++] = p[i];
        counts[polygonCount++] = 4;
        for (int i = 1; i <= 4; ++i)
        {
            vertices[v++] = p[0];
            vertices[v++] = p[i];
            vertices[v++] = p[i == 4 ? 1 : i + 1];
            counts[polygonCount++] = 3;
        }
    }
    const float* m = worldToClip.GetPtr();
    // The sum of the third and fourth matrix rows is the plane where clip z equals -w, expressed
    // in world space, so the world-space hull can be clipped directly.
    Plane nearPlane(m[3] + m[2], m[7] + m[6], m[11] + m[10], m[15] + m[14]);
    nearPlane.Normalize();
    // Shifts the plane slightly inwards, for example from -0.3 to -0.30003, so clipped vertices
    // end up just past the near plane instead of exactly on it.
    nearPlane.distance -= 1e-4f * std::fabs(nearPlane.distance);
    MinMaxAABB bounds;
    ProjectClippedPolygonsBounds(vertices, counts, polygonCount, nearPlane, worldToClip, bounds);
    const float minX = std::max(bounds.m_Min.x, -1.0f), minY = std::max(bounds.m_Min.y, -1.0f);
    const float maxX = std::min(bounds.m_Max.x, 1.0f), maxY = std::min(bounds.m_Max.y, 1.0f);
    // Maps the range -1 to 1 onto 0 to 1: x from -0.5 to 0.5 becomes a start of 0.25 and a width
    // of 0.5. The rect is written even when the result is false, so callers must check the result
    // before using it.
    out = Rectf((minX + 1.0f) * 0.5f, (minY + 1.0f) * 0.5f, (maxX - minX) * 0.5f, (maxY - minY) * 0.5f);
    return maxX > minX || maxY > minY;
}

void CullLights(const CullingParameters& parameters, const ShadowCullData& shadowData, ActiveLights& out)
{
    out.Clear();
    LightDepthPlane depthPlane{shadowData.viewDirection,
                               -Dot(shadowData.viewDirection, shadowData.viewPosition)};
    const uint32_t cullingMask = parameters.cullingMask;
    // With a shadow distance at or below the near plane no visible point can receive shadows.
    // Local lights then all count as out of shadow range, while directional ones keep their flag.
    const bool shadowsPossible = shadowData.shadowDistance > shadowData.nearClip;

    // The lists still hold the previous camera's lights, which may not belong to this one.
    s_LightCullingDirectional.clear();
    s_LightCullingVisible.clear();
    s_LightCullingFading.clear();
    const LightManager& manager = GetLightManager();
    for (Light* light = manager.First(); light; light = manager.Next(light))
    {
        const int type = light->GetType();
        // Area and baked-only lights are dropped here without a message, so the error below is
        // reserved for types the culling does not know.
        if (type == kLightArea || IsBakedOnly(*light) || (light->GetCullingMask() & cullingMask) == 0 ||
            light->GetIntensity() < 0.01f || !light->IsValidToRender())
            continue;
        if (type == kLightDirectional)
        {
            s_LightCullingDirectional.push_back(light);
            continue;
        }
        if (type != kLightSpot && type != kLightPoint)
        {
            ErrorStringObject("Unsupported light type", light->GetInstanceID());
            continue;
        }
        LocalLightCandidate candidate{light, light->GetWorldPosition(), light->GetRange(), 1.0f};
        if (type == kLightSpot)
            candidate.radius *= light->GetInvCosHalfSpotAngle();
        const float e = LightFrustumDistance(candidate.center, parameters.planes, parameters.planeCount);
        // With radius 10, a distance of 4 is visible, 15 fades at 1 - 5 / 10 = 0.5, and 20 is
        // dropped. A radius of 0 fails both comparisons, so the division never sees it.
        if (e < candidate.radius)
            s_LightCullingVisible.push_back(candidate);
        else if (e < 2.0f * candidate.radius)
        {
            candidate.fade = 1.0f - (e - candidate.radius) / candidate.radius;
            s_LightCullingFading.push_back(candidate);
        }
    }

    // One slot per candidate is enough: a visible light moved to the fading list still produces a
    // single record. The list therefore does not reallocate while it is filled.
    out.lights.reserve(s_LightCullingVisible.size() + s_LightCullingFading.size() +
                       s_LightCullingDirectional.size());

    // The main light: the brightest directional light (shadowed ones count 16 times), the first
    // in list order on a tie.
    int mainIndex = -1;
    // Starting at 0 with a strict comparison means a black light cannot become the main light. A
    // shadowed white light of intensity 0.5 scores 8 and beats an unshadowed one of intensity 4.
    float bestScore = 0.0f;
    for (size_t i = 0; i < s_LightCullingDirectional.size(); ++i)
    {
        const Light& light = *s_LightCullingDirectional[i];
        if (light.GetRenderMode() == kLightRenderModeNotImportant || IsBakedOnly(light))
            continue;
        float score = light.GetIntensity() * LightLuminance(light.GetColor());
        if (light.GetShadowType() != 0)
            score *= 16.0f;
        if (score > bestScore)
        {
            bestScore = score;
            mainIndex = static_cast<int>(i);
        }
    }
    // The main light takes index 0. The loop after this skips it so that it is not listed twice.
    if (mainIndex >= 0)
    {
        out.lights.emplace_back();
        SetupDirectionalActiveLight(out.lights.back(), *s_LightCullingDirectional[mainIndex]);
        out.hasMainLight = true;
    }
    for (size_t i = 0; i < s_LightCullingDirectional.size(); ++i)
    {
        if (static_cast<int>(i) == mainIndex)
            continue;
        out.lights.emplace_back();
        SetupDirectionalActiveLight(out.lights.back(), *s_LightCullingDirectional[i]);
    }
    // Taken before any local light is added, so it marks the end of the directional block;
    // GetPerObjectLights uses it to tell the two groups apart.
    out.numDirLights = static_cast<int>(out.lights.size());

    AddLocalActiveLights(out, shadowData, depthPlane, shadowsPossible);
    const Rectf zeroRect(0, 0, 0, 0);
    const int types[2] = {kLightSpot, kLightPoint};
    int* offscreenCounts[2] = {&out.numOffscreenSpotLights, &out.numOffscreenPointLights};
    for (int t = 0; t < 2; ++t)
        for (const LocalLightCandidate& candidate : s_LightCullingFading)
        {
            if (candidate.light->GetType() != types[t])
                continue;
            // These records are not visible and get no shadow entry, but GetPerObjectLights does
            // not look at that flag, so they can still reach objects with their fade.
            out.lights.emplace_back();
            SetupLocalActiveLight(out.lights.back(), candidate, zeroRect, false, depthPlane, shadowData,
                                  shadowsPossible);
            ++*offscreenCounts[t];
        }
}

void GetPerObjectLights(const ActiveLights& lights, const AABB& worldBounds, const AABB& localBounds,
                        const Matrix4x4f& worldMatrix, float invScale, int rendererType, uint32_t layerMask,
                        bool lightmapped, bool dualLightmaps, dynamic_array<int>& out)
{
    const int count = lights.GetCount();
    for (int i = 0; i < count; ++i)
    {
        const ActiveLight& record = lights.lights[i];
        bool reached;
        // Directional lights reach any distance, so only the lightmap and layer rules apply to
        // them.
        if (i < lights.numDirLights)
            reached = !(lightmapped && record.lightmapMode == kLightmappingAuto && !dualLightmaps) &&
                      (record.cullingMask & layerMask) != 0;
        else if (record.type == kLightSpot)
            reached = !IsSpotLightCulled(record, worldBounds, localBounds, worldMatrix, layerMask,
                                         lightmapped, dualLightmaps);
        else
            reached = !IsPointLightCulled(record, worldBounds, localBounds, worldMatrix, invScale,
                                          rendererType, layerMask, lightmapped, dualLightmaps);
        if (reached)
            out.push_back(i);
    }
}

// Stores the lists of all objects back to back. Object i owns the indices from offsets[i] up to,
// but not including, offsets[i + 1]: lists of 2, 0 and 3 lights give the offsets 0, 2, 2, 5.
void CullPerObjectLights(CullingOutput& output, bool dualLightmaps)
{
    output.perObjectLightIndices.clear();
    output.perObjectLightOffsets.clear();
    const size_t objectCount = output.visibleObjects.size();
    output.perObjectLightOffsets.reserve(objectCount + 1);
    output.perObjectLightOffsets.push_back(0);
    for (size_t i = 0; i < objectCount; ++i)
    {
        const VisibleNode& node = output.visibleObjects[i];
        if (node.renderer)
        {
            const TransformInfo& info = node.transformInfo;
            const int layer = node.renderer->GetLayer();
            // A layer outside 0 to 31 gets an empty mask and so no lights; shifting by such a
            // value would be undefined.
            const uint32_t layerMask = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
            GetPerObjectLights(output.activeLights, info.worldAABB, info.localAABB, info.worldMatrix,
                               info.invScale, node.renderer->GetRendererType(), layerMask,
                               node.renderer->IsLightmapped(), dualLightmaps, output.perObjectLightIndices);
        }
        // Also written for a node without a renderer, which gets an empty range; otherwise the
        // offsets would no longer line up with the objects.
        output.perObjectLightOffsets.push_back(static_cast<int>(output.perObjectLightIndices.size()));
    }
}

void CollectShadowedLights(CullingOutput& output, bool shadowsOn)
{
    output.shadowedLights.clear();
    dynamic_array<ActiveLight>& records = output.activeLights.lights;
    // Reserved up front: the records point into the list.
    if (shadowsOn)
        output.shadowedLights.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i)
    {
        ActiveLight& record = records[i];
        // Cleared first for each record, so no pointer from an earlier list survives when the
        // light is skipped or shadows are off.
        record.shadowInfo = nullptr;
        if (!shadowsOn || !record.visible || !record.insideShadowRange || record.light == nullptr ||
            record.light->GetShadowType() == 0)
            continue;
        ShadowedLight& entry = output.shadowedLights.push_back_uninitialized();
        entry.lightIndex = static_cast<int>(i);
        // Record and entry now refer to each other, one by pointer and one by index. Growing the
        // shadow list or reordering the light list afterwards would break the link.
        record.shadowInfo = &entry;
    }
}

void SortLightsByImportance(LightImportance* out, const int* lightIndices, int count,
                            const ActiveLights& lights, const Vector3f& objectCenter)
{
    for (int i = 0; i < count; ++i)
    {
        const ActiveLight& record = lights.lights[lightIndices[i]];
        const Light& light = *record.light;
        // Attenuation is taken at the object's centre only, so a large object with a light near
        // its edge may rank that light low.
        float importance = light.GetIntensity() * LightLuminance(light.GetColor());
        if (light.GetType() == kLightDirectional)
        {
            if (light.GetShadowType() != 0)
                importance *= 16.0f;
        }
        else
            importance *=
                light.AttenuationAtDistanceSq(SqrMagnitude(objectCenter - light.GetWorldPosition()));
        // The offset outweighs ordinary brightness: an important light of 0.2 becomes 1000.2 and
        // ranks before an automatic one of 50. The groups stay apart as long as the plain values
        // remain well below 1000.
        if (record.renderMode == kLightRenderModeImportant)
            importance += 1000.0f;
        else if (record.renderMode == kLightRenderModeNotImportant)
            importance -= 1000.0f;
        // Insertion keeps the ranking allocation-free; object light counts are small.
        int j = i;
        // The entries before i are already in descending order. Values 3, 8, 5 become 3, then 8 3,
        // then 8 5 3. The strict comparison keeps equal lights in their input order.
        while (j > 0 && out[j - 1].importance < importance)
        {
            out[j] = out[j - 1];
            --j;
        }
        out[j].lightIndex = lightIndices[i];
        out[j].importance = importance;
    }
}

size_t GetVertexLitObjectLights(dynamic_array<uint8_t>& buffer, const int* lightIndices, int count,
                                const ActiveLights& lights, const VisibleNode& node)
{
    s_LightCullingImportance.resize_uninitialized(count);
    SortLightsByImportance(s_LightCullingImportance.data(), lightIndices, count, lights,
                           node.transformInfo.worldAABB.m_Center);
    // Ranking covers the full count before this limit applies, so the lights cut off are the least
    // important ones. A count of 0 writes just the number 0.
    const int n = std::min({GetDeviceCapabilities().maxLights, 8, count});
    const size_t offset = buffer.size();
    // With 8-byte pointers, three lights take 4 + 24 = 28 bytes. Growing may move the buffer,
    // which is why an offset is returned and not an address.
    buffer.resize_uninitialized(offset + sizeof(int) + sizeof(const ActiveLight*) * n);
    std::memcpy(buffer.data() + offset, &n, sizeof(int));
    for (int i = 0; i < n; ++i)
    {
        const ActiveLight* record = &lights.lights[s_LightCullingImportance[i].lightIndex];
        // The pointers follow a 4-byte int and may be unaligned, so they are copied bytewise and
        // should be read the same way. They point into lights.lights and hold only while that list
        // stays in place.
        std::memcpy(buffer.data() + offset + sizeof(int) + sizeof(record) * i, &record, sizeof(record));
    }
    return offset;
}
