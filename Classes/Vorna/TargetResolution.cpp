/*
 * Picks a rendering size in pixels, either a fixed pair or both screen sides multiplied by one
 * factor. The shorter overload supplies the current setting and device generation to the longer
 * one.
 */
#include "Classes/Vorna/TargetResolution.h"

#include "Runtime/Player/PlayerGlue.h"
#include "Runtime/Services/SystemInfo.h"

void ComputeTargetResolution(int targetResolution, int deviceGeneration, int screenWidth, int screenHeight,
                             int& width, int& height)
{
    switch (targetResolution)
    {
    // The fixed sizes ignore the screen's size and shape.
    case 5:
        width = 320, height = 480;
        return;
    case 6:
        width = 640, height = 960;
        return;
    case 7:
        width = 768, height = 1024;
        return;
    default:
        break;
    }
    float factor = 1.0f;
    if (targetResolution == 3)
        factor = deviceGeneration == 8 ? 0.6f : deviceGeneration == 7 ? 0.5f : 0.75f;
    else if (targetResolution == 4)
        factor = deviceGeneration == 8 ? 0.8f : deviceGeneration == 7 ? 0.75f : 1.0f;
    // The cast drops the fraction: 1334 x 750 at 0.75 becomes 1000 x 562.
    width = (int)(screenWidth * factor);
    height = (int)(screenHeight * factor);
}

void ComputeTargetResolution(int screenWidth, int screenHeight, int& width, int& height)
{
    ComputeTargetResolution(GetTargetResolutionSetting(), GetDeviceGeneration(), screenWidth, screenHeight,
                            width, height);
}
