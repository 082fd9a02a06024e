#pragma once

// The render-loop dispatch: a camera's culling output becomes its queue entries, then the loop of
// its rendering path draws the opaque list, the skybox, the opaque image filters and the
// transparent list. Above the three loops, which include only RenderLoop.h.

struct CullingOutput;
struct RenderLoopState;

// The dispatch: entries, then the path's loop on the opaque list, the skybox, the path's loop on
// the transparent list.
void RunRenderLoop(RenderLoopState& state, int renderingPath, const CullingOutput& output,
                   bool skipRenderables);
