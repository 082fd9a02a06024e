#pragma once

// The per-camera record that light culling and the shadow code read: where the camera is and
// looks, the matrices and planes shadow casters are culled with, its clip distances and the range
// within which shadows are drawn. Filled once per camera per frame before the lights are culled.

#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"

class Camera;
class Shader;
struct CullingParameters;

struct ShadowCullData
{
    Camera* camera = nullptr;
    // The matrix casters are culled with (the camera's own, or its implicit perspective when the
    // camera's projection is not a plain one through its position) and its inverse.
    Matrix4x4f cullClipToWorld;
    Matrix4x4f cullWorldToClip;
    Matrix4x4f cameraWorldToClip;
    Vector3f viewPosition;
    // Unit forward axis of the camera.
    Vector3f viewDirection{0.0f, 0.0f, 1.0f};
    float viewWidth = 0.0f;
    float viewHeight = 0.0f;
    // Per layer: 0 = no limit.
    float layerCullDistances[32] = {};
    bool layerCullSpherical = false;
    // The far plane's distance term without any distance added.
    float baseFarDistance = 0.0f;
    // Left, right, bottom, top, near, far: far at the camera's far clip, and at the shadow distance.
    Plane cameraCullPlanes[6];
    Plane shadowCullPlanes[6];
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // The smaller of the quality level's shadow distance and the far clip distance.
    float shadowDistance = 0.0f;
    // The fitted shadow sphere; not in use: centre 0 and radius 1e15.
    Vector3f shadowCullCenter;
    float shadowCullRadius = 1e15f;
    float shadowCullSquareRadius = 1e30f;
    bool useSphereCulling = false;
    // Near and far taken from the projection matrix; shadowDistance / projectionFar.
    float projectionNear = 0.3f;
    float projectionFar = 1000.0f;
    float farPlaneScale = 1.0f;
    const CullingParameters* cullingParameters = nullptr;
    Shader* replacementShader = nullptr;
    int replacementTag = -1;
    bool replacementTagGiven = false;
};

// The copy a render loop works on while it draws one light's shadow map: the cascade fields the
// shadow-map renderer writes for the receivers' constants.
struct ShadowLightCullData : ShadowCullData
{
    ShadowLightCullData() = default;
    explicit ShadowLightCullData(const ShadowCullData& data) : ShadowCullData(data) {}

    int cascadeCount = 1;
    float splitDistances[5] = {};
    float splitFractions[5] = {};
    // Centre xyz and radius squared.
    Vector4f splitSpheres[4];
    int resolutionShift = 0;
};

// The light-culling fields from a camera: position, forward axis, world-to-clip matrix, clip
// distances, and the shadow distance min(qualityShadowDistance, far clip).
void SetupShadowCullDataForLights(const Camera& camera, float qualityShadowDistance, ShadowCullData& out);
