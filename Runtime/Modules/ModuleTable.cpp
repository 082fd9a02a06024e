/*
 * Holds two arrays: modules, with the pair set for each fixed place, and entries, the list that
 * start-up walks. The first registration pass copies modules into entries, and both passes then
 * call through entries alone. A pair set after that copy changes modules only, so neither pass
 * sees it.
 */
#include "Runtime/Modules/ModuleTable.h"

#include "Runtime/Core/Log/LogAssert.h"

namespace
{
// Constant-initialised, so it is ready before any static constructor runs.
struct EngineModuleTable
{
    int count;
    ModuleRegistration entries[kModuleTableCapacity];
    ModuleRegistration modules[kEngineModuleCount];
};
constinit EngineModuleTable s_EngineModuleTable = {};

void FillModuleTableOnce()
{
    // The count is the sole mark of a filled table, so an entry added earlier through
    // RegisterModule keeps the fixed pairs from being appended.
    if (s_EngineModuleTable.count == 0)
        RegisterAllModules();
}
} // namespace

int RegisterModule(const ModuleRegistration& registration)
{
    EngineModuleTable& table = s_EngineModuleTable;
    AssertMsg(table.count < kModuleTableCapacity, "The module table is full");
    // Stands beside the assert so that a full table is left untouched even where execution
    // continues.
    if (table.count >= kModuleTableCapacity)
        return table.count;
    table.entries[table.count++] = registration;
    return table.count;
}

void RegisterAllModules()
{
    for (const ModuleRegistration& module : s_EngineModuleTable.modules)
        RegisterModule(module);
}

void RegisterModuleInternalCalls()
{
    FillModuleTableOnce();
    for (int i = 0; i < s_EngineModuleTable.count; ++i)
        if (ModuleRegistrationFunction registerCalls = s_EngineModuleTable.entries[i].registerInternalCalls)
            registerCalls();
}

void RegisterModuleClasses()
{
    FillModuleTableOnce();
    for (int i = 0; i < s_EngineModuleTable.count; ++i)
        if (ModuleRegistrationFunction registerClasses = s_EngineModuleTable.entries[i].registerClasses)
            registerClasses();
}

ModuleRegistration SetEngineModuleRegistration(EngineModule module, const ModuleRegistration& registration)
{
    Assert(module >= 0 && module < kEngineModuleCount);
    if (module < 0 || module >= kEngineModuleCount)
        return ModuleRegistration();
    const ModuleRegistration previous = s_EngineModuleTable.modules[module];
    s_EngineModuleTable.modules[module] = registration;
    return previous;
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
    // The count drops to zero as well, so the next pass copies modules again, as empty pairs
    // unless they are set first.
    s_EngineModuleTable = EngineModuleTable{};
}
