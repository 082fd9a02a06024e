#include "Runtime/Mono/Internal/MonoObjectHost.h"

#include "Runtime/Mono/ScriptingGCHandle.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"

namespace
{
MonoObjectHost g_Host;
}

uint32_t MonoObjectHost::NewGCHandle(ScriptingObjectPtr wrapper)
{
    return NewScriptingGCHandle(wrapper);
}

void MonoObjectHost::FreeGCHandle(uint32_t handle)
{
    FreeScriptingGCHandle(handle);
}

void MonoObjectHost::SetWrapperNativePointer(ScriptingObjectPtr wrapper, Object* object)
{
    SetScriptingObjectNativePointer(wrapper, object);
}

// Script components come with their own class; until then no object has a script.
std::string MonoObjectHost::GetScriptClassName(const Object&)
{
    return std::string();
}

std::string MonoObjectHost::GetScriptFullClassName(const Object&)
{
    return std::string();
}

void InstallMonoObjectHost()
{
    SetScriptingObjectHost(&g_Host);
}

void RemoveMonoObjectHost()
{
    SetScriptingObjectHost(nullptr);
}
