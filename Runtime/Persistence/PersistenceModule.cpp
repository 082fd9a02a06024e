#include "Runtime/Persistence/PersistenceModule.h"

#include "Runtime/Modules/ModuleInstaller.h"
#include "Runtime/Persistence/PersistentManager.h"

namespace
{
void InstallPersistenceModule(ModuleInstaller& installer)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    SetPersistentObjectStore(manager);
    SetInstanceIDConversion(manager);
    // When the manager goes the seams are empty again, unless a newer manager took them: an older
    // manager may already be gone, so none is put back.
    installer.OnUninstall(
        [manager]
        {
            if (&GetPersistentObjectStore() == static_cast<IPersistentObjectStore*>(manager))
                SetPersistentObjectStore(nullptr);
            if (&GetInstanceIDConversion() == static_cast<IInstanceIDConversion*>(manager))
                SetInstanceIDConversion(nullptr);
        });
}
} // namespace

const EngineModuleRecord kPersistenceModule = {
    "persistence", kNotInModuleTable, {}, &InstallPersistenceModule};
