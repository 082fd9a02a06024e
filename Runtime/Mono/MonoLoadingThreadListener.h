#pragma once
// Attaches the background-loading thread to the runtime for its whole life, so that script
// components it reads can make their managed instances and field values there. Installed while
// the runtime is up.

class ModuleInstaller;
void ProvideMonoLoadingThreadListener(ModuleInstaller& installer);
