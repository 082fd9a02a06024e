#include "Runtime/Mono/ScriptingGCHandle.h"

ScriptingGCHandle NewScriptingGCHandle(ScriptingObjectPtr object)
{
    return mono_gchandle_new(object, true);
}

void FreeScriptingGCHandle(ScriptingGCHandle handle)
{
    if (handle != 0)
        mono_gchandle_free(handle);
}

ScriptingObjectPtr GetScriptingGCHandleTarget(ScriptingGCHandle handle)
{
    return handle != 0 ? mono_gchandle_get_target(handle) : nullptr;
}
