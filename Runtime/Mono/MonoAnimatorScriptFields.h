#pragma once
// The scripting host's answer to the animator about script components whose fields curves
// write: the managed instance and its class's instance size (IAnimatorScriptFields.h).
// Installed while the runtime is up.

class ModuleInstaller;
void ProvideMonoAnimatorScriptFields(ModuleInstaller& installer);
