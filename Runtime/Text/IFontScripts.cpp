/*
 * Keeps the process-wide IFontScripts seam, constant-initialised so it exists before any dynamic
 * initialiser runs.
 */
#include "Runtime/Text/IFontScripts.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IFontScripts> s_FontScriptsSeam;
}

IFontScripts& GetFontScripts()
{
    return s_FontScriptsSeam.Get();
}

IFontScripts* SetFontScripts(IFontScripts* scripts)
{
    return s_FontScriptsSeam.Set(scripts);
}
