/*
 * Hands each renderer step of the player loop straight to the code that does the work; it keeps no
 * state, so the order of the steps rests with the caller.
 */
#include "Runtime/Camera/EngineRenderers.h"

#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/SkinnedMeshRenderer.h"

void EngineRenderers::UpdateRendererVisibility()
{
    GetRendererScene().NotifyBecameInvisible();
}

void EngineRenderers::CompleteRendererUpdates()
{
    CompletePendingRenderUpdates();
}

void EngineRenderers::UpdateSkinnedMeshes()
{
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
}

void EngineRenderers::ClearIntermediateRenderers()
{
    GetSceneIntermediateRenderers().Resize(0);
}
