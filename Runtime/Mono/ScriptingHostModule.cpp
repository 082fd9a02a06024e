#include "Runtime/Mono/ScriptingHostModule.h"

#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Mono/Internal/MonoObjectHost.h"
#include "Runtime/Mono/MonoAnimatorScriptFields.h"
#include "Runtime/Mono/MonoLoadingThreadListener.h"
#include "Runtime/Mono/MonoManagedLivenessHost.h"
#include "Runtime/Mono/MonoScriptComponentHost.h"

namespace
{
void InstallScriptingHostModule(ModuleInstaller& installer)
{
    ProvideMonoObjectHost(installer);
    ProvideMonoScriptComponentHost(installer);
    ProvideMonoManagedLivenessHost(installer);
    ProvideMonoAnimatorScriptFields(installer);
}
} // namespace

const EngineModuleRecord kScriptingHostModule = {
    "scripting host", kNotInModuleTable, {}, &InstallScriptingHostModule};
const EngineModuleRecord kScriptingLoadingThreadModule = {
    "scripting loading thread", kNotInModuleTable, {}, &ProvideMonoLoadingThreadListener};
