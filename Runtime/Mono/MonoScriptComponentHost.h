#pragma once
// The scripting host's answers to the object model about script components, script assets and
// managed classes (ScriptComponentHost.h). Installed while the runtime is up.

class ModuleInstaller;
void ProvideMonoScriptComponentHost(ModuleInstaller& installer);
