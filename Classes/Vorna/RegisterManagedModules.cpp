/*
 * Fills one static record with the start-up values, the managed module names and the plug-in
 * symbols, then answers queries from it. Registration has to run first: before it, the record
 * holds its defaults and no symbol is found.
 */
#include "Classes/Vorna/RegisterManagedModules.h"

#include "Classes/Vorna/MotionSensors.h"
#include "Platform/Plugins/PluginSymbols.h"

namespace
{
ManagedModuleRegistration s_Registration;

const char* const kManagedModules[] = {
    "Assembly-CSharp-firstpass",
    "Assembly-CSharp",
    "Assembly-VornaScript-firstpass",
    "Assembly-VornaScript",
    "Boo.Lang",
    "TvxRestKit",
    "System.Core",
    "System.Data",
    "System",
    "VornaEngine",
    "VornaScript.Lang",
    "Linarex",
    "mscorlib",
};
} // namespace

void RegisterManagedModules()
{
    // Starting from a fresh record keeps a second call from appending every module and symbol
    // twice. It also restores the defaults, so the three values must be set after it.
    s_Registration = ManagedModuleRegistration();
    s_Registration.gyroscopeEnabled = false;
    SetGyroscopeStartSwitch(false);
    // The runtime here compiles on demand, so this records the build's choice; the modules' code
    // comes from the assemblies in the data folder.
    s_Registration.aheadOfTimeOnlyMode = 1;
    s_Registration.directEntryMethodsFlag = 0;
    for (const char* module : kManagedModules)
        s_Registration.modules.push_back(module);
    for (const PluginSymbol& symbol : GetPluginSymbols())
        s_Registration.symbols.emplace_back(symbol.name, symbol.address);
}

const ManagedModuleRegistration& GetManagedModuleRegistration()
{
    return s_Registration;
}

// A linear search by exact name; if a name was registered twice, the earlier entry wins.
void* FindRegisteredPluginSymbol(const std::string& name)
{
    for (const auto& symbol : s_Registration.symbols)
        if (symbol.first == name)
            return symbol.second;
    return nullptr;
}
