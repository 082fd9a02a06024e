#pragma once

// What the render loops read each frame from subsystems this library does not link: the quality
// level's light count, soft vegetation and shadow distance, the player's rendering path and
// colour space, the build's dynamic batching, and the clock. The player fills it before its cameras render;
// tests set it directly.

// A camera's rendering path (what its loops draw with).
enum RenderingPath : int
{
    kRenderPathVertexLit = 0,
    kRenderPathForward = 1,
    kRenderPathPrePass = 2,
};

struct RenderLoopSettings
{
    int pixelLightCount = 4;
    bool softVegetation = false;
    bool linearColorSpace = false;
    float shadowDistance = 0.0f;
    // The quality level's shadows (0 off, 1 hard only, 2 hard and soft), resolution (0 low .. 3
    // very high), projection (0 receiver fit, 1 sphere fit) and cascade count.
    int shadows = 0;
    int shadowResolution = 0;
    int shadowProjection = 1;
    int shadowCascades = 1;
    // The quality level's anti-aliasing samples (0: none) and soft particles.
    int antiAliasing = 0;
    bool softParticles = false;
    // The build settings' dynamic batching of small meshes (mesh renderers).
    bool enableDynamicBatching = true;
    // Player settings' rendering path for cameras that ask for it (-1).
    int mobileRenderingPath = 1;
    float time = 0.0f;
    float deltaTime = 0.02f;
    float smoothDeltaTime = 0.02f;
};

RenderLoopSettings& GetRenderLoopSettings();
// 1 when the quality level draws soft vegetation, else 0: the option bit passes ask for.
int GetSoftVegetation();
// Back to the defaults (tests).
void ResetRenderLoopSettings();
