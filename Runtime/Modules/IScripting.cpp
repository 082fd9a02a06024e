/*
 * Holds the scripting host in one seam; passing SetScripting's result back to it later restores
 * the earlier host.
 */
#include "Runtime/Modules/IScripting.h"

#include "Runtime/Core/Seam.h"

namespace
{
constinit Seam<IScripting> s_ScriptingSeam;
} // namespace

IScripting& GetScripting()
{
    return s_ScriptingSeam.Get();
}

IScripting* SetScripting(IScripting* scripting)
{
    return s_ScriptingSeam.Set(scripting);
}
