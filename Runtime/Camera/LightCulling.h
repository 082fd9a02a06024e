#pragma once

// Per camera: which registered lights matter and how (ActiveLights), and per visible object the
// lights that reach it; the importance ranking of one object's lights for per-object selection.

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

struct AABB;
struct ActiveLights;
struct CullingOutput;
struct CullingParameters;
struct ShadowCullData;
struct VisibleNode;
class Light;

struct LightImportance
{
    int lightIndex = 0; // into ActiveLights::lights
    float importance = 0.0f;
};

// Builds the camera's active lights from the light manager's list.
void CullLights(const CullingParameters& parameters, const ShadowCullData& shadowData, ActiveLights& out);

// The screen rect of a spot or point light in viewport units; false when it cannot be formed.
bool CalculateLightScreenRect(const Matrix4x4f& worldToClip, const Light& light, Rectf& out);

// Appends, in record order, the indices of the active lights that reach one object.
void GetPerObjectLights(const ActiveLights& lights, const AABB& worldBounds, const AABB& localBounds,
                        const Matrix4x4f& worldMatrix, float invScale, int rendererType, uint32_t layerMask,
                        bool lightmapped, bool dualLightmaps, dynamic_array<int>& out);

// The per-object light lists of every visible object of the output, from output.activeLights
// (offsets get one more entry than there are objects).
void CullPerObjectLights(CullingOutput& output, bool dualLightmaps);

// The list of shadow-casting lights of output.activeLights: each record that is visible, inside
// the shadow range and whose light has shadows gets an entry and points at it; the others point
// at none. Empty when shadows are off.
void CollectShadowedLights(CullingOutput& output, bool shadowsOn);

// Importance of each of the first count indices (intensity x luminance, x16 for a shadowed
// directional light, x attenuation at the object's centre for others, +-1000 by render mode),
// sorted descending into out (count entries).
void SortLightsByImportance(LightImportance* out, const int* lightIndices, int count,
                            const ActiveLights& lights, const Vector3f& objectCenter);

// Appends the object's vertex lights for the vertex-lit loop: an int n, then n ActiveLight
// pointers in importance order (n = min(device light limit, 8, count)). Returns the offset of
// the record in the buffer.
size_t GetVertexLitObjectLights(dynamic_array<uint8_t>& buffer, const int* lightIndices, int count,
                                const ActiveLights& lights, const VisibleNode& node);
