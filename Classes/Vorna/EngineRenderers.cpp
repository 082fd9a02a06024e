/*
 * Forwards the player loop's renderer steps to the runtime: the scene reports renderers that
 * became invisible, and pending render updates are completed.
 */
#include "Classes/Vorna/EngineRenderers.h"

#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RendererScene.h"

void EngineRenderers::UpdateRendererVisibility()
{
    GetRendererScene().NotifyBecameInvisible();
}

void EngineRenderers::CompleteRendererUpdates()
{
    CompletePendingRenderUpdates();
}

void EngineRenderers::ClearIntermediateRenderers()
{
    GetSceneIntermediateRenderers().Resize(0);
}
