#pragma once

// The per-camera record that light culling and the shadow code read: where the camera is and
// looks, its world-to-clip matrix, its clip distances and the range within which shadows are
// drawn. Filled once per camera per frame before the lights are culled.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"

class Camera;

struct ShadowCullData
{
    Camera* camera = nullptr;
    Matrix4x4f cameraWorldToClip;
    Vector3f viewPosition;
    // Unit forward axis of the camera.
    Vector3f viewDirection{0.0f, 0.0f, 1.0f};
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // The smaller of the quality level's shadow distance and the far clip distance.
    float shadowDistance = 0.0f;
    // The fitted shadow sphere; not in use: centre 0 and radius 1e15.
    Vector3f shadowCullCenter;
    float shadowCullRadius = 1e15f;
    bool useSphereCulling = false;
};

// The light-culling fields from a camera: position, forward axis, world-to-clip matrix, clip
// distances, and the shadow distance min(qualityShadowDistance, far clip).
void SetupShadowCullDataForLights(const Camera& camera, float qualityShadowDistance, ShadowCullData& out);
