#pragma once
// What the player loop asks of the meshes and renderers subsystem. The interface is its null
// form: no renderers.

class IRenderers
{
  public:
    virtual ~IRenderers() = default;

    // Renderers that became invisible are told so; last visibility becomes the previous one.
    virtual void UpdateRendererVisibility() {}
    virtual void CompleteRendererUpdates() {}
    virtual void UpdateSkinnedMeshes() {}
    virtual void ClearIntermediateRenderers() {}
};

// The installed renderers module, or the null form while there is none.
IRenderers& GetRenderers();
// Installs the renderers module (null: the null form again); returns the previous one (null for the
// null form). It must outlive its installation.
IRenderers* SetRenderers(IRenderers* renderers);
