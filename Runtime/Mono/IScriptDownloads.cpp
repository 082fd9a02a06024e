#include "Runtime/Mono/IScriptDownloads.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IScriptDownloads> s_ScriptDownloadsSeam;
} // namespace

IScriptDownloads& GetScriptDownloads()
{
    return s_ScriptDownloadsSeam.Get();
}

IScriptDownloads* SetScriptDownloads(IScriptDownloads* downloads)
{
    return s_ScriptDownloadsSeam.Set(downloads);
}
