#pragma once
// The start of a test process that runs C# inside it: the object core (initializers, class
// registry, managers, message table) and the scripting runtime with a scripting manager that has
// loaded the given assemblies.

#include <string>
#include <vector>

struct ScriptedTestEngine
{
    std::string managedFolder; // the runtime's assemblies and the ones listed
    std::string dataFolder;
    // In load order; "" keeps a slot empty.
    std::vector<std::string> assemblies;
    // Runs after the registered initializers, before the classes are registered (modules,
    // a graphics device).
    void (*beforeClasses)() = nullptr;
};

// False, with the reason logged, when the runtime does not start or an assembly fails to load.
// The runtime stays up until the process ends: it cannot start twice.
bool StartScriptedTestEngine(const ScriptedTestEngine& engine);
