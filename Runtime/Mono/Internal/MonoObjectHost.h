#pragma once
// The scripting host's side of the object core's seam: GC handles and wrapper fields of the
// runtime. Installed while the runtime is up.
#include "Runtime/Objects/ScriptingObjectHost.h"

class MonoObjectHost : public IScriptingObjectHost
{
  public:
    uint32_t NewGCHandle(ScriptingObjectPtr wrapper) override;
    void FreeGCHandle(uint32_t handle) override;
    void SetWrapperNativePointer(ScriptingObjectPtr wrapper, Object* object) override;
    std::string GetScriptClassName(const Object& scriptComponent) override;
    std::string GetScriptFullClassName(const Object& scriptComponent) override;
};

class ModuleInstaller;
void ProvideMonoObjectHost(ModuleInstaller& installer);
