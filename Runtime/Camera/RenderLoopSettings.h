#pragma once

// What the render loops read each frame from subsystems this library does not link: the quality
// level's light count and soft vegetation, the scene's ambient colour and skybox material, the
// colour space and the clock. The player fills it before its cameras render; tests set it
// directly. The lights of the frame come with it until the light manager supplies them.

#include "Runtime/Camera/RenderLoopLights.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

class Material;

struct RenderLoopSettings
{
    int pixelLightCount = 4;
    bool softVegetation = false;
    bool linearColorSpace = false;
    // Render settings' ambient colour (sRGB).
    ColorRGBAf ambient{0.2f, 0.2f, 0.2f, 1.0f};
    // The render settings' skybox (instance ID, 0: none).
    int32_t skyboxMaterial = 0;
    // Player settings' rendering path for cameras that ask for it (-1).
    int mobileRenderingPath = 1;
    float time = 0.0f;
    float deltaTime = 0.02f;
    float smoothDeltaTime = 0.02f;
    // The frame's lights, in the light manager's order.
    dynamic_array<RenderLoopLight> lights{MemoryLabel::Renderer};
};

RenderLoopSettings& GetRenderLoopSettings();
// Back to the defaults (tests).
void ResetRenderLoopSettings();
