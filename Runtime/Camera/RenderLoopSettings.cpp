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

void ResetRenderLoopSettings()
{
    delete s_RenderLoopSettings;
    s_RenderLoopSettings = nullptr;
}
