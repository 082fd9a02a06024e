/*
 * Keeps the installed reloader in one file-local seam, which the getter reads and the setter
 * replaces, constant-initialised before any dynamic initialiser runs.
 */
#include "Runtime/GfxDevice/IGfxResourceReloader.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IGfxResourceReloader> s_GfxResourceReloaderSeam;
} // namespace

IGfxResourceReloader& GetGfxResourceReloader()
{
    return s_GfxResourceReloaderSeam.Get();
}

IGfxResourceReloader* SetGfxResourceReloader(IGfxResourceReloader* reloader)
{
    return s_GfxResourceReloaderSeam.Set(reloader);
}
