#include "Runtime/Meshes/ModuleTable.h"

#include "Runtime/Core/Log/LogAssert.h"

namespace
{
// Constant-initialised, so modules may set their registrars from any static constructor.
struct EngineModuleTable
{
    int count;
    ModuleRegistration entries[kModuleTableCapacity];
    ModuleRegistrationFunction registrars[kEngineModuleCount];
};
EngineModuleTable s_EngineModuleTable = {};
} // namespace

int RegisterModule(const ModuleRegistration& registration)
{
    EngineModuleTable& table = s_EngineModuleTable;
    AssertMsg(table.count < kModuleTableCapacity, "The module table is full");
    if (table.count >= kModuleTableCapacity)
        return table.count;
    table.entries[table.count++] = registration;
    return table.count;
}

void RegisterAllModules()
{
    for (int module = 0; module < kEngineModuleCount; ++module)
    {
        if (ModuleRegistrationFunction registrar = s_EngineModuleTable.registrars[module])
            registrar();
        else
            RegisterModule(ModuleRegistration());
    }
}

void RegisterModuleInternalCalls()
{
    if (s_EngineModuleTable.count == 0)
        RegisterAllModules();
    for (int i = 0; i < s_EngineModuleTable.count; ++i)
        if (ModuleRegistrationFunction registerCalls = s_EngineModuleTable.entries[i].registerInternalCalls)
            registerCalls();
}

void SetEngineModuleRegistrar(EngineModule module, ModuleRegistrationFunction registrar)
{
    if (module >= 0 && module < kEngineModuleCount)
        s_EngineModuleTable.registrars[module] = registrar;
}

int GetModuleCount()
{
    return s_EngineModuleTable.count;
}

const ModuleRegistration& GetModule(int index)
{
    Assert(index >= 0 && index < s_EngineModuleTable.count);
    return s_EngineModuleTable.entries[index];
}

void ResetModuleTable()
{
    s_EngineModuleTable = EngineModuleTable{};
}
