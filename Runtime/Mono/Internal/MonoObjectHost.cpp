/*
 * Answers the object core's requests for GC handles, wrapper pointers and script class names by
 * forwarding them to the scripting functions. One static instance serves them, and
 * ProvideMonoObjectHost hands its address to the installer together with the setter that takes it.
 */
#include "Runtime/Mono/Internal/MonoObjectHost.h"

#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Objects/PPtr.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingGCHandle.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"

namespace
{
MonoObjectHost s_MonoObjectHost;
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

std::string MonoObjectHost::GetScriptClassName(const Object& scriptComponent)
{
    // The const is cast away for the lookup alone, as the result is only read; an object that is
    // no MonoBehaviour yields an empty name.
    const MonoBehaviour* behaviour = CastResolvedObject<MonoBehaviour>(const_cast<Object*>(&scriptComponent));
    return behaviour != nullptr ? behaviour->GetScriptClassName() : std::string();
}

std::string MonoObjectHost::GetScriptFullClassName(const Object& scriptComponent)
{
    const MonoBehaviour* behaviour = CastResolvedObject<MonoBehaviour>(const_cast<Object*>(&scriptComponent));
    return behaviour != nullptr ? behaviour->GetScriptClassFullName() : std::string();
}

void ProvideMonoObjectHost(ModuleInstaller& installer)
{
    installer.Provide(&SetScriptingObjectHost, static_cast<IScriptingObjectHost*>(&s_MonoObjectHost));
}
