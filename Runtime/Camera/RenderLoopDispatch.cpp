/*
 * Runs one camera's geometry in a fixed order, with the RenderLoopState carrying lists, queue
 * range and batch counter from step to step. Both lists are built up front, so the opaque and
 * transparent halves differ in the list, the flags and the queue range handed to the same loops.
 * The pre-pass path has no transparent loop of its own: its transparent list goes through the
 * forward loop.
 */
#include "Runtime/Camera/RenderLoopDispatch.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullingOutput.h"
#include "Runtime/Camera/ForwardRenderLoop.h"
#include "Runtime/Camera/PrePassRenderLoop.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderLoopSettings.h"
#include "Runtime/Camera/VertexLitRenderLoop.h"
#include "Runtime/GfxDevice/GfxDevice.h"

void RunRenderLoop(RenderLoopState& state, int renderingPath, const CullingOutput& output,
                   bool skipRenderables)
{
    state.output = &output;
    state.batchCounter = 0;
    PrepareRenderLoopState(state, skipRenderables, output.replacementShader != nullptr);
    BuildRenderQueueEntries(state, output);
    const RenderLoopSettings& settings = GetRenderLoopSettings();
    const bool linear = settings.linearColorSpace;
    GfxDevice& device = GetGfxDevice();
    const bool vertexLit = renderingPath == kRenderPathVertexLit;
    // Only the pre-pass branch fills this; on the other paths it keeps its defaults down to the
    // last depth draw.
    PrePassLoopOutputs outputs;
    if (renderingPath == kRenderPathPrePass)
    {
        RunLightPrePassLoop(state, state.lists[0], state.handBack, output.activeLights, linear, outputs);
        if (!state.handBack.empty())
        {
            RunForwardLoop(state, state.handBack, true, true, outputs.screenShadowTexture, linear, false);
            DrawQueueDepthTextures(*state.camera, outputs.depthTexture, outputs.depthNormalsTexture,
                                   state.handBack, outputs.depthFromPrePass, true, true);
        }
    }
    else if (vertexLit)
        RunVertexLitLoop(state, state.lists[0], true, linear, true);
    else
        RunForwardLoop(state, state.lists[0], true, false, nullptr, linear, true);
    device.SetSRGBWrite(linear);
    state.camera->RenderSkybox();
    device.SetSRGBWrite(false);
    // The range moves on only after the opaque loop and skybox, so renderables drawn during the
    // transparent loop come from the later queues.
    state.queueStart = kRenderQueueTransparentFirst;
    state.queueEnd = kRenderQueueEnd;
    RunCameraImageFilters(state, state.camera->GetTargetTexture(), true);
    if (vertexLit)
        RunVertexLitLoop(state, state.lists[1], false, linear, false);
    else
        RunForwardLoop(state, state.lists[1], false, false, nullptr, linear, false);
    DrawQueueDepthTextures(*state.camera, outputs.depthTexture, outputs.depthNormalsTexture, state.lists[1],
                           outputs.depthFromPrePass, false, false);
    // The state outlives this call but the culling output is only borrowed, so no pointer to it is
    // kept.
    state.output = nullptr;
}
