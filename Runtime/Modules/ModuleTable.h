#pragma once

// The table of optional engine modules. Each entry pairs the module's class registration with
// its internal-call registration (either may be null). The modules join in a fixed order:
//
//   navigation, legacy animation, physics, terrain, 2D physics, audio, UI canvas
//
// A module's record (EngineModuleRecord.h) names its place here and its pair; installing the
// record hands the pair to SetEngineModuleRegistration. A module that is not installed takes an
// empty pair in its place, so the table always lists the seven in order. Main thread, during
// start-up.

enum EngineModule : int
{
    kEngineModuleNavigation = 0,
    kEngineModuleLegacyAnimation,
    kEngineModulePhysics,
    kEngineModuleTerrain,
    kEngineModulePhysics2D,
    kEngineModuleAudio,
    kEngineModuleUICanvas,
    kEngineModuleCount,
    // A module outside the table (its record still provides seams and hooks).
    kNotInModuleTable = -1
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
// Appends the seven modules' pairs in the order above.
void RegisterAllModules();
// RegisterAllModules when the table is empty, then every entry's internal-call registration in
// order (the count re-read after each call).
void RegisterModuleInternalCalls();
// RegisterAllModules when the table is empty, then every entry's class registration in order.
// Engine start-up calls it before the native class registrars run.
void RegisterModuleClasses();

// The pair a module brings to the table; returns the one it replaces (the installer puts that
// back). Takes effect when the table fills, which happens once.
ModuleRegistration SetEngineModuleRegistration(EngineModule module, const ModuleRegistration& registration);
int GetModuleCount();
const ModuleRegistration& GetModule(int index);
// Empties the table and forgets the modules' pairs (tests).
void ResetModuleTable();
