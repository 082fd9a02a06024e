#pragma once

// The table of optional engine modules. Each entry pairs the module's class registration with
// its internal-call registration (either may be null). The modules join in a fixed order:
//
//   navigation, legacy animation, physics, terrain, 2D physics, audio, UI canvas
//
// A module library names its own registration function with SetEngineModuleRegistrar (at static
// initialisation); that function builds the module's pair and calls RegisterModule. A module
// that is not in the build takes an empty pair in its place, so the table always lists the seven
// in order. Main thread, during start-up.

enum EngineModule : int
{
    kEngineModuleNavigation = 0,
    kEngineModuleLegacyAnimation,
    kEngineModulePhysics,
    kEngineModuleTerrain,
    kEngineModulePhysics2D,
    kEngineModuleAudio,
    kEngineModuleUICanvas,
    kEngineModuleCount
};

typedef void (*ModuleRegistrationFunction)();

struct ModuleRegistration
{
    ModuleRegistrationFunction registerClasses = nullptr;
    ModuleRegistrationFunction registerInternalCalls = nullptr;
};

constexpr int kModuleTableCapacity = 10;

// Stores the pair at the next index; returns the new count. The caller stays within the
// capacity (an entry beyond it is refused with an assert).
int RegisterModule(const ModuleRegistration& registration);
// Runs the seven modules' registration functions in the order above.
void RegisterAllModules();
// RegisterAllModules when the table is empty, then every entry's internal-call registration in
// order (the count re-read after each call).
void RegisterModuleInternalCalls();

void SetEngineModuleRegistrar(EngineModule module, ModuleRegistrationFunction registrar);
int GetModuleCount();
const ModuleRegistration& GetModule(int index);
// Empties the table and forgets the registrars (tests).
void ResetModuleTable();
