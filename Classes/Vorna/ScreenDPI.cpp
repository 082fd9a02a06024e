/*
 * Picks a base density from the model name and generation, then multiplies it by the scale; a
 * scale of 0 or below counts as 1.
 */
#include "Classes/Vorna/ScreenDPI.h"

#include "Runtime/Services/SystemInfo.h"

float ScreenDPIForDevice(const std::string& machine, int generation, float screenScale)
{
    float dpi = 160.0f;
    if (machine.rfind("iPad", 0) == 0)
        dpi = generation == 15 ? 163.0f : 130.0f;
    return dpi * (screenScale > 0.0f ? screenScale : 1.0f);
}

float GetScreenDPI(float screenScale)
{
    return ScreenDPIForDevice(GetDeviceModel(), GetDeviceGeneration(), screenScale);
}
