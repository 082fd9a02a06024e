#pragma once
// What the engine asks of the textures and images subsystem (textures, render textures,
// procedural materials). The interface is its null form: no textures.

class LoadProgress;

class ITextures
{
  public:
    virtual ~ITextures() = default;

    virtual void UpdateProceduralTextures() {}
    // The pool of temporary render textures, made at engine start and freed at its end.
    virtual void CreateTempBufferPool() {}
    virtual void DestroyTempBufferPool() {}
    // A step of background loading: procedural work of the current load, if any is outstanding
    // (quit: the loading drains at shutdown).
    virtual void StepProceduralTextures(bool /*quit*/) {}
    // Blocks until the procedural work of the current load is done (any thread; progress may be
    // null).
    virtual void WaitForProceduralTextures(LoadProgress* /*progress*/) {}
    // The textures the loading thread queued for upload, on the main thread.
    virtual void UploadQueuedTextures() {}
    // Temporary render textures unused for more than the given number of frames, or all of them.
    virtual void ReleaseUnusedTempRenderTextures(int /*idleFrames*/) {}
    virtual void ReleaseAllTempRenderBuffers() {}
    // The quality level's global anisotropic-filtering mode and mipmap limit (textures are
    // reloaded when the limit changes).
    virtual void SetAnisotropicFiltering(int /*mode*/) {}
    virtual void SetGlobalTextureLimit(int /*limit*/) {}
};

// The installed textures module, or the null form while there is none.
ITextures& GetTextures();
// Installs the textures module (null: the null form again); returns the previous one (null for the
// null form). It must outlive its installation.
ITextures* SetTextures(ITextures* textures);
