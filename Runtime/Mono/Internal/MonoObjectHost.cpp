#include "Runtime/Mono/Internal/MonoObjectHost.h"

#include "Runtime/Mono/MonoBehaviour.h"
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

namespace
{
const MonoBehaviour* AsScriptComponent(const Object& object)
{
    return IsDerivedFromClassID(object.GetClassID(), MonoBehaviour::kClassID)
               ? static_cast<const MonoBehaviour*>(&object)
               : nullptr;
}
} // namespace

std::string MonoObjectHost::GetScriptClassName(const Object& scriptComponent)
{
    const MonoBehaviour* behaviour = AsScriptComponent(scriptComponent);
    return behaviour != nullptr ? behaviour->GetScriptClassName() : std::string();
}

std::string MonoObjectHost::GetScriptFullClassName(const Object& scriptComponent)
{
    const MonoBehaviour* behaviour = AsScriptComponent(scriptComponent);
    return behaviour != nullptr ? behaviour->GetScriptClassFullName() : std::string();
}

void InstallMonoObjectHost()
{
    SetScriptingObjectHost(&g_Host);
}

void RemoveMonoObjectHost()
{
    SetScriptingObjectHost(nullptr);
}
