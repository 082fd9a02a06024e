#pragma once

// What culling one camera needs: its planes, masks and distances, and the node ranges to test.

#include "Runtime/Core/Geometry/Plane.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"

#include <cstdint>

struct AABB;
struct SceneNode;

// Static occlusion nodes, dynamic nodes, the scene's one-frame renderers, the camera's one-frame
// renderers, terrain one-frame renderers.
constexpr int kCullingRangeCount = 5;
constexpr int kMaxCullingPlanes = 10;

enum LayerCullMode : int
{
    kLayerCullNone = 0,
    kLayerCullPlanar = 1,
    kLayerCullSpherical = 2,
};

struct SceneNodeRange
{
    const AABB* bounds = nullptr;
    const SceneNode* nodes = nullptr;
    int count = 0;
};

struct CullingParameters
{
    Vector3f position;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    int pixelHeight = 0;
    Plane planes[kMaxCullingPlanes];
    int planeCount = 0;
    uint32_t cullingMask = 0xFFFFFFFFu;
    // Spherical: view distance per layer (0 keeps). Planar: the distance term of a plane with the
    // far plane's normal.
    float layerCullDistances[32] = {};
    LayerCullMode layerCullMode = kLayerCullNone;
    bool orthographic = false;
    Matrix4x4f worldToClip;
    Vector3f lodPosition;
    SceneNodeRange ranges[kCullingRangeCount];
    // One byte per LOD group (group 0: no group); null when there are none.
    const uint8_t* lodMasks = nullptr;
    int lodGroupCount = 0;
    // Scene culling also culls the lights (with the output's shadow record) and lists each visible
    // object's lights, before the visibility events; dual lightmaps change which lights a
    // lightmapped object keeps.
    bool cullLightsAndShadows = false;
    bool dualLightmaps = false;
    // A forward camera whose objects take one lightmap: the baked shadows are in it, so the
    // shadow maps leave lightmapped casters out.
    bool singleLightmap = false;
};
