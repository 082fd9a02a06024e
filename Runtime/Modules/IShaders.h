#pragma once
// What the player's start-up, frame and shutdown ask of the materials and shaders subsystem. The
// interface is its null form: no shader runtime.

class IShaders
{
  public:
    virtual ~IShaders() = default;

    // The runtime's global property sheet and default texture environments, with graphics.
    virtual void InitializeRuntime() {}
    virtual void ReleaseRuntime() {}
    // The shader drawn for materials whose shader failed.
    virtual void LoadErrorShader() {}
    // At the end of a frame: the parsed shaders queued for release.
    virtual void ReleaseQueuedShaders() {}
};

// The installed shader runtime, or the null form while there is none.
IShaders& GetShaders();
// Installs the shader runtime (null: the null form again); returns the previous one (null for the
// null form). It must outlive its installation.
IShaders* SetShaders(IShaders* shaders);
