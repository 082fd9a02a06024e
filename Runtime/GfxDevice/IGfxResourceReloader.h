#pragma once
// What the device's resource reload (GfxDevice::ReloadResources, after the context was replaced)
// asks of the subsystems above it: textures uploaded again, shaders parsed again and render
// textures released (made again when next used). The null form does nothing; the textures module
// provides the working form. Main thread.

class IGfxResourceReloader
{
  public:
    virtual ~IGfxResourceReloader() = default;
    virtual void ReloadTextures() {}
    virtual void ReparseShaders() {}
    // The back buffer becomes the active target first.
    virtual void ReleaseRenderTextures() {}
};

IGfxResourceReloader& GetGfxResourceReloader();
// Null puts the null form back; returns the previous one.
IGfxResourceReloader* SetGfxResourceReloader(IGfxResourceReloader* reloader);
