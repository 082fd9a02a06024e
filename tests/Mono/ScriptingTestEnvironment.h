#pragma once
// The process-wide scripting runtime of the scripting host's tests: started once, with a
// MonoManager that has loaded the engine assembly and the fixture script assembly.
#include "Runtime/Core/Log/LogCapture.h"

#include <mono/metadata/class.h>
#include <string>
#include <vector>

class MonoManager;

struct ScriptingTestStartup
{
    bool started = false;
    int reloadResult = -1;
    std::string console;
    std::vector<LogCapture::Entry> entries;
};

// What start-up printed and logged.
const ScriptingTestStartup& GetScriptingTestStartup();
MonoManager& GetTestMonoManager();
// The bundle folder of the tests ("Data"; assemblies in "Data/Managed").
std::string GetScriptingTestDataFolder();

// The fixture class of the script assembly (namespace, name); fails the test when missing.
MonoClass* FindFixtureClass(const char* nameSpace, const char* name);
