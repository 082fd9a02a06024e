#pragma once

// The lighting pass of the light pre-pass loop: every visible light is drawn into a screen-size
// light buffer as a volume mesh (sphere for points, pyramid for spots) or as a screen quad, reading
// the camera's depth and normals. The base pass's stencil marks keep each light to the pixels it
// may light. Main thread.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

class RenderTexture;
struct ActiveLight;
struct ActiveLights;
struct LayerStencilTable;
struct MinMaxAABB;
struct RenderLoopState;
struct Vector4f;

// How many times a light is drawn and with which stencil reference and read mask.
struct PrePassLightDraws
{
    int count = 1;
    uint8_t reference[2] = {0x80, 0x80};
    uint8_t readMask[2] = {0x80, 0x80};
};

// lightmapMode: 0 realtime only, 1 auto, 2 baked only.
PrePassLightDraws GetPrePassLightDraws(int lightmapMode, bool dualLightmaps);
// The stencil bits of the layers the light leaves out.
uint32_t GetLightLayerStencilBits(uint32_t cullingMask, const LayerStencilTable& table);

enum PrePassLightShape : int
{
    kPrePassLightQuad = 0,
    kPrePassLightPyramid,
    kPrePassLightIcosahedron,
    kPrePassLightIcosphere,
};

struct PrePassLightVolume
{
    PrePassLightShape shape = kPrePassLightQuad;
    // The volume first marks the pixels inside it in the stencil.
    bool marksStencil = false;
    // Crosses the near plane only: back faces, depth test greater.
    bool insideNear = false;
};

// screenRectHeight in viewport units.
PrePassLightVolume ChoosePrePassLightVolume(int lightType, bool intersectsNear, bool intersectsFar,
                                            int lightmapMode, float screenRectHeight);

// The light buffer (a 16 x 16 one when no light drew) into lightBuffer; returns the main
// directional light's screen-space shadow texture, or null. Shadowed lights draw their maps first
// (a directional light's collected into a screen-space texture).
RenderTexture* RenderPrePassLighting(RenderLoopState& state, const ActiveLights& lights,
                                     RenderTexture* cameraTarget, RenderTexture* depthTexture,
                                     RenderTexture* normals, RenderTexture*& lightBuffer,
                                     const Vector4f& fade, const LayerStencilTable& layers,
                                     const MinMaxAABB& receiverBounds);
