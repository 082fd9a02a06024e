/*
 * Finds the objects that can throw a shadow into the visible shadow range and lists them with the
 * materials to draw. SetupShadowCullData first records the camera's planes, matrices and shadow
 * sphere. For each light, CullShadowCasters then extends that volume towards the light, culls the
 * scene nodes against it and filters the survivors, leaving index lists. CollectShadowCasters
 * turns those lists into casters with ranges of parts, so it must run with the same node ranges
 * the lists were made from. Planes throughout have normals pointing into the volume they bound.
 */
#include "Runtime/Camera/ShadowCulling.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/ReplacementSubShader.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/Camera/ShadowCullData.h"
#include "Runtime/Camera/ViewportUtilities.h"
#include "Runtime/Core/Geometry/Frustum.h"
#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/Core/Geometry/Sphere.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"

#include <algorithm>
#include <cmath>

namespace
{
// Clip-space axis of each frustum plane: left -x, right +x, bottom -y, top +y, near -z, far +z.
const Vector3f kPlaneAxes[6] = {Vector3f(-1, 0, 0), Vector3f(1, 0, 0),  Vector3f(0, -1, 0),
                                Vector3f(0, 1, 0),  Vector3f(0, 0, -1), Vector3f(0, 0, 1)};
// The side planes as a ring: left, bottom, right, top.
const int kSideRing[4] = {0, 2, 1, 3};

// Multiplies by a matrix stored in columns and applies the perspective divide. When w is almost
// zero the undivided point is returned, which avoids a division blowing up.
Vector3f ClipToWorld(const Matrix4x4f& clipToWorld, const Vector3f& clip)
{
    const float* m = clipToWorld.GetPtr();
    Vector3f p(m[0] * clip.x + m[4] * clip.y + m[8] * clip.z + m[12],
               m[1] * clip.x + m[5] * clip.y + m[9] * clip.z + m[13],
               m[2] * clip.x + m[6] * clip.y + m[10] * clip.z + m[14]);
    const float w = m[3] * clip.x + m[7] * clip.y + m[11] * clip.z + m[15];
    if (std::fabs(w) > 1e-7f)
        p = p / w;
    return p;
}

// Returns false as soon as the list is full, even though the plane that filled it was stored, so
// that callers stop there. Planes left out only make the volume larger: more casters are drawn,
// none is lost.
bool AddCasterPlane(ShadowCasterPlanes& out, const Plane& plane)
{
    if (out.count >= kMaxShadowCasterPlanes)
        return false;
    out.planes[out.count++] = plane;
    return out.count < kMaxShadowCasterPlanes;
}
} // namespace

bool DeviceSupportsShadows()
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    return caps.shaderLevel >= 20 && caps.hasRenderTextures && caps.renderTextureFormats[1] &&
           caps.hasCubeRenderTextures && caps.npotRenderTextures != 0;
}

bool AreSoftShadowsEnabled()
{
    // The device's flag here is the one that forbids soft shadows.
    const RenderLoopSettings& settings = GetRenderLoopSettings();
    return !GetDeviceCapabilities().noShadows && settings.shadows >= 2 && settings.shadowDistance > 0.0f;
}

// A wider view gives a smaller factor: 60 degrees gives 0.667 * 0.4 = 0.267, 180 degrees gives 0,
// and the result stays within 0 to 0.4.
float GetShadowSphereFovFactor(const Camera& camera)
{
    const float f = 1.0f - camera.GetFov() / 180.0f;
    return std::clamp(f, 0.0f, 1.0f) * 0.4f;
}

// Centre offset and radius add up to the shadow distance straight ahead: with d 100 and f 0.2 the
// centre lies 20 in front, the radius is 80 and the sphere ends at 100. On false both outputs are
// left as they were, which SetupShadowCullData relies on for its defaults.
bool GetShadowSphere(const Camera& camera, Vector3f& center, float& distance)
{
    const RenderLoopSettings& settings = GetRenderLoopSettings();
    if (settings.shadowProjection == 0)
        return false;
    const float f = GetShadowSphereFovFactor(camera);
    const float d = std::min(camera.GetFar(), settings.shadowDistance);
    // The camera looks along its negative z axis.
    const Vector3f forward = -camera.GetCameraToWorldMatrix().GetAxisZ();
    center = camera.GetPosition() + forward * (f * d);
    distance = d * (1.0f - f);
    return true;
}

void SetupShadowCullData(const Camera& camera, const Vector3f& viewPosition, Shader* replacementShader,
                         int replacementTag, bool replacementTagGiven, const CullingParameters* parameters,
                         ShadowCullData& out)
{
    const RenderLoopSettings& settings = GetRenderLoopSettings();
    // Has to come first: it fills the world-to-clip matrix and shadow distance that the steps
    // below read, and the view position set next must win over its own.
    SetupShadowCullDataForLights(camera, settings.shadowDistance, out);
    out.viewPosition = viewPosition;
    const Rectf pixels = camera.GetPixelRect();
    out.viewWidth = pixels.width;
    out.viewHeight = pixels.height;
    out.projectionNear = camera.GetProjectionNear();
    out.projectionFar = camera.GetProjectionFar();
    out.farPlaneScale = out.projectionFar != 0.0f ? out.shadowDistance / out.projectionFar : 0.0f;

    out.cullWorldToClip = out.cameraWorldToClip;
    InvertMatrix4x4General(out.cullWorldToClip, out.cullClipToWorld);
    Vector3f corners[8];
    GetFrustumCornersFromMatrix(out.cullClipToWorld, corners);
    const float ratio = out.projectionNear != 0.0f ? out.projectionFar / out.projectionNear : 0.0f;
    bool plain = true;
    for (int i = 0; i < 4 && plain; ++i)
    {
        // In a plain perspective view each far corner is its near corner scaled away from the
        // viewer by far / near. An orthographic camera fails this, since its corners do not spread
        // with depth. The tolerance of 0.01 on squared lengths allows an error of a tenth of the
        // near-to-far edge.
        const Vector3f predicted = viewPosition + (corners[i] - viewPosition) * ratio;
        if (SqrMagnitude(predicted - corners[i + 4]) > 0.01f * SqrMagnitude(corners[i + 4] - corners[i]))
            plain = false;
    }
    if (!plain)
    {
        // Silhouette planes are built by scaling points along rays from the viewer, which needs a
        // perspective through the view position, so an implicit one takes over for culling.
        const Matrix4x4f projection = camera.GetImplicitProjectionMatrix(camera.GetNear(), camera.GetFar());
        const Matrix4x4f& view = camera.GetWorldToCameraMatrix();
        MultiplyMatrices4x4(&projection, &view, &out.cullWorldToClip);
        InvertMatrix4x4General(out.cullWorldToClip, out.cullClipToWorld);
    }

    // Side planes from the matrix; near and far perpendicular to the view direction.
    camera.CalculateFrustumPlanes(out.cullWorldToClip, out.shadowDistance, out.shadowCullPlanes,
                                  out.baseFarDistance, true);
    std::copy(out.shadowCullPlanes, out.shadowCullPlanes + 6, out.cameraCullPlanes);
    // Both plane sets are equal except for the far plane, which here sits at the camera's far clip
    // instead of the shadow distance.
    out.cameraCullPlanes[5].distance = out.baseFarDistance + camera.GetFar();

    Vector3f center(0.0f, 0.0f, 0.0f);
    float radius = 1e15f;
    // The large defaults remain when no sphere is in use, so the radius then excludes nothing of
    // practical size.
    out.useSphereCulling = GetShadowSphere(camera, center, radius);
    out.shadowCullCenter = center;
    out.shadowCullRadius = radius;
    out.shadowCullSquareRadius = radius * radius;

    const float* distances = camera.GetLayerCullDistances();
    std::copy(distances, distances + 32, out.layerCullDistances);
    out.layerCullSpherical = false;
    out.replacementShader = replacementShader;
    out.replacementTag = replacementTag;
    out.replacementTagGiven = replacementTagGiven;
    out.cullingParameters = parameters;
}

bool IsInShadowRange(const ShadowCullData& data, const AABB& bounds)
{
    if (data.useSphereCulling)
    {
        // A centre inside the sphere settles it cheaply; only the remaining boxes need the full
        // box test.
        if (SqrMagnitude(bounds.m_Center - data.shadowCullCenter) < data.shadowCullSquareRadius)
            return true;
        return IntersectAABBSphere(bounds, Sphere(data.shadowCullCenter, data.shadowCullRadius));
    }
    // Without the sphere, only the far plane at the shadow distance limits the range; the side
    // planes are not looked at.
    return IntersectAABBPlanes(bounds, &data.shadowCullPlanes[5], 1);
}

// Each cascade is twice as deep as the one before. Four cascades from 0 to 150 end at 10, 30, 70
// and 150, with fractions 1/15, 3/15, 7/15 and 1. Both arrays need count + 1 elements, and at
// least two, since a count below 1 is treated as 1.
void CalculateCascadeSplits(float zNear, float zFar, int count, float* outDistances, float* outFractions)
{
    count = std::max(count, 1);
    const float denominator = static_cast<float>((1 << count) - 1);
    outFractions[0] = 0.0f;
    for (int i = 1; i < count; ++i)
        outFractions[i] = static_cast<float>((1 << i) - 1) / denominator;
    outFractions[count] = 1.0f;
    for (int i = 0; i <= count; ++i)
        outDistances[i] = zNear + (zFar - zNear) * outFractions[i];
}

// Builds the plane through the frustum edge shared by planes a and b that also contains the light
// direction or light position. Plane c only names the axis along which that edge runs, so it must
// be perpendicular to both. The directional case expects a unit light vector.
bool MakeSilhouetteEdgePlane(const Plane planes[6], const Matrix4x4f& clipToWorld,
                             const Vector3f& viewPosition, int a, int b, int c, float nearFactor,
                             float farFactor, int lightType, const Vector3f& lightVector, Plane& out)
{
    // For left, top and far the sum is (-1, 1, 0), and the ends become (-1, 1, -1) and (-1, 1, 1),
    // the two clip-space corners of that edge.
    const Vector3f s = kPlaneAxes[a] + kPlaneAxes[b];
    const Vector3f clipEnds[2] = {s - kPlaneAxes[c], s + kPlaneAxes[c]};
    Vector3f ends[2];
    for (int e = 0; e < 2; ++e)
    {
        const Vector3f world = ClipToWorld(clipToWorld, clipEnds[e]);
        // Slides an end along its ray from the viewer. With a far plane at 1000 and a shadow
        // distance of 100, farFactor 0.1 brings the far corner back to depth 100.
        const float t = clipEnds[e].z > 0.0f ? farFactor : nearFactor;
        ends[e] = viewPosition + (world - viewPosition) * t;
    }
    Vector3f normal;
    if (lightType == kLightDirectional)
    {
        const Vector3f difference = ends[1] - ends[0];
        const float length = Magnitude(difference);
        const Vector3f edge = length > 0.0f ? difference / length : Vector3f(0.0f, 0.0f, 0.0f);
        normal = Cross(edge, lightVector);
        const float normalLength = Magnitude(normal);
        // An edge that is nearly parallel to the light, or has no length, spans no plane with it.
        // Leaving the plane out only keeps more casters.
        if (normalLength < 0.001f)
            return false;
        normal = normal / normalLength;
    }
    else
    {
        normal = Cross(ends[1] - ends[0], lightVector - ends[0]);
        const float normalLength = Magnitude(normal);
        if (normalLength > 0.0f)
            normal = normal / normalLength;
    }
    // Both neighbouring normals point inwards, so their sum tells which side the new normal has to
    // face.
    if (Dot(normal, planes[a].normal + planes[b].normal) < 0.0f)
        normal = -normal;
    out = Plane(normal, -Dot(normal, ends[0]));
    return true;
}

// Bounds the view volume extended towards the light. Planes the light leaves through are kept as
// they are, those it enters through are dropped, and the edges between the two kinds get a plane
// along the light. skip may be null for no skipping; lightVector is a direction for directional
// lights and a position for others.
void BuildShadowCasterPlanes(const Plane inPlanes[6], const Matrix4x4f& clipToWorld,
                             const Vector3f& viewPosition, float nearFactor, float farFactor, int lightType,
                             const Vector3f& lightVector, ShadowCasterPlanes& out, const bool skip[6])
{
    static const bool kNoSkip[6] = {};
    if (skip == nullptr)
        skip = kNoSkip;
    out.count = 0;
    Plane planes[6];
    std::copy(inPlanes, inPlanes + 6, planes);
    bool facing[6];
    bool usable[6];
    for (int i = 0; i < 6; ++i)
    {
        if (lightType == kLightDirectional)
        {
            // For light shining straight down, the bottom plane's inward normal points up, the dot
            // product is -1 and the plane is kept. The top plane gives +1 and is dropped, so a
            // tall object above the view can still cast into it.
            facing[i] = Dot(planes[i].normal, lightVector) < 0.0f;
            usable[i] = true;
        }
        else
        {
            // The light's signed distance from the plane: positive means it is on the inner side,
            // where objects behind the plane cannot stand between it and the volume.
            const float distance = Dot(planes[i].normal, lightVector) + planes[i].distance;
            if (distance <= -0.01f)
            {
                facing[i] = false;
                usable[i] = true;
            }
            else
            {
                facing[i] = true;
                // With the light within 0.01 of the plane, an edge plane through it would be badly
                // defined, so this plane takes part in no edges.
                usable[i] = distance >= 0.01f;
                // Moved to pass through the light, which sits just outside.
                if (distance < 0.0f)
                    planes[i].distance -= distance;
            }
        }
    }
    // Whole planes go in before the edge planes, so if the list fills up it is edge planes that
    // are missing.
    for (int i = 0; i < 6; ++i)
        if (facing[i] && !skip[i] && !AddCasterPlane(out, planes[i]))
            return;
    for (int k = 0; k < 4; ++k)
    {
        const int first = kSideRing[k];
        const int second = kSideRing[(k + 1) & 3];
        // An edge lies on the silhouette only when the light sees its two planes from different
        // sides; edges between planes of one kind lie inside or behind the extended volume.
        if (skip[first] || facing[first] == facing[second] || !usable[first] || !usable[second])
            continue;
        Plane plane;
        if (MakeSilhouetteEdgePlane(planes, clipToWorld, viewPosition, first, second, 5, nearFactor,
                                    farFactor, lightType, lightVector, plane) &&
            !AddCasterPlane(out, plane))
            return;
    }
    // The ring above covers the four edges running from near to far; here the near and far planes
    // each meet the four sides, which completes the twelve edges.
    for (int end = 4; end <= 5; ++end)
    {
        if (skip[end])
            continue;
        for (int k = 0; k < 4; ++k)
        {
            const int q = kSideRing[k];
            // The next side in the ring is always perpendicular to this one, which makes it the
            // axis the shared edge runs along.
            const int r = kSideRing[(k + 1) & 3];
            if (facing[end] == facing[q] || !usable[end] || !usable[q])
                continue;
            Plane plane;
            if (MakeSilhouetteEdgePlane(planes, clipToWorld, viewPosition, end, q, r, nearFactor, farFactor,
                                        lightType, lightVector, plane) &&
                !AddCasterPlane(out, plane))
                return;
        }
    }
}

void CalculateShadowCasterCullPlanes(const Plane planes[6], const Matrix4x4f& clipToWorld,
                                     const Vector3f& viewPosition, float nearFactor, float farFactor,
                                     int lightType, const Matrix4x4f& lightToWorld, ShadowCasterPlanes& out)
{
    const Vector3f lightVector =
        lightType == kLightDirectional ? Normalize(lightToWorld.GetAxisZ()) : lightToWorld.GetPosition();
    BuildShadowCasterPlanes(planes, clipToWorld, viewPosition, nearFactor, farFactor, lightType, lightVector,
                            out, nullptr);
}

// Cheap per-object checks that the plane culling does not make: shadow casting switched on,
// lightmaps, layer mask and the layer's own distance limit.
bool IsShadowCasterCandidate(const ShadowCasterFilter& filter, const SceneNode& node, const AABB& bounds)
{
    const BaseRenderer* renderer = node.renderer;
    if (renderer == nullptr || !renderer->GetCastShadows())
        return false;
    // Index 254 is not lightmapped either.
    if (filter.excludeLightmapped && renderer->IsLightmapped())
        return false;
    // The range check has to precede the shift, which is undefined for a negative layer or one
    // past 31.
    if (node.layer < 0 || node.layer > 31 || (filter.layerMask & (1u << node.layer)) == 0)
        return false;
    const ShadowCullData& data = *filter.data;
    const float distance = data.layerCullDistances[node.layer];
    if (distance == 0.0f)
        return true;
    if (data.layerCullSpherical)
        return SqrMagnitude(bounds.m_Center - data.viewPosition) <= distance * distance;
    // The same far plane moved to the layer's distance: baseFarDistance holds its term with no
    // distance added, so adding 50 puts it 50 ahead of the camera.
    const Plane farPlane(data.shadowCullPlanes[5].normal, data.baseFarDistance + distance);
    return IntersectAABBPlanes(bounds, &farPlane, 1);
}

ShadowCasterLight MakeShadowCasterLight(const Light& light)
{
    ShadowCasterLight out;
    out.type = light.GetType();
    out.lightToWorld = light.GetLocalToWorldMatrixNoScale();
    out.range = light.GetRange();
    out.cotanHalfSpotAngle = light.GetCotanHalfSpotAngle();
    out.cullingMask = light.GetCullingMask();
    return out;
}

void CullShadowCasters(const Light& light, const ShadowCullData& data, bool excludeLightmapped,
                       CullingOutput& out)
{
    CullShadowCasters(MakeShadowCasterLight(light), data, excludeLightmapped, out);
}

namespace
{
// The renderer's own box against the spot's frustum carried into its space (its transform
// brought up to date first).
bool IsInsideSpotLocally(BaseRenderer& renderer, const Matrix4x4f& spotViewProjection)
{
    // The world matrix and local box read below are stale while either flag is set.
    if (renderer.IsTransformDirty() || renderer.IsBoundsDirty())
    {
        renderer.UpdateTransformInfo();
        renderer.ClearDirtyFlags();
    }
    const TransformInfo& info = renderer.GetTransformInfo();
    Matrix4x4f toClip;
    // Planes taken from the combined matrix are already in the object's own space. Testing the
    // local box there is tighter than the world box, which grows when a long object is rotated.
    MultiplyMatrices4x4(&spotViewProjection, &info.worldMatrix, &toClip);
    Plane localPlanes[6];
    ExtractProjectionPlanes(toClip, localPlanes);
    return IntersectAABBFrustum(info.localAABB, localPlanes);
}
} // namespace

// Each stage shortens the lists in out: first the extended volume, then the candidate filter, then
// for spot and point lights the light's own reach. A directional light has no reach to test and
// ends after the filter.
void CullShadowCasters(const ShadowCasterLight& light, const ShadowCullData& data, bool excludeLightmapped,
                       CullingOutput& out)
{
    const Matrix4x4f& lightToWorld = light.lightToWorld;
    const int type = light.type;
    ShadowCasterPlanes casterPlanes;
    CalculateShadowCasterCullPlanes(data.shadowCullPlanes, data.cullClipToWorld, data.viewPosition, 1.0f,
                                    data.farPlaneScale, type, lightToWorld, casterPlanes);
    CullingParameters parameters;
    // The copy brings along the camera's node ranges; its planes are then replaced by the caster
    // planes, as objects outside the view may still cast into it.
    if (data.cullingParameters != nullptr)
        parameters = *data.cullingParameters;
    std::copy(casterPlanes.planes, casterPlanes.planes + casterPlanes.count, parameters.planes);
    parameters.planeCount = casterPlanes.count;
    // The candidate filter below applies the layers and their distances.
    parameters.layerCullMode = kLayerCullNone;
    // The mask is opened fully here because the light's and the camera's masks are combined in the
    // filter below.
    parameters.cullingMask = 0xFFFFFFFFu;
    CullNodesInFrustum(parameters, out, nullptr);

    ShadowCasterFilter filter;
    filter.data = &data;
    filter.excludeLightmapped = excludeLightmapped;
    const uint32_t cameraMask =
        data.cullingParameters != nullptr ? data.cullingParameters->cullingMask : 0xFFFFFFFFu;
    filter.layerMask = light.cullingMask & cameraMask;

    Plane spotPlanes[6];
    Matrix4x4f spotViewProjection;
    if (type == kLightSpot)
    {
        Matrix4x4f flip, worldToLight, view, projection;
        flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
        InvertMatrix4x4Affine(lightToWorld, worldToLight);
        MultiplyMatrices4x4(&flip, &worldToLight, &view);
        // The light's cotangent and range define the frustum; the tiny near distance keeps casters
        // close to the lamp.
        projection.SetPerspectiveCotan(light.cotanHalfSpotAngle, 0.0001f, light.range);
        MultiplyMatrices4x4(&projection, &view, &spotViewProjection);
        ExtractProjectionPlanes(spotViewProjection, spotPlanes);
    }
    const Sphere pointSphere(lightToWorld.GetPosition(), light.range);
    constexpr int kBlock = 128;
    AABB spotBoxes[kBlock];
    uint8_t inSpot[kBlock];
    for (int r = 0; r < kCullingRangeCount; ++r)
    {
        const SceneNodeRange& range = parameters.ranges[r];
        dynamic_array<int>& list = out.visible[r];
        size_t kept = 0;
        // Compacts the list in place. kept never passes the read position, so no index is
        // overwritten before it has been read.
        for (int index : list)
            if (IsShadowCasterCandidate(filter, range.nodes[index], range.bounds[index]))
                list[kept++] = index;
        list.resize_uninitialized(kept);
        if (type == kLightSpot)
        {
            // The spot's frustum for a block of candidates at once, then each survivor's test in
            // its own space.
            kept = 0;
            // 300 candidates go through as blocks of 128, 128 and 44. Survivors are written back
            // to the front of the same list, always at or before the index being read.
            for (size_t blockBegin = 0; blockBegin < list.size(); blockBegin += kBlock)
            {
                const int blockCount = static_cast<int>(std::min<size_t>(kBlock, list.size() - blockBegin));
                for (int j = 0; j < blockCount; ++j)
                    spotBoxes[j] = range.bounds[list[blockBegin + static_cast<size_t>(j)]];
                IntersectAABBFrustumArray(spotBoxes, blockCount, spotPlanes, inSpot);
                for (int j = 0; j < blockCount; ++j)
                {
                    const int index = list[blockBegin + static_cast<size_t>(j)];
                    if (inSpot[j] && IsInsideSpotLocally(*range.nodes[index].renderer, spotViewProjection))
                        list[kept++] = index;
                }
            }
            list.resize_uninitialized(kept);
            continue;
        }
        if (type != kLightPoint)
            continue;
        kept = 0;
        for (int index : list)
            if (IntersectAABBSphere(range.bounds[index], pointSphere))
                list[kept++] = index;
        list.resize_uninitialized(kept);
    }
}

// Copies the boxes into blocks because the casters only point at them, while the array test needs
// them side by side. inside must have room for count flags.
void IntersectShadowCasterBounds(const ShadowCaster* casters, int count, const Plane* planes, int planeCount,
                                 uint8_t* inside)
{
    constexpr int kBlock = 128;
    AABB boxes[kBlock];
    for (int begin = 0; begin < count; begin += kBlock)
    {
        const int blockCount = std::min(kBlock, count - begin);
        for (int j = 0; j < blockCount; ++j)
            boxes[j] = *casters[begin + j].worldBounds;
        IntersectAABBPlanesArray(boxes, blockCount, planes, planeCount, inside + begin);
    }
}

// Appends one caster per object that has at least one material with a shadow caster pass, and one
// part per such material. Casters keep pointers to the scene's nodes and bounds, so those arrays
// must not move while the casters are in use.
void CollectShadowCasters(const Light& light, const ShadowCullData& data, const CullingOutput& lists,
                          MinMaxAABB& casterBounds, dynamic_array<ShadowCaster>& casters,
                          dynamic_array<ShadowCasterPart>& parts)
{
    if (data.cullingParameters == nullptr)
        return;
    const bool directional = light.GetType() == kLightDirectional;
    Shader* replacement = data.replacementShader;
    for (int r = 0; r < kCullingRangeCount; ++r)
    {
        const SceneNodeRange& range = data.cullingParameters->ranges[r];
        for (int index : lists.visible[r])
        {
            const SceneNode& node = range.nodes[index];
            BaseRenderer* renderer = node.renderer;
            if (renderer == nullptr)
                continue;
            // An index rather than a pointer, because adding parts can move the array. An object's
            // parts are contiguous, from firstPart up to but not including endPart.
            const uint32_t first = static_cast<uint32_t>(parts.size());
            const int materialCount = renderer->GetMaterialCount();
            for (int i = 0; i < materialCount; ++i)
            {
                Material* material = PPtr<Material>(renderer->GetMaterialInstanceID(i));
                if (material == nullptr)
                    continue;
                Shader* materialShader = material->GetShader();
                if (materialShader == nullptr)
                    continue;
                Shader* shader = materialShader;
                int subShader = materialShader->GetActiveSubShaderIndex();
                if (replacement != nullptr)
                {
                    subShader = ChooseReplacementSubShader(*replacement, data.replacementTagGiven,
                                                           data.replacementTag, *materialShader);
                    // The replacement shader has no sub-shader for this material, so the material
                    // casts no shadow in this view.
                    if (subShader < 0)
                        continue;
                    shader = replacement;
                }
                if (shader->GetShadowCasterPass(subShader) == nullptr)
                    continue;
                ShadowCasterPart& part = parts.emplace_back();
                part.subsetIndex = renderer->GetSubsetIndex(i);
                part.subShaderIndex = subShader;
                part.shader = shader;
                part.material = material;
            }
            // Nothing was added for this object, so it gets no caster and the later stages never
            // meet an empty range.
            if (parts.size() == first)
                continue;
            ShadowCaster& caster = casters.emplace_back();
            caster.node = &node;
            caster.worldBounds = &range.bounds[index];
            caster.firstPart = first;
            caster.endPart = static_cast<uint32_t>(parts.size());
            // Bit 0 alone suits a map with one view; CullShadowCastersForCascades rewrites the
            // mask when there are more cascades.
            caster.visibilityMask = 1;
            if (directional && IntersectAABBFrustum(range.bounds[index], data.cameraCullPlanes))
            {
                // The box is only ever extended, so the caller has to pass it in reset. It takes
                // in just the casters that touch the camera's frustum out to the far clip, and
                // FitShadowCascade derives the light's depth range from it.
                casterBounds.Encapsulate(range.bounds[index].GetMin());
                casterBounds.Encapsulate(range.bounds[index].GetMax());
            }
        }
    }
}
