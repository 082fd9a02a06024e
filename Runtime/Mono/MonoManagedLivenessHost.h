#pragma once
// The scripting host's walk over live managed objects for unloading unused assets
// (ManagedLivenessHost.h): the static fields of the loaded assemblies' classes are the roots,
// script components' instances and coroutines are walked when the collector reaches them, and
// every engine-object wrapper met on the way keeps its object, as a GUI style met on the way keeps
// the backgrounds and font of its native record. Installed while the runtime is up.

class ModuleInstaller;
void ProvideMonoManagedLivenessHost(ModuleInstaller& installer);
