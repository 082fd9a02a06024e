#pragma once

// The directional branch of a shadow map: the camera's shadow range split into one to four
// cascades, an orthographic light view fitted to each (receiver fit or sphere fit), the tiles of
// one map they are drawn into, and the split spheres receivers pick a cascade with.

#include "Runtime/Camera/ShadowCulling.h"

class Light;
struct ShadowLightCullData;

struct ShadowCascade
{
    bool valid = false;
    Matrix4x4f lightToWorld;
    Matrix4x4f view;
    Matrix4x4f projection;
    Matrix4x4f viewProjection;
    Matrix4x4f worldToShadow;
    Vector3f sphereCenter;
    float sphereRadius = -1e9f;
    float splitNear = 0.0f;
    float splitFar = 0.0f;
    float projectionNear = 0.0f;
    float projectionFar = 0.0f;
};

// Columns and rows of the map's tiles for a cascade count: 1 x 1, 2 x 1 for two, 2 x 2 for four.
void GetShadowCascadeLayout(int count, int& columns, int& rows);
// Fits cascade index of the light to the receivers and casters; tileWidth and tileHeight in pixels.
// Writes the cascade's split sphere into data.
void FitShadowCascade(int index, const Light& light, ShadowLightCullData& data,
                      const MinMaxAABB& receiverBounds, const MinMaxAABB& casterBounds, int tileWidth,
                      int tileHeight, ShadowCascade& out);
// Per caster the cascades it reaches (bit i: cascade i).
void CullShadowCastersForCascades(dynamic_array<ShadowCaster>& casters, const ShadowCascade* cascades,
                                  int count, const Light& light, const ShadowCullData& data);
// Fits every cascade of the layout and draws the casters into the tiles of the active map of
// mapWidth x mapHeight pixels.
void RenderDirectionalShadowCascades(const Light& light, ShadowLightCullData& data,
                                     const MinMaxAABB& receiverBounds, const MinMaxAABB& casterBounds,
                                     dynamic_array<ShadowCaster>& casters,
                                     const dynamic_array<ShadowCasterPart>& parts, int mapWidth,
                                     int mapHeight, Matrix4x4f outMatrices[4]);
