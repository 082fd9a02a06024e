/*
 * Keeps one heap-allocated settings object, built with its defaults on first use; a reset deletes
 * it, so references taken earlier must not be kept.
 */
#include "Runtime/Camera/RenderLoopSettings.h"

namespace
{
RenderLoopSettings* s_RenderLoopSettings = nullptr;
} // namespace

RenderLoopSettings& GetRenderLoopSettings()
{
    if (s_RenderLoopSettings == nullptr)
        s_RenderLoopSettings = new RenderLoopSettings();
    return *s_RenderLoopSettings;
}

int GetSoftVegetation()
{
    return GetRenderLoopSettings().softVegetation ? 1 : 0;
}

void ResetRenderLoopSettings()
{
    delete s_RenderLoopSettings;
    s_RenderLoopSettings = nullptr;
}
