#pragma once
// The scripting host's answer to the animator about script components whose fields curves write
// (IAnimatorScriptFields.h): the component's managed instance and its class's instance size.
// Installed while the runtime is up.

class ModuleInstaller;
void ProvideMonoAnimatorScriptFields(ModuleInstaller& installer);
