#pragma once
// The start-up registration of the managed modules and the plug-ins' native symbols, in their
// fixed order, with the three generated start-up values. The scripting host reads the result.
#include <string>
#include <vector>

struct ManagedModuleRegistration
{
    // Written first.
    bool gyroscopeEnabled = true;
    int aheadOfTimeOnlyMode = 0;
    int directEntryMethodsFlag = 1;
    std::vector<std::string> modules;
    // (name, address) in registration order.
    std::vector<std::pair<std::string, void*>> symbols;
};

void RegisterManagedModules();
const ManagedModuleRegistration& GetManagedModuleRegistration();
// The address registered for a plug-in symbol; null when unknown.
void* FindRegisteredPluginSymbol(const std::string& name);
