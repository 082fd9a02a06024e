#pragma once

// Whether shadows can be drawn, the per-camera shadow culling record, the shadow range test,
// cascade splits, and the casters of one light: the caster volume built from the view frustum and
// the light, the renderer scene culled against it, and per caster the materials that can cast.

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Geometry/MinMaxAABB.h"
#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

class Camera;
class Light;
class Material;
class Shader;
struct CullingOutput;
struct CullingParameters;
struct SceneNode;
struct ShadowCullData;

constexpr int kMaxShadowCasterPlanes = 10;

struct ShadowCasterPlanes
{
    Plane planes[kMaxShadowCasterPlanes];
    int count = 0;
};

struct ShadowCaster
{
    const SceneNode* node = nullptr;
    const AABB* worldBounds = nullptr;
    uint32_t firstPart = 0;
    uint32_t endPart = 0;
    // Bit i: drawn into cascade (or view) i.
    uint32_t visibilityMask = 1;
};

struct ShadowCasterPart
{
    int subsetIndex = 0;
    int subShaderIndex = 0;
    Shader* shader = nullptr;
    Material* material = nullptr;
};

struct ShadowCasterFilter
{
    const ShadowCullData* data = nullptr;
    bool excludeLightmapped = false;
    uint32_t layerMask = 0xFFFFFFFFu;
};

// The device has what shadow maps need.
bool DeviceSupportsShadows();
// Soft shadows may be drawn this frame (the device allows them, the quality level asks for them
// and the shadow distance is positive).
bool AreSoftShadowsEnabled();

// Fills the record for a camera about to cull; parameters may be null.
void SetupShadowCullData(const Camera& camera, const Vector3f& viewPosition, Shader* replacementShader,
                         int replacementTag, bool replacementTagGiven, const CullingParameters* parameters,
                         ShadowCullData& out);
// clamp(1 - fieldOfView / 180, 0, 1) * 0.4.
float GetShadowSphereFovFactor(const Camera& camera);
// With sphere fit: the sphere in centre and distance, true. Otherwise both untouched, false.
bool GetShadowSphere(const Camera& camera, Vector3f& center, float& distance);
bool IsInShadowRange(const ShadowCullData& data, const AABB& bounds);
// count + 1 distances and fractions, split by (2^i - 1) / (2^n - 1).
void CalculateCascadeSplits(float zNear, float zFar, int count, float* outDistances, float* outFractions);

// The caster volume of a light. lightVector: the light's +z axis for directional lights, its
// position otherwise. skip: planes (left, right, bottom, top, near, far) left out; may be null.
void BuildShadowCasterPlanes(const Plane planes[6], const Matrix4x4f& clipToWorld,
                             const Vector3f& viewPosition, float nearFactor, float farFactor, int lightType,
                             const Vector3f& lightVector, ShadowCasterPlanes& out, const bool skip[6]);
void CalculateShadowCasterCullPlanes(const Plane planes[6], const Matrix4x4f& clipToWorld,
                                     const Vector3f& viewPosition, float nearFactor, float farFactor,
                                     int lightType, const Matrix4x4f& lightToWorld, ShadowCasterPlanes& out);
// The plane through the edge of planes a and b (ended by plane c) that contains the light.
bool MakeSilhouetteEdgePlane(const Plane planes[6], const Matrix4x4f& clipToWorld,
                             const Vector3f& viewPosition, int a, int b, int c, float nearFactor,
                             float farFactor, int lightType, const Vector3f& lightVector, Plane& out);

bool IsShadowCasterCandidate(const ShadowCasterFilter& filter, const SceneNode& node, const AABB& bounds);
// What caster culling reads of a light.
struct ShadowCasterLight
{
    int type = 1;
    Matrix4x4f lightToWorld;
    float range = 10.0f;
    float cotanHalfSpotAngle = 1.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
};
ShadowCasterLight MakeShadowCasterLight(const Light& light);

// The five visible lists of the light's casters, in scene order.
void CullShadowCasters(const ShadowCasterLight& light, const ShadowCullData& data, bool excludeLightmapped,
                       CullingOutput& out);
void CullShadowCasters(const Light& light, const ShadowCullData& data, bool excludeLightmapped,
                       CullingOutput& out);
// inside[i] = 1 where casters[i]'s world box is not behind any of the planes, else 0; the boxes
// are tested in blocks, the planes read once a block.
void IntersectShadowCasterBounds(const ShadowCaster* casters, int count, const Plane* planes, int planeCount,
                                 uint8_t* inside);
// Casters and their casting materials from the lists; directional casters that reach the camera's
// view volume grow casterBounds.
void CollectShadowCasters(const Light& light, const ShadowCullData& data, const CullingOutput& lists,
                          MinMaxAABB& casterBounds, dynamic_array<ShadowCaster>& casters,
                          dynamic_array<ShadowCasterPart>& parts);
